// The Railway dashboard components offscreen over the real client and the
// loopback fake: which state each shows, what the rows and figures read, and
// when appearing starts a refresh. Any QML warning fails.
#include "RailwayTestWorld.h"

#include "core/time/Clock.h"
#include "dashboard/ComponentFactory.h"
#include "integrations/railway/RailwayCards.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QQuickItem>

using namespace pellory;
using pellory::railway::RailwayCards;
using pellory::railway::RailwayDeployment;
using pellory::railway::RailwayLoad;
using pellory::railway::RailwayProject;
using pellory::railway::RailwayService;
using pellory::railway::RailwayServiceInstance;
using pellory::railway::RailwayTone;
using pellory::test::FakeRailway;
using pellory::test::QmlScene;
using pellory::test::RailwayConnectionSpec;
using pellory::test::RailwayWorld;

namespace {

const QDateTime kNow(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

constexpr const char* kViews[] = {"RailwayDeployCard", "RailwayStatusBadge", "RailwayDeployTimelineWidget",
                                  "RailwayProjectsCard", "RailwayServiceHealthCard", "RailwayServicesWidget",
                                  "RailwayDetailView"};

QUrl viewUrl(const char* type)
{
    return QUrl(QStringLiteral("qrc:/Pellory/Integrations/Railway/%1.qml").arg(QLatin1String(type)));
}

RailwayDeployment deployment(const QString& id, const QString& status, const QString& createdAt)
{
    RailwayDeployment d;
    d.id = id;
    d.status = status;
    d.createdAt = createdAt;
    d.serviceName = QStringLiteral("storefront");
    return d;
}

RailwayServiceInstance instance(const QString& id, std::optional<QString> status)
{
    RailwayServiceInstance s;
    s.id = id;
    s.serviceName = QStringLiteral("svc ") + id;
    s.latestDeploymentStatus = std::move(status);
    return s;
}

class RailwayCardsTest : public testing::Test {
protected:
    explicit RailwayCardsTest(QList<RailwayConnectionSpec> connections = {{QStringLiteral("r-1"), true, QStringLiteral("rw_token")}})
        : world(std::move(connections))
        , clock(kNow)
        , pinned(clock)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RailwayCards::setService(world.client.get());
    }
    ~RailwayCardsTest() override { RailwayCards::setService(nullptr); }

    RailwayCards& cards() { return *RailwayCards::create(nullptr, nullptr); }

    std::unique_ptr<QmlScene> show(const char* type, QSize size = QSize(360, 320))
    {
        auto scene = std::make_unique<QmlScene>(size);
        EXPECT_TRUE(scene->loadClean(viewUrl(type))) << type;
        QCoreApplication::processEvents();
        return scene;
    }

    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& out)
    {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                out.append(child);
            collect(child, name, out);
        }
    }
    static QList<QQuickItem*> items(QmlScene& scene, const char* name)
    {
        QList<QQuickItem*> out;
        collect(scene.rootItem(), QString::fromLatin1(name), out);
        return out;
    }
    static QQuickItem* item(QmlScene& scene, const char* name)
    {
        const QList<QQuickItem*> found = items(scene, name);
        return found.isEmpty() ? nullptr : found.first();
    }

    RailwayWorld world;
    time::ManualClock clock;
    time::ClockOverride pinned;
};

class RailwayCardsNotConnected : public RailwayCardsTest {
protected:
    RailwayCardsNotConnected()
        : RailwayCardsTest({{QStringLiteral("r-1"), false, QStringLiteral("rw_token")}})
    {
    }
};

} // namespace

TEST_F(RailwayCardsTest, EveryViewLoadsCleanWithDataAndWithout)
{
    world.fake.scriptEvery(FakeRailway::json(R"({"data":{}})"));
    for (const char* type : kViews)
        show(type);
    world.client->setDeployments({deployment("d1", "SUCCESS", "2024-05-01T10:00:00Z")});
    world.client->setServices({instance("a", QStringLiteral("SUCCESS"))});
    world.client->setProjects({RailwayProject{"p", "Shop", std::nullopt, {}, 3, 2}});
    for (const char* type : kViews)
        show(type);
}

TEST_F(RailwayCardsNotConnected, ViewsShowTheOverlayAndSendNothing)
{
    const int before = RailwayLoad::started();
    world.client->setDeployments({deployment("d1", "SUCCESS", "2024-05-01T10:00:00Z")});
    for (const char* type : {"RailwayDeployCard", "RailwayDeployTimelineWidget", "RailwayProjectsCard",
                             "RailwayServiceHealthCard", "RailwayServicesWidget", "RailwayStatusBadge"}) {
        auto scene = show(type);
        QQuickItem* overlay = item(*scene, "overlay");
        ASSERT_NE(overlay, nullptr) << type;
        EXPECT_TRUE(overlay->isVisible()) << type;
    }
    auto card = show("RailwayDeployCard");
    EXPECT_FALSE(item(*card, "latest")->isVisible()) << "held data is not shown";
    EXPECT_EQ(RailwayLoad::started(), before);
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

TEST_F(RailwayCardsTest, AppearingWithNoDeploymentsRefreshesOnceDataIsThereItDoesNot)
{
    world.fake.script(RailwayService::projectsDocument,
                      FakeRailway::data({{"projects", FakeRailway::edges({FakeRailway::named("p1", "Shop")})}}));
    world.fake.script(RailwayService::deploymentsDocument,
                      FakeRailway::data({{"deployments", FakeRailway::edges({QJsonObject{{"id", "d1"}, {"status", "SUCCESS"}, {"createdAt", "2024-05-01T10:00:00Z"}}})}}));
    auto card = show("RailwayDeployCard");
    EXPECT_TRUE(item(*card, "empty")->isVisible());
    ASSERT_TRUE(pellory::test::pollUntil([&] { return world.client->deployments().size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(item(*card, "latest")->isVisible());

    const int before = RailwayLoad::started();
    const qsizetype sent = world.fake.requests().size();
    auto again = show("RailwayDeployTimelineWidget");
    EXPECT_EQ(RailwayLoad::started(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(world.fake.requests().size(), sent);
}

TEST_F(RailwayCardsTest, TheDeployCardShowsAnAgeOnlyWithoutAFraction)
{
    world.client->setDeployments({deployment("d1", "SUCCESS", "2024-05-01T10:00:00Z")});
    QVariantMap latest = cards().latestDeployment();
    EXPECT_EQ(latest.value("color").toString(), "hvSuccess");
    EXPECT_EQ(latest.value("age").toString(), "2 hours ago");
    EXPECT_TRUE(latest.value("hasServiceName").toBool());
    EXPECT_FALSE(latest.value("hasUrl").toBool());

    world.client->setDeployments({deployment("d1", "WAITING", "2024-05-01T10:00:00.123Z")});
    latest = cards().latestDeployment();
    EXPECT_EQ(latest.value("age").toString(), "") << "the card's parse takes no fraction";
    EXPECT_EQ(latest.value("color").toString(), "hvWarning");
    auto card = show("RailwayDeployCard");
    EXPECT_FALSE(item(*card, "age")->isVisible());
    EXPECT_FALSE(item(*card, "url")->isVisible());
}

TEST_F(RailwayCardsTest, TheTimelineReadsFractionsAndHidesAddressesOfFailures)
{
    RailwayDeployment failed = deployment("d1", "FAILED", "2024-05-01T09:59:59.500Z");
    failed.url = QStringLiteral("shop.up.railway.app");
    RailwayDeployment staticOnly = deployment("d2", "SUCCESS", "2024-05-01T11:00:00Z");
    staticOnly.staticUrl = QStringLiteral("static.railway.app");
    staticOnly.serviceName.reset();
    RailwayDeployment unreadable = deployment("d3", "REMOVED", "");
    world.client->setDeployments({failed, staticOnly, unreadable});

    const QVariantList rows = cards().timelineRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value("age").toString(), "2 hr. ago");
    EXPECT_FALSE(rows[0].toMap().value("hasAddress").toBool());
    EXPECT_EQ(rows[0].toMap().value("color").toString(), "hvDanger");
    EXPECT_EQ(rows[1].toMap().value("address").toString(), "static.railway.app");
    EXPECT_FALSE(rows[1].toMap().value("hasServiceName").toBool());
    EXPECT_EQ(rows[2].toMap().value("age").toString(), "") << "shown raw";
    EXPECT_EQ(rows[2].toMap().value("color").toString(), "secondary");

    auto widget = show("RailwayDeployTimelineWidget", QSize(380, 400));
    EXPECT_EQ(items(*widget, "statusBadge").size(), 3);
    EXPECT_TRUE(item(*widget, "countBadge")->isVisible());
}

TEST_F(RailwayCardsTest, ProjectsShowFourRowsAndTheRest)
{
    QList<RailwayProject> projects;
    for (int i = 0; i < 12; ++i)
        projects.append({QString::number(i), QStringLiteral("Project %1").arg(i), std::nullopt, {}, i == 0 ? 0 : 3, 1});
    world.client->setProjects(projects.first(4));
    EXPECT_EQ(cards().moreProjectsText(), "");
    world.client->setProjects(projects.first(5));
    EXPECT_EQ(cards().moreProjectsText(), "+1 more");
    world.client->setProjects(projects);
    EXPECT_EQ(cards().moreProjectsText(), "+8 more");
    EXPECT_EQ(cards().projectRows().first().toMap().value("servicesText").toString(), "0 svc");
    EXPECT_EQ(cards().projectRows().first().toMap().value("environmentsText").toString(), "1 env");

    auto card = show("RailwayProjectsCard", QSize(320, 300));
    EXPECT_EQ(items(*card, "projectRow").size(), 4);
    EXPECT_TRUE(item(*card, "more")->isVisible());
}

TEST_F(RailwayCardsTest, HealthColoursDifferBetweenCardAndWidget)
{
    struct Case {
        std::optional<QString> status;
        RailwayTone card;
        RailwayTone widget;
    };
    const Case cases[] = {{std::nullopt, RailwayTone::secondary, RailwayTone::secondary},
                          {QStringLiteral("SUCCESS"), RailwayTone::success, RailwayTone::success},
                          {QStringLiteral("success"), RailwayTone::success, RailwayTone::secondary},
                          {QStringLiteral("CRASHED"), RailwayTone::danger, RailwayTone::danger},
                          {QStringLiteral("BUILDING"), RailwayTone::warning, RailwayTone::warning},
                          {QStringLiteral("INITIALIZING"), RailwayTone::warning, RailwayTone::secondary},
                          {QStringLiteral("QUEUED"), RailwayTone::secondary, RailwayTone::warning}};
    for (const Case& c : cases) {
        EXPECT_EQ(RailwayCards::healthCardStatusColor(c.status), c.card) << c.status.value_or("none").toStdString();
        EXPECT_EQ(RailwayCards::servicesWidgetStatusColor(c.status), c.widget) << c.status.value_or("none").toStdString();
    }
}

TEST_F(RailwayCardsTest, TheHealthSummaryAndBar)
{
    EXPECT_EQ(cards().overallHealthColor(), "hvSuccess") << "no services";
    EXPECT_EQ(cards().healthyFraction(), 0);

    world.client->setServices({instance("a", QStringLiteral("SUCCESS")), instance("b", QStringLiteral("SUCCESS")),
                               instance("c", QStringLiteral("SUCCESS")), instance("d", QStringLiteral("BUILDING"))});
    EXPECT_EQ(cards().healthSummary(), "3/4 healthy");
    EXPECT_EQ(cards().overallHealthColor(), "hvWarning");
    EXPECT_DOUBLE_EQ(cards().healthyFraction(), 0.75);

    auto card = show("RailwayServiceHealthCard", QSize(320, 300));
    QQuickItem* bar = item(*card, "bar");
    QQuickItem* fill = item(*card, "barFill");
    ASSERT_TRUE(bar && fill);
    EXPECT_DOUBLE_EQ(fill->width(), bar->width() * 0.75);
    EXPECT_EQ(items(*card, "serviceRow").size(), 4);

    world.client->setServices({instance("a", QStringLiteral("SUCCESS")), instance("b", QStringLiteral("FAILED"))});
    EXPECT_EQ(cards().overallHealthColor(), "hvDanger");
    world.client->setServices({instance("a", QStringLiteral("success"))});
    EXPECT_EQ(cards().healthSummary(), "0/1 healthy");
}

TEST_F(RailwayCardsTest, ServiceRowsCarryRegionAndReplicas)
{
    RailwayServiceInstance one = instance("a", QStringLiteral("SUCCESS"));
    one.region = QStringLiteral("us-west1");
    one.numReplicas = 1;
    world.client->setServices({one, instance("b", std::nullopt)});
    const QVariantList rows = cards().serviceRows();
    EXPECT_EQ(rows[0].toMap().value("replicasText").toString(), QStringLiteral("1\u00D7"));
    EXPECT_EQ(rows[1].toMap().value("replicasText").toString(), "");
    EXPECT_FALSE(rows[1].toMap().value("hasRegion").toBool());

    auto widget = show("RailwayServicesWidget", QSize(380, 320));
    QList<QQuickItem*> regions = items(*widget, "region");
    ASSERT_EQ(regions.size(), 2);
    EXPECT_TRUE(regions[0]->isVisible());
    EXPECT_FALSE(regions[1]->isVisible());
}

TEST_F(RailwayCardsTest, TheBadgeIsGreenWhenConnected)
{
    auto badge = show("RailwayStatusBadge", QSize(160, 40));
    EXPECT_FALSE(item(*badge, "overlay")->isVisible());
    auto* dot = item(*badge, "dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_DOUBLE_EQ(dot->property("color").value<QColor>().alphaF(), 1.0) << "full colour, not the greyed 40 %";
    EXPECT_EQ(world.fake.requests().size(), 0) << "the badge loads nothing";
}

TEST_F(RailwayCardsNotConnected, TheDetailScreenStillSaysConnected)
{
    auto detail = show("RailwayDetailView", QSize(260, 300));
    QQuickItem* title = item(*detail, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Railway Connected");
    QQuickItem* description = item(*detail, "description");
    EXPECT_LE(description->width(), 320);
    EXPECT_GT(description->property("lineCount").toInt(), 1) << "wraps on a narrow window";
}

TEST(RailwayCardFactory, EachRailwayIdentifierFindsItsViewInThisModule)
{
    dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Railway"));
    for (const char* id : {"railway-deploy-card", "railway-status-badge", "railway-services-widget",
                           "railway-deploy-timeline", "railway-projects-card", "railway-service-health-card"}) {
        dashboard::DashboardLayoutItem item;
        item.componentId = QString::fromLatin1(id);
        const dashboard::ComponentView view = dashboard::componentView(item);
        ASSERT_FALSE(view.isPlaceholder()) << id;
        const QUrl url = dashboard::viewUrl(view.viewType);
        EXPECT_EQ(url, QUrl(QStringLiteral("qrc:/Pellory/Integrations/Railway/%1.qml").arg(view.viewType))) << id;
    }
}

TEST_F(RailwayCardsTest, ACardThatGoesAwayMidLoadLeavesTheRefreshToFinish)
{
    using namespace std::chrono_literals;
    world.fake.script(RailwayService::projectsDocument,
                      FakeRailway::data({{"projects", FakeRailway::edges({FakeRailway::named("p1", "Shop")})}}).pause(100ms));
    world.fake.script(RailwayService::deploymentsDocument, FakeRailway::data({{"deployments", FakeRailway::edges({})}}));
    world.fake.script(RailwayService::projectDocument, FakeRailway::data({{"project", QJsonObject{}}}));
    {
        auto card = show("RailwayProjectsCard");
        ASSERT_TRUE(world.client->isLoading());
    }
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !world.client->isLoading(); }));
    EXPECT_EQ(world.client->projects().size(), 1);
}
