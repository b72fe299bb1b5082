#pragma once

// The MCP server manager's records: servers (the integration registry's own
// record), profiles, their raw values and their stored JSON form.

#include "data/integrations/hooks/IntegrationHooks.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::mcp {

using data::MCPConfigTarget;
using data::MCPServer;
using data::MCPTransport;

struct MCPProfile {
    QString id;
    QString name;
    QStringList serverIds;
    std::optional<QString> projectPath;
    bool isActive = false;

    friend bool operator==(const MCPProfile&, const MCPProfile&) = default;
};

// Targets in their listing order: Claude Desktop, Cursor, Claude Code.
[[nodiscard]] QList<MCPConfigTarget> allConfigTargets();
[[nodiscard]] QString rawValue(MCPConfigTarget target);
[[nodiscard]] std::optional<MCPConfigTarget> configTargetFromRaw(const QString& raw);
[[nodiscard]] QString rawValue(MCPTransport transport);
[[nodiscard]] std::optional<MCPTransport> transportFromRaw(const QString& raw);

// The three servers a first launch starts with, each with a fresh id.
[[nodiscard]] QList<MCPServer> defaultServers();

// Stored form. Decoding fails as a whole (nothing) when one record misses a
// required key, has a wrong type or names no case.
[[nodiscard]] QJsonArray encodeServers(const QList<MCPServer>& servers);
[[nodiscard]] std::optional<QList<MCPServer>> decodeServers(const QByteArray& json);
[[nodiscard]] QJsonArray encodeProfiles(const QList<MCPProfile>& profiles);
[[nodiscard]] std::optional<QList<MCPProfile>> decodeProfiles(const QByteArray& json);

// Arguments as the server list shows them: the command and its first argument.
[[nodiscard]] QString rowCommandLine(const MCPServer& server);

} // namespace pellory::mcp
