#include "integrations/vercel/VercelRecords.h"

#include <QHashFunctions>
#include <QLocale>
#include <QUuid>

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

QString freshUpperUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

QString numberText(double value)
{
    // Whole numbers up to 2^53 are exact; beyond that the shortest form is as good as any.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
        return QString::number(static_cast<qint64>(value)) + u".0"_s;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString capitalizedWords(const QString& text)
{
    QString out = text.toLower();
    bool atWordStart = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            atWordStart = true;
        } else if (atWordStart) {
            c = c.toUpper();
            atWordStart = false;
        }
    }
    return out;
}

// ---- VercelCreator ----

VercelCreator VercelCreator::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("uid"_L1), o.optional<QString>("email"_L1), o.optional<QString>("username"_L1)};
}

// ---- VercelDeployment ----

VercelDeployment VercelDeployment::fromJson(const json::Value& value)
{
    if (!value.isObject())
        value.typeMismatch(u"an object");
    const json::Object o(value);
    VercelDeployment d;
    if (auto uid = o.lenient<QString>("uid"_L1))
        d.id = *uid;
    else if (auto id = o.lenient<QString>("id"_L1))
        d.id = *id;
    else
        d.id = freshUpperUuid();
    d.name = o.lenient<QString>("name"_L1);
    d.url = o.lenient<QString>("url"_L1);
    d.state = o.lenient<QString>("state"_L1);
    d.readyState = o.lenient<QString>("readyState"_L1);
    d.target = o.lenient<QString>("target"_L1);
    d.createdAt = o.lenient<double>("createdAt"_L1);
    d.ready = o.lenient<double>("ready"_L1);
    d.buildingAt = o.lenient<double>("buildingAt"_L1);
    d.creator = o.lenient<VercelCreator>("creator"_L1);
    d.meta = o.lenient<QMap<QString, QString>>("meta"_L1);
    d.source = o.lenient<QString>("source"_L1);
    return d;
}

QString VercelDeployment::shownState() const
{
    if (readyState)
        return *readyState;
    if (state)
        return *state;
    return unknownState.toString();
}

QString VercelDeployment::statusIcon() const
{
    const QString s = shownState();
    if (s == "READY"_L1)
        return u"checkmark.circle.fill"_s;
    if (s == "ERROR"_L1)
        return u"xmark.circle.fill"_s;
    if (s == "CANCELED"_L1)
        return u"slash.circle"_s;
    if (s == "BUILDING"_L1 || s == "INITIALIZING"_L1)
        return u"arrow.triangle.2.circlepath"_s;
    if (s == "QUEUED"_L1)
        return u"clock"_s;
    return u"questionmark.circle"_s;
}

std::optional<QString> VercelDeployment::metaValue(const QString& key) const
{
    if (!meta)
        return std::nullopt;
    const auto found = meta->constFind(key);
    if (found == meta->constEnd())
        return std::nullopt;
    return *found;
}

// ---- VercelProject ----

VercelProjectLink VercelProjectLink::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("type"_L1), o.optional<QString>("repo"_L1), o.optional<QString>("org"_L1),
            o.optional<qint64>("repoId"_L1)};
}

VercelProject VercelProject::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelProject p;
    p.id = o.required<QString>("id"_L1);
    p.name = o.required<QString>("name"_L1);
    p.framework = o.optional<QString>("framework"_L1);
    p.updatedAt = o.optional<double>("updatedAt"_L1);
    p.createdAt = o.optional<double>("createdAt"_L1);
    p.targets = o.optional<QMap<QString, VercelDeployment>>("targets"_L1);
    p.link = o.optional<VercelProjectLink>("link"_L1);
    p.serverlessFunctionRegion = o.optional<QString>("serverlessFunctionRegion"_L1);
    return p;
}

std::optional<VercelDeployment> VercelProject::productionDeployment() const
{
    if (!targets)
        return std::nullopt;
    const auto found = targets->constFind(u"production"_s);
    if (found == targets->constEnd())
        return std::nullopt;
    return *found;
}

size_t qHash(const VercelProject& project, size_t seed)
{
    return qHash(project.id, seed);
}

// ---- VercelBuildLog ----

VercelBuildLog VercelBuildLog::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelBuildLog log;
    log.type = o.optional<QString>("type"_L1);
    log.created = o.required<double>("created"_L1);
    log.payload = o.required<QString>("payload"_L1);
    return log;
}

QString VercelBuildLog::id() const
{
    return numberText(created) + u'-' + payload.left(20);
}

// ---- VercelEnvVar ----

VercelEnvVar VercelEnvVar::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelEnvVar v;
    v.id = o.required<QString>("id"_L1);
    v.key = o.required<QString>("key"_L1);
    v.value = o.optional<QString>("value"_L1);
    v.type = o.required<QString>("type"_L1);
    if (auto target = o.optional<QList<QString>>("target"_L1))
        v.target = QStringList(*target);
    v.gitBranch = o.optional<QString>("gitBranch"_L1);
    v.createdAt = o.optional<double>("createdAt"_L1);
    v.updatedAt = o.optional<double>("updatedAt"_L1);
    return v;
}

QString VercelEnvVar::targetSummary() const
{
    QStringList names;
    for (const QString& t : target.value_or(QStringList()))
        names.append(capitalizedWords(t));
    return names.join(u", "_s);
}

// ---- VercelDomain, VercelEdgeConfig, VercelEdgeConfigItem, VercelCronJob ----

VercelDomain VercelDomain::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelDomain d;
    d.name = o.required<QString>("name"_L1);
    d.apexName = o.optional<QString>("apexName"_L1);
    d.projectId = o.optional<QString>("projectId"_L1);
    d.redirect = o.optional<QString>("redirect"_L1);
    d.verified = o.optional<bool>("verified"_L1);
    d.createdAt = o.optional<double>("createdAt"_L1);
    d.updatedAt = o.optional<double>("updatedAt"_L1);
    return d;
}

VercelEdgeConfig VercelEdgeConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelEdgeConfig c;
    c.id = o.required<QString>("id"_L1);
    c.slug = o.optional<QString>("slug"_L1);
    c.digest = o.optional<QString>("digest"_L1);
    c.createdAt = o.optional<double>("createdAt"_L1);
    c.updatedAt = o.optional<double>("updatedAt"_L1);
    c.itemCount = o.optional<qint64>("itemCount"_L1);
    return c;
}

VercelEdgeConfigItem VercelEdgeConfigItem::fromJson(const json::Value& value)
{
    if (!value.isObject())
        value.typeMismatch(u"an object");
    const json::Object o(value);
    VercelEdgeConfigItem item;
    item.key = o.lenient<QString>("key"_L1).value_or(QString());
    item.edgeConfigId = o.lenient<QString>("edgeConfigId"_L1);
    item.createdAt = o.lenient<double>("createdAt"_L1);
    item.updatedAt = o.lenient<double>("updatedAt"_L1);
    const json::Value v = o.at("value"_L1);
    switch (v.type()) {
    case json::Value::Type::Text:
        item.valueDisplay = v.textValue();
        break;
    case json::Value::Type::Flag:
        item.valueDisplay = v.flagValue() ? u"true"_s : u"false"_s;
        break;
    case json::Value::Type::Integer:
    case json::Value::Type::Unsigned:
    case json::Value::Type::Number:
        item.valueDisplay = numberText(v.numberValue());
        break;
    default:
        item.valueDisplay = u"(complex)"_s;
        break;
    }
    return item;
}

VercelCronJob VercelCronJob::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelCronJob job;
    job.rawId = o.optional<QString>("id"_L1);
    job.path = o.required<QString>("path"_L1);
    job.schedule = o.required<QString>("schedule"_L1);
    job.active = o.optional<bool>("active"_L1);
    job.lastRunAt = o.optional<double>("lastRunAt"_L1);
    job.nextRunAt = o.optional<double>("nextRunAt"_L1);
    return job;
}

// ---- VercelUser, VercelTeam ----

VercelUser VercelUser::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("id"_L1), o.optional<QString>("name"_L1), o.optional<QString>("email"_L1),
            o.optional<QString>("username"_L1), o.optional<QString>("avatar"_L1)};
}

QString VercelUser::shownName() const
{
    if (name)
        return *name;
    if (username)
        return *username;
    if (email)
        return *email;
    return u"Vercel User"_s;
}

VercelTeam VercelTeam::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.optional<QString>("name"_L1), o.optional<QString>("slug"_L1)};
}

// ---- analytics ----

VercelAnalyticsPoint VercelAnalyticsPoint::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelAnalyticsPoint p;
    p.date = o.required<double>("date"_L1);
    p.lcp = o.optional<double>("lcp"_L1);
    p.fcp = o.optional<double>("fcp"_L1);
    p.cls = o.optional<double>("cls"_L1);
    p.tbt = o.optional<double>("tbt"_L1);
    p.inp = o.optional<double>("inp"_L1);
    p.pageviews = o.optional<qint64>("pageviews"_L1);
    return p;
}

VercelWebVitals VercelWebVitals::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("deploymentId"_L1), o.optional<double>("lcp"_L1), o.optional<double>("fcp"_L1),
            o.optional<double>("cls"_L1),           o.optional<double>("tbt"_L1), o.optional<double>("inp"_L1)};
}

std::optional<WebVitalRating> VercelWebVitals::rating(const QString& metric) const
{
    struct Band {
        const std::optional<double>* field;
        double good;
        double poor;
    };
    std::optional<Band> band;
    if (metric == "lcp"_L1)
        band = Band{&lcp, 2500, 4000};
    else if (metric == "fcp"_L1)
        band = Band{&fcp, 1800, 3000};
    else if (metric == "cls"_L1)
        band = Band{&cls, 0.1, 0.25};
    else if (metric == "tbt"_L1)
        band = Band{&tbt, 200, 600};
    else if (metric == "inp"_L1)
        band = Band{&inp, 200, 500};
    if (!band || !band->field->has_value())
        return std::nullopt;
    const double v = **band->field;
    if (v < band->good)
        return WebVitalRating::good;
    if (v < band->poor)
        return WebVitalRating::needsImprovement;
    return WebVitalRating::poor;
}

// ---- wrappers ----

VercelUserResponse VercelUserResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<VercelUser>("user"_L1)};
}

VercelTeamsResponse VercelTeamsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<VercelTeam>>("teams"_L1)};
}

VercelProjectsResponse VercelProjectsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<VercelProject>>("projects"_L1)};
}

VercelDeploymentsResponse VercelDeploymentsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<VercelDeployment>>("deployments"_L1)};
}

VercelEnvVarsResponse VercelEnvVarsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<VercelEnvVar>>("envs"_L1)};
}

VercelDomainsResponse VercelDomainsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<VercelDomain>>("domains"_L1)};
}

VercelEdgeConfigsResponse VercelEdgeConfigsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<VercelEdgeConfig>>("items"_L1)};
}

VercelEdgeConfigItemsResponse VercelEdgeConfigItemsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<VercelEdgeConfigItem>>("items"_L1).value_or(QList<VercelEdgeConfigItem>())};
}

VercelCronJobsResponse VercelCronJobsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelCronJobsResponse r;
    r.jobs = o.optional<QList<VercelCronJob>>("jobs"_L1);
    r.crons = o.optional<QList<VercelCronJob>>("crons"_L1);
    return r;
}

QList<VercelCronJob> VercelCronJobsResponse::jobList() const
{
    if (jobs)
        return *jobs;
    return crons.value_or(QList<VercelCronJob>());
}

VercelAnalyticsResponse VercelAnalyticsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    VercelAnalyticsResponse r;
    r.points = o.optional<QList<VercelAnalyticsPoint>>("points"_L1);
    r.data = o.optional<QList<VercelAnalyticsPoint>>("data"_L1);
    return r;
}

QList<VercelAnalyticsPoint> VercelAnalyticsResponse::series() const
{
    if (points)
        return *points;
    return data.value_or(QList<VercelAnalyticsPoint>());
}

VercelAPIError VercelAPIError::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("code"_L1), o.required<QString>("message"_L1)};
}

VercelErrorResponse VercelErrorResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<VercelAPIError>("error"_L1)};
}

} // namespace pellory::vercel
