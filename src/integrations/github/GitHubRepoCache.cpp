#include "integrations/github/GitHubRepoCache.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "integrations/github/GitHubService.h"
#include "state/AppState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace pellory::github {

namespace {

// Drops the failure of one request: its field stays empty.
template <class T>
QCoro::Task<std::optional<T>> valueOrNone(QCoro::Task<T> request)
{
    try {
        co_return co_await std::move(request);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

GitHubRepoCache::GitHubRepoCache(GitHubService& service, AppState& appState, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_appState(appState)
{
}

GitHubRepoCache::~GitHubRepoCache() = default;

GitHubRepoCache& GitHubRepoCache::shared()
{
    static auto* cache = new GitHubRepoCache(GitHubService::shared(), *AppState::shared());
    return *cache;
}

void GitHubRepoCache::setRepos(QList<GitHubRepo> repos)
{
    if (repos == m_repos)
        return;
    m_repos = std::move(repos);
    emit reposChanged();
}

QCoro::Task<GitHubRepoCache::RepoSnapshot> GitHubRepoCache::summarise(GitHubService& service, GitHubRepo repo)
{
    RepoSnapshot snapshot{repo, {}, std::nullopt, 0};
    const QString owner = repo.owner.login;
    const QString name = repo.name;
    // All three go out before the first is awaited.
    auto pulls = valueOrNone(service.listPullRequests(owner, name, u"open"_s));
    auto runs = valueOrNone(service.listWorkflowRuns(owner, name));
    auto issues = valueOrNone(service.listIssues(owner, name, u"open"_s));
    if (auto list = co_await std::move(pulls))
        snapshot.openPRs = std::move(*list);
    if (auto list = co_await std::move(runs); list && !list->isEmpty())
        snapshot.latestRun = list->first();
    if (auto list = co_await std::move(issues))
        snapshot.openIssueCount = list->size();
    co_return snapshot;
}

QCoro::Task<> GitHubRepoCache::refresh()
{
    // Tested and set before the first suspension, so an overlapping call
    // always sees it.
    if (m_isRefreshing)
        co_return;
    m_isRefreshing = true;
    emit isRefreshingChanged();

    const QList<GitHubRepo> work = m_repos.first(std::min(m_repos.size(), kMaxRepos));
    if (!work.isEmpty()) {
        // Each child adds its snapshot the moment it finishes, so the list
        // is in finish order whatever order the children are awaited in.
        auto collected = std::make_shared<QList<RepoSnapshot>>();
        const auto child = [](GitHubService& service, GitHubRepo repo,
                              std::shared_ptr<QList<RepoSnapshot>> into) -> QCoro::Task<> {
            into->append(co_await summarise(service, std::move(repo)));
        };
        std::vector<QCoro::Task<>> children;
        children.reserve(work.size());
        for (const GitHubRepo& repo : work)
            children.push_back(child(m_service, repo, collected));
        for (auto& task : children)
            co_await std::move(task);

        std::stable_sort(collected->begin(), collected->end(), [](const RepoSnapshot& a, const RepoSnapshot& b) {
            return a.openPRs.size() > b.openPRs.size();
        });
        m_snapshots = std::move(*collected);
        emit snapshotsChanged();
    }

    m_isRefreshing = false;
    emit isRefreshingChanged();
    m_lastRefreshedAt = time::now();
    emit lastRefreshedAtChanged();
}

void GitHubRepoCache::startAutoRefresh()
{
    if (m_autoRefreshTimer) {
        m_autoRefreshTimer->stop();
        m_autoRefreshTimer.reset();
        emit autoRefreshTimerChanged();
    }
    // Stored seconds when above 0, else an hour.
    const double seconds = m_appState.githubRefreshInterval();
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(false);
    timer->setTimerType(Qt::CoarseTimer);
    timer->setInterval(std::chrono::milliseconds(std::llround(seconds * 1000.0)));
    connect(timer.get(), &QTimer::timeout, this, [this] { startDetached("github repo cache", refresh()); });
    timer->start();
    m_autoRefreshTimer = std::move(timer);
    emit autoRefreshTimerChanged();
}

QList<GitHubPR> GitHubRepoCache::allOpenPRs() const
{
    QList<GitHubPR> all;
    for (const RepoSnapshot& snapshot : m_snapshots)
        all.append(snapshot.openPRs);
    std::stable_sort(all.begin(), all.end(), [](const GitHubPR& a, const GitHubPR& b) { return a.updatedAt > b.updatedAt; });
    return all;
}

QList<GitHubRepoCache::RepoSnapshot> GitHubRepoCache::failingSnapshots() const
{
    QList<RepoSnapshot> failing;
    for (const RepoSnapshot& snapshot : m_snapshots) {
        if (snapshot.latestRun && snapshot.latestRun->conclusion == u"failure"_s)
            failing.append(snapshot);
    }
    return failing;
}

QList<GitHubPR> GitHubRepoCache::stalePRs() const
{
    const QDateTime now = time::now();
    // Seven calendar days back in the user's zone; where that day cannot be
    // made, nothing counts as stale.
    QDateTime cutoff = now.toLocalTime().addDays(-7);
    if (!cutoff.isValid())
        cutoff = now;
    QList<GitHubPR> stale;
    for (const GitHubPR& pr : allOpenPRs()) {
        if (pr.updatedAt < cutoff)
            stale.append(pr);
    }
    return stale;
}

qint64 GitHubRepoCache::totalOpenIssues() const
{
    qint64 total = 0;
    for (const RepoSnapshot& snapshot : m_snapshots)
        total += snapshot.openIssueCount;
    return total;
}

} // namespace pellory::github
