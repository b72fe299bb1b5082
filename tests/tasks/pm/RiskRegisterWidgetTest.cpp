// The Risk & Issue Register card offscreen.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

using namespace pellory;

namespace {

const QUrl kWidget(QStringLiteral("qrc:/Pellory/Tasks/Pm/PMRiskRegisterWidget.qml"));

void collect(QQuickItem* item, QList<QQuickItem*>& out)
{
    out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

QList<QQuickItem*> named(QQuickItem* root, const QString& prefix)
{
    QList<QQuickItem*> all;
    collect(root, all);
    QList<QQuickItem*> out;
    for (QQuickItem* item : all) {
        if (item->objectName().startsWith(prefix))
            out.append(item);
    }
    return out;
}

QVariantList risks(int count)
{
    QVariantList out;
    for (int i = 0; i < count; ++i) {
        QVariantMap risk{{"id", QString::number(i)}, {"title", QStringLiteral("Risk %1").arg(i)},
                         {"severity", i % 2 ? "high" : "critical"}, {"detail", "d"}};
        if (i != 0)
            risk.insert("taskId", QStringLiteral("t%1").arg(i));
        out.append(risk);
    }
    return out;
}

struct CountCase {
    int count;
    const char* subtitle;
    int rows;
    const char* overflow; // "" when hidden
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.count; }

class RiskRegisterWidgetTest : public ::testing::TestWithParam<CountCase> { };

} // namespace

TEST_P(RiskRegisterWidgetTest, SubtitleRowsAndOverflow)
{
    const CountCase& c = GetParam();
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"risks", risks(c.count)}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(named(root, "header").front()->property("subtitle").toString(), QString::fromUtf8(c.subtitle));
    EXPECT_EQ(named(root, "risk_").size(), c.rows);
    EXPECT_EQ(named(root, "noRisks").front()->isVisible(), c.count == 0);
    QQuickItem* overflow = named(root, "overflow").front();
    EXPECT_EQ(overflow->isVisible(), *c.overflow != '\0');
    if (*c.overflow)
        EXPECT_EQ(overflow->property("text").toString(), QString::fromUtf8(c.overflow));
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Cases, RiskRegisterWidgetTest,
                         ::testing::Values(CountCase{0, "No active risks", 0, ""}, CountCase{1, "1 active risk", 1, ""},
                                           CountCase{2, "2 active risks", 2, ""}, CountCase{8, "8 active risks", 8, ""},
                                           CountCase{9, "9 active risks", 8, "+ 1 more risks"},
                                           CountCase{10, "10 active risks", 8, "+ 2 more risks"}));

TEST(RiskRegisterWidget, BadgesChevronsAndPressesWithOrWithoutATask)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"risks", risks(2)}}));
    QQuickItem* root = scene.rootItem();
    const QList<QQuickItem*> badges = named(root, "badge");
    ASSERT_EQ(badges.size(), 2);
    EXPECT_EQ(badges.at(0)->property("text").toString(), QStringLiteral("CRITICAL"));
    EXPECT_EQ(badges.at(1)->property("text").toString(), QStringLiteral("HIGH"));
    const QList<QQuickItem*> chevrons = named(root, "chevron");
    ASSERT_EQ(chevrons.size(), 2);
    EXPECT_FALSE(chevrons.at(0)->isVisible());
    EXPECT_TRUE(chevrons.at(1)->isVisible());

    QQmlExpression set(qmlContext(root), root,
                       QStringLiteral("onSelectRisk = function(risk) { objectName = objectName + risk.id + ';' }"));
    (void)set.evaluate();
    QMetaObject::invokeMethod(named(root, "risk_0").front(), "clicked");
    QMetaObject::invokeMethod(named(root, "risk_1").front(), "clicked");
    EXPECT_EQ(root->objectName(), QStringLiteral("0;1;"));
    scene.expectNoWarnings();
}
