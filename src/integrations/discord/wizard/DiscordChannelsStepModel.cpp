#include "integrations/discord/wizard/DiscordChannelsStepModel.h"

#include "core/text/TextTrim.h"
#include "core/text/UserCharacters.h"
#include "engine/client/MarrowbyAPI.h"

#include <algorithm>

using namespace Qt::StringLiterals;
namespace api = pellory::engine::MarrowbyAPI;

namespace pellory::discord {

DiscordChannelsStepModel::DiscordChannelsStepModel(QObject* parent)
    : QObject(parent)
{
}

void DiscordChannelsStepModel::setState(DiscordWizardState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        m_state->disconnect(this);
    m_state = state;
    if (m_state) {
        connect(m_state, &DiscordWizardState::channelsChanged, this, &DiscordChannelsStepModel::readRows);
        readRows();
    }
    emit stateChanged();
}

void DiscordChannelsStepModel::readRows()
{
    QStringList ids;
    if (m_state) {
        for (const auto& channel : m_state->channels())
            ids.append(channel.id.toString(QUuid::WithoutBraces));
    }
    if (ids != m_rowIds) {
        m_rowIds = ids;
        emit rowIdsChanged();
    }
    emit chipsChanged();
}

void DiscordChannelsStepModel::setGuildChannels(QList<engine::DiscordGuildChannel> channels)
{
    m_guildChannels = std::move(channels);
    emit guildChannelsChanged();
    emit chipsChanged();
}

QString DiscordChannelsStepModel::foundText() const
{
    return u"Found %1 channels in your server — select which ones the bot should manage."_s.arg(m_guildChannels.size());
}

QVariantList DiscordChannelsStepModel::chips() const
{
    QVariantList chips;
    for (const auto& guildChannel : m_guildChannels) {
        const bool selected = m_state && std::any_of(m_state->channels().cbegin(), m_state->channels().cend(),
                                                     [&](const auto& c) { return c.channelId == guildChannel.id; });
        chips.append(QVariantMap{{u"id"_s, guildChannel.id}, {u"name"_s, guildChannel.name}, {u"selected"_s, selected}});
    }
    return chips;
}

QVariantMap DiscordChannelsStepModel::rows() const
{
    QVariantMap rows;
    if (!m_state)
        return rows;
    for (const auto& channel : m_state->channels()) {
        rows.insert(channel.id.toString(QUuid::WithoutBraces),
                    QVariantMap{{u"name"_s, channel.name}, {u"channelId"_s, channel.channelId}, {u"idLabel"_s, idLabel(channel.channelId)}});
    }
    return rows;
}

bool DiscordChannelsStepModel::showWarning() const
{
    return m_state && !m_state->channels().isEmpty() && m_state->channelsWithIds().isEmpty();
}

QString DiscordChannelsStepModel::idLabel(const QString& channelId)
{
    if (channelId.isEmpty())
        return u"–"_s;
    return truncatedToCharacters(channelId, 8) + u"…"_s;
}

void DiscordChannelsStepModel::fetch()
{
    m_fetch = TaskHandle::start("discord guild channels", [this](std::stop_token stop) { return fetchGuildChannels(std::move(stop)); });
}

QCoro::Task<> DiscordChannelsStepModel::fetchGuildChannels(std::stop_token stop)
{
    if (!m_state || !m_state->isGuildIdValid())
        co_return;
    QPointer<DiscordChannelsStepModel> self(this);
    m_isLoading = true;
    emit isLoadingGuildChannelsChanged();
    auto call = api::Discord::guildChannels(trimBlanks(m_state->guildId()), stop);
    const std::optional<QList<engine::DiscordGuildChannel>> list = co_await std::move(call);
    if (!self || stop.stop_requested())
        co_return;
    setGuildChannels(list.value_or(QList<engine::DiscordGuildChannel>()));
    m_isLoading = false;
    emit isLoadingGuildChannelsChanged();
    // The preset rows carry names but no IDs: a fetched list replaces them,
    // unless the user has put anything at all into an ID.
    if (m_state && list && !list->isEmpty()) {
        const auto& channels = m_state->channels();
        const bool anyId = std::any_of(channels.cbegin(), channels.cend(), [](const auto& c) { return !c.channelId.isEmpty(); });
        if (!anyId)
            m_state->setChannels({});
    }
}

void DiscordChannelsStepModel::append(const QString& name, const QString& channelId)
{
    auto channels = m_state->channels();
    DiscordWizardState::WizardChannel channel;
    channel.name = name;
    channel.channelId = channelId;
    channels.append(channel);
    m_state->setChannels(std::move(channels));
}

void DiscordChannelsStepModel::toggleGuildChannel(const QString& guildChannelId)
{
    if (!m_state)
        return;
    auto channels = m_state->channels();
    const auto found = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.channelId == guildChannelId; });
    if (found != channels.end()) {
        channels.erase(found);
        m_state->setChannels(std::move(channels));
        return;
    }
    for (const auto& guildChannel : m_guildChannels) {
        if (guildChannel.id == guildChannelId) {
            append(guildChannel.name, guildChannel.id);
            return;
        }
    }
}

void DiscordChannelsStepModel::addChannel()
{
    if (m_state)
        append(QString(), QString());
}

void DiscordChannelsStepModel::removeChannel(const QString& rowId)
{
    if (!m_state)
        return;
    const QUuid id(rowId);
    auto channels = m_state->channels();
    channels.removeIf([&](const auto& c) { return c.id == id; });
    m_state->setChannels(std::move(channels));
}

void DiscordChannelsStepModel::setChannelName(const QString& rowId, const QString& name)
{
    if (!m_state)
        return;
    const QUuid id(rowId);
    auto channels = m_state->channels();
    for (auto& channel : channels) {
        if (channel.id == id && channel.name != name) {
            channel.name = name;
            m_state->setChannels(std::move(channels));
            return;
        }
    }
}

void DiscordChannelsStepModel::setChannelId(const QString& rowId, const QString& channelId)
{
    if (!m_state)
        return;
    const QUuid id(rowId);
    auto channels = m_state->channels();
    for (auto& channel : channels) {
        if (channel.id == id && channel.channelId != channelId) {
            channel.channelId = channelId;
            m_state->setChannels(std::move(channels));
            return;
        }
    }
}

} // namespace pellory::discord
