#include "tools/weekly/WeeklyInsightService.h"

#include "core/async/Cancelled.h"
#include "core/async/SetIfChanged.h"
#include "core/async/Wait.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "shell/tray/AgentCostService.h"
#include "tasks/SprintService.h"

#include <QJsonArray>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace pellory::weekly {

namespace {

std::optional<WeeklyInsight> decodeInsight(const std::optional<QString>& stored)
{
    if (!stored)
        return std::nullopt;
    try {
        return json::decode<WeeklyInsight>(QByteArrayView(stored->toUtf8()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QList<WeeklyInsight>> decodeHistory(const std::optional<QString>& stored)
{
    if (!stored)
        return std::nullopt;
    try {
        return json::decode<QList<WeeklyInsight>>(QByteArrayView(stored->toUtf8()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Dollars for a session the engine gave no cost for: 3 per million input
// tokens, 15 per million output tokens.
double sessionCost(const AgentSession& session)
{
    if (session.spentUSD)
        return *session.spentUSD;
    return double(session.inputTokens) / 1'000'000 * 3 + double(session.outputTokens) / 1'000'000 * 15;
}

} // namespace

WeeklySources WeeklySources::shared()
{
    return {
        []() -> QCoro::Task<QList<AgentSession>> { co_return AgentCostService::shared().sessions(); },
        []() -> std::optional<std::pair<QString, qint64>> {
            const auto sprint = tasks::SprintService::shared().activeSprint();
            if (!sprint)
                return std::nullopt;
            return std::pair{sprint->goal, sprint->completedPoints};
        },
        [] { return tasks::SprintService::shared().averageVelocity(); },
    };
}

WeeklyInsightService& WeeklyInsightService::shared()
{
    static auto* service = new WeeklyInsightService(Settings::app(), WeeklySources::shared());
    return *service;
}

WeeklyInsightService::WeeklyInsightService(Settings& defaults, WeeklySources sources, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_sources(std::move(sources))
{
    setWeeklyReportEnabled(m_defaults.find<bool>(QString(enabledKey)).value_or(true));
    load();
}

void WeeklyInsightService::setCurrentInsight(const std::optional<WeeklyInsight>& insight)
{
    if (setIfChanged(m_current, insight))
        emit currentInsightChanged();
}

void WeeklyInsightService::setInsightHistory(const QList<WeeklyInsight>& history)
{
    if (setIfChanged(m_history, history))
        emit insightHistoryChanged();
}

void WeeklyInsightService::setGenerateError(const std::optional<QString>& error)
{
    if (setIfChanged(m_error, error))
        emit generateErrorChanged();
}

void WeeklyInsightService::setWeeklyReportEnabled(bool enabled)
{
    m_defaults.setValue(QString(enabledKey), enabled);
    if (setIfChanged(m_enabled, enabled))
        emit weeklyReportEnabledChanged();
}

void WeeklyInsightService::setGenerating(bool generating)
{
    if (setIfChanged(m_generating, generating))
        emit isGeneratingChanged();
}

void WeeklyInsightService::load()
{
    // Each key on its own: a history that does not decode leaves the current
    // report alone, and whatever does not decode stays stored as it is.
    if (auto history = decodeHistory(m_defaults.find<QString>(QString(historyKey))))
        setInsightHistory(*history);
    if (auto current = decodeInsight(m_defaults.find<QString>(QString(currentKey))))
        setCurrentInsight(*current);
}

void WeeklyInsightService::save()
{
    try {
        QJsonArray array;
        for (const WeeklyInsight& insight : std::as_const(m_history))
            array.append(insight.toJson());
        m_defaults.setValue<QString>(QString(historyKey), QString::fromUtf8(json::serialize(array)));
    } catch (const json::EncodeError&) {
    }
    if (m_current) {
        try {
            m_defaults.setValue<QString>(QString(currentKey), QString::fromUtf8(json::serialize(m_current->toJson())));
        } catch (const json::EncodeError&) {
        }
    }
}

QCoro::Task<> WeeklyInsightService::generate()
{
    try {
        co_await m_generation.run([this](std::stop_token stop) { return runGeneration(stop); });
    } catch (const Cancelled&) {
    }
}

void WeeklyInsightService::startGenerate()
{
    [](WeeklyInsightService* self) -> QCoro::Task<> { co_await self->generate(); }(this);
}

QCoro::Task<> WeeklyInsightService::runGeneration(std::stop_token stop)
{
    setGenerating(true);
    setGenerateError(std::nullopt);
    // One turn of the event loop: the generating state is drawn, and every
    // view that asks in the same turn joins this run.
    co_await sleepFor(std::chrono::milliseconds(0), stop);
    const QDateTime now = time::now();
    QList<AgentSession> sessions;
    if (m_sources.sessions) {
        // Named, not a temporary inside the co_await (GCC 12 can destroy those twice).
        QCoro::Task<QList<AgentSession>> reading = m_sources.sessions();
        sessions = co_await std::move(reading);
    }
    if (stop.stop_requested())
        co_return; // the service is gone

    const WeeklyInsight report = buildReport(now, sessions);
    setCurrentInsight(report);
    QList<WeeklyInsight> history = m_history;
    history.prepend(report);
    if (history.size() > maxHistory)
        history.resize(maxHistory);
    setInsightHistory(history);
    save();
    setGenerating(false);
}

WeeklyInsight WeeklyInsightService::buildReport(const QDateTime& now, const QList<AgentSession>& sessions) const
{
    WeeklyInsight report;
    report.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    report.weekStartDate = tasks::SprintService::startOfWeek(now);
    report.weekEndDate = report.weekStartDate.date().addDays(6).startOfDay();

    for (const AgentSession& session : sessions) {
        if (!session.startedAt.isValid() || tasks::SprintService::startOfWeek(session.startedAt) != report.weekStartDate)
            continue;
        ++report.agentRunCount;
        report.agentCostTotal += sessionCost(session);
    }
    report.parallelTasksCompleted = report.agentRunCount;

    const auto sprint = m_sources.activeSprint ? m_sources.activeSprint() : std::nullopt;
    if (sprint) {
        report.sprintGoal = sprint->first;
        report.sprintVelocity = sprint->second;
    } else {
        report.sprintGoal = u"No active sprint"_s;
        report.sprintVelocity = qint64(m_sources.averageVelocity ? m_sources.averageVelocity() : 0.0);
    }

    // No source counts pull requests, commits or CI runs: those stay 0 and
    // are named as unmeasured rather than guessed.
    report.unmeasured = WeeklyInsight::unmeasuredFigures();

    WeeklyRules rules = weeklyRules(report);
    report.keyWins = std::move(rules.keyWins);
    report.actionItems = std::move(rules.actionItems);
    report.summaryHeadline = std::move(rules.summaryHeadline);
    return report;
}

QList<CITrendEntry> WeeklyInsightService::ciPassRateTrend(int) const
{
    return {};
}

void WeeklyInsightService::scheduleWeeklyNotification(bool granted, notifications::NotificationCenter* center,
                                                      const QString& identifier, bool enabled)
{
    center->removePendingNotificationRequests({identifier});
    if (!granted || !enabled)
        return;
    notifications::NotificationContent content;
    content.title = u"Your weekly Tollan report is ready"_s;
    content.body = u"Tap to review this week's PRs, agent costs, sprint velocity, and wins."_s;
    // Sunday (weekday 1) at 20:00 in the local zone, every week.
    center->add(notifications::NotificationRequest{identifier, content, notifications::CalendarTrigger{1, 20, 0, true}});
}

} // namespace pellory::weekly
