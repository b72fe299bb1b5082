#pragma once

#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include "core/async/Wait.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "shell/tray/AgentCostService.h"
#include "tools/weekly/WeeklyInsightService.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace pellory::weekly::test {

using pellory::test::runTask;

// A service over its own settings file, with sessions and sprint figures the
// test sets, the clock pinned to Wednesday 2025-06-11 12:00 local time
// (UTC, en_US: the week runs Sunday 8 June to Saturday 14 June).
class WeeklyFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "UTC");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    [[nodiscard]] std::unique_ptr<WeeklyInsightService> makeService()
    {
        WeeklySources sources;
        sources.sessions = [this]() -> QCoro::Task<QList<AgentSession>> {
            if (sessionsDelay.count() > 0)
                co_await sleepFor(sessionsDelay, {});
            co_return sessions;
        };
        sources.activeSprint = [this] { return activeSprint; };
        sources.averageVelocity = [this] { return averageVelocity; };
        return std::make_unique<WeeklyInsightService>(settings, sources);
    }

    static QDateTime at(int day, int hour = 12) { return QDateTime(QDate(2025, 6, day), QTime(hour, 0), QTimeZone::utc()); }

    pellory::test::ScratchDir dir;
    Settings settings{dir.filePath(QStringLiteral("defaults.ini"))};
    time::ManualClock clock{at(11)};
    time::ClockOverride pinned{clock};
    QList<AgentSession> sessions;
    // How long the sessions take to arrive, to hold a generation open.
    std::chrono::milliseconds sessionsDelay{0};
    std::optional<std::pair<QString, qint64>> activeSprint;
    double averageVelocity = 0;
};

} // namespace pellory::weekly::test
