#pragma once

#include "data/database/Records.h"
#include "engine/protocol/AgentRecords.h"
#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pellory {
class AppState;
}
namespace pellory::data {
class IntegrationsService;
}
namespace pellory::diff {
class FilePicker;
}
namespace pellory::github {
class GitHubService;
}
namespace pellory::vercel {
class VercelService;
}

namespace pellory::projects {

class ProjectStore;

// The "New Project" sheet's state and its creation flow: a project made from
// a local folder (with an optional `git init`) or cloned from a git address,
// saved to the project store, given its manifest and registered with the
// engine. A creation runs on after the sheet (and this model) are gone.
// Main thread.
class NewProjectSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "local" or "git".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName WRITE setProjectName NOTIFY changed)
    Q_PROPERTY(QString projectDescription READ projectDescription WRITE setProjectDescription NOTIFY changed)
    // Empty: none chosen.
    Q_PROPERTY(QString selectedFolderPath READ selectedFolderPath NOTIFY changed)
    Q_PROPERTY(bool folderHasGit READ folderHasGit NOTIFY changed)
    Q_PROPERTY(bool enableGit READ enableGit WRITE setEnableGit NOTIFY changed)
    Q_PROPERTY(QString gitURL READ gitURL WRITE setGitURL NOTIFY changed)
    Q_PROPERTY(QString cloneDestPath READ cloneDestPath NOTIFY changed)
    Q_PROPERTY(bool cloneDestIsEmpty READ cloneDestIsEmpty NOTIFY changed)
    Q_PROPERTY(bool importOpenOnly READ importOpenOnly WRITE setImportOpenOnly NOTIFY changed)
    Q_PROPERTY(bool includeHistorical READ includeHistorical WRITE setIncludeHistorical NOTIFY changed)
    // [{label, isPrivate}] in the order GitHub sent them.
    Q_PROPERTY(QVariantList repos READ repoEntries NOTIFY changed)
    // Index into repos; -1: none picked.
    Q_PROPERTY(int selectedRepoIndex READ selectedRepoIndex WRITE setSelectedRepoIndex NOTIFY changed)
    Q_PROPERTY(bool isLoadingRepos READ isLoadingRepos NOTIFY changed)
    Q_PROPERTY(bool hasGitHubToken READ hasGitHubToken NOTIFY changed)
    Q_PROPERTY(bool showDeploymentSection READ showDeploymentSection WRITE setShowDeploymentSection NOTIFY changed)
    // "vercel", "railway", "netlify", "firebase": those connected, in that order.
    Q_PROPERTY(QStringList connectedDeploymentPlatforms READ connectedDeploymentPlatforms NOTIFY changed)
    // [{id, name}] of the projects the Vercel service holds.
    Q_PROPERTY(QVariantList vercelProjects READ vercelProjects NOTIFY changed)
    Q_PROPERTY(QString linkedVercelId READ linkedVercelId WRITE setLinkedVercelId NOTIFY changed)
    Q_PROPERTY(QString linkedRailwayId READ linkedRailwayId WRITE setLinkedRailwayId NOTIFY changed)
    Q_PROPERTY(QString linkedNetlifyId READ linkedNetlifyId WRITE setLinkedNetlifyId NOTIFY changed)
    Q_PROPERTY(QString linkedFirebaseId READ linkedFirebaseId WRITE setLinkedFirebaseId NOTIFY changed)
    // The Discord block stays hidden while linking creates nothing.
    Q_PROPERTY(bool showsDiscordBlock READ showsDiscordBlock CONSTANT)
    Q_PROPERTY(bool discordCreateChannel READ discordCreateChannel WRITE setDiscordCreateChannel NOTIFY changed)
    Q_PROPERTY(QString discordChannelName READ discordChannelName WRITE setDiscordChannelName NOTIFY changed)
    Q_PROPERTY(QString discordGroupPolicy READ discordGroupPolicy WRITE setDiscordGroupPolicy NOTIFY changed)
    Q_PROPERTY(QString discordDisplayName READ discordDisplayName NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(QString workingMessage READ workingMessage NOTIFY changed)
    // Empty: no failure shown.
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY changed)
    Q_PROPERTY(bool didSucceed READ didSucceed NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    enum class Mode { local, git };

    struct Dependencies {
        ProjectStore* store = nullptr;
        AppState* appState = nullptr;
        github::GitHubService* github = nullptr;
        diff::FilePicker* picker = nullptr;
        data::IntegrationsService* integrations = nullptr;
        vercel::VercelService* vercel = nullptr;
        // Seconds before a successful sheet closes (0.8 in the app).
        std::chrono::milliseconds closeDelay{800};
    };

    // The app's shared services and an open panel of its own.
    explicit NewProjectSheetModel(QObject* parent = nullptr);
    explicit NewProjectSheetModel(Dependencies dependencies, QObject* parent = nullptr);
    ~NewProjectSheetModel() override;

    [[nodiscard]] QString mode() const { return m_mode == Mode::git ? QStringLiteral("git") : QStringLiteral("local"); }
    void setMode(const QString& mode);
    [[nodiscard]] QString projectName() const { return m_projectName; }
    void setProjectName(const QString& name);
    [[nodiscard]] QString projectDescription() const { return m_projectDescription; }
    void setProjectDescription(const QString& text);
    [[nodiscard]] QString selectedFolderPath() const { return m_selectedFolder.value_or(QString()); }
    [[nodiscard]] bool folderHasGit() const;
    [[nodiscard]] bool enableGit() const { return m_enableGit; }
    void setEnableGit(bool on);
    [[nodiscard]] QString gitURL() const { return m_gitURL; }
    void setGitURL(const QString& url);
    [[nodiscard]] QString cloneDestPath() const { return m_cloneDest.value_or(QString()); }
    [[nodiscard]] bool cloneDestIsEmpty() const { return m_cloneDestIsEmpty; }
    [[nodiscard]] bool importOpenOnly() const { return m_importOpenOnly; }
    void setImportOpenOnly(bool on);
    [[nodiscard]] bool includeHistorical() const { return m_includeHistorical; }
    void setIncludeHistorical(bool on);
    [[nodiscard]] QVariantList repoEntries() const;
    [[nodiscard]] const QList<github::GitHubRepo>& repos() const { return m_repos; }
    void setRepos(const QList<github::GitHubRepo>& repos);
    [[nodiscard]] int selectedRepoIndex() const;
    void setSelectedRepoIndex(int index);
    void setSelectedRepo(const std::optional<github::GitHubRepo>& repo);
    [[nodiscard]] const std::optional<github::GitHubRepo>& selectedRepo() const { return m_selectedRepo; }
    [[nodiscard]] bool isLoadingRepos() const { return m_isLoadingRepos; }
    [[nodiscard]] bool hasGitHubToken() const;
    [[nodiscard]] bool showDeploymentSection() const { return m_showDeploymentSection; }
    void setShowDeploymentSection(bool on);
    [[nodiscard]] QStringList connectedDeploymentPlatforms() const;
    [[nodiscard]] QVariantList vercelProjects() const;
    [[nodiscard]] QString linkedVercelId() const { return m_linkedVercelId; }
    void setLinkedVercelId(const QString& id);
    [[nodiscard]] QString linkedRailwayId() const { return m_linkedRailwayId; }
    void setLinkedRailwayId(const QString& id);
    [[nodiscard]] QString linkedNetlifyId() const { return m_linkedNetlifyId; }
    void setLinkedNetlifyId(const QString& id);
    [[nodiscard]] QString linkedFirebaseId() const { return m_linkedFirebaseId; }
    void setLinkedFirebaseId(const QString& id);
    [[nodiscard]] static bool showsDiscordBlock() { return false; }
    [[nodiscard]] bool discordCreateChannel() const { return m_discordCreateChannel; }
    void setDiscordCreateChannel(bool on);
    [[nodiscard]] QString discordChannelName() const { return m_discordChannelName; }
    void setDiscordChannelName(const QString& name);
    [[nodiscard]] const std::optional<QString>& discordAgentId() const { return m_discordAgentId; }
    void setDiscordAgentId(const std::optional<QString>& id);
    [[nodiscard]] QString discordGroupPolicy() const { return m_discordGroupPolicy; }
    void setDiscordGroupPolicy(const QString& policy);
    [[nodiscard]] QString discordDisplayName() const;
    [[nodiscard]] const QList<engine::AgentSummary>& availableAgents() const { return m_availableAgents; }
    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] QString workingMessage() const { return m_workingMessage; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool didSucceed() const { return m_didSucceed; }
    [[nodiscard]] bool canCreate() const;

    // What creation would build and send, from the present state.
    [[nodiscard]] data::HVProject projectRecord(const QString& folderPath, bool gitEnabled) const;
    // The engine body: "description" only when not empty, "repo_url" only in git mode, never "owner".
    [[nodiscard]] QJsonObject registrationBody(const data::HVProject& project) const;
    struct DiscordRequest {
        QString projectName;
        std::optional<QString> channelNameOverride;
        std::optional<QString> agentIdOverride;
        std::optional<QString> groupPolicyOverride;
    };
    [[nodiscard]] DiscordRequest discordRequest() const;
    // Whether the Discord step runs after a successful creation.
    [[nodiscard]] bool runsDiscordStep() const;

    // The repositories (with a token), the engine's agents and the Discord defaults.
    QCoro::Task<> loadInitialData();
    Q_INVOKABLE void startLoading();
    QCoro::Task<> chooseProjectFolder();
    QCoro::Task<> chooseCloneDestination();
    Q_INVOKABLE void startChooseProjectFolder();
    Q_INVOKABLE void startChooseCloneDestination();
    // Takes a folder as the open panel would give it.
    void takeProjectFolder(const QString& path);
    void takeCloneDestination(const QString& path);
    // Hidden entries (names starting with ".") do not count; an unreadable folder is empty.
    [[nodiscard]] static bool isDirectoryEmpty(const QString& path);

    // Runs the whole flow; ends after the close (or the failure).
    QCoro::Task<> createProject();
    Q_INVOKABLE void startCreate();

signals:
    void changed();
    // The sheet should close (after a success).
    void closeRequested();

public:
    // The inputs a creation works from, taken when it starts.
    struct Inputs {
        Mode mode = Mode::local;
        QString projectName;
        QString projectDescription;
        std::optional<QString> folder;
        bool enableGit = false;
        QString gitURL;
        std::optional<QString> cloneDest;
        bool repoPicked = false;
        QString linkedVercelId, linkedRailwayId, linkedNetlifyId, linkedFirebaseId;
        bool discordCreateChannel = true;
        QString discordChannelName;
        std::optional<QString> discordAgentId;
        QString discordGroupPolicy;
    };
    [[nodiscard]] Inputs inputs() const;

private:
    [[nodiscard]] static data::HVProject buildRecord(const Inputs& in, const QString& folderPath, bool gitEnabled,
                                                     vercel::VercelService* vercel);
    [[nodiscard]] static QJsonObject buildRegistrationBody(const Inputs& in, const data::HVProject& project);
    static QCoro::Task<> createLocalProject(Inputs in, Dependencies deps, QPointer<NewProjectSheetModel> self);
    static QCoro::Task<> cloneAndCreateProject(Inputs in, Dependencies deps, QPointer<NewProjectSheetModel> self);
    static void finishRecord(const Inputs& in, const data::HVProject& project, const QString& folder, Dependencies deps);
    void setWorking(bool working);
    void setWorkingMessage(const QString& message);
    void setError(const std::optional<QString>& message);
    void onSelectedRepoChanged();
    void onGitURLChanged();

    Dependencies m_deps;
    std::unique_ptr<diff::FilePicker> m_ownPicker;

    Mode m_mode = Mode::local;
    QString m_projectName;
    QString m_projectDescription;
    std::optional<QString> m_selectedFolder;
    bool m_enableGit = false;
    QString m_gitURL;
    std::optional<QString> m_cloneDest;
    bool m_importOpenOnly = true;
    bool m_includeHistorical = false;
    bool m_cloneDestIsEmpty = true;
    QList<github::GitHubRepo> m_repos;
    std::optional<github::GitHubRepo> m_selectedRepo;
    bool m_isLoadingRepos = false;
    bool m_showDeploymentSection = false;
    QString m_linkedVercelId;
    QString m_linkedRailwayId;
    QString m_linkedNetlifyId;
    QString m_linkedFirebaseId;
    bool m_discordCreateChannel = true;
    QString m_discordChannelName;
    std::optional<QString> m_discordAgentId;
    QString m_discordGroupPolicy = QStringLiteral("all");
    QList<engine::AgentSummary> m_availableAgents;
    bool m_isWorking = false;
    QString m_workingMessage;
    std::optional<QString> m_errorMessage;
    bool m_didSucceed = false;
};

} // namespace pellory::projects
