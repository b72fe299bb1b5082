// The sample Drive: exact sets and orders under a pinned clock.
#include "core/time/Clock.h"
#include "integrations/google/drive/DriveSamples.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace pellory::google;
namespace ptime = pellory::time;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

QStringList ids(const QList<DriveFile>& files)
{
    QStringList out;
    for (const DriveFile& f : files)
        out << f.id;
    return out;
}

struct DriveSamples : testing::Test {
    ptime::ManualClock clock{kNow};
    ptime::ClockOverride pinned{clock};
};

} // namespace

TEST_F(DriveSamples, RecentFilesAreTwelveNewestFirst)
{
    const QList<DriveFile> recent = sampleRecentFiles();
    EXPECT_EQ(ids(recent), (QStringList{u"doc1"_s, u"shared1"_s, u"sheet1"_s, u"shared2"_s, u"slides1"_s,
                                        u"shared3"_s, u"pdf1"_s, u"img1"_s, u"shared4"_s, u"doc2"_s, u"sheet2"_s,
                                        u"shared5"_s}));
    for (const DriveFile& f : recent)
        EXPECT_FALSE(f.isFolder()) << f.id.toStdString();
}

TEST_F(DriveSamples, MyDriveAndStarred)
{
    const QList<DriveFile> mine = sampleMyDriveFiles();
    ASSERT_EQ(mine.size(), 10);
    EXPECT_EQ(mine[0].name, u"Projects"_s);
    EXPECT_EQ(mine[0].modifiedTime, kNow.addSecs(-7200));
    EXPECT_EQ(mine[9].name, u"User Metrics \u2014 March 2026"_s);
    EXPECT_EQ(mine[6].size, 4'200'000);
    EXPECT_EQ(mine[3].lastModifyingUserName, u"You"_s);
    EXPECT_EQ(mine[4].lastModifyingUserName, std::nullopt);
    for (const DriveFile& f : mine) {
        EXPECT_EQ(f.parents, QStringList{u"root"_s});
        EXPECT_EQ(f.ownerDisplayName, u"You"_s);
        EXPECT_EQ(f.createdTime, kNow);
        EXPECT_EQ(f.capabilities, DriveCapabilities{});
    }
    const QList<DriveFile> starred = sampleStarredFiles();
    EXPECT_EQ(ids(starred), (QStringList{u"doc1"_s, u"sheet1"_s}));
    EXPECT_TRUE(starred[0].starred && starred[1].starred);
}

TEST_F(DriveSamples, SharedFilesAreFromFivePeople)
{
    const QList<DriveFile> shared = sampleSharedWithMeFiles();
    ASSERT_EQ(shared.size(), 5);
    QSet<QString> owners;
    for (const DriveFile& f : shared) {
        EXPECT_TRUE(f.shared);
        EXPECT_FALSE(f.ownedByMe);
        EXPECT_TRUE(f.parents.isEmpty());
        ASSERT_TRUE(f.sharingUser.has_value());
        owners.insert(*f.sharingUser);
    }
    EXPECT_EQ(owners.size(), 5);
    EXPECT_EQ(shared[3].ownerDisplayName, u"Design Team"_s);
    EXPECT_EQ(shared[3].ownerEmail, std::nullopt);
    EXPECT_EQ(shared[2].webViewLink, std::nullopt);
}

TEST_F(DriveSamples, FolderContents)
{
    const QList<DriveFile> projects = sampleFolderFiles(u"folder1"_s);
    ASSERT_EQ(projects.size(), 4);
    QStringList names;
    for (qsizetype i = 0; i < projects.size(); ++i) {
        names << projects[i].name;
        EXPECT_EQ(projects[i].id, u"sub_folder1_"_s + QString::number(i));
        EXPECT_EQ(projects[i].modifiedTime, kNow.addDays(-i));
    }
    EXPECT_EQ(names, (QStringList{u"iOS App"_s, u"Backend Services"_s, u"Sprint Notes"_s, u"Architecture Diagram"_s}));
    EXPECT_EQ(projects[0].webViewLink, std::nullopt);
    EXPECT_EQ(projects[1].webViewLink, std::nullopt);
    EXPECT_TRUE(projects[2].webViewLink.has_value());
    EXPECT_EQ(projects[3].mimeType, u"application/vnd.google-apps.presentation"_s);

    const QList<DriveFile> nested = sampleFolderFiles(projects[0].id);
    EXPECT_EQ(nested[2].id, u"sub_sub_folder1_0_2"_s);
    EXPECT_EQ(nested[0].name, u"v1 Assets"_s);
    EXPECT_EQ(nested[3].mimeType, u"application/vnd.google-apps.spreadsheet"_s);
    EXPECT_EQ(sampleFile(0, u"x"_s, u"whatever"_s, u"p"_s).mimeType, u"application/vnd.google-apps.spreadsheet"_s);
}

TEST_F(DriveSamples, DrivesQuotaAndActivity)
{
    const QList<DriveSharedDrive> drives = sampleSharedDrives();
    ASSERT_EQ(drives.size(), 3);
    EXPECT_EQ(drives[2].name, u"Product & Design"_s);
    EXPECT_EQ(drives[0].createdTime, kNow.addDays(-180));

    const DriveStorageQuota quota = sampleStorageQuota();
    EXPECT_EQ(formatBytes(quota.usage), u"8.1 GB"_s);
    EXPECT_EQ(formatBytes(*quota.limit), u"14.0 GB"_s);

    const QList<DriveActivityItem> feed = sampleActivity();
    ASSERT_EQ(feed.size(), 8);
    EXPECT_EQ(feed[4].action.label(), u"Renamed from \"All-Hands Draft\" to \"Company All-Hands Deck\""_s);
    EXPECT_EQ(feed[5].timestamp, kNow.addSecs(-176400));
    EXPECT_EQ(feed[7].action.label(), u"Shared with Team as Editor"_s);
    // The feed's colleagues are the owners of the files they acted on.
    const QList<DriveFile> shared = sampleSharedWithMeFiles();
    EXPECT_EQ(feed[1].actorName, shared[0].ownerDisplayName);
    EXPECT_EQ(feed[3].actorName, shared[1].ownerDisplayName);
    EXPECT_EQ(feed[5].actorName, shared[2].ownerDisplayName);
}
