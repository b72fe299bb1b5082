// The Project Health card offscreen: its own row levels beside the given status.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace pellory;

namespace {

const QUrl kWidget(QStringLiteral("qrc:/Pellory/Tasks/Pm/PMHealthStatusWidget.qml"));
const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);

void collect(QQuickItem* item, QList<QQuickItem*>& out)
{
    out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

QString textOf(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> all;
    collect(root, all);
    for (QQuickItem* item : all) {
        if (item->objectName() == name)
            return item->property("text").toString();
    }
    return QStringLiteral("<missing>");
}

QVariantMap milestone(int daysFromNow, bool completed)
{
    return {{"dueDate", kNow.addDays(daysFromNow)}, {"isCompleted", completed}};
}

struct HealthRowCase {
    const char* name;
    QVariantList milestones;
    int total;
    int blocked;
    double spent;
    double budget;
    const char* schedule;
    const char* quality;
    const char* budgetText;
};
void PrintTo(const HealthRowCase& c, std::ostream* os) { *os << c.name; }

class HealthStatusWidgetTest : public ::testing::TestWithParam<HealthRowCase> { };

} // namespace

TEST_P(HealthStatusWidgetTest, RowsFollowTheirOwnStrictThresholds)
{
    const HealthRowCase& c = GetParam();
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"now", kNow},
                                          {"status", "red"},
                                          {"milestones", c.milestones},
                                          {"taskStats", QVariantMap{{"total", c.total}, {"blocked", c.blocked}}},
                                          {"budgetOverview", QVariantMap{{"agentSpentUSD", c.spent}, {"agentBudgetUSD", c.budget}}}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(textOf(root, "level_schedule"), QString::fromUtf8(c.schedule));
    EXPECT_EQ(textOf(root, "level_quality"), QString::fromUtf8(c.quality));
    EXPECT_EQ(textOf(root, "level_budget"), QString::fromUtf8(c.budgetText));
    // The block shows the status it was given, whatever the rows say.
    EXPECT_EQ(textOf(root, "statusText"), QStringLiteral("Critical"));
    EXPECT_EQ(textOf(root, "statusLine"), QStringLiteral("Immediate action required"));
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealthStatusWidgetTest,
    ::testing::Values(
        HealthRowCase{"nothing", {}, 0, 0, 0, 0, "On Track", "On Track", "On Track"},
        HealthRowCase{"oneOverdue", {milestone(-1, false), milestone(-3, true), milestone(2, false)}, 0, 0, 0, 0,
                      "At Risk", "On Track", "On Track"},
        HealthRowCase{"twoOverdue", {milestone(-1, false), milestone(-5, false)}, 0, 0, 0, 0, "Critical", "On Track",
                      "On Track"},
        HealthRowCase{"tenthBlocked", {}, 10, 1, 0, 0, "On Track", "On Track", "On Track"},
        HealthRowCase{"quarterBlocked", {}, 4, 1, 0, 0, "On Track", "At Risk", "On Track"},
        HealthRowCase{"twoOfSevenBlocked", {}, 7, 2, 0, 0, "On Track", "Critical", "On Track"},
        HealthRowCase{"spend90", {}, 0, 0, 90, 100, "On Track", "On Track", "On Track"},
        HealthRowCase{"spend95", {}, 0, 0, 95, 100, "On Track", "On Track", "At Risk"},
        HealthRowCase{"spend110", {}, 0, 0, 110, 100, "On Track", "On Track", "At Risk"},
        HealthRowCase{"spend111", {}, 0, 0, 111, 100, "On Track", "On Track", "Critical"},
        HealthRowCase{"noBudget", {}, 0, 0, 5000, 0, "On Track", "On Track", "On Track"}),
    [](const ::testing::TestParamInfo<HealthRowCase>& info) { return std::string(info.param.name); });

TEST(HealthStatusWidget, GreenAndAmberBlocks)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"now", kNow}}));
    EXPECT_EQ(textOf(scene.rootItem(), "statusText"), QStringLiteral("On Track"));
    EXPECT_EQ(textOf(scene.rootItem(), "statusLine"), QStringLiteral("All systems healthy"));
    scene.rootItem()->setProperty("status", QStringLiteral("amber"));
    EXPECT_EQ(textOf(scene.rootItem(), "statusText"), QStringLiteral("At Risk"));
    EXPECT_EQ(textOf(scene.rootItem(), "statusLine"), QStringLiteral("Some risks need attention"));
    scene.expectNoWarnings();
}
