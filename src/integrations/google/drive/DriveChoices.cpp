#include "integrations/google/drive/DriveChoices.h"

#include "core/text/EnumText.h"

#include <QCollator>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

constexpr std::array<std::pair<DriveSection, QStringView>, 9> kSectionTexts{{
    {DriveSection::myDrive, u"My Drive"},
    {DriveSection::sharedWithMe, u"Shared with Me"},
    {DriveSection::recent, u"Recent"},
    {DriveSection::starred, u"Starred"},
    {DriveSection::sharedDrives, u"Shared Drives"},
    {DriveSection::computers, u"Computers"},
    {DriveSection::bin, u"Bin"},
    {DriveSection::storage, u"Storage"},
    {DriveSection::activity, u"Activity"},
}};
constexpr std::array<std::pair<DriveSection, QStringView>, 9> kSectionIcons{{
    {DriveSection::myDrive, u"externaldrive.fill"},
    {DriveSection::sharedWithMe, u"person.2.fill"},
    {DriveSection::recent, u"clock.fill"},
    {DriveSection::starred, u"star.fill"},
    {DriveSection::sharedDrives, u"building.2.fill"},
    {DriveSection::computers, u"desktopcomputer"},
    {DriveSection::bin, u"trash.fill"},
    {DriveSection::storage, u"chart.pie.fill"},
    {DriveSection::activity, u"list.bullet.clipboard.fill"},
}};
constexpr std::array<std::pair<DriveSection, QStringView>, 9> kSectionColors{{
    {DriveSection::myDrive, u"#4285F5"},
    {DriveSection::sharedWithMe, u"hvPrimary"},
    {DriveSection::recent, u"secondary"},
    {DriveSection::starred, u"hvWarning"},
    {DriveSection::sharedDrives, u"hvPrimary"},
    {DriveSection::computers, u"secondary"},
    {DriveSection::bin, u"hvDanger"},
    {DriveSection::storage, u"hvSuccess"},
    {DriveSection::activity, u"secondary"},
}};
constexpr std::array<std::pair<DriveViewMode, QStringView>, 2> kModeTexts{{
    {DriveViewMode::list, u"list"},
    {DriveViewMode::grid, u"grid"},
}};
constexpr std::array<std::pair<DriveSortKey, QStringView>, 3> kSortTexts{{
    {DriveSortKey::name, u"Name"},
    {DriveSortKey::modified, u"Last modified"},
    {DriveSortKey::size, u"Storage used"},
}};
constexpr std::array<std::pair<DriveFileTypeFilter, QStringView>, 8> kFilterTexts{{
    {DriveFileTypeFilter::all, u"All types"},
    {DriveFileTypeFilter::folders, u"Folders"},
    {DriveFileTypeFilter::docs, u"Docs"},
    {DriveFileTypeFilter::sheets, u"Sheets"},
    {DriveFileTypeFilter::slides, u"Slides"},
    {DriveFileTypeFilter::pdfs, u"PDFs"},
    {DriveFileTypeFilter::images, u"Images"},
    {DriveFileTypeFilter::videos, u"Videos"},
}};
constexpr std::array<std::pair<DriveFileTypeFilter, QStringView>, 7> kFilterMimes{{
    {DriveFileTypeFilter::folders, kDriveFolderMime},
    {DriveFileTypeFilter::docs, kDriveDocumentMime},
    {DriveFileTypeFilter::sheets, kDriveSpreadsheetMime},
    {DriveFileTypeFilter::slides, kDrivePresentationMime},
    {DriveFileTypeFilter::pdfs, u"application/pdf"},
    {DriveFileTypeFilter::images, u"image/"},
    {DriveFileTypeFilter::videos, u"video/"},
}};

} // namespace

QString rawValue(DriveSection section) { return enumtext::toText(section, kSectionTexts); }
QString rawValue(DriveViewMode mode) { return enumtext::toText(mode, kModeTexts); }
QString rawValue(DriveSortKey key) { return enumtext::toText(key, kSortTexts); }
QString rawValue(DriveFileTypeFilter filter) { return enumtext::toText(filter, kFilterTexts); }

std::optional<DriveSection> driveSectionFromRaw(QStringView raw) { return enumtext::fromTable(raw, kSectionTexts); }
std::optional<DriveViewMode> driveViewModeFromRaw(QStringView raw) { return enumtext::fromTable(raw, kModeTexts); }
std::optional<DriveSortKey> driveSortKeyFromRaw(QStringView raw) { return enumtext::fromTable(raw, kSortTexts); }
std::optional<DriveFileTypeFilter> driveFileTypeFilterFromRaw(QStringView raw)
{
    return enumtext::fromTable(raw, kFilterTexts);
}

QString sectionIcon(DriveSection section) { return enumtext::toText(section, kSectionIcons); }
QString sectionAccentColor(DriveSection section) { return enumtext::toText(section, kSectionColors); }
QString viewModeIcon(DriveViewMode mode)
{
    return mode == DriveViewMode::list ? u"list.bullet"_s : u"square.grid.2x2"_s;
}

std::optional<QString> mimeTypeOf(DriveFileTypeFilter filter)
{
    if (filter == DriveFileTypeFilter::all)
        return std::nullopt;
    return enumtext::toText(filter, kFilterMimes);
}

bool matches(DriveFileTypeFilter filter, const DriveFile& file)
{
    const auto mime = mimeTypeOf(filter);
    if (!mime)
        return true;
    if (mime->endsWith(u'/'))
        return file.mimeType.startsWith(*mime);
    return file.mimeType == *mime;
}

void sortDriveFiles(QList<DriveFile>& files, DriveSortKey key)
{
    switch (key) {
    case DriveSortKey::name: {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(files.begin(), files.end(),
                         [&](const DriveFile& a, const DriveFile& b) { return collator.compare(a.name, b.name) < 0; });
        return;
    }
    case DriveSortKey::modified:
        std::stable_sort(files.begin(), files.end(),
                         [](const DriveFile& a, const DriveFile& b) { return a.modifiedTime > b.modifiedTime; });
        return;
    case DriveSortKey::size:
        std::stable_sort(files.begin(), files.end(), [](const DriveFile& a, const DriveFile& b) {
            return a.size.value_or(0) > b.size.value_or(0);
        });
        return;
    }
}

} // namespace pellory::google
