#pragma once

// The application's one client of Linear's GraphQL interface. refreshAll()
// loads the teams, the signed-in user, the open issues assigned to them, the
// first team's cycles, the projects and the notifications, publishes them on
// the main thread and copies issues and cycles into the integration registry.
//
// A failed request never throws at the caller: it leaves the published data
// as it was and a text in lastError(); transport, status and decoding
// failures are also reported to the error notification service. A cancelled
// load (a card that went away) ends silently.
//
// The API key is read from the registry's Linear connection; removing that
// connection or changing its key drops the cached key, the chosen team and
// every loaded list.

#include "core/async/JoinInFlight.h"
#include "core/http/HttpPipeline.h"
#include "core/json/Json.h"
#include "data/integrations/IntegrationData.h"
#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/linear/LinearRecords.h"
#include "integrations/linear/LinearWire.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>
#include <stop_token>

namespace pellory::linear {

class LinearService final : public QObject {
    Q_OBJECT

public:
    struct Options {
        data::IntegrationsService* registry = nullptr;
        ErrorNotificationService* errors = nullptr; // none: failures are not reported
        // Where "/graphql" is; the registry's Linear address when empty.
        QUrl baseUrl;
    };

    explicit LinearService(Options options, QObject* parent = nullptr);
    ~LinearService() override;

    // The app's client, over the shared registry and error notification service.
    [[nodiscard]] static LinearService& shared();

    // ---- published state ----
    [[nodiscard]] const std::optional<LinearViewer>& viewer() const { return m_viewer; }
    [[nodiscard]] const QList<data::LinearIssue>& issues() const { return m_issues; }
    [[nodiscard]] const QList<data::LinearCycle>& cycles() const { return m_cycles; }
    [[nodiscard]] const QList<LinearProject>& projects() const { return m_projects; }
    [[nodiscard]] const QList<LinearTeam>& teams() const { return m_teams; }
    [[nodiscard]] const QList<LinearNotification>& notifications() const { return m_notifications; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isLoadingProjects() const { return m_isLoadingProjects; }
    [[nodiscard]] bool isLoadingNotifications() const { return m_isLoadingNotifications; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] const std::optional<QString>& cachedTeamId() const { return m_cachedTeamId; }
    [[nodiscard]] data::IntegrationsService& registry() const { return *m_registry; }

    // The key to send: the cached one, else the registry's Linear connection's
    // non-empty "apiKey" (then cached); none without one.
    [[nodiscard]] std::optional<QString> apiKey();

    // Loads everything once; a call while a refresh runs joins it. `stop` ends
    // only this caller's wait, silently (Cancelled).
    QCoro::Task<> refreshAll(std::stop_token stop = {});

    // Sends one document and gives its decoded `data`, or none after leaving
    // the failure in lastError(). Throws only Cancelled.
    template <class T>
    QCoro::Task<std::optional<T>> graphQL(QString query, std::optional<QJsonObject> variables, std::stop_token stop);

    void syncToIntegrationsService();

    // ---- derived figures, from the published lists at each read ----
    // Closed: the state name, lower-cased, is exactly done, completed,
    // canceled or cancelled.
    [[nodiscard]] static bool isClosedState(const QString& state);
    [[nodiscard]] QList<data::LinearIssue> openAssignedIssues() const;
    [[nodiscard]] QList<data::LinearIssue> urgentIssues() const;
    [[nodiscard]] static bool isOverdue(const data::LinearIssue& issue, const QDateTime& now);
    [[nodiscard]] QList<data::LinearIssue> overdueIssues() const;
    [[nodiscard]] std::optional<data::LinearCycle> activeCycle() const;
    [[nodiscard]] QList<LinearProject> activeProjects() const;

signals:
    void viewerChanged();
    void issuesChanged();
    void cyclesChanged();
    void projectsChanged();
    void teamsChanged();
    void notificationsChanged();
    void isLoadingChanged();
    void isLoadingProjectsChanged();
    void isLoadingNotificationsChanged();
    void lastErrorChanged();

private:
    QCoro::Task<> runRefresh(std::stop_token stop);
    QCoro::Task<> fetchTeams(std::stop_token stop);
    QCoro::Task<> fetchViewer(std::stop_token stop);
    QCoro::Task<> fetchAssignedIssues(std::stop_token stop);
    QCoro::Task<> fetchCycles(std::stop_token stop);
    QCoro::Task<> fetchProjects(std::stop_token stop);
    QCoro::Task<> fetchNotifications(std::stop_token stop);

    // The body of a 2xx answer; none after a failure (lastError set, and
    // reported where the rules say so). Throws only Cancelled.
    QCoro::Task<std::optional<QByteArray>> post(QString query, std::optional<QJsonObject> variables,
                                                std::stop_token stop);
    void decodingFailed(const QString& description);
    void graphQLErrors(const QList<wire::GraphQLError>& errors);

    void onConnectionsChanged();
    [[nodiscard]] std::optional<QString> registryKey() const;
    void forgetAccount();

    void setIssues(QList<data::LinearIssue> issues);
    void setCycles(QList<data::LinearCycle> cycles);
    void setProjects(QList<LinearProject> projects);
    void setTeams(QList<LinearTeam> teams);
    void setNotifications(QList<LinearNotification> notifications);
    void setViewer(std::optional<LinearViewer> viewer);
    void setIsLoading(bool value);
    void setIsLoadingProjects(bool value);
    void setIsLoadingNotifications(bool value);
    void setLastError(std::optional<QString> text);

    QPointer<data::IntegrationsService> m_registry;
    QPointer<ErrorNotificationService> m_errors;
    http::Pipeline m_pipeline;
    JoinInFlight<void> m_refresh;

    std::optional<LinearViewer> m_viewer;
    QList<data::LinearIssue> m_issues;
    QList<data::LinearCycle> m_cycles;
    QList<LinearProject> m_projects;
    QList<LinearTeam> m_teams;
    QList<LinearNotification> m_notifications;
    bool m_isLoading = false;
    bool m_isLoadingProjects = false;
    bool m_isLoadingNotifications = false;
    std::optional<QString> m_lastError;
    std::optional<QString> m_cachedApiKey;
    std::optional<QString> m_cachedTeamId;
};

template <class T>
QCoro::Task<std::optional<T>> LinearService::graphQL(QString query, std::optional<QJsonObject> variables,
                                                     std::stop_token stop)
{
    const std::optional<QByteArray> body = co_await post(std::move(query), std::move(variables), stop);
    if (!body)
        co_return std::nullopt;
    std::optional<wire::GraphQLResponse<T>> answer;
    try {
        answer = json::decode<wire::GraphQLResponse<T>>(*body);
    } catch (const json::DecodeError& error) {
        decodingFailed(error.text());
        co_return std::nullopt;
    }
    if (answer->errors && !answer->errors->isEmpty()) {
        graphQLErrors(*answer->errors);
        co_return std::nullopt;
    }
    co_return std::move(answer->data);
}

} // namespace pellory::linear
