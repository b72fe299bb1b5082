// The Supabase tabs and dashboard components over a real registry whose
// Supabase connection points at loopback fakes: every view loads without a
// QML warning in each state, the texts it shows, and which loads it starts.

#include "core/time/Clock.h"
#include "dashboard/ComponentFactory.h"
#include "integrations/supabase/SupabaseViews.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "support/supabase/SupabaseWorld.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_Integrations_SupabasePlugin)

using namespace pellory;
using namespace pellory::test;
using supabase::SupabaseLoad;
using supabase::SupabaseViews;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

const char* const kViews[] = {
    "SupabaseStorageTab",        "SupabaseFunctionsTab",         "SupabaseHealthTab",
    "SupabaseDetailView",        "SupabaseTablesTab",            "SupabaseAuthTab",
    "SupabaseTableSchemaPanel",  "SupabaseDBOverview",           "SupabaseAuthWidget",
    "SupabaseEdgeFunctionsCard",    "SupabaseEdgeFunctionsWidget",
    "SupabaseProjectCard",       "SupabaseStatusBadge",          "SupabaseRowCountCard",
    "SupabaseTableBrowserWidget", "SupabaseServiceHealthCard",   "SupabaseStorageCard",
    "SupabaseStorageBrowserWidget", "SupabaseUserCountBadge", "SupabaseDBSizeBadge",
};

QUrl viewUrl(const char* type)
{
    return QUrl(QStringLiteral("qrc:/Pellory/Integrations/Supabase/%1.qml").arg(QLatin1String(type)));
}

QByteArray functionsJson(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ',';
        json += QStringLiteral(R"({"id":"f%1","slug":"fn-%1","name":"Function %1","version":%2,"status":"%3",
            "created_at":"2026-03-01T08:00:00Z","updated_at":"2026-03-10T10:00:00.250Z","verify_jwt":%4})")
                    .arg(i)
                    .arg(i + 1)
                    .arg(i == 1 ? QStringLiteral("REMOVED") : QStringLiteral("ACTIVE"))
                    .arg(i == 0 ? QStringLiteral("true") : QStringLiteral("false"))
                    .toUtf8();
    }
    return json + ']';
}

QByteArray healthJson(const char* restStatus)
{
    return QStringLiteral(R"([{"name":"auth","status":"ACTIVE_HEALTHY"},{"name":"rest","status":"%1"},
        {"name":"realtime","status":"ACTIVE_HEALTHY"},{"name":"storage","status":"ACTIVE_HEALTHY"}])")
        .arg(QLatin1String(restStatus))
        .toUtf8();
}

const QByteArray kBuckets = R"([
    {"id":"avatars","name":"avatars","public":true,"file_size_limit":524288,
     "allowed_mime_types":["image/png","image/jpeg","video/mp4","application/pdf","text/plain"],
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-01T10:00:00Z"},
    {"id":"private","name":"private","public":false,"file_size_limit":null,"allowed_mime_types":null,
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-02T10:00:00Z"}])";

class SupabaseViewsTest : public ::testing::Test {
protected:
    explicit SupabaseViewsTest(SupabaseWorld::Setup setup = {}) : world(dir.path(), setup)
    {
        SupabaseViews::setRegistry(&world.registry());
    }
    ~SupabaseViewsTest() override { SupabaseViews::setRegistry(nullptr); }

    std::unique_ptr<QmlScene> show(const char* type, QSize size = QSize(560, 520))
    {
        auto scene = std::make_unique<QmlScene>(size);
        EXPECT_TRUE(scene->loadClean(viewUrl(type))) << type;
        settle();
        return scene;
    }

    // Lets the loads the views started (on the next turn of the event loop) run to their end.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto& r = world.registry();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000
               && (SupabaseLoad::runningCount() > 0 || r.isLoadingSupabase() || r.isLoadingSupabaseBuckets()
                   || r.isLoadingSupabaseEdgeFunctions() || r.isLoadingSupabaseHealth()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A warm-up runs its loads one after another: give the next one its turn.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Items by object name along the visual tree (repeated items have no QObject parent).
    static QList<QQuickItem*> items(QQuickItem* root, const QString& name)
    {
        QList<QQuickItem*> found;
        if (root->objectName() == name)
            found.append(root);
        for (QQuickItem* child : root->childItems())
            found += items(child, name);
        return found;
    }
    static QList<QQuickItem*> items(QmlScene& scene, const char* name)
    {
        return items(scene.rootItem(), QString::fromLatin1(name));
    }
    static QQuickItem* item(QmlScene& scene, const char* name)
    {
        const auto found = items(scene, name);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QString textOf(QmlScene& scene, const char* name)
    {
        auto* found = item(scene, name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    static bool shown(QmlScene& scene, const char* name)
    {
        auto* found = item(scene, name);
        return found && found->isVisible();
    }
    static int visibleCount(QmlScene& scene, const char* name)
    {
        int count = 0;
        for (auto* found : items(scene, name))
            count += found->isVisible() ? 1 : 0;
        return count;
    }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    ScratchDir dir;
    SupabaseWorld world;
};

class NotConnected : public SupabaseViewsTest {
protected:
    NotConnected() : SupabaseViewsTest({.connection = true, .connected = false}) {}
};

class NoCredentials : public SupabaseViewsTest {
protected:
    NoCredentials() : SupabaseViewsTest({.serviceRoleKey = false, .managementToken = false}) {}
};

} // namespace

TEST_F(SupabaseViewsTest, EveryViewLoadsCleanWithData)
{
    world.serveBuckets(kBuckets);
    world.serveFunctions(functionsJson(3));
    world.serveHealth(healthJson("ACTIVE_HEALTHY"));
    world.serveTables({{"orders", 1500}, {"users", 20}});
    world.serveUserCount(1234);
    for (const char* view : kViews)
        show(view);
}

TEST_F(NotConnected, EveryViewLoadsCleanAndSendsNothing)
{
    for (const char* view : {"SupabaseEdgeFunctionsCard", "SupabaseEdgeFunctionsWidget", "SupabaseProjectCard",
                             "SupabaseStatusBadge", "SupabaseRowCountCard", "SupabaseTableBrowserWidget",
                             "SupabaseServiceHealthCard", "SupabaseStorageCard", "SupabaseStorageBrowserWidget",
                             "SupabaseUserCountBadge", "SupabaseDBSizeBadge", "SupabaseAuthWidget"})
        show(view);
    EXPECT_TRUE(world.project.requests().isEmpty());
    EXPECT_TRUE(world.management.requests().isEmpty());
    auto badge = show("SupabaseStatusBadge");
    EXPECT_EQ(textOf(*badge, "statusText"), QStringLiteral("Offline"));
    auto users = show("SupabaseUserCountBadge");
    EXPECT_EQ(textOf(*users, "countText"), QStringLiteral("Supabase"));
    auto size = show("SupabaseDBSizeBadge");
    EXPECT_EQ(textOf(*size, "sizeText"), QStringLiteral("Supabase"));
    EXPECT_FALSE(shown(*size, "dbTag"));
    auto card = show("SupabaseEdgeFunctionsCard");
    EXPECT_TRUE(shown(*card, "notConnected"));
    EXPECT_EQ(card->rootItem()->implicitHeight(), 80);
}

TEST_F(NoCredentials, NoKeyOrTokenShowsTheNoticesAndSendsNoRequest)
{
    auto storage = show("SupabaseStorageTab");
    EXPECT_EQ(textOf(*storage, "keyNotice").isEmpty(), true); // the notice is an empty state item
    EXPECT_EQ(item(*storage, "keyNotice")->property("title").toString(), QStringLiteral("Service Role Key Required"));
    auto functions = show("SupabaseFunctionsTab");
    EXPECT_EQ(item(*functions, "tokenNotice")->property("title").toString(), QStringLiteral("Management API Token Required"));
    auto health = show("SupabaseHealthTab");
    EXPECT_EQ(item(*health, "tokenNotice")->property("subtitle").toString(),
              QStringLiteral("Add a Management API Token to monitor service health."));
    auto card = show("SupabaseEdgeFunctionsCard");
    EXPECT_TRUE(shown(*card, "tokenPrompt"));
    auto users = show("SupabaseUserCountBadge");
    EXPECT_EQ(textOf(*users, "countText"), QStringLiteral("Connected"));
    EXPECT_EQ(world.requestsTo("/storage/v1/bucket"), 0);
    EXPECT_EQ(world.management.requests().size(), 0);
}

TEST_F(SupabaseViewsTest, BucketsShowFourChipsAndTheRestCounted)
{
    world.serveBuckets(kBuckets);
    auto tab = show("SupabaseStorageTab");
    EXPECT_EQ(world.requestsTo("/storage/v1/bucket"), 1);
    EXPECT_EQ(item(*tab, "header")->property("subtitle").toString(), QStringLiteral("2 buckets"));
    QStringList chips;
    for (auto* chip : items(*tab, "mimeChip"))
        chips.append(chip->property("text").toString());
    EXPECT_EQ(chips, (QStringList{"png", "jpeg", "mp4", "pdf"}));
    EXPECT_EQ(visibleCount(*tab, "moreChips"), 1);
    EXPECT_EQ(textOf(*tab, "moreChips"), QStringLiteral("+1"));
    EXPECT_EQ(textOf(*tab, "sizeLimit"), QStringLiteral("Max 512 KB"));
    QStringList badges;
    for (auto* badge : items(*tab, "accessBadge"))
        badges.append(badge->property("text").toString());
    EXPECT_EQ(badges, (QStringList{"Public", "Private"}));

    auto widget = show("SupabaseStorageBrowserWidget");
    EXPECT_EQ(textOf(*widget, "count"), QStringLiteral("2 buckets"));
    QStringList sizes;
    for (auto* cell : items(*widget, "sizeCell"))
        sizes.append(cell->property("text").toString());
    EXPECT_EQ(sizes, (QStringList{"512 KB", "\u2014"}));
    EXPECT_EQ(visibleCount(*widget, "rowDivider"), 1);
}

TEST_F(SupabaseViewsTest, SevenFunctionsGiveFourRowsAndThreeMore)
{
    world.serveFunctions(functionsJson(7));
    auto card = show("SupabaseEdgeFunctionsCard");
    EXPECT_EQ(visibleCount(*card, "functionRow"), 4);
    EXPECT_EQ(textOf(*card, "more"), QStringLiteral("+3 more"));
    EXPECT_EQ(textOf(*card, "count"), QStringLiteral("7"));

    auto widget = show("SupabaseEdgeFunctionsWidget");
    EXPECT_EQ(visibleCount(*widget, "functionRow"), 7);
    EXPECT_EQ(visibleCount(*widget, "rowDivider"), 6);

    auto tab = show("SupabaseFunctionsTab");
    EXPECT_EQ(item(*tab, "header")->property("subtitle").toString(), QStringLiteral("7 deployed"));
    EXPECT_EQ(visibleCount(*tab, "jwtBadge"), 1);
    QStringList versions;
    for (auto* badge : items(*tab, "versionBadge"))
        versions.append(badge->property("text").toString());
    EXPECT_EQ(versions.first(), QStringLiteral("v1"));
    EXPECT_FALSE(textOf(*tab, "updated").isEmpty());
}

TEST_F(SupabaseViewsTest, FourHealthyServicesAreOperational)
{
    world.serveHealth(healthJson("ACTIVE_HEALTHY"));
    auto tab = show("SupabaseHealthTab");
    EXPECT_EQ(textOf(*tab, "bannerText"), QStringLiteral("All systems operational"));
    QStringList statuses;
    for (auto* status : items(*tab, "statusText"))
        statuses.append(status->property("text").toString());
    EXPECT_EQ(statuses, (QStringList(4, QStringLiteral("Healthy"))));
    auto card = show("SupabaseServiceHealthCard");
    EXPECT_EQ(textOf(*card, "overallText"), QStringLiteral("All systems operational"));
    EXPECT_EQ(visibleCount(*card, "healthTile"), 4);
}

TEST_F(SupabaseViewsTest, ComingUpDegradesTheCardAndUnhealthyTheTab)
{
    world.serveHealth(healthJson("COMING_UP"));
    auto card = show("SupabaseServiceHealthCard");
    EXPECT_EQ(textOf(*card, "overallText"), QStringLiteral("Degraded"));
}

TEST_F(SupabaseViewsTest, AnUnhealthyServiceDegradesTheTab)
{
    world.serveHealth(healthJson("UNHEALTHY"));
    auto tab = show("SupabaseHealthTab");
    EXPECT_EQ(textOf(*tab, "bannerText"), QStringLiteral("One or more services degraded"));
    QStringList statuses;
    for (auto* status : items(*tab, "statusText"))
        statuses.append(status->property("text").toString());
    EXPECT_TRUE(statuses.contains(QStringLiteral("Unhealthy")));
}

TEST_F(SupabaseViewsTest, ACardLoadsOncePerAppearance)
{
    world.serveFunctions(functionsJson(2));
    const int before = SupabaseLoad::startedCount("functions");
    auto card = show("SupabaseEdgeFunctionsCard");
    // The load raised and lowered the loading flag: the list came back without a second load.
    EXPECT_EQ(SupabaseLoad::startedCount("functions"), before + 1);
    EXPECT_EQ(world.requestsTo("/v1/projects/127/functions"), 1);
    EXPECT_EQ(visibleCount(*card, "functionRow"), 2);
    auto again = show("SupabaseEdgeFunctionsCard");
    EXPECT_EQ(SupabaseLoad::startedCount("functions"), before + 2);
}

TEST_F(SupabaseViewsTest, CountsTablesAndUsers)
{
    world.serveTables({{"orders", 1500}, {"users", 20}});
    world.serveUserCount(1234);
    auto rows = show("SupabaseRowCountCard");
    EXPECT_EQ(textOf(*rows, "totalRows"), QStringLiteral("1.5K"));
    EXPECT_EQ(textOf(*rows, "tableCount"), QStringLiteral("2 tables"));
    world.load("userCount");
    auto users = show("SupabaseUserCountBadge");
    EXPECT_EQ(textOf(*users, "countText"), QStringLiteral("1.2K"));
    EXPECT_TRUE(shown(*users, "usersWord"));
    auto project = show("SupabaseProjectCard");
    EXPECT_EQ(textOf(*project, "projectLabel"), QStringLiteral("acme-prod"));
    auto badge = show("SupabaseStatusBadge");
    EXPECT_EQ(textOf(*badge, "statusText"), QStringLiteral("Connected"));
}

TEST(SupabaseComponentFactory, EveryComponentIdResolvesToItsView)
{
    dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Supabase"));
    for (const char* id : {"supabase-edge-functions-card", "supabase-edge-functions-widget", "supabase-project-card",
                           "supabase-status-badge", "supabase-row-count-card", "supabase-table-browser-widget",
                           "supabase-service-health-card", "supabase-storage-card", "supabase-storage-browser-widget",
                           "supabase-user-count-badge"}) {
        dashboard::DashboardLayoutItem item;
        item.componentId = QString::fromLatin1(id);
        const dashboard::ComponentView view = dashboard::componentView(item);
        ASSERT_FALSE(view.isPlaceholder()) << id;
        EXPECT_EQ(dashboard::viewUrl(view.viewType),
                  QUrl(QStringLiteral("qrc:/Pellory/Integrations/Supabase/%1.qml").arg(view.viewType)))
            << id;
    }
}

TEST_F(SupabaseViewsTest, AClickExpandsATableAndASecondCollapsesIt)
{
    world.serveTables({{"orders", 3}, {"users", 2}});
    auto widget = show("SupabaseTableBrowserWidget");
    const auto rows = items(*widget, "tableRow");
    ASSERT_EQ(rows.size(), 2);
    const auto columns = items(*widget, "columns");
    ASSERT_EQ(columns.size(), 2);
    auto click = [&](QQuickItem* row) {
        // A frame first: it polishes the layout, so the row is where it is drawn.
        (void)widget->window()->grabWindow();
        const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        QTest::mouseClick(static_cast<QWindow*>(widget->window()), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCoreApplication::processEvents();
    };
    EXPECT_FALSE(columns.at(0)->isVisible());
    click(rows.at(0));
    EXPECT_TRUE(columns.at(0)->isVisible());
    EXPECT_FALSE(columns.at(1)->isVisible());
    click(rows.at(1));
    EXPECT_FALSE(columns.at(0)->isVisible());
    EXPECT_TRUE(columns.at(1)->isVisible());
    click(rows.at(1));
    EXPECT_FALSE(columns.at(1)->isVisible());
}

TEST_F(SupabaseViewsTest, TheStorageCardRefreshesEverythingOnceAndShowsTheLargestTables)
{
    world.serveTables({{"a", 1}, {"b", 2}});
    world.serveBuckets(kBuckets);
    world.serveFunctions(functionsJson(1));
    world.serveHealth(healthJson("ACTIVE_HEALTHY"));
    world.serveUserCount(7);
    auto card = show("SupabaseStorageCard");
    EXPECT_EQ(world.requestsTo("/rest/v1/"), 1);
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 1);
    EXPECT_EQ(world.requestsTo("/storage/v1/bucket"), 1);
    EXPECT_EQ(world.requestsTo("/v1/projects/127/functions"), 1);
    EXPECT_EQ(world.requestsTo("/v1/projects/127/health"), 1);
    EXPECT_EQ(textOf(*card, "totalSize"), QStringLiteral("0 B"));
    EXPECT_EQ(textOf(*card, "tableCount"), QStringLiteral("2"));
    EXPECT_EQ(visibleCount(*card, "largestRow"), 2);
}
