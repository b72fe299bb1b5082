// The Drive activity card's logic: grouping by calendar day, staleness, the
// four content states and what its rows and links do.
#include "DashboardTestSupport.h"

#include "dashboard/DriveActivityModel.h"
#include "platform/appshell/ExternalBrowser.h"
#include "support/RunTask.h"
#include "support/PollUntil.h"
#include "support/WaitUntil.h"

#include "core/async/Wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pellory;
using namespace pellory::dashboard;
using pellory::test::DashboardWorld;
using pellory::test::runTask;
using namespace std::chrono_literals;

namespace {

const QTimeZone utc = QTimeZone::utc();

DriveFile file(const QString& id, const QDateTime& modified, std::optional<QString> link = std::nullopt,
               const QString& mime = QStringLiteral("application/vnd.google-apps.document"))
{
    DriveFile made;
    made.id = id;
    made.name = QStringLiteral("File %1").arg(id);
    made.mimeType = mime;
    made.webViewLink = std::move(link);
    made.modifiedTime = modified;
    return made;
}

QStringList ids(const QList<DriveFileGroup>& groups)
{
    QStringList list;
    for (const DriveFileGroup& group : groups)
        list.append(group.id);
    return list;
}

QStringList sectionTitles(const DriveActivityModel& model)
{
    QStringList titles;
    for (const QVariant& section : model.sections())
        titles.append(section.toMap().value(QStringLiteral("title")).toString());
    return titles;
}

// A Drive card world with Google Workspace connected and signed in.
struct DriveWorld : DashboardWorld {
    DriveWorld()
    {
        integrations.setConnected(QStringLiteral("googleWorkspace"), true);
        googleAuth.setAuthenticated(true);
    }
};

constexpr const char* kFiles = "/drive/v3/files";

} // namespace

TEST(DriveGrouping, SectionsByCalendarDay)
{
    const QDateTime now(QDate(2024, 3, 10), QTime(1, 0), utc);
    const QList<DriveFile> files{
        file(QStringLiteral("old"), now.addDays(-30)),
        file(QStringLiteral("now"), now),
        file(QStringLiteral("three"), now.addDays(-3)),
        file(QStringLiteral("seven"), now.addDays(-7)),
        file(QStringLiteral("eight"), now.addDays(-8)),
        file(QStringLiteral("lateYesterday"), QDateTime(QDate(2024, 3, 9), QTime(23, 0), utc)),
        file(QStringLiteral("future"), now.addDays(2)),
        file(QStringLiteral("undated"), QDateTime()),
        file(QStringLiteral("earlyToday"), QDateTime(QDate(2024, 3, 10), QTime(0, 0), utc)),
    };
    const DriveFileGroups groups = groupDriveFiles(files, now, utc);
    EXPECT_EQ(ids(groups.today), (QStringList{QStringLiteral("now"), QStringLiteral("earlyToday")}));
    EXPECT_EQ(ids(groups.thisWeek), (QStringList{QStringLiteral("three"), QStringLiteral("seven"), QStringLiteral("lateYesterday"),
                                                 QStringLiteral("future"), QStringLiteral("undated")}));
    EXPECT_EQ(ids(groups.earlier), (QStringList{QStringLiteral("old"), QStringLiteral("eight")}));
    EXPECT_EQ(wholeDaysBetween(QDateTime(QDate(2024, 3, 9), QTime(23, 0), utc), now, utc), 0);
    EXPECT_EQ(wholeDaysBetween(now.addDays(-8), now, utc), 8);
    EXPECT_EQ(wholeDaysBetween(now.addDays(-8).addSecs(60), now, utc), 7);
}

TEST(DriveGrouping, RowsCarryTheFileAndItsKind)
{
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0), utc);
    const DriveFileGroups groups = groupDriveFiles(
        {file(QStringLiteral("pdf"), now, QStringLiteral("https://drive.test/pdf"), QStringLiteral("application/pdf"))}, now, utc);
    ASSERT_EQ(groups.today.size(), 1);
    const DriveFileGroup& row = groups.today.first();
    EXPECT_EQ(row.name, QStringLiteral("File pdf"));
    EXPECT_EQ(row.typeLabel, QStringLiteral("PDF"));
    EXPECT_EQ(row.webViewLink, QStringLiteral("https://drive.test/pdf"));
    EXPECT_EQ(row.iconColor, QStringLiteral("hvDanger"));
}

TEST(DriveGrouping, Staleness)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_TRUE(driveNeedsRefresh(std::nullopt, now));
    EXPECT_FALSE(driveNeedsRefresh(now.addSecs(-59 * 60), now));
    EXPECT_FALSE(driveNeedsRefresh(now.addSecs(-3600), now));
    EXPECT_TRUE(driveNeedsRefresh(now.addSecs(-61 * 60), now));
}

TEST(DriveCard, LoadsWhenShownOnlyWhenConnectedAndStale)
{
    struct Case {
        std::optional<int> syncedMinutesAgo;
        bool connected;
        int loads;
    };
    const Case cases[] = {{59, true, 0}, {61, true, 1}, {std::nullopt, true, 1}, {std::nullopt, false, 0}};
    for (const Case& c : cases) {
        DriveWorld world;
        world.googleAuth.setAuthenticated(c.connected);
        world.driveApi.script("GET", kFiles, test::FakeHttpServer::Response::json(200, R"({"files":[]})"));
        if (c.syncedMinutesAgo)
            world.drive->setLastSyncDateForPreview(QDateTime::currentDateTimeUtc().addSecs(-60 * *c.syncedMinutesAgo));
        DriveActivityModel model(world.services());
        model.cardShown();
        if (c.loads > 0)
            EXPECT_TRUE(test::pollUntil([&] { return world.driveFileLoads() == c.loads; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(world.driveFileLoads(), c.loads) << c.syncedMinutesAgo.value_or(-1) << (c.connected ? " connected" : " signed out");
    }
}

TEST(DriveCard, RefreshLoadsWhateverTheState)
{
    DashboardWorld world; // nothing connected
    world.drive->setLastSyncDateForPreview(QDateTime::currentDateTimeUtc());
    world.driveApi.script("GET", kFiles, test::FakeHttpServer::Response::json(200, R"({"files":[]})"));
    DriveActivityModel model(world.services());
    model.refreshNow();
    EXPECT_TRUE(test::pollUntil([&] { return world.driveFileLoads() == 1; }));
}

TEST(DriveCard, ContentStates)
{
    DriveWorld world;
    DriveActivityModel model(world.services());
    EXPECT_EQ(model.contentState(), QStringLiteral("empty"));
    world.drive->setIsLoading(true);
    EXPECT_EQ(model.contentState(), QStringLiteral("loading"));
    world.drive->setRecentFiles({file(QStringLiteral("a"), QDateTime::currentDateTime())});
    EXPECT_EQ(model.contentState(), QStringLiteral("list")); // a list while syncing, with the spinner
    EXPECT_TRUE(model.isLoading());
    world.googleAuth.setAuthenticated(false);
    EXPECT_EQ(model.contentState(), QStringLiteral("notConnected"));
    world.googleAuth.setAuthenticated(true);
    world.integrations.setConnected(QStringLiteral("googleWorkspace"), false);
    EXPECT_FALSE(model.isDriveConnected());
}

TEST(DriveCard, AFailedLoadShowsTheErrorWhileTheListIsSampleData)
{
    DriveWorld world;
    world.driveApi.script("GET", kFiles,
                          test::FakeHttpServer::Response::json(500, R"({"error":{"code":500,"message":"Backend Error"}})"));
    DriveActivityModel model(world.services());
    runTask(world.drive->loadRecentFiles());
    // The client keeps its labelled sample set; the card shows the failure instead of listing it.
    EXPECT_FALSE(world.drive->recentFiles().isEmpty());
    EXPECT_EQ(model.contentState(), QStringLiteral("error"));
    EXPECT_EQ(model.errorMessage(), QStringLiteral("Sample data — Drive could not be loaded"));

    world.driveApi.script("GET", kFiles, test::FakeHttpServer::Response::json(
                                             200, R"({"files":[{"id":"real","name":"Real","mimeType":"text/plain"}]})"));
    runTask(world.drive->loadRecentFiles());
    EXPECT_EQ(model.contentState(), QStringLiteral("list"));
    EXPECT_TRUE(model.errorMessage().isEmpty());
    ASSERT_EQ(world.drive->recentFiles().size(), 1);
    EXPECT_EQ(world.drive->recentFiles().first().id, QStringLiteral("real"));
}

TEST(DriveCard, SectionsCapEarlierAtTenWithALink)
{
    DriveWorld world;
    DriveActivityModel model(world.services());
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0));
    model.setNow(now);
    QList<DriveFile> files;
    for (int i = 0; i < 30; ++i)
        files.append(file(QStringLiteral("t%1").arg(i), now.addSecs(-i)));
    files.append(file(QStringLiteral("w"), now.addDays(-3)));
    for (int i = 0; i < 10; ++i)
        files.append(file(QStringLiteral("e%1").arg(i), now.addDays(-20 - i)));
    world.drive->setRecentFiles(files);
    EXPECT_EQ(sectionTitles(model), (QStringList{QStringLiteral("TODAY"), QStringLiteral("THIS WEEK"), QStringLiteral("EARLIER")}));
    QVariantMap earlier = model.sections().last().toMap();
    EXPECT_EQ(earlier.value(QStringLiteral("rows")).toList().size(), 10);
    EXPECT_FALSE(earlier.value(QStringLiteral("showViewAll")).toBool());
    EXPECT_EQ(model.sections().first().toMap().value(QStringLiteral("rows")).toList().size(), 30);
    const QVariantMap week = model.sections()[1].toMap().value(QStringLiteral("rows")).toList().first().toMap();
    EXPECT_EQ(week.value(QStringLiteral("modifiedText")).toString(), QStringLiteral("Modified 3 days ago"));

    files.append(file(QStringLiteral("e10"), now.addDays(-40)));
    world.drive->setRecentFiles(files);
    earlier = model.sections().last().toMap();
    EXPECT_EQ(earlier.value(QStringLiteral("rows")).toList().size(), 10);
    EXPECT_TRUE(earlier.value(QStringLiteral("showViewAll")).toBool());

    // Only non-empty sections show.
    world.drive->setRecentFiles({file(QStringLiteral("e"), now.addDays(-9))});
    EXPECT_EQ(sectionTitles(model), QStringList{QStringLiteral("EARLIER")});
}

TEST(DriveCard, RowsOpenValidLinksAndLinksOpenTheDriveSection)
{
    DriveWorld world;
    QList<QUrl> opened;
    platform::setBrowserOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    world.drive->setRecentFiles({file(QStringLiteral("linked"), QDateTime::currentDateTime(), QStringLiteral("https://docs.test/d/1")),
                                file(QStringLiteral("plain"), QDateTime::currentDateTime()),
                                file(QStringLiteral("broken"), QDateTime::currentDateTime(), QStringLiteral("not a url")),
                                // Links are outside text: only web addresses leave the app.
                                file(QStringLiteral("script"), QDateTime::currentDateTime(), QStringLiteral("javascript:alert(1)")),
                                file(QStringLiteral("local"), QDateTime::currentDateTime(), QStringLiteral("file:///etc/passwd"))});
    DriveActivityModel model(world.services());
    model.openFile(QStringLiteral("plain"));
    model.openFile(QStringLiteral("broken"));
    model.openFile(QStringLiteral("script"));
    model.openFile(QStringLiteral("local"));
    model.openFile(QStringLiteral("missing"));
    model.openFile(QStringLiteral("linked"));
    platform::setBrowserOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://docs.test/d/1"))});
    model.openDriveSection();
    EXPECT_EQ(world.appState->selectedSection(), AppSection::googleDrive);
}
