#pragma once

#include "integrations/github/GitHubRecords.h"
#include "integrations/github/workspace/RepoTabModels.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class AppState;
}

namespace pellory::github {

class GitHubService;
class GitHubRepoCache;

// The seven tabs of the GitHub screen, in the tab bar's order.
enum class GitHubTab { dashboard, prs, issues, commits, history, notifications, actions };

namespace githubtab {
inline constexpr int kCount = 7;
// "Dashboard", "PRs", ...; also the tab's title.
[[nodiscard]] QString rawValue(GitHubTab tab);
[[nodiscard]] QString symbol(GitHubTab tab);
// The tab whose raw value is exactly `text`; none for anything else.
[[nodiscard]] std::optional<GitHubTab> fromRawValue(const QString& text);
// PRs, Issues, Commits, History and Actions: the tabs that need a repository.
[[nodiscard]] bool needsRepository(GitHubTab tab);
} // namespace githubtab

// State of the GitHub screen: the user's repositories, the picked one, the
// tab and the login shown in the header. A successful load also hands the
// list to the shared repository cache. Main thread only.
class GitHubViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the GitHub section")
    Q_PROPERTY(bool hasToken READ hasToken NOTIFY hasTokenChanged)
    Q_PROPERTY(QStringList repoNames READ repoNames NOTIFY reposChanged)
    Q_PROPERTY(int selectedRepoIndex READ selectedRepoIndex WRITE selectRepoAt NOTIFY selectedRepoChanged)
    Q_PROPERTY(QString owner READ owner NOTIFY selectedRepoChanged)
    Q_PROPERTY(QString repoName READ repoName NOTIFY selectedRepoChanged)
    Q_PROPERTY(int selectedTab READ selectedTabIndex WRITE setSelectedTabIndex NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString username READ username NOTIFY usernameChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY cacheChanged)
    Q_PROPERTY(QString lastUpdatedText READ lastUpdatedText NOTIFY cacheChanged)
    Q_PROPERTY(int branchCount READ branchCount NOTIFY branchesChanged)

public:
    struct Dependencies {
        GitHubService* service = nullptr;
        AppState* appState = nullptr;
        GitHubRepoCache* cache = nullptr;
        WorkspaceLinks links;
    };
    // The app's client, state and cache.
    [[nodiscard]] static Dependencies sharedDependencies();

    explicit GitHubViewModel(Dependencies dependencies, QObject* parent = nullptr);

    [[nodiscard]] const QList<GitHubRepo>& repos() const { return m_repos; }
    [[nodiscard]] const std::optional<GitHubRepo>& selectedRepo() const { return m_selectedRepo; }
    void setSelectedRepo(const std::optional<GitHubRepo>& repo);
    [[nodiscard]] GitHubTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(GitHubTab tab);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString username() const { return m_username; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }

    [[nodiscard]] bool hasToken() const;
    [[nodiscard]] QStringList repoNames() const;
    [[nodiscard]] int selectedRepoIndex() const;
    // -1 picks "All Repositories".
    void selectRepoAt(int index);
    [[nodiscard]] QString owner() const;
    [[nodiscard]] QString repoName() const;
    [[nodiscard]] int selectedTabIndex() const { return int(m_selectedTab); }
    void setSelectedTabIndex(int index);
    // [{title, symbol, needsRepository}] in tab order.
    [[nodiscard]] static QVariantList tabs();
    [[nodiscard]] bool isRefreshing() const;
    [[nodiscard]] int branchCount() const { return int(m_branches.size()); }
    // "Not yet refreshed", or "Last updated " and the time since the cache's last refresh.
    [[nodiscard]] QString lastUpdatedText() const;

    QCoro::Task<> loadRepositories();
    // The screen came on: loads now and again on every credentials change.
    Q_INVOKABLE void start();
    Q_INVOKABLE void refreshCache();
    // "Open Settings" of the connect prompt: posts "openGatewaySettings".
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE [[nodiscard]] bool isTabDisabled(int tab) const;
    // A fresh model for `tab`'s screen over owner/repo (Notifications: none
    // needed); null for the Dashboard. The caller's scene owns it.
    Q_INVOKABLE QObject* createTabModel(int tab, const QString& owner, const QString& repo);
    // The selected repository's default branch.
    Q_INVOKABLE [[nodiscard]] QString defaultBranch() const;
    // Loads the selected repository's branches for the creation sheets.
    Q_INVOKABLE void loadBranches();
    QCoro::Task<> loadBranchesTask();
    [[nodiscard]] const QList<GitHubBranch>& branches() const { return m_branches; }
    void setBranches(QList<GitHubBranch> branches);
    // Sheets over the selected repository; the caller's scene owns them.
    Q_INVOKABLE QObject* createBranchSheetModel();
    Q_INVOKABLE QObject* createIssueSheetModel();
    Q_INVOKABLE QObject* createPRSheetModel();

signals:
    void hasTokenChanged();
    void reposChanged();
    void selectedRepoChanged();
    void selectedTabChanged();
    void isLoadingChanged();
    void usernameChanged();
    void cacheChanged();
    void branchesChanged();

private:
    void setRepos(QList<GitHubRepo> repos);
    void setLoading(bool loading);
    void setUsername(const QString& name);

    GitHubService* m_service;
    QPointer<AppState> m_appState;
    GitHubRepoCache* m_cache;
    WorkspaceLinks m_links;
    QList<GitHubRepo> m_repos;
    std::optional<GitHubRepo> m_selectedRepo;
    GitHubTab m_selectedTab = GitHubTab::dashboard;
    bool m_isLoading = false;
    QString m_username;
    QString m_errorMessage;
    bool m_started = false;
    QList<GitHubBranch> m_branches;
};

} // namespace pellory::github
