#pragma once

// The user's tracked deployments: the stored list under "deployments.v1",
// a plain GET of each address every five minutes, a notice when one goes
// down or comes back, and removal. Main thread only.
//
//   auto& service = DeploymentService::shared();   // loads, then polls
//   co_await service.checkStatus(id);               // one entry, then saves

#include "tools/deployments/DeploymentRecords.h"

#include "core/async/TaskHandle.h"
#include "core/http/HttpPipeline.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace pellory {
class Settings;
class UnreadableValueKeeper;
class NotificationProfileManager;
namespace notifications {
class NotificationCenter;
}
} // namespace pellory

namespace pellory::deployments {

class DeploymentService : public QObject {
    Q_OBJECT
public:
    static inline const QString storageKey = QStringLiteral("deployments.v1");
    // Where a stored list that did not read is kept before the first write.
    static inline const QString unreadableKey = QStringLiteral("deployments.v1.unreadable");
    static constexpr std::chrono::milliseconds defaultPollInterval{std::chrono::seconds(300)};
    // Redirects followed for one status check.
    static constexpr int maxRedirects = 10;

    struct Dependencies {
        Settings* settings = nullptr;                 // null: the app's settings
        NotificationProfileManager* profiles = nullptr; // null: the shared manager
        std::function<notifications::NotificationCenter*()> center; // empty: the app's centre
        std::chrono::milliseconds pollInterval = defaultPollInterval;
        std::chrono::milliseconds requestTimeout = http::Pipeline::defaultTimeout;
        bool startPolling = true;
    };

    // On the app's settings; created on first use, polling from then on.
    [[nodiscard]] static DeploymentService& shared();
    // Loads the stored list and, unless told otherwise, starts polling.
    explicit DeploymentService(Dependencies dependencies, QObject* parent = nullptr);
    ~DeploymentService() override;

    [[nodiscard]] const QList<ConnectedDeployment>& deployments() const { return m_deployments; }
    // Replaces the list and tells observers; does not save.
    void setDeployments(QList<ConnectedDeployment> deployments);
    [[nodiscard]] std::optional<ConnectedDeployment> deployment(const QString& id) const;

    // Requests the entry's address and writes live or down to it, notifying
    // on a change, then saves. Never fails; an unknown id changes nothing.
    QCoro::Task<> checkStatus(QString id);
    // No platform can redeploy yet: writes no status and no time.
    void redeploy(const QString& id);
    // Removes every entry with this id, then saves.
    void removeDeployment(const QString& id);

    // An entry is down or unknown.
    [[nodiscard]] bool needsAttention() const;
    // "No deployments connected", "All systems operational" or "<n> issue(s) detected".
    [[nodiscard]] QString statusSummary() const;

    // The poll loop runs.
    [[nodiscard]] bool isPolling() const { return m_pollTask.isRunning(); }
    // Restarts the poll loop: its first pass comes one interval from now.
    void startPolling();

    // The address's answer after redirects: its status code, or nothing when
    // no answer came (refused, silent, TLS failure, no http or https address).
    [[nodiscard]] static QCoro::Task<std::optional<int>> requestStatus(QUrl url, std::chrono::milliseconds timeout,
                                                                       std::stop_token stop);

signals:
    void deploymentsChanged();

private:
    [[nodiscard]] Settings& settings() const;
    void loadDeployments();
    void saveDeployments();
    void notifyStatusChange(const ConnectedDeployment& deployment, DeploymentStatus status);
    // The entry with this id in the current list, or null.
    ConnectedDeployment* find(const QString& id);

    Dependencies m_deps;
    QList<ConnectedDeployment> m_deployments;
    std::unique_ptr<UnreadableValueKeeper> m_unreadable;
    std::stop_source m_stop; // aborts outstanding checks when the service goes
    TaskHandle m_pollTask;
};

} // namespace pellory::deployments
