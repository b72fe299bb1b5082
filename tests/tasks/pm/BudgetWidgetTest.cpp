// The Budget Overview card offscreen, in US English and in German.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

using namespace pellory;

namespace {

const QUrl kWidget(QStringLiteral("qrc:/Pellory/Tasks/Pm/PMBudgetWidget.qml"));

void collect(QQuickItem* item, QList<QQuickItem*>& out)
{
    out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

QQuickItem* child(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> all;
    collect(root, all);
    for (QQuickItem* item : all) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

struct BudgetCase {
    const char* name;
    int planned, completed;
    double spent, budget;
    const char* points;
    const char* amount;
    const char* completion;
    const char* budgetPercent; // "" when the column is hidden
    const char* completionColour; // success, warning, danger
    double spendFill;
};
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class BudgetWidgetTest : public ::testing::TestWithParam<std::tuple<BudgetCase, const char*>> { };

} // namespace

TEST_P(BudgetWidgetTest, TextsBarsAndColours)
{
    const auto& [c, localeName] = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(localeName)));
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"width", 300},
                                          {"overview", QVariantMap{{"plannedPoints", c.planned},
                                                                   {"completedPoints", c.completed},
                                                                   {"agentSpentUSD", c.spent},
                                                                   {"agentBudgetUSD", c.budget}}}}));
    QLocale::setDefault(QLocale::c());
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(child(root, "pointsText")->property("text").toString(), QString::fromUtf8(c.points));
    EXPECT_EQ(child(root, "amountText")->property("text").toString(), QString::fromUtf8(c.amount));
    EXPECT_EQ(child(root, "completionPercent")->property("text").toString(), QString::fromUtf8(c.completion));
    const bool hasBudget = *c.budgetPercent != '\0';
    EXPECT_EQ(child(root, "budgetColumn")->isVisible(), hasBudget);
    EXPECT_EQ(child(root, "spendBar")->isVisible(), hasBudget);
    if (hasBudget) {
        EXPECT_EQ(child(root, "budgetPercent")->property("text").toString(), QString::fromUtf8(c.budgetPercent));
        QQuickItem* bar = child(root, "spendBar");
        EXPECT_NEAR(child(bar, "fill")->width(), bar->width() * c.spendFill, 0.01);
    }
    QVariant expected;
    QQmlExpression colour(qmlContext(root), root, QStringLiteral("Theme.hv%1").arg(
        QString::fromLatin1(c.completionColour).replace(0, 1, QString::fromLatin1(c.completionColour).at(0).toUpper())));
    expected = colour.evaluate();
    EXPECT_EQ(child(root, "completionPercent")->property("color").value<QColor>(), expected.value<QColor>());
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetWidgetTest,
    ::testing::Combine(
        ::testing::Values(
            BudgetCase{"noPoints", 0, 0, 3.456, 0, "0 / 0 pts", "$3.46", "0%", "", "success", 0},
            BudgetCase{"pointsAtNinetyPercent", 10, 9, 12.5, 100, "9 / 10 pts", "$12.50 / $100.00", "90%", "12%",
                       "success", 0.125},
            BudgetCase{"pointsExactlyAll", 10, 10, 0, 100, "10 / 10 pts", "$0.00 / $100.00", "100%", "0%", "warning", 0},
            BudgetCase{"pointsOver", 100, 101, 100, 100, "101 / 100 pts", "$100.00 / $100.00", "101%", "100%", "danger",
                       1},
            BudgetCase{"spendTwelveTimes", 1000, 999, 1200, 100, "999 / 1000 pts", "$1200.00 / $100.00", "99%", "999%",
                       "warning", 1}),
        ::testing::Values("en_US", "de_DE")),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

TEST(BudgetWidget, APressDrillsDownOnce)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget));
    QQuickItem* root = scene.rootItem();
    QQmlExpression set(qmlContext(root), root,
                       QStringLiteral("onDrillDown = function() { objectName = objectName + 'x' }"));
    (void)set.evaluate();
    QMetaObject::invokeMethod(root, "clicked");
    EXPECT_EQ(root->objectName(), QStringLiteral("x"));
    scene.expectNoWarnings();
}
