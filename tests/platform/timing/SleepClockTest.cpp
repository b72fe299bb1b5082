// Waits on the boot-time clock and the clock tests move by hand.
#include "core/async/Cancelled.h"
#include "core/async/Wait.h"
#include "platform/timing/SleepClock.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace std::chrono_literals;
using pellory::Cancelled;
using pellory::test::runTask;
namespace timing = pellory::timing;

namespace {

std::chrono::milliseconds bootTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::milliseconds(qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

} // namespace

TEST(SleepCountingSuspend, EndsNoSoonerThanItsDuration)
{
    for (const auto duration : {0ms, 1ms, 120ms}) {
        SCOPED_TRACE(duration.count());
        const auto before = bootTimeNow();
        runTask(timing::sleepCountingSuspend(duration, {}));
        EXPECT_GE(bootTimeNow() - before, duration);
    }
    // The clock object waits the same way.
    const auto before = bootTimeNow();
    runTask(timing::SleepClock::bootTime().sleep(50ms, {}));
    EXPECT_GE(bootTimeNow() - before, 50ms);
}

TEST(SleepCountingSuspend, TheStopTokenEndsAMinuteAtOnce)
{
    std::stop_source stop;
    bool cancelled = false;
    runTask([](std::stop_source stop, bool* cancelled) -> QCoro::Task<> {
        auto stopSoon = [](std::stop_source stop) -> QCoro::Task<> {
            co_await pellory::sleepFor(30ms, {});
            stop.request_stop();
        };
        auto stopper = stopSoon(stop);
        try {
            co_await timing::sleepCountingSuspend(60s, stop.get_token());
        } catch (const Cancelled&) {
            *cancelled = true;
        }
        co_await stopper;
    }(stop, &cancelled), 10s);
    EXPECT_TRUE(cancelled);

    std::stop_source already;
    already.request_stop();
    EXPECT_THROW(runTask(timing::sleepCountingSuspend(60s, already.get_token())), Cancelled);
}

TEST(ManualSleepClock, SleepsEndWhenTheClockPassesTheirEnd)
{
    timing::ManualSleepClock clock;
    QList<int> ended;
    auto sleeper = [](timing::ManualSleepClock* clock, std::chrono::milliseconds duration, int id,
                      QList<int>* ended) -> QCoro::Task<> {
        co_await clock->sleep(duration, {});
        ended->append(id);
    };
    auto first = sleeper(&clock, 10min, 1, &ended);
    auto second = sleeper(&clock, 1min, 2, &ended);
    EXPECT_EQ(clock.sleeping(), 2);
    clock.advance(59s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ended.isEmpty());
    clock.advance(1s);
    runTask(std::move(second));
    EXPECT_EQ(ended, QList<int>{2});
    clock.advance(9min - 1ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, QList<int>{2});
    clock.advance(1ms);
    runTask(std::move(first));
    EXPECT_EQ(ended, (QList<int>{2, 1}));
    EXPECT_EQ(clock.sleeping(), 0);
    EXPECT_EQ(clock.now(), 10min);
}

TEST(ManualSleepClock, AStoppedSleepEndsCancelled)
{
    timing::ManualSleepClock clock;
    std::stop_source stop;
    auto sleep = clock.sleep(1min, stop.get_token());
    stop.request_stop();
    EXPECT_THROW(runTask(std::move(sleep)), Cancelled);
    EXPECT_EQ(clock.sleeping(), 0);
}
