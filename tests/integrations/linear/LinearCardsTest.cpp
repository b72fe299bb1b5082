// The detail screen and the seventeen components: every view loads offscreen
// without a warning in each state, the figures they show, and which loads
// they start.
#include "LinearTestWorld.h"

#include "core/time/Clock.h"
#include "integrations/linear/LinearCards.h"
#include "ui/design/Theme.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_ChartsPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_Integrations_LinearPlugin)

using namespace pellory;
using linear::LinearCards;
using linear::LinearLoad;
using test::FakeHttpServer;
using test::LinearWorld;
using test::QmlScene;
using Root = test::LinearGraphQLFake::Root;
using namespace std::chrono_literals;

namespace {

const QDateTime kNow(QDate(2024, 3, 14), QTime(15, 0), Qt::UTC);

const char* const kComponents[] = {
    "LinearMyIssuesCard",      "LinearBacklogCard",         "LinearDueSoonCard",
    "LinearRecentActivityCard", "LinearIssueListWidget",    "LinearIssuesStatCard",
    "LinearOverdueStatCard",   "LinearUrgentCountStatCard", "LinearOpenIssueBadge",
    "LinearSLABadge",          "LinearTeamVelocityCard",    "LinearCycleBurndownWidget",
    "LinearCycleProgressWidget", "LinearCycleBadge",        "LinearProjectHealthCard",
    "LinearProjectRoadmapWidget", "LinearTeamWorkloadWidget", "LinearDetailView",
};

QUrl viewUrl(const char* type)
{
    return QUrl(QStringLiteral("qrc:/Pellory/Integrations/Linear/%1.qml").arg(QLatin1String(type)));
}

QString iso(const QDateTime& moment) { return moment.toUTC().toString(Qt::ISODate); }

// An issue node of the assigned-issues answer.
QByteArray issueNode(const char* identifier, const char* state, int priority, const QDateTime& due,
                     const char* assignee = "Ada", int cycle = 0)
{
    return QStringLiteral(R"({"id":"%1","identifier":"%1","title":"Issue %1","priority":%2,"dueDate":%3,
        "url":"https://linear.example/%1","createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-01T00:00:00Z",
        "state":{"name":"%4","type":"started"},"assignee":%5,"cycle":%6})")
        .arg(QLatin1String(identifier))
        .arg(priority)
        .arg(due.isValid() ? u'"' + iso(due) + u'"' : QStringLiteral("null"))
        .arg(QLatin1String(state))
        .arg(assignee ? QStringLiteral(R"({"name":"%1"})").arg(QLatin1String(assignee)) : QStringLiteral("null"))
        .arg(cycle ? QStringLiteral(R"({"number":%1})").arg(cycle) : QStringLiteral("null"))
        .toUtf8();
}

QByteArray issuesAnswer(const QList<QByteArray>& nodes)
{
    return R"({"data":{"viewer":{"assignedIssues":{"nodes":[)" + nodes.join(',') +
           R"(],"pageInfo":{"hasNextPage":false}}}}})";
}

QByteArray cyclesAnswer(const QDateTime& starts, const QDateTime& ends, int done, int total)
{
    return QStringLiteral(R"({"data":{"team":{"cycles":{"nodes":[{"id":"c1","number":13,"name":null,
        "startsAt":"%1","endsAt":"%2","completedAt":null,"issueCountHistory":[%3],"completedIssueCountHistory":[%4]}]}}}})")
        .arg(iso(starts), iso(ends))
        .arg(total)
        .arg(done)
        .toUtf8();
}

class LinearCardsTest : public ::testing::Test {
protected:
    explicit LinearCardsTest(std::optional<QString> key = QStringLiteral("lin_api_secret"), bool connected = true)
        : world(std::move(key), connected)
    {
        LinearCards::setService(world.linear.get());
    }
    ~LinearCardsTest() override { LinearCards::setService(nullptr); }

    LinearCards& cards() { return *LinearCards::create(nullptr, nullptr); }

    // Loads `type` offscreen, failing the test on any warning.
    std::unique_ptr<QmlScene> show(const char* type, QSize size = QSize(480, 420))
    {
        auto scene = std::make_unique<QmlScene>(size);
        EXPECT_TRUE(scene->loadClean(viewUrl(type))) << type;
        QCoreApplication::processEvents();
        return scene;
    }

    static QString textOf(QmlScene& scene, const char* name)
    {
        auto* item = scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    LinearWorld world;
};

class NotConnected : public LinearCardsTest {
protected:
    NotConnected() : LinearCardsTest(std::nullopt) {}
};

TEST_F(NotConnected, EveryViewLoadsCleanAndStartsNoLoad)
{
    const int registry = LinearLoad::started("registry");
    const int client = LinearLoad::started("client");
    for (const char* type : kComponents) {
        auto scene = show(type);
        for (auto* count : scene->rootItem()->findChildren<QQuickItem*>("headerCount"))
            EXPECT_FALSE(count->isVisible()) << type << ": no header count while not connected";
        scene->expectNoWarnings();
    }
    EXPECT_EQ(LinearLoad::started("registry"), registry);
    EXPECT_EQ(LinearLoad::started("client"), client);
    EXPECT_TRUE(world.fake.received.isEmpty());

    auto badge = show("LinearOpenIssueBadge");
    EXPECT_EQ(textOf(*badge, "badgeText"), "Linear");
    auto overdue = show("LinearOverdueStatCard");
    EXPECT_EQ(textOf(*overdue, "figure"), "--");
    EXPECT_EQ(textOf(*overdue, "status"), "Not connected");
    auto open = show("LinearIssuesStatCard");
    EXPECT_EQ(textOf(*open, "figure"), QString::fromUtf8("\u2014"));
}

TEST_F(LinearCardsTest, EveryViewLoadsCleanWithDataAndWhileEmpty)
{
    for (const char* type : kComponents)
        show(type)->expectNoWarnings();
    test::runTask(world.linear->refreshAll());
    ASSERT_TRUE(test::pollUntil([&] { return !world.registry->isLoadingLinear() && !world.linear->isLoading(); }));
    for (const char* type : kComponents)
        show(type)->expectNoWarnings();
}

TEST_F(LinearCardsTest, FiveOfTwelveReadsFortyOnePercentEverywhere)
{
    data::LinearCycle cycle{"c1", 13, std::nullopt, kNow.addDays(-7), kNow.addDays(7), std::nullopt, 12, 5};
    world.registry->setLinearData({}, {cycle});
    EXPECT_EQ(cards().velocity().value("percentText"), "41%");
    EXPECT_EQ(cards().velocity().value("countText"), "5/12");
    EXPECT_EQ(cards().cycleProgress().value("cycle").toMap().value("percentText"), "41%");
    const QVariantList roadmap = cards().roadmap().value("rows").toList();
    ASSERT_EQ(roadmap.size(), 1);
    EXPECT_EQ(roadmap[0].toMap().value("percentText"), "41%");
    EXPECT_FALSE(roadmap[0].toMap().value("showDivider").toBool());
    EXPECT_EQ(cards().roadmap().value("countText"), "1 cycles");
    EXPECT_EQ(cards().registryCycleRows()[0].toMap().value("completeText"), "41% complete");

    // The badge's own load puts the registry's sample cycle (also 5 of 12) in place.
    auto badge = show("LinearCycleBadge");
    EXPECT_EQ(textOf(*badge, "badgeText"), "MCP + Integrations Sprint 41%");

    world.fake.answerJson(Root::teamCycles, cyclesAnswer(kNow.addDays(-7), kNow.addDays(7), 5, 12));
    test::runTask(world.linear->refreshAll());
    const QVariantMap burndown = cards().burndown();
    EXPECT_EQ(burndown.value("cycle").toMap().value("percentText"), "41%");
    const QVariantList ideal = burndown.value("ideal").toList();
    const QVariantList actual = burndown.value("actual").toList();
    ASSERT_EQ(ideal.size(), 15);
    EXPECT_DOUBLE_EQ(ideal[0].toMap().value("y").toDouble(), 12);
    EXPECT_DOUBLE_EQ(ideal[1].toMap().value("y").toDouble(), 12 - 12.0 / 14);
    EXPECT_DOUBLE_EQ(ideal[14].toMap().value("y").toDouble(), 0);
    ASSERT_EQ(actual.size(), 8);
    EXPECT_DOUBLE_EQ(actual[7].toMap().value("y").toDouble(), 7);
    EXPECT_EQ(burndown.value("daysLeft").toLongLong(), 7);
    auto widget = show("LinearCycleBurndownWidget");
    EXPECT_EQ(textOf(*widget, "percent"), "41%");
}

TEST_F(LinearCardsTest, DueLabelsAndTheSevenDayWindow)
{
    world.fake.answerJson(Root::assignedIssues,
                          issuesAnswer({issueNode("A", "Todo", 2, kNow.addSecs(50 * 3600)),
                                        issueNode("B", "In Review", 1, kNow.addSecs(5 * 3600)),
                                        issueNode("C", "Todo", 3, kNow.addSecs(30 * 3600)),
                                        issueNode("D", "completed", 3, kNow.addSecs(3600)),
                                        issueNode("E", "Todo", 3, kNow.addSecs(604800)),
                                        issueNode("F", "Todo", 3, kNow.addSecs(604799)),
                                        issueNode("G", "Todo", 3, kNow.addSecs(-60)),
                                        issueNode("H", "Todo", 3, kNow.addSecs(5 * 3600))}));
    test::runTask(world.linear->refreshAll());
    const QVariantMap due = cards().dueSoon();
    EXPECT_EQ(due.value("count").toInt(), 5);
    const QVariantList rows = due.value("rows").toList();
    QStringList ids, labels;
    for (const QVariant& row : rows) {
        ids << row.toMap().value("id").toString();
        labels << row.toMap().value("dueLabel").toString();
    }
    EXPECT_EQ(ids, QStringList({"B", "H", "C", "A", "F"})) << "earliest first, equal dates in list order";
    EXPECT_EQ(labels, QStringList({"Today", "Today", "1d", "2d", "6d"}));
    EXPECT_EQ(rows[0].toMap().value("dueColor").value<QColor>(), Theme::shared().hvDanger());
    EXPECT_EQ(rows[2].toMap().value("dueColor").value<QColor>(), Theme::shared().hvDanger());
    EXPECT_EQ(rows[3].toMap().value("dueColor").value<QColor>(), Theme::shared().hvWarning());
    EXPECT_EQ(cards().overdueCount(), 1);
    EXPECT_EQ(cards().urgentCount(), 2);
    show("LinearDueSoonCard")->expectNoWarnings();
}

TEST_F(LinearCardsTest, CountsHaveNoSingularAndWorkloadTiesKeepFirstAppearance)
{
    world.fake.answerJson(Root::assignedIssues,
                          issuesAnswer({issueNode("A", "Todo", 1, {}, "Zed"), issueNode("B", "Todo", 3, {}, "Amy"),
                                        issueNode("C", "Done", 3, {}, "Amy"), issueNode("D", "Todo", 0, {}, nullptr)}));
    test::runTask(world.linear->refreshAll());
    QVariantMap workload = cards().workload();
    EXPECT_EQ(workload.value("countText"), "3 members");
    QStringList names;
    for (const QVariant& row : workload.value("rows").toList())
        names << row.toMap().value("name").toString();
    EXPECT_EQ(names, QStringList({"Zed", "Amy", "Unassigned"}));

    world.fake.answerJson(Root::assignedIssues, issuesAnswer({issueNode("A", "Todo", 1, {}, "Zed")}));
    test::runTask(world.linear->refreshAll());
    EXPECT_EQ(cards().workload().value("countText"), "1 members");
    world.registry->setLinearData({world.linear->issues().first()}, {});
    EXPECT_EQ(cards().recentActivity().value("countText"), "1 issues");
}

TEST_F(LinearCardsTest, TheIssuesStatCardNeverLoads)
{
    const int registry = LinearLoad::started("registry");
    const int client = LinearLoad::started("client");
    auto scene = show("LinearIssuesStatCard");
    EXPECT_EQ(LinearLoad::started("registry"), registry);
    EXPECT_EQ(LinearLoad::started("client"), client);
    EXPECT_EQ(textOf(*scene, "status"), "linear connected");
}

TEST_F(LinearCardsTest, AClientComponentLoadsOnlyWhileItsOwnListIsEmpty)
{
    world.fake.answerJson(Root::teams, R"({"data":{"teams":{"nodes":[]}}})");
    test::runTask(world.linear->refreshAll());
    ASSERT_FALSE(world.linear->issues().isEmpty());
    ASSERT_TRUE(world.linear->cycles().isEmpty());
    const int before = LinearLoad::started("client");
    show("LinearTeamWorkloadWidget");
    show("LinearDueSoonCard");
    EXPECT_EQ(LinearLoad::started("client"), before) << "issues are there";
    show("LinearCycleBurndownWidget");
    EXPECT_EQ(LinearLoad::started("client"), before + 1) << "cycles are not";
}

TEST_F(LinearCardsTest, RegistryComponentsLoadEachTimeTheyAppear)
{
    const int before = LinearLoad::started("registry");
    show("LinearMyIssuesCard");
    show("LinearMyIssuesCard");
    EXPECT_EQ(LinearLoad::started("registry"), before + 2);
    EXPECT_TRUE(world.registry->linearDataIsSample());
    auto scene = show("LinearMyIssuesCard");
    auto* sample = scene->rootItem()->findChild<QQuickItem*>("sampleLabel");
    ASSERT_TRUE(sample);
    EXPECT_TRUE(sample->isVisible()) << "samples are labelled";
}

// A stored Linear connection that is not connected still carries its key.
class ConnectionOff : public LinearCardsTest {
protected:
    ConnectionOff() : LinearCardsTest(QStringLiteral("lin_api_secret"), false) {}
};

TEST_F(ConnectionOff, NotConnectedWinsOverLoading)
{
    world.fake.answer(Root::teams, FakeHttpServer::Response(200).pause(800ms).body("{}"));
    auto refresh = world.linear->refreshAll();
    ASSERT_TRUE(world.linear->isLoading());
    auto scene = show("LinearTeamWorkloadWidget");
    auto* notConnected = scene->rootItem()->findChild<QQuickItem*>("notConnectedView");
    auto* loading = scene->rootItem()->findChild<QQuickItem*>("loadingView");
    ASSERT_TRUE(notConnected && loading);
    EXPECT_TRUE(notConnected->isVisible());
    EXPECT_FALSE(loading->isVisible());
    test::runTask(std::move(refresh));
}

TEST_F(LinearCardsTest, TheDetailScreenLoadsWhenShownWithoutIssuesAndShowsCycles)
{
    const int before = LinearLoad::started("registry");
    auto scene = show("LinearDetailView", QSize(560, 480));
    EXPECT_EQ(LinearLoad::started("registry"), before + 1);
    ASSERT_TRUE(test::pollUntil([&] { return !world.registry->linearIssues().isEmpty(); }));
    auto again = show("LinearDetailView", QSize(560, 480));
    EXPECT_EQ(LinearLoad::started("registry"), before + 1) << "issues are there: no load";
    again->rootObject()->setProperty("selectedTab", "Cycles");
    QCoreApplication::processEvents();
    EXPECT_EQ(cards().registryCycleRows()[0].toMap().value("completeText"), "41% complete");
    again->expectNoWarnings();
}

} // namespace

namespace {

TEST_F(LinearCardsTest, ViewsFollowTheListsTheyRead)
{
    auto scene = show("LinearMyIssuesCard");
    auto* count = scene->rootItem()->findChild<QQuickItem*>("headerCount");
    ASSERT_TRUE(count);
    ASSERT_TRUE(count->isVisible());
    EXPECT_EQ(count->property("text").toString(), "2") << "two of the four samples have an assignee";
    data::LinearIssue mine{"X-1", "Mine", "Todo", 1, QStringLiteral("Ada"), std::nullopt, std::nullopt, "u"};
    world.registry->setLinearData({mine, mine, mine, mine, mine}, {});
    EXPECT_EQ(count->property("text").toString(), "5");
    world.registry->setLinearData({}, {});
    EXPECT_EQ(count->property("text").toString(), "0");
    auto* empty = scene->rootItem()->findChild<QQuickItem*>("emptyView");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
}

} // namespace

namespace {

TEST_F(NotConnected, TheNotConnectedTitlesOfEachComponent)
{
    const std::pair<const char*, const char*> expected[] = {
        {"LinearProjectRoadmapWidget", "Linear not connected"}, {"LinearCycleProgressWidget", "Linear not connected"},
        {"LinearMyIssuesCard", "Linear Not Connected"},         {"LinearDueSoonCard", "Linear Not Connected"},
        {"LinearIssueListWidget", "Linear Not Connected"},      {"LinearProjectHealthCard", "Linear Not Connected"},
        {"LinearCycleBurndownWidget", "Linear Not Connected"},  {"LinearTeamWorkloadWidget", "Linear Not Connected"},
    };
    for (const auto& [type, title] : expected) {
        auto scene = show(type);
        QStringList titles;
        for (auto* item : scene->rootItem()->findChildren<QQuickItem*>()) {
            const QString t = item->property("title").toString();
            if (item->isVisible() && t.contains("ot connected", Qt::CaseInsensitive))
                titles << t;
        }
        EXPECT_EQ(titles, QStringList({title})) << type;
    }
}

} // namespace
