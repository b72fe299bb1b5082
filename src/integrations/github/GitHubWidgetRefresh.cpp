#include "integrations/github/GitHubWidgetRefresh.h"

#include "core/async/Cancelled.h"
#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/GitHubService.h"
#include "state/AppState.h"
#include "widgets/shared/GitHubActionsSnapshot.h"
#include "widgets/shared/GitHubNotificationsSnapshot.h"
#include "widgets/shared/PRReviewQueueSnapshot.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <algorithm>
#include <exception>

namespace pellory::github {

using widgets::GitHubActionsSnapshot;
using widgets::GitHubNotificationsSnapshot;
using widgets::WidgetSnapshotStore;

QString timeAgo(const QDateTime& stamp, const QDateTime& now)
{
    // Whole seconds, the fraction dropped.
    const qint64 seconds = stamp.msecsTo(now) / 1000;
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return QStringLiteral("%1m ago").arg(seconds / 60);
    if (seconds < 86400)
        return QStringLiteral("%1h ago").arg(seconds / 3600);
    return QStringLiteral("%1d ago").arg(seconds / 86400);
}

void refreshGitHubActions(const AppState& appState, const GitHubRepoCache& cache, const QDateTime& now)
{
    GitHubActionsSnapshot snapshot{{}, 0, 1.0, false, now};
    if (!appState.githubToken().isEmpty()) {
        qint64 runs = 0;
        qint64 succeeded = 0;
        for (const GitHubRepoCache::RepoSnapshot& repo : cache.snapshots()) {
            if (!repo.latestRun)
                continue;
            const GitHubWorkflowRun& run = *repo.latestRun;
            ++runs;
            if (run.status == u"in_progress" || run.status == u"queued")
                ++snapshot.runningCount;
            if (run.conclusion == u"success")
                ++succeeded;
            if (run.conclusion == u"failure") {
                snapshot.failingWorkflows.append({
                    run.id,
                    run.name.value_or(QStringLiteral("Workflow")),
                    repo.repo.name,
                    // Runs from before GitHub reported the branch count as main's.
                    run.headBranch.value_or(QStringLiteral("main")),
                    QStringLiteral("failure"),
                    timeAgo(run.updatedAt, now),
                    run.id,
                });
            }
        }
        if (runs > 0)
            snapshot.successRateToday = double(succeeded) / double(runs);
        snapshot.isConnected = true;
    }
    WidgetSnapshotStore::write(snapshot, QString(widgets::SnapshotKey::githubActions));
}

namespace {

// The CI state of a repository's latest run; texts compared exactly.
widgets::PRReviewCIStatus ciStatusOf(const std::optional<GitHubWorkflowRun>& run)
{
    using widgets::PRReviewCIStatus;
    if (!run)
        return PRReviewCIStatus::none;
    if (run->conclusion) {
        if (*run->conclusion == u"success")
            return PRReviewCIStatus::passing;
        if (*run->conclusion == u"failure")
            return PRReviewCIStatus::failing;
        return PRReviewCIStatus::none;
    }
    return run->status == u"in_progress" ? PRReviewCIStatus::pending : PRReviewCIStatus::none;
}

} // namespace

void refreshPRReviewQueue(const AppState& appState, const GitHubRepoCache& cache, const QDateTime& now)
{
    using widgets::PRReviewQueueSnapshot;
    PRReviewQueueSnapshot snapshot{{}, {}, false, {}};
    if (!appState.githubToken().isEmpty()) {
        snapshot.isConnected = true;
        const QString login = appState.githubUsername().value_or(QString()).toLower();
        for (const GitHubPR& pr : cache.allOpenPRs()) {
            // Without a login of their own every pull request is someone else's.
            const bool mine = !login.isEmpty() && pr.user.login.toLower() == login;
            QList<PRReviewQueueSnapshot::PRItem>& list = mine ? snapshot.myOpenPRs : snapshot.reviewRequested;
            if (list.size() >= (mine ? 5 : 10))
                continue;
            const GitHubRepoCache::RepoSnapshot* home = nullptr;
            for (const GitHubRepoCache::RepoSnapshot& repo : cache.snapshots()) {
                const bool holds = std::any_of(repo.openPRs.cbegin(), repo.openPRs.cend(),
                                               [&](const GitHubPR& open) { return open.id == pr.id; });
                if (holds) {
                    home = &repo;
                    break;
                }
            }
            list.append({
                pr.id,
                pr.title,
                home ? home->repo.name : QString(),
                pr.user.login,
                // Truncated toward zero, so a date in the future gives zero or less.
                pr.createdAt.secsTo(now) / 3600,
                mine || !home ? widgets::PRReviewCIStatus::none : ciStatusOf(home->latestRun),
                widgets::PRReviewStatus::pending,
                mine,
                pr.number,
            });
        }
    }
    snapshot.generatedAt = now;
    WidgetSnapshotStore::write(snapshot, QString(widgets::SnapshotKey::prReviewQueue));
}

QCoro::Task<> refreshGitHubNotifications(const AppState& appState, GitHubService& service,
                                         std::function<QDateTime()> now)
{
    const QString key(widgets::SnapshotKey::githubNotifications);
    if (appState.githubToken().isEmpty()) {
        WidgetSnapshotStore::write(GitHubNotificationsSnapshot{0, 0, {}, {}, false, now()}, key);
        co_return;
    }
    QList<GitHubNotification> notifications;
    try {
        notifications = co_await service.request<QList<GitHubNotification>>(QStringLiteral("notifications?per_page=50"));
    } catch (const std::exception&) {
        // The widget keeps showing the last snapshot that worked.
        co_return;
    } catch (const Cancelled&) {
        co_return;
    }
    GitHubNotificationsSnapshot snapshot{0, 0, {}, {}, true, {}};
    for (const GitHubNotification& notification : std::as_const(notifications)) {
        if (!notification.unread)
            continue;
        ++snapshot.totalUnread;
        ++snapshot.byReason[notification.reason];
        if (snapshot.recentSubjects.size() < 5)
            snapshot.recentSubjects.append(notification.subject.title);
    }
    snapshot.mentionCount = snapshot.byReason.value(QStringLiteral("mention"), 0);
    snapshot.generatedAt = now();
    WidgetSnapshotStore::write(snapshot, key);
}

} // namespace pellory::github
