#include "WeeklyFixture.h"

#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include "dashboard/ComponentFactory.h"
#include "tools/weekly/WeeklyInsightModel.h"
#include "tools/weekly/WeeklySnapshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include <functional>

using namespace Qt::StringLiterals;

namespace pellory::weekly::test {
namespace {

using pellory::test::QmlScene;

class NoCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

class WeeklyViews : public WeeklyFixture {
protected:
    void SetUp() override
    {
        service = makeService();
        model.setService(service.get());
    }

    QQuickItem* find(QmlScene& scene, const char* name) const
    {
        return scene.rootItem()->objectName() == QLatin1String(name)
            ? scene.rootItem()
            : scene.rootItem()->findChild<QQuickItem*>(QLatin1String(name));
    }

    std::unique_ptr<WeeklyInsightService> service;
    WeeklyInsightModel model;
};

// Every card and widget, loaded with no report: each starts a generation,
// and together they add one report.
TEST_F(WeeklyViews, ViewsAppearingTogetherAddOneReport)
{
    const char* views[] = {"WeeklyScoreCard", "WeeklyCommitCard", "WeeklyPRCard", "WeeklyFocusCard", "WeeklyCommitsStatCard",
                           "WeeklyScoreBadge", "WeeklyStreakBadge", "WeeklyInsightSummaryWidget", "WeeklyInsightTrendWidget",
                           "WeeklyInsightBreakdownWidget"};
    sessionsDelay = std::chrono::seconds(2);
    std::vector<std::unique_ptr<QmlScene>> scenes;
    for (const char* view : views) {
        SCOPED_TRACE(view);
        scenes.push_back(std::make_unique<QmlScene>(QSize(420, 320)));
        ASSERT_TRUE(scenes.back()->loadClean(QUrl(u"qrc:/Pellory/Weekly/"_s + QLatin1String(view) + u".qml"_s),
                                             {{u"model"_s, QVariant::fromValue(&model)}}));
    }
    EXPECT_TRUE(service->isGenerating());
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !service->isGenerating(); }));
    EXPECT_EQ(service->insightHistory().size(), 1);
    for (auto& scene : scenes)
        scene->expectNoWarnings();
}

TEST_F(WeeklyViews, CardsShowDashesForUnmeasuredCountsAndTheBadgesTheirTexts)
{
    sessions = {};
    runTask(service->generate());
    runTask(service->generate());

    QmlScene commits(QSize(300, 200));
    ASSERT_TRUE(commits.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyCommitCard.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(find(commits, "commits")->property("text").toString(), u"\u2014"_s);
    // No commit delta while commits are unmeasured: the week label stands there.
    EXPECT_TRUE(find(commits, "weekLabel")->isVisible());
    EXPECT_EQ(find(commits, "weekLabel")->property("text").toString(), u"Jun 8 \u2013 Jun 14"_s);

    QmlScene streak(QSize(200, 40));
    ASSERT_TRUE(streak.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyStreakBadge.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(find(streak, "streak")->property("text").toString(), u"2 week streak"_s);

    QmlScene score(QSize(200, 40));
    ASSERT_TRUE(score.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyScoreBadge.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(find(score, "scoreBadge")->property("text").toString(), u"\u2014 score"_s);

    QmlScene trend(QSize(420, 320));
    ASSERT_TRUE(trend.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyInsightTrendWidget.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_TRUE(find(trend, "noCiData")->isVisible());
    EXPECT_EQ(find(trend, "today")->property("text").toString(), u"\u2014 today"_s);
}

TEST_F(WeeklyViews, TheFocusCardShowsTheWeeksAgentRuns)
{
    runTask(service->generate());
    QmlScene none(QSize(300, 260));
    ASSERT_TRUE(none.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyFocusCard.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_TRUE(find(none, "noRuns")->isVisible());
    EXPECT_FALSE(find(none, "runs")->isVisible());

    AgentSession session;
    session.startedAt = at(10);
    sessions = {session, session, session};
    runTask(service->generate());
    EXPECT_FALSE(find(none, "noRuns")->isVisible());
    EXPECT_EQ(find(none, "runs")->property("text").toString(), u"3"_s);
    EXPECT_EQ(find(none, "parallel")->property("text").toString(), u"3 parallel"_s);
    none.expectNoWarnings();
}

// The no-report parts are built the first time they show: a card opened
// while its first report is made builds the loading rows, a card opened with
// a report builds none of them.
TEST_F(WeeklyViews, TheNoReportPartsAreBuiltOnlyWhenTheyShow)
{
    sessionsDelay = std::chrono::seconds(1);
    QmlScene first(QSize(300, 260));
    ASSERT_TRUE(first.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyFocusCard.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    ASSERT_TRUE(service->isGenerating());
    ASSERT_NE(find(first, "loadingRows"), nullptr);
    EXPECT_TRUE(find(first, "loadingRows")->isVisible());
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !service->isGenerating(); }));
    EXPECT_FALSE(find(first, "loadingRows")->isVisible());

    QmlScene later(QSize(300, 260));
    ASSERT_TRUE(later.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyFocusCard.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_TRUE(find(later, "noRuns")->isVisible());
    for (const char* part : {"loadingRows", "noReportState", "generateButton"})
        EXPECT_EQ(find(later, part), nullptr) << part;
    first.expectNoWarnings();
    later.expectNoWarnings();
}

// A report with every figure measured, as a later source would give it.
TEST_F(WeeklyViews, MeasuredFiguresShowAsNumbersWithTheirContributors)
{
    WeeklyInsight insight;
    insight.id = u"M"_s;
    insight.weekStartDate = at(8, 0);
    insight.weekEndDate = at(14, 0);
    insight.openPRCount = 2;
    insight.mergedPRCount = 5;
    insight.closedPRCount = 1;
    insight.totalCommits = 10;
    insight.ciPassRate = 0.79;
    for (const char* login : {"<b>ana</b>", "bo", "cy", "di", "ed"})
        insight.topContributors.append({QString::fromLatin1(login), 3, 10, 2});
    service->setCurrentInsight(insight);
    service->setInsightHistory({insight});

    QmlScene pr(QSize(300, 200));
    ASSERT_TRUE(pr.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyPRCard.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(find(pr, "total")->property("text").toString(), u"8"_s);

    QmlScene breakdown(QSize(420, 420));
    ASSERT_TRUE(breakdown.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyInsightBreakdownWidget.qml"_s),
                                    {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(find(breakdown, "ciPass")->property("value").toString(), u"79%"_s);
    QStringList shown;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->inherits("QQuickText") && item->isVisible() && item->property("text").toString().endsWith(u"(3)"_s)) {
            shown.append(item->property("text").toString());
            EXPECT_EQ(item->property("textFormat").toInt(), int(Qt::PlainText)); // account names are outside text
        }
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(breakdown.rootItem());
    EXPECT_EQ(shown, (QStringList{u"<b>ana</b> (3)"_s, u"bo (3)"_s, u"cy (3)"_s}));

    QmlScene summary(QSize(420, 420));
    ASSERT_TRUE(summary.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyInsightSummaryWidget.qml"_s),
                                  {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(find(summary, "ring")->property("scoreText").toString(), u"35"_s);
    EXPECT_DOUBLE_EQ(find(summary, "ring")->property("fraction").toDouble(), 0.35);
    EXPECT_FALSE(service->isGenerating()); // a current report: nothing generates
}

TEST_F(WeeklyViews, EmptyBadgesShowADashAndTheStatCardZero)
{
    // A generation that has not finished: the badges and stat card show their zero forms.
    sessionsDelay = std::chrono::seconds(2);
    QmlScene stat(QSize(200, 120));
    ASSERT_TRUE(stat.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyCommitsStatCard.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_TRUE(service->isGenerating());
    EXPECT_EQ(find(stat, "count")->property("text").toString(), u"0"_s);
    EXPECT_EQ(model.scoreBadgeText(), u"\u2013"_s);
    EXPECT_EQ(model.streakText(), u"\u2013"_s);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !service->isGenerating(); }));
}

TEST_F(WeeklyViews, ScreenGeneratesFromTheSidebarAndCopiesTheDisplayedReport)
{
    QmlScene scene(QSize(1000, 720));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyInsightView.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_TRUE(find(scene, "emptyState")->isVisible());
    EXPECT_TRUE(find(scene, "noReports")->isVisible());

    model.generateFromSidebar();
    EXPECT_TRUE(find(scene, "generatingState")->isVisible());
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !service->isGenerating(); }));
    EXPECT_TRUE(find(scene, "reportState")->isVisible());
    EXPECT_FALSE(find(scene, "emptyState")->isVisible());

    runTask(service->generate());
    model.select(1);
    EXPECT_EQ(model.displayed().value(u"id"_s).toString(), service->insightHistory().at(1).id);
    model.copyMarkdown();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(u"# Tollan Weekly Report \u2014 Jun 8 \u2013 Jun 14\n"_s)) << copied.toStdString();
    EXPECT_TRUE(copied.contains(u"| CI Pass Rate | \u2014 |"_s));

    model.generateFromSidebar(); // back to the current report
    EXPECT_EQ(model.selectedIndex(), -1);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !service->isGenerating(); }));
    scene.expectNoWarnings();
}

TEST_F(WeeklyViews, TheCommitsStatCardOpensGitHubEvenWithoutAReport)
{
    sessionsDelay = std::chrono::seconds(2);
    AppState state(settings, std::make_shared<NoCredentials>());
    state.setSelectedSection(AppSection::dashboard);
    model.setAppState(&state);
    QmlScene scene(QSize(200, 120));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyCommitsStatCard.qml"_s), {{u"model"_s, QVariant::fromValue(&model)}}));
    ASSERT_FALSE(service->hasCurrentInsight());
    QMetaObject::invokeMethod(scene.rootItem(), "clicked");
    EXPECT_EQ(state.selectedSection(), AppSection::github);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !service->isGenerating(); }));
}

TEST_F(WeeklyViews, TheTenWeeklyIdsFindTheirViewsInTheModule)
{
    dashboard::addViewModule(u"Pellory/Weekly"_s);
    for (const char* id : {"weekly-insight-summary-widget", "weekly-insight-trend-widget", "weekly-insight-breakdown-widget",
                           "weekly-score-card", "weekly-commit-card", "weekly-pr-card", "weekly-focus-card", "weekly-score-badge",
                           "weekly-streak-badge", "weekly-commits-stat"}) {
        SCOPED_TRACE(id);
        dashboard::DashboardLayoutItem item;
        item.componentId = QString::fromLatin1(id);
        const dashboard::ComponentView view = dashboard::componentView(item);
        EXPECT_EQ(dashboard::viewUrl(view.viewType), QUrl(u"qrc:/Pellory/Weekly/"_s + view.viewType + u".qml"_s));
    }
}

TEST_F(WeeklyViews, TheTrendChartDrawsEntriesOnceThereAreAny)
{
    QmlScene empty(QSize(420, 160));
    ASSERT_TRUE(empty.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyTrendChart.qml"_s)));
    EXPECT_TRUE(find(empty, "noCiData")->isVisible());
    EXPECT_FALSE(find(empty, "trendPlot")->isVisible());

    QVariantList entries;
    for (int day = 6; day >= 0; --day)
        entries.append(QVariantMap{{u"id"_s, QString::number(day)},
                                   {u"value"_s, 70.0 + 4 * day},
                                   {u"x"_s, double(at(11).addDays(-day).toMSecsSinceEpoch())}});
    QmlScene drawn(QSize(420, 160));
    ASSERT_TRUE(drawn.loadClean(QUrl(u"qrc:/Pellory/Weekly/WeeklyTrendChart.qml"_s), {{u"entries"_s, entries}}));
    EXPECT_FALSE(find(drawn, "noCiData")->isVisible());
    EXPECT_TRUE(find(drawn, "trendPlot")->isVisible());
    drawn.expectNoWarnings();
}

TEST_F(WeeklyViews, SnapshotOfTheCurrentReportLeavesOutUnmeasuredCounts)
{
    const auto none = weeklyInsightSnapshot(std::nullopt, at(11));
    EXPECT_EQ(none.weekLabel, QString());
    EXPECT_EQ(none.commitsThisWeek, 0);
    EXPECT_EQ(none.prsMerged, 0);
    EXPECT_EQ(none.aiOneLiner, QString());
    EXPECT_EQ(none.generatedAt, at(11));

    runTask(service->generate());
    const auto snapshot = weeklyInsightSnapshot(service->currentInsight(), at(11));
    EXPECT_EQ(snapshot.weekLabel, u"Week of Jun 8"_s);
    EXPECT_EQ(snapshot.commitsThisWeek, std::nullopt);
    EXPECT_EQ(snapshot.prsMerged, std::nullopt);
    EXPECT_EQ(snapshot.aiOneLiner, service->currentInsight()->summaryHeadline);
    EXPECT_FALSE(snapshot.toJson().contains(u"commitsThisWeek"_s));
    EXPECT_FALSE(snapshot.mrrDelta);
}

} // namespace
} // namespace pellory::weekly::test
