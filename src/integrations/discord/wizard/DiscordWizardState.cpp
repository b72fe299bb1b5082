#include "integrations/discord/wizard/DiscordWizardState.h"

#include "core/async/SetIfChanged.h"
#include "core/text/NumberText.h"
#include "core/text/TextTrim.h"
#include "core/text/UserCharacters.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::discord {

DiscordWizardState::DiscordWizardState(QObject* parent)
    : QObject(parent)
{
    for (const QString& name : {u"general"_s, u"deployments"_s, u"ai-updates"_s}) {
        WizardChannel channel;
        channel.name = name;
        m_channels.append(channel);
    }
}

void DiscordWizardState::setServerMode(ServerMode mode)
{
    if (setIfChanged(m_serverMode, mode))
        emit serverModeChanged();
}

void DiscordWizardState::setGuildId(const QString& guildId)
{
    if (setIfChanged(m_guildId, guildId))
        emit guildIdChanged();
}

void DiscordWizardState::setBotToken(const QString& token)
{
    if (setIfChanged(m_botToken, token))
        emit botTokenChanged();
}

void DiscordWizardState::setBotTestResult(std::optional<BotTestResult> result)
{
    m_botTestResult = std::move(result);
    emit botTestResultChanged();
}

void DiscordWizardState::setBotInfo(std::optional<engine::DiscordBotInfo> info)
{
    m_botInfo = std::move(info);
    emit botInfoChanged();
}

QString DiscordWizardState::botNameLine() const
{
    if (!m_botInfo)
        return {};
    return m_botInfo->discriminator ? m_botInfo->username + u'#' + *m_botInfo->discriminator : m_botInfo->username;
}

QString DiscordWizardState::botServerLine() const
{
    const qsizetype count = m_botInfo ? m_botInfo->guilds.size() : 0;
    return count == 0 ? QString() : u"In %1 server%2"_s.arg(count).arg(count == 1 ? QString() : u"s"_s);
}

void DiscordWizardState::setChannels(QList<WizardChannel> channels)
{
    m_channels = std::move(channels);
    emit channelsChanged();
}

QString DiscordWizardState::botServerName() const
{
    if (!m_botInfo)
        return {};
    for (const auto& guild : m_botInfo->guilds) {
        if (guild.id == m_guildId)
            return guild.name;
    }
    return {};
}

namespace {

QVariantList rowsOf(const QList<DiscordWizardState::WizardChannel>& channels)
{
    QVariantList rows;
    for (const auto& channel : channels) {
        rows.append(QVariantMap{
            {u"id"_s, channel.id.toString(QUuid::WithoutBraces)},
            {u"name"_s, channel.name},
            {u"channelId"_s, channel.channelId},
            {u"agentId"_s, channel.agentId.value_or(QString())},
            {u"hasAgent"_s, channel.agentId.has_value()},
            {u"groupPolicy"_s, channel.groupPolicy},
            {u"systemPrompt"_s, channel.systemPrompt},
        });
    }
    return rows;
}

} // namespace

QVariantList DiscordWizardState::channelList() const
{
    return rowsOf(m_channels);
}

QVariantList DiscordWizardState::channelsWithIdsList() const
{
    return rowsOf(channelsWithIds());
}

void DiscordWizardState::setAutoLinkEnabled(bool enabled)
{
    if (setIfChanged(m_autoLinkEnabled, enabled))
        emit autoLinkEnabledChanged();
}

void DiscordWizardState::setAutoLinkNamingPattern(const QString& pattern)
{
    if (setIfChanged(m_autoLinkNamingPattern, pattern))
        emit autoLinkNamingPatternChanged();
}

void DiscordWizardState::setAutoLinkAgentId(std::optional<QString> agentId)
{
    if (setIfChanged(m_autoLinkAgentId, std::move(agentId)))
        emit autoLinkAgentIdChanged();
}

void DiscordWizardState::chooseAutoLinkAgent(const QString& reference)
{
    setAutoLinkAgentId(reference.isEmpty() ? std::nullopt : std::optional<QString>(reference));
}

void DiscordWizardState::setAutoLinkGroupPolicy(const QString& policy)
{
    if (setIfChanged(m_autoLinkGroupPolicy, policy))
        emit autoLinkGroupPolicyChanged();
}

void DiscordWizardState::setActivationSteps(QList<ActivationStep> steps)
{
    m_activationSteps = std::move(steps);
    emit activationStepsChanged();
}

QVariantList DiscordWizardState::activationStepList() const
{
    static const char* const stateNames[] = {"pending", "running", "done", "failed"};
    QVariantList rows;
    for (const ActivationStep& step : m_activationSteps) {
        rows.append(QVariantMap{
            {u"id"_s, step.id.toString(QUuid::WithoutBraces)},
            {u"label"_s, step.label},
            {u"state"_s, QString::fromLatin1(stateNames[int(step.state)])},
        });
    }
    return rows;
}

void DiscordWizardState::setIsActivating(bool activating)
{
    if (setIfChanged(m_isActivating, activating))
        emit isActivatingChanged();
}

void DiscordWizardState::setActivationError(std::optional<QString> error)
{
    if (setIfChanged(m_activationError, std::move(error)))
        emit activationErrorChanged();
}

void DiscordWizardState::setIsTesting(bool testing)
{
    if (setIfChanged(m_isTesting, testing))
        emit isTestingChanged();
}

bool DiscordWizardState::isGuildIdValid() const
{
    const QString trimmed = trimBlanks(m_guildId);
    const qsizetype count = characterCount(trimmed);
    return count >= 17 && count <= 19 && isAllNumeric(trimmed);
}

bool DiscordWizardState::hasBotToken() const
{
    return !trimBlanks(m_botToken).isEmpty();
}

QList<DiscordWizardState::WizardChannel> DiscordWizardState::channelsWithIds() const
{
    QList<WizardChannel> kept;
    for (const WizardChannel& channel : m_channels) {
        if (!trimBlanks(channel.channelId).isEmpty())
            kept.append(channel);
    }
    return kept;
}

int DiscordWizardState::unassignedCount() const
{
    const auto withIds = channelsWithIds();
    return int(std::count_if(withIds.cbegin(), withIds.cend(), [](const WizardChannel& c) { return !c.agentId.has_value(); }));
}

void DiscordWizardState::applyAgentToAll(const QString& reference)
{
    for (qsizetype i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].agentId.has_value() || m_channels[i].channelId.isEmpty())
            continue;
        m_channels[i].agentId = reference;
        emit channelsChanged();
    }
}

namespace {

template <class Edit>
bool editChannel(QList<DiscordWizardState::WizardChannel>& channels, const QString& rowId, Edit edit)
{
    const QUuid id(rowId);
    for (auto& channel : channels) {
        if (channel.id == id) {
            edit(channel);
            return true;
        }
    }
    return false;
}

} // namespace

void DiscordWizardState::setChannelAgent(const QString& rowId, const QString& reference)
{
    if (editChannel(m_channels, rowId, [&](WizardChannel& c) {
            c.agentId = reference.isEmpty() ? std::nullopt : std::optional<QString>(reference);
        }))
        emit channelsChanged();
}

void DiscordWizardState::setChannelPolicy(const QString& rowId, const QString& policy)
{
    if (editChannel(m_channels, rowId, [&](WizardChannel& c) { c.groupPolicy = policy; }))
        emit channelsChanged();
}

void DiscordWizardState::setChannelPrompt(const QString& rowId, const QString& prompt)
{
    if (editChannel(m_channels, rowId, [&](WizardChannel& c) { c.systemPrompt = prompt; }))
        emit channelsChanged();
}

bool DiscordWizardState::hasUnfinishedActivationStep() const
{
    return std::any_of(m_activationSteps.cbegin(), m_activationSteps.cend(), [](const ActivationStep& step) {
        return step.state == StepState::Pending || step.state == StepState::Running;
    });
}

} // namespace pellory::discord
