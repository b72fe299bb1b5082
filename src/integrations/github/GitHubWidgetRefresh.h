#pragma once

// Pieces of the widget refresh that the GitHub widgets share, and the two
// refresh steps that write their snapshots.

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>

namespace pellory {
class AppState;
}

namespace pellory::github {

class GitHubRepoCache;
class GitHubService;

// Short age text of `stamp` as seen at `now`: "just now" under a minute (a
// stamp in the future included), then "<n>m ago", "<n>h ago", "<n>d ago",
// all rounded down.
[[nodiscard]] QString timeAgo(const QDateTime& stamp, const QDateTime& now = QDateTime::currentDateTimeUtc());

// Stores the workflow-run widget's snapshot, built from the cache's latest
// runs as they stand (no request is sent); disconnected without a token.
// Main thread.
void refreshGitHubActions(const AppState& appState, const GitHubRepoCache& cache,
                          const QDateTime& now = QDateTime::currentDateTimeUtc());

// Stores the review-queue widget's snapshot from the cache's open pull
// requests as they stand (no request is sent): up to 10 by other people and 5
// of the user's own, logins compared without letter case; disconnected
// without a token. Reloads no widget kind. Main thread.
void refreshPRReviewQueue(const AppState& appState, const GitHubRepoCache& cache,
                          const QDateTime& now = QDateTime::currentDateTimeUtc());

// Stores the notifications widget's snapshot from one page of notifications;
// disconnected without a token. A failed request stores nothing, so the
// widget keeps the previous snapshot. Main thread; the parts must outlive it.
[[nodiscard]] QCoro::Task<> refreshGitHubNotifications(const AppState& appState, GitHubService& service,
                                                       std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc);

} // namespace pellory::github
