#include "integrations/vercel/VercelService.h"

#include "core/async/SetIfChanged.h"
#include "core/async/Wait.h"
#include "core/http/UrlEncoding.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/vercel/VercelBuildLogStream.h"
#include "state/AppState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

QString seg(const QString& text)
{
    return http::encodePathSegment(text);
}

QString query(const QString& text)
{
    return http::encodeQueryValue(text);
}

QByteArray compactJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The expected type's name as the validation failure words it.
QString typeNameOf(const QString& message)
{
    static const QList<std::pair<QLatin1StringView, QLatin1StringView>> names = {
        {"Expected text"_L1, "String"_L1},        {"Expected a flag"_L1, "Bool"_L1},
        {"Expected an integer"_L1, "Int64"_L1},   {"Expected an unsigned integer"_L1, "UInt64"_L1},
        {"Expected a number"_L1, "Double"_L1},    {"Expected a list"_L1, "Array"_L1},
        {"Expected an object"_L1, "Dictionary"_L1}, {"Expected a date text"_L1, "Date"_L1},
    };
    for (const auto& [prefix, name] : names)
        if (message.startsWith(prefix + " but"_L1))
            return name;
    return u"Value"_s;
}

// What fetchCurrentUser leaves in errorMessage for a failed validation.
QString validationFailureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const json::DecodeError& e) {
        switch (e.kind()) {
        case json::DecodeErrorKind::TypeMismatch:
            return u"API response type mismatch for "_s + typeNameOf(e.message());
        case json::DecodeErrorKind::ValueNotFound:
            return u"API response null value at: "_s + e.codingPath();
        case json::DecodeErrorKind::KeyNotFound: {
            const qsizetype open = e.message().indexOf(u'"');
            return u"API response missing key: "_s + e.message().mid(open);
        }
        case json::DecodeErrorKind::DataCorrupted:
            return u"API response error: "_s + e.message();
        }
    } catch (...) {
    }
    return failureText(error);
}

bool hasNameOrder(const VercelEnvVar& a, const VercelEnvVar& b)
{
    // Code points, so "A" sorts before "a".
    return a.key < b.key;
}

} // namespace

// ---- creation and state ----

QUrl VercelService::defaultBaseUrl()
{
    return QUrl(u"https://api.vercel.com"_s);
}

VercelService& VercelService::shared()
{
    // Making it touches nothing else: the app's state, registry and error
    // service are reached when a request first needs them.
    static VercelService* instance = [] {
        Dependencies dependencies;
        dependencies.sharedFallbacks = true;
        return new VercelService(dependencies);
    }();
    return *instance;
}

VercelService::VercelService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_appState(dependencies.appState)
    , m_integrations(dependencies.integrations)
    , m_errors(dependencies.errors)
    , m_sharedFallbacks(dependencies.sharedFallbacks)
    , m_pipeline(dependencies.baseUrl)
    , m_streamBaseUrl(dependencies.streamBaseUrl)
    , m_pollingPeriod(dependencies.pollingPeriod)
{
}

VercelService::~VercelService() = default;

AppState* VercelService::appState() const
{
    return m_appState || !m_sharedFallbacks ? m_appState : AppState::shared();
}

data::IntegrationsService* VercelService::integrations() const
{
    return m_integrations || !m_sharedFallbacks ? m_integrations : &data::IntegrationsService::shared();
}

ErrorNotificationService* VercelService::errors() const
{
    return m_errors || !m_sharedFallbacks ? m_errors : ErrorNotificationService::shared();
}

void VercelService::setProjectsByConnection(const QMap<QString, QList<VercelProject>>& projects)
{
    // Projects compare by id alone, so compare every field through the lists' sizes and names too.
    bool same = m_projectsByConnection.keys() == projects.keys();
    for (auto it = projects.constBegin(); same && it != projects.constEnd(); ++it) {
        const QList<VercelProject>& before = m_projectsByConnection[it.key()];
        same = before.size() == it->size();
        for (qsizetype i = 0; same && i < before.size(); ++i)
            same = before[i].id == it->at(i).id && before[i].name == it->at(i).name
                && before[i].updatedAt == it->at(i).updatedAt && before[i].targets == it->at(i).targets
                && before[i].link == it->at(i).link && before[i].framework == it->at(i).framework;
    }
    m_projectsByConnection = projects;
    if (!same)
        emit projectsByConnectionChanged();
}

void VercelService::setCurrentUser(const std::optional<VercelUser>& user)
{
    m_currentUser = user;
    emit currentUserChanged();
}

void VercelService::setTeamId(const std::optional<QString>& teamId)
{
    if (setIfChanged(m_teamId, teamId))
        emit teamIdChanged();
}

void VercelService::setIsConnected(bool connected)
{
    if (setIfChanged(m_isConnected, connected))
        emit isConnectedChanged();
}

void VercelService::setIsLoading(bool loading)
{
    if (setIfChanged(m_isLoading, loading))
        emit isLoadingChanged();
}

void VercelService::setErrorMessage(const std::optional<QString>& message)
{
    if (setIfChanged(m_errorMessage, message))
        emit errorMessageChanged();
}

void VercelService::setIsFetchingDeployments(bool fetching)
{
    if (setIfChanged(m_isFetchingDeployments, fetching))
        emit isFetchingDeploymentsChanged();
}

void VercelService::setTeamIds(const QMap<QString, QString>& teamIds)
{
    if (setIfChanged(m_teamIds, teamIds))
        emit teamIdsChanged();
}

void VercelService::setCachedAllDeployments(const QList<VercelDeployment>& deployments)
{
    m_cachedAllDeployments = deployments;
    emit cachedAllDeploymentsChanged();
}

// ---- tokens and requests ----

QString VercelService::appToken() const
{
    const AppState* state = appState();
    return state ? state->vercelToken() : QString();
}

QString VercelService::token(const std::optional<QString>& connectionId) const
{
    const data::IntegrationsService* registry = connectionId ? integrations() : nullptr;
    if (!registry)
        return appToken();
    for (const data::IntegrationConnection& c : registry->connections()) {
        if (c.id == *connectionId && c.type == data::IntegrationType::vercel) {
            const auto found = c.config.constFind(u"apiToken"_s);
            if (found != c.config.constEnd())
                return *found;
            break;
        }
    }
    return appToken();
}

http::Request VercelService::makeRequest(const QString& path, const QByteArray& method) const
{
    return makeRequest(path, method, appToken());
}

http::Request VercelService::makeRequest(const QString& path, const QByteArray& method, const QString& token) const
{
    http::Request request(method, path);
    request.headers = {
        {QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
    };
    request.timeout = std::chrono::seconds(60);
    return request;
}

QCoro::Task<http::Response> VercelService::send(http::Request request, std::stop_token stop) const
{
    const http::Pipeline pipeline = m_pipeline;
    try {
        co_return co_await pipeline.send(std::move(request), std::move(stop));
    } catch (const http::TransportError& e) {
        if (e.kind() == http::TransportError::Kind::MalformedAnswer)
            throw VercelError::invalidResponse();
        throw;
    }
}

void VercelService::checkResponse(const http::Response& answer) const
{
    if (answer.isSuccess())
        return;
    if (ErrorNotificationService* reporter = errors()) {
        const VercelError reported = VercelError::http(answer.statusCode);
        reporter->reportHTTPError(ErrorNotificationService::Service::vercel, answer.statusCode, reported.description());
    }
    std::optional<QString> message;
    try {
        message = json::decode<VercelErrorResponse>(QByteArrayView(answer.body)).error.message;
    } catch (const json::DecodeError&) {
    }
    if (message)
        throw VercelError::api(*message);
    throw VercelError::http(answer.statusCode);
}

QCoro::Task<QByteArray> VercelService::read(QString path, std::optional<QString> token, std::stop_token stop) const
{
    const QString bearer = token ? *token : appToken();
    const http::Response answer = co_await send(makeRequest(path, "GET", bearer), std::move(stop));
    checkResponse(answer);
    co_return answer.body;
}

// ---- accounts and projects ----

QCoro::Task<> VercelService::fetchTeamId(QString connectionId)
{
    QPointer<VercelService> self(this);
    const QString bearer = token(connectionId);
    try {
        const QByteArray body = co_await read(u"v2/teams?limit=1"_s, bearer);
        const auto teams = json::decode<VercelTeamsResponse>(QByteArrayView(body)).teams;
        if (self && !teams.isEmpty()) {
            QMap<QString, QString> ids = m_teamIds;
            ids.insert(connectionId, teams.first().id);
            setTeamIds(ids);
        }
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        // The previous team id stays.
    }
}

QCoro::Task<> VercelService::fetchTeamIdWithAppToken()
{
    QPointer<VercelService> self(this);
    std::optional<QString> found;
    try {
        const QByteArray body = co_await read(u"v2/teams?limit=1"_s);
        const auto teams = json::decode<VercelTeamsResponse>(QByteArrayView(body)).teams;
        if (!teams.isEmpty())
            found = teams.first().id;
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
    }
    if (self)
        setTeamId(found);
}

QCoro::Task<> VercelService::loadProjects(QString token, std::optional<QString> teamId, QString connectionId)
{
    if (token.isEmpty())
        co_return;
    QPointer<VercelService> self(this);
    const QString base = u"v9/projects?limit=100"_s;
    try {
        QString path = base;
        if (teamId)
            path += u"&teamId="_s + query(*teamId);
        QByteArray body = co_await read(path, token);
        QList<VercelProject> projects = json::decode<VercelProjectsResponse>(QByteArrayView(body)).projects;
        if (projects.isEmpty() && teamId) {
            body = co_await read(base, token);
            projects = json::decode<VercelProjectsResponse>(QByteArrayView(body)).projects;
        }
        if (!self)
            co_return;
        QMap<QString, QList<VercelProject>> all = m_projectsByConnection;
        all.insert(connectionId, projects);
        setProjectsByConnection(all);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        if (self)
            setErrorMessage(u"Failed to load projects: "_s + failureText(std::current_exception()));
    }
}

QCoro::Task<> VercelService::refreshOne(QPointer<VercelService> self, QString id, QString bearer,
                                        std::optional<QString> cachedTeamId)
{
    if (!cachedTeamId)
        co_await self->fetchTeamId(id);
    if (!self)
        co_return;
    std::optional<QString> team;
    if (self->m_teamIds.contains(id))
        team = self->m_teamIds.value(id);
    co_await self->loadProjects(bearer, team, id);
}

QCoro::Task<> VercelService::refreshConnections(QList<data::IntegrationConnection> connections)
{
    QPointer<VercelService> self(this);
    std::vector<QCoro::Task<>> children;
    for (const data::IntegrationConnection& c : connections) {
        const QString bearer = token(c.id);
        std::optional<QString> cached;
        if (m_teamIds.contains(c.id))
            cached = m_teamIds.value(c.id);
        children.push_back(refreshOne(self, c.id, bearer, cached));
    }
    for (QCoro::Task<>& child : children)
        co_await child;
}

QList<data::IntegrationConnection> VercelService::vercelConnections() const
{
    QList<data::IntegrationConnection> out;
    const data::IntegrationsService* registry = integrations();
    if (!registry)
        return out;
    for (const data::IntegrationConnection& c : registry->connections())
        if (c.type == data::IntegrationType::vercel)
            out.append(c);
    return out;
}

QList<data::IntegrationConnection> VercelService::connectedVercelConnections() const
{
    QList<data::IntegrationConnection> out;
    for (const data::IntegrationConnection& c : vercelConnections())
        if (c.isConnected)
            out.append(c);
    return out;
}

QCoro::Task<> VercelService::fetchCurrentUser()
{
    if (appToken().isEmpty()) {
        setErrorMessage(u"No token provided."_s);
        co_return;
    }
    QPointer<VercelService> self(this);
    setIsLoading(true);
    setErrorMessage(std::nullopt);
    setIsConnected(false);
    std::exception_ptr failure;
    std::optional<VercelUser> user;
    try {
        const QByteArray body = co_await read(u"v2/user"_s);
        user = json::decode<VercelUserResponse>(QByteArrayView(body)).user;
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (user) {
        setCurrentUser(user);
        setIsConnected(true);
        co_await fetchTeamIdWithAppToken();
        if (!self)
            co_return;
        const auto connected = connectedVercelConnections();
        if (!connected.isEmpty() && m_teamId) {
            QMap<QString, QString> ids = m_teamIds;
            ids.insert(connected.first().id, *m_teamId);
            setTeamIds(ids);
        }
        co_await refreshAll();
        if (!self)
            co_return;
    } else {
        setErrorMessage(validationFailureText(failure));
        setIsConnected(false);
    }
    setIsLoading(false);
}

QCoro::Task<> VercelService::connectIfNeeded()
{
    if (m_isConnected)
        co_return;
    const QList<data::IntegrationConnection> connected = connectedVercelConnections();
    if (connected.isEmpty()) {
        if (!appToken().isEmpty())
            co_await fetchCurrentUser();
        co_return;
    }
    if (token(connected.first().id).isEmpty())
        co_return;
    QPointer<VercelService> self(this);
    setIsLoading(true);
    setErrorMessage(std::nullopt);
    std::optional<VercelUser> user;
    try {
        const QByteArray body = co_await read(u"v2/user"_s, token(connected.first().id));
        user = json::decode<VercelUserResponse>(QByteArrayView(body)).user;
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        if (self) {
            setErrorMessage(failureText(std::current_exception()));
            setIsLoading(false);
        }
        co_return;
    }
    if (!self)
        co_return;
    setCurrentUser(user);
    setIsConnected(true);
    std::vector<QCoro::Task<>> children;
    for (const data::IntegrationConnection& c : connected)
        children.push_back(fetchTeamId(c.id));
    for (QCoro::Task<>& child : children)
        co_await child;
    if (!self)
        co_return;
    co_await refreshAll();
    if (!self)
        co_return;
    startDetached("vercelAllDeployments", fetchAllDeployments());
    startPolling();
    setIsLoading(false);
}

QCoro::Task<VercelUser> VercelService::validateToken(QString token)
{
    const QByteArray body = co_await read(u"v2/user"_s, token);
    co_return json::decode<VercelUserResponse>(QByteArrayView(body)).user;
}

QCoro::Task<> VercelService::refreshAll()
{
    const QList<data::IntegrationConnection> connected = connectedVercelConnections();
    if (!connected.isEmpty()) {
        co_await refreshConnections(connected);
        co_return;
    }
    co_await loadProjects(appToken(), m_teamId, legacyConnectionId);
}

void VercelService::reset()
{
    setProjectsByConnection({});
    setTeamIds({});
    setCurrentUser(std::nullopt);
    setTeamId(std::nullopt);
    setIsConnected(false);
    setErrorMessage(std::nullopt);
    stopPolling();
}

QList<VercelProject> VercelService::allProjects() const
{
    QList<VercelProject> all;
    for (const QList<VercelProject>& list : m_projectsByConnection)
        all.append(list);
    std::stable_sort(all.begin(), all.end(), [](const VercelProject& a, const VercelProject& b) {
        return a.updatedAt.value_or(0) > b.updatedAt.value_or(0);
    });
    return all;
}

QVariantList VercelService::projectNames() const
{
    QVariantList out;
    for (const VercelProject& p : allProjects())
        out.append(QVariantMap{{u"id"_s, p.id}, {u"name"_s, p.name}});
    return out;
}

std::optional<VercelProject> VercelService::project(const QString& projectId) const
{
    for (const VercelProject& p : allProjects()) {
        if (p.id == projectId)
            return p;
    }
    return std::nullopt;
}

std::optional<QString> VercelService::connectionId(const QString& projectId) const
{
    for (auto it = m_projectsByConnection.constBegin(); it != m_projectsByConnection.constEnd(); ++it)
        for (const VercelProject& p : *it)
            if (p.id == projectId)
                return it.key();
    return std::nullopt;
}

// ---- deployments ----

QCoro::Task<QList<VercelDeployment>> VercelService::fetchDeployments(QString projectId, int limit, std::stop_token stop)
{
    const QByteArray body = co_await read(u"v6/deployments?projectId="_s + query(projectId) + u"&limit="_s
                                          + QString::number(limit), std::nullopt, stop);
    co_return json::decode<VercelDeploymentsResponse>(QByteArrayView(body)).deployments;
}

QCoro::Task<QList<VercelDeployment>> VercelService::fetchRecentDeployments(int limit, std::optional<QString> teamId,
                                                                           std::optional<QString> connectionId)
{
    const std::optional<QString> team = teamId ? teamId : m_teamId;
    QString path = u"v6/deployments?limit="_s + QString::number(limit);
    if (team)
        path += u"&teamId="_s + query(*team);
    const QByteArray body = co_await read(path, token(connectionId));
    co_return json::decode<VercelDeploymentsResponse>(QByteArrayView(body)).deployments;
}

QCoro::Task<> VercelService::fetchAllDeployments()
{
    if (m_isFetchingDeployments)
        co_return;
    QPointer<VercelService> self(this);
    setIsFetchingDeployments(true);
    std::optional<QList<VercelDeployment>> loaded;
    try {
        loaded = co_await fetchRecentDeployments(100);
    } catch (const Cancelled&) {
        if (self)
            setIsFetchingDeployments(false);
        throw;
    } catch (...) {
    }
    if (!self)
        co_return;
    if (loaded) {
        setCachedAllDeployments(*loaded);
        recomputeDeployStats(*loaded);
    }
    setIsFetchingDeployments(false);
}

QCoro::Task<VercelDeployment> VercelService::redeploy(QString deploymentId, std::optional<QString> connectionId)
{
    http::Request request = makeRequest(u"v13/deployments/"_s + seg(deploymentId) + u"/redeploy"_s, "POST",
                                        token(connectionId));
    request.body = QByteArrayLiteral(R"({"target":"production"})");
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
    co_return json::decode<VercelDeployment>(QByteArrayView(answer.body));
}

QCoro::Task<VercelDeployment> VercelService::redeployDeployment(QString deploymentId)
{
    http::Request request = makeRequest(u"v13/deployments/"_s + seg(deploymentId) + u"/redeploy"_s, "POST");
    request.body = QByteArrayLiteral(R"({"target":"production"})");
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
    co_return json::decode<VercelDeployment>(QByteArrayView(answer.body));
}

QCoro::Task<> VercelService::cancelDeployment(QString deploymentId)
{
    http::Request request = makeRequest(u"v12/now/deployments/"_s + seg(deploymentId) + u"/cancel"_s, "PATCH");
    request.body = QByteArrayLiteral("{}");
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
}

QCoro::Task<VercelDeployment> VercelService::deployFromGit(VercelProject project, QString branch,
                                                           std::optional<QString> connectionId)
{
    if (!project.link || !project.link->repoId)
        throw VercelError::api(
            u"Project has no git integration. Connect a Git repository in Vercel to trigger deploys."_s);
    QJsonObject gitSource{
        {u"type"_s, project.link->type.value_or(u"github"_s)},
        {u"ref"_s, branch},
        {u"repoId"_s, QJsonValue(*project.link->repoId)},
    };
    http::Request request = makeRequest(u"v13/deployments"_s, "POST", token(connectionId));
    request.body = compactJson(QJsonObject{{u"name"_s, project.name}, {u"gitSource"_s, gitSource}});
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
    co_return json::decode<VercelDeployment>(QByteArrayView(answer.body));
}

QCoro::Task<VercelAnalyticsResponse> VercelService::fetchWebAnalytics(QString projectId, QDateTime start,
                                                                      QDateTime end,
                                                                      std::optional<QString> connectionId)
{
    const QString path = u"v1/web-analytics/timeseries?projectId="_s + query(projectId) + u"&from="_s
        + QString::number(start.toMSecsSinceEpoch()) + u"&to="_s + QString::number(end.toMSecsSinceEpoch())
        + u"&granularity=day"_s;
    const http::Response answer = co_await send(makeRequest(path, "GET", token(connectionId)));
    if (answer.statusCode == 402 || answer.statusCode == 403)
        throw VercelError::notAvailableOnPlan();
    checkResponse(answer);
    co_return json::decode<VercelAnalyticsResponse>(QByteArrayView(answer.body));
}

// ---- domains, variables, edge configs, crons ----

QCoro::Task<QList<VercelDomain>> VercelService::fetchDomains(QString projectId, std::stop_token stop)
{
    const QByteArray body = co_await read(u"v9/projects/"_s + seg(projectId) + u"/domains"_s, std::nullopt, stop);
    co_return json::decode<VercelDomainsResponse>(QByteArrayView(body)).domains;
}

QCoro::Task<VercelDomain> VercelService::addDomain(QString projectId, QString name)
{
    http::Request request = makeRequest(u"v9/projects/"_s + seg(projectId) + u"/domains"_s, "POST");
    request.body = compactJson(QJsonObject{{u"name"_s, name}});
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
    co_return json::decode<VercelDomain>(QByteArrayView(answer.body));
}

QCoro::Task<> VercelService::removeDomain(QString projectId, QString name)
{
    const http::Response answer = co_await send(
        makeRequest(u"v9/projects/"_s + seg(projectId) + u"/domains/"_s + seg(name), "DELETE"));
    checkResponse(answer);
}

QCoro::Task<VercelDomain> VercelService::verifyDomain(QString projectId, QString name,
                                                      std::optional<QString> connectionId)
{
    http::Request request = makeRequest(
        u"v9/projects/"_s + seg(projectId) + u"/domains/"_s + seg(name) + u"/verify"_s, "POST", token(connectionId));
    request.body = QByteArrayLiteral("{}");
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
    co_return json::decode<VercelDomain>(QByteArrayView(answer.body));
}

QCoro::Task<QList<VercelEnvVar>> VercelService::fetchEnvVars(QString projectId, std::stop_token stop)
{
    const QByteArray body = co_await read(u"v9/projects/"_s + seg(projectId) + u"/env"_s, std::nullopt, stop);
    QList<VercelEnvVar> envs = json::decode<VercelEnvVarsResponse>(QByteArrayView(body)).envs;
    std::stable_sort(envs.begin(), envs.end(), hasNameOrder);
    co_return envs;
}

QCoro::Task<QString> VercelService::fetchEnvVarValue(QString projectId, QString envId)
{
    const QByteArray body = co_await read(u"v9/projects/"_s + seg(projectId) + u"/env/"_s + seg(envId));
    co_return json::decode<VercelEnvVar>(QByteArrayView(body)).value.value_or(QString());
}

QCoro::Task<VercelEnvVar> VercelService::updateEnvVar(QString projectId, QString envId, QString value,
                                                      std::optional<QString> connectionId)
{
    http::Request request
        = makeRequest(u"v9/projects/"_s + seg(projectId) + u"/env/"_s + seg(envId), "PATCH", token(connectionId));
    request.body = compactJson(QJsonObject{{u"value"_s, value}});
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
    co_return json::decode<VercelEnvVar>(QByteArrayView(answer.body));
}

QCoro::Task<> VercelService::deleteEnvVar(QString projectId, QString envId)
{
    const http::Response answer
        = co_await send(makeRequest(u"v9/projects/"_s + seg(projectId) + u"/env/"_s + seg(envId), "DELETE"));
    checkResponse(answer);
}

QCoro::Task<QList<VercelEdgeConfig>> VercelService::fetchEdgeConfigs(std::optional<QString> connectionId)
{
    QString path = u"v1/edge-config"_s;
    if (m_teamId)
        path += u"?teamId="_s + query(*m_teamId);
    const QByteArray body = co_await read(path, token(connectionId));
    try {
        const auto wrapped = json::decode<VercelEdgeConfigsResponse>(QByteArrayView(body));
        if (wrapped.items)
            co_return *wrapped.items;
    } catch (const json::DecodeError&) {
    }
    try {
        co_return json::decode<QList<VercelEdgeConfig>>(QByteArrayView(body));
    } catch (const json::DecodeError&) {
    }
    co_return QList<VercelEdgeConfig>();
}

QCoro::Task<QList<VercelEdgeConfigItem>> VercelService::fetchEdgeConfigItems(QString configId,
                                                                            std::optional<QString> connectionId)
{
    QString path = u"v1/edge-config/"_s + seg(configId) + u"/items"_s;
    if (m_teamId)
        path += u"?teamId="_s + query(*m_teamId);
    const QByteArray body = co_await read(path, token(connectionId));
    co_return json::decode<VercelEdgeConfigItemsResponse>(QByteArrayView(body)).items;
}

QCoro::Task<> VercelService::updateEdgeConfigItem(QString configId, QString key, QString value,
                                                  std::optional<QString> connectionId)
{
    QString path = u"v1/edge-config/"_s + seg(configId) + u"/items"_s;
    if (m_teamId)
        path += u"?teamId="_s + query(*m_teamId);
    http::Request request = makeRequest(path, "PATCH", token(connectionId));
    const QJsonArray items{QJsonObject{{u"operation"_s, u"update"_s}, {u"key"_s, key}, {u"value"_s, value}}};
    request.body = QJsonDocument(items).toJson(QJsonDocument::Compact);
    const http::Response answer = co_await send(std::move(request));
    checkResponse(answer);
}

QCoro::Task<QList<VercelCronJob>> VercelService::fetchCronJobs(QString projectId, std::optional<QString> connectionId)
{
    QString path = u"v1/projects/"_s + seg(projectId) + u"/crons"_s;
    if (m_teamId)
        path += u"?teamId="_s + query(*m_teamId);
    const QByteArray body = co_await read(path, token(connectionId));
    co_return json::decode<VercelCronJobsResponse>(QByteArrayView(body)).jobList();
}

// ---- build log and statistics ----

std::unique_ptr<VercelBuildLogStream> VercelService::buildLogStream(const QString& deploymentId,
                                                                   const QString& token) const
{
    http::Pipeline pipeline(m_streamBaseUrl);
    std::optional<http::Request> request;
    const QString path = u"v3/deployments/"_s + seg(deploymentId) + u"/events?direction=forward"_s;
    try {
        (void)pipeline.resolve(path);
        http::Request r(QByteArrayLiteral("GET"), path);
        r.headers = {{QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()}};
        r.timeout = std::chrono::seconds(60);
        request = std::move(r);
    } catch (const http::TransportError&) {
        // No address: the stream ends without elements.
    }
    return std::make_unique<VercelBuildLogStream>(std::move(pipeline), std::move(request));
}

DeployStatistics computeDeployStats(const QList<VercelDeployment>& deployments, const QDateTime& now)
{
    DeployStatistics stats;
    const double nowMs = double(now.toMSecsSinceEpoch());
    const double weekCut = nowMs - 604800.0 * 1000.0;
    const double dayCut = nowMs - 86400.0 * 1000.0;
    double buildSum = 0;
    qint64 builds = 0;
    for (const VercelDeployment& d : deployments) {
        const double created = d.createdAt.value_or(0);
        const QString state = d.shownState();
        if (created >= weekCut) {
            ++stats.weekly.total;
            if (state == "READY"_L1)
                ++stats.weekly.success;
        }
        if (state == "ERROR"_L1 && created >= dayCut)
            ++stats.recentFailed;
        if (d.ready && d.buildingAt && *d.ready > *d.buildingAt) {
            buildSum += (*d.ready - *d.buildingAt) / 1000.0;
            ++builds;
        }
    }
    stats.avgBuildTimeSeconds = builds > 0 ? buildSum / double(builds) : 0;
    return stats;
}

void VercelService::recomputeDeployStats(const QList<VercelDeployment>& deployments)
{
    const DeployStatistics stats = computeDeployStats(deployments, time::now());
    m_weeklyDeployStats = stats.weekly;
    emit weeklyDeployStatsChanged();
    if (setIfChanged(m_recentFailedCount, stats.recentFailed))
        emit recentFailedCountChanged();
    if (setIfChanged(m_avgBuildTimeSeconds, stats.avgBuildTimeSeconds))
        emit avgBuildTimeSecondsChanged();
}

// ---- periodic refresh ----

void VercelService::startPolling()
{
    QPointer<VercelService> self(this);
    const std::chrono::milliseconds period = m_pollingPeriod;
    m_pollingTask = TaskHandle::start("vercelPolling", [self, period](std::stop_token stop) {
        return pollLoop(self, period, std::move(stop));
    });
    emit pollingTaskChanged();
}

QCoro::Task<> VercelService::pollLoop(QPointer<VercelService> self, std::chrono::milliseconds period,
                                      std::stop_token stop)
{
    while (!stop.stop_requested()) {
        try {
            co_await sleepFor(period, stop);
        } catch (const Cancelled&) {
            co_return;
        }
        if (!self || stop.stop_requested())
            co_return;
        co_await self->refreshAll();
        if (!self || stop.stop_requested())
            co_return;
        co_await self->fetchAllDeployments();
    }
}

void VercelService::stopPolling()
{
    if (!m_pollingTask.isRunning())
        return;
    m_pollingTask.cancel();
    m_pollingTask = TaskHandle();
    emit pollingTaskChanged();
}

} // namespace pellory::vercel
