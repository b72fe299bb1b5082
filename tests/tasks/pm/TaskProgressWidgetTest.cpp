// The Task Progress card offscreen: its texts, ring share and bar segments.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

using namespace pellory;

namespace {

struct ProgressCase {
    const char* name;
    int total, done, inProgress, inReview, blocked, backlog;
    const char* percentage;
    QStringList segments;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

QVariantMap statsOf(const ProgressCase& c)
{
    return {{"total", c.total}, {"done", c.done}, {"inProgress", c.inProgress}, {"inReview", c.inReview},
            {"blocked", c.blocked}, {"backlog", c.backlog}};
}

// Repeater delegates hang in the visual tree, not among the object children.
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

QStringList segmentNames(QQuickItem* root)
{
    QList<QQuickItem*> all;
    collect(root, all);
    QStringList names;
    for (QQuickItem* item : all) {
        if (item->objectName().startsWith(QStringLiteral("segment_")))
            names.append(item->objectName().mid(8));
    }
    names.sort();
    return names;
}

class TaskProgressWidgetTest : public ::testing::TestWithParam<ProgressCase> { };

const QUrl kWidget(QStringLiteral("qrc:/Pellory/Tasks/Pm/PMTaskProgressWidget.qml"));

} // namespace

TEST_P(TaskProgressWidgetTest, ShowsTruncatedShareAndOnlyNonEmptySegments)
{
    const ProgressCase& c = GetParam();
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"stats", statsOf(c)}, {"width", 300}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(root->findChild<QQuickItem*>("percentage")->property("text").toString(), QString::fromUtf8(c.percentage));
    EXPECT_EQ(root->findChild<QQuickItem*>("bar")->isVisible(), c.total > 0);
    EXPECT_EQ(segmentNames(root), c.segments);
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskProgressWidgetTest,
    ::testing::Values(ProgressCase{"empty", 0, 0, 0, 0, 0, 0, "0%", {}},
                      ProgressCase{"allDone", 4, 4, 0, 0, 0, 0, "100%", {"done"}},
                      ProgressCase{"oneOfThree", 3, 1, 2, 0, 0, 0, "33%", {"done", "inProgress"}},
                      ProgressCase{"twoOfThree", 3, 2, 0, 0, 0, 1, "66%", {"backlog", "done"}},
                      ProgressCase{"nearlyAll", 200, 199, 0, 0, 1, 0, "99%", {"blocked", "done"}}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST(TaskProgressWidget, SubtitleHasNoSingularAndATinyShareKeepsTwoPoints)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"stats", QVariantMap{{"total", 1000}, {"done", 999}, {"blocked", 1},
                                                                  {"inProgress", 0}, {"inReview", 0}, {"backlog", 0}}},
                                          {"width", 324}}));
    QQuickItem* root = scene.rootItem();
    QQuickItem* blocked = visualChild(root, QStringLiteral("segment_blocked"));
    ASSERT_TRUE(blocked);
    EXPECT_DOUBLE_EQ(blocked->width(), 2.0);
    EXPECT_NEAR(visualChild(root, QStringLiteral("segment_done"))->width(), 0.999 * 300, 0.01);

    ASSERT_TRUE(root->setProperty("stats", QVariantMap{{"total", 1}, {"done", 0}, {"inProgress", 0}, {"inReview", 0},
                                                       {"blocked", 0}, {"backlog", 1}}));
    bool found = false;
    for (QQuickItem* item : root->findChildren<QQuickItem*>()) {
        if (item->property("subtitle").toString() == QStringLiteral("1 tasks total"))
            found = true;
    }
    EXPECT_TRUE(found);
    scene.expectNoWarnings();
}

TEST(TaskProgressWidget, APressDrillsDownOnlyWhenAnActionIsSet)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget));
    QQuickItem* root = scene.rootItem();
    QMetaObject::invokeMethod(root, "clicked"); // no action: nothing happens
    EXPECT_EQ(root->objectName(), QString());

    QQmlExpression set(qmlContext(root), root, QStringLiteral("onDrillDown = function() { objectName = 'drilled' }"));
    (void)set.evaluate();
    ASSERT_FALSE(set.hasError()) << set.error().toString().toStdString();
    QMetaObject::invokeMethod(root, "clicked");
    EXPECT_EQ(root->objectName(), QStringLiteral("drilled"));
    scene.expectNoWarnings();
}
