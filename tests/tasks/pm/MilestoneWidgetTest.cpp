// The Milestones & Timeline card offscreen: rows and overflow, the three
// states, the sprint box and where its presses go.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

using namespace pellory;

namespace {

const QUrl kWidget(QStringLiteral("qrc:/Pellory/Tasks/Pm/PMMilestoneWidget.qml"));
const QDateTime kNow(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);

QVariantList milestones(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(QVariantMap{{"id", QStringLiteral("m%1").arg(i)}, {"title", QStringLiteral("M %1").arg(i)},
                                {"dueDate", kNow.addDays(i + 1)}, {"isCompleted", false}});
    return list;
}

void collect(QQuickItem* item, QList<QQuickItem*>& out)
{
    out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

QQuickItem* visualChild(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> all;
    collect(root, all);
    for (QQuickItem* item : all) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

int rowCount(QQuickItem* root)
{
    QList<QQuickItem*> all;
    collect(root, all);
    int rows = 0;
    for (QQuickItem* item : all)
        rows += item->objectName().startsWith(QStringLiteral("milestone_")) ? 1 : 0;
    return rows;
}

QString headerSubtitle(QQuickItem* root)
{
    return root->findChild<QQuickItem*>(QStringLiteral("header"))->property("subtitle").toString();
}

} // namespace

TEST(MilestoneWidget, RowsOverflowAndSubtitle)
{
    struct Case {
        int count;
        int rows;
        QString overflow; // empty: hidden
    };
    for (const Case& c : {Case{0, 0, {}}, Case{1, 1, {}}, Case{6, 6, {}},
                          Case{7, 6, QStringLiteral("+ 1 more \u2014 tap to manage")},
                          Case{20, 6, QStringLiteral("+ 14 more \u2014 tap to manage")}}) {
        SCOPED_TRACE(c.count);
        test::QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kWidget, {{"milestones", milestones(c.count)}, {"now", kNow}, {"width", 340}}));
        QQuickItem* root = scene.rootItem();
        EXPECT_EQ(headerSubtitle(root), QStringLiteral("%1 milestones").arg(c.count));
        EXPECT_EQ(rowCount(root), c.rows);
        QQuickItem* overflow = root->findChild<QQuickItem*>(QStringLiteral("overflow"));
        EXPECT_EQ(overflow->isVisible(), !c.overflow.isEmpty());
        if (!c.overflow.isEmpty())
            EXPECT_EQ(overflow->property("contentItem").value<QQuickItem*>()->property("text").toString(), c.overflow);
        EXPECT_EQ(root->findChild<QQuickItem*>(QStringLiteral("emptyState"))->isVisible(), c.count == 0);
        EXPECT_FALSE(root->findChild<QQuickItem*>(QStringLiteral("sprintBox"))->isVisible());
        scene.expectNoWarnings();
    }
}

TEST(MilestoneWidget, StatesDecideSymbolStrikeAndBadge)
{
    const QVariantList list{
        QVariantMap{{"id", "late-done"}, {"title", "A"}, {"dueDate", kNow.addDays(-2)}, {"isCompleted", true}},
        QVariantMap{{"id", "late"}, {"title", "B"}, {"dueDate", kNow.addSecs(-1)}, {"isCompleted", false}},
        QVariantMap{{"id", "open"}, {"title", "C"}, {"dueDate", kNow}, {"isCompleted", false}}};
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"milestones", list}, {"now", kNow}, {"width", 340}}));
    QQuickItem* root = scene.rootItem();
    struct Expect {
        const char* id;
        const char* symbol;
        bool strike;
        bool badge;
        const char* tip;
    };
    for (const Expect& e : {Expect{"late-done", "checkmark.circle.fill", true, false, "Mark incomplete"},
                            Expect{"late", "exclamationmark.circle.fill", false, true, "Mark complete"},
                            Expect{"open", "circle", false, false, "Mark complete"}}) {
        SCOPED_TRACE(e.id);
        QQuickItem* row = visualChild(root, QStringLiteral("milestone_") + QLatin1String(e.id));
        ASSERT_TRUE(row);
        EXPECT_EQ(visualChild(row, "toggle")->property("symbol").toString(), QLatin1String(e.symbol));
        EXPECT_EQ(visualChild(row, "toggle")->property("toolTip").toString(), QLatin1String(e.tip));
        EXPECT_EQ(visualChild(row, "title")->property("font").value<QFont>().strikeOut(), e.strike);
        EXPECT_EQ(visualChild(row, "overdueBadge")->isVisible(), e.badge);
    }
    EXPECT_EQ(visualChild(visualChild(root, "milestone_open"), "dueDate")->property("text").toString(),
              QLocale().toString(kNow.toLocalTime().date(), QStringLiteral("MMM d, yyyy")));
    scene.expectNoWarnings();
}

TEST(MilestoneWidget, SprintBoxFraction)
{
    struct Case {
        const char* name;
        QVariantMap sprint;
        double fill;
        QString days;
    };
    const QList<Case> cases{
        {"no velocity", {{"daysRemaining", 5}, {"completedPoints", 3}}, 0, QStringLiteral("5d left")},
        {"zero velocity", {{"daysRemaining", 0}, {"velocityPoints", 0}, {"completedPoints", 3}}, 0, QStringLiteral("0d left")},
        {"over", {{"daysRemaining", 2}, {"velocityPoints", 20}, {"completedPoints", 30}}, 1, QStringLiteral("2d left")},
        {"half", {{"daysRemaining", 9}, {"velocityPoints", 20}, {"completedPoints", 10}}, 0.5, QStringLiteral("9d left")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kWidget, {{"activeSprint", c.sprint}, {"now", kNow}, {"width", 340}}));
        QQuickItem* root = scene.rootItem();
        EXPECT_TRUE(root->findChild<QQuickItem*>(QStringLiteral("sprintBox"))->isVisible());
        EXPECT_EQ(root->findChild<QQuickItem*>(QStringLiteral("daysLeft"))->property("text").toString(), c.days);
        QQuickItem* bar = root->findChild<QQuickItem*>(QStringLiteral("sprintBar"));
        EXPECT_NEAR(bar->findChild<QQuickItem*>(QStringLiteral("fill"))->width(), bar->width() * c.fill, 0.01);
        scene.expectNoWarnings();
    }
}

TEST(MilestoneWidget, PressesGoToTheirActions)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"milestones", milestones(8)}, {"now", kNow}, {"width", 340}}));
    QQuickItem* root = scene.rootItem();
    // Without actions nothing happens.
    QMetaObject::invokeMethod(root->findChild<QQuickItem*>(QStringLiteral("addButton")), "clicked");
    QQmlExpression set(qmlContext(root), root, QStringLiteral(
        "onAddMilestone = function() { objectName = objectName + 'add;' };"
        "onToggleMilestone = function(id) { objectName = objectName + 'toggle ' + id + ';' };"
        "onDeleteMilestone = function(id) { objectName = objectName + 'delete ' + id + ';' }"));
    (void)set.evaluate();
    ASSERT_FALSE(set.hasError()) << set.error().toString().toStdString();
    EXPECT_EQ(root->objectName(), QString());
    QMetaObject::invokeMethod(root->findChild<QQuickItem*>(QStringLiteral("addButton")), "clicked");
    QMetaObject::invokeMethod(root->findChild<QQuickItem*>(QStringLiteral("overflow")), "clicked");
    QQuickItem* row = visualChild(root, QStringLiteral("milestone_m2"));
    QMetaObject::invokeMethod(visualChild(row, "toggle"), "clicked");
    QMetaObject::invokeMethod(visualChild(row, "delete"), "clicked");
    EXPECT_EQ(root->objectName(), QStringLiteral("add;add;toggle m2;delete m2;"));
    scene.expectNoWarnings();
}

TEST(MilestoneWidget, GermanLocaleChangesOnlyTheDates)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        test::QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kWidget, {{"milestones", milestones(20)}, {"now", kNow}, {"width", 340}}));
        QQuickItem* root = scene.rootItem();
        EXPECT_EQ(headerSubtitle(root), QStringLiteral("20 milestones"));
        QQuickItem* overflow = root->findChild<QQuickItem*>(QStringLiteral("overflow"));
        EXPECT_EQ(overflow->property("contentItem").value<QQuickItem*>()->property("text").toString(),
                  QStringLiteral("+ 14 more \u2014 tap to manage"));
        const QString due = visualChild(visualChild(root, QStringLiteral("milestone_m0")), "dueDate")->property("text").toString();
        EXPECT_EQ(due, QLocale(QLocale::German, QLocale::Germany)
                           .toString(kNow.addDays(1).toLocalTime().date(), QStringLiteral("MMM d, yyyy")));
        EXPECT_TRUE(due.startsWith(QStringLiteral("Dez"))) << due.toStdString();
        scene.expectNoWarnings();
    }
    QLocale::setDefault(before);
}
