// File symbols, colours, type labels and size texts, and the browsing
// choices: raw values, the type filter and the stable sorts.
#include "integrations/google/drive/DriveChoices.h"
#include "integrations/google/drive/DriveRecords.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

using namespace Qt::StringLiterals;
using namespace pellory::google;

namespace {

DriveFile file(const QString& mime, const QString& name = {})
{
    DriveFile f;
    f.mimeType = mime;
    f.name = name;
    return f;
}

DriveFile sized(std::optional<qint64> size)
{
    DriveFile f;
    f.size = size;
    return f;
}

} // namespace

struct LookCase {
    const char* mime;
    const char* name;
    const char* icon;
    const char* color;
    const char* label;
};

class DriveFileLook : public testing::TestWithParam<LookCase> {};

TEST_P(DriveFileLook, FollowsTheMimeType)
{
    const DriveFile f = file(QString::fromUtf8(GetParam().mime), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(f.iconName(), QString::fromUtf8(GetParam().icon));
    EXPECT_EQ(f.iconColor(), QString::fromUtf8(GetParam().color));
    EXPECT_EQ(f.typeLabel(), QString::fromUtf8(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveFileLook,
    testing::Values(
        LookCase{"application/vnd.google-apps.folder", "", "folder.fill", "#4285F5", "Folder"},
        LookCase{"application/vnd.google-apps.document", "", "doc.text.fill", "#4285F5", "Google Doc"},
        LookCase{"application/vnd.google-apps.spreadsheet", "", "tablecells.fill", "#33A659", "Google Sheet"},
        LookCase{"application/vnd.google-apps.presentation", "", "rectangle.stack.fill", "#F27326", "Google Slides"},
        LookCase{"application/vnd.google-apps.form", "", "checklist", "#A640A6", "Google Form"},
        LookCase{"application/json", "data.txt", "doc.fill", "secondary", "Json"},
        LookCase{"image/webp", "", "photo.fill", "hvSuccess", "Image"},
        LookCase{"image/png", "", "photo.fill", "hvSuccess", "PNG"},
        LookCase{"video/mp4", "", "video.fill", "hvPrimary", "MP4 Video"},
        LookCase{"application/pdf", "", "doc.richtext.fill", "hvDanger", "PDF"},
        LookCase{"application/zip", "", "archivebox.fill", "secondary", "Zip"},
        LookCase{"application/x-tar", "", "archivebox.fill", "secondary", "X-tar"},
        LookCase{"audio/mpeg", "", "waveform", "secondary", "Audio"},
        LookCase{"application/x-audio-thing", "", "waveform", "secondary", "X-audio-thing"},
        LookCase{"text/plain", "notes.py", "curlybraces", "secondary", "Plain"},
        LookCase{"text/plain", "App.JS", "doc.fill", "secondary", "Plain"},
        LookCase{"text/javascript", "app.js", "curlybraces", "secondary", "Javascript"},
        LookCase{"IMAGE/PNG", "", "doc.fill", "secondary", "Png"},
        LookCase{"", "", "doc.fill", "secondary", ""}));

struct SizeTextCase {
    std::optional<qint64> bytes;
    const char* formattedSize;
    const char* formatBytes;
};

class DriveSizeText : public testing::TestWithParam<SizeTextCase> {};

TEST_P(DriveSizeText, CountsInStepsOf1024WithAPoint)
{
    // A comma locale must not reach the texts.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(sized(GetParam().bytes).formattedSize(), QString::fromUtf8(GetParam().formattedSize));
    if (GetParam().bytes)
        EXPECT_EQ(formatBytes(*GetParam().bytes), QString::fromUtf8(GetParam().formatBytes));
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveSizeText,
                         testing::Values(SizeTextCase{std::nullopt, "\u2014", ""}, SizeTextCase{0, "0 KB", "0 B"},
                                         SizeTextCase{300, "0 KB", "300 B"}, SizeTextCase{1023, "1 KB", "1023 B"},
                                         SizeTextCase{1024, "1 KB", "1 KB"}, SizeTextCase{1536, "2 KB", "2 KB"},
                                         SizeTextCase{2560, "2 KB", "2 KB"},
                                         SizeTextCase{1048575, "1024 KB", "1024 KB"},
                                         SizeTextCase{1048576, "1 MB", "1 MB"},
                                         SizeTextCase{1073741823, "1024 MB", "1024 MB"},
                                         SizeTextCase{1073741824, "1.0 GB", "1.0 GB"},
                                         SizeTextCase{15000000000, "14.0 GB", "14.0 GB"},
                                         SizeTextCase{-5, "-0 KB", "-5 B"}));

TEST(DriveChoices, RawValuesAreExact)
{
    QStringList titles;
    for (DriveSection s : kDriveSections)
        titles << rawValue(s);
    EXPECT_EQ(titles, (QStringList{u"My Drive"_s, u"Shared with Me"_s, u"Recent"_s, u"Starred"_s,
                                   u"Shared Drives"_s, u"Computers"_s, u"Bin"_s, u"Storage"_s, u"Activity"_s}));
    EXPECT_EQ(driveSectionFromRaw(u"Bin"), DriveSection::bin);
    EXPECT_EQ(driveSectionFromRaw(u"Trash"), std::nullopt);
    EXPECT_EQ(driveSectionFromRaw(u"my drive"), std::nullopt);
    EXPECT_EQ(driveViewModeFromRaw(u"Grid"), std::nullopt);
    EXPECT_EQ(driveViewModeFromRaw(u"grid"), DriveViewMode::grid);
    EXPECT_EQ(viewModeIcon(DriveViewMode::grid), u"square.grid.2x2"_s);
    EXPECT_EQ(rawValue(DriveSortKey::size), u"Storage used"_s);
    EXPECT_EQ(driveFileTypeFilterFromRaw(u"PDFs"), DriveFileTypeFilter::pdfs);
    EXPECT_EQ(sectionAccentColor(DriveSection::bin), u"hvDanger"_s);
}

TEST(DriveChoices, TypeFilterMatchesExactlyOrByPrefix)
{
    EXPECT_TRUE(matches(DriveFileTypeFilter::all, file(u"anything"_s)));
    EXPECT_TRUE(matches(DriveFileTypeFilter::folders, file(u"application/vnd.google-apps.folder"_s)));
    EXPECT_FALSE(matches(DriveFileTypeFilter::folders, file(u"application/vnd.google-apps.shortcut"_s)));
    EXPECT_TRUE(matches(DriveFileTypeFilter::images, file(u"image/png"_s)));
    EXPECT_TRUE(matches(DriveFileTypeFilter::images, file(u"image/jpeg"_s)));
    EXPECT_FALSE(matches(DriveFileTypeFilter::images, file(u"IMAGE/PNG"_s)));
    EXPECT_FALSE(matches(DriveFileTypeFilter::images, file(u"image"_s)));
    EXPECT_TRUE(matches(DriveFileTypeFilter::videos, file(u"video/mp4"_s)));
    EXPECT_FALSE(matches(DriveFileTypeFilter::pdfs, file(u"application/vnd.google-apps.document"_s)));
    EXPECT_EQ(mimeTypeOf(DriveFileTypeFilter::all), std::nullopt);
}

TEST(DriveChoices, SortsAreStable)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto named = [](const char* name, const char* id, std::optional<qint64> size = {}) {
        DriveFile f;
        f.name = QString::fromUtf8(name);
        f.id = QString::fromUtf8(id);
        f.size = size;
        return f;
    };
    const auto ids = [](const QList<DriveFile>& files) {
        QStringList out;
        for (const DriveFile& f : files)
            out << f.id;
        return out;
    };

    QList<DriveFile> byName{named("cherry", "c"), named("Report", "R"), named("apple", "a"), named("report", "r"),
                            named("Banana", "b")};
    sortDriveFiles(byName, DriveSortKey::name);
    EXPECT_EQ(ids(byName), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"R"_s, u"r"_s}));

    QList<DriveFile> bySize{named("x", "none1"), named("x", "one", 1048576), named("x", "zero", 0),
                            named("x", "five", 5242880), named("x", "none2")};
    sortDriveFiles(bySize, DriveSortKey::size);
    EXPECT_EQ(ids(bySize), (QStringList{u"five"_s, u"one"_s, u"none1"_s, u"zero"_s, u"none2"_s}));
}
