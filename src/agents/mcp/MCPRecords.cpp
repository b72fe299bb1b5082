#include "agents/mcp/MCPRecords.h"

#include "core/text/UrlText.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace pellory::mcp {

QList<MCPConfigTarget> allConfigTargets()
{
    return {MCPConfigTarget::claudeDesktop, MCPConfigTarget::cursor, MCPConfigTarget::claudeCode};
}

QString rawValue(MCPConfigTarget target)
{
    switch (target) {
    case MCPConfigTarget::claudeDesktop: return QStringLiteral("Claude Desktop");
    case MCPConfigTarget::cursor: return QStringLiteral("Cursor");
    case MCPConfigTarget::claudeCode: return QStringLiteral("Claude Code");
    }
    return {};
}

std::optional<MCPConfigTarget> configTargetFromRaw(const QString& raw)
{
    for (MCPConfigTarget target : allConfigTargets()) {
        if (rawValue(target) == raw)
            return target;
    }
    return std::nullopt;
}

QString rawValue(MCPTransport transport)
{
    return transport == MCPTransport::sse ? QStringLiteral("sse") : QStringLiteral("stdio");
}

std::optional<MCPTransport> transportFromRaw(const QString& raw)
{
    if (raw == QLatin1String("stdio"))
        return MCPTransport::stdio;
    if (raw == QLatin1String("sse"))
        return MCPTransport::sse;
    return std::nullopt;
}

QList<MCPServer> defaultServers()
{
    const auto make = [](const char* name, QStringList args, QMap<QString, QString> env, bool enabled,
                         MCPConfigTarget target, const char* notes) {
        MCPServer server;
        server.id = newUuidText();
        server.name = QString::fromUtf8(name);
        server.command = QStringLiteral("npx");
        server.args = std::move(args);
        server.env = std::move(env);
        server.transport = MCPTransport::stdio;
        server.enabled = enabled;
        server.configTarget = target;
        server.notes = QString::fromUtf8(notes);
        return server;
    };
    return {
        make("filesystem",
             {QStringLiteral("-y"), QStringLiteral("@modelcontextprotocol/server-filesystem"), QStringLiteral("~/Documents")},
             {}, true, MCPConfigTarget::claudeCode, "Read/write access to local filesystem"),
        make("github", {QStringLiteral("-y"), QStringLiteral("@modelcontextprotocol/server-github")},
             {{QStringLiteral("GITHUB_PERSONAL_ACCESS_TOKEN"), QString()}}, true, MCPConfigTarget::claudeCode,
             "GitHub repositories, PRs, and issues"),
        make("postgres",
             {QStringLiteral("-y"), QStringLiteral("@modelcontextprotocol/server-postgres"),
              QStringLiteral("postgresql://localhost/mydb")},
             {}, false, MCPConfigTarget::cursor, "Direct database access for AI queries"),
    };
}

namespace {

QJsonObject stringMap(const QMap<QString, QString>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

std::optional<QStringList> stringList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

std::optional<QMap<QString, QString>> stringMapFrom(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    QMap<QString, QString> map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

std::optional<QJsonArray> arrayOf(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

} // namespace

QJsonArray encodeServers(const QList<MCPServer>& servers)
{
    QJsonArray array;
    for (const MCPServer& server : servers) {
        array.append(QJsonObject{
            {QStringLiteral("id"), server.id},
            {QStringLiteral("name"), server.name},
            {QStringLiteral("command"), server.command},
            {QStringLiteral("args"), QJsonArray::fromStringList(server.args)},
            {QStringLiteral("env"), stringMap(server.env)},
            {QStringLiteral("transport"), rawValue(server.transport)},
            {QStringLiteral("enabled"), server.enabled},
            {QStringLiteral("configTarget"), rawValue(server.configTarget)},
            {QStringLiteral("notes"), server.notes},
        });
    }
    return array;
}

std::optional<QList<MCPServer>> decodeServers(const QByteArray& json)
{
    const auto array = arrayOf(json);
    if (!array)
        return std::nullopt;
    QList<MCPServer> servers;
    for (const QJsonValue& element : *array) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject o = element.toObject();
        const auto text = [&](const char* key) -> std::optional<QString> {
            const QJsonValue v = o.value(QLatin1String(key));
            return v.isString() ? std::optional(v.toString()) : std::nullopt;
        };
        const auto id = text("id"), name = text("name"), command = text("command"), notes = text("notes");
        const auto transportText = text("transport"), targetText = text("configTarget");
        const auto args = stringList(o.value(QLatin1String("args")));
        const auto env = stringMapFrom(o.value(QLatin1String("env")));
        const QJsonValue enabled = o.value(QLatin1String("enabled"));
        if (!id || !name || !command || !notes || !transportText || !targetText || !args || !env || !enabled.isBool())
            return std::nullopt;
        const auto transport = transportFromRaw(*transportText);
        const auto target = configTargetFromRaw(*targetText);
        if (!transport || !target)
            return std::nullopt;
        servers.append(MCPServer{*id, *name, *command, *args, *env, *transport, enabled.toBool(), *target, *notes});
    }
    return servers;
}

QJsonArray encodeProfiles(const QList<MCPProfile>& profiles)
{
    QJsonArray array;
    for (const MCPProfile& profile : profiles) {
        QJsonObject o{
            {QStringLiteral("id"), profile.id},
            {QStringLiteral("name"), profile.name},
            {QStringLiteral("serverIds"), QJsonArray::fromStringList(profile.serverIds)},
            {QStringLiteral("isActive"), profile.isActive},
        };
        if (profile.projectPath)
            o.insert(QStringLiteral("projectPath"), *profile.projectPath);
        array.append(o);
    }
    return array;
}

std::optional<QList<MCPProfile>> decodeProfiles(const QByteArray& json)
{
    const auto array = arrayOf(json);
    if (!array)
        return std::nullopt;
    QList<MCPProfile> profiles;
    for (const QJsonValue& element : *array) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject o = element.toObject();
        const QJsonValue id = o.value(QLatin1String("id")), name = o.value(QLatin1String("name"));
        const QJsonValue active = o.value(QLatin1String("isActive"));
        const auto ids = stringList(o.value(QLatin1String("serverIds")));
        if (!id.isString() || !name.isString() || !active.isBool() || !ids)
            return std::nullopt;
        MCPProfile profile{id.toString(), name.toString(), *ids, std::nullopt, active.toBool()};
        const QJsonValue path = o.value(QLatin1String("projectPath"));
        if (path.isString())
            profile.projectPath = path.toString();
        else if (!path.isUndefined() && !path.isNull())
            return std::nullopt;
        profiles.append(profile);
    }
    return profiles;
}

QString rowCommandLine(const MCPServer& server)
{
    if (server.args.isEmpty())
        return server.command;
    return server.command + QLatin1Char(' ') + server.args.first();
}

} // namespace pellory::mcp
