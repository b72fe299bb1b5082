#include "integrations/linear/LinearService.h"

#include "core/async/Cancelled.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/linear/LinearFigures.h"
#include "integrations/linear/LinearQueries.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace pellory::linear {

namespace {

using Service = ErrorNotificationService::Service;

QUrl endpointBase(const LinearService::Options& options)
{
    if (!options.baseUrl.isEmpty())
        return options.baseUrl;
    return QUrl(options.registry->endpoints().linear);
}

} // namespace

LinearService::LinearService(Options options, QObject* parent)
    : QObject(parent)
    , m_registry(options.registry)
    , m_errors(options.errors)
    , m_pipeline(endpointBase(options))
{
    connect(m_registry, &data::IntegrationsService::connectionsChanged, this, &LinearService::onConnectionsChanged);
}

LinearService::~LinearService() = default;

LinearService& LinearService::shared()
{
    static auto* instance = new LinearService({&data::IntegrationsService::shared(), ErrorNotificationService::shared(), {}});
    return *instance;
}

// ---- key and account --------------------------------------------------------

std::optional<QString> LinearService::registryKey() const
{
    if (!m_registry)
        return std::nullopt;
    const std::optional<data::IntegrationConnection> connection = m_registry->connection(data::IntegrationType::linear);
    if (!connection || !connection->hasValue(u"apiKey"_s))
        return std::nullopt;
    return connection->value(u"apiKey"_s);
}

std::optional<QString> LinearService::apiKey()
{
    if (m_cachedApiKey && !m_cachedApiKey->isEmpty())
        return m_cachedApiKey;
    if (const std::optional<QString> key = registryKey())
        m_cachedApiKey = key;
    return m_cachedApiKey;
}

void LinearService::onConnectionsChanged()
{
    if (!m_cachedApiKey)
        return;
    if (registryKey() == m_cachedApiKey)
        return;
    forgetAccount();
}

// Another account, or none: nothing loaded for the old key may stay.
void LinearService::forgetAccount()
{
    m_refresh.cancel();
    m_cachedApiKey.reset();
    m_cachedTeamId.reset();
    setViewer(std::nullopt);
    setIssues({});
    setCycles({});
    setProjects({});
    setTeams({});
    setNotifications({});
    setIsLoading(false);
    setIsLoadingProjects(false);
    setIsLoadingNotifications(false);
}

// ---- transport ----------------------------------------------------------------

QCoro::Task<std::optional<QByteArray>> LinearService::post(QString query, std::optional<QJsonObject> variables,
                                                           std::stop_token stop)
{
    const std::optional<QString> key = apiKey();
    if (!key) {
        setLastError(u"No Linear API key configured."_s);
        co_return std::nullopt;
    }
    QJsonObject body{{u"query"_s, query}};
    if (variables)
        body.insert(u"variables"_s, *variables);
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    if (bytes.isEmpty()) {
        setLastError(u"Failed to serialize GraphQL request body."_s);
        co_return std::nullopt;
    }

    http::Request request("POST", u"graphql"_s, bytes,
                          {{"Authorization", key->toUtf8()}, {"Content-Type", "application/json"}});
    http::Response response;
    try {
        response = co_await m_pipeline.send(std::move(request), stop);
    } catch (const http::TransportError& error) {
        setLastError(error.description());
        if (m_errors) {
            m_errors->report({Service::linear, ErrorNotificationService::Severity::info,
                              u"Linear GraphQL request failed: "_s + error.description(), error.description(),
                              std::nullopt});
        }
        co_return std::nullopt;
    }
    if (!response.isSuccess()) {
        if (m_errors)
            m_errors->reportHTTPError(Service::linear, response.statusCode, u"The server returned a bad response."_s);
        setLastError(u"Linear API returned HTTP %1."_s.arg(response.statusCode));
        co_return std::nullopt;
    }
    co_return response.body;
}

void LinearService::decodingFailed(const QString& description)
{
    setLastError(description);
    if (m_errors) {
        m_errors->report({Service::linear, ErrorNotificationService::Severity::info,
                          u"Linear GraphQL request failed: "_s + description, description, std::nullopt});
    }
}

void LinearService::graphQLErrors(const QList<wire::GraphQLError>& errors)
{
    QStringList messages;
    for (const wire::GraphQLError& error : errors)
        messages.append(error.message);
    setLastError(messages.join(u"; "_s));
}

// ---- refresh -------------------------------------------------------------------

QCoro::Task<> LinearService::refreshAll(std::stop_token stop)
{
    if (!m_refresh.isRunning() && !apiKey())
        co_return;
    co_await m_refresh.run([this](std::stop_token runStop) { return runRefresh(runStop); }, stop);
}

QCoro::Task<> LinearService::runRefresh(std::stop_token stop)
{
    QPointer<LinearService> self(this);
    setIsLoading(true);
    setLastError(std::nullopt);
    co_await fetchTeams(stop);
    if (!self || stop.stop_requested())
        co_return;
    // Started together; each catches its own failures, so all five finish.
    auto viewer = fetchViewer(stop);
    auto issues = fetchAssignedIssues(stop);
    auto cycles = fetchCycles(stop);
    auto projects = fetchProjects(stop);
    auto notifications = fetchNotifications(stop);
    co_await viewer;
    co_await issues;
    co_await cycles;
    co_await projects;
    co_await notifications;
    if (!self || stop.stop_requested())
        co_return;
    syncToIntegrationsService();
    setIsLoading(false);
}

QCoro::Task<> LinearService::fetchTeams(std::stop_token stop)
{
    try {
        const auto answer = co_await graphQL<wire::TeamsResponse>(QString(query::teams), std::nullopt, stop);
        if (!answer || stop.stop_requested())
            co_return;
        setTeams(makeTeams(*answer));
        if (!m_cachedTeamId && !m_teams.isEmpty())
            m_cachedTeamId = m_teams.first().id;
    } catch (const Cancelled&) {
    }
}

QCoro::Task<> LinearService::fetchViewer(std::stop_token stop)
{
    try {
        auto answer = co_await graphQL<wire::ViewerResponse>(QString(query::viewer), std::nullopt, stop);
        if (answer && !stop.stop_requested())
            setViewer(std::move(answer->viewer));
    } catch (const Cancelled&) {
    }
}

QCoro::Task<> LinearService::fetchAssignedIssues(std::stop_token stop)
{
    try {
        const auto answer =
            co_await graphQL<wire::ViewerIssuesResponse>(QString(query::assignedIssues), std::nullopt, stop);
        if (!answer || stop.stop_requested())
            co_return;
        setIssues(makeIssues(*answer));
        syncToIntegrationsService();
    } catch (const Cancelled&) {
    }
}

QCoro::Task<> LinearService::fetchCycles(std::stop_token stop)
{
    if (!m_cachedTeamId)
        co_return;
    try {
        const QJsonObject variables{{u"teamId"_s, *m_cachedTeamId}};
        const auto answer = co_await graphQL<wire::TeamCyclesResponse>(QString(query::teamCycles), variables, stop);
        if (!answer || !answer->cycles || stop.stop_requested())
            co_return;
        setCycles(makeCycles(*answer->cycles));
        syncToIntegrationsService();
    } catch (const Cancelled&) {
    }
}

QCoro::Task<> LinearService::fetchProjects(std::stop_token stop)
{
    QPointer<LinearService> self(this);
    setIsLoadingProjects(true);
    try {
        const auto answer = co_await graphQL<wire::ProjectsResponse>(QString(query::projects), std::nullopt, stop);
        if (answer && !stop.stop_requested())
            setProjects(makeProjects(*answer));
    } catch (const Cancelled&) {
    }
    if (self)
        setIsLoadingProjects(false);
}

QCoro::Task<> LinearService::fetchNotifications(std::stop_token stop)
{
    QPointer<LinearService> self(this);
    setIsLoadingNotifications(true);
    try {
        const auto answer =
            co_await graphQL<wire::NotificationsResponse>(QString(query::notifications), std::nullopt, stop);
        if (answer && !stop.stop_requested())
            setNotifications(makeNotifications(*answer));
    } catch (const Cancelled&) {
    }
    if (self)
        setIsLoadingNotifications(false);
}

void LinearService::syncToIntegrationsService()
{
    if (m_registry)
        m_registry->setLinearData(m_issues, m_cycles);
}

// ---- derived figures -------------------------------------------------------------

bool LinearService::isClosedState(const QString& state) { return figures::isClosedState(state); }

QList<data::LinearIssue> LinearService::openAssignedIssues() const { return figures::openAssigned(m_issues); }

QList<data::LinearIssue> LinearService::urgentIssues() const { return figures::urgent(m_issues); }

bool LinearService::isOverdue(const data::LinearIssue& issue, const QDateTime& now)
{
    return figures::isOverdue(issue, now);
}

QList<data::LinearIssue> LinearService::overdueIssues() const { return figures::overdue(m_issues, time::now()); }

std::optional<data::LinearCycle> LinearService::activeCycle() const
{
    return figures::activeCycle(m_cycles, time::now());
}

QList<LinearProject> LinearService::activeProjects() const { return figures::activeProjects(m_projects); }

// ---- setters ------------------------------------------------------------------------

void LinearService::setViewer(std::optional<LinearViewer> viewer)
{
    m_viewer = std::move(viewer);
    emit viewerChanged();
}

void LinearService::setIssues(QList<data::LinearIssue> issues)
{
    m_issues = std::move(issues);
    emit issuesChanged();
}

void LinearService::setCycles(QList<data::LinearCycle> cycles)
{
    m_cycles = std::move(cycles);
    emit cyclesChanged();
}

void LinearService::setProjects(QList<LinearProject> projects)
{
    if (projects == m_projects)
        return;
    m_projects = std::move(projects);
    emit projectsChanged();
}

void LinearService::setTeams(QList<LinearTeam> teams)
{
    if (teams == m_teams)
        return;
    m_teams = std::move(teams);
    emit teamsChanged();
}

void LinearService::setNotifications(QList<LinearNotification> notifications)
{
    if (notifications == m_notifications)
        return;
    m_notifications = std::move(notifications);
    emit notificationsChanged();
}

void LinearService::setIsLoading(bool value)
{
    if (value == m_isLoading)
        return;
    m_isLoading = value;
    emit isLoadingChanged();
}

void LinearService::setIsLoadingProjects(bool value)
{
    if (value == m_isLoadingProjects)
        return;
    m_isLoadingProjects = value;
    emit isLoadingProjectsChanged();
}

void LinearService::setIsLoadingNotifications(bool value)
{
    if (value == m_isLoadingNotifications)
        return;
    m_isLoadingNotifications = value;
    emit isLoadingNotificationsChanged();
}

void LinearService::setLastError(std::optional<QString> text)
{
    if (text == m_lastError)
        return;
    m_lastError = std::move(text);
    emit lastErrorChanged();
}

} // namespace pellory::linear
