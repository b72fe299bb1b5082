// The eight Netlify dashboard components offscreen over the real client and
// the loopback fake: what each shows for the client's state, its tones and
// texts, and which appearances load. Any QML warning fails.
#include "NetlifyTestWorld.h"

#include "integrations/netlify/NetlifyCardModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "ui/design/Theme.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::netlify;
using pellory::test::FakeNetlify;
using pellory::test::NetlifyConnectionSpec;
using pellory::test::NetlifyWorld;
using pellory::test::QmlScene;

namespace {

constexpr const char* kViews[] = {"NetlifyOverviewCard", "NetlifyStatusBadge", "NetlifyDeployCard", "NetlifyDeployFeedWidget",
                                  "NetlifyBandwidthCard", "NetlifyFormsCard", "NetlifyFunctionsCard", "NetlifySitesWidget"};
constexpr qint64 GiB = Q_INT64_C(1073741824);

QUrl viewUrl(const char* type)
{
    return QUrl(QStringLiteral("qrc:/Pellory/Integrations/Netlify/%1.qml").arg(QLatin1String(type)));
}

NetlifyDeploy deploy(const QString& id, const QString& state)
{
    NetlifyDeploy d;
    d.id = id;
    d.state = state;
    d.createdAt = QDateTime::currentDateTimeUtc().addSecs(-7200);
    return d;
}

class NetlifyCardsTest : public testing::Test {
protected:
    explicit NetlifyCardsTest(QList<NetlifyConnectionSpec> connections = {{QStringLiteral("n-1"), true, QStringLiteral("nfp")}})
        : world(std::move(connections))
    {
        NetlifyCardModel::setService(world.client.get());
    }
    ~NetlifyCardsTest() override { NetlifyCardModel::setService(nullptr); }

    std::unique_ptr<QmlScene> show(const char* type, QSize size = QSize(380, 320))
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
    static QList<QQuickItem*> visibleItems(QmlScene& scene, const char* name)
    {
        QList<QQuickItem*> all;
        collect(scene.rootItem(), QString::fromLatin1(name), all);
        QList<QQuickItem*> shown;
        for (QQuickItem* item : all)
            if (item->isVisible())
                shown.append(item);
        return shown;
    }
    static QQuickItem* item(QmlScene& scene, const char* name)
    {
        const QList<QQuickItem*> shown = visibleItems(scene, name);
        return shown.isEmpty() ? nullptr : shown.first();
    }
    static QString text(QmlScene& scene, const char* name)
    {
        QQuickItem* found = item(scene, name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    static QColor color(QmlScene& scene, const char* name)
    {
        QQuickItem* found = item(scene, name);
        return found ? found->property("color").value<QColor>() : QColor();
    }
    static QColor theme(const char* name, QmlScene& scene)
    {
        (void)scene;
        return Theme::shared().property(name).value<QColor>();
    }

    NetlifyWorld world;
};

class NetlifyCardsNotConnected : public NetlifyCardsTest {
protected:
    NetlifyCardsNotConnected() : NetlifyCardsTest({{QStringLiteral("n-1"), false, QStringLiteral("nfp")}}) {}
};

} // namespace

TEST_F(NetlifyCardsNotConnected, EveryComponentShowsTheOverlayAndLoadsNothing)
{
    for (const char* type : kViews) {
        auto scene = show(type);
        EXPECT_FALSE(visibleItems(*scene, "frameOverlay").isEmpty() && visibleItems(*scene, "overlay").isEmpty()) << type;
        EXPECT_TRUE(visibleItems(*scene, "frameCard").isEmpty()) << type;
        scene->expectNoWarnings();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

TEST_F(NetlifyCardsTest, AppearingWithDataMissingRefreshesOnceAndWithDataHeldSendsNothing)
{
    world.fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list({FakeNetlify::site("s1", "blog")})));
    world.fake.script("/api/v1/sites/s1/deploys", FakeNetlify::json("[]"));
    {
        auto scene = show("NetlifyOverviewCard");
        ASSERT_TRUE(test::pollUntil([&] { return world.client->sites().size() == 1 && !world.client->isLoading(); }));
        EXPECT_EQ(world.fake.requestsTo("/api/v1/sites").size(), 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(text(*scene, "figureValue"), "1");
    }
    for (const char* type : {"NetlifyOverviewCard", "NetlifySitesWidget", "NetlifyFormsCard", "NetlifyFunctionsCard", "NetlifyStatusBadge"})
        show(type);
    QCoreApplication::processEvents();
    EXPECT_EQ(world.fake.requestsTo("/api/v1/sites").size(), 1) << "sites are held: the forms and functions cards wait on them too";

    // Deploys are still empty, so the deploy card asks again.
    show("NetlifyDeployCard");
    ASSERT_TRUE(test::pollUntil([&] { return world.fake.requestsTo("/api/v1/sites").size() == 2; }));
}

struct BandwidthCase {
    qint64 usedGiB;
    qint64 includedGiB;
    const char* tone;
    const char* percent;
    double fraction;
    const char* usage;
};

class NetlifyBandwidthCases : public NetlifyCardsTest, public testing::WithParamInterface<BandwidthCase> {};

TEST_P(NetlifyBandwidthCases, RingAndBarFollowThePercent)
{
    const BandwidthCase& c = GetParam();
    const BandwidthGauge gauge = bandwidthGauge(c.usedGiB * GiB, c.includedGiB * GiB);
    EXPECT_EQ(gauge.tone, QString::fromLatin1(c.tone));
    EXPECT_DOUBLE_EQ(gauge.fraction, c.fraction);

    world.client->setBandwidthForTest(NetlifyBandwidth{c.usedGiB * GiB, c.includedGiB * GiB, {}, {}, {}});
    auto scene = show("NetlifyBandwidthCard");
    EXPECT_EQ(text(*scene, "percentText"), QString::fromLatin1(c.percent));
    EXPECT_EQ(text(*scene, "usageLine"), QString::fromLatin1(c.usage));
    EXPECT_EQ(item(*scene, "ring")->property("ringColor").value<QColor>(), theme(c.tone, *scene));
    EXPECT_EQ(item(*scene, "periodLine"), nullptr);
    scene->expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Cases, NetlifyBandwidthCases,
                         testing::Values(BandwidthCase{0, 100, "hvSuccess", "0%", 0.0, "0.0 GiB / 100 GiB"},
                                         BandwidthCase{70, 100, "hvSuccess", "70%", 0.7, "70.0 GiB / 100 GiB"},
                                         BandwidthCase{75, 100, "hvWarning", "75%", 0.75, "75.0 GiB / 100 GiB"},
                                         BandwidthCase{90, 100, "hvWarning", "90%", 0.9, "90.0 GiB / 100 GiB"},
                                         BandwidthCase{95, 100, "hvDanger", "95%", 0.95, "95.0 GiB / 100 GiB"},
                                         BandwidthCase{150, 100, "hvDanger", "150%", 1.0, "150.0 GiB / 100 GiB"},
                                         BandwidthCase{5, 0, "hvSuccess", "0%", 0.0, "5.0 GiB / 0 GiB"}));

TEST_F(NetlifyCardsTest, BandwidthCardShowsThePeriodOnlyWithBothDatesAndNoDataWithout)
{
    auto scene = show("NetlifyBandwidthCard");
    EXPECT_EQ(text(*scene, "noData"), "No bandwidth data");
    world.client->setBandwidthForTest(NetlifyBandwidth{GiB, 100 * GiB, {}, QStringLiteral("2024-05-01"), QStringLiteral("2024-06-01")});
    QCoreApplication::processEvents();
    EXPECT_EQ(text(*scene, "periodLine"), "2024-05-01 - 2024-06-01");
    EXPECT_EQ(item(*scene, "noData"), nullptr);
    scene->expectNoWarnings();
}

TEST_F(NetlifyCardsTest, OverviewFiguresBarAndNewestDeploy)
{
    auto scene = show("NetlifyOverviewCard");
    world.client->setBuildStatusForTest(NetlifyBuildStatus{2, 0, 1, 5, {}});
    world.client->setBandwidthForTest(NetlifyBandwidth{75 * GiB, 100 * GiB, {}, {}, {}});
    world.client->setDeploysForTest({deploy(QStringLiteral("d1"), QStringLiteral("Ready"))});
    QCoreApplication::processEvents();
    const QList<QQuickItem*> figures = visibleItems(*scene, "figureValue");
    ASSERT_EQ(figures.size(), 3);
    EXPECT_EQ(figures[1]->property("text").toString(), "2");
    EXPECT_EQ(figures[1]->property("color").value<QColor>(), theme("hvWarning", *scene));
    EXPECT_EQ(figures[2]->property("text").toString(), "1");
    EXPECT_EQ(text(*scene, "usedText"), "75.0 GiB");
    EXPECT_EQ(text(*scene, "includedText"), "100 GiB");
    EXPECT_EQ(color(*scene, "bandwidthFill"), theme("hvWarning", *scene));
    EXPECT_EQ(text(*scene, "latestText"), "Latest: Ready");
    EXPECT_EQ(color(*scene, "latestDot"), theme("hvSuccess", *scene));
    scene->expectNoWarnings();
}

TEST_F(NetlifyCardsTest, EnqueuedIsWarningOnTheCardAndSecondaryInTheFeed)
{
    NetlifyDeploy d = deploy(QStringLiteral("d1"), QStringLiteral("enqueued"));
    d.deployTime = 0;
    d.commitRef = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    world.client->setDeploysForTest({d});
    auto cardScene = show("NetlifyDeployCard");
    EXPECT_EQ(text(*cardScene, "stateText"), "Enqueued");
    EXPECT_EQ(color(*cardScene, "stateDot"), theme("hvWarning", *cardScene));
    EXPECT_EQ(text(*cardScene, "builtIn"), "Built in 0s");
    EXPECT_EQ(text(*cardScene, "commitText"), "0123456");
    EXPECT_EQ(text(*cardScene, "ageText"), "2 hours ago");
    EXPECT_EQ(item(*cardScene, "errorText"), nullptr);
    cardScene->expectNoWarnings();

    auto feedScene = show("NetlifyDeployFeedWidget");
    EXPECT_EQ(text(*feedScene, "rowTitle"), "d1") << "a deploy without a name shows its id";
    EXPECT_EQ(text(*feedScene, "rowState"), "Enqueued");
    EXPECT_EQ(color(*feedScene, "rowState"), theme("secondaryLabel", *feedScene));
    feedScene->expectNoWarnings();
}

TEST_F(NetlifyCardsTest, OnlyAnExactErrorShowsItsMessage)
{
    NetlifyDeploy d = deploy(QStringLiteral("d1"), QStringLiteral("Error"));
    d.errorMessage = QStringLiteral("Build script returned non-zero exit code");
    world.client->setDeploysForTest({d});
    auto scene = show("NetlifyDeployCard");
    EXPECT_EQ(item(*scene, "errorText"), nullptr);
    EXPECT_EQ(color(*scene, "stateDot"), theme("secondaryLabel", *scene));
    d.id = QStringLiteral("d2");
    d.state = QStringLiteral("error");
    world.client->setDeploysForTest({d});
    QCoreApplication::processEvents();
    EXPECT_EQ(text(*scene, "errorText"), d.errorMessage);
    EXPECT_EQ(color(*scene, "stateDot"), theme("hvDanger", *scene));
}

TEST_F(NetlifyCardsTest, EmptyDeploysSayWhereActivityWillAppear)
{
    world.fake.script("/api/v1/sites", FakeNetlify::json("[]"));
    auto card = show("NetlifyDeployCard");
    ASSERT_TRUE(test::pollUntil([&] { return !world.fake.requests().isEmpty() && !world.client->isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(item(*card, "emptyState")->property("subtitle").toString(), "Deploy activity will appear here");

    // The feed's own appearance refreshes: keep that refresh in flight.
    world.fake.script("/api/v1/sites", test::FakeHttpServer::Response::json(200, "[]").pause(std::chrono::milliseconds(400)));
    world.client->setIsLoadingDeploysForTest(true);
    auto feed = show("NetlifyDeployFeedWidget");
    EXPECT_NE(item(*feed, "loadingState"), nullptr);
    EXPECT_EQ(item(*feed, "countPill"), nullptr);
    world.client->setIsLoadingDeploysForTest(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(item(*feed, "emptyState")->property("subtitle").toString(), "Deploy activity will appear here.");
    feed->expectNoWarnings();
}

TEST_F(NetlifyCardsTest, TwelveFormsGiveFiveRowsAndSevenMore)
{
    QList<NetlifyForm> forms;
    for (int i = 0; i < 12; ++i)
        forms.append(NetlifyForm{QStringLiteral("f%1").arg(i), QStringLiteral("form %1").arg(i), i, {}, {}});
    world.client->setFormsForTest(forms);
    auto scene = show("NetlifyFormsCard");
    EXPECT_EQ(visibleItems(*scene, "formRow").size(), 5);
    EXPECT_EQ(text(*scene, "countBadge"), "0");
    EXPECT_EQ(text(*scene, "moreText"), "+7 more");
    world.client->setFormsForTest(forms.mid(0, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(item(*scene, "moreText"), nullptr);
    scene->expectNoWarnings();
}

TEST_F(NetlifyCardsTest, ScheduledFunctionsCarryTheirCronOrScheduled)
{
    world.client->setFunctionsForTest({{QStringLiteral("nightly"), true, QStringLiteral("0 3 * * *")},
                                       {QStringLiteral("hourly"), true, std::nullopt},
                                       {QStringLiteral("api"), false, QStringLiteral("* * * * *")}});
    auto scene = show("NetlifyFunctionsCard");
    const QList<QQuickItem*> badges = visibleItems(*scene, "scheduleText");
    ASSERT_EQ(badges.size(), 2);
    EXPECT_EQ(badges[0]->property("text").toString(), "0 3 * * *");
    EXPECT_EQ(badges[1]->property("text").toString(), "scheduled");
    scene->expectNoWarnings();
}

TEST_F(NetlifyCardsTest, SitesShowTheirDotAddressAndAge)
{
    NetlifySite ready;
    ready.id = QStringLiteral("s1");
    ready.name = QStringLiteral("blog");
    ready.url = QStringLiteral("https://blog.netlify.app");
    ready.customDomain = QStringLiteral("blog.example.test");
    ready.publishedDeploy = deploy(QStringLiteral("p1"), QStringLiteral("ready"));
    NetlifySite upper = ready;
    upper.id = QStringLiteral("s2");
    upper.customDomain.reset();
    upper.publishedDeploy = deploy(QStringLiteral("p2"), QStringLiteral("READY"));
    NetlifySite none = upper;
    none.id = QStringLiteral("s3");
    none.publishedDeploy.reset();
    world.client->setSitesForTest({ready, upper, none});
    auto scene = show("NetlifySitesWidget");
    const QList<QQuickItem*> dots = visibleItems(*scene, "siteDot");
    ASSERT_EQ(dots.size(), 3);
    EXPECT_EQ(dots[0]->property("color").value<QColor>(), theme("hvSuccess", *scene));
    EXPECT_EQ(dots[1]->property("color").value<QColor>(), theme("secondaryLabel", *scene));
    const QList<QQuickItem*> addresses = visibleItems(*scene, "siteAddress");
    EXPECT_EQ(addresses[0]->property("text").toString(), "blog.example.test");
    EXPECT_EQ(addresses[1]->property("text").toString(), "https://blog.netlify.app");
    EXPECT_EQ(visibleItems(*scene, "siteAge").size(), 2);
    scene->expectNoWarnings();
}

TEST(NetlifyTones, EachViewHasItsOwnTable)
{
    EXPECT_EQ(overviewTone(QStringLiteral("Ready")), "hvSuccess");
    EXPECT_EQ(overviewTone(QStringLiteral("processing")), "hvWarning");
    EXPECT_EQ(overviewTone(QStringLiteral("enqueued")), "secondary");
    EXPECT_EQ(deployCardTone(QStringLiteral("uploading")), "hvWarning");
    EXPECT_EQ(deployCardTone(QStringLiteral("Ready")), "secondary");
    EXPECT_EQ(deployRowTone(QStringLiteral("enqueued")), "secondary");
    EXPECT_EQ(deployRowTone(QStringLiteral("error")), "hvDanger");
}

TEST(NetlifyDetail, ShowsTheSameThreeItemsAndSendsNothing)
{
    NetlifyWorld world;
    QmlScene scene(QSize(600, 400));
    ASSERT_TRUE(scene.loadClean(viewUrl("NetlifyDetailView")));
    auto* title = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Netlify Connected");
    EXPECT_EQ(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("subtitle"))->property("text").toString(),
              "Site status and deploy logs will appear here.");
    EXPECT_TRUE(world.fake.requests().isEmpty());
}
