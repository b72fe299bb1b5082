#include "app/window/ContentViewModel.h"

#include "dashboard/placeholders/ServiceSources.h"
#include "placeholders/SettingsViewModel.h"
#include "tools/claudepanel/ClaudePanelService.h"
#include "agents/mcp/MCPServerManager.h"
#include "projects/ProjectBrainService.h"
#include "projects/brain/ProjectBrainScreenService.h"
#include "tasks/KanbanViewModel.h"
#include "tools/diff/screens/DiffMergeViewModel.h"
#include "integrations/github/workspace/GitHubViewModel.h"
#include "state/AppNotifications.h"

#include <QFile>
#include <QQmlEngine>

namespace pellory::sectionscreens {

namespace {

const QString placeholderUrl = QStringLiteral("qrc:/Pellory/Placeholders/PlaceholderScreen.qml");

SectionScreen placeholder(AppSection section, const char* screenName, const char* subtitle = "")
{
    return {QUrl(placeholderUrl),
            {{QStringLiteral("title"), appsection::title(section)},
             {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
             {QStringLiteral("iconName"), appsection::iconName(section)},
             {QStringLiteral("screenName"), QString::fromLatin1(screenName)}}};
}

// A real screen when the app has it, else its placeholder.
SectionScreen realOr(const char* url, SectionScreen fallback)
{
    const QUrl real(QString::fromLatin1(url));
    if (hasQml(real))
        return {real, {}};
    return fallback;
}

// The Claude Code panel over the shared service, matching folders against
// the projects the dashboard's project store has read.
SectionScreen claudePanelScreen()
{
    claude::ClaudePanelService::setProjectProvider(
        [] { return projects::ProjectStore::shared().projects(); });
    return {QUrl(QStringLiteral("qrc:/Pellory/ClaudePanel/ClaudePanelView.qml")),
            {{QStringLiteral("service"), QVariant::fromValue(&claude::ClaudePanelService::shared())}}};
}

// The diff and merge tools over the shared comparison service; the QML
// engine frees the screen's model with the screen.
SectionScreen diffMergeScreen()
{
    auto* model = new diff::DiffMergeViewModel(&diff::DiffMergeViewModel::sharedService());
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return {QUrl(QStringLiteral("qrc:/Pellory/DiffMerge/DiffMergeView.qml")),
            {{QStringLiteral("viewModel"), QVariant::fromValue(model)}}};
}

// The GitHub section with its own model over the app's client, cache and
// state; the QML engine frees the model with the screen.
SectionScreen githubScreen()
{
    auto* model = new github::GitHubViewModel(github::GitHubViewModel::sharedDependencies());
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return {QUrl(QStringLiteral("qrc:/Pellory/Integrations/GitHub/Workspace/GitHubView.qml")),
            {{QStringLiteral("viewModel"), QVariant::fromValue(model)}}};
}

// The project brain screen over the shared brain service; the QML engine
// frees the screen's adapter with the screen.
SectionScreen projectBrainScreen()
{
    auto* service = new projects::ProjectBrainScreenService(&projects::ProjectBrainService::shared());
    QQmlEngine::setObjectOwnership(service, QQmlEngine::JavaScriptOwnership);
    return {QUrl(QStringLiteral("qrc:/Pellory/Projects/Brain/ProjectBrainScreen.qml")),
            {{QStringLiteral("service"), QVariant::fromValue(static_cast<projects::BrainScreenService*>(service))}}};
}

} // namespace

// The task board over the app's shared services; each screen gets its own
// model, which the QML engine frees with the screen.
SectionScreen kanbanScreen(AppState* state)
{
    auto deps = tasks::KanbanViewModel::sharedDependencies();
    if (state)
        deps.appState = state;
    auto* model = new tasks::KanbanViewModel(deps);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return {QUrl(QStringLiteral("qrc:/Pellory/Tasks/KanbanView.qml")),
            {{QStringLiteral("viewModel"), QVariant::fromValue(model)}}};
}

bool hasQml(const QUrl& url)
{
    if (url.scheme() != QLatin1String("qrc"))
        return false;
    return QFile::exists(u':' + url.path());
}

SectionScreen screenFor(AppSection section)
{
    switch (section) {
    case AppSection::dashboard:
        return realOr("qrc:/Pellory/Dashboard/DashboardView.qml", placeholder(section, "DashboardView"));
    case AppSection::projectManagement: return kanbanScreen();
    case AppSection::github: return githubScreen();
    case AppSection::bitbucket: return placeholder(section, "BitbucketView");
    case AppSection::aiAssistant:
        return realOr("qrc:/Pellory/Agents/chat/ChatView.qml", placeholder(section, "ChatView"));
    case AppSection::vuvuzeriHub: return {QUrl(QStringLiteral("qrc:/Pellory/Hub/MarrowbyHubView.qml")), {}};
    case AppSection::focusMode:
        return {QUrl(QStringLiteral("qrc:/Pellory/Focus/FocusModeView.qml")), {}};
    case AppSection::teamFeed: return placeholder(section, "TeamFeedView");
    case AppSection::projectBrain: return projectBrainScreen();
    case AppSection::deploymentRadar:
        return realOr("qrc:/Pellory/Deployments/DeploymentRadarView.qml", placeholder(section, "DeploymentRadarView"));
    case AppSection::mcpManager:
        return {QUrl(QStringLiteral("qrc:/Pellory/Agents/Mcp/MCPManagerView.qml")),
                {{QStringLiteral("manager"), QVariant::fromValue(&mcp::MCPServerManager::shared())}}};
    case AppSection::integrationsHub: return placeholder(section, "IntegrationsHubView");
    case AppSection::vault: return {QUrl(QStringLiteral("qrc:/Pellory/Vault/ObsidianHubView.qml")), {}};
    case AppSection::envVault: return {QUrl(QStringLiteral("qrc:/Pellory/EnvVault/EnvVaultView.qml")), {}};
    case AppSection::weeklyInsight: return {QUrl(QStringLiteral("qrc:/Pellory/Weekly/WeeklyInsightView.qml")), {}};
    case AppSection::localDevEnv:
        return realOr("qrc:/Pellory/DevEnv/LocalDevEnvView.qml", placeholder(section, "LocalDevEnvView"));
    case AppSection::googleDrive:
        return {QUrl(QStringLiteral("qrc:/Pellory/Integrations/Google/Drive/GoogleDriveView.qml")), {}};
    case AppSection::gmailDashboard: return placeholder(section, "GmailDashboardView");
    case AppSection::calendarDashboard:
        return {QUrl(QStringLiteral("qrc:/Pellory/Integrations/Google/Calendar/CalendarDashboardView.qml")), {}};
    case AppSection::sheetsDashboard: return placeholder(section, "GoogleSheetsDashboardView");
    case AppSection::docsDashboard: return placeholder(section, "GoogleDocsDashboardView");
    case AppSection::diffMerge: return diffMergeScreen();
    case AppSection::stripeDashboard:
        return {QUrl(QStringLiteral("qrc:/Pellory/Integrations/Stripe/Screen/StripeDetailView.qml")), {}};
    case AppSection::firebaseDashboard: return placeholder(section, "FirebaseDetailView");
    case AppSection::claudePanel: return claudePanelScreen();
    case AppSection::browser:
        return realOr("qrc:/Pellory/Browser/BrowserView.qml", placeholder(section, "BrowserView"));
    case AppSection::settings:
        // The same settings content as the Settings window, over the shared view model.
        return {QUrl(QStringLiteral("qrc:/Pellory/Placeholders/SettingsView.qml")),
                {{QStringLiteral("vm"), QVariant::fromValue(placeholder::SettingsViewModel::shared())}}};
    }
    return placeholder(section, "Screen");
}

SectionScreen customItemScreen(const CustomMenuItem& item)
{
    return {QUrl(QStringLiteral("qrc:/Pellory/App/window/CustomItemScreen.qml")), {{QStringLiteral("itemID"), item.id}}};
}

} // namespace pellory::sectionscreens

namespace pellory {

ContentViewModel::ContentViewModel(QObject* parent)
    : QObject(parent)
{
    connect(AppNotifications::shared(), &AppNotifications::quickLauncherRequested, this,
            &ContentViewModel::toggleQuickLauncher);
}

void ContentViewModel::setAppState(AppState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        m_state->disconnect(this);
    m_state = state;
    if (m_state) {
        connect(m_state, &ShellState::selectedSectionChanged, this, &ContentViewModel::refresh);
        connect(m_state, &ShellState::selectedCustomItemIDChanged, this, &ContentViewModel::refresh);
        connect(m_state, &ShellState::sidebarConfigChanged, this, &ContentViewModel::refresh);
    }
    emit appStateChanged();
    refresh();
}

void ContentViewModel::refresh()
{
    if (!m_state)
        return;
    const AppSection section = m_state->selectedSection();
    SectionScreen screen;
    QString identity = appsection::rawValue(section);
    const auto custom = section == AppSection::browser ? m_state->selectedCustomItem() : std::nullopt;
    if (custom) {
        screen = sectionscreens::customItemScreen(*custom);
        screen.properties.insert(QStringLiteral("appState"), QVariant::fromValue(m_state.data()));
        identity += u':' + custom->id;
    } else {
        screen = section == AppSection::projectManagement ? sectionscreens::kanbanScreen(m_state.data())
                                                          : sectionscreens::screenFor(section);
        if (section == AppSection::vuvuzeriHub || section == AppSection::settings || section == AppSection::browser
            || section == AppSection::vault)
            screen.properties.insert(QStringLiteral("appState"), QVariant::fromValue(m_state.data()));
    }
    if (identity == m_identity)
        return;
    m_identity = identity;
    m_screen = screen;
    emit screenChanged();
}

void ContentViewModel::setShowQuickLauncher(bool show)
{
    if (show == m_showQuickLauncher)
        return;
    m_showQuickLauncher = show;
    emit showQuickLauncherChanged();
}

void ContentViewModel::toggleQuickLauncher()
{
    setShowQuickLauncher(!m_showQuickLauncher);
}

} // namespace pellory
