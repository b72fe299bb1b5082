// The Render dashboard cards offscreen over the real client and the loopback
// fake: which state each shows, what the rows and figures read, and which
// loads appearing starts. Any QML warning fails.
#include "RenderTestWorld.h"

#include "integrations/render/RenderCards.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/PollUntil.h"
#include "ui/design/UrlOpener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

using namespace pellory;
using pellory::render::RenderCards;
using pellory::render::RenderLoad;
using pellory::test::FakeRender;
using pellory::test::QmlScene;
using pellory::test::RenderConnectionSpec;
using pellory::test::RenderWorld;
using pellory::test::runTask;

namespace {

constexpr const char* kCards[] = {"RenderServicesWidget", "RenderStatusBadge", "RenderDomainsCard", "RenderMetricsWidget",
                                  "RenderEnvGroupsCard"};

QUrl viewUrl(const char* type)
{
    return QUrl(QStringLiteral("qrc:/Pellory/Integrations/Render/%1.qml").arg(QLatin1String(type)));
}

class RenderCardsTest : public testing::Test {
protected:
    explicit RenderCardsTest(QList<RenderConnectionSpec> connections = {{QStringLiteral("c-1"), true, QStringLiteral("rnd_key")}})
        : world(std::move(connections))
    {
        RenderCards::setService(world.client.get());
    }
    ~RenderCardsTest() override { RenderCards::setService(nullptr); }

    RenderCards& cards() { return *RenderCards::create(nullptr, nullptr); }

    std::unique_ptr<QmlScene> show(const char* type, QSize size = QSize(420, 380))
    {
        auto scene = std::make_unique<QmlScene>(size);
        EXPECT_TRUE(scene->loadClean(viewUrl(type))) << type;
        QCoreApplication::processEvents();
        return scene;
    }

    // Items by object name through the visual tree (repeated delegates included).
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
        return scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    void loadServices(const QByteArrayList& services)
    {
        world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", services)));
        runTask(world.client->fetchServices());
    }

    RenderWorld world;
};

class RenderCardsNotConnected : public RenderCardsTest {
protected:
    RenderCardsNotConnected() : RenderCardsTest({{QStringLiteral("c-1"), false, QStringLiteral("rnd_key")}}) {}
};

} // namespace

TEST_F(RenderCardsNotConnected, EveryCardLoadsCleanAndLoadsNothing)
{
    for (const char* type : kCards) {
        auto scene = show(type);
        EXPECT_EQ(scene->rootItem()->property("mode").toString().isEmpty() || scene->rootItem()->property("mode").toString() == "notConnected", true) << type;
        scene->expectNoWarnings();
    }
    EXPECT_TRUE(world.fake.requests().isEmpty());
    auto badge = show("RenderStatusBadge");
    EXPECT_EQ(item(*badge, "statusText")->property("text").toString(), "Render");
}

TEST_F(RenderCardsTest, TheWidgetLoadsAnEmptyListOnceAndShowsRowsAndChips)
{
    world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {
        FakeRender::service("a", "api", "web_service", "not_suspended", R"("plan":"STANDARD","region":"oregon")"),
        FakeRender::service("b", "job1", "cron_job"), FakeRender::service("c", "job2", "cron_job"),
        FakeRender::service("d", "grpc", "private_service")})));
    const int before = RenderLoad::started("services");
    auto scene = show("RenderServicesWidget");
    ASSERT_TRUE(test::pollUntil([&] { return cards().serviceCount() == 4; }));
    EXPECT_EQ(RenderLoad::started("services"), before + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(scene->rootItem()->property("mode").toString(), "list");
    EXPECT_EQ(item(*scene, "serviceCount")->property("text").toString(), "4");
    const QVariantList chips = cards().chips();
    ASSERT_EQ(chips.size(), 2) << "no chip counts private services";
    EXPECT_EQ(chips[0].toMap().value("label").toString() + chips[0].toMap().value("count").toString(), "Web1");
    EXPECT_EQ(chips[1].toMap().value("label").toString() + chips[1].toMap().value("count").toString(), "Cron2");
    EXPECT_EQ(cards().serviceRows().first().toMap().value("plan").toString(), "Standard");
    EXPECT_EQ(cards().serviceRows().first().toMap().value("planColor").toString(), "hvPrimary");

    // Shown again with services present: nothing more is loaded.
    auto again = show("RenderServicesWidget");
    EXPECT_EQ(RenderLoad::started("services"), before + 1);
    again->expectNoWarnings();
    scene->expectNoWarnings();
}

TEST_F(RenderCardsTest, TheBadgeRunsItsFourLoadsAndSumsUp)
{
    world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {FakeRender::service("a", "api")})));
    world.fake.script("GET", "/v1/services/a/deploys", FakeRender::json(FakeRender::page("deploy", {
        FakeRender::deploy("d1", "build_failed", "2024-01-01T00:00:00Z"), FakeRender::deploy("d2", "build_in_progress", "2024-01-02T00:00:00Z")})));
    world.fake.script("GET", "/v1/postgres", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/kv", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/env-groups", FakeRender::json("[]"));
    auto scene = show("RenderStatusBadge");
    ASSERT_TRUE(test::pollUntil([&] { return world.fake.requestsTo("/v1/env-groups").size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(item(*scene, "statusText")->property("text").toString(), "1 failed");
    scene->expectNoWarnings();
}

TEST_F(RenderCardsTest, TheDomainsCardListsOnlyLiveServicesWithAnAddress)
{
    loadServices({FakeRender::service("a", "api", "web_service", "not_suspended", R"("url":"https://api.onrender.com")"),
                  FakeRender::service("b", "old", "web_service", "suspended", R"("url":"https://old.onrender.com")"),
                  FakeRender::service("c", "worker", "background_worker"),
                  FakeRender::service("d", "blank", "web_service", "not_suspended", R"("url":"")"),
                  FakeRender::service("e", "odd", "web_service", "not_suspended", R"("url":"not a web address")")});
    auto scene = show("RenderDomainsCard");
    EXPECT_EQ(item(*scene, "liveCount")->property("text").toString(), "2 live");
    const auto buttons = items(*scene, "openUrl");
    int visible = 0;
    for (auto* button : buttons)
        visible += button->isVisible() ? 1 : 0;
    EXPECT_EQ(buttons.size(), 2);
    EXPECT_EQ(visible, 1) << "only a valid web address gets the open button";

    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&opened](const QUrl& url) { opened << url; return true; });
    cards().openUrl(QStringLiteral("https://api.onrender.com"));
    cards().openUrl(QStringLiteral("not a web address"));
    UrlOpener::shared().setBrowser({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://api.onrender.com"))});
    scene->expectNoWarnings();
}

TEST_F(RenderCardsTest, EnvGroupRowsCountTheirLinks)
{
    world.fake.script("GET", "/v1/env-groups", FakeRender::json(FakeRender::page("envGroup", {
        R"({"id":"g1","name":"five","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"1","name":"a","type":"x"},{"id":"2","name":"a","type":"x"},{"id":"3","name":"a","type":"x"},{"id":"4","name":"a","type":"x"},{"id":"5","name":"a","type":"x"}]})",
        R"({"id":"g2","name":"one","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"1","name":"a","type":"x"}]})",
        R"({"id":"g3","name":"none","ownerId":"o","createdAt":"t","updatedAt":"t"})"})));
    auto scene = show("RenderEnvGroupsCard");
    ASSERT_TRUE(test::pollUntil([&] { return cards().envGroupCount() == 3; }));
    QCoreApplication::processEvents();
    const QVariantList rows = cards().envGroupRows();
    EXPECT_EQ(rows[0].toMap().value("countText").toString(), "5 services");
    EXPECT_EQ(rows[0].toMap().value("more").toString(), "+2");
    EXPECT_EQ(rows[1].toMap().value("countText").toString(), "1 service");
    EXPECT_EQ(rows[2].toMap().value("countText").toString(), "0 services");
    EXPECT_EQ(rows[2].toMap().value("markers").toInt(), 0);
    EXPECT_EQ(item(*scene, "groupCount")->property("text").toString(), "3");
    scene->expectNoWarnings();
}

TEST_F(RenderCardsTest, TheMetricsWidgetSelectsTheFirstWebServiceWhenServicesArrive)
{
    world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {
        FakeRender::service("w0", "worker", "background_worker"), FakeRender::service("w1", "one"), FakeRender::service("w2", "two"),
        FakeRender::service("w3", "three"), FakeRender::service("w4", "four")})));
    world.fake.script("GET", "/v1/metrics/cpu", FakeRender::json("[]"));
    auto scene = show("RenderMetricsWidget");
    ASSERT_TRUE(test::pollUntil([&] { return !world.fake.requestsTo("/v1/metrics/cpu").isEmpty(); }));
    ASSERT_TRUE(test::pollUntil([&] { return !cards().isLoadingMetrics(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(scene->rootItem()->property("selectedServiceId").toString(), "w1");
    EXPECT_EQ(cards().pickerServices().size(), 3);
    EXPECT_EQ(scene->rootItem()->property("mode").toString(), "charts");
    EXPECT_EQ(item(*scene, "cpuChart")->findChild<QQuickItem*>("noData")->isVisible(), true);
    scene->expectNoWarnings();
}
