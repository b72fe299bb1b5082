// The detail screen's state, tabs and list orders, and the feature-flags
// widget snapshot built from the client.
#include "PostHogFixture.h"

#include "integrations/posthog/client/PostHogWidgetRefresh.h"
#include "integrations/posthog/detail/PostHogDetailState.h"
#include "support/QmlScene.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <QJsonDocument>
#include <QColor>
#include <QQuickItem>
#include <QJsonObject>

#include <clocale>

using pellory::posthog::PHExperimentFilter;
using pellory::posthog::PostHogDetailState;
using pellory::posthog::PostHogService;
using pellory::posthog::PostHogTab;

namespace pellory::test {
namespace {

// ---- detail screen ----

class PostHogDetailTest : public PostHogFixture {};

TEST_F(PostHogDetailTest, aNewScreenStartsOnEventsWithActiveFlagsAndRunningExperiments)
{
    PostHogService& s = start();
    PostHogDetailState state(&s, registry.get());
    EXPECT_EQ(state.selectedTab(), PostHogTab::events);
    EXPECT_EQ(state.selectedTabText(), QStringLiteral("Events"));
    EXPECT_TRUE(state.flagSearch().isEmpty());
    EXPECT_TRUE(state.showActiveOnly());
    EXPECT_EQ(state.experimentFilter(), PHExperimentFilter::running);
    EXPECT_EQ(PostHogDetailState::tabTitles(),
              (QStringList{"Events", "Flags", "Experiments", "Insights", "Cohorts", "Recordings"}));
    EXPECT_EQ(PostHogDetailState::experimentFilterTitles(), (QStringList{"Running", "Completed", "Draft", "All"}));

    state.showAllFlags();
    EXPECT_FALSE(state.showActiveOnly());
    state.showActiveFlags();
    EXPECT_TRUE(state.showActiveOnly());
    state.selectExperimentFilter(QStringLiteral("Draft"));
    EXPECT_EQ(state.experimentFilter(), PHExperimentFilter::draft);
    state.selectExperimentFilter(QStringLiteral("draft"));
    EXPECT_EQ(state.experimentFilter(), PHExperimentFilter::draft);
    state.selectTab(QStringLiteral("Insights"));
    EXPECT_EQ(state.selectedTab(), PostHogTab::funnels);
}

TEST(PostHogDetailRawValues, onlyExactTitlesBuildATab)
{
    EXPECT_EQ(posthog::postHogTabFrom(u"Insights"), PostHogTab::funnels);
    EXPECT_EQ(posthog::postHogTabFrom(u"Flags"), PostHogTab::featureFlags);
    EXPECT_FALSE(posthog::postHogTabFrom(u"insights"));
    EXPECT_FALSE(posthog::postHogTabFrom(u"Funnels"));
    EXPECT_FALSE(posthog::postHogTabFrom(u"Events "));
    EXPECT_EQ(posthog::experimentFilterFrom(u"All"), PHExperimentFilter::all);
    EXPECT_FALSE(posthog::experimentFilterFrom(u"all"));
}

TEST(PostHogDetailCounts, formatCountInEveryLocale)
{
    const char* saved = std::setlocale(LC_ALL, nullptr);
    const std::string restore = saved ? saved : "C";
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        for (const auto& [count, text] : QList<std::pair<qint64, QString>>{
                 {999, "999"}, {1000, "1.0K"}, {1049, "1.0K"}, {999950, "1000.0K"}, {1000000, "1.0M"}, {-5, "-5"}})
            EXPECT_EQ(PostHogDetailState::formatCount(count), text) << locale << " " << count;
    }
    std::setlocale(LC_ALL, restore.c_str());
}

TEST_F(PostHogDetailTest, cohortsLargestFirstAndFavouriteInsightsFirstBothStable)
{
    PostHogService& s = start();
    const auto cohort = [](qint64 id, std::optional<qint64> count) {
        posthog::PHCohort c;
        c.id = id;
        c.count = count;
        return c;
    };
    s.setCohorts({cohort(1, 10), cohort(2, std::nullopt), cohort(3, 25), cohort(4, 10)});
    const auto insight = [](qint64 id, bool favourite) {
        posthog::PHInsightTitle i;
        i.id = id;
        i.favorited = favourite;
        return i;
    };
    s.setInsightTitles({insight(1, false), insight(2, true), insight(3, false), insight(4, true)});
    PostHogDetailState state(&s, registry.get());
    QList<qint64> ids;
    for (const posthog::PHCohort& c : state.orderedCohorts())
        ids.append(c.id);
    EXPECT_EQ(ids, (QList<qint64>{3, 1, 4, 2}));
    ids.clear();
    for (const posthog::PHInsightTitle& i : state.orderedInsights())
        ids.append(i.id);
    EXPECT_EQ(ids, (QList<qint64>{2, 4, 1, 3}));
    EXPECT_EQ(s.cohorts().first().id, 1); // the client's own order stays

    s.setInsightTitles({insight(5, false), insight(6, false)});
    ids.clear();
    for (const posthog::PHInsightTitle& i : state.orderedInsights())
        ids.append(i.id);
    EXPECT_EQ(ids, (QList<qint64>{5, 6}));
}

TEST_F(PostHogDetailTest, experimentResultsLoadForTheFirstFiveWithoutResults)
{
    for (int id = 1; id <= 6; ++id)
        fake.collection(7, "experiments/" + QByteArray::number(id) + "/results/", FakePostHogServer::json(200, "{}", {}));
    PostHogService& s = start();
    QList<posthog::PHExperiment> experiments;
    for (int id = 1; id <= 6; ++id) {
        posthog::PHExperiment e;
        e.id = id;
        experiments.append(e);
    }
    s.setExperiments(experiments);
    s.setExperimentResults({{2, posthog::PHExperimentResults{}}});
    runTask(posthog::loadMissingExperimentResults(s));
    QStringList asked;
    for (const FakeHttpServer::Request& r : fake.requests())
        if (r.path().contains("/experiments/"))
            asked.append(QString::fromUtf8(r.path()));
    EXPECT_EQ(asked, (QStringList{"/api/projects/7/experiments/1/results/", "/api/projects/7/experiments/3/results/",
                                  "/api/projects/7/experiments/4/results/", "/api/projects/7/experiments/5/results/"}));
}

TEST(PostHogStatCell, showsItsValueVerbatim)
{
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/PostHog/Detail/PHStatCell.qml")),
                                {{"label", "Events <b>today</b>"}, {"value", "1.2M"}, {"icon", "waveform.path.ecg"},
                                 {"color", QColor(Qt::red)}}));
    const auto text = [&](const char* name) {
        return scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name))->property("text").toString();
    };
    EXPECT_EQ(text("statValue"), QStringLiteral("1.2M"));
    EXPECT_EQ(text("statLabel"), QStringLiteral("Events <b>today</b>"));
    EXPECT_EQ(scene.rootItem()->findChild<QQuickItem*>("statLabel")->property("textFormat").toInt(), 0); // plain
    scene.expectNoWarnings();
}

// ---- feature-flags snapshot ----

class PostHogFlagsSnapshotBuildTest : public PostHogFixture {
protected:
    static posthog::PHFeatureFlag flag(qint64 id, bool active, std::optional<qint64> rollout = std::nullopt)
    {
        posthog::PHFeatureFlag f;
        f.id = id;
        f.key = QStringLiteral("flag-%1").arg(id);
        f.active = active;
        f.rolloutPercentage = rollout;
        return f;
    }
};

TEST_F(PostHogFlagsSnapshotBuildTest, countsLiveFlagsAndTakesTheirRollout)
{
    PostHogService& s = start();
    posthog::PHFeatureFlag grouped = flag(2, true);
    grouped.filters = posthog::PHFlagFilters{};
    grouped.filters->groups = QList<posthog::PHFlagGroup>{{25}, {80}};
    posthog::PHFeatureFlag emptyGroups = flag(3, true);
    emptyGroups.filters = posthog::PHFlagFilters{};
    emptyGroups.filters->groups = QList<posthog::PHFlagGroup>{};
    posthog::PHFeatureFlag deleted = flag(5, true, 40);
    deleted.deleted = true;
    s.setFeatureFlags({flag(1, true), grouped, emptyGroups, flag(4, false, 30), deleted, flag(6, true, 7)});
    posthog::PHExperiment running;
    running.id = 1;
    running.startDate = QStringLiteral("2024-04-01T00:00:00Z");
    posthog::PHExperiment archived = running;
    archived.archived = true;
    s.setExperiments({running, archived});

    const QDateTime now(QDate(2001, 1, 1), QTime(0, 1), QTimeZone::utc());
    const widgets::PostHogFlagsSnapshot snapshot = posthog::postHogFlagsSnapshot(s, now);
    EXPECT_EQ(snapshot.activeCount, 4);
    EXPECT_EQ(snapshot.totalCount, 5); // the deleted flag counts nowhere
    EXPECT_EQ(snapshot.runningExperiments, 1);
    EXPECT_TRUE(snapshot.isConnected);
    EXPECT_EQ(snapshot.generatedAt, now);
    QStringList items;
    for (const widgets::PostHogFlagItem& item : snapshot.flagsInProduction)
        items.append(item.id + ' ' + item.key + ' ' + QString::number(item.rolloutPercent) + (item.isEnabled ? " on" : " off"));
    EXPECT_EQ(items, (QStringList{"1 flag-1 100 on", "2 flag-2 25 on", "3 flag-3 100 on", "6 flag-6 7 on"}));
}

TEST_F(PostHogFlagsSnapshotBuildTest, anEmptyDisconnectedClientStoresZeros)
{
    ScratchDir suite;
    widgets::WidgetSnapshotStore::setSuiteFilePath(suite.filePath(QStringLiteral("suite.ini")));
    PostHogService& s = start({.connected = false});
    posthog::refreshPostHogFlagsSnapshot(s, QDateTime(QDate(2000, 12, 31), QTime(23, 59), QTimeZone::utc()));
    const std::optional<QByteArray> bytes =
        widgets::WidgetSnapshotStore::readBytes(QString(widgets::SnapshotKey::postHogFlags));
    widgets::WidgetSnapshotStore::setSuiteFilePath({});
    ASSERT_TRUE(bytes);
    const QJsonObject stored = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(stored.value("activeCount").toInt(-1), 0);
    EXPECT_EQ(stored.value("totalCount").toInt(-1), 0);
    EXPECT_EQ(stored.value("flagsInProduction").toArray().size(), 0);
    EXPECT_FALSE(stored.value("isConnected").toBool(true));
    EXPECT_EQ(stored.value("generatedAt").toDouble(), -60.0);
    EXPECT_TRUE(fake.requests().isEmpty());
}

} // namespace
} // namespace pellory::test
