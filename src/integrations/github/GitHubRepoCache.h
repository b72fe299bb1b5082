#pragma once

// One summary per repository the user works with (open pull requests, the
// latest workflow run, the number of open issues), so several screens can
// show cross-repository figures without each calling GitHub. Callers set
// repos() and call refresh(); nothing is stored on disk. Main thread only.
//
//   auto& cache = GitHubRepoCache::shared();
//   cache.setRepos(repos);
//   startDetached("github cache", cache.refresh());
//   cache.startAutoRefresh();

#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace pellory {
class AppState;
}

namespace pellory::github {

class GitHubService;

class GitHubRepoCache : public QObject {
    Q_OBJECT
public:
    // The summary of one repository; identified by the repository's id.
    // Kept in memory only and never compared.
    struct RepoSnapshot {
        GitHubRepo repo;
        QList<GitHubPR> openPRs;             // empty when the request failed
        std::optional<GitHubWorkflowRun> latestRun; // none when the list was empty or failed
        qint64 openIssueCount = 0;           // 0 when the request failed

        [[nodiscard]] qint64 id() const { return repo.id; }
    };

    // A refresh summarises at most this many repositories, the first ones.
    static constexpr qsizetype kMaxRepos = 15;

    GitHubRepoCache(GitHubService& service, AppState& appState, QObject* parent = nullptr);
    ~GitHubRepoCache() override;

    // Made on first use on the app's client and settings; lives as long as
    // the process.
    [[nodiscard]] static GitHubRepoCache& shared();

    [[nodiscard]] const QList<GitHubRepo>& repos() const { return m_repos; }
    void setRepos(QList<GitHubRepo> repos);

    [[nodiscard]] const QList<RepoSnapshot>& snapshots() const { return m_snapshots; }
    [[nodiscard]] bool isRefreshing() const { return m_isRefreshing; }
    [[nodiscard]] std::optional<QDateTime> lastRefreshedAt() const { return m_lastRefreshedAt; }
    // The running auto-refresh timer; null until startAutoRefresh().
    [[nodiscard]] const QTimer* autoRefreshTimer() const { return m_autoRefreshTimer.get(); }

    // Rebuilds snapshots from the first kMaxRepos repositories, three requests
    // each, all at once. Never fails: a failed request only empties its field.
    // Returns at once when a refresh is already running.
    [[nodiscard]] QCoro::Task<> refresh();

    // Replaces the auto-refresh timer with a new repeating one, its interval
    // read now from the settings; the first tick comes one interval later.
    void startAutoRefresh();

    // Computed from snapshots on every call.
    // Every open pull request, most recently updated first; ties keep the
    // order of snapshots.
    [[nodiscard]] QList<GitHubPR> allOpenPRs() const;
    // Snapshots whose latest run concluded exactly "failure".
    [[nodiscard]] QList<RepoSnapshot> failingSnapshots() const;
    // Open pull requests last updated before seven calendar days ago.
    [[nodiscard]] QList<GitHubPR> stalePRs() const;
    [[nodiscard]] qint64 totalOpenIssues() const;

signals:
    void reposChanged();
    void snapshotsChanged();
    void isRefreshingChanged();
    void lastRefreshedAtChanged();
    void autoRefreshTimerChanged();

private:
    static QCoro::Task<RepoSnapshot> summarise(GitHubService& service, GitHubRepo repo);

    GitHubService& m_service;
    AppState& m_appState;
    QList<GitHubRepo> m_repos;
    QList<RepoSnapshot> m_snapshots;
    bool m_isRefreshing = false;
    std::optional<QDateTime> m_lastRefreshedAt;
    std::unique_ptr<QTimer> m_autoRefreshTimer;
};

} // namespace pellory::github
