#include "integrations/github/GitHubWidgetRefresh.h"

#include "core/async/Cancelled.h"
#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/GitHubService.h"
#include "state/AppState.h"
#include "widgets/shared/GitHubActionsSnapshot.h"
#include "widgets/shared/GitHubNotificationsSnapshot.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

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
