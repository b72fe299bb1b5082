#include "integrations/railway/RailwayService.h"

#include "core/async/SetIfChanged.h"
#include "core/http/HttpPipeline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::railway {

namespace {

using Service = ErrorNotificationService::Service;

QUrl endpointBase(const RailwayService::Options& options)
{
    if (!options.baseUrl.isEmpty())
        return options.baseUrl;
    QString origin = options.registry ? options.registry->endpoints().railway : u"https://backboard.railway.app"_s;
    while (origin.endsWith(u'/'))
        origin.chop(1);
    return QUrl(origin + u'/');
}

// A member that is an array whose elements are all objects; none otherwise.
std::optional<QJsonArray> objectArray(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            return std::nullopt;
    }
    return array;
}

// The "edges" of a connection member, empty when it has another shape.
QJsonArray edges(const QJsonObject& node, QLatin1StringView member)
{
    const QJsonValue connection = node.value(member);
    if (!connection.isObject())
        return {};
    return objectArray(connection.toObject().value("edges"_L1)).value_or(QJsonArray{});
}

std::optional<QString> text(const QJsonObject& object, QLatin1StringView member)
{
    const QJsonValue value = object.value(member);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> wholeNumber(const QJsonObject& object, QLatin1StringView member)
{
    const QJsonValue value = object.value(member);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > 9.007199254740992e15)
        return std::nullopt;
    return static_cast<qint64>(number);
}

bool flag(const QJsonObject& object, QLatin1StringView member)
{
    const QJsonValue value = object.value(member);
    return value.isBool() && value.toBool();
}

// Built outside the coroutines: GCC 12 mishandles initializer lists in a coroutine frame.
QByteArray requestBody(const QString& document, const std::optional<QJsonObject>& variables)
{
    QJsonObject envelope;
    envelope.insert(u"query"_s, document);
    if (variables)
        envelope.insert(u"variables"_s, *variables);
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

QJsonObject deploymentVariables(const QString& projectId)
{
    return QJsonObject{{u"input"_s, QJsonObject{{u"projectId"_s, projectId}}}};
}

QJsonObject projectVariables(const QString& projectId)
{
    return QJsonObject{{u"projectId"_s, projectId}};
}

QJsonObject instanceVariables(const QString& environmentId, const QString& serviceId)
{
    return QJsonObject{{u"environmentId"_s, environmentId}, {u"serviceId"_s, serviceId}};
}

} // namespace

const QString RailwayService::projectsDocument = QString::fromLatin1(R"(query {
    projects {
        edges {
            node {
                id
                name
                description
                createdAt
                services {
                    edges {
                        node {
                            id
                            name
                            icon
                        }
                    }
                }
                environments {
                    edges {
                        node {
                            id
                            name
                        }
                    }
                }
            }
        }
    }
})");

const QString RailwayService::deploymentsDocument = QString::fromLatin1(R"(query($input: DeploymentListInput!) {
    deployments(input: $input, first: 10) {
        edges {
            node {
                id
                status
                createdAt
                url
                staticUrl
                canRedeploy
                canRollback
            }
        }
    }
})");

const QString RailwayService::projectDocument = QString::fromLatin1(R"(query($projectId: String!) {
    project(id: $projectId) {
        services {
            edges {
                node {
                    id
                    name
                }
            }
        }
        environments {
            edges {
                node {
                    id
                    name
                }
            }
        }
    }
})");

const QString RailwayService::serviceInstanceDocument = QString::fromLatin1(R"(query($environmentId: String!, $serviceId: String!) {
    serviceInstance(environmentId: $environmentId, serviceId: $serviceId) {
        id
        region
        numReplicas
        healthcheckPath
        restartPolicyType
        restartPolicyMaxRetries
        startCommand
        buildCommand
        latestDeployment {
            status
            createdAt
        }
    }
})");

RailwayService::RailwayService(Options options, QObject* parent)
    : QObject(parent)
    , m_registry(options.registry)
    , m_errors(options.errors)
    , m_baseUrl(endpointBase(options))
{
}

RailwayService::~RailwayService() = default;

RailwayService& RailwayService::shared()
{
    static auto* instance =
        new RailwayService({&data::IntegrationsService::shared(), ErrorNotificationService::shared(), {}});
    return *instance;
}

std::optional<QString> RailwayService::apiToken() const
{
    if (!m_registry)
        return std::nullopt;
    const std::optional<data::IntegrationConnection> connection =
        m_registry->connection(data::IntegrationType::railway);
    if (!connection)
        return std::nullopt;
    const QString token = connection->value(u"apiToken"_s);
    if (token.isEmpty())
        return std::nullopt;
    return token;
}

qint64 RailwayService::healthyServiceCount() const
{
    return std::count_if(m_services.cbegin(), m_services.cend(), [](const RailwayServiceInstance& s) {
        return s.latestDeploymentStatus == u"SUCCESS"_s;
    });
}

qint64 RailwayService::failedServiceCount() const
{
    return std::count_if(m_services.cbegin(), m_services.cend(), [](const RailwayServiceInstance& s) {
        return s.latestDeploymentStatus == u"FAILED"_s || s.latestDeploymentStatus == u"CRASHED"_s;
    });
}

// ---- transport -------------------------------------------------------------

QCoro::Task<std::optional<QJsonObject>> RailwayService::graphQL(QString document, std::optional<QJsonObject> variables)
{
    const std::optional<QString> token = apiToken();
    if (!token) {
        setLastError(u"No Railway API token configured."_s);
        co_return std::nullopt;
    }

    const QByteArray body = requestBody(document, variables);

    QPointer<RailwayService> self(this);
    QPointer<ErrorNotificationService> errors = m_errors;
    http::Pipeline pipeline(m_baseUrl);
    pipeline.setTimeout(requestTimeout);
    http::HeaderList headers;
    headers.append({QByteArray("Authorization"), QByteArray("Bearer ") + token->toUtf8()});
    headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    http::Request request("POST", u"graphql/v2"_s, body, std::move(headers));

    const auto transportFailed = [&self, &errors](const QString& description) {
        if (self)
            self->setLastError(description);
        if (errors)
            errors->report({Service::railway, ErrorNotificationService::Severity::info,
                            u"Railway GraphQL request failed: "_s + description, description, std::nullopt});
    };

    http::Response response;
    try {
        response = co_await pipeline.send(std::move(request));
    } catch (const http::TransportError& error) {
        if (error.kind() == http::TransportError::Kind::BadURL) {
            if (self)
                self->setLastError(u"Invalid Railway API URL."_s);
            co_return std::nullopt;
        }
        transportFailed(error.description());
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;

    if (!response.isSuccess()) {
        if (errors)
            errors->reportHTTPError(Service::railway, response.statusCode, u"The server returned a bad response."_s);
        setLastError(u"Railway API returned HTTP %1."_s.arg(response.statusCode));
        co_return std::nullopt;
    }

    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        transportFailed(parseError.errorString());
        co_return std::nullopt;
    }
    if (!parsed.isObject()) {
        setLastError(u"Railway API returned non-JSON response."_s);
        co_return std::nullopt;
    }
    const QJsonObject root = parsed.object();

    if (const std::optional<QJsonArray> errorList = objectArray(root.value("errors"_L1));
        errorList && !errorList->isEmpty()) {
        if (const std::optional<QString> message = text(errorList->first().toObject(), "message"_L1)) {
            setLastError(u"Railway GraphQL error: "_s + *message);
            co_return std::nullopt;
        }
    }

    const QJsonValue data = root.value("data"_L1);
    if (!data.isObject())
        co_return std::nullopt;
    co_return data.toObject();
}

// ---- loads -----------------------------------------------------------------

QCoro::Task<> RailwayService::refreshAll()
{
    if (!apiToken())
        co_return;
    QPointer<RailwayService> self(this);
    setIsLoading(true);
    setLastError(std::nullopt);

    co_await fetchProjects();
    if (!self)
        co_return;

    // The two run side by side and write disjoint lists.
    QCoro::Task<> deployments = fetchDeployments();
    QCoro::Task<> details = fetchProjectDetails();
    co_await deployments;
    co_await details;
    if (!self)
        co_return;
    setIsLoading(false);
}

QCoro::Task<> RailwayService::fetchProjects()
{
    QPointer<RailwayService> self(this);
    setIsLoadingProjects(true);
    const std::optional<QJsonObject> data = co_await graphQL(projectsDocument);
    if (!self)
        co_return;
    if (data) {
        const QJsonValue projectsValue = data->value("projects"_L1);
        const std::optional<QJsonArray> edgeList =
            projectsValue.isObject() ? objectArray(projectsValue.toObject().value("edges"_L1)) : std::nullopt;
        if (!edgeList) {
            setLastError(u"Unexpected projects response format."_s);
        } else {
            QList<RailwayProject> projects;
            QList<RailwayEnvironment> environments;
            for (const QJsonValue& edge : *edgeList) {
                const QJsonValue nodeValue = edge.toObject().value("node"_L1);
                if (!nodeValue.isObject())
                    continue;
                const QJsonObject node = nodeValue.toObject();
                const std::optional<QString> id = text(node, "id"_L1);
                const std::optional<QString> name = text(node, "name"_L1);
                if (!id || !name)
                    continue;
                const QJsonArray environmentEdges = edges(node, "environments"_L1);
                projects.append({*id, *name, text(node, "description"_L1),
                                 text(node, "createdAt"_L1).value_or(QString()), edges(node, "services"_L1).size(),
                                 environmentEdges.size()});
                for (const QJsonValue& environmentEdge : environmentEdges) {
                    const QJsonValue environmentNode = environmentEdge.toObject().value("node"_L1);
                    if (!environmentNode.isObject())
                        continue;
                    const std::optional<QString> environmentId = text(environmentNode.toObject(), "id"_L1);
                    const std::optional<QString> environmentName = text(environmentNode.toObject(), "name"_L1);
                    if (!environmentId || !environmentName)
                        continue;
                    const bool known = std::any_of(environments.cbegin(), environments.cend(),
                                                   [&](const RailwayEnvironment& e) { return e.id == *environmentId; });
                    if (!known)
                        environments.append({*environmentId, *environmentName});
                }
            }
            setProjects(std::move(projects));
            setEnvironments(std::move(environments));
        }
    }
    setIsLoadingProjects(false);
}

QCoro::Task<> RailwayService::fetchDeployments()
{
    QPointer<RailwayService> self(this);
    setIsLoadingDeployments(true);
    const QList<RailwayProject> projects = m_projects.first(std::min<qsizetype>(m_projects.size(), detailedProjectCount));
    QList<RailwayDeployment> collected;
    for (const RailwayProject& project : projects) {
        const std::optional<QJsonObject> data = co_await graphQL(deploymentsDocument, deploymentVariables(project.id));
        if (!self)
            co_return;
        if (!data)
            continue;
        const QJsonValue deployments = data->value("deployments"_L1);
        if (!deployments.isObject())
            continue;
        const std::optional<QJsonArray> edgeList = objectArray(deployments.toObject().value("edges"_L1));
        if (!edgeList)
            continue;
        for (const QJsonValue& edge : *edgeList) {
            const QJsonValue nodeValue = edge.toObject().value("node"_L1);
            if (!nodeValue.isObject())
                continue;
            const QJsonObject node = nodeValue.toObject();
            const std::optional<QString> id = text(node, "id"_L1);
            const std::optional<QString> status = text(node, "status"_L1);
            if (!id || !status)
                continue;
            collected.append({*id, *status, text(node, "createdAt"_L1).value_or(QString()), text(node, "url"_L1),
                              text(node, "staticUrl"_L1), project.name, flag(node, "canRedeploy"_L1),
                              flag(node, "canRollback"_L1)});
        }
    }
    // Railway's timestamps share one form, so text order is time order; undated ones end last.
    std::stable_sort(collected.begin(), collected.end(), [](const RailwayDeployment& a, const RailwayDeployment& b) {
        return QString::compare(a.createdAt, b.createdAt, Qt::CaseSensitive) > 0;
    });
    setDeployments(std::move(collected));
    setIsLoadingDeployments(false);
}

QCoro::Task<> RailwayService::fetchProjectDetails()
{
    if (m_projects.isEmpty()) {
        setServices({});
        co_return;
    }
    QPointer<RailwayService> self(this);
    const QList<RailwayProject> projects = m_projects.first(std::min<qsizetype>(m_projects.size(), detailedProjectCount));
    QList<RailwayServiceInstance> collected;
    for (const RailwayProject& project : projects) {
        const std::optional<QJsonObject> data =
            co_await graphQL(projectDocument, projectVariables(project.id));
        if (!self)
            co_return;
        if (!data || !data->value("project"_L1).isObject())
            continue;
        const QJsonObject node = data->value("project"_L1).toObject();
        const QJsonArray serviceEdges = edges(node, "services"_L1);
        const QJsonArray environmentEdges = edges(node, "environments"_L1);
        if (environmentEdges.isEmpty())
            continue;
        const QJsonValue environmentNode = environmentEdges.first().toObject().value("node"_L1);
        const std::optional<QString> environmentId =
            environmentNode.isObject() ? text(environmentNode.toObject(), "id"_L1) : std::nullopt;
        if (!environmentId)
            continue;

        for (const QJsonValue& serviceEdge : serviceEdges) {
            const QJsonValue serviceNode = serviceEdge.toObject().value("node"_L1);
            if (!serviceNode.isObject())
                continue;
            const std::optional<QString> serviceId = text(serviceNode.toObject(), "id"_L1);
            const std::optional<QString> serviceName = text(serviceNode.toObject(), "name"_L1);
            if (!serviceId || !serviceName)
                continue;
            const std::optional<QJsonObject> answer =
                co_await graphQL(serviceInstanceDocument, instanceVariables(*environmentId, *serviceId));
            if (!self)
                co_return;
            if (!answer || !answer->value("serviceInstance"_L1).isObject())
                continue;
            const QJsonObject instance = answer->value("serviceInstance"_L1).toObject();
            const std::optional<QString> instanceId = text(instance, "id"_L1);
            if (!instanceId)
                continue;
            RailwayServiceInstance entry;
            entry.id = *instanceId;
            entry.serviceName = *serviceName;
            entry.region = text(instance, "region"_L1);
            entry.numReplicas = wholeNumber(instance, "numReplicas"_L1);
            entry.healthcheckPath = text(instance, "healthcheckPath"_L1);
            entry.restartPolicyType = text(instance, "restartPolicyType"_L1);
            entry.restartPolicyMaxRetries = wholeNumber(instance, "restartPolicyMaxRetries"_L1);
            entry.startCommand = text(instance, "startCommand"_L1);
            entry.buildCommand = text(instance, "buildCommand"_L1);
            if (const QJsonValue latest = instance.value("latestDeployment"_L1); latest.isObject()) {
                entry.latestDeploymentStatus = text(latest.toObject(), "status"_L1);
                entry.latestDeploymentCreatedAt = text(latest.toObject(), "createdAt"_L1);
            }
            collected.append(std::move(entry));
        }
    }
    setServices(std::move(collected));
}

// ---- setters ---------------------------------------------------------------

void RailwayService::setProjects(QList<RailwayProject> value)
{
    if (setIfChanged(m_projects, std::move(value)))
        emit projectsChanged();
}

void RailwayService::setServices(QList<RailwayServiceInstance> value)
{
    if (setIfChanged(m_services, std::move(value)))
        emit servicesChanged();
}

void RailwayService::setDeployments(QList<RailwayDeployment> value)
{
    if (setIfChanged(m_deployments, std::move(value)))
        emit deploymentsChanged();
}

void RailwayService::setEnvironments(QList<RailwayEnvironment> value)
{
    if (setIfChanged(m_environments, std::move(value)))
        emit environmentsChanged();
}

void RailwayService::setIsLoading(bool value)
{
    if (setIfChanged(m_isLoading, value))
        emit isLoadingChanged();
}

void RailwayService::setIsLoadingProjects(bool value)
{
    if (setIfChanged(m_isLoadingProjects, value))
        emit isLoadingProjectsChanged();
}

void RailwayService::setIsLoadingDeployments(bool value)
{
    if (setIfChanged(m_isLoadingDeployments, value))
        emit isLoadingDeploymentsChanged();
}

void RailwayService::setLastError(std::optional<QString> value)
{
    if (setIfChanged(m_lastError, std::move(value)))
        emit lastErrorChanged();
}

} // namespace pellory::railway
