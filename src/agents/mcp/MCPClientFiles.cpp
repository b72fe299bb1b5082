#include "agents/mcp/MCPClientFiles.h"

#include "core/files/AtomicFile.h"
#include "core/text/UrlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtDebug>

namespace pellory::mcp {

namespace {

const QString serversKey = QStringLiteral("mcpServers");

struct ConfigFile {
    bool exists = false;
    // Parsed top-level object; none when the file exists but is not a JSON
    // object whose "mcpServers" (if any) is an object.
    std::optional<QJsonObject> document;
};

ConfigFile readConfig(const QString& path)
{
    ConfigFile file;
    QFile handle(path);
    if (!handle.exists())
        return file;
    file.exists = true;
    if (!handle.open(QIODevice::ReadOnly))
        return file;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(handle.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return file;
    const QJsonObject object = document.object();
    const QJsonValue servers = object.value(serversKey);
    if (!servers.isUndefined() && !servers.isObject())
        return file;
    file.document = object;
    return file;
}

bool entryIsReadable(const QJsonValue& value)
{
    if (!value.isObject())
        return false;
    const QJsonObject entry = value.toObject();
    if (!entry.value(QLatin1String("command")).isString())
        return false;
    const QJsonValue args = entry.value(QLatin1String("args"));
    if (!args.isUndefined() && !args.isNull()) {
        if (!args.isArray())
            return false;
        for (const QJsonValue& arg : args.toArray()) {
            if (!arg.isString())
                return false;
        }
    }
    const QJsonValue env = entry.value(QLatin1String("env"));
    if (!env.isUndefined() && !env.isNull()) {
        if (!env.isObject())
            return false;
        for (const QJsonValue& v : env.toObject()) {
            if (!v.isString())
                return false;
        }
    }
    const QJsonValue transport = entry.value(QLatin1String("transport"));
    return transport.isUndefined() || transport.isNull() || transport.isString();
}

void logFailure(const QString& what, const QString& path, const QString& why)
{
    qWarning().noquote() << QStringLiteral("[MCPServerManager] %1 %2: %3").arg(what, path, why);
}

// Every folder missing above a new client file is made owner-only.
void makeFolders(const QString& path)
{
    QStringList missing;
    for (QString folder = QFileInfo(path).absolutePath(); !QFileInfo(folder).isDir();
         folder = QFileInfo(folder).absolutePath()) {
        missing.prepend(folder);
        if (folder == QFileInfo(folder).absolutePath())
            break;
    }
    for (const QString& folder : missing)
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool store(const QString& path, const QJsonObject& document, bool exists)
{
    try {
        if (!exists)
            makeFolders(path);
        const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
        // A new file may hold secrets: owner-only from its first byte, in
        // owner-only folders. An existing file keeps the mode its owner chose.
        files::writeAtomically(path, bytes, exists ? files::WriteOptions{} : files::WriteOptions::secretFile(true));
        return true;
    } catch (const files::FileWriteError& error) {
        logFailure(QStringLiteral("could not write"), path, QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace

QString configFileURL(const QString& home, MCPConfigTarget target)
{
    switch (target) {
    case MCPConfigTarget::claudeDesktop: return home + QStringLiteral("/.config/Claude/claude_desktop_config.json");
    case MCPConfigTarget::cursor: return home + QStringLiteral("/.cursor/mcp.json");
    case MCPConfigTarget::claudeCode: return home + QStringLiteral("/.claude/mcp.json");
    }
    return {};
}

MCPServer serverFromEntry(const QString& name, const QJsonObject& entry, MCPConfigTarget target)
{
    MCPServer server;
    server.id = newUuidText();
    server.name = name;
    server.command = entry.value(QLatin1String("command")).toString();
    for (const QJsonValue& arg : entry.value(QLatin1String("args")).toArray())
        server.args.append(arg.toString());
    const QJsonObject env = entry.value(QLatin1String("env")).toObject();
    for (auto it = env.begin(); it != env.end(); ++it)
        server.env.insert(it.key(), it.value().toString());
    server.transport = entry.value(QLatin1String("transport")).toString() == QLatin1String("sse") ? MCPTransport::sse
                                                                                                 : MCPTransport::stdio;
    server.enabled = true;
    server.configTarget = target;
    return server;
}

QList<MCPServer> readServersFromConfig(const QString& home, MCPConfigTarget target)
{
    const ConfigFile file = readConfig(configFileURL(home, target));
    if (!file.document || !file.document->value(serversKey).isObject())
        return {};
    const QJsonObject servers = file.document->value(serversKey).toObject();
    for (const QJsonValue& entry : servers) {
        if (!entryIsReadable(entry))
            return {};
    }
    QList<MCPServer> result;
    for (auto it = servers.begin(); it != servers.end(); ++it)
        result.append(serverFromEntry(it.key(), it.value().toObject(), target));
    return result;
}

QJsonObject entryFor(const MCPServer& server)
{
    QJsonObject entry{{QStringLiteral("command"), server.command}};
    if (!server.args.isEmpty())
        entry.insert(QStringLiteral("args"), QJsonArray::fromStringList(server.args));
    if (!server.env.isEmpty()) {
        QJsonObject env;
        for (auto it = server.env.cbegin(); it != server.env.cend(); ++it)
            env.insert(it.key(), it.value());
        entry.insert(QStringLiteral("env"), env);
    }
    if (server.transport == MCPTransport::sse)
        entry.insert(QStringLiteral("transport"), QStringLiteral("sse"));
    return entry;
}

bool writeServerToConfig(const QString& home, const MCPServer& server)
{
    if (!server.enabled)
        return false;
    const QString path = configFileURL(home, server.configTarget);
    const ConfigFile file = readConfig(path);
    if (file.exists && !file.document) {
        logFailure(QStringLiteral("left unchanged"), path, QStringLiteral("not a readable MCP configuration"));
        return false;
    }
    QJsonObject document = file.document.value_or(QJsonObject());
    QJsonObject servers = document.value(serversKey).toObject();
    // Keys of the entry this app does not model stay; the modelled ones follow the server.
    QJsonObject entry = servers.value(server.name).toObject();
    const QJsonObject fresh = entryFor(server);
    for (const char* key : {"command", "args", "env", "transport"})
        entry.remove(QLatin1String(key));
    for (auto it = fresh.begin(); it != fresh.end(); ++it)
        entry.insert(it.key(), it.value());
    servers.insert(server.name, entry);
    document.insert(serversKey, servers);
    return store(path, document, file.exists);
}

bool removeServerFromConfig(const QString& home, const MCPServer& server)
{
    const QString path = configFileURL(home, server.configTarget);
    const ConfigFile file = readConfig(path);
    if (!file.document)
        return false;
    QJsonObject document = *file.document;
    QJsonObject servers = document.value(serversKey).toObject();
    const QJsonObject entry = servers.value(server.name).toObject();
    if (!servers.contains(server.name))
        return false;
    const QJsonValue args = entry.value(QLatin1String("args"));
    const QJsonArray ours = QJsonArray::fromStringList(server.args);
    const bool sameArgs = (args.isUndefined() || args.isNull()) ? server.args.isEmpty() : args.toArray() == ours;
    if (entry.value(QLatin1String("command")).toString() != server.command || !sameArgs
        || !entry.value(QLatin1String("command")).isString())
        return false;
    servers.remove(server.name);
    document.insert(serversKey, servers);
    return store(path, document, true);
}

} // namespace pellory::mcp
