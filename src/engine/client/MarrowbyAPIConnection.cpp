// Connection, events, system, channels, Discord, bindings, agent-to-agent,
// webhooks, device pairing, the environment vault and projects.
#include "engine/client/MarrowbyAPI.h"

#include "engine/client/EngineWebSocketClient.h"
#include "engine/client/MarrowbyAPISupport.h"

#include <QJsonObject>

namespace pellory::engine::MarrowbyAPI {

using detail::client;
using detail::segment;
using detail::discard;
using detail::itemsOf;

namespace {

QCoro::Task<bool> isOk(QCoro::Task<EngineHealth> task)
{
    const EngineHealth health = co_await std::move(task);
    co_return health.status == QLatin1String("ok");
}

template <class T>
QCoro::Task<std::optional<T>> orAbsent(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QJsonObject stringMap(const QMap<QString, QString>& map)
{
    QJsonObject object;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

// ---- Connection ----

void Connection::setErrorHandler(EngineErrorHook hook) { EngineConnection::shared().setErrorHandler(std::move(hook)); }
void Connection::configure(const QUrl& baseURL, const std::optional<QString>& token) { EngineConnection::shared().configure(baseURL, token); }
QUrl Connection::baseURL() { return client().baseURL(); }
std::optional<QString> Connection::token() { return client().token(); }
void Connection::closeAgentSocket(const QString& agentId) { EngineWebSocketManager::shared().remove(agentId); }

QCoro::Task<bool> Connection::health(Stop stop)
{
    return isOk(client().get<EngineHealth>(QStringLiteral("/api/health"), std::nullopt, std::move(stop)));
}
QCoro::Task<EngineHealth> Connection::healthDetail(Stop stop)
{
    return client().get<EngineHealth>(QStringLiteral("/api/health/detail"), std::nullopt, std::move(stop));
}
QCoro::Task<ConfigSnapshot> Connection::getConfig(Stop stop)
{
    return client().get<ConfigSnapshot>(QStringLiteral("/api/config"), std::nullopt, std::move(stop));
}
QCoro::Task<ConfigSnapshot> Connection::writeConfig(ConfigWritePayload payload, Stop stop)
{
    return client().put<ConfigSnapshot>(QStringLiteral("/api/config"), payload, std::move(stop));
}
QCoro::Task<ConfigSnapshot> Connection::patchConfig(ConfigWritePayload payload, Stop stop)
{
    return client().patch<ConfigSnapshot>(QStringLiteral("/api/config"), payload, std::move(stop));
}
QCoro::Task<ConfigSetResult> Connection::setConfigValue(QString path, QString value, Stop stop)
{
    return client().post<ConfigSetResult>(QStringLiteral("/api/config/set"),
                                          QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("value"), value}}, std::move(stop));
}
QCoro::Task<ConfigReloadResult> Connection::reloadConfig(Stop stop)
{
    return client().post<ConfigReloadResult>(QStringLiteral("/api/config/reload"), EmptyBody{}, std::move(stop));
}
QCoro::Task<NetworkStatus> Connection::networkStatus(Stop stop)
{
    return client().get<NetworkStatus>(QStringLiteral("/api/network/status"), std::nullopt, std::move(stop));
}

// ---- Events ----

AsyncStream<EnginePush> Events::subscribe() { return EngineConnection::shared().subscribe(); }
QCoro::Task<GitHubEventAccepted> Events::githubPullRequest(GitHubPREventPayload payload, Stop stop)
{
    return client().post<GitHubEventAccepted>(QStringLiteral("/api/events/github-pr"), payload, std::move(stop));
}
QCoro::Task<GitHubEventAccepted> Events::githubIssue(GitHubIssueEventPayload payload, Stop stop)
{
    return client().post<GitHubEventAccepted>(QStringLiteral("/api/events/github-issue"), payload, std::move(stop));
}

// ---- System ----

QCoro::Task<SecurityStatus> System::security(Stop stop)
{
    return client().get<SecurityStatus>(QStringLiteral("/api/security"), std::nullopt, std::move(stop));
}

// ---- Channels ----

QCoro::Task<QList<EngineChannelStatus>> Channels::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<EngineChannelStatus, "channels">>(QStringLiteral("/api/channels"), std::nullopt, std::move(stop)));
}
QCoro::Task<ChannelAuthStartResult> Channels::startAuth(QString name, bool force, Stop stop)
{
    return client().post<ChannelAuthStartResult>(QStringLiteral("/api/channels/%1/auth/start").arg(segment(name)),
                                                 QJsonObject{{QStringLiteral("force"), force}}, std::move(stop));
}
QCoro::Task<ChannelAuthStatusResult> Channels::authStatus(QString name, Stop stop)
{
    return client().get<ChannelAuthStatusResult>(QStringLiteral("/api/channels/%1/auth/status").arg(segment(name)), std::nullopt, std::move(stop));
}
QCoro::Task<> Channels::deleteSession(QString name, Stop stop)
{
    return client().del(QStringLiteral("/api/channels/%1/session").arg(segment(name)), std::move(stop));
}
QCoro::Task<ChannelConfigureResult> Channels::configure(QString name, QMap<QString, QString> configuration, Stop stop)
{
    return EngineConnection::shared().configureChannel(std::move(name), std::move(configuration), std::move(stop));
}
QCoro::Task<ChannelTestResult> Channels::test(QString name, Stop stop)
{
    return EngineConnection::shared().testChannel(std::move(name), std::move(stop));
}
QCoro::Task<EngineAPIResult> Channels::reload(Stop stop)
{
    return client().postEmpty<EngineAPIResult>(QStringLiteral("/api/channels/reload"), std::move(stop));
}

// ---- Discord ----

QCoro::Task<DiscordChannelConfigsResult> Discord::channels(Stop stop)
{
    return client().get<DiscordChannelConfigsResult>(QStringLiteral("/api/discord/channels"), std::nullopt, std::move(stop));
}
QCoro::Task<DiscordChannelResult> Discord::updateChannel(QString channelId, DiscordChannelConfig settings, Stop stop)
{
    return client().put<DiscordChannelResult>(QStringLiteral("/api/discord/channels/%1").arg(segment(channelId)), settings, std::move(stop));
}
QCoro::Task<> Discord::deleteChannel(QString channelId, Stop stop)
{
    return client().del(QStringLiteral("/api/discord/channels/%1").arg(segment(channelId)), std::move(stop));
}
QCoro::Task<std::optional<DiscordBotInfo>> Discord::botInfo(Stop stop)
{
    return orAbsent(client().get<DiscordBotInfo>(QStringLiteral("/api/discord/bot-info"), std::nullopt, std::move(stop)));
}
QCoro::Task<std::optional<QList<DiscordGuildChannel>>> Discord::guildChannels(QString guildId, Stop stop)
{
    return orAbsent(itemsOf(client().get<Wrapper<DiscordGuildChannel, "channels">>(
        QStringLiteral("/api/discord/guild/%1/channels").arg(segment(guildId)), std::nullopt, std::move(stop))));
}

// ---- Bindings ----

QCoro::Task<QList<AgentBinding>> Bindings::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<AgentBinding, "bindings">>(QStringLiteral("/api/bindings"), std::nullopt, std::move(stop)));
}
QCoro::Task<BindingMutationResult> Bindings::create(QString agentId, BindingMatchRule rule, Stop stop)
{
    const QJsonObject body{{QStringLiteral("agent"), agentId}, {QStringLiteral("match_rule"), rule.toJson()}};
    return client().post<BindingMutationResult>(QStringLiteral("/api/bindings"), body, std::move(stop));
}
QCoro::Task<> Bindings::remove(qint64 index, Stop stop)
{
    return EngineConnection::shared().deleteBinding(index, std::move(stop));
}

// ---- A2A ----

QCoro::Task<QList<A2AAgent>> A2A::listAgents(Stop stop)
{
    return itemsOf(client().get<Wrapper<A2AAgent, "agents">>(QStringLiteral("/api/a2a/agents"), std::nullopt, std::move(stop)));
}
QCoro::Task<A2AAgent> A2A::discover(QString url, Stop stop)
{
    return client().post<A2AAgent>(QStringLiteral("/api/a2a/discover"), QJsonObject{{QStringLiteral("url"), url}}, std::move(stop));
}
QCoro::Task<A2ATaskStatus> A2A::send(QString url, QString message, Stop stop)
{
    return client().post<A2ATaskStatus>(QStringLiteral("/api/a2a/send"), A2ASendPayload{url, message}, std::move(stop));
}
QCoro::Task<A2ATaskStatus> A2A::taskStatus(QString taskId, Stop stop)
{
    return client().get<A2ATaskStatus>(QStringLiteral("/api/a2a/tasks/") + segment(taskId) + QStringLiteral("/status"), std::nullopt, std::move(stop));
}
QCoro::Task<CommsTopology> A2A::topology(Stop stop)
{
    return client().get<CommsTopology>(QStringLiteral("/api/comms/topology"), std::nullopt, std::move(stop));
}
QCoro::Task<QList<CommsEvent>> A2A::events(Stop stop)
{
    return itemsOf(client().get<Wrapper<CommsEvent, "events">>(QStringLiteral("/api/comms/events"), std::nullopt, std::move(stop)));
}

// ---- Webhooks ----

QCoro::Task<EngineAPIResult> Webhooks::wake(QString text, QString mode, Stop stop)
{
    return client().post<EngineAPIResult>(QStringLiteral("/hooks/wake"),
                                          QJsonObject{{QStringLiteral("text"), text}, {QStringLiteral("mode"), mode}}, std::move(stop));
}
QCoro::Task<EngineAPIResult> Webhooks::agent(QString message, std::optional<QString> agent, bool deliver,
                                             std::optional<QString> channel, Stop stop)
{
    QJsonObject body{{QStringLiteral("message"), message}, {QStringLiteral("deliver"), deliver}};
    if (agent)
        body.insert(QStringLiteral("agent"), *agent);
    if (channel)
        body.insert(QStringLiteral("channel"), *channel);
    return client().post<EngineAPIResult>(QStringLiteral("/hooks/agent"), body, std::move(stop));
}

// ---- DevicePairing ----

QCoro::Task<QList<PairingDevice>> DevicePairing::devices(Stop stop)
{
    return itemsOf(client().get<Wrapper<PairingDevice, "devices">>(QStringLiteral("/api/pairing/devices"), std::nullopt, std::move(stop)));
}
QCoro::Task<AnyCodable> DevicePairing::request(QString deviceName, QString platform, Stop stop)
{
    return client().post<AnyCodable>(QStringLiteral("/api/pairing/request"),
                                     QJsonObject{{QStringLiteral("device_name"), deviceName}, {QStringLiteral("platform"), platform}},
                                     std::move(stop));
}
QCoro::Task<AnyCodable> DevicePairing::complete(QString code, Stop stop)
{
    return client().post<AnyCodable>(QStringLiteral("/api/pairing/complete"), QJsonObject{{QStringLiteral("code"), code}}, std::move(stop));
}
QCoro::Task<> DevicePairing::removeDevice(QString deviceId, Stop stop)
{
    return client().del(QStringLiteral("/api/pairing/devices/") + segment(deviceId), std::move(stop));
}

// ---- EnvVault ----

namespace {
QCoro::Task<> dropStatus(QCoro::Task<StatusOK> task)
{
    co_await std::move(task);
}
} // namespace

QCoro::Task<> EnvVault::inject(QMap<QString, QString> variables, Stop stop)
{
    return dropStatus(client().post<StatusOK>(QStringLiteral("/api/env-vault/inject"),
                                              QJsonObject{{QStringLiteral("vars"), stringMap(variables)}}, std::move(stop)));
}

// ---- Projects ----

QCoro::Task<ProjectCreateResult> Projects::create(QString name, std::optional<QString> description, std::optional<QString> owner,
                                                  std::optional<QString> repositoryURL, Stop stop)
{
    return client().post<ProjectCreateResult>(QStringLiteral("/api/projects"),
                                              ProjectCreatePayload{name, description, owner, repositoryURL}, std::move(stop));
}

} // namespace pellory::engine::MarrowbyAPI
