// The Action Items card offscreen.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

using namespace pellory;

namespace {

const QUrl kWidget(QStringLiteral("qrc:/Pellory/Tasks/Pm/PMActionItemsWidget.qml"));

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

QVariantList items(int count, int approvalAt = -1)
{
    QVariantList out;
    for (int i = 0; i < count; ++i)
        out.append(QVariantMap{{"id", QString::number(i)}, {"title", QStringLiteral("Item %1").arg(i)},
                               {"kind", i == approvalAt ? "pendingApproval" : "blockedTask"}});
    return out;
}

struct CountCase {
    int count;
    int approvalAt;
    const char* subtitle;
    int tiles;
    const char* overflow;
    bool button;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.count << "@" << c.approvalAt; }

class ActionItemsWidgetTest : public ::testing::TestWithParam<CountCase> { };

} // namespace

TEST_P(ActionItemsWidgetTest, SubtitleTilesOverflowAndApprovalsButton)
{
    const CountCase& c = GetParam();
    test::QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kWidget, {{"actionItems", items(c.count, c.approvalAt)}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(named(root, "header").front()->property("subtitle").toString(), QString::fromUtf8(c.subtitle));
    EXPECT_EQ(named(root, "item_").size(), c.tiles);
    EXPECT_EQ(named(root, "allClear").front()->isVisible(), c.count == 0);
    EXPECT_EQ(named(root, "viewApprovals").front()->isVisible(), c.button);
    QQuickItem* overflow = named(root, "overflow").front();
    EXPECT_EQ(overflow->isVisible(), *c.overflow != '\0');
    if (*c.overflow)
        EXPECT_EQ(overflow->property("text").toString(), QString::fromUtf8(c.overflow));
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionItemsWidgetTest,
                         ::testing::Values(CountCase{0, -1, "All clear", 0, "", false},
                                           CountCase{1, -1, "1 item need attention", 1, "", false},
                                           CountCase{3, 0, "3 items need attention", 3, "", true},
                                           CountCase{8, -1, "8 items need attention", 8, "", false},
                                           CountCase{9, 8, "9 items need attention", 8, "+ 1 more items", true},
                                           CountCase{11, -1, "11 items need attention", 8, "+ 3 more items", false}));

TEST(ActionItemsWidget, DueDatesInDangerLabelsOtherwiseAndPresses)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    test::QmlScene scene;
    const QVariantList list{
        QVariantMap{{"id", "o"}, {"title", "Late"}, {"kind", "overdueTask"}},
        QVariantMap{{"id", "b"}, {"title", "Stuck"}, {"kind", "blockedTask"},
                    {"dueDate", QDateTime(QDate(2025, 3, 3), QTime(12, 0))}}};
    ASSERT_TRUE(scene.loadClean(kWidget, {{"actionItems", list}}));
    QLocale::setDefault(QLocale::c());
    QQuickItem* root = scene.rootItem();
    const QList<QQuickItem*> details = named(root, "itemDetail");
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(details.at(0)->property("text").toString(), QStringLiteral("Overdue"));
    EXPECT_EQ(details.at(1)->property("text").toString(), QStringLiteral("Mar 3, 2025"));
    QQmlExpression danger(qmlContext(root), root, QStringLiteral("Theme.hvDanger"));
    EXPECT_EQ(details.at(1)->property("color").value<QColor>(), danger.evaluate().value<QColor>());

    QMetaObject::invokeMethod(named(root, "item_b").front(), "clicked"); // no callback: nothing
    QQmlExpression set(qmlContext(root), root,
                       QStringLiteral("onSelectItem = function(item) { objectName = objectName + item.id }"));
    (void)set.evaluate();
    QMetaObject::invokeMethod(named(root, "item_b").front(), "clicked");
    EXPECT_EQ(root->objectName(), QStringLiteral("b"));
    scene.expectNoWarnings();
}
