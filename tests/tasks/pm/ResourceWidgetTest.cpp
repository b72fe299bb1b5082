// The Resource Allocation card offscreen.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace pellory;

namespace {

const QUrl kWidget(QStringLiteral("qrc:/Pellory/Tasks/Pm/PMResourceWidget.qml"));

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

QVariantMap entry(const QString& id, bool agent, int tasks, int done)
{
    return {{"id", id}, {"name", id}, {"isAgent", agent}, {"taskCount", tasks}, {"completedCount", done}};
}

} // namespace

TEST(ResourceWidget, EmptyListShowsZeroContributorsAndTheEmptyState)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget));
    EXPECT_EQ(named(scene.rootItem(), "header").front()->property("subtitle").toString(), QStringLiteral("0 contributors"));
    EXPECT_TRUE(named(scene.rootItem(), "empty").front()->isVisible());
    EXPECT_TRUE(named(scene.rootItem(), "resource_").isEmpty());
    scene.expectNoWarnings();
}

TEST(ResourceWidget, EightEntriesShowSixRowsInTheGivenOrder)
{
    QVariantList list;
    for (int i = 0; i < 8; ++i)
        list.append(entry(QStringLiteral("e%1").arg(i), i % 2, 8 - i, 0));
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"resourceWorkload", list}, {"width", 300}}));
    EXPECT_EQ(named(scene.rootItem(), "header").front()->property("subtitle").toString(), QStringLiteral("8 contributors"));
    QStringList rows;
    for (QQuickItem* row : named(scene.rootItem(), "resource_"))
        rows.append(row->objectName());
    EXPECT_EQ(rows, (QStringList{"resource_e0", "resource_e1", "resource_e2", "resource_e3", "resource_e4", "resource_e5"}));
    EXPECT_FALSE(named(scene.rootItem(), "empty").front()->isVisible());
    scene.expectNoWarnings();
}

TEST(ResourceWidget, AgentsAndPeopleCountsAndBars)
{
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"resourceWorkload", QVariantList{entry("bot", true, 4, 3), entry("me", false, 1, 0),
                                                                             entry("idle", false, 0, 0)}},
                                          {"width", 300}}));
    const QList<QQuickItem*> counts = named(scene.rootItem(), "taskCount");
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts.at(0)->property("text").toString(), QStringLiteral("4 tasks"));
    EXPECT_EQ(counts.at(1)->property("text").toString(), QStringLiteral("1 tasks"));
    EXPECT_EQ(counts.at(2)->property("text").toString(), QStringLiteral("0 tasks"));
    const QList<QQuickItem*> badges = named(scene.rootItem(), "aiBadge");
    ASSERT_EQ(badges.size(), 3);
    EXPECT_TRUE(badges.at(0)->isVisible());
    EXPECT_FALSE(badges.at(1)->isVisible());
    const QList<QQuickItem*> avatars = named(scene.rootItem(), "avatar");
    EXPECT_EQ(avatars.at(0)->property("name").toString(), QStringLiteral("cpu.fill"));
    EXPECT_EQ(avatars.at(1)->property("name").toString(), QStringLiteral("person.fill"));
    const QList<QQuickItem*> bars = named(scene.rootItem(), "doneBar");
    EXPECT_DOUBLE_EQ(bars.at(0)->property("value").toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(bars.at(2)->property("value").toDouble(), 0.0);
    EXPECT_NE(bars.at(0)->property("tint").value<QColor>(), bars.at(1)->property("tint").value<QColor>());
    scene.expectNoWarnings();
}
