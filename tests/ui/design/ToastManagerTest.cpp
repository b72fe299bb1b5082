// The toast store: every message leaves 3 s after its own post.
#include "ui/design/ToastManager.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using namespace std::chrono_literals;

TEST(ToastManager, KeepsPostsInOrderWithTheirOwnIds)
{
    ToastManager manager(3s);
    QSignalSpy changes(&manager, &ToastManager::toastsChanged);
    const QUuid first = manager.show(QStringLiteral("Job updated"), ToastStyle::success);
    const QUuid second = manager.show(QStringLiteral("Job updated"), ToastStyle::success);
    manager.show(QString(), ToastStyle::info);
    ASSERT_EQ(manager.toasts().size(), 3);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.toasts()[0].id, first);
    EXPECT_EQ(manager.toasts()[2].message, QString());
    EXPECT_EQ(changes.count(), 3);
}

TEST(ToastManager, DismissRemovesOnlyThatItem)
{
    ToastManager manager(3s);
    const QUuid a = manager.show(QStringLiteral("a"), ToastStyle::info);
    const QUuid b = manager.show(QStringLiteral("b"), ToastStyle::warning);
    const QUuid c = manager.show(QStringLiteral("c"), ToastStyle::error);
    QSignalSpy changes(&manager, &ToastManager::toastsChanged);
    manager.dismiss(b);
    ASSERT_EQ(manager.toasts().size(), 2);
    EXPECT_EQ(manager.toasts()[0].id, a);
    EXPECT_EQ(manager.toasts()[1].id, c);
    manager.dismiss(QUuid::createUuid());
    EXPECT_EQ(manager.toasts().size(), 2);
    EXPECT_EQ(changes.count(), 2); // an unknown id still tells observers
}

TEST(ToastManager, EachToastExpiresAfterItsOwnLifetime)
{
    ToastManager manager(3s); // the real lifetime
    QElapsedTimer clock;
    clock.start();
    const QUuid early = manager.show(QStringLiteral("first"), ToastStyle::info);
    QTest::qWait(1000);
    manager.show(QStringLiteral("second"), ToastStyle::info);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.toasts().size() == 1; }, 6000));
    EXPECT_GE(clock.elapsed(), 2990);
    EXPECT_NE(manager.toasts()[0].id, early);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.toasts().isEmpty(); }, 6000));
    EXPECT_GE(clock.elapsed(), 3990);
}

TEST(ToastManager, AnEarlyDismissLeavesTheLaterRemovalNothingToDo)
{
    ToastManager manager(200ms);
    const QUuid a = manager.show(QStringLiteral("a"), ToastStyle::info);
    manager.dismiss(a);
    const QUuid b = manager.show(QStringLiteral("b"), ToastStyle::info);
    QTest::qWait(120);
    ASSERT_EQ(manager.toasts().size(), 1);
    EXPECT_EQ(manager.toasts()[0].id, b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.toasts().isEmpty(); }, 3000));
}

TEST(ToastManager, TenQuickPostsAreAllPresentThenAllGone)
{
    ToastManager manager(300ms);
    for (int i = 0; i < 10; ++i)
        manager.show(QString::number(i), ToastStyle::info);
    ASSERT_EQ(manager.toasts().size(), 10);
    EXPECT_EQ(manager.toasts().first().message, QStringLiteral("0"));
    EXPECT_EQ(manager.toasts().last().message, QStringLiteral("9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.toasts().isEmpty(); }, 3000));
}
