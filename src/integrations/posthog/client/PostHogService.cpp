#include "integrations/posthog/client/PostHogService.h"

#include "core/async/Cancelled.h"
#include "core/http/HttpPipeline.h"
#include "core/http/UrlEncoding.h"
#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "data/integrations/IntegrationsService.h"

#include <QJsonArray>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::posthog {

namespace {

using Query = QList<std::pair<QString, QString>>;

constexpr std::chrono::milliseconds restTimeout{std::chrono::seconds(15)};
constexpr std::chrono::milliseconds queryTimeout{std::chrono::seconds(20)};

QPointer<PostHogService>& sharedOverride()
{
    static QPointer<PostHogService> instance;
    return instance;
}

// ---- reading query answers ----

std::optional<QJsonObject> answerObject(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return std::nullopt;
    const std::optional<QJsonValue> parsed = json::tryParse(QByteArrayView(*bytes));
    if (!parsed || !parsed->isObject())
        return std::nullopt;
    return parsed->toObject();
}

// A number as a count, truncated toward zero; none when not finite or outside 64 bits.
std::optional<qint64> countOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

// An array made only of numbers.
std::optional<QList<double>> numbers(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<double> out;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isDouble())
            return std::nullopt;
        out.append(element.toDouble());
    }
    return out;
}

std::optional<QStringList> texts(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        out.append(element.toString());
    }
    return out;
}

// The first object of a trends answer's "results".
std::optional<QJsonObject> firstTrend(const std::optional<QByteArray>& bytes)
{
    const std::optional<QJsonObject> root = answerObject(bytes);
    if (!root || !root->value("results"_L1).isArray())
        return std::nullopt;
    const QJsonArray results = root->value("results"_L1).toArray();
    if (results.isEmpty() || !results.first().isObject())
        return std::nullopt;
    return results.first().toObject();
}

QJsonObject trendsQuery(const QString& math, const QString& from)
{
    QJsonObject series{{u"event"_s, QJsonValue::Null}, {u"math"_s, math}};
    QJsonObject query{{u"kind"_s, u"TrendsQuery"_s},
                      {u"series"_s, QJsonArray{series}},
                      {u"dateRange"_s, QJsonObject{{u"date_from"_s, from}}},
                      {u"interval"_s, u"day"_s}};
    return QJsonObject{{u"query"_s, query}};
}

QJsonObject hogQuery(const QString& text)
{
    return QJsonObject{{u"query"_s, QJsonObject{{u"kind"_s, u"HogQLQuery"_s}, {u"query"_s, text}}}};
}

// The last entry and the one before it, as counts (0 where there is none).
std::optional<std::pair<qint64, qint64>> lastTwo(const QList<double>& data)
{
    std::pair<qint64, qint64> out{0, 0};
    const qsizetype n = data.size();
    if (n >= 1) {
        const auto last = countOf(data.at(n - 1));
        if (!last)
            return std::nullopt;
        out.first = *last;
    }
    if (n >= 2) {
        const auto before = countOf(data.at(n - 2));
        if (!before)
            return std::nullopt;
        out.second = *before;
    }
    return out;
}

QString queryText(const QList<std::pair<QString, QString>>& query)
{
    QStringList parts;
    for (const auto& [name, value] : query)
        parts.append(http::encodeQueryValue(name) + u'=' + http::encodeQueryValue(value));
    return parts.join(u'&');
}

} // namespace

// ---- construction ----

PostHogService& PostHogService::shared()
{
    if (PostHogService* override = sharedOverride())
        return *override;
    static PostHogService* instance = new PostHogService(Options{});
    return *instance;
}

void PostHogService::setShared(PostHogService* service)
{
    sharedOverride() = service;
}

PostHogService::PostHogService(Options options, QObject* parent)
    : QObject(parent)
    , m_integrations(options.integrations ? options.integrations : &data::IntegrationsService::shared())
    , m_defaultHost(std::move(options.defaultHost))
    , m_clock(std::move(options.clock))
    , m_timeZone(options.timeZone)
{
    connect(m_integrations, &data::IntegrationsService::connectionsChanged, this,
            &PostHogService::onConnectionsChanged);
}

PostHogService::~PostHogService() = default;

QDateTime PostHogService::now() const
{
    return m_clock ? m_clock() : time::now();
}

// ---- setters ----

void PostHogService::setFlag(bool& field, bool value, void (PostHogService::*signal)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*signal)();
}

void PostHogService::setCount(qint64& field, qint64 value, void (PostHogService::*signal)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*signal)();
}

void PostHogService::setEventsToday(qint64 value) { setCount(m_eventsToday, value, &PostHogService::eventsTodayChanged); }
void PostHogService::setEventsYesterday(qint64 value) { setCount(m_eventsYesterday, value, &PostHogService::eventsYesterdayChanged); }
void PostHogService::setDauToday(qint64 value) { setCount(m_dauToday, value, &PostHogService::dauTodayChanged); }
void PostHogService::setDauYesterday(qint64 value) { setCount(m_dauYesterday, value, &PostHogService::dauYesterdayChanged); }
void PostHogService::setEventHourlyCount(qint64 value) { setCount(m_eventHourlyCount, value, &PostHogService::eventHourlyCountChanged); }
void PostHogService::setSessionsTodayCount(qint64 value) { setCount(m_sessionsTodayCount, value, &PostHogService::sessionsTodayCountChanged); }
void PostHogService::setSessionErrorCount(qint64 value) { setCount(m_sessionErrorCount, value, &PostHogService::sessionErrorCountChanged); }

void PostHogService::setSessionAvgDurationSeconds(double value)
{
    // Floating-point inequality: NaN is always a change, -0.0 over 0.0 is not.
    const bool changed = m_sessionAvgDurationSeconds != value;
    m_sessionAvgDurationSeconds = value;
    if (changed)
        emit sessionAvgDurationSecondsChanged();
}

void PostHogService::setFeatureFlags(QList<PHFeatureFlag> value)
{
    const bool changed = !(m_featureFlags == value);
    m_featureFlags = std::move(value);
    if (changed)
        emit featureFlagsChanged();
}

void PostHogService::setDauSparkline(QList<PHDataPoint> value) { m_dauSparkline = std::move(value); emit dauSparklineChanged(); }
void PostHogService::setTopEvents(QList<PHTopEvent> value) { m_topEvents = std::move(value); emit topEventsChanged(); }
void PostHogService::setExperiments(QList<PHExperiment> value) { m_experiments = std::move(value); emit experimentsChanged(); }
void PostHogService::setCohorts(QList<PHCohort> value) { m_cohorts = std::move(value); emit cohortsChanged(); }
void PostHogService::setRecordings(QList<PHSessionRecording> value) { m_recordings = std::move(value); emit recordingsChanged(); }
void PostHogService::setSurveys(QList<PHSurvey> value) { m_surveys = std::move(value); emit surveysChanged(); }
void PostHogService::setInsightTitles(QList<PHInsightTitle> value) { m_insightTitles = std::move(value); emit insightTitlesChanged(); }
void PostHogService::setEventDefinitions(QList<PHEventDefinition> value) { m_eventDefinitions = std::move(value); emit eventDefinitionsChanged(); }
void PostHogService::setFunnelSteps(QList<PHFunnelStep> value) { m_funnelSteps = std::move(value); emit funnelStepsChanged(); }
void PostHogService::setRetentionCohorts(QList<PHRetentionCohort> value) { m_retentionCohorts = std::move(value); emit retentionCohortsChanged(); }
void PostHogService::setExperimentResults(QMap<qint64, PHExperimentResults> value) { m_experimentResults = std::move(value); emit experimentResultsChanged(); }
void PostHogService::setCachedConfig(std::optional<PHConfig> value) { m_cachedConfig = std::move(value); emit cachedConfigChanged(); }

void PostHogService::setProjectName(std::optional<QString> value)
{
    if (detail::sameText(m_projectName, value)) {
        m_projectName = std::move(value);
        return;
    }
    m_projectName = std::move(value);
    emit projectNameChanged();
}

// ---- derived ----

double PostHogService::eventsDeltaPercent() const
{
    if (m_eventsYesterday < 1)
        return 0.0;
    return double(m_eventsToday - m_eventsYesterday) / double(m_eventsYesterday) * 100.0;
}

QList<PHFeatureFlag> PostHogService::activeFlags() const
{
    QList<PHFeatureFlag> out;
    for (const PHFeatureFlag& flag : m_featureFlags)
        if (flag.active && !flag.deleted)
            out.append(flag);
    return out;
}

QList<PHExperiment> PostHogService::runningExperiments() const
{
    QList<PHExperiment> out;
    for (const PHExperiment& experiment : m_experiments)
        if (experiment.isRunning())
            out.append(experiment);
    return out;
}

QList<PHSurvey> PostHogService::activeSurveys() const
{
    QList<PHSurvey> out;
    for (const PHSurvey& survey : m_surveys)
        if (survey.isActive())
            out.append(survey);
    return out;
}

QString PostHogService::avgSessionDurationText() const
{
    const std::optional<qint64> seconds = countOf(m_sessionAvgDurationSeconds);
    return secondsText(seconds.value_or(0));
}

bool PostHogService::isConnected() const
{
    return usableConnection().has_value();
}

// ---- configuration ----

std::optional<PostHogService::ConnectionValues> PostHogService::usableConnection() const
{
    const std::optional<data::IntegrationConnection> connection = m_integrations->connection(data::IntegrationType::postHog);
    if (!connection || !connection->isConnected)
        return std::nullopt;
    const QString apiKey = connection->config.value(u"apiKey"_s);
    if (apiKey.isEmpty())
        return std::nullopt;
    ConnectionValues values{apiKey, std::nullopt};
    if (connection->config.contains(u"host"_s))
        values.host = connection->config.value(u"host"_s);
    return values;
}

void PostHogService::dropStaleConfig()
{
    if (!m_cachedConfig)
        return;
    if (m_configSource && usableConnection() == m_configSource)
        return;
    m_configSource.reset();
    setCachedConfig(std::nullopt);
    setProjectName(std::nullopt);
}

void PostHogService::onConnectionsChanged()
{
    dropStaleConfig();
    emit connectionChanged();
}

QCoro::Task<bool> PostHogService::resolveConfig(std::stop_token stop)
{
    dropStaleConfig();
    if (m_cachedConfig)
        co_return true;
    const std::optional<ConnectionValues> values = usableConnection();
    if (!values)
        co_return false;
    QString host = m_defaultHost;
    if (values->host && !values->host->isEmpty()) {
        host = *values->host;
        qsizetype start = 0;
        qsizetype end = host.size();
        while (start < end && host.at(start) == u'/')
            ++start;
        while (end > start && host.at(end - 1) == u'/')
            --end;
        host = host.mid(start, end - start);
    }
    QPointer<PostHogService> self(this);
    const std::optional<qint64> projectId = co_await fetchProjectId(values->apiKey, host, stop);
    if (!self || !projectId)
        co_return false;
    // The connection may have changed while the project list was asked for.
    if (usableConnection() != values)
        co_return false;
    if (!m_cachedConfig) {
        m_configSource = values;
        setCachedConfig(PHConfig{values->apiKey, host, *projectId});
    }
    co_return true;
}

QCoro::Task<std::optional<qint64>> PostHogService::fetchProjectId(QString apiKey, QString host, std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    QString base = host + u"/api/projects/"_s;
    QByteArray key = apiKey.toUtf8();
    const std::optional<QByteArray> body =
        co_await send(std::move(base), QString(), "GET", std::nullopt, std::move(key), restTimeout, stop);
    if (!self || !body)
        co_return std::nullopt;
    std::optional<PHPaginatedResponse<PHProject>> page;
    try {
        page = json::decode<PHPaginatedResponse<PHProject>>(QByteArrayView(*body));
    } catch (const json::DecodeError&) {
        co_return std::nullopt;
    }
    if (page->results.isEmpty())
        co_return std::nullopt;
    setProjectName(page->results.first().name);
    co_return page->results.first().id;
}

// ---- requests ----

QCoro::Task<std::optional<QByteArray>> PostHogService::send(QString base, QString path, QByteArray method,
                                                           std::optional<QByteArray> body, QByteArray apiKey,
                                                           std::chrono::milliseconds timeout, std::stop_token stop)
{
    const QUrl baseUrl(base);
    if (!baseUrl.isValid() || baseUrl.isRelative() || baseUrl.host().isEmpty())
        co_return std::nullopt;
    const http::Pipeline pipeline(baseUrl);
    http::Request request(std::move(method), std::move(path), std::move(body),
                          {{"Authorization", "Bearer " + apiKey}});
    if (request.body)
        request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    request.timeout = timeout;
    try {
        const http::Response answer = co_await pipeline.send(std::move(request), stop);
        if (stop.stop_requested() || !answer.isSuccess())
            co_return std::nullopt;
        co_return answer.body;
    } catch (const Cancelled&) {
        co_return std::nullopt;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QByteArray>> PostHogService::get(QString path, QList<std::pair<QString, QString>> query,
                                                          std::stop_token stop)
{
    if (!m_cachedConfig)
        co_return std::nullopt;
    const PHConfig config = *m_cachedConfig;
    QString relative = QString::number(config.projectId) + u'/' + path;
    if (!query.isEmpty())
        relative += u'?' + queryText(query);
    QString base = config.host + u"/api/projects/"_s;
    QByteArray key = config.apiKey.toUtf8();
    std::optional<QByteArray> answer =
        co_await send(std::move(base), std::move(relative), "GET", std::nullopt, std::move(key), restTimeout, stop);
    co_return answer;
}

QCoro::Task<std::optional<QByteArray>> PostHogService::postQuery(QJsonObject body, std::stop_token stop)
{
    if (!m_cachedConfig)
        co_return std::nullopt;
    const PHConfig config = *m_cachedConfig;
    const QString relative = QString::number(config.projectId) + u"/query/"_s;
    QString base = config.host + u"/api/projects/"_s;
    QByteArray key = config.apiKey.toUtf8();
    std::optional<QByteArray> payload = json::serialize(body);
    std::optional<QByteArray> answer =
        co_await send(std::move(base), relative, "POST", std::move(payload), std::move(key), queryTimeout, stop);
    co_return answer;
}

template <class T>
QCoro::Task<std::optional<PHPaginatedResponse<T>>> PostHogService::getPage(QString path,
                                                                            QList<std::pair<QString, QString>> query,
                                                                            std::stop_token stop)
{
    const std::optional<QByteArray> body = co_await get(std::move(path), std::move(query), stop);
    if (!body || stop.stop_requested())
        co_return std::nullopt;
    try {
        co_return json::decode<PHPaginatedResponse<T>>(QByteArrayView(*body));
    } catch (const json::DecodeError&) {
        co_return std::nullopt;
    }
}

// ---- loads ----

QCoro::Task<> PostHogService::refreshAll(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    // The three start together; nothing below starts before all have ended.
    QCoro::Task<> analytics = loadAnalytics(stop);
    QCoro::Task<> flags = loadFeatureFlags(stop);
    QCoro::Task<> experiments = loadExperiments(stop);
    co_await analytics;
    co_await flags;
    co_await experiments;
    if (!self)
        co_return;
    co_await loadCohorts(stop);
    if (!self)
        co_return;
    co_await loadRecordings(stop);
    if (!self)
        co_return;
    co_await loadSurveys(stop);
    if (!self)
        co_return;
    co_await loadEventDefinitions(stop);
    if (!self)
        co_return;
    co_await loadInsights(stop);
}

QCoro::Task<> PostHogService::loadAnalytics(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingAnalytics, true, &PostHogService::isLoadingAnalyticsChanged);

    // Events per day: today and yesterday.
    {
        const QJsonObject body = trendsQuery(u"total"_s, u"-2d"_s);
        const std::optional<QByteArray> answer = co_await postQuery(body, stop);
        if (!self)
            co_return;
        if (const auto trend = firstTrend(answer); trend && !stop.stop_requested()) {
            if (const auto data = numbers(trend->value("data"_L1))) {
                if (const auto pair = lastTwo(*data)) {
                    setEventsToday(pair->first);
                    setEventsYesterday(pair->second);
                }
            }
        }
    }
    // Daily active users over two weeks.
    {
        const QJsonObject body = trendsQuery(u"dau"_s, u"-14d"_s);
        const std::optional<QByteArray> answer = co_await postQuery(body, stop);
        if (!self)
            co_return;
        if (const auto trend = firstTrend(answer); trend && !stop.stop_requested()) {
            const auto data = numbers(trend->value("data"_L1));
            const auto days = texts(trend->value("days"_L1));
            const bool finite = data && std::all_of(data->cbegin(), data->cend(), [](double v) { return std::isfinite(v); });
            const auto pair = data ? lastTwo(*data) : std::nullopt;
            if (data && days && finite && pair) {
                QList<PHDataPoint> points;
                const qsizetype n = std::min(data->size(), days->size());
                for (qsizetype i = 0; i < n; ++i)
                    points.append({days->at(i), data->at(i)});
                setDauSparkline(std::move(points));
                setDauToday(pair->first);
                setDauYesterday(pair->second);
            }
        }
    }
    // The week's most frequent events.
    {
        const QJsonObject body = hogQuery(u"SELECT event, count() as cnt FROM events WHERE timestamp > now() - "
                                          "INTERVAL 7 DAY GROUP BY event ORDER BY cnt DESC LIMIT 10"_s);
        const std::optional<QByteArray> answer = co_await postQuery(body, stop);
        if (!self)
            co_return;
        const std::optional<QJsonObject> root = answerObject(answer);
        if (root && root->value("results"_L1).isArray() && !stop.stop_requested()) {
            QList<PHTopEvent> events;
            bool usable = true;
            for (const QJsonValue& rowValue : root->value("results"_L1).toArray()) {
                const QJsonArray row = rowValue.toArray();
                if (row.size() < 2 || !row.at(0).isString() || !row.at(1).isDouble())
                    continue;
                const std::optional<qint64> count = countOf(row.at(1).toDouble());
                if (!count) {
                    usable = false;
                    break;
                }
                const QString name = row.at(0).toString();
                events.append({name, name, *count});
            }
            if (usable)
                setTopEvents(std::move(events));
        }
    }
    // Events of the last hour.
    {
        const QJsonObject body = hogQuery(u"SELECT count() FROM events WHERE timestamp > now() - INTERVAL 1 HOUR"_s);
        const std::optional<QByteArray> answer = co_await postQuery(body, stop);
        if (!self)
            co_return;
        const std::optional<QJsonObject> root = answerObject(answer);
        if (root && !stop.stop_requested()) {
            const QJsonArray results = root->value("results"_L1).toArray();
            if (!results.isEmpty() && results.first().isArray()) {
                const QJsonArray row = results.first().toArray();
                if (!row.isEmpty() && row.first().isDouble())
                    if (const auto count = countOf(row.first().toDouble()))
                        setEventHourlyCount(*count);
            }
        }
    }
    setFlag(m_isLoadingAnalytics, false, &PostHogService::isLoadingAnalyticsChanged);
}

QCoro::Task<> PostHogService::loadFeatureFlags(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingFlags, true, &PostHogService::isLoadingFlagsChanged);
    const Query query{{u"limit"_s, u"100"_s}, {u"deleted"_s, u"false"_s}};
    const auto page = co_await getPage<PHFeatureFlag>(u"feature_flags/"_s, query, stop);
    if (!self)
        co_return;
    if (page) {
        QList<PHFeatureFlag> kept;
        for (const PHFeatureFlag& flag : page->results)
            if (!flag.deleted)
                kept.append(flag);
        setFeatureFlags(std::move(kept));
    }
    setFlag(m_isLoadingFlags, false, &PostHogService::isLoadingFlagsChanged);
}

QCoro::Task<> PostHogService::loadExperiments(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingExperiments, true, &PostHogService::isLoadingExperimentsChanged);
    const Query query{{u"limit"_s, u"100"_s}};
    const auto page = co_await getPage<PHExperiment>(u"experiments/"_s, query, stop);
    if (!self)
        co_return;
    if (page)
        setExperiments(page->results);
    setFlag(m_isLoadingExperiments, false, &PostHogService::isLoadingExperimentsChanged);
}

QCoro::Task<> PostHogService::loadExperimentResults(qint64 experimentId, std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    QString path = u"experiments/"_s + QString::number(experimentId) + u"/results/"_s;
    const Query none;
    const std::optional<QByteArray> body = co_await get(std::move(path), none, stop);
    if (!self || !body || stop.stop_requested())
        co_return;
    try {
        PHExperimentResults results = json::decode<PHExperimentResults>(QByteArrayView(*body));
        QMap<qint64, PHExperimentResults> map = m_experimentResults;
        map.insert(experimentId, std::move(results));
        setExperimentResults(std::move(map));
    } catch (const json::DecodeError&) {
    }
}

QCoro::Task<> PostHogService::loadCohorts(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingCohorts, true, &PostHogService::isLoadingCohortsChanged);
    const Query query{{u"limit"_s, u"100"_s}};
    const auto page = co_await getPage<PHCohort>(u"cohorts/"_s, query, stop);
    if (!self)
        co_return;
    if (page)
        setCohorts(page->results);
    setFlag(m_isLoadingCohorts, false, &PostHogService::isLoadingCohortsChanged);
}

QCoro::Task<> PostHogService::loadRecordings(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingRecordings, true, &PostHogService::isLoadingRecordingsChanged);
    const Query query{{u"limit"_s, u"50"_s}, {u"ordering"_s, u"-start_time"_s}};
    const auto page = co_await getPage<PHSessionRecording>(u"session_recordings/"_s, query, stop);
    if (!self)
        co_return;
    if (page) {
        const QDateTime startOfDay = now().toTimeZone(m_timeZone).date().startOfDay(m_timeZone);
        qint64 today = 0;
        qint64 errors = 0;
        double durationSum = 0;
        qint64 durationCount = 0;
        for (const PHSessionRecording& recording : page->results) {
            const std::optional<QDateTime> start = time::parseInternetDateTime(QStringView(recording.startTime));
            if (!start || *start < startOfDay)
                continue;
            ++today;
            if (recording.recordingDuration) {
                durationSum += double(*recording.recordingDuration);
                ++durationCount;
            }
            if (recording.consoleErrorCount.value_or(0) > 0)
                ++errors;
        }
        setRecordings(page->results);
        setSessionsTodayCount(today);
        setSessionAvgDurationSeconds(durationCount > 0 ? durationSum / double(durationCount) : 0.0);
        setSessionErrorCount(errors);
    }
    setFlag(m_isLoadingRecordings, false, &PostHogService::isLoadingRecordingsChanged);
}

QCoro::Task<> PostHogService::loadFunnels(std::optional<QStringList> steps, std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingFunnels, true, &PostHogService::isLoadingFunnelsChanged);
    const QStringList events = steps.value_or(QStringList{u"$pageview"_s, u"sign_up_started"_s, u"sign_up_completed"_s});
    QJsonArray series;
    for (const QString& event : events)
        series.append(QJsonObject{{u"event"_s, event}, {u"name"_s, event}});
    const QJsonObject body{{u"query"_s, QJsonObject{{u"kind"_s, u"FunnelsQuery"_s},
                                                    {u"series"_s, series},
                                                    {u"dateRange"_s, QJsonObject{{u"date_from"_s, u"-30d"_s}}},
                                                    {u"funnelsFilter"_s, QJsonObject{{u"funnelVizType"_s, u"steps"_s}}}}}};
    const std::optional<QByteArray> answer = co_await postQuery(body, stop);
    if (!self)
        co_return;
    const std::optional<QJsonObject> root = answerObject(answer);
    const QJsonValue results = root ? root->value("results"_L1) : QJsonValue();
    bool shaped = results.isArray() && !results.toArray().isEmpty() && !stop.stop_requested();
    if (shaped)
        for (const QJsonValue& inner : results.toArray())
            shaped = shaped && inner.isArray();
    QJsonArray stepObjects;
    if (shaped) {
        stepObjects = results.toArray().first().toArray();
        for (const QJsonValue& step : stepObjects)
            shaped = shaped && step.isObject();
    }
    if (shaped) {
        const auto countAt = [](const QJsonObject& step) -> std::optional<qint64> {
            const QJsonValue count = step.value("count"_L1);
            return count.isDouble() ? countOf(count.toDouble()) : std::optional<qint64>(0);
        };
        QList<PHFunnelStep> built;
        const qint64 first = stepObjects.isEmpty() ? 0 : countAt(stepObjects.first().toObject()).value_or(0);
        qint64 previous = 0;
        for (qsizetype i = 0; i < stepObjects.size() && shaped; ++i) {
            const QJsonObject step = stepObjects.at(i).toObject();
            const std::optional<qint64> count = countAt(step);
            if (!count) {
                shaped = false;
                break;
            }
            QString name;
            if (step.value("name"_L1).isString())
                name = step.value("name"_L1).toString();
            else if (step.value("custom_name"_L1).isString())
                name = step.value("custom_name"_L1).toString();
            else
                name = u"Step "_s + QString::number(i + 1);
            const qint64 before = i == 0 ? *count : previous;
            const double conversion = first >= 1 ? double(*count) / double(first) : 0.0;
            const double dropOff = before > 0 ? 1.0 - double(*count) / double(before) : 0.0;
            built.append({qint64(i), name, *count, conversion, dropOff});
            previous = *count;
        }
        if (shaped)
            setFunnelSteps(std::move(built));
    }
    setFlag(m_isLoadingFunnels, false, &PostHogService::isLoadingFunnelsChanged);
}

QCoro::Task<> PostHogService::loadInsights(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    const Query query{{u"limit"_s, u"50"_s}, {u"deleted"_s, u"false"_s}};
    const auto page = co_await getPage<PHInsightTitle>(u"insights/"_s, query, stop);
    if (self && page)
        setInsightTitles(page->results);
}

QCoro::Task<> PostHogService::loadRetention(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingRetention, true, &PostHogService::isLoadingRetentionChanged);
    const QJsonObject filter{{u"retentionType"_s, u"retention_first_time"_s}, {u"period"_s, u"Week"_s},
                             {u"totalIntervals"_s, 8}};
    const QJsonObject body{{u"query"_s, QJsonObject{{u"kind"_s, u"RetentionQuery"_s},
                                                    {u"dateRange"_s, QJsonObject{{u"date_from"_s, u"-8w"_s}}},
                                                    {u"retentionFilter"_s, filter}}}};
    const std::optional<QByteArray> answer = co_await postQuery(body, stop);
    if (!self)
        co_return;
    const std::optional<QJsonObject> root = answerObject(answer);
    const QJsonValue rows = root ? root->value("result"_L1) : QJsonValue();
    bool shaped = rows.isArray() && !stop.stop_requested();
    if (shaped)
        for (const QJsonValue& row : rows.toArray())
            shaped = shaped && row.isObject();
    if (shaped) {
        QList<PHRetentionCohort> built;
        const QJsonArray array = rows.toArray();
        for (qsizetype i = 0; i < array.size() && shaped; ++i) {
            const QJsonObject row = array.at(i).toObject();
            PHRetentionCohort cohort;
            cohort.id = i;
            cohort.label = row.value("label"_L1).isString() ? row.value("label"_L1).toString()
                                                            : u"Week "_s + QString::number(i);
            QList<double> counts;
            for (const QJsonValue& value : row.value("values"_L1).toArray()) {
                if (!value.isObject())
                    continue;
                const QJsonValue count = value.toObject().value("count"_L1);
                const double number = count.isDouble() ? count.toDouble() : 0.0;
                if (!std::isfinite(number))
                    shaped = false;
                counts.append(number);
            }
            if (!counts.isEmpty()) {
                const auto size = countOf(counts.first());
                if (!size)
                    shaped = false;
                cohort.size = size.value_or(0);
            }
            for (const double count : counts)
                cohort.values.append(cohort.size > 0 ? count / double(cohort.size) : 0.0);
            built.append(std::move(cohort));
        }
        if (shaped)
            setRetentionCohorts(std::move(built));
    }
    setFlag(m_isLoadingRetention, false, &PostHogService::isLoadingRetentionChanged);
}

QCoro::Task<> PostHogService::loadSurveys(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingSurveys, true, &PostHogService::isLoadingSurveysChanged);
    const Query query{{u"limit"_s, u"100"_s}};
    const auto page = co_await getPage<PHSurvey>(u"surveys/"_s, query, stop);
    if (!self)
        co_return;
    if (page) {
        QList<PHSurvey> kept;
        for (const PHSurvey& survey : page->results)
            if (!survey.archived)
                kept.append(survey);
        setSurveys(std::move(kept));
    }
    setFlag(m_isLoadingSurveys, false, &PostHogService::isLoadingSurveysChanged);
}

QCoro::Task<> PostHogService::loadEventDefinitions(std::stop_token stop)
{
    QPointer<PostHogService> self(this);
    if (!co_await resolveConfig(stop) || !self)
        co_return;
    setFlag(m_isLoadingEventDefs, true, &PostHogService::isLoadingEventDefsChanged);
    const Query query{{u"limit"_s, u"50"_s}, {u"ordering"_s, u"-volume_30_day"_s}};
    const auto page = co_await getPage<PHEventDefinition>(u"event_definitions/"_s, query, stop);
    if (!self)
        co_return;
    if (page)
        setEventDefinitions(page->results);
    setFlag(m_isLoadingEventDefs, false, &PostHogService::isLoadingEventDefsChanged);
}

} // namespace pellory::posthog
