#include "integrations/sentry/SentryService.h"

#include "core/async/Cancelled.h"
#include "core/async/SetIfChanged.h"
#include "core/http/HttpPipeline.h"
#include "core/http/UrlEncoding.h"

#include <QDateTime>
#include <QMap>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace pellory::sentry {

namespace {

using Service = ErrorNotificationService::Service;
using Type = json::Value::Type;

bool isNumber(const json::Value& value)
{
    return value.type() == Type::Integer || value.type() == Type::Unsigned || value.type() == Type::Number;
}

bool isListOfObjects(const json::Value& value)
{
    if (!value.isList())
        return false;
    bool all = true;
    value.forEachElement([&all](const json::Value& e) { all = all && e.isObject(); });
    return all;
}

// A number as a whole count: integers as they are, others truncated and held
// within 64 bits.
qint64 wholeCount(const json::Value& value)
{
    if (value.type() == Type::Integer)
        return value.integerValue();
    if (value.type() == Type::Unsigned)
        return std::numeric_limits<qint64>::max();
    const double truncated = std::trunc(value.numberValue());
    if (truncated >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (truncated <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(truncated);
}

std::optional<double> numberAt(const json::Object& object, QLatin1StringView key)
{
    const std::optional<json::Value> member = object.member(key);
    if (!member || !isNumber(*member))
        return std::nullopt;
    return member->numberValue();
}

QString queryText(const QueryItems& query)
{
    QStringList pairs;
    pairs.reserve(query.size());
    for (const auto& [name, value] : query)
        pairs.append(http::encodeQueryValue(name) + u'=' + http::encodeQueryValue(value));
    return pairs.join(u'&');
}

template <class T>
std::optional<QList<T>> tryDecodeList(const QByteArray& body)
{
    try {
        return json::decode<QList<T>>(QByteArrayView(body));
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

SentryService::SentryService(Options options, QObject* parent)
    : QObject(parent)
    , m_registry(options.registry)
    , m_errors(options.errors)
    , m_hostedOrigin(options.hostedOrigin)
{
    if (m_hostedOrigin.isEmpty())
        m_hostedOrigin = m_registry ? m_registry->endpoints().sentry : u"https://sentry.io"_s;
    while (m_hostedOrigin.endsWith(u'/'))
        m_hostedOrigin.chop(1);
}

SentryService::~SentryService() = default;

SentryService& SentryService::shared()
{
    static auto* instance = new SentryService({&data::IntegrationsService::shared(), ErrorNotificationService::shared(), {}});
    return *instance;
}

std::optional<SentryConfig> SentryService::config() const
{
    if (!m_registry)
        return std::nullopt;
    const std::optional<data::IntegrationConnection> connection = m_registry->connection(data::IntegrationType::sentry);
    if (!connection || !connection->isConnected)
        return std::nullopt;
    SentryConfig config;
    config.token = connection->value(u"authToken"_s);
    config.org = connection->value(u"org"_s);
    if (config.token.isEmpty() || config.org.isEmpty())
        return std::nullopt;
    if (const QString project = connection->value(u"project"_s); !project.isEmpty())
        config.project = project;
    QString host = connection->value(u"host"_s);
    qsizetype start = 0;
    while (start < host.size() && host.at(start) == u'/')
        ++start;
    qsizetype end = host.size();
    while (end > start && host.at(end - 1) == u'/')
        --end;
    host = host.sliced(start, end - start);
    // A host of only slashes is set, so it stays (empty) rather than falling back.
    config.baseURL = (connection->value(u"host"_s).isEmpty() ? m_hostedOrigin : host) + "/api/0/"_L1;
    return config;
}

// ---- transport ----------------------------------------------------------------

QCoro::Task<std::optional<QByteArray>> SentryService::request(QString path, QueryItems query, std::stop_token stop)
{
    const std::optional<SentryConfig> configuration = config();
    if (!configuration)
        co_return std::nullopt;
    QString target = path;
    if (!query.isEmpty())
        target += u'?' + queryText(query);

    http::Pipeline pipeline(QUrl(configuration->baseURL));
    pipeline.setTimeout(requestTimeout);
    http::Request request("GET", target, std::nullopt, {{"Authorization", "Bearer " + configuration->token.toUtf8()}});
    QPointer<ErrorNotificationService> errors = m_errors;
    http::Response response;
    try {
        response = co_await pipeline.send(std::move(request), stop);
    } catch (const Cancelled&) {
        co_return std::nullopt;
    } catch (const http::TransportError&) {
        // An address the session cannot use (a host typed without a scheme) fails here too.
        if (errors)
            errors->report({Service::sentry, ErrorNotificationService::Severity::info, u"Failed to reach Sentry API"_s,
                            std::nullopt, std::nullopt});
        co_return std::nullopt;
    }
    if (!response.isSuccess()) {
        if (errors)
            errors->reportHTTPError(Service::sentry, response.statusCode, u"The server returned a bad response."_s);
        co_return std::nullopt;
    }
    co_return response.body;
}

// ---- loads ----------------------------------------------------------------------

void SentryService::setFlag(bool SentryService::*flag, void (SentryService::*flagChanged)(), bool value)
{
    if (setIfChanged(this->*flag, value))
        (this->*flagChanged)();
}

template <class Reduce>
QCoro::Task<> SentryService::load(bool SentryService::*flag, void (SentryService::*flagChanged)(), QString endpoint,
                                  QueryItems query, std::stop_token stop, Reduce reduce)
{
    QPointer<SentryService> self(this);
    setFlag(flag, flagChanged, true);
    const std::optional<SentryConfig> configuration = config();
    if (!configuration) {
        setFlag(flag, flagChanged, false);
        co_return;
    }
    const QString path = "organizations/"_L1 + configuration->org + u'/' + endpoint;
    const std::optional<QByteArray> body = co_await request(path, std::move(query), stop);
    if (!self)
        co_return;
    if (body && !stop.stop_requested())
        reduce(*body);
    setFlag(flag, flagChanged, false);
}

QCoro::Task<> SentryService::fetchIssues(std::stop_token stop)
{
    const QueryItems query{{u"query"_s, u"is:unresolved"_s}, {u"statsPeriod"_s, u"14d"_s}, {u"sort"_s, u"freq"_s},
                           {u"per_page"_s, u"50"_s}};
    auto reduce = [this](const QByteArray& body) {
        auto issues = tryDecodeList<SentryIssue>(body);
        if (!issues)
            return;
        m_issues = std::move(*issues);
        emit issuesChanged();
        const qint64 unresolved = std::count_if(m_issues.cbegin(), m_issues.cend(),
                                                [](const SentryIssue& i) { return i.status == "unresolved"_L1; });
        if (setIfChanged(m_unresolvedCount, unresolved))
            emit unresolvedCountChanged();
    };
    co_await load(&SentryService::m_isLoadingIssues, &SentryService::isLoadingIssuesChanged, u"issues/"_s, query, stop,
                  reduce);
}

std::optional<SentryService::SessionTotals> SentryService::readSessions(QByteArrayView body,
                                                                        std::optional<double> knownSessionRate)
{
    try {
        const json::Document document(body);
        const json::Value root = document.root();
        if (!root.isObject())
            return std::nullopt;
        const json::Object o(root);
        const std::optional<json::Value> groups = o.member("groups"_L1);
        if (!groups || !isListOfObjects(*groups))
            return std::nullopt;
        SessionTotals totals;
        std::optional<double> sessionRate = knownSessionRate;
        bool done = false;
        groups->forEachElement([&](const json::Value& group) {
            if (done)
                return;
            const json::Object g(group);
            const std::optional<json::Value> groupTotals = g.member("totals"_L1);
            if (!groupTotals || !groupTotals->isObject())
                return;
            const json::Object t(*groupTotals);
            if (auto v = numberAt(t, "crash_free_rate(session)"_L1)) {
                totals.crashFreeSession = v;
                sessionRate = v;
            }
            if (auto v = numberAt(t, "crash_free_rate(user)"_L1))
                totals.crashFreeUser = v;
            if (auto v = numberAt(t, "sum(session)"_L1))
                totals.totalSessions = v;
            if (sessionRate)
                done = true;
        });
        return totals;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

QCoro::Task<> SentryService::fetchSessionHealth(std::stop_token stop)
{
    const QueryItems query{{u"field"_s, u"crash_free_rate(session)"_s}, {u"field"_s, u"crash_free_rate(user)"_s},
                           {u"field"_s, u"sum(session)"_s},           {u"statsPeriod"_s, u"24h"_s},
                           {u"includeTotals"_s, u"1"_s},              {u"includeSeries"_s, u"0"_s}};
    auto reduce = [this](const QByteArray& body) {
        const std::optional<SessionTotals> totals = readSessions(QByteArrayView(body), m_crashFreeSession);
        if (!totals)
            return;
        if (totals->crashFreeSession && setIfChanged(m_crashFreeSession, totals->crashFreeSession))
            emit crashFreeSessionChanged();
        if (totals->crashFreeUser && setIfChanged(m_crashFreeUser, totals->crashFreeUser))
            emit crashFreeUserChanged();
        if (totals->totalSessions && setIfChanged(m_totalSessions, *totals->totalSessions))
            emit totalSessionsChanged();
    };
    co_await load(&SentryService::m_isLoadingSession, &SentryService::isLoadingSessionChanged, u"sessions/"_s, query,
                  stop, reduce);
}

QCoro::Task<> SentryService::fetchReleases(std::stop_token stop)
{
    const QueryItems query{{u"per_page"_s, u"10"_s}};
    auto reduce = [this](const QByteArray& body) {
        if (auto releases = tryDecodeList<SentryRelease>(body)) {
            m_releases = std::move(*releases);
            emit releasesChanged();
        }
    };
    co_await load(&SentryService::m_isLoadingReleases, &SentryService::isLoadingReleasesChanged, u"releases/"_s, query,
                  stop, reduce);
}

QCoro::Task<> SentryService::fetchMonitors(std::stop_token stop)
{
    auto reduce = [this](const QByteArray& body) {
        if (auto monitors = tryDecodeList<SentryCronMonitor>(body)) {
            m_monitors = std::move(*monitors);
            emit monitorsChanged();
        }
    };
    co_await load(&SentryService::m_isLoadingMonitors, &SentryService::isLoadingMonitorsChanged, u"monitors/"_s, {},
                  stop, reduce);
}

QCoro::Task<> SentryService::fetchAlertRules(std::stop_token stop)
{
    auto reduce = [this](const QByteArray& body) {
        if (auto rules = tryDecodeList<SentryMetricAlertRule>(body)) {
            m_alertRules = std::move(*rules);
            emit alertRulesChanged();
        }
    };
    co_await load(&SentryService::m_isLoadingAlerts, &SentryService::isLoadingAlertsChanged, u"alert-rules/"_s, {},
                  stop, reduce);
}

std::optional<QList<SentryQuotaCategory>> SentryService::readQuota(QByteArrayView body)
{
    try {
        const json::Document document(body);
        const json::Value root = document.root();
        if (!root.isObject())
            return std::nullopt;
        const json::Object o(root);
        const std::optional<json::Value> groups = o.member("groups"_L1);
        if (!groups || !isListOfObjects(*groups))
            return std::nullopt;
        QMap<QString, qint64> all;
        QMap<QString, qint64> accepted;
        QStringList order; // first appearance among accepted, for a stable result
        groups->forEachElement([&](const json::Value& group) {
            const json::Object g(group);
            const std::optional<json::Value> by = g.member("by"_L1);
            const std::optional<json::Value> totals = g.member("totals"_L1);
            if (!by || !by->isObject() || !totals || !totals->isObject())
                return;
            const json::Object b(*by);
            const json::Object t(*totals);
            const std::optional<json::Value> category = b.member("category"_L1);
            const std::optional<json::Value> outcome = b.member("outcome"_L1);
            const std::optional<json::Value> quantity = t.member("sum(quantity)"_L1);
            if (!category || !category->isText() || !outcome || !outcome->isText() || !quantity
                || quantity->type() != Type::Integer)
                return;
            const QString name = category->textValue();
            all[name] += quantity->integerValue();
            if (outcome->textValue() == "accepted"_L1) {
                if (!accepted.contains(name))
                    order.append(name);
                accepted[name] += quantity->integerValue();
            }
        });
        QList<SentryQuotaCategory> out;
        for (const QString& name : order)
            out.append({name, accepted.value(name), all.value(name)});
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.accepted > b.accepted; });
        return out;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

QCoro::Task<> SentryService::fetchQuotaStats(std::stop_token stop)
{
    const QueryItems query{{u"field"_s, u"sum(quantity)"_s}, {u"groupBy"_s, u"category"_s}, {u"groupBy"_s, u"outcome"_s},
                           {u"statsPeriod"_s, u"30d"_s},     {u"interval"_s, u"1d"_s}};
    auto reduce = [this](const QByteArray& body) {
        if (auto categories = readQuota(QByteArrayView(body))) {
            m_quotaCategories = std::move(*categories);
            emit quotaCategoriesChanged();
        }
    };
    co_await load(&SentryService::m_isLoadingStats, &SentryService::isLoadingStatsChanged, u"stats_v2/"_s, query, stop,
                  reduce);
}

std::optional<QList<SentryPerfRow>> SentryService::readPerformance(QByteArrayView body)
{
    try {
        const json::Document document(body);
        const json::Value root = document.root();
        if (!root.isObject())
            return std::nullopt;
        const json::Object o(root);
        const std::optional<json::Value> data = o.member("data"_L1);
        if (!data || !isListOfObjects(*data))
            return std::nullopt;
        QList<SentryPerfRow> rows;
        data->forEachElement([&rows](const json::Value& row) {
            const json::Object r(row);
            const std::optional<json::Value> transaction = r.member("transaction"_L1);
            if (!transaction || !transaction->isText())
                return;
            SentryPerfRow out;
            out.transaction = transaction->textValue();
            if (const std::optional<json::Value> count = r.member("count()"_L1); count && isNumber(*count))
                out.count = wholeCount(*count);
            out.p50 = numberAt(r, "p50(transaction.duration)"_L1).value_or(0);
            out.p95 = numberAt(r, "p95(transaction.duration)"_L1).value_or(0);
            out.p99 = numberAt(r, "p99(transaction.duration)"_L1).value_or(0);
            out.failureRate = numberAt(r, "failure_rate()"_L1).value_or(0);
            rows.append(out);
        });
        return rows;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

QCoro::Task<> SentryService::fetchPerformance(std::stop_token stop)
{
    const QueryItems query{{u"dataset"_s, u"transactions"_s},
                           {u"field"_s, u"transaction"_s},
                           {u"field"_s, u"count()"_s},
                           {u"field"_s, u"p50(transaction.duration)"_s},
                           {u"field"_s, u"p95(transaction.duration)"_s},
                           {u"field"_s, u"p99(transaction.duration)"_s},
                           {u"field"_s, u"failure_rate()"_s},
                           {u"sort"_s, u"-count()"_s},
                           {u"statsPeriod"_s, u"24h"_s},
                           {u"per_page"_s, u"10"_s}};
    auto reduce = [this](const QByteArray& body) {
        if (auto rows = readPerformance(QByteArrayView(body))) {
            m_performanceRows = std::move(*rows);
            emit performanceRowsChanged();
        }
    };
    co_await load(&SentryService::m_isLoadingPerformance, &SentryService::isLoadingPerformanceChanged, u"events/"_s,
                  query, stop, reduce);
}

std::optional<QList<SentryErrorDataPoint>> SentryService::readErrorTrend(QByteArrayView body)
{
    try {
        const json::Document document(body);
        const json::Value root = document.root();
        if (!root.isObject())
            return std::nullopt;
        const json::Object o(root);
        const std::optional<json::Value> data = o.member("data"_L1);
        if (!data || !data->isList())
            return std::nullopt;
        bool allLists = true;
        data->forEachElement([&allLists](const json::Value& e) { allLists = allLists && e.isList(); });
        if (!allLists)
            return std::nullopt;
        QList<SentryErrorDataPoint> points;
        data->forEachElement([&points](const json::Value& entry) {
            if (entry.count() < 2)
                return;
            std::optional<double> start;
            std::optional<qint64> count;
            int index = 0;
            bool usable = true;
            entry.forEachElement([&](const json::Value& element) {
                const int at = index++;
                if (!usable || at > 1)
                    return;
                if (at == 0) {
                    if (isNumber(element))
                        start = element.numberValue();
                    else
                        usable = false;
                    return;
                }
                if (!isListOfObjects(element) || element.count() == 0) {
                    usable = false;
                    return;
                }
                bool first = true;
                element.forEachElement([&](const json::Value& bucket) {
                    if (!first)
                        return;
                    first = false;
                    const json::Object b(bucket);
                    const std::optional<json::Value> value = b.member("count"_L1);
                    if (value && isNumber(*value))
                        count = wholeCount(*value);
                });
            });
            if (!usable || !start || !count)
                return;
            points.append({QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*start * 1000.0)), Qt::UTC), *count});
        });
        return points;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

QCoro::Task<> SentryService::fetchErrorTrend(std::stop_token stop)
{
    const QueryItems query{{u"dataset"_s, u"errors"_s}, {u"yAxis"_s, u"count()"_s}, {u"statsPeriod"_s, u"14d"_s},
                           {u"interval"_s, u"1d"_s}};
    auto reduce = [this](const QByteArray& body) {
        if (auto points = readErrorTrend(QByteArrayView(body))) {
            m_errorTrend = std::move(*points);
            emit errorTrendChanged();
        }
    };
    co_await load(&SentryService::m_isLoadingTrend, &SentryService::isLoadingTrendChanged, u"events-timeseries/"_s,
                  query, stop, reduce);
}

QCoro::Task<> SentryService::loadAll(std::stop_token stop)
{
    if (!config())
        co_return;
    // One after another, in this order; a stop or the service going ends the run.
    using Load = QCoro::Task<> (SentryService::*)(std::stop_token);
    static constexpr Load loads[] = {&SentryService::fetchIssues, &SentryService::fetchSessionHealth,
        &SentryService::fetchReleases, &SentryService::fetchMonitors, &SentryService::fetchAlertRules,
        &SentryService::fetchQuotaStats, &SentryService::fetchPerformance, &SentryService::fetchErrorTrend};
    QPointer<SentryService> self(this);
    for (const Load load : loads) {
        QCoro::Task<> running = (this->*load)(stop);
        co_await running;
        if (!self || stop.stop_requested())
            co_return;
    }
}

// ---- derived values ---------------------------------------------------------------

QList<SentryCronMonitor> SentryService::unhealthyMonitors() const
{
    QList<SentryCronMonitor> out;
    for (const SentryCronMonitor& m : m_monitors) {
        if (m.status != "ok"_L1 && m.status != "active"_L1)
            out.append(m);
    }
    return out;
}

QList<SentryMetricAlertRule> SentryService::criticalAlertRules() const
{
    QList<SentryMetricAlertRule> out;
    for (const SentryMetricAlertRule& rule : m_alertRules) {
        if (rule.hasCriticalTrigger())
            out.append(rule);
    }
    return out;
}

QList<SentryIssue> SentryService::fatalIssues() const
{
    QList<SentryIssue> out;
    for (const SentryIssue& issue : m_issues) {
        if (issue.level == "fatal"_L1 && issue.status == "unresolved"_L1)
            out.append(issue);
    }
    return out;
}

qint64 SentryService::totalAcceptedEvents() const
{
    qint64 sum = 0;
    for (const SentryQuotaCategory& category : m_quotaCategories)
        sum += category.accepted;
    return sum;
}

} // namespace pellory::sentry
