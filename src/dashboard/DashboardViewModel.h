#pragma once

// The dashboard screen's own loader: task counts from the local database,
// the health of the user's four most recently updated GitHub repositories
// with their deployments, and an activity feed of GitHub notifications and
// engine events. It never reports a failure: a failed source leaves its
// figures empty, zero or unchanged. Main thread only.

#include "dashboard/ActivityRecords.h"
#include "dashboard/DashboardServices.h"
#include "engine/client/EnginePushSubscription.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory::dashboard {

class DashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard screen")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoadingHealth READ isLoadingHealth NOTIFY isLoadingHealthChanged)
    Q_PROPERTY(int openTaskCount READ openTaskCount NOTIFY taskCountsChanged)
    Q_PROPERTY(int inProgressCount READ inProgressCount NOTIFY taskCountsChanged)
    Q_PROPERTY(int blockedTaskCount READ blockedTaskCount NOTIFY taskCountsChanged)
    Q_PROPERTY(int activityCount READ activityCount NOTIFY activityItemsChanged)
    Q_PROPERTY(int projectHealthCount READ projectHealthCount NOTIFY projectHealthItemsChanged)

public:
    static constexpr qsizetype maxActivityItems = 200;
    static constexpr int healthRepositoryLimit = 4;
    static inline const QString noValue = QStringLiteral("\u2013");
    static inline const QString reposPath = QStringLiteral("user/repos?per_page=100&sort=updated&affiliation=owner,collaborator");
    static inline const QString notificationsPath = QStringLiteral("notifications?per_page=50");

    explicit DashboardViewModel(DashboardServices services, QObject* parent = nullptr);
    ~DashboardViewModel() override;

    // The full first load: starts the event subscription, then task counts,
    // project health and GitHub activity side by side. A load during a load
    // returns at once.
    QCoro::Task<> load();
    // The reload: cost service, task counts, health, activity and (when Vercel
    // is connected) the Vercel client, side by side.
    QCoro::Task<> refresh();
    QCoro::Task<> loadTaskCounts();
    QCoro::Task<> loadProjectHealth();
    QCoro::Task<> loadGitHubActivity();
    void handleEnginePush(const engine::EnginePush& push);
    // Stable sort, later timestamps first.
    void sortActivityItems();
    // Cancels the engine-event task, if any.
    void cancelEventTask();

    [[nodiscard]] static ProjectHealth computeHealth(const std::optional<GitHubWorkflowRun>& latestRun, int openPRCount);
    [[nodiscard]] static DeploymentStatus vercelDeploymentStatus(const std::optional<QString>& state);
    [[nodiscard]] static QString relativeTimeText(const QDateTime& date);
    [[nodiscard]] static ActivityEventType eventTypeForSubject(const QString& subjectType);
    // Fills each entry's deployments; returns the list.
    QCoro::Task<QList<ProjectHealthData>> attachDeployments(QList<ProjectHealthData> entries);

    [[nodiscard]] const QList<ActivityFeedItem>& activityItems() const { return m_activityItems; }
    void setActivityItems(const QList<ActivityFeedItem>& items);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] const QList<ProjectHealthData>& projectHealthItems() const { return m_projectHealthItems; }
    [[nodiscard]] bool isLoadingHealth() const { return m_isLoadingHealth; }
    [[nodiscard]] const QHash<QString, GitHubRepo>& healthRepoMap() const { return m_healthRepoMap; }
    [[nodiscard]] int openTaskCount() const { return m_openTaskCount; }
    [[nodiscard]] int inProgressCount() const { return m_inProgressCount; }
    [[nodiscard]] int blockedTaskCount() const { return m_blockedTaskCount; }
    [[nodiscard]] int activityCount() const { return int(m_activityItems.size()); }
    [[nodiscard]] int projectHealthCount() const { return int(m_projectHealthItems.size()); }
    [[nodiscard]] const std::shared_ptr<TaskHandle>& eventTask() const { return m_eventTask; }
    [[nodiscard]] const engine::EnginePushSubscription& subscription() const { return m_subscription; }

signals:
    void isLoadingChanged();
    void isLoadingHealthChanged();
    void taskCountsChanged();
    void activityItemsChanged();
    void projectHealthItemsChanged();
    // After every handled push (listed or not); tests wait on it.
    void enginePushHandled();

private:
    [[nodiscard]] bool vercelConnected() const;
    void setLoading(bool loading);
    void setLoadingHealth(bool loading);
    void capActivityItems();

    DashboardServices m_services;
    QList<ActivityFeedItem> m_activityItems;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    QList<ProjectHealthData> m_projectHealthItems;
    bool m_isLoadingHealth = false;
    QHash<QString, GitHubRepo> m_healthRepoMap;
    int m_openTaskCount = 0;
    int m_inProgressCount = 0;
    int m_blockedTaskCount = 0;
    std::shared_ptr<TaskHandle> m_eventTask;
    engine::EnginePushSubscription m_subscription;
};

} // namespace pellory::dashboard
