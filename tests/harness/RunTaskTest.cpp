#include "support/RunTask.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include <stdexcept>

using namespace std::chrono_literals;
using pellory::test::runTask;
using pellory::test::TaskTimedOut;

namespace {

QCoro::Task<int> answerLater()
{
    co_await QCoro::sleepFor(5ms);
    co_return 42;
}

QCoro::Task<> failLater()
{
    co_await QCoro::sleepFor(5ms);
    throw std::runtime_error("went wrong");
}

QCoro::Task<int> failLaterWithValue()
{
    co_await QCoro::sleepFor(5ms);
    throw std::logic_error("no value");
}

QCoro::Task<std::unique_ptr<int>> moveOnlyNow()
{
    co_return std::make_unique<int>(7);
}

QCoro::Task<> sleepLong()
{
    co_await QCoro::sleepFor(30s);
}

} // namespace

TEST(RunTask, returnsTheValue)
{
    EXPECT_EQ(runTask(answerLater()), 42);
}

TEST(RunTask, handlesATaskThatFinishedSynchronously)
{
    auto value = runTask(moveOnlyNow());
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 7);
}

// QCoro::waitFor would hang here for ever.
TEST(RunTask, rethrowsTheTasksException)
{
    EXPECT_THROW(runTask(failLater()), std::runtime_error);
    EXPECT_THROW(runTask(failLaterWithValue()), std::logic_error);
}

TEST(RunTask, timingOutFailsTheTestInsteadOfHanging)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(runTask(sleepLong(), 50ms), TaskTimedOut), "did not finish within 50 ms");
}
