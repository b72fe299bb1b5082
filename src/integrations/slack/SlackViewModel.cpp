#include "integrations/slack/SlackViewModel.h"

#include "data/integrations/IntegrationsService.h"

#include <QVariantMap>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace pellory::slack {

namespace {

struct MappingRow {
    SlackNotificationMapping kind;
    const char* label;
    const char* description;
};

const std::array<MappingRow, 7> kMappings{{
    {SlackNotificationMapping::deploymentDown, "🔴 Deployment Down", "Immediately when a deployment goes offline"},
    {SlackNotificationMapping::ciFailure, "❌ CI Failure", "When a CI run fails on main or your PRs"},
    {SlackNotificationMapping::agentCompleted, "🤖 Agent Completed", "When an AI agent finishes a task"},
    {SlackNotificationMapping::prApproved, "✅ PR Approved", "When a PR you authored gets approved"},
    {SlackNotificationMapping::workflowTriggered, "⚡ Workflow Triggered", "When a workflow is auto-triggered by an integration"},
    {SlackNotificationMapping::workflowFailed, "🔥 Workflow Failed", "When a workflow run fails or times out"},
    {SlackNotificationMapping::morningBriefing, "🌅 Morning Briefing", "Daily 9am summary (if enabled in settings)"},
}};

const MappingRow& rowOf(SlackNotificationMapping kind)
{
    return *std::find_if(kMappings.cbegin(), kMappings.cend(), [kind](const MappingRow& row) { return row.kind == kind; });
}

QString membersText(qint64 count)
{
    // No singular: the count reads the same for one.
    return u"%1 members"_s.arg(count);
}

QVariantMap rowOf(const data::SlackChannel& channel)
{
    return {{u"id"_s, channel.id},
            {u"name"_s, channel.name},
            {u"isPrivate"_s, channel.isPrivate},
            {u"marker"_s, channel.isPrivate ? u"🔒"_s : u"#"_s},
            {u"memberCount"_s, channel.memberCount},
            {u"membersText"_s, membersText(channel.memberCount)},
            {u"selected"_s, channel.isSelectedForNotifications}};
}

} // namespace

namespace mapping {

QList<SlackNotificationMapping> all()
{
    QList<SlackNotificationMapping> kinds;
    for (const MappingRow& row : kMappings)
        kinds.append(row.kind);
    return kinds;
}

QString rawValue(SlackNotificationMapping kind)
{
    return QString::fromUtf8(rowOf(kind).label);
}

QString description(SlackNotificationMapping kind)
{
    return QString::fromUtf8(rowOf(kind).description);
}

std::optional<SlackNotificationMapping> fromRawValue(const QString& raw)
{
    for (const MappingRow& row : kMappings) {
        if (raw == QString::fromUtf8(row.label))
            return row.kind;
    }
    return std::nullopt;
}

} // namespace mapping

SlackViewModel::SlackViewModel(QObject* parent)
    : SlackViewModel(&data::IntegrationsService::shared(), parent)
{
}

SlackViewModel::SlackViewModel(data::IntegrationsService* registry, QObject* parent)
    : QObject(parent)
    , m_registry(registry)
{
    if (!m_registry)
        return;
    using Registry = data::IntegrationsService;
    for (auto signal : {&Registry::connectionsChanged, &Registry::slackChannelsChanged, &Registry::slackChannelsAreSampleChanged,
                        &Registry::slackTeamNameChanged, &Registry::isLoadingSlackChanged})
        connect(m_registry, signal, this, &SlackViewModel::readRegistry);
    readRegistry();
}

void SlackViewModel::readRegistry()
{
    if (!m_registry)
        return;
    m_connected = m_registry->isConnected(data::IntegrationType::slack);
    m_loading = m_registry->isLoadingSlack();
    m_sample = m_registry->slackChannelsAreSample();
    m_teamName = m_registry->slackTeamName();
    m_channels = m_registry->slackChannels();
    emit changed();
}

void SlackViewModel::setContent(bool connected, bool loading, const QString& teamName, const QList<data::SlackChannel>& channels,
                                bool sample)
{
    m_connected = connected;
    m_loading = loading;
    m_teamName = teamName;
    m_channels = channels;
    m_sample = sample;
    emit changed();
}

QString SlackViewModel::title() const
{
    return m_teamName.isEmpty() ? u"Slack Workspace"_s : m_teamName;
}

QVariantList SlackViewModel::channels() const
{
    QVariantList rows;
    for (const auto& channel : m_channels)
        rows.append(rowOf(channel));
    return rows;
}

QVariantList SlackViewModel::firstFour() const
{
    QVariantList rows;
    for (const auto& channel : m_channels.mid(0, 4))
        rows.append(rowOf(channel));
    return rows;
}

int SlackViewModel::monitoredCount() const
{
    return int(std::count_if(m_channels.cbegin(), m_channels.cend(), [](const auto& c) { return c.isSelectedForNotifications; }));
}

qint64 SlackViewModel::memberTotal() const
{
    qint64 total = 0;
    for (const auto& channel : m_channels)
        total += channel.memberCount;
    return total;
}

QString SlackViewModel::unreadBadgeText() const
{
    return m_connected ? u"%1 channels"_s.arg(m_channels.size()) : u"Slack"_s;
}

QString SlackViewModel::onlineText() const
{
    if (!m_connected)
        return u"Slack"_s;
    return m_teamName.isEmpty() ? u"%1 ch"_s.arg(m_channels.size()) : m_teamName;
}

QVariantList SlackViewModel::mappings()
{
    QVariantList rows;
    for (const MappingRow& row : kMappings)
        rows.append(QVariantMap{{u"label"_s, QString::fromUtf8(row.label)}, {u"description"_s, QString::fromUtf8(row.description)}});
    return rows;
}

QCoro::Task<> SlackViewModel::loadIfEmpty()
{
    if (m_registry && m_registry->slackChannels().isEmpty())
        co_await m_registry->loadSlackChannels();
}

QCoro::Task<> SlackViewModel::loadIfConnected()
{
    if (m_registry && m_registry->isConnected(data::IntegrationType::slack))
        co_await m_registry->loadSlackChannels();
}

void SlackViewModel::appearDetail()
{
    m_appear = TaskHandle::start("slack detail load", [this](std::stop_token) { return loadIfEmpty(); });
}

void SlackViewModel::appearCard()
{
    m_appear = TaskHandle::start("slack card load", [this](std::stop_token) { return loadIfConnected(); });
}

void SlackViewModel::reload()
{
    if (!m_registry)
        return;
    QPointer<data::IntegrationsService> registry = m_registry;
    startDetached("slack reload", [registry]() -> QCoro::Task<> {
        if (registry)
            co_await registry->loadSlackChannels();
    });
}

void SlackViewModel::toggle(const QString& channelId)
{
    if (m_registry)
        m_registry->toggleSlackChannelNotifications(channelId);
}

} // namespace pellory::slack
