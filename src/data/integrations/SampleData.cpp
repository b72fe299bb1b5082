// The fixed Linear and Slack rows published while those services are
// connected. They are samples, and say so through linearDataIsSample and
// slackChannelsAreSample so that no view passes them off as the user's own.

#include "data/integrations/IntegrationsService.h"

namespace pellory::data {

namespace {

std::optional<QDateTime> daysFromNow(const QDateTime& now, int days)
{
    const QDateTime date = now.addDays(days);
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

} // namespace

QList<LinearIssue> IntegrationsService::sampleLinearIssues() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString url = m_endpoints.linearWeb;
    return {
        {QStringLiteral("LIN-1"), QStringLiteral("Fix auth token refresh race condition"), QStringLiteral("In Progress"), 1,
         QStringLiteral("You"), 13, daysFromNow(now, 3), url},
        {QStringLiteral("LIN-2"), QStringLiteral("Add dark mode to onboarding flow"), QStringLiteral("Todo"), 3, std::nullopt,
         13, std::nullopt, url},
        {QStringLiteral("LIN-3"), QStringLiteral("Performance: dashboard load > 3s on slow connections"),
         QStringLiteral("In Review"), 2, QStringLiteral("You"), 13, daysFromNow(now, 1), url},
        {QStringLiteral("LIN-4"), QStringLiteral("Write integration tests for deployment service"), QStringLiteral("Todo"), 4,
         std::nullopt, std::nullopt, std::nullopt, url},
    };
}

QList<LinearCycle> IntegrationsService::sampleLinearCycles() const
{
    const QDateTime now = QDateTime::currentDateTime();
    LinearCycle cycle;
    cycle.id = QStringLiteral("cycle-1");
    cycle.number = 13;
    cycle.name = QStringLiteral("MCP + Integrations Sprint");
    cycle.startsAt = daysFromNow(now, -7).value_or(now);
    cycle.endsAt = daysFromNow(now, 7).value_or(now);
    cycle.issueCount = 12;
    cycle.completedIssueCount = 5;
    return {cycle};
}

QList<SlackChannel> IntegrationsService::sampleSlackChannels()
{
    return {
        {QStringLiteral("C001"), QStringLiteral("general"), false, 24, QStringLiteral("Team updates"), true},
        {QStringLiteral("C002"), QStringLiteral("engineering"), false, 8, QStringLiteral("Tech discussions"), false},
        {QStringLiteral("C003"), QStringLiteral("alerts"), false, 6, QStringLiteral("Production alerts"), true},
        {QStringLiteral("C004"), QStringLiteral("deployments"), false, 4, QStringLiteral("Deploy notifications"), false},
    };
}

QCoro::Task<> IntegrationsService::loadLinearData()
{
    setIsLoadingLinear(true);
    if (isConnected(IntegrationType::linear)) {
        m_linearIssues = sampleLinearIssues();
        emit linearIssuesChanged();
        m_linearCycles = sampleLinearCycles();
        emit linearCyclesChanged();
        setLinearDataIsSample(true);
    }
    setIsLoadingLinear(false);
    co_return;
}

QCoro::Task<> IntegrationsService::loadSlackChannels()
{
    setIsLoadingSlack(true);
    if (isConnected(IntegrationType::slack)) {
        m_slackChannels = sampleSlackChannels();
        emit slackChannelsChanged();
        setSlackChannelsAreSample(true);
    }
    setIsLoadingSlack(false);
    co_return;
}

void IntegrationsService::toggleSlackChannelNotifications(const QString& channelId)
{
    for (SlackChannel& channel : m_slackChannels) {
        if (channel.id == channelId) {
            channel.isSelectedForNotifications = !channel.isSelectedForNotifications;
            emit slackChannelsChanged();
            return;
        }
    }
}

} // namespace pellory::data
