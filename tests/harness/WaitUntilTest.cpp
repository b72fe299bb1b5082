#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QTimer>

using namespace std::chrono_literals;
using pellory::test::runTask;
using pellory::test::waitUntil;
using pellory::test::WaitTimedOut;

TEST(WaitUntil, survivesASignalFiredSeveralTimesAtOnce)
{
    QObject emitter;
    int count = 0;
    QTimer::singleShot(5ms, [&] {
        for (int i = 0; i < 3; ++i) {
            ++count;
            emitter.setObjectName(QString::number(i)); // emits objectNameChanged
        }
    });
    runTask([&]() -> QCoro::Task<> {
        co_await waitUntil(&emitter, &QObject::objectNameChanged, [&] { return count >= 1; });
        co_await waitUntil(&emitter, &QObject::objectNameChanged, [&] { return count >= 3; });
    }());
    EXPECT_EQ(count, 3);
}

TEST(WaitUntil, throwsWhenTheConditionNeverComes)
{
    QObject quiet;
    EXPECT_THROW(runTask(waitUntil(&quiet, &QObject::objectNameChanged, [] { return false; }, 30ms)), WaitTimedOut);
}
