// The active users card, the feature flag widget, the retention card and the
// insight widget, offscreen over a client on the loopback PostHog fake.
#include "PostHogFixture.h"

#include "dashboard/ComponentFactory.h"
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

using Kind = FakePostHogServer::QueryKind;

const QString module = QStringLiteral("qrc:/Pellory/Integrations/PostHog/");

class PostHogChartCardsTest : public PostHogFixture {
protected:
    ~PostHogChartCardsTest() override { PostHogCardModel::setSources(nullptr, nullptr); }

    QmlScene& show(const char* file)
    {
        PostHogCardModel::setSources(service.get(), registry.get());
        scene = std::make_unique<QmlScene>();
        EXPECT_TRUE(scene->loadClean(QUrl(module + QString::fromLatin1(file))));
        return *scene;
    }
    QQuickItem* item(const char* name) const
    {
        auto* found = scene->rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    bool shown(const char* name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    QString text(const char* name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // The items called `name` in the visual tree (delegates included), in order.
    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& into)
    {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                into.append(child);
            collect(child, name, into);
        }
    }
    QList<QQuickItem*> named(const char* name) const
    {
        QList<QQuickItem*> all;
        collect(scene->rootItem(), QString::fromLatin1(name), all);
        return all;
    }
    QStringList texts(const char* name) const
    {
        QStringList all;
        for (QQuickItem* found : named(name))
            all.append(found->property("text").toString());
        return all;
    }
    void settle() { QTest::qWait(150); }

    static QList<posthog::PHDataPoint> days(int count, double value = 10)
    {
        QList<posthog::PHDataPoint> points;
        for (int i = 0; i < count; ++i)
            points.append({QStringLiteral("d%1").arg(i), value + i});
        return points;
    }
    static posthog::PHFeatureFlag flag(qint64 id, bool active, std::optional<qint64> rollout = std::nullopt)
    {
        posthog::PHFeatureFlag f;
        f.id = id;
        f.key = QStringLiteral("flag-%1").arg(id);
        f.active = active;
        f.rolloutPercentage = rollout;
        return f;
    }
    static posthog::PHInsightTitle insight(qint64 id, bool favourite = false)
    {
        posthog::PHInsightTitle i;
        i.id = id;
        i.name = QStringLiteral("insight %1").arg(id);
        i.favorited = favourite;
        return i;
    }

    std::unique_ptr<QmlScene> scene;
};

// ---- active users ----

TEST_F(PostHogChartCardsTest, activeUsersSyncShowsTheSkeletonThenTheFigures)
{
    fake.query(7, Kind::trendsDau,
               FakePostHogServer::json(200, R"({"results":[{"data":[3,1234567],"days":["d0","d1"]}]})", 400ms));
    PostHogService& s = start();
    s.setDauSparkline(days(1)); // present: the appear-time task loads nothing
    show("PostHogActiveUsersCard.qml");
    settle();
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_TRUE(shown("figures"));

    s.setDauSparkline({});
    EXPECT_TRUE(shown("noData"));
    ASSERT_TRUE(shown("sync"));
    QMetaObject::invokeMethod(item("sync"), "activated");
    ASSERT_TRUE(pollUntil([&] { return s.isLoadingAnalytics(); }));
    EXPECT_TRUE(shown("loading"));
    EXPECT_FALSE(shown("noData"));
    ASSERT_TRUE(pollUntil([&] { return !s.isLoadingAnalytics(); }));
    EXPECT_TRUE(shown("figures"));
    // Seven digits, no grouping: the figure is dauToday, not a chart point.
    EXPECT_EQ(text("figure"), QStringLiteral("1234567"));
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, activeUsersLoadsOnAppearanceOnlyWhenConnectedAndEmpty)
{
    fake.query(7, Kind::trendsDau, R"({"results":[{"data":[5],"days":["d0"]}]})");
    start({.connected = false});
    show("PostHogActiveUsersCard.qml");
    settle();
    EXPECT_TRUE(shown("notConnected"));
    EXPECT_FALSE(shown("figures"));
    EXPECT_TRUE(fake.requests().isEmpty());
    scene.reset();

    start();
    show("PostHogActiveUsersCard.qml");
    ASSERT_TRUE(pollUntil([&] { return service->dauSparkline().size() == 1; }));
    EXPECT_EQ(text("figure"), QStringLiteral("5"));
    scene->expectNoWarnings();
}

// ---- feature flags ----

TEST_F(PostHogChartCardsTest, flagWidgetFirstShowingLoadsUnderTheSkeleton)
{
    fake.collection(7, "feature_flags/",
                    FakePostHogServer::page(R"([{"id":1,"key":"k","active":true,"deleted":false,"created_at":"x"}])", 400ms));
    start();
    show("PostHogFeatureFlagWidget.qml");
    ASSERT_TRUE(pollUntil([&] { return service->isLoadingFlags(); }));
    EXPECT_TRUE(shown("loading"));
    EXPECT_TRUE(shown("filters"));
    EXPECT_FALSE(shown("countBadge"));
    ASSERT_TRUE(pollUntil([&] { return service->featureFlags().size() == 1; }));
    EXPECT_FALSE(shown("loading"));
    EXPECT_EQ(text("countText"), QStringLiteral("1 active"));
    EXPECT_EQ(item("rows")->property("count").toInt(), 1);
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, flagWidgetWithNoLiveFlagsOffersRefreshAndAllListsTheRest)
{
    fake.collection(7, "feature_flags/", FakePostHogServer::page("[]"));
    PostHogService& s = start();
    posthog::PHFeatureFlag deleted = flag(3, false);
    deleted.deleted = true;
    s.setFeatureFlags({flag(1, false), flag(2, false, 40), deleted});
    show("PostHogFeatureFlagWidget.qml");
    settle();
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(text("countText"), QStringLiteral("0 active"));
    EXPECT_TRUE(shown("noFlags"));
    EXPECT_TRUE(shown("refresh"));

    QMetaObject::invokeMethod(item("showAll"), "activated");
    EXPECT_FALSE(shown("noFlags"));
    EXPECT_EQ(item("rows")->property("count").toInt(), 2); // the deleted flag is in neither list

    QMetaObject::invokeMethod(item("showActive"), "activated");
    QMetaObject::invokeMethod(item("refresh"), "activated");
    ASSERT_TRUE(pollUntil([&] { return to("feature_flags/").size() == 1; }));
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, flagWidgetNotConnectedShowsOnlyItsTitleAndLoadsNothing)
{
    PostHogService& s = start({.connected = false});
    s.setFeatureFlags({flag(1, true)});
    show("PostHogFeatureFlagWidget.qml");
    settle();
    EXPECT_TRUE(shown("frameOverlay"));
    EXPECT_FALSE(shown("filters"));
    EXPECT_FALSE(shown("countBadge"));
    EXPECT_FALSE(shown("list"));
    EXPECT_FALSE(shown("noFlags"));
    EXPECT_TRUE(fake.requests().isEmpty());
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, flagRowsNameTheirRollout)
{
    PostHogService& s = start();
    posthog::PHFeatureFlag noVariants = flag(1, true);
    noVariants.filters = posthog::PHFlagFilters{};
    noVariants.filters->multivariate = posthog::PHMultivariate{};
    posthog::PHFeatureFlag oneVariant = flag(2, true);
    oneVariant.filters = posthog::PHFlagFilters{};
    oneVariant.filters->multivariate = posthog::PHMultivariate{QList<posthog::PHVariant>{{"a", std::nullopt, 100}}};
    posthog::PHFeatureFlag grouped = flag(3, true);
    grouped.filters = posthog::PHFlagFilters{};
    grouped.filters->groups = QList<posthog::PHFlagGroup>{{25}};
    s.setFeatureFlags({noVariants, oneVariant, grouped, flag(4, true), flag(5, false)});
    const QVariantList rows = PostHogCardModel(&s, registry.get()).allFlagRows();
    ASSERT_EQ(rows.size(), 5);
    const auto row = [&](int i) { return rows.at(i).toMap(); };
    EXPECT_TRUE(row(0).value("multivariate").toBool());
    EXPECT_EQ(row(0).value("variantsText").toString(), QStringLiteral("0 variants"));
    EXPECT_EQ(row(1).value("variantsText").toString(), QStringLiteral("1 variants"));
    EXPECT_FALSE(row(2).value("multivariate").toBool());
    EXPECT_EQ(row(2).value("rolloutText").toString(), QStringLiteral("25%"));
    EXPECT_EQ(row(3).value("rolloutText").toString(), QStringLiteral("100%"));
    EXPECT_EQ(row(4).value("rolloutText").toString(), QStringLiteral("0%"));
    EXPECT_EQ(PostHogCardModel(&s, registry.get()).activeFlagRows().size(), 4);
}

// ---- retention ----

TEST(PostHogRetentionCells, percentagesAreCutNotRounded)
{
    const struct {
        double value;
        const char* text;
        double strength;
    } cases[] = {{0.456, "45%", 0.3236}, {0.999, "99%", 0.6494}, {0.29, "28%", 0.224}, {1.0, "100%", 0.65}, {0.0, "0%", 0.05}};
    for (const auto& c : cases) {
        EXPECT_EQ(PostHogCardModel::retentionCellText(c.value), QString::fromLatin1(c.text)) << c.value;
        EXPECT_NEAR(PostHogCardModel::retentionCellStrength(c.value), c.strength, 1e-9) << c.value;
    }
}

TEST_F(PostHogChartCardsTest, retentionGridPadsRaggedRows)
{
    PostHogService& s = start();
    s.setRetentionCohorts({{0, QStringLiteral("Week 0"), 120, {1, 0.5, 0.25}},
                           {1, QStringLiteral("Week 1"), 80, {1, 0.4, 0.3, 0.2, 0.1}},
                           {2, QStringLiteral("Week 2"), 60, {1}}});
    const PostHogCardModel model(&s, registry.get());
    EXPECT_EQ(model.retentionColumnCount(), 5);
    const QVariantList rows = model.retentionRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).toMap().value("title").toString(), QStringLiteral("Week 0 (120)"));
    for (const auto& [row, present] : QList<std::pair<int, int>>{{0, 3}, {1, 5}, {2, 1}}) {
        const QVariantList cells = rows.at(row).toMap().value("cells").toList();
        ASSERT_EQ(cells.size(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(cells.at(i).toMap().value("present").toBool(), i < present) << row << " " << i;
    }

    show("PostHogRetentionCard.qml");
    settle();
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_TRUE(shown("grid"));
    EXPECT_EQ(item("weeks")->property("count").toInt(), 5);
    EXPECT_EQ(item("cohorts")->property("count").toInt(), 3);

    // A reload with cohorts present keeps the grid.
    s.setRetentionCohorts({{0, QStringLiteral("Week 0"), 1, {}}});
    EXPECT_EQ(item("weeks")->property("count").toInt(), 0);
    EXPECT_TRUE(shown("grid"));
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, retentionShownWhileNotConnectedLoadsNothingEvenAfterConnecting)
{
    fake.query(7, Kind::retention, R"({"results":[]})");
    start({.apiKey = std::nullopt});
    show("PostHogRetentionCard.qml");
    settle();
    EXPECT_TRUE(shown("notConnected"));
    EXPECT_TRUE(shown("frameOverlay"));

    const QMap<QString, QString> config{{QStringLiteral("apiKey"), QStringLiteral("phc_1")},
                                        {QStringLiteral("host"), fake.baseUrl().toString()}};
    ASSERT_TRUE(runTask(registry->connect(data::IntegrationType::postHog, QStringLiteral("PostHog"), config)));
    settle();
    EXPECT_FALSE(shown("notConnected"));
    EXPECT_TRUE(shown("noData"));
    EXPECT_TRUE(fake.queries(Kind::retention).isEmpty());
    scene->expectNoWarnings();
}

// ---- insights ----

TEST_F(PostHogChartCardsTest, insightsListFavouritesFirstSixAtMost)
{
    PostHogService& s = start();
    QList<posthog::PHInsightTitle> insights;
    for (int i = 1; i <= 8; ++i)
        insights.append(insight(i, i == 5 || i == 8));
    s.setInsightTitles(insights);
    s.setDauSparkline(days(15));
    show("PostHogInsightWidget.qml");
    settle();
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(text("countText"), QStringLiteral("8"));
    EXPECT_EQ(texts("insightName"), (QStringList{"insight 5", "insight 8", "insight 1", "insight 2", "insight 3",
                                                 "insight 4"}));
    int dividers = 0;
    for (QQuickItem* divider : named("insightDivider"))
        dividers += divider->isVisible() ? 1 : 0;
    EXPECT_EQ(dividers, 5);
    EXPECT_TRUE(shown("chart"));
    EXPECT_FALSE(shown("noInsights"));
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, insightNamesAndRefreshTimes)
{
    PostHogService& s = start();
    posthog::PHInsightTitle derived = insight(1);
    derived.name = QString();
    derived.derivedName = QStringLiteral("Pageview count");
    derived.lastRefresh = QStringLiteral("2024-05-01T09:30:00.250Z");
    posthog::PHInsightTitle untitled = insight(2);
    untitled.name.reset();
    untitled.lastRefresh = QStringLiteral("2024-05-01T09:30:00Z");
    posthog::PHInsightTitle dateOnly = insight(3);
    dateOnly.lastRefresh = QStringLiteral("2024-03-01");
    s.setInsightTitles({derived, untitled, dateOnly, insight(4)});
    const QVariantList rows = PostHogCardModel(&s, registry.get()).savedInsightRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0).toMap().value("name").toString(), QStringLiteral("Pageview count"));
    EXPECT_EQ(rows.at(1).toMap().value("name").toString(), QStringLiteral("Untitled"));
    EXPECT_FALSE(rows.at(0).toMap().value("when").toString().isEmpty());
    EXPECT_FALSE(rows.at(1).toMap().value("when").toString().isEmpty());
    EXPECT_TRUE(rows.at(2).toMap().value("when").toString().isEmpty());
    EXPECT_TRUE(rows.at(3).toMap().value("when").toString().isEmpty());
}

TEST_F(PostHogChartCardsTest, insightWidgetWithoutInsightsShowsTheChartAboveTheEmptyState)
{
    fake.collection(7, "insights/", FakePostHogServer::page("[]"));
    PostHogService& s = start();
    s.setDauSparkline(days(15));
    show("PostHogInsightWidget.qml");
    ASSERT_TRUE(pollUntil([&] { return to("insights/").size() == 1; }));
    settle();
    EXPECT_TRUE(fake.queries(Kind::trendsDau).isEmpty()); // the series was there
    EXPECT_TRUE(shown("chart"));
    EXPECT_TRUE(shown("noInsights"));
    EXPECT_TRUE(shown("openPostHog"));
    EXPECT_FALSE(shown("countBadge"));
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, insightWidgetNotConnectedKeepsTheBadgeOnly)
{
    PostHogService& s = start({.connected = false});
    s.setInsightTitles({insight(1), insight(2), insight(3)});
    s.setDauSparkline(days(3));
    show("PostHogInsightWidget.qml");
    settle();
    EXPECT_EQ(text("countText"), QStringLiteral("3"));
    EXPECT_TRUE(shown("notConnected"));
    EXPECT_FALSE(shown("chart"));
    EXPECT_FALSE(shown("list"));
    EXPECT_TRUE(fake.requests().isEmpty());
    scene->expectNoWarnings();
}

TEST_F(PostHogChartCardsTest, insightWidgetWithInsightsLoadsOnlyTheMissingSeries)
{
    fake.query(7, Kind::trendsDau, R"({"results":[{"data":[5],"days":["d0"]}]})");
    PostHogService& s = start();
    s.setInsightTitles({insight(1)});
    show("PostHogInsightWidget.qml");
    ASSERT_TRUE(pollUntil([&] { return s.dauSparkline().size() == 1; }));
    EXPECT_TRUE(to("insights/").isEmpty());
    EXPECT_EQ(fake.queries(Kind::trendsDau).size(), 1);
}

// ---- the preset ----

TEST_F(PostHogChartCardsTest, everyComponentOfThePresetBuildsFromItsIdentifierAndSendsNothingWhileNotConnected)
{
    dashboard::addViewModule(QStringLiteral("Pellory/Integrations/PostHog"));
    start({.connected = false});
    PostHogCardModel::setSources(service.get(), registry.get());
    QStringList built;
    for (const dashboard::DashboardLayout& layout : dashboard::DashboardLayout::presets()) {
        if (layout.id != QStringLiteral("preset-posthog-analytics"))
            continue;
        for (const dashboard::DashboardLayoutItem& item : layout.items) {
            if (!item.componentId.startsWith(QStringLiteral("posthog-")))
                continue;
            const dashboard::ComponentView view = dashboard::componentView(item);
            ASSERT_FALSE(view.isPlaceholder()) << item.componentId.toStdString();
            const QUrl url = dashboard::viewUrl(view.viewType);
            ASSERT_FALSE(url.isEmpty()) << view.viewType.toStdString();
            QmlScene one;
            EXPECT_TRUE(one.loadClean(url, {{QStringLiteral("connectionId"), QStringLiteral("conn-1")}}))
                << view.viewType.toStdString();
            built.append(item.componentId);
        }
    }
    settle();
    EXPECT_EQ(built.size(), 13);
    for (const char* unlisted : {"posthog-experiment-card", "posthog-top-events-card", "posthog-survey-card",
                                 "posthog-retention-card"})
        EXPECT_TRUE(built.contains(QString::fromLatin1(unlisted))) << unlisted;
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST(PostHogChartAxis, marksAreRoundStepsFromZeroAndLabelsCutToWholeNumbers)
{
    EXPECT_EQ(PostHogCardModel::axisMarks(120), (QList<double>{0, 50, 100, 150}));
    EXPECT_EQ(PostHogCardModel::axisMarks(9), (QList<double>{0, 2.5, 5, 7.5, 10}));
    EXPECT_EQ(PostHogCardModel::axisMarks(1000), (QList<double>{0, 250, 500, 750, 1000}));
    EXPECT_EQ(PostHogCardModel::axisMarks(0), (QList<double>{0, 1}));
    EXPECT_EQ(PostHogCardModel::axisMarkLabel(2.5), QStringLiteral("2"));
    EXPECT_EQ(PostHogCardModel::axisMarkLabel(1000.0), QStringLiteral("1000"));
    EXPECT_EQ(PostHogCardModel::axisMarkLabel(QStringLiteral("x")), QString());
}

} // namespace
} // namespace pellory::test
