// Messaging channels, the Discord channel and agent bindings.
#include "RouteSupport.h"

#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/BindingRecords.h"
#include "engine/protocol/ChannelRecords.h"
#include "engine/protocol/DiscordRecords.h"

using namespace pellory::engine;

namespace marrowby {

namespace {

EngineChannelStatus channel(const QString& name, const QString& displayName, bool configured)
{
    EngineChannelStatus status;
    status.name = name;
    status.displayName = displayName;
    status.configured = configured;
    status.hasToken = configured;
    return status;
}

// The Discord channel's settings as the engine describes them: a secret, the
// default agent, a plain text field and an advanced one; `hasValue` follows
// what was configured.
void describeDiscord(EngineChannelStatus& status, const QJsonArray& configured)
{
    status.description = QStringLiteral("Chat with your agents from a Discord server.");
    status.icon = QStringLiteral("DC");
    const auto field = [&configured](QString key, QString label, QString type, bool required, bool advanced,
                                     std::optional<QString> placeholder) {
        ChannelAPIField f;
        f.key = std::move(key);
        f.label = std::move(label);
        f.type = std::move(type);
        f.required = required;
        f.advanced = advanced;
        f.placeholder = std::move(placeholder);
        f.hasValue = configured.contains(f.key);
        return f;
    };
    status.fields = QList<ChannelAPIField>{
        field(QStringLiteral("bot_token"), QStringLiteral("Bot Token"), QStringLiteral("secret"), true, false,
              QStringLiteral("Paste the bot token")),
        field(QStringLiteral("default_agent"), QStringLiteral("Default Agent"), QStringLiteral("text"), false, false, std::nullopt),
        field(QStringLiteral("guild_id"), QStringLiteral("Server ID"), QStringLiteral("text"), false, false,
              QStringLiteral("123456789012345678")),
        field(QStringLiteral("command_prefix"), QStringLiteral("Command Prefix"), QStringLiteral("text"), false, true,
              QStringLiteral("!")),
    };
    status.fields->first().envVar = QStringLiteral("DISCORD_BOT_TOKEN");
}

} // namespace

MARROWBY_ROUTE_GROUP(ChannelRoutes)
{
    Store& store = engine.store();

    routes.get(QStringLiteral("/api/channels"), [&store](const HttpRequest&) {
        QJsonArray list;
        for (const auto& [name, display] : {std::pair{QStringLiteral("discord"), QStringLiteral("Discord")},
                                            std::pair{QStringLiteral("slack"), QStringLiteral("Slack")}}) {
            const auto stored = store.get(QStringLiteral("channels"), name);
            EngineChannelStatus status = channel(name, display, stored.has_value());
            if (name == QLatin1String("discord"))
                describeDiscord(status, stored ? stored->value(QStringLiteral("fields")).toArray() : QJsonArray());
            list.append(status.toJson());
        }
        return listOf("channels", list);
    });
    routes.post(QStringLiteral("/api/channels/reload"), [](const HttpRequest&) {
        return record(EngineAPIResult{true, QStringLiteral("Channels reloaded"), std::nullopt});
    });
    routes.post(QStringLiteral("/api/channels/:name/auth/start"), [](const HttpRequest& request) {
        if (!bodyObject(request).value(QStringLiteral("force")).isBool())
            throw HttpError(400, QStringLiteral("\"force\" must be true or false"));
        ChannelAuthStartResult result;
        result.code = QStringLiteral("123-456");
        result.message = QStringLiteral("Enter the code to sign in");
        return record(result);
    });
    routes.get(QStringLiteral("/api/channels/:name/auth/status"), [](const HttpRequest&) { return record(ChannelAuthStatusResult{}); });
    routes.del(QStringLiteral("/api/channels/:name/session"), [](const HttpRequest&) { return HttpResponse::noContent(); });
    routes.post(QStringLiteral("/api/channels/:name/configure"), [&store](const HttpRequest& request) {
        const QJsonValue fields = bodyObject(request).value(QStringLiteral("fields"));
        if (!fields.isObject())
            throw HttpError(400, QStringLiteral("\"fields\" must be an object"));
        const QString name = request.param(QStringLiteral("name"));
        // Only the names of the fields are kept: their values may be secrets.
        store.put(QStringLiteral("channels"), name, {{QStringLiteral("fields"), QJsonArray::fromStringList(fields.toObject().keys())}});
        // With a Discord fixture only whether the token was the good one is kept.
        const QJsonValue token = fields.toObject().value(QStringLiteral("bot_token_env"));
        if (name == QLatin1String("discord") && token.isString()) {
            if (const auto fixture = store.get(QStringLiteral("test-discord"), QStringLiteral("fixture")))
                store.put(QStringLiteral("test-discord"), QStringLiteral("state"),
                          {{QStringLiteral("matched"), token.toString() == fixture->value(QStringLiteral("goodToken")).toString()},
                           {QStringLiteral("verified"), false}});
        }
        ChannelConfigureResult result;
        result.channel = name;
        result.status = QStringLiteral("configured");
        result.activated = true;
        result.startedChannels = {name};
        return record(result);
    });
    routes.post(QStringLiteral("/api/channels/:name/test"), [&store](const HttpRequest& request) {
        const QString name = request.param(QStringLiteral("name"));
        if (name == QLatin1String("discord") && store.get(QStringLiteral("test-discord"), QStringLiteral("fixture"))) {
            const bool matched = store.get(QStringLiteral("test-discord"), QStringLiteral("state"))
                                     .value_or(QJsonObject()).value(QStringLiteral("matched")).toBool();
            store.put(QStringLiteral("test-discord"), QStringLiteral("state"),
                      {{QStringLiteral("matched"), matched}, {QStringLiteral("verified"), matched}});
            ChannelTestResult result;
            result.status = matched ? QStringLiteral("ok") : QStringLiteral("error");
            if (!matched)
                result.error = QStringLiteral("Invalid bot token");
            return record(result);
        }
        const bool configured = store.get(QStringLiteral("channels"), name).has_value();
        ChannelTestResult result;
        result.status = configured ? QStringLiteral("ok") : QStringLiteral("error");
        if (!configured)
            result.error = QStringLiteral("The channel is not configured");
        return record(result);
    });

    routes.get(QStringLiteral("/api/discord/channels"), [&store](const HttpRequest&) {
        DiscordChannelConfigsResult result;
        for (const QJsonObject& entry : store.list(QStringLiteral("discord-channels")))
            result.channelConfigs.insert(entry.value(QStringLiteral("id")).toString(),
                                         pellory::json::decode<DiscordChannelConfig>(entry.value(QStringLiteral("config"))));
        result.total = result.channelConfigs.size();
        return record(result);
    });
    routes.put(QStringLiteral("/api/discord/channels/:id"), [&store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        const auto config = decodeBody<DiscordChannelConfig>(request);
        store.put(QStringLiteral("discord-channels"), id, {{QStringLiteral("id"), id}, {QStringLiteral("config"), config.toJson()}});
        return record(DiscordChannelResult{QStringLiteral("saved"), id});
    });
    routes.del(QStringLiteral("/api/discord/channels/:id"), [&store](const HttpRequest& request) {
        return store.remove(QStringLiteral("discord-channels"), request.param(QStringLiteral("id"))) ? HttpResponse::noContent()
                                                                                                    : notFound(QStringLiteral("Channel"));
    });
    // A test fixture of the Discord bot: the good token, the bot described
    // after a test with it, and the server's channel list.
    //   POST /api/test/discord {"goodToken": "t", "bot": {...}, "channels": [{"id": "1", "name": "general"}]}  -> 204
    routes.post(QStringLiteral("/api/test/discord"), [&store](const HttpRequest& request) {
        store.put(QStringLiteral("test-discord"), QStringLiteral("fixture"), bodyObject(request));
        store.remove(QStringLiteral("test-discord"), QStringLiteral("state"));
        return HttpResponse::noContent();
    });
    routes.get(QStringLiteral("/api/discord/bot-info"), [&store](const HttpRequest&) {
        if (const auto fixture = store.get(QStringLiteral("test-discord"), QStringLiteral("fixture"))) {
            const bool verified = store.get(QStringLiteral("test-discord"), QStringLiteral("state"))
                                      .value_or(QJsonObject()).value(QStringLiteral("verified")).toBool();
            if (!verified || !fixture->value(QStringLiteral("bot")).isObject())
                return HttpResponse::error(404, QStringLiteral("The bot is not verified"));
            return HttpResponse::json(fixture->value(QStringLiteral("bot")));
        }
        if (!store.get(QStringLiteral("channels"), QStringLiteral("discord")))
            return HttpResponse::error(404, QStringLiteral("The Discord channel is not configured"));
        return record(DiscordBotInfo{});
    });
    routes.get(QStringLiteral("/api/discord/guild/:guild/channels"), [&store](const HttpRequest&) {
        if (const auto fixture = store.get(QStringLiteral("test-discord"), QStringLiteral("fixture"));
            fixture && fixture->value(QStringLiteral("channels")).isArray())
            return HttpResponse::json(QJsonObject{{QStringLiteral("channels"), fixture->value(QStringLiteral("channels"))}});
        if (!store.get(QStringLiteral("channels"), QStringLiteral("discord")))
            return HttpResponse::error(404, QStringLiteral("The Discord channel is not configured"));
        return record(DiscordGuildChannelsResult{});
    });

    routes.get(QStringLiteral("/api/bindings"), [&store](const HttpRequest&) {
        QJsonArray list;
        for (const QJsonObject& row : store.list(QStringLiteral("bindings")))
            list.append(row.value(QStringLiteral("binding")));
        return listOf("bindings", list);
    });
    routes.post(QStringLiteral("/api/bindings"), [&store](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        const QString agent = body.value(QStringLiteral("agent")).toString();
        if (agent.isEmpty() || !body.value(QStringLiteral("match_rule")).isObject())
            throw HttpError(400, QStringLiteral("\"agent\" and \"match_rule\" are needed"));
        AgentBinding binding;
        binding.agent = agent;
        binding.matchRule = pellory::json::decode<BindingMatchRule>(body.value(QStringLiteral("match_rule")));
        const QString key = newId(QStringLiteral("binding"));
        store.put(QStringLiteral("bindings"), key, {{QStringLiteral("key"), key}, {QStringLiteral("binding"), binding.toJson()}});
        return record(BindingMutationResult{QStringLiteral("created")}, 201);
    });
    // A binding is named by its position in the list.
    routes.del(QStringLiteral("/api/bindings/:index"), [&store](const HttpRequest& request) {
        bool ok = false;
        const int index = request.param(QStringLiteral("index")).toInt(&ok);
        const QList<QJsonObject> rows = store.list(QStringLiteral("bindings"));
        if (!ok || index < 0 || index >= rows.size())
            return notFound(QStringLiteral("Binding"));
        store.remove(QStringLiteral("bindings"), rows.at(index).value(QStringLiteral("key")).toString());
        return HttpResponse::noContent();
    });
}

} // namespace marrowby
