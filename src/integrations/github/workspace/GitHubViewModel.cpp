#include "integrations/github/workspace/GitHubViewModel.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "core/time/RelativeTime.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/GitHubService.h"
#include "integrations/github/workspace/GitHubNotificationsModel.h"
#include "integrations/github/workspace/GitTimelineModel.h"
#include "integrations/github/workspace/NewBranchSheetModel.h"
#include "integrations/github/workspace/NewIssueSheetModel.h"
#include "integrations/github/workspace/NewPRSheetModel.h"
#include "state/AppNotifications.h"
#include "state/AppState.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <array>
#include <exception>

using namespace Qt::StringLiterals;

namespace pellory::github {

namespace githubtab {

namespace {
struct TabInfo {
    GitHubTab tab;
    const char* raw;
    const char* symbol;
    bool needsRepository;
};
constexpr std::array<TabInfo, kCount> kTabs{{
    {GitHubTab::dashboard, "Dashboard", "square.grid.2x2", false},
    {GitHubTab::prs, "PRs", "arrow.triangle.merge", true},
    {GitHubTab::issues, "Issues", "exclamationmark.circle", true},
    {GitHubTab::commits, "Commits", "arrow.triangle.branch", true},
    {GitHubTab::history, "History", "clock.arrow.circlepath", true},
    {GitHubTab::notifications, "Notifications", "bell", false},
    {GitHubTab::actions, "Actions", "gearshape.2", true},
}};
} // namespace

QString rawValue(GitHubTab tab) { return QString::fromLatin1(kTabs[size_t(tab)].raw); }
QString symbol(GitHubTab tab) { return QString::fromLatin1(kTabs[size_t(tab)].symbol); }
bool needsRepository(GitHubTab tab) { return kTabs[size_t(tab)].needsRepository; }

std::optional<GitHubTab> fromRawValue(const QString& text)
{
    for (const auto& info : kTabs)
        if (text == QLatin1String(info.raw))
            return info.tab;
    return std::nullopt;
}

} // namespace githubtab

GitHubViewModel::Dependencies GitHubViewModel::sharedDependencies()
{
    return {&GitHubService::shared(), AppState::shared(), &GitHubRepoCache::shared(), WorkspaceLinks::shared()};
}

GitHubViewModel::GitHubViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_service(dependencies.service)
    , m_appState(dependencies.appState)
    , m_cache(dependencies.cache)
    , m_links(std::move(dependencies.links))
{
    if (m_appState)
        connect(m_appState, &AppState::githubTokenChanged, this, &GitHubViewModel::hasTokenChanged);
    if (m_cache) {
        connect(m_cache, &GitHubRepoCache::isRefreshingChanged, this, &GitHubViewModel::cacheChanged);
        connect(m_cache, &GitHubRepoCache::lastRefreshedAtChanged, this, &GitHubViewModel::cacheChanged);
    }
}

void GitHubViewModel::setSelectedRepo(const std::optional<GitHubRepo>& repo)
{
    if (repo == m_selectedRepo)
        return;
    m_selectedRepo = repo;
    emit selectedRepoChanged();
}

void GitHubViewModel::setSelectedTab(GitHubTab tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

void GitHubViewModel::setRepos(QList<GitHubRepo> repos)
{
    if (repos == m_repos)
        return;
    m_repos = std::move(repos);
    emit reposChanged();
}

void GitHubViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void GitHubViewModel::setUsername(const QString& name)
{
    if (name == m_username)
        return;
    m_username = name;
    emit usernameChanged();
}

bool GitHubViewModel::hasToken() const
{
    return m_appState && !m_appState->githubToken().isEmpty();
}

QStringList GitHubViewModel::repoNames() const
{
    QStringList names;
    names.reserve(m_repos.size());
    for (const auto& repo : m_repos)
        names.append(repo.fullName);
    return names;
}

int GitHubViewModel::selectedRepoIndex() const
{
    if (!m_selectedRepo)
        return -1;
    return int(m_repos.indexOf(*m_selectedRepo));
}

void GitHubViewModel::selectRepoAt(int index)
{
    if (index < 0 || index >= m_repos.size())
        setSelectedRepo(std::nullopt);
    else
        setSelectedRepo(m_repos.at(index));
    // Back to the dashboard when "All Repositories" leaves a tab that needs one.
    if (!m_selectedRepo && githubtab::needsRepository(m_selectedTab))
        setSelectedTab(GitHubTab::dashboard);
}

QString GitHubViewModel::owner() const
{
    return m_selectedRepo ? m_selectedRepo->owner.login : QString();
}

QString GitHubViewModel::repoName() const
{
    return m_selectedRepo ? m_selectedRepo->name : QString();
}

void GitHubViewModel::setSelectedTabIndex(int index)
{
    if (index >= 0 && index < githubtab::kCount)
        setSelectedTab(GitHubTab(index));
}

QVariantList GitHubViewModel::tabs()
{
    QVariantList list;
    for (int i = 0; i < githubtab::kCount; ++i) {
        const auto tab = GitHubTab(i);
        list.append(QVariantMap{{u"title"_s, githubtab::rawValue(tab)},
                                {u"symbol"_s, githubtab::symbol(tab)},
                                {u"needsRepository"_s, githubtab::needsRepository(tab)}});
    }
    return list;
}

bool GitHubViewModel::isTabDisabled(int tab) const
{
    return !m_selectedRepo && tab >= 0 && tab < githubtab::kCount && githubtab::needsRepository(GitHubTab(tab));
}

QObject* GitHubViewModel::createTabModel(int tab, const QString& owner, const QString& repo)
{
    QObject* model = nullptr;
    switch (GitHubTab(tab)) {
    case GitHubTab::dashboard: return nullptr;
    case GitHubTab::prs: model = new GitHubPRListModel(*m_service, m_links, owner, repo); break;
    case GitHubTab::issues: model = new GitHubIssuesModel(*m_service, owner, repo); break;
    case GitHubTab::commits: model = new GitHubCommitsModel(*m_service, m_links, owner, repo); break;
    case GitHubTab::history: model = new GitTimelineModel(*m_service, m_links, owner, repo); break;
    case GitHubTab::notifications: model = new GitHubNotificationsModel(*m_service); break;
    case GitHubTab::actions: model = new GitHubActionsModel(*m_service, owner, repo); break;
    }
    if (model)
        QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QString GitHubViewModel::defaultBranch() const
{
    return m_selectedRepo ? m_selectedRepo->defaultBranch : QString();
}

void GitHubViewModel::setBranches(QList<GitHubBranch> branches)
{
    if (branches == m_branches)
        return;
    m_branches = std::move(branches);
    emit branchesChanged();
}

void GitHubViewModel::loadBranches()
{
    startDetached("github.branches", loadBranchesTask());
}

QCoro::Task<> GitHubViewModel::loadBranchesTask()
{
    if (!m_selectedRepo) {
        setBranches({});
        co_return;
    }
    const GitHubRepo repo = *m_selectedRepo;
    QPointer<GitHubViewModel> self(this);
    QList<GitHubBranch> branches;
    try {
        auto request = m_service->listBranches(repo.owner.login, repo.name);
        branches = co_await std::move(request);
    } catch (...) {
        // The sheets then offer no branch.
    }
    if (self && m_selectedRepo == repo)
        setBranches(std::move(branches));
}

QObject* GitHubViewModel::createBranchSheetModel()
{
    auto* model = new NewBranchSheetModel(*m_service, owner(), repoName(), m_branches);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QObject* GitHubViewModel::createIssueSheetModel()
{
    auto* model = new NewIssueSheetModel(*m_service, owner(), repoName());
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QObject* GitHubViewModel::createPRSheetModel()
{
    auto* model = new NewPRSheetModel(*m_service, owner(), repoName(), m_branches, defaultBranch());
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

bool GitHubViewModel::isRefreshing() const
{
    return m_cache && m_cache->isRefreshing();
}

QString GitHubViewModel::lastUpdatedText() const
{
    const auto last = m_cache ? m_cache->lastRefreshedAt() : std::nullopt;
    if (!last)
        return u"Not yet refreshed"_s;
    return u"Last updated "_s
        + time::relativePhrase(*last, time::RelativePresentation::Numeric, time::RelativeUnits::Abbreviated);
}

void GitHubViewModel::start()
{
    if (!m_started) {
        m_started = true;
        connect(AppNotifications::shared(), &AppNotifications::githubCredentialsChanged, this,
                [this] { startDetached("github.loadRepositories", loadRepositories()); });
    }
    startDetached("github.loadRepositories", loadRepositories());
}

void GitHubViewModel::openSettings()
{
    AppNotifications::shared()->post(u"openGatewaySettings"_s);
}

void GitHubViewModel::refreshCache()
{
    if (m_cache)
        startDetached("github.cacheRefresh", m_cache->refresh());
}

QCoro::Task<> GitHubViewModel::loadRepositories()
{
    if (m_isLoading)
        co_return;
    m_errorMessage.clear();
    if (!hasToken()) {
        setRepos({});
        setSelectedRepo(std::nullopt);
        setUsername({});
        // The screen's reaction to the selection going away.
        if (githubtab::needsRepository(m_selectedTab))
            setSelectedTab(GitHubTab::dashboard);
        co_return;
    }
    setLoading(true);
    QPointer<GitHubViewModel> self(this);
    std::optional<QList<GitHubRepo>> loaded;
    try {
        auto request = m_service->request<QList<GitHubRepo>>(
            u"user/repos?per_page=100&sort=updated&affiliation=owner,collaborator"_s);
        loaded = co_await std::move(request);
    } catch (const GitHubError& error) {
        if (self)
            m_errorMessage = error.description();
    } catch (const Cancelled&) {
    } catch (const std::exception& error) {
        if (self)
            m_errorMessage = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (!loaded) {
        setLoading(false);
        co_return;
    }
    setRepos(std::move(*loaded));
    if (m_appState && m_appState->pendingGitHubRepo()) {
        const QString pending = *m_appState->pendingGitHubRepo();
        m_appState->setPendingGitHubRepo(std::nullopt);
        for (const auto& repo : std::as_const(m_repos)) {
            if (repo.fullName == pending) {
                setSelectedRepo(repo);
                setSelectedTab(GitHubTab::dashboard);
                break;
            }
        }
    }
    if (m_cache) {
        m_cache->setRepos(m_repos);
        if (m_cache->snapshots().isEmpty()) {
            auto refresh = m_cache->refresh();
            co_await std::move(refresh);
            if (!self)
                co_return;
        }
        m_cache->startAutoRefresh();
    }
    std::optional<GitHubUser> user;
    try {
        auto request = m_service->request<GitHubUser>(u"user"_s);
        user = co_await std::move(request);
    } catch (...) {
        // The header keeps or falls back to a name below.
    }
    if (!self)
        co_return;
    if (user)
        setUsername(user->login);
    else if (m_username.isEmpty())
        setUsername(m_repos.isEmpty() ? u"PAT User"_s : m_repos.first().owner.login);
    setLoading(false);
}

} // namespace pellory::github
