#include "PostHogFixture.h"

#include "integrations/posthog/dashboard/PostHogCardModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QQuickItem>
#include <QTest>

using namespace std::chrono_literals;
using pellory::posthog::PostHogCardModel;
using pellory::posthog::PostHogService;

namespace pellory::test {
namespace {

using Form = PostHogCardModel::Form;

class PostHogCardsTest : public PostHogFixture {
protected:
    // Waits for the appear-time task and whatever it sent.
    void settle()
    {
        QTest::qWait(150);
    }
};

TEST(PostHogCardForms, thirteenComponentsShowFiveEmptyStatesSevenOverlaysAndOneStatusLine)
{
    const QStringList all{"posthog-active-users-card", "posthog-dau-badge", "posthog-event-badge",
                          "posthog-event-count-card", "posthog-experiment-card", "posthog-users-stat",
                          "posthog-feature-flag-widget", "posthog-survey-card", "posthog-funnel-card",
                          "posthog-retention-card", "posthog-session-card", "posthog-insight-widget",
                          "posthog-top-events-card"};
    int empty = 0, overlay = 0, status = 0;
    for (const QString& c : all) {
        switch (PostHogCardModel::formOf(c)) {
        case Form::emptyState: ++empty; break;
        case Form::overlay: ++overlay; break;
        case Form::statusLine: ++status; break;
        }
    }
    EXPECT_EQ(empty, 5);
    EXPECT_EQ(overlay, 7);
    EXPECT_EQ(status, 1);
}

TEST_F(PostHogCardsTest, notConnectedComponentsSendNothing)
{
    PostHogService& s = start({.connected = false});
    for (const char* c : {"posthog-dau-badge", "posthog-users-stat", "posthog-top-events-card", "posthog-funnel-card"}) {
        PostHogCardModel model(&s, registry.get());
        model.setComponent(QString::fromLatin1(c));
        model.setActive(true);
        settle();
    }
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(PostHogCardsTest, connectingStartsTheOverlayLoadAtOnceButNotTheEmptyStateLoad)
{
    fake.collection(7, "experiments/", FakePostHogServer::page("[]"));
    PostHogService& s = start({.apiKey = std::nullopt});
    PostHogCardModel overlayCard(&s, registry.get());
    overlayCard.setComponent(QStringLiteral("posthog-experiment-card"));
    overlayCard.setActive(true);
    PostHogCardModel emptyStateCard(&s, registry.get());
    emptyStateCard.setComponent(QStringLiteral("posthog-top-events-card"));
    emptyStateCard.setActive(true);
    settle();

    EXPECT_TRUE(fake.requests().isEmpty());

    const QMap<QString, QString> config{{QStringLiteral("apiKey"), QStringLiteral("phc_1")},
                                        {QStringLiteral("host"), fake.baseUrl().toString()}};
    ASSERT_TRUE(runTask(registry->connect(data::IntegrationType::postHog, QStringLiteral("PostHog"), config)));
    EXPECT_TRUE(overlayCard.connected());
    EXPECT_TRUE(emptyStateCard.connected());
    ASSERT_TRUE(pollUntil([&] { return to("experiments/").size() == 1; }));
    settle();
    EXPECT_TRUE(to("query/").isEmpty());

    // The empty-state card loads on its next appearance.
    emptyStateCard.setActive(false);
    emptyStateCard.setActive(true);
    ASSERT_TRUE(pollUntil([&] { return !to("query/").isEmpty(); }));
}

TEST_F(PostHogCardsTest, presentDataLoadsNothingOnReappearance)
{
    PostHogService& s = start();
    s.setDauToday(5);
    PostHogCardModel model(&s, registry.get());
    model.setComponent(QStringLiteral("posthog-dau-badge"));
    model.setActive(true);
    settle();
    model.setActive(false);
    model.setActive(true);
    settle();
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(PostHogCardsTest, aMissingValueLoadsItsOwnLoad)
{
    fake.collection(7, "surveys/", FakePostHogServer::page("[]"));
    PostHogService& s = start();
    PostHogCardModel model(&s, registry.get());
    model.setComponent(QStringLiteral("posthog-survey-card"));
    model.setActive(true);
    ASSERT_TRUE(pollUntil([&] { return to("surveys/").size() == 1; }));
    EXPECT_TRUE(to("feature_flags/").isEmpty());
}

TEST_F(PostHogCardsTest, leavingTheScreenStopsTheLoadAndNothingIsPublished)
{
    fake.collection(7, "cohorts/", FakePostHogServer::page("[]"));
    fake.collection(7, "feature_flags/",
                    FakePostHogServer::page(R"([{"id":1,"key":"k","active":true,"deleted":false,"created_at":"x"}])", 400ms));
    PostHogService& s = start();
    ASSERT_TRUE(runTask(s.resolveConfig()));
    QSignalSpy flags(&s, &PostHogService::featureFlagsChanged);
    PostHogCardModel model(&s, registry.get());
    model.setComponent(QStringLiteral("posthog-feature-flag-widget"));
    model.setActive(true);
    ASSERT_TRUE(pollUntil([&] { return to("feature_flags/").size() == 1; }));
    model.setActive(false);
    QTest::qWait(600);
    EXPECT_EQ(flags.count(), 0);
    EXPECT_FALSE(s.isLoadingFlags());
}

TEST_F(PostHogCardsTest, figureTexts)
{
    PostHogService& s = start();
    PostHogCardModel model(&s, registry.get());
    s.setDauToday(120);
    s.setDauYesterday(100);
    EXPECT_EQ(model.dauChangeText(), QStringLiteral("+20"));
    EXPECT_EQ(model.dauTrend(), 1);
    s.setDauToday(0);
    s.setDauYesterday(5);
    EXPECT_EQ(model.dauChangeText(), QStringLiteral("-5"));
    EXPECT_EQ(model.dauTrend(), -1);
    s.setEventsToday(3);
    s.setEventsYesterday(7);
    EXPECT_EQ(model.eventChangeText(), QStringLiteral("-4"));
    EXPECT_FALSE(model.eventsRising());
    EXPECT_EQ(model.eventPercentText(), QStringLiteral("57.1%"));
    s.setEventsYesterday(3);
    EXPECT_EQ(model.eventChangeText(), QStringLiteral("+0"));
    EXPECT_TRUE(model.eventsRising());
    EXPECT_EQ(model.eventPercentText(), QString());
    for (const auto& [count, text] : QList<std::pair<qint64, QString>>{
             {999, "999/hr"}, {1000, "1.0K/hr"}, {1050, "1.1K/hr"}, {999949, "999.9K/hr"}, {1000000, "1.0M/hr"}}) {
        s.setEventHourlyCount(count);
        EXPECT_EQ(model.eventHourlyText(), text);
    }
}

TEST_F(PostHogCardsTest, topEventsListSixRowsAndOfferSyncWithoutData)
{
    fake.query(7, FakePostHogServer::QueryKind::topEvents, R"({"results":[["signup",4]]})");
    PostHogService& s = start();
    QList<posthog::PHTopEvent> events;
    for (int i = 0; i < 7; ++i)
        events.append({QStringLiteral("e%1").arg(i), QStringLiteral("e%1").arg(i), 1000 - i * 100});
    s.setTopEvents(events);
    PostHogCardModel::setSources(&s, registry.get());
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/PostHog/PostHogTopEventsCard.qml"))));
        auto* rows = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("rows"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->property("count").toInt(), 6);
        EXPECT_FALSE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("sync"))->isVisible());

        s.setTopEvents({});
        auto* sync = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("sync"));
        EXPECT_TRUE(sync->isVisible());
        QMetaObject::invokeMethod(sync, "activated");
        ASSERT_TRUE(pollUntil([&] { return s.topEvents().size() == 1; }));
        EXPECT_EQ(rows->property("count").toInt(), 1);
        scene.expectNoWarnings();
    }
    PostHogCardModel::setSources(nullptr, nullptr);
    const QVariantMap first = PostHogCardModel(&s, registry.get()).topEventRows().first().toMap();
    EXPECT_EQ(first.value("countText").toString(), QStringLiteral("4"));
    EXPECT_EQ(first.value("fraction").toDouble(), 1.0);
}

TEST_F(PostHogCardsTest, sessionFiguresStayPlural)
{
    PostHogService& s = start();
    posthog::PHSessionRecording recording;
    recording.id = QStringLiteral("r1");
    s.setRecordings({recording});
    s.setSessionsTodayCount(1);
    s.setSessionAvgDurationSeconds(125);
    s.setSessionErrorCount(1);
    PostHogCardModel::setSources(&s, registry.get());
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/PostHog/PostHogSessionCard.qml"))));
        const auto text = [&](const char* name) {
            auto* item = scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
            return item ? item->property("text").toString() : QString();
        };
        EXPECT_EQ(text("valueToday"), QStringLiteral("1 sessions"));
        EXPECT_EQ(text("valueAvgDuration"), QStringLiteral("2m 5s"));
        EXPECT_EQ(text("valueWithErrors"), QStringLiteral("1"));
        scene.expectNoWarnings();
    }
    PostHogCardModel::setSources(nullptr, nullptr);
    EXPECT_TRUE(fake.requests().isEmpty()); // recordings present: no load
}

TEST(PostHogFunnelTexts, percentAndCountTexts)
{
    EXPECT_EQ(PostHogCardModel::percentText(0.453), QStringLiteral("45.3%"));
    EXPECT_EQ(PostHogCardModel::percentText(0.0725), QStringLiteral("7.25%"));
    EXPECT_EQ(PostHogCardModel::percentText(0.1), QStringLiteral("10.0%"));
    EXPECT_EQ(PostHogCardModel::stepCountText(999), QStringLiteral("999"));
    EXPECT_EQ(PostHogCardModel::stepCountText(12345), QStringLiteral("12,345"));
    EXPECT_EQ(PostHogCardModel::stepCountText(2500000), QStringLiteral("2.5M"));
    EXPECT_EQ(PostHogCardModel::stepCountText(-5), QStringLiteral("-5"));
}

TEST_F(PostHogCardsTest, funnelBadgeAtExactlyATenthIsTheWarningColour)
{
    PostHogService& s = start();
    PostHogCardModel model(&s, registry.get());
    s.setFunnelSteps({{0, QStringLiteral("a"), 100, 1.0, 0.0}, {1, QStringLiteral("b"), 10, 0.1, 0.9}});
    EXPECT_TRUE(model.overallConversionIsLow());
    EXPECT_EQ(model.overallConversionText(), QStringLiteral("10.0%"));
    EXPECT_TRUE(model.funnelRows().at(1).toMap().value("weak").toBool());
    s.setFunnelSteps({{0, QStringLiteral("a"), 100, 1.0, 0.0}, {1, QStringLiteral("b"), 11, 0.11, 0.89}});
    EXPECT_FALSE(model.overallConversionIsLow());
    PostHogCardModel::setSources(&s, registry.get());
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/PostHog/PostHogFunnelCard.qml"))));
        EXPECT_TRUE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("badge"))->isVisible());
        EXPECT_FALSE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("noFunnel"))->isVisible());
        s.setFunnelSteps({});
        EXPECT_TRUE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("noFunnel"))->isVisible());
        scene.expectNoWarnings();
    }
    PostHogCardModel::setSources(nullptr, nullptr);
}

TEST_F(PostHogCardsTest, surveyRowsListTheRunningOnes)
{
    PostHogService& s = start();
    posthog::PHSurvey running;
    running.id = QStringLiteral("a");
    running.name = QStringLiteral("NPS");
    running.type = QStringLiteral("popover survey");
    running.startDate = QStringLiteral("2024-04-28T12:00:00.000Z");
    posthog::PHSurvey ended = running;
    ended.id = QStringLiteral("b");
    ended.endDate = QStringLiteral("2024-04-30T00:00:00Z");
    posthog::PHSurvey unstarted = running;
    unstarted.id = QStringLiteral("c");
    unstarted.startDate.reset();
    s.setSurveys({running, ended, unstarted});
    PostHogCardModel model(&s, registry.get());
    const QVariantList rows = model.surveyRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toMap().value("typeText").toString(), QStringLiteral("Popover Survey"));
    EXPECT_TRUE(rows.first().toMap().value("started").toString().startsWith(QStringLiteral("Started ")));
    PostHogCardModel::setSources(&s, registry.get());
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/PostHog/PostHogSurveyCard.qml"))));
        EXPECT_EQ(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("activeText"))->property("text").toString(),
                  QStringLiteral("1 active"));
        EXPECT_FALSE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("noSurveys"))->isVisible());
        scene.expectNoWarnings();
    }
    PostHogCardModel::setSources(nullptr, nullptr);
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(PostHogCardsTest, experimentCardCountsRunningAndCompleted)
{
    PostHogService& s = start();
    const auto experiment = [](qint64 id, bool started, bool ended, bool archived) {
        posthog::PHExperiment e;
        e.id = id;
        e.name = QStringLiteral("exp %1").arg(id);
        e.featureFlagKey = QStringLiteral("flag-%1").arg(id);
        if (started)
            e.startDate = QStringLiteral("2024-04-01T00:00:00Z");
        if (ended)
            e.endDate = QStringLiteral("2024-04-20T00:00:00Z");
        e.archived = archived;
        return e;
    };
    s.setExperiments({experiment(1, true, false, false), experiment(2, true, true, false),
                      experiment(3, true, false, true), experiment(4, true, true, true)});
    PostHogCardModel::setSources(&s, registry.get());
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/PostHog/PostHogExperimentCard.qml"))));
        const auto text = [&](const char* name) {
            return scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name))->property("text").toString();
        };
        EXPECT_EQ(text("runningText"), QStringLiteral("1 running"));
        EXPECT_EQ(text("summary"), QStringLiteral("1 running, 1 completed"));
        EXPECT_FALSE(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("noExperiments"))->isVisible());
        scene.expectNoWarnings();
    }
    PostHogCardModel::setSources(nullptr, nullptr);
    const QVariantMap row = PostHogCardModel(&s, registry.get()).experimentRows().first().toMap();
    EXPECT_EQ(row.value("status").toString(), QStringLiteral("Running"));
    EXPECT_EQ(row.value("tone").toString(), QStringLiteral("warning"));
    EXPECT_TRUE(fake.requests().isEmpty());
}

struct Scene {
    const char* file;
    bool connected;
    QString figure;
};

class PostHogCardSceneTest : public PostHogFixture, public ::testing::WithParamInterface<Scene> {};

TEST_P(PostHogCardSceneTest, rendersWithoutWarnings)
{
    PostHogService& s = start({.connected = GetParam().connected});
    s.setDauToday(120);
    s.setDauYesterday(100);
    s.setEventHourlyCount(1234);
    s.setEventsToday(57);
    PostHogCardModel::setSources(&s, registry.get());
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/PostHog/") + GetParam().file)));
        auto* figure = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("figure"));
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->property("text").toString(), GetParam().figure);
        auto* overlay = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("frameOverlay"));
        if (overlay)
            EXPECT_EQ(overlay->isVisible(), !GetParam().connected);
        if (auto* empty = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("notConnected")))
            EXPECT_EQ(empty->isVisible(), !GetParam().connected);
        if (GetParam().connected && QString::fromLatin1(GetParam().file).contains("Stat")) {
            auto* change = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("changeText"));
            ASSERT_TRUE(change);
            EXPECT_EQ(change->property("text").toString(), QStringLiteral("+20"));
        }
        scene.expectNoWarnings();
    }
    PostHogCardModel::setSources(nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PostHogCardSceneTest,
                         ::testing::Values(Scene{"PostHogDAUBadge.qml", true, "DAU: 120"},
                                           Scene{"PostHogDAUBadge.qml", false, "DAU: 120"},
                                           Scene{"PostHogEventBadge.qml", true, "1.2K/hr"},
                                           Scene{"PostHogEventBadge.qml", false, "Events"},
                                           Scene{"PostHogUsersStatCard.qml", true, "120"},
                                           Scene{"PostHogUsersStatCard.qml", false, "\u2014"},
                                           Scene{"PostHogEventCountCard.qml", true, "57"},
                                           Scene{"PostHogEventCountCard.qml", false, "57"}));

} // namespace
} // namespace pellory::test
