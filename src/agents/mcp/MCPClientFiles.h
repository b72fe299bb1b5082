#pragma once

// The MCP clients' own configuration files: which file each client reads, the
// servers a file lists, and writing or removing one server's entry. The files
// belong to the clients, so an edit changes only the one entry and keeps
// every other member; a file that is not a JSON object is never rewritten.

#include "agents/mcp/MCPRecords.h"

#include <QJsonObject>

namespace pellory::mcp {

// The client's file under `home` (an absolute folder without a trailing slash).
[[nodiscard]] QString configFileURL(const QString& home, MCPConfigTarget target);

// One server per entry of the client's file; empty when the file is missing
// or any part of it does not have the expected form.
[[nodiscard]] QList<MCPServer> readServersFromConfig(const QString& home, MCPConfigTarget target);
[[nodiscard]] MCPServer serverFromEntry(const QString& name, const QJsonObject& entry, MCPConfigTarget target);

// The entry this server stands for in its client file.
[[nodiscard]] QJsonObject entryFor(const MCPServer& server);

// Puts an enabled server's entry into its client's file (creating the file
// 0600 and its folders 0700 when missing). False when nothing was written.
bool writeServerToConfig(const QString& home, const MCPServer& server);

// Removes the entry named like the server from its client's file, but only
// when that entry still runs what this server would write (same command and
// arguments): an entry the user made under the same name stays. True when
// an entry was removed.
bool removeServerFromConfig(const QString& home, const MCPServer& server);

} // namespace pellory::mcp
