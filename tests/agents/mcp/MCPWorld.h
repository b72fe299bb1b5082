#pragma once

// A temporary home with real client files, settings on a temporary INI file
// and the in-memory keychain, for the MCP server manager's tests.

#include "agents/mcp/MCPClientFiles.h"
#include "agents/mcp/MCPServerManager.h"
#include "core/settings/Settings.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace pellory::test {

struct MCPWorld {
    MCPWorld()
        : settings(settingsDir.filePath(QStringLiteral("settings.ini"))),
          keychain(data::KeychainService::Options{store, QStringLiteral("app.test.MCP"), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
    }

    std::unique_ptr<mcp::MCPServerManager> makeManager()
    {
        return std::make_unique<mcp::MCPServerManager>(mcp::MCPServerManager::Options{&settings, &keychain, home.path()});
    }

    [[nodiscard]] QString path(mcp::MCPConfigTarget target) const { return mcp::configFileURL(home.path(), target); }

    void writeFile(mcp::MCPConfigTarget target, const QByteArray& bytes) const
    {
        const QString file = path(target);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
    }

    [[nodiscard]] QByteArray readFile(mcp::MCPConfigTarget target) const
    {
        QFile in(path(target));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    [[nodiscard]] QJsonObject document(mcp::MCPConfigTarget target) const
    {
        return QJsonDocument::fromJson(readFile(target)).object();
    }

    [[nodiscard]] QJsonObject entries(mcp::MCPConfigTarget target) const
    {
        return document(target).value(QStringLiteral("mcpServers")).toObject();
    }

    ScratchDir home;
    ScratchDir settingsDir;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
};

inline mcp::MCPServer server(const char* name, QStringList args = {}, mcp::MCPConfigTarget target = mcp::MCPConfigTarget::claudeCode,
                             bool enabled = true)
{
    mcp::MCPServer s;
    s.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    s.name = QString::fromUtf8(name);
    s.command = QStringLiteral("npx");
    s.args = std::move(args);
    s.enabled = enabled;
    s.configTarget = target;
    return s;
}

} // namespace pellory::test
