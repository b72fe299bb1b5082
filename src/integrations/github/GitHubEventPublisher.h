#pragma once

// Forwards new commits, pull requests and issues of the projects' GitHub
// repositories to the agent engine, once a minute. What was already handled is
// remembered per repository and kind in the app settings, so a restart
// carries on where the last run stopped.

#include "data/database/Records.h"
#include "engine/protocol/GitHubEventRecords.h"
#include "integrations/github/GitHubService.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

namespace pellory {
class Settings;
namespace timing {
class SleepClock;
}
} // namespace pellory

namespace pellory::github {

class GitHubEventPublisher final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPolling READ isPolling NOTIFY isPollingChanged)
    Q_PROPERTY(qint64 trackedRepoCount READ trackedRepoCount NOTIFY trackedRepoCountChanged)
    Q_PROPERTY(QDateTime lastPollDate READ lastPollDateValue NOTIFY lastPollDateChanged)
public:
    // What the publisher reads and where it sends; the defaults are the app's
    // own parts, tests put their own in.
    struct Parts {
        std::function<QString()> githubToken;
        std::function<bool()> isEngineConnected;
        std::function<QList<data::HVProject>()> projects;
        GitHubService* service = nullptr;
        Settings* settings = nullptr;
        std::function<QCoro::Task<>(engine::GitHubPREventPayload)> postPullRequest;
        std::function<QCoro::Task<>(engine::GitHubIssueEventPayload)> postIssue;
        timing::SleepClock* clock = nullptr;
        std::function<QDateTime()> now;
    };

    explicit GitHubEventPublisher(Parts parts, QObject* parent = nullptr);
    ~GitHubEventPublisher() override;

    // The app's publisher; `setProjectProvider` must be called before it polls.
    [[nodiscard]] static GitHubEventPublisher& shared();
    // Where the shared publisher reads the projects, and whether the engine is up.
    static void setProjectProvider(std::function<QList<data::HVProject>()> projects);
    static void setEngineConnectedProvider(std::function<bool()> connected);

    // Starts the poll loop unless one is running.
    void start();
    // One pass over all watched repositories; never fails.
    [[nodiscard]] QCoro::Task<> poll();
    [[nodiscard]] QCoro::Task<> checkPushes(QString owner, QString repo, QString fullName);
    [[nodiscard]] QCoro::Task<> checkPullRequests(QString owner, QString repo, QString fullName);
    [[nodiscard]] QCoro::Task<> checkIssues(QString owner, QString repo, QString fullName);

    [[nodiscard]] bool isPolling() const { return m_isPolling; }
    [[nodiscard]] qint64 trackedRepoCount() const { return m_trackedRepoCount; }
    [[nodiscard]] std::optional<QDateTime> lastPollDate() const { return m_lastPollDate; }
    [[nodiscard]] QDateTime lastPollDateValue() const { return m_lastPollDate.value_or(QDateTime()); }
    [[nodiscard]] bool hasPollingTask() const { return m_loopRunning; }

    // The marker keys of a repository.
    [[nodiscard]] static QString commitMarkerKey(const QString& fullName);
    [[nodiscard]] static QString pullRequestMarkerKey(const QString& fullName);
    [[nodiscard]] static QString issueMarkerKey(const QString& fullName);

signals:
    void isPollingChanged();
    void trackedRepoCountChanged();
    void lastPollDateChanged();
    void pollFinished();

private:
    QCoro::Task<> loop(std::stop_token stop);
    QCoro::Task<> checkRepository(QString owner, QString repo);
    // Reads the date marker under `key` and writes `now` in its place, in one step.
    std::optional<QDateTime> swapDateMarker(const QString& key);

    Parts m_parts;
    bool m_isPolling = false;
    qint64 m_trackedRepoCount = 0;
    std::optional<QDateTime> m_lastPollDate;
    bool m_loopRunning = false;
    std::stop_source m_stop;
};

} // namespace pellory::github
