// Screens of the MCP server manager for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/mcp/MCPServerManager.h"
#include "agents/mcp/MCPSheetModels.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QTimer>

using namespace pellory;
using namespace pellory::mcp;

namespace {

// A manager over the shot's own home and settings file, with a few servers and profiles.
MCPServerManager* sampleManager(shot::ShotContext& ctx)
{
    static Settings settings(ctx.homeDir + QStringLiteral("/mcp-shot.ini"));
    auto* manager = new MCPServerManager(MCPServerManager::Options{&settings, nullptr, ctx.homeDir});
    QList<MCPServer> servers = manager->servers();
    servers[1].env[QStringLiteral("GITHUB_PERSONAL_ACCESS_TOKEN")] = QStringLiteral("ghp_example");
    MCPServer linear;
    linear.id = QStringLiteral("0D4C2B9E-5A77-4F1E-9C55-6B3B2A1E0F01");
    linear.name = QStringLiteral("linear");
    linear.command = QStringLiteral("npx");
    linear.args = {QStringLiteral("-y"), QStringLiteral("@linear/mcp-server")};
    linear.env = {{QStringLiteral("LINEAR_API_KEY"), QString()}};
    linear.configTarget = MCPConfigTarget::claudeDesktop;
    linear.notes = QStringLiteral("Issues for the web team");
    servers.append(linear);
    manager->setServers(servers);
    manager->setProfiles({
        MCPProfile{QStringLiteral("P1"), QStringLiteral("Web Project"), {servers[0].id, servers[1].id}, QStringLiteral("~/code/web"), true},
        MCPProfile{QStringLiteral("P2"), QStringLiteral("AI Research"), {servers[2].id}, std::nullopt, false},
    });
    return manager;
}

QObject* managerView(shot::ShotContext& ctx, int tab, const QString& serverId = {})
{
    MCPServerManager* manager = sampleManager(ctx);
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/Mcp/MCPManagerView.qml"),
                                    {{QStringLiteral("manager"), QVariant::fromValue(manager)},
                                     {QStringLiteral("selectedTab"), tab},
                                     {QStringLiteral("selectedServerId"), serverId.isEmpty() ? manager->servers()[1].id : serverId}});
    if (view)
        manager->setParent(view);
    return view;
}

// A popup opens only once the view sits in its window, which the tool does after this returns.
QObject* withSheet(QObject* view, const char* sheet)
{
    if (view) {
        const QString which = QString::fromLatin1(sheet);
        QTimer::singleShot(0, view, [view, which] {
            QMetaObject::invokeMethod(view, "showSheet", Q_ARG(QVariant, which));
        });
    }
    return view;
}

QObject* select(QObject* view, const char* function, const char* id)
{
    if (view)
        QMetaObject::invokeMethod(view, function, Q_ARG(QVariant, QString::fromLatin1(id)));
    return view;
}

} // namespace

PELLORY_SHOT("mcp-servers", "The MCP manager's server list beside a server's detail and preview")
{
    return managerView(ctx, 0);
}

PELLORY_SHOT("mcp-server-edit", "The MCP server edit sheet over the manager, for a server with arguments and a variable")
{
    return withSheet(managerView(ctx, 0), "edit-server");
}

PELLORY_SHOT("mcp-profiles", "The MCP profiles tab with the active profile selected")
{
    return select(managerView(ctx, 1), "selectProfile", "P1");
}

PELLORY_SHOT("mcp-profile-edit", "The MCP profile edit sheet over the profiles tab")
{
    return withSheet(select(managerView(ctx, 1), "selectProfile", "P1"), "edit-profile");
}

PELLORY_SHOT("mcp-registry", "The MCP registry browser with GitHub selected (installed)")
{
    return select(managerView(ctx, 2), "selectRegistryItem", "github");
}

PELLORY_SHOT("mcp-install", "The install sheet of Slack with its two variables over the registry")
{
    return withSheet(select(managerView(ctx, 2), "selectRegistryItem", "slack"), "install");
}

PELLORY_SHOT("mcp-registry-item", "The full detail sheet of Slack over the registry")
{
    return withSheet(select(managerView(ctx, 2), "selectRegistryItem", "slack"), "registry-item");
}
