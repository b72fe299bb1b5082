#pragma once

#include "core/async/JoinInFlight.h"
#include "tools/weekly/WeeklyInsight.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace pellory {
class Settings;
struct AgentSession;
} // namespace pellory

namespace pellory::notifications {
class NotificationCenter;
} // namespace pellory::notifications

namespace pellory::weekly {

// One day of the CI pass-rate series.
struct CITrendEntry {
    QString id; // days before today, "0" is today
    QDateTime date;
    double passRate = 0;
    friend bool operator==(const CITrendEntry&, const CITrendEntry&) = default;
};

// Where a generation reads the week's agent sessions and sprint figures.
struct WeeklySources {
    // The cost service's sessions as last loaded.
    std::function<QCoro::Task<QList<AgentSession>>()> sessions;
    // The active sprint's goal and completed points, when one is active.
    std::function<std::optional<std::pair<QString, qint64>>()> activeSprint;
    std::function<double()> averageVelocity;

    // The shared cost service and sprint planner.
    [[nodiscard]] static WeeklySources shared();
};

// The weekly reports: the current one, the twelve latest, the generation flag
// and the reminder switch, kept in the app's defaults store. Main thread only.
class WeeklyInsightService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
    Q_PROPERTY(bool weeklyReportEnabled READ weeklyReportEnabled WRITE setWeeklyReportEnabled NOTIFY weeklyReportEnabledChanged)
    Q_PROPERTY(bool hasCurrentInsight READ hasCurrentInsight NOTIFY currentInsightChanged)

public:
    static constexpr qsizetype maxHistory = 12;
    static constexpr QLatin1StringView historyKey{"weeklyInsights.v1"};
    static constexpr QLatin1StringView currentKey{"weeklyInsight.current.v1"};
    static constexpr QLatin1StringView enabledKey{"weeklyReportEnabled"};

    // Over Settings::app() and the shared sources; made on first use.
    static WeeklyInsightService& shared();
    // Reads the switch (writing it back) and both stored reports.
    WeeklyInsightService(Settings& defaults, WeeklySources sources, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<WeeklyInsight>& currentInsight() const { return m_current; }
    void setCurrentInsight(const std::optional<WeeklyInsight>& insight);
    [[nodiscard]] bool hasCurrentInsight() const { return m_current.has_value(); }
    [[nodiscard]] const QList<WeeklyInsight>& insightHistory() const { return m_history; }
    void setInsightHistory(const QList<WeeklyInsight>& history);
    [[nodiscard]] bool isGenerating() const { return m_generating; }
    [[nodiscard]] const std::optional<QString>& generateError() const { return m_error; }
    void setGenerateError(const std::optional<QString>& error);
    [[nodiscard]] bool weeklyReportEnabled() const { return m_enabled; }
    // Stores the switch on every call; the reminder follows at the next launch.
    void setWeeklyReportEnabled(bool enabled);
    // Replaces the Sunday 20:00 reminder `identifier` on `center`; none stays
    // pending when notifications were refused or the report is switched off.
    // Touches only its arguments, so any thread may call it.
    static void scheduleWeeklyNotification(bool granted, notifications::NotificationCenter* center,
                                           const QString& identifier, bool enabled);

    // Builds this week's report, makes it current, puts it first in the
    // history and saves both. A call while one runs joins that run.
    QCoro::Task<> generate();
    // Starts generate() and lets it run on by itself.
    Q_INVOKABLE void startGenerate();
    // The daily pass rates of the last `days` days; nothing measures CI runs
    // yet, so the series is empty.
    [[nodiscard]] QList<CITrendEntry> ciPassRateTrend(int days) const;

    void load();
    void save();

signals:
    void currentInsightChanged();
    void insightHistoryChanged();
    void isGeneratingChanged();
    void generateErrorChanged();
    void weeklyReportEnabledChanged();

private:
    QCoro::Task<> runGeneration(std::stop_token stop);
    [[nodiscard]] WeeklyInsight buildReport(const QDateTime& now, const QList<AgentSession>& sessions) const;
    void setGenerating(bool generating);

    Settings& m_defaults;
    WeeklySources m_sources;
    std::optional<WeeklyInsight> m_current;
    QList<WeeklyInsight> m_history;
    bool m_generating = false;
    std::optional<QString> m_error;
    bool m_enabled = true;
    JoinInFlight<void> m_generation;
};

} // namespace pellory::weekly
