// The task watcher's 64-bit unsigned counters keep every value exactly, in
// both directions, up to 2^64-1.
#include "ProtocolTestSupport.h"

#include "engine/protocol/ScheduleRecords.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::engine;

namespace {

QByteArray watcherText(const QByteArray& total, const QByteArray& lastCycle, const QByteArray& cycles)
{
    return R"({"budget_pause_enabled":true,"check_interval_secs":60,"cycles_completed":)" + cycles
        + R"(,"enabled":true,"max_dispatch_per_cycle":3,"paused":false,"tasks_dispatched_last_cycle":)" + lastCycle
        + R"(,"tasks_dispatched_total":)" + total + "}";
}

} // namespace

TEST(TaskWatcherCounters, RoundTripExactly)
{
    const quint64 values[] = {
        0,
        9223372036854775807ULL,  // 2^63 - 1
        9223372036854775808ULL,  // 2^63
        9223372036854775809ULL,
        18446744073709551614ULL,
        18446744073709551615ULL, // 2^64 - 1
    };
    for (const quint64 value : values) {
        SCOPED_TRACE(value);
        const QByteArray digits = QByteArray::number(value);
        // Each counter in turn, the others small, so a mix-up shows.
        const QByteArray texts[] = {
            watcherText(digits, "1", "2"),
            watcherText("1", digits, "2"),
            watcherText("1", "2", digits),
        };
        for (const QByteArray& text : texts) {
            const TaskWatcherStatus status = json::decode<TaskWatcherStatus>(text);
            const QByteArray written = json::encode(status);
            EXPECT_EQ(written, text);
            const TaskWatcherStatus again = json::decode<TaskWatcherStatus>(written);
            EXPECT_EQ(again.tasksDispatchedTotal, status.tasksDispatchedTotal);
            EXPECT_EQ(again.tasksDispatchedLastCycle, status.tasksDispatchedLastCycle);
            EXPECT_EQ(again.cyclesCompleted, status.cyclesCompleted);
        }
        TaskWatcherStatus made;
        made.tasksDispatchedTotal = value;
        made.tasksDispatchedLastCycle = value;
        made.cyclesCompleted = value;
        const TaskWatcherStatus decoded = json::decode<TaskWatcherStatus>(json::encode(made));
        EXPECT_EQ(decoded.tasksDispatchedTotal, value);
        EXPECT_EQ(decoded.tasksDispatchedLastCycle, value);
        EXPECT_EQ(decoded.cyclesCompleted, value);
        // Through the Qt tree the record writes, as a caller holding toJson() would.
        EXPECT_EQ(json::decode<TaskWatcherStatus>(QJsonValue(made.toJson())).cyclesCompleted, value);
    }
}

TEST(TaskWatcherCounters, ValuesPastTheRangeFail)
{
    const QByteArray outside[] = {"18446744073709551616", "18446744073709552000", "-1", "1.5", "1e20"};
    for (const QByteArray& number : outside) {
        SCOPED_TRACE(number.toStdString());
        const QByteArray text = watcherText(number, "0", "0");
        EXPECT_FALSE(protocol_test::decodes<TaskWatcherStatus>(text.constData()));
    }
}
