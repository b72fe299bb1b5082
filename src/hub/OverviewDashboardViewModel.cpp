#include "hub/OverviewDashboardViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/text/WordCase.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/Attempt.h"

#include <cmath>
#include <limits>

namespace pellory {


OverviewDashboardViewModel::OverviewDashboardViewModel(QObject* parent)
    : QObject(parent)
{
    setStream(nullptr);
}

agents::AgentStatusStream* OverviewDashboardViewModel::stream() const
{
    return m_stream ? m_stream.data() : agents::AgentStatusStream::shared();
}

void OverviewDashboardViewModel::setStream(agents::AgentStatusStream* stream)
{
    if (m_stream)
        m_stream->disconnect(this);
    m_stream = stream;
    connect(this->stream(), &agents::AgentStatusStream::changed, this, &OverviewDashboardViewModel::changed);
}

void OverviewDashboardViewModel::start()
{
    startDetached("overview", load());
    stream()->start();
}

QCoro::Task<> OverviewDashboardViewModel::load()
{
    QPointer<OverviewDashboardViewModel> self(this);
    m_isLoadingAudit = true;
    emit changed();
    // Four requests at once; their results land in a fixed order.
    auto health = attempt(engine::MarrowbyAPI::Connection::healthDetail());
    auto usage = attempt(engine::MarrowbyAPI::Usage::summary());
    auto agents = attempt(engine::MarrowbyAPI::Agents::list());
    auto audit = attempt(engine::MarrowbyAPI::Audit::recent());
    auto healthResult = co_await std::move(health);
    if (self) {
        m_health = std::move(healthResult);
        emit changed();
    }
    auto usageResult = co_await std::move(usage);
    if (self) {
        m_usage = std::move(usageResult);
        emit changed();
    }
    auto agentsResult = co_await std::move(agents);
    if (self) {
        m_agents = agentsResult ? agentsResult->agents : QList<engine::AgentSummary>();
        emit changed();
    }
    auto auditResult = co_await std::move(audit);
    if (!self)
        co_return;
    m_recentAudit = auditResult.value_or(QList<engine::AuditEntry>());
    m_isLoadingAudit = false;
    emit changed();
}

QString OverviewDashboardViewModel::agentsValue() const
{
    if (m_health && m_health->agentCount)
        return QString::number(*m_health->agentCount);
    return QString::number(stream()->agentStates().size());
}

QString OverviewDashboardViewModel::sessionsValue() const
{
    return QString::number(m_usage ? m_usage->agentCount.value_or(0) : 0);
}

QString OverviewDashboardViewModel::spendValue() const
{
    const double cost = m_usage ? m_usage->totalCostUSD.value_or(0.0) : 0.0;
    return QString::asprintf("$%.2f", cost);
}

QString OverviewDashboardViewModel::statusValue() const
{
    return m_health ? capitalizedWords(m_health->status) : QStringLiteral("Unknown");
}

QString OverviewDashboardViewModel::uptimeText() const
{
    return QStringLiteral("Uptime: ") + formatUptime(m_health ? m_health->uptime.value_or(0.0) : 0.0);
}

QString OverviewDashboardViewModel::versionText() const
{
    return m_health && !m_health->version.isEmpty() ? QStringLiteral("v") + m_health->version : QString();
}

QVariantList OverviewDashboardViewModel::agentCards() const
{
    QVariantList cards;
    const auto card = [](const QString& id, const QString& name, const QString& state) {
        return QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("state"), state},
                           {QStringLiteral("tone"), stateTone(state)}};
    };
    const auto& states = stream()->agentStates();
    if (!states.isEmpty()) {
        for (const auto& info : states)
            cards.append(card(info.id, info.name, info.state));
        return cards;
    }
    for (const auto& agent : m_agents)
        cards.append(card(agent.id, agent.name.value_or(agent.id), agent.status.value_or(QStringLiteral("unknown"))));
    return cards;
}

QVariantList OverviewDashboardViewModel::auditRows() const
{
    QVariantList rows;
    for (const auto& entry : m_recentAudit.mid(0, 10)) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("action"), entry.action.value_or(QStringLiteral("unknown"))},
            {QStringLiteral("detail"), entry.detail.value_or(QString())},
            {QStringLiteral("timestamp"), entry.timestamp.value_or(QString())},
            {QStringLiteral("outcome"), entry.outcome.value_or(QString())},
            {QStringLiteral("icon"), auditIcon(entry.action)},
            {QStringLiteral("outcomeSuccess"), entry.outcome == QStringLiteral("success")},
        });
    }
    return rows;
}

QString OverviewDashboardViewModel::formatUptime(double seconds)
{
    // Beyond what a count of seconds can hold, or not a number: shown as 0m.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 9.2e18)
        return QStringLiteral("0m");
    const qint64 s = qint64(std::trunc(seconds));
    const qint64 minutes = (s % 3600) / 60;
    if (s < 3600)
        return QString::number(minutes) + u'm';
    return QString::number(s / 3600) + QStringLiteral("h ") + QString::number(minutes) + u'm';
}

QString OverviewDashboardViewModel::stateTone(const QString& state)
{
    if (state == QLatin1String("running"))
        return QStringLiteral("success");
    if (state == QLatin1String("error"))
        return QStringLiteral("danger");
    if (state == QLatin1String("paused"))
        return QStringLiteral("warning");
    return QStringLiteral("secondary");
}

QString OverviewDashboardViewModel::auditIcon(const std::optional<QString>& action)
{
    if (!action)
        return QStringLiteral("circle.fill");
    if (*action == QLatin1String("agent_spawn"))
        return QStringLiteral("person.badge.plus");
    if (*action == QLatin1String("agent_stop"))
        return QStringLiteral("stop.circle");
    if (*action == QLatin1String("chat_send"))
        return QStringLiteral("bubble.left");
    if (*action == QLatin1String("tool_execute"))
        return QStringLiteral("wrench");
    if (*action == QLatin1String("workflow_run"))
        return QStringLiteral("arrow.triangle.branch");
    return QStringLiteral("circle.fill");
}

} // namespace pellory
