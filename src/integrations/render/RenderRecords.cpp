#include "integrations/render/RenderRecords.h"

#include "core/text/EnumText.h"
#include "core/time/InternetDateTime.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::render {

namespace {

constexpr std::array<std::pair<RenderServiceType, QStringView>, 5> kServiceTypes{{
    {RenderServiceType::webService, u"web_service"},
    {RenderServiceType::staticSite, u"static_site"},
    {RenderServiceType::privateService, u"private_service"},
    {RenderServiceType::backgroundWorker, u"background_worker"},
    {RenderServiceType::cronJob, u"cron_job"},
}};

constexpr std::array<std::pair<RenderDeployStatus, QStringView>, 10> kDeployStatuses{{
    {RenderDeployStatus::created, u"created"},
    {RenderDeployStatus::buildInProgress, u"build_in_progress"},
    {RenderDeployStatus::updateInProgress, u"update_in_progress"},
    {RenderDeployStatus::live, u"live"},
    {RenderDeployStatus::deactivated, u"deactivated"},
    {RenderDeployStatus::buildFailed, u"build_failed"},
    {RenderDeployStatus::updateFailed, u"update_failed"},
    {RenderDeployStatus::canceled, u"canceled"},
    {RenderDeployStatus::preDeployInProgress, u"pre_deploy_in_progress"},
    {RenderDeployStatus::preDeployFailed, u"pre_deploy_failed"},
}};

constexpr std::array<std::pair<RenderDeployStatus, QStringView>, 10> kDeployNames{{
    {RenderDeployStatus::created, u"Created"},
    {RenderDeployStatus::buildInProgress, u"Building"},
    {RenderDeployStatus::updateInProgress, u"Updating"},
    {RenderDeployStatus::live, u"Live"},
    {RenderDeployStatus::deactivated, u"Deactivated"},
    {RenderDeployStatus::buildFailed, u"Build Failed"},
    {RenderDeployStatus::updateFailed, u"Update Failed"},
    {RenderDeployStatus::canceled, u"Canceled"},
    {RenderDeployStatus::preDeployInProgress, u"Pre-Deploy"},
    {RenderDeployStatus::preDeployFailed, u"Pre-Deploy Failed"},
}};

constexpr std::array<std::pair<RenderPostgresStatus, QStringView>, 5> kPostgresStatuses{{
    {RenderPostgresStatus::available, u"available"},
    {RenderPostgresStatus::creating, u"creating"},
    {RenderPostgresStatus::suspended, u"suspended"},
    {RenderPostgresStatus::updating, u"updating"},
    {RenderPostgresStatus::unavailable, u"unavailable"},
}};

} // namespace

QString toneName(RenderTone tone)
{
    switch (tone) {
    case RenderTone::success: return u"hvSuccess"_s;
    case RenderTone::warning: return u"hvWarning"_s;
    case RenderTone::danger: return u"hvDanger"_s;
    case RenderTone::primary: return u"hvPrimary"_s;
    case RenderTone::secondary: break;
    }
    return u"secondary"_s;
}

QString rawValue(RenderServiceType type)
{
    return enumtext::toText(type, kServiceTypes);
}

std::optional<RenderServiceType> fromRawValue(std::type_identity<RenderServiceType>, QStringView raw)
{
    return enumtext::fromTable(raw, kServiceTypes);
}

QString rawValue(RenderDeployStatus status)
{
    return enumtext::toText(status, kDeployStatuses);
}

std::optional<RenderDeployStatus> fromRawValue(std::type_identity<RenderDeployStatus>, QStringView raw)
{
    return enumtext::fromTable(raw, kDeployStatuses);
}

QString displayName(RenderDeployStatus status)
{
    return enumtext::toText(status, kDeployNames);
}

bool isInProgress(RenderDeployStatus status)
{
    return status == RenderDeployStatus::buildInProgress || status == RenderDeployStatus::updateInProgress
        || status == RenderDeployStatus::preDeployInProgress;
}

bool isFailed(RenderDeployStatus status)
{
    return status == RenderDeployStatus::buildFailed || status == RenderDeployStatus::updateFailed
        || status == RenderDeployStatus::preDeployFailed;
}

QString rawValue(RenderPostgresStatus status)
{
    return enumtext::toText(status, kPostgresStatuses);
}

std::optional<RenderPostgresStatus> fromRawValue(std::type_identity<RenderPostgresStatus>, QStringView raw)
{
    return enumtext::fromTable(raw, kPostgresStatuses);
}

std::optional<QDateTime> parseRenderTime(QStringView text)
{
    if (auto withFraction = time::parseInternetDateTime(text, time::FractionalSeconds::Required))
        return withFraction;
    return time::parseInternetDateTime(text, time::FractionalSeconds::Forbidden);
}

// ---- RenderServiceModel ----

RenderTone RenderServiceModel::planColor() const
{
    const QString lowered = plan.value_or(QString()).toLower();
    if (lowered == "free"_L1)
        return RenderTone::success;
    if (lowered == "starter"_L1 || lowered == "standard"_L1)
        return RenderTone::primary;
    if (lowered == "pro"_L1)
        return RenderTone::warning;
    return RenderTone::secondary;
}

RenderServiceModel RenderServiceModel::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RenderServiceModel r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.type = o.required<RenderServiceType>("type"_L1);
    r.repo = o.optional<QString>("repo"_L1);
    r.branch = o.optional<QString>("branch"_L1);
    r.autoDeploy = o.optional<QString>("autoDeploy"_L1);
    r.slug = o.required<QString>("slug"_L1);
    r.suspended = o.required<QString>("suspended"_L1);
    r.ownerId = o.required<QString>("ownerId"_L1);
    r.createdAt = o.required<QString>("createdAt"_L1);
    r.updatedAt = o.required<QString>("updatedAt"_L1);
    r.notifyOnFail = o.optional<QString>("notifyOnFail"_L1);
    r.pullRequestPreviewsEnabled = o.optional<QString>("pullRequestPreviewsEnabled"_L1);
    r.url = o.optional<QString>("url"_L1);
    r.numInstances = o.optional<qint64>("numInstances"_L1);
    r.plan = o.optional<QString>("plan"_L1);
    r.region = o.optional<QString>("region"_L1);
    r.env = o.optional<QString>("env"_L1);
    r.buildCommand = o.optional<QString>("buildCommand"_L1);
    r.schedule = o.optional<QString>("schedule"_L1);
    r.lastSuccessfulRunAt = o.optional<QString>("lastSuccessfulRunAt"_L1);
    r.healthCheckPath = o.optional<QString>("healthCheckPath"_L1);
    return r;
}

QJsonObject RenderServiceModel::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("type"_L1, type).put("repo"_L1, repo).put("branch"_L1, branch);
    w.put("autoDeploy"_L1, autoDeploy).put("slug"_L1, slug).put("suspended"_L1, suspended).put("ownerId"_L1, ownerId);
    w.put("createdAt"_L1, createdAt).put("updatedAt"_L1, updatedAt).put("notifyOnFail"_L1, notifyOnFail);
    w.put("pullRequestPreviewsEnabled"_L1, pullRequestPreviewsEnabled).put("url"_L1, url);
    w.put("numInstances"_L1, numInstances).put("plan"_L1, plan).put("region"_L1, region).put("env"_L1, env);
    w.put("buildCommand"_L1, buildCommand).put("schedule"_L1, schedule);
    w.put("lastSuccessfulRunAt"_L1, lastSuccessfulRunAt).put("healthCheckPath"_L1, healthCheckPath);
    return w.take();
}

// ---- RenderCommitInfo / RenderDeploy ----

RenderCommitInfo RenderCommitInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("id"_L1), o.optional<QString>("message"_L1), o.optional<QString>("createdAt"_L1)};
}

QJsonObject RenderCommitInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("message"_L1, message).put("createdAt"_L1, createdAt);
    return w.take();
}

std::optional<qint64> RenderDeploy::durationSeconds() const
{
    const std::optional<QDateTime> created = parseRenderTime(createdAt);
    if (!created || !finishedAt)
        return std::nullopt;
    const std::optional<QDateTime> finished = parseRenderTime(*finishedAt);
    if (!finished)
        return std::nullopt;
    // Milliseconds divided in integers truncate toward zero.
    return created->msecsTo(*finished) / 1000;
}

std::optional<QString> RenderDeploy::durationText() const
{
    const std::optional<qint64> seconds = durationSeconds();
    if (!seconds || *seconds < 0)
        return std::nullopt;
    if (*seconds >= 60)
        return QString::number(*seconds / 60) + "m "_L1 + QString::number(*seconds % 60) + u's';
    return QString::number(*seconds) + u's';
}

std::optional<QString> RenderDeploy::commitTitle() const
{
    if (!commit || !commit->message)
        return std::nullopt;
    const qsizetype feed = commit->message->indexOf(u'\n');
    return feed < 0 ? *commit->message : commit->message->first(feed);
}

RenderDeploy RenderDeploy::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RenderDeploy r;
    r.id = o.required<QString>("id"_L1);
    r.status = o.required<RenderDeployStatus>("status"_L1);
    r.trigger = o.optional<QString>("trigger"_L1);
    r.commit = o.optional<RenderCommitInfo>("commit"_L1);
    r.createdAt = o.required<QString>("createdAt"_L1);
    r.updatedAt = o.required<QString>("updatedAt"_L1);
    r.finishedAt = o.optional<QString>("finishedAt"_L1);
    r.serviceName = o.orDefault<QString>("serviceName"_L1, {});
    r.serviceId = o.orDefault<QString>("serviceId"_L1, {});
    return r;
}

QJsonObject RenderDeploy::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("status"_L1, status).put("trigger"_L1, trigger).put("commit"_L1, commit);
    w.put("createdAt"_L1, createdAt).put("updatedAt"_L1, updatedAt).put("finishedAt"_L1, finishedAt);
    w.put("serviceName"_L1, serviceName).put("serviceId"_L1, serviceId);
    return w.take();
}

// ---- RenderPostgres / RenderKeyValue ----

RenderPostgres RenderPostgres::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RenderPostgres r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.status = o.required<RenderPostgresStatus>("status"_L1);
    r.plan = o.required<QString>("plan"_L1);
    r.region = o.required<QString>("region"_L1);
    r.version = o.optional<QString>("version"_L1);
    r.createdAt = o.required<QString>("createdAt"_L1);
    r.updatedAt = o.required<QString>("updatedAt"_L1);
    r.dashboardUrl = o.optional<QString>("dashboardUrl"_L1);
    r.databaseName = o.optional<QString>("databaseName"_L1);
    r.databaseUser = o.optional<QString>("databaseUser"_L1);
    return r;
}

QJsonObject RenderPostgres::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("status"_L1, status).put("plan"_L1, plan).put("region"_L1, region);
    w.put("version"_L1, version).put("createdAt"_L1, createdAt).put("updatedAt"_L1, updatedAt);
    w.put("dashboardUrl"_L1, dashboardUrl).put("databaseName"_L1, databaseName).put("databaseUser"_L1, databaseUser);
    return w.take();
}

RenderTone RenderKeyValue::statusColor() const
{
    const QString lowered = status.toLower();
    if (lowered == "available"_L1)
        return RenderTone::success;
    if (lowered == "creating"_L1)
        return RenderTone::warning;
    if (lowered == "suspended"_L1)
        return RenderTone::secondary;
    return RenderTone::danger;
}

RenderKeyValue RenderKeyValue::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RenderKeyValue r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.status = o.required<QString>("status"_L1);
    r.plan = o.required<QString>("plan"_L1);
    r.region = o.required<QString>("region"_L1);
    r.maxmemoryPolicy = o.optional<QString>("maxmemoryPolicy"_L1);
    r.createdAt = o.required<QString>("createdAt"_L1);
    r.updatedAt = o.required<QString>("updatedAt"_L1);
    return r;
}

QJsonObject RenderKeyValue::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("status"_L1, status).put("plan"_L1, plan).put("region"_L1, region);
    w.put("maxmemoryPolicy"_L1, maxmemoryPolicy).put("createdAt"_L1, createdAt).put("updatedAt"_L1, updatedAt);
    return w.take();
}

// ---- env groups ----

RenderServiceLink RenderServiceLink::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("name"_L1), o.required<QString>("type"_L1)};
}

QJsonObject RenderServiceLink::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("type"_L1, type);
    return w.take();
}

RenderEnvGroup RenderEnvGroup::fromJson(const json::Value& value)
{
    const json::Object o(value);
    RenderEnvGroup r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.ownerId = o.required<QString>("ownerId"_L1);
    r.createdAt = o.required<QString>("createdAt"_L1);
    r.updatedAt = o.required<QString>("updatedAt"_L1);
    r.serviceLinks = o.optional<QList<RenderServiceLink>>("serviceLinks"_L1);
    return r;
}

QJsonObject RenderEnvGroup::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("ownerId"_L1, ownerId).put("createdAt"_L1, createdAt);
    w.put("updatedAt"_L1, updatedAt).put("serviceLinks"_L1, serviceLinks);
    return w.take();
}

// ---- metrics ----

QString RenderMetricPoint::id() const
{
    const double seconds = double(date.toMSecsSinceEpoch()) / 1000.0;
    QString text = QString::number(seconds, 'g', 17);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += ".0"_L1;
    return text;
}

namespace {

bool isNumber(json::Value::Type type)
{
    return type == json::Value::Type::Integer || type == json::Value::Type::Unsigned
        || type == json::Value::Type::Number;
}

bool isListOfObjects(const json::Value& value)
{
    if (!value.isList())
        return false;
    bool all = true;
    value.forEachElement([&all](const json::Value& element) { all = all && element.isObject(); });
    return all;
}

} // namespace

QList<RenderMetricPoint> metricPoints(const json::Value& values)
{
    QList<RenderMetricPoint> points;
    values.forEachElement([&points](const json::Value& element) {
        if (!element.isObject())
            return;
        const json::Object o(element);
        const std::optional<json::Value> stamp = o.member("timestamp"_L1);
        const std::optional<json::Value> number = o.member("value"_L1);
        if (!stamp || !stamp->isText() || !number || !isNumber(number->type()))
            return;
        const std::optional<QDateTime> date = parseRenderTime(stamp->textValue());
        if (!date)
            return;
        points.append({*date, number->numberValue()});
    });
    return points;
}

QList<RenderMetricPoint> metricSeries(QByteArrayView body)
{
    try {
        const json::Document document(body);
        const json::Value root = document.root();
        if (!isListOfObjects(root) || root.count() == 0)
            return {};
        QList<RenderMetricPoint> points;
        bool first = true;
        root.forEachElement([&](const json::Value& series) {
            if (!first)
                return;
            first = false;
            const json::Object o(series);
            const std::optional<json::Value> values = o.member("values"_L1);
            if (!values || !isListOfObjects(*values))
                return;
            points = metricPoints(*values);
        });
        return points;
    } catch (const json::DecodeError&) {
        return {};
    }
}

} // namespace pellory::render
