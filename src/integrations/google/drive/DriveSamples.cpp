#include "integrations/google/drive/DriveSamples.h"

#include "core/format/CFormat.h"
#include "core/time/Clock.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

const QString kDocsAddress = u"https://docs.google.com"_s;

struct Person {
    QString name;
    QString email;
};
// Fictional colleagues: A to E of the shared files; A to C also act in the feed.
const Person kPersonA{u"Maren Holt"_s, u"maren.holt@example.com"_s};
const Person kPersonB{u"Tobias Renner"_s, u"tobias.renner@example.com"_s};
const Person kPersonC{u"Ilse Vandermeer"_s, u"ilse.vandermeer@example.com"_s};
const QString kPersonD = u"Joaquin Ortega"_s;
const Person kPersonE{u"Priya Natarajan"_s, u"priya.natarajan@example.com"_s};

DriveFile baseFile(const QDateTime& now, const QString& id, const QString& name, QStringView mime, qint64 secondsAgo)
{
    DriveFile f;
    f.id = id;
    f.name = name;
    f.mimeType = mime.toString();
    f.modifiedTime = now.addSecs(-secondsAgo);
    f.createdTime = now;
    return f;
}

DriveFile mine(const QDateTime& now, const QString& id, const QString& name, QStringView mime, qint64 secondsAgo,
               std::optional<qint64> size, bool starred, bool shared)
{
    DriveFile f = baseFile(now, id, name, mime, secondsAgo);
    if (mime == kDriveDocumentMime || mime == kDriveSpreadsheetMime || mime == kDrivePresentationMime)
        f.webViewLink = kDocsAddress;
    f.size = size;
    f.starred = starred;
    f.shared = shared;
    f.ownedByMe = true;
    f.parents = {u"root"_s};
    f.ownerDisplayName = u"You"_s;
    return f;
}

DriveFile theirs(const QDateTime& now, const QString& id, const QString& name, QStringView mime, qint64 secondsAgo,
                 std::optional<qint64> size, const QString& owner, std::optional<QString> ownerEmail,
                 const QString& sharer)
{
    DriveFile f = baseFile(now, id, name, mime, secondsAgo);
    if (mime != u"application/pdf")
        f.webViewLink = kDocsAddress;
    f.size = size;
    f.shared = true;
    f.ownerDisplayName = owner;
    f.ownerEmail = std::move(ownerEmail);
    f.sharingUser = sharer;
    return f;
}

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 86400;

} // namespace

QList<DriveFile> sampleMyDriveFiles()
{
    const QDateTime now = time::now();
    QList<DriveFile> files{
        mine(now, u"folder1"_s, u"Projects"_s, kDriveFolderMime, 2 * kHour, {}, false, false),
        mine(now, u"folder2"_s, u"Design Assets"_s, kDriveFolderMime, kDay, {}, false, false),
        mine(now, u"folder3"_s, u"Archive"_s, kDriveFolderMime, 7 * kDay, {}, false, false),
        mine(now, u"doc1"_s, u"Q1 2026 Product Roadmap"_s, kDriveDocumentMime, 1800, {}, true, true),
        mine(now, u"sheet1"_s, u"Budget Tracker 2026"_s, kDriveSpreadsheetMime, 2 * kHour, {}, true, false),
        mine(now, u"slides1"_s, u"Company All-Hands Deck"_s, kDrivePresentationMime, 2 * kDay, {}, false, true),
        mine(now, u"pdf1"_s, u"Investor_Deck_Final.pdf"_s, u"application/pdf", 3 * kDay, 4'200'000, false, false),
        mine(now, u"img1"_s, u"App_Screenshot_v2.png"_s, u"image/png", 4 * kDay, 2'100'000, false, false),
        mine(now, u"doc2"_s, u"Engineering Handbook"_s, kDriveDocumentMime, 5 * kDay, {}, false, true),
        mine(now, u"sheet2"_s, u"User Metrics \u2014 March 2026"_s, kDriveSpreadsheetMime, 6 * kDay, {}, false, false),
    };
    files[3].lastModifyingUserName = u"You"_s;
    return files;
}

QList<DriveFile> sampleSharedWithMeFiles()
{
    const QDateTime now = time::now();
    return {
        theirs(now, u"shared1"_s, u"Marketing Strategy Q2"_s, kDriveDocumentMime, kHour, {}, kPersonA.name,
               kPersonA.email, kPersonA.name),
        theirs(now, u"shared2"_s, u"Q1 Performance Report"_s, kDriveSpreadsheetMime, 2 * kDay, {}, kPersonB.name,
               kPersonB.email, kPersonB.name),
        theirs(now, u"shared3"_s, u"Product Launch Deck.pdf"_s, u"application/pdf", 3 * kDay, 5'800'000,
               kPersonC.name, kPersonC.email, kPersonC.name),
        theirs(now, u"shared4"_s, u"Brand Guidelines 2026"_s, kDrivePresentationMime, 5 * kDay, {},
               u"Design Team"_s, std::nullopt, kPersonD),
        theirs(now, u"shared5"_s, u"Dev Env Setup Guide"_s, kDriveDocumentMime, 8 * kDay, {}, kPersonE.name,
               kPersonE.email, kPersonE.name),
    };
}

QList<DriveFile> sampleRecentFiles()
{
    QList<DriveFile> recent;
    for (const DriveFile& f : sampleMyDriveFiles()) {
        if (!f.isFolder())
            recent.append(f);
    }
    recent.append(sampleSharedWithMeFiles());
    // Newest first; of two files with the same time the one built later (a
    // shared file) counts as newer, also when the clock stood still.
    QList<qsizetype> order(recent.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (recent[a].modifiedTime != recent[b].modifiedTime)
            return recent[a].modifiedTime > recent[b].modifiedTime;
        return a > b;
    });
    QList<DriveFile> sorted;
    sorted.reserve(recent.size());
    for (qsizetype i : order)
        sorted.append(recent[i]);
    return sorted;
}

QList<DriveFile> sampleStarredFiles()
{
    QList<DriveFile> starred;
    for (const DriveFile& f : sampleMyDriveFiles()) {
        if (f.starred)
            starred.append(f);
    }
    return starred;
}

QList<DriveFile> sampleFolderFiles(const QString& folderId)
{
    struct Entry {
        QString name;
        QString kind;
    };
    const QList<Entry> entries = folderId == u"folder1"
        ? QList<Entry>{{u"iOS App"_s, u"folder"_s}, {u"Backend Services"_s, u"folder"_s},
                       {u"Sprint Notes"_s, u"doc"_s}, {u"Architecture Diagram"_s, u"slides"_s}}
        : QList<Entry>{{u"v1 Assets"_s, u"folder"_s}, {u"v2 Assets"_s, u"folder"_s},
                       {u"Export Batch 1"_s, u"doc"_s}, {u"Exports Log"_s, u"sheet"_s}};
    QList<DriveFile> files;
    for (qsizetype i = 0; i < entries.size(); ++i)
        files.append(sampleFile(i, entries[i].name, entries[i].kind, folderId));
    return files;
}

DriveFile sampleFile(qint64 index, const QString& name, const QString& kind, const QString& parentId)
{
    const QDateTime now = time::now();
    DriveFile f;
    f.id = u"sub_"_s + parentId + u"_"_s + format::integerText(index);
    f.name = name;
    if (kind == u"folder")
        f.mimeType = kDriveFolderMime.toString();
    else if (kind == u"doc")
        f.mimeType = kDriveDocumentMime.toString();
    else if (kind == u"slides")
        f.mimeType = kDrivePresentationMime.toString();
    else
        f.mimeType = kDriveSpreadsheetMime.toString();
    if (!f.mimeType.contains(u"folder"))
        f.webViewLink = kDocsAddress;
    f.modifiedTime = now.addSecs(-index * kDay);
    f.createdTime = now;
    f.ownedByMe = true;
    f.parents = {parentId};
    f.ownerDisplayName = u"You"_s;
    return f;
}

QList<DriveSharedDrive> sampleSharedDrives()
{
    const QDateTime now = time::now();
    return {
        {u"sd1"_s, u"Engineering Team"_s, u"#4285F4"_s, now.addSecs(-180 * kDay)},
        {u"sd2"_s, u"Marketing"_s, u"#34A853"_s, now.addSecs(-90 * kDay)},
        {u"sd3"_s, u"Product & Design"_s, u"#FBBC04"_s, now.addSecs(-120 * kDay)},
    };
}

DriveStorageQuota sampleStorageQuota()
{
    return {15'000'000'000LL, 8'650'000'000LL, 7'200'000'000LL, 1'450'000'000LL};
}

QList<DriveActivityItem> sampleActivity()
{
    const QDateTime now = time::now();
    using Kind = DriveAction::Kind;
    const auto item = [&](const char* id, qint64 secondsAgo, const QString& actor, const QString& target,
                          const char* targetId, DriveAction action, QStringView mime) {
        return DriveActivityItem{QString::fromLatin1(id), now.addSecs(-secondsAgo), actor, target,
                                 QString::fromLatin1(targetId), std::move(action), mime.toString()};
    };
    return {
        item("act1", 1200, u"You"_s, u"Q1 2026 Product Roadmap"_s, "doc1", DriveAction::of(Kind::edit),
             kDriveDocumentMime),
        item("act2", kHour, kPersonA.name, u"Marketing Strategy Q2"_s, "shared1", DriveAction::of(Kind::edit),
             kDriveDocumentMime),
        item("act3", 2 * kHour, u"You"_s, u"Budget Tracker 2026"_s, "sheet1", DriveAction::of(Kind::create),
             kDriveSpreadsheetMime),
        item("act4", kDay, kPersonB.name, u"Q1 Performance Report"_s, "shared2",
             DriveAction::share(u"You"_s, u"Viewer"_s), kDriveSpreadsheetMime),
        item("act5", 2 * kDay, u"You"_s, u"Company All-Hands Deck"_s, "slides1",
             DriveAction::rename(u"All-Hands Draft"_s, u"Company All-Hands Deck"_s), kDrivePresentationMime),
        item("act6", 2 * kDay + kHour, kPersonC.name, u"Product Launch Deck.pdf"_s, "shared3",
             DriveAction::share(u"You"_s, u"Viewer"_s), u"application/pdf"),
        item("act7", 3 * kDay, u"You"_s, u"Projects"_s, "folder1", DriveAction::of(Kind::create), kDriveFolderMime),
        item("act8", 4 * kDay, u"You"_s, u"Engineering Handbook"_s, "doc2", DriveAction::share(u"Team"_s, u"Editor"_s),
             kDriveDocumentMime),
    };
}

} // namespace pellory::google
