#pragma once

// The built-in catalogue of MCP servers the registry browser offers, and the
// browser's search, category filter and orders.

#include "agents/mcp/MCPRecords.h"

#include <QColor>

namespace pellory::mcp {

enum class MCPCategory { databases, apis, tools, ai, files, devOps, productivity };

[[nodiscard]] QList<MCPCategory> allCategories();
[[nodiscard]] QString rawValue(MCPCategory category);
[[nodiscard]] std::optional<MCPCategory> categoryFromRaw(const QString& raw);
[[nodiscard]] QString icon(MCPCategory category);
// A palette colour's name ("hvPrimary") or an sRGB colour as "#rrggbb".
[[nodiscard]] QString colorName(MCPCategory category);

struct MCPRegistryItem {
    QString id;
    QString name;
    QString description;
    MCPCategory category = MCPCategory::tools;
    QString publisher;
    QString packageName;
    QString command;
    QStringList args;
    QStringList requiredEnvVars;
    int popularityRank = 0;

    [[nodiscard]] bool isVerified() const;
    [[nodiscard]] bool isTrending() const { return popularityRank <= 10; }
    // The command and its arguments on one line, as the client will run them.
    [[nodiscard]] QString commandLine() const { return (QStringList{command} + args).join(QLatin1Char(' ')); }
};

// The 33 entries, most popular first; built once.
[[nodiscard]] const QList<MCPRegistryItem>& catalogue();
[[nodiscard]] std::optional<MCPRegistryItem> catalogueItem(const QString& id);

enum class RegistrySortMode { popularity, trending, name };
[[nodiscard]] QList<RegistrySortMode> allSortModes();
[[nodiscard]] QString rawValue(RegistrySortMode mode);
[[nodiscard]] std::optional<RegistrySortMode> sortModeFromRaw(const QString& raw);
[[nodiscard]] QString icon(RegistrySortMode mode);

// The entries matching the search text (name, description or publisher, any
// case) and the category, in the mode's order.
[[nodiscard]] QList<MCPRegistryItem> filteredItems(const QString& searchText, std::optional<MCPCategory> category,
                                                   RegistrySortMode mode);

// The JSON fragment the detail sheet offers to paste into a client's file.
[[nodiscard]] QString configFragment(const MCPRegistryItem& item);

// The server an install makes: named by the entry's id, with the values typed
// that are not empty.
[[nodiscard]] MCPServer installedServer(const MCPRegistryItem& item, MCPConfigTarget target,
                                        const QMap<QString, QString>& envValues);

} // namespace pellory::mcp
