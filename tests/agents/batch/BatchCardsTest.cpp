// What the task cards show: elapsed and total time, cost, and the shared badge.
#include "agents/batch/ParallelTaskListModel.h"
#include "core/time/Clock.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::batch;

TEST(BatchCards, ElapsedAndDurationTexts)
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    struct Case {
        qint64 seconds;
        const char* duration;
    };
    const Case cases[] = {{0, "0s"}, {59, "59s"}, {60, "1m 0s"}, {61, "1m 1s"}, {3725, "62m 5s"}};
    for (const Case& c : cases) {
        const QDateTime end = start.addMSecs(c.seconds * 1000 + 999);
        EXPECT_EQ(durationText(start, end), QLatin1String(c.duration)) << "whole seconds, cut toward zero";
        EXPECT_EQ(elapsedSuffix(start, end), QStringLiteral(" · ") + QLatin1String(c.duration));
    }
    EXPECT_EQ(elapsedSuffix(std::nullopt, start), QString());

    time::ManualClock clock(start.addSecs(75));
    time::ClockOverride pin(clock);
    EXPECT_EQ(ParallelTaskListModel::elapsedSuffixFor(start), QStringLiteral(" · 1m 15s"));
    EXPECT_EQ(ParallelTaskListModel::elapsedSuffixFor(QVariant()), QString());
}

TEST(BatchCards, CostDurationAndSharedBadge)
{
    auto make = [](const char* agent) {
        ParallelTask task = ParallelTask::make(QStringLiteral("t"), QString());
        if (agent)
            task.agentName = QString::fromLatin1(agent);
        return task;
    };
    ParallelTask done = make(nullptr);
    done.costUsd = 0.0123;
    done.startedAt = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    done.completedAt = QDateTime::fromSecsSinceEpoch(1065, Qt::UTC);
    ParallelTask noStart = make(nullptr);
    noStart.completedAt = done.completedAt;

    ParallelTaskListModel model;
    model.setTasks({make("coder"), make("coder"), make("coder"), make("solo"), make("stranger"), make(nullptr), done, noStart},
                   {{QStringLiteral("coder"), 3}, {QStringLiteral("solo"), 1}, {QStringLiteral("unassigned"), 3}});
    auto value = [&](int row, ParallelTaskListModel::Role role) { return model.data(model.index(row), role); };
    EXPECT_EQ(value(0, ParallelTaskListModel::SharedCountRole).toInt(), 2);
    EXPECT_EQ(value(3, ParallelTaskListModel::SharedCountRole).toInt(), 0);
    EXPECT_EQ(value(4, ParallelTaskListModel::SharedCountRole).toInt(), 0) << "an agent that is no key counts once";
    EXPECT_EQ(value(5, ParallelTaskListModel::SharedCountRole).toInt(), 0) << "no agent, no badge";
    EXPECT_EQ(value(6, ParallelTaskListModel::CostTextRole).toString(), QStringLiteral("$0.01230"));
    EXPECT_EQ(value(6, ParallelTaskListModel::DurationTextRole).toString(), QStringLiteral("1m 5s"));
    EXPECT_EQ(value(7, ParallelTaskListModel::DurationTextRole).toString(), QString()) << "no start, no duration";
    EXPECT_EQ(value(7, ParallelTaskListModel::CostTextRole).toString(), QString());
}
