#include "integrations/render/RenderService.h"

#include "core/async/Cancelled.h"
#include "core/async/SetIfChanged.h"
#include "core/http/HttpPipeline.h"
#include "core/http/UrlEncoding.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::render {

namespace {

using Service = ErrorNotificationService::Service;

QUrl endpointBase(const RenderService::Options& options)
{
    if (!options.baseUrl.isEmpty())
        return options.baseUrl;
    QString origin = options.registry ? options.registry->endpoints().render : u"https://api.render.com"_s;
    while (origin.endsWith(u'/'))
        origin.chop(1);
    return QUrl(origin + "/v1/"_L1);
}

QString queryText(const QueryItems& query)
{
    QStringList pairs;
    pairs.reserve(query.size());
    for (const auto& [name, value] : query)
        pairs.append(http::encodeQueryValue(name) + u'=' + http::encodeQueryValue(value));
    return pairs.join(u'&');
}

template <class Page>
std::optional<QList<decltype(Page::record)>> tryDecode(const std::optional<QByteArray>& body)
{
    if (!body)
        return std::nullopt;
    try {
        return decodePages<Page>(QByteArrayView(*body));
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

// The "0.5" and "0.95" series of a latency answer; a quantile the answer
// does not hold stays none.
struct LatencySeries {
    std::optional<QList<RenderMetricPoint>> p50;
    std::optional<QList<RenderMetricPoint>> p95;
};

LatencySeries latencySeries(const std::optional<QByteArray>& body)
{
    LatencySeries out;
    if (!body)
        return out;
    try {
        const json::Document document{QByteArrayView(*body)};
        const json::Value root = document.root();
        if (!root.isList())
            return out;
        bool allObjects = true;
        root.forEachElement([&allObjects](const json::Value& e) { allObjects = allObjects && e.isObject(); });
        if (!allObjects)
            return out;
        root.forEachElement([&out](const json::Value& series) {
            const json::Object o(series);
            const std::optional<json::Value> labels = o.member("labels"_L1);
            if (!labels || !labels->isObject())
                return;
            bool allText = true;
            std::optional<QString> quantile;
            labels->forEachMember([&](const QString& key, const json::Value& value) {
                if (!value.isText())
                    allText = false;
                else if (key == "quantile"_L1 && !quantile)
                    quantile = value.textValue();
            });
            if (!allText || !quantile)
                return;
            const std::optional<json::Value> values = o.member("values"_L1);
            if (!values || !values->isList())
                return;
            bool objects = true;
            values->forEachElement([&objects](const json::Value& e) { objects = objects && e.isObject(); });
            if (!objects)
                return;
            if (*quantile == "0.5"_L1)
                out.p50 = metricPoints(*values);
            else if (*quantile == "0.95"_L1)
                out.p95 = metricPoints(*values);
        });
    } catch (const json::DecodeError&) {
    }
    return out;
}

} // namespace

RenderService::RenderService(Options options, QObject* parent)
    : QObject(parent)
    , m_registry(options.registry)
    , m_errors(options.errors)
    , m_baseUrl(endpointBase(options))
{
}

RenderService::~RenderService() = default;

RenderService& RenderService::shared()
{
    static auto* instance = new RenderService({&data::IntegrationsService::shared(), ErrorNotificationService::shared(), {}});
    return *instance;
}

std::optional<QString> RenderService::apiToken() const
{
    if (!m_registry)
        return std::nullopt;
    const std::optional<data::IntegrationConnection> connection = m_registry->connection(data::IntegrationType::render);
    if (!connection || !connection->isConnected)
        return std::nullopt;
    const QString key = connection->value(u"apiToken"_s);
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

// ---- transport ---------------------------------------------------------------

QCoro::Task<std::optional<QByteArray>> RenderService::request(QString path, QueryItems query, std::stop_token stop)
{
    return send("GET", std::move(path), std::move(query), std::move(stop));
}

QCoro::Task<std::optional<QByteArray>> RenderService::send(QByteArray method, QString path, QueryItems query,
                                                           std::stop_token stop)
{
    const std::optional<QString> key = apiToken();
    if (!key)
        co_return std::nullopt;
    QString target = path;
    if (!query.isEmpty())
        target += u'?' + queryText(query);

    http::Pipeline pipeline(m_baseUrl);
    pipeline.setTimeout(requestTimeout);
    http::Request request(std::move(method), target, std::nullopt, {{"Authorization", "Bearer " + key->toUtf8()}});
    QPointer<ErrorNotificationService> errors = m_errors;
    http::Response response;
    try {
        response = co_await pipeline.send(std::move(request), stop);
    } catch (const Cancelled&) {
        co_return std::nullopt;
    } catch (const http::TransportError& error) {
        if (error.kind() == http::TransportError::Kind::BadURL)
            co_return std::nullopt;
        if (errors)
            errors->report({Service::render, ErrorNotificationService::Severity::info, u"Failed to reach Render API"_s,
                            error.description(), std::nullopt});
        co_return std::nullopt;
    }
    if (!response.isSuccess()) {
        if (errors)
            errors->reportHTTPError(Service::render, response.statusCode, u"The server returned a bad response."_s);
        co_return std::nullopt;
    }
    co_return response.body;
}

// ---- loads ---------------------------------------------------------------------

QCoro::Task<> RenderService::fetchServices(std::stop_token stop)
{
    QPointer<RenderService> self(this);
    setIsLoadingServices(true);
    const QueryItems query{{u"limit"_s, u"100"_s}};
    const std::optional<QByteArray> body = co_await request(u"services"_s, query, stop);
    if (!self)
        co_return;
    if (auto services = tryDecode<RenderServicePage>(body)) {
        setServices(std::move(*services));
        if (!m_selectedServiceId && !m_services.isEmpty()) {
            const auto web = std::find_if(m_services.cbegin(), m_services.cend(), [](const RenderServiceModel& s) {
                return s.type == RenderServiceType::webService;
            });
            setSelectedServiceId(web != m_services.cend() ? web->id : m_services.first().id);
        }
    }
    setIsLoadingServices(false);
}

QList<RenderServiceModel> RenderService::deployCandidates(const QList<RenderServiceModel>& services)
{
    QList<RenderServiceModel> candidates;
    for (const RenderServiceModel& service : services) {
        if (service.type == RenderServiceType::cronJob || service.isSuspended())
            continue;
        candidates.append(service);
        if (candidates.size() == 5)
            break;
    }
    return candidates;
}

void RenderService::sortNewestFirst(QList<RenderDeploy>& deploys)
{
    // The most distant past for a time that does not read.
    auto moment = [](const RenderDeploy& deploy) {
        const std::optional<QDateTime> date = parseRenderTime(deploy.createdAt);
        return date ? date->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    QList<std::pair<qint64, RenderDeploy>> keyed;
    keyed.reserve(deploys.size());
    for (RenderDeploy& deploy : deploys)
        keyed.append({moment(deploy), std::move(deploy)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    deploys.clear();
    for (auto& [time, deploy] : keyed)
        deploys.append(std::move(deploy));
}

QCoro::Task<> RenderService::fetchRecentDeploys(std::stop_token stop)
{
    QPointer<RenderService> self(this);
    setIsLoadingDeploys(true);
    const QList<RenderServiceModel> candidates = deployCandidates(m_services);
    QList<RenderDeploy> collected;
    const QueryItems query{{u"limit"_s, u"5"_s}};
    for (const RenderServiceModel& candidate : candidates) {
        if (stop.stop_requested())
            break;
        const QString path = u"services/"_s + candidate.id + "/deploys"_L1;
        const std::optional<QByteArray> body = co_await request(path, query, stop);
        if (!self)
            co_return;
        if (auto deploys = tryDecode<RenderDeployPage>(body)) {
            for (RenderDeploy& deploy : *deploys) {
                deploy.serviceName = candidate.name;
                deploy.serviceId = candidate.id;
                collected.append(std::move(deploy));
            }
        }
    }
    if (!stop.stop_requested()) {
        sortNewestFirst(collected);
        setRecentDeploys(std::move(collected));
    }
    setIsLoadingDeploys(false);
}

QCoro::Task<> RenderService::fetchDatabases(std::stop_token stop)
{
    QPointer<RenderService> self(this);
    setIsLoadingDatabases(true);
    // Both in flight at once; published only after both answered.
    const QueryItems query{{u"limit"_s, u"100"_s}};
    auto postgres = request(u"postgres"_s, query, stop);
    auto keyValue = request(u"kv"_s, query, stop);
    const std::optional<QByteArray> postgresBody = co_await postgres;
    const std::optional<QByteArray> keyValueBody = co_await keyValue;
    if (!self)
        co_return;
    if (auto instances = tryDecode<RenderPostgresPage>(postgresBody))
        setPostgresInstances(std::move(*instances));
    if (auto instances = tryDecode<RenderKeyValuePage>(keyValueBody))
        setKeyValueInstances(std::move(*instances));
    setIsLoadingDatabases(false);
}

QCoro::Task<> RenderService::fetchEnvGroups(std::stop_token stop)
{
    QPointer<RenderService> self(this);
    const QueryItems query{{u"limit"_s, u"100"_s}};
    const std::optional<QByteArray> body = co_await request(u"env-groups"_s, query, stop);
    if (!self)
        co_return;
    if (auto groups = tryDecode<RenderEnvGroupPage>(body))
        setEnvGroups(std::move(*groups));
}

QCoro::Task<QList<RenderDeploy>> RenderService::fetchServiceDeploys(QString serviceId, int limit, std::stop_token stop)
{
    const auto found = std::find_if(m_services.cbegin(), m_services.cend(),
                                    [&serviceId](const RenderServiceModel& s) { return s.id == serviceId; });
    if (found == m_services.cend())
        co_return {};
    const QString name = found->name;
    const QueryItems query{{u"limit"_s, QString::number(limit)}};
    const QString path = u"services/"_s + serviceId + "/deploys"_L1;
    const std::optional<QByteArray> body = co_await request(path, query, stop);
    auto deploys = tryDecode<RenderDeployPage>(body);
    if (!deploys)
        co_return {};
    for (RenderDeploy& deploy : *deploys) {
        deploy.serviceName = name;
        deploy.serviceId = serviceId;
    }
    co_return std::move(*deploys);
}

QCoro::Task<> RenderService::fetchMetrics(QString serviceId, std::stop_token stop)
{
    QPointer<RenderService> self(this);
    setIsLoadingMetrics(true);
    const QDateTime end = time::now().toUTC();
    const QDateTime start = end.addSecs(-21600);
    const QueryItems query{{u"resource[]"_s, serviceId},
                           {u"startTime"_s, time::formatInternetDateTime(start)},
                           {u"endTime"_s, time::formatInternetDateTime(end)},
                           {u"step"_s, u"300"_s}};
    auto cpu = request(u"metrics/cpu"_s, query, stop);
    auto memory = request(u"metrics/memory"_s, query, stop);
    auto requests = request(u"metrics/http-requests"_s, query, stop);
    auto latency = request(u"metrics/http-latency"_s, query, stop);
    auto bandwidth = request(u"metrics/bandwidth"_s, query, stop);
    const std::optional<QByteArray> cpuBody = co_await cpu;
    const std::optional<QByteArray> memoryBody = co_await memory;
    const std::optional<QByteArray> requestsBody = co_await requests;
    const std::optional<QByteArray> latencyBody = co_await latency;
    const std::optional<QByteArray> bandwidthBody = co_await bandwidth;
    if (!self)
        co_return;
    if (stop.stop_requested()) {
        setIsLoadingMetrics(false);
        co_return;
    }
    auto series = [](const std::optional<QByteArray>& body) {
        return body ? metricSeries(QByteArrayView(*body)) : QList<RenderMetricPoint>();
    };
    m_cpuMetrics = series(cpuBody);
    emit cpuMetricsChanged();
    QList<RenderMetricPoint> memoryPoints = series(memoryBody);
    for (RenderMetricPoint& point : memoryPoints)
        point.value = std::ldexp(point.value, -20);
    m_memoryMetrics = std::move(memoryPoints);
    emit memoryMetricsChanged();
    m_httpRequestMetrics = series(requestsBody);
    emit httpRequestMetricsChanged();
    m_bandwidthMetrics = series(bandwidthBody);
    emit bandwidthMetricsChanged();
    LatencySeries latencyPoints = latencySeries(latencyBody);
    if (latencyPoints.p50) {
        m_httpLatencyP50 = std::move(*latencyPoints.p50);
        emit httpLatencyP50Changed();
    }
    if (latencyPoints.p95) {
        m_httpLatencyP95 = std::move(*latencyPoints.p95);
        emit httpLatencyP95Changed();
    }
    setIsLoadingMetrics(false);
}

QCoro::Task<> RenderService::triggerCronJob(QString serviceId)
{
    QPointer<RenderService> self(this);
    if (!apiToken())
        co_return;
    // Refusals are reported like any request; the list is reloaded either way.
    const QString path = u"services/"_s + serviceId + "/jobs/cron/run"_L1;
    co_await send("POST", path, {}, {});
    if (!self)
        co_return;
    co_await fetchServices();
}

// ---- derived values --------------------------------------------------------------

QList<RenderServiceModel> RenderService::cronJobs() const
{
    QList<RenderServiceModel> out;
    for (const RenderServiceModel& s : m_services) {
        if (s.type == RenderServiceType::cronJob)
            out.append(s);
    }
    return out;
}

QList<RenderServiceModel> RenderService::webServices() const
{
    QList<RenderServiceModel> out;
    for (const RenderServiceModel& s : m_services) {
        if (s.type == RenderServiceType::webService)
            out.append(s);
    }
    return out;
}

qint64 RenderService::activeServiceCount() const
{
    return std::count_if(m_services.cbegin(), m_services.cend(), [](const auto& s) { return !s.isSuspended(); });
}

qint64 RenderService::suspendedServiceCount() const
{
    return std::count_if(m_services.cbegin(), m_services.cend(), [](const auto& s) { return s.isSuspended(); });
}

QList<RenderServiceModel> RenderService::failedServices() const
{
    QSet<QString> failedIds;
    for (const RenderDeploy& deploy : m_recentDeploys) {
        if (isFailed(deploy.status))
            failedIds.insert(deploy.serviceId);
    }
    QList<RenderServiceModel> out;
    for (const RenderServiceModel& s : m_services) {
        if (failedIds.contains(s.id))
            out.append(s);
    }
    return out;
}

qint64 RenderService::failedServiceCount() const
{
    return failedServices().size();
}

QString RenderService::overallStatusText() const
{
    if (const qint64 failed = failedServiceCount(); failed > 0)
        return QString::number(failed) + " failed"_L1;
    if (std::any_of(m_recentDeploys.cbegin(), m_recentDeploys.cend(), [](const auto& d) { return isInProgress(d.status); }))
        return u"Building"_s;
    if (const qint64 suspended = suspendedServiceCount(); suspended > 0)
        return QString::number(suspended) + " suspended"_L1;
    if (m_services.isEmpty())
        return u"No services"_s;
    return QString::number(activeServiceCount()) + " live"_L1;
}

RenderTone RenderService::overallStatusColor() const
{
    if (failedServiceCount() > 0)
        return RenderTone::danger;
    if (std::any_of(m_recentDeploys.cbegin(), m_recentDeploys.cend(), [](const auto& d) { return isInProgress(d.status); })
        || suspendedServiceCount() > 0)
        return RenderTone::warning;
    return RenderTone::success;
}

// ---- setters -----------------------------------------------------------------------

void RenderService::setSelectedServiceId(std::optional<QString> id)
{
    if (setIfChanged(m_selectedServiceId, std::move(id)))
        emit selectedServiceIdChanged();
}

void RenderService::setServices(QList<RenderServiceModel> value)
{
    if (setIfChanged(m_services, std::move(value)))
        emit servicesChanged();
}

void RenderService::setRecentDeploys(QList<RenderDeploy> value)
{
    if (setIfChanged(m_recentDeploys, std::move(value)))
        emit recentDeploysChanged();
}

void RenderService::setPostgresInstances(QList<RenderPostgres> value)
{
    if (setIfChanged(m_postgresInstances, std::move(value)))
        emit postgresInstancesChanged();
}

void RenderService::setKeyValueInstances(QList<RenderKeyValue> value)
{
    if (setIfChanged(m_keyValueInstances, std::move(value)))
        emit keyValueInstancesChanged();
}

void RenderService::setEnvGroups(QList<RenderEnvGroup> value)
{
    if (setIfChanged(m_envGroups, std::move(value)))
        emit envGroupsChanged();
}

void RenderService::setIsLoadingServices(bool value)
{
    if (setIfChanged(m_isLoadingServices, value))
        emit isLoadingServicesChanged();
}

void RenderService::setIsLoadingDeploys(bool value)
{
    if (setIfChanged(m_isLoadingDeploys, value))
        emit isLoadingDeploysChanged();
}

void RenderService::setIsLoadingDatabases(bool value)
{
    if (setIfChanged(m_isLoadingDatabases, value))
        emit isLoadingDatabasesChanged();
}

void RenderService::setIsLoadingMetrics(bool value)
{
    if (setIfChanged(m_isLoadingMetrics, value))
        emit isLoadingMetricsChanged();
}

} // namespace pellory::render
