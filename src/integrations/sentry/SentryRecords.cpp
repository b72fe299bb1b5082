#include "integrations/sentry/SentryRecords.h"

#include "core/format/CFormat.h"
#include "core/text/NumberText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::sentry {

// ---- small parts ----

SentryActor SentryActor::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryActor r;
    r.type = o.required<QString>("type"_L1);
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.email = o.optional<QString>("email"_L1);
    return r;
}

QJsonObject SentryActor::toJson() const
{
    json::ObjectWriter w;
    w.put("type"_L1, type).put("id"_L1, id).put("name"_L1, name).put("email"_L1, email);
    return w.take();
}

SentryProjectRef SentryProjectRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryProjectRef r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.slug = o.required<QString>("slug"_L1);
    return r;
}

QJsonObject SentryProjectRef::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("slug"_L1, slug);
    return w.take();
}

SentryIssueMetadata SentryIssueMetadata::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryIssueMetadata r;
    r.type = o.optional<QString>("type"_L1);
    r.value = o.optional<QString>("value"_L1);
    r.filename = o.optional<QString>("filename"_L1);
    r.functionName = o.optional<QString>("function"_L1);
    return r;
}

QJsonObject SentryIssueMetadata::toJson() const
{
    json::ObjectWriter w;
    w.put("type"_L1, type).put("value"_L1, value).put("filename"_L1, filename).put("function"_L1, functionName);
    return w.take();
}

// ---- SentryIssue ----

qint64 SentryIssue::countValue() const
{
    return parseInt64(count).value_or(0);
}

QString SentryIssue::levelIcon() const
{
    if (level == "fatal"_L1)
        return u"xmark.octagon.fill"_s;
    if (level == "error"_L1)
        return u"exclamationmark.triangle.fill"_s;
    if (level == "warning"_L1)
        return u"exclamationmark.circle.fill"_s;
    if (level == "info"_L1)
        return u"info.circle.fill"_s;
    return u"circle"_s;
}

QString SentryIssue::levelColor() const
{
    if (level == "fatal"_L1)
        return u"hvDanger"_s;
    if (level == "error"_L1)
        return u"#E6661A"_s; // red 0.9, green 0.4, blue 0.1
    if (level == "warning"_L1)
        return u"hvWarning"_s;
    if (level == "info"_L1)
        return u"hvSecondary"_s;
    return u"secondary"_s;
}

QList<double> SentryIssue::sparkline() const
{
    QList<double> out;
    if (!stats)
        return out;
    const auto series = stats->constFind(u"24h"_s);
    if (series == stats->constEnd())
        return out;
    for (const QList<double>& pair : *series) {
        if (pair.size() >= 2)
            out.append(pair.at(1));
    }
    return out;
}

SentryIssue SentryIssue::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryIssue r;
    r.id = o.required<QString>("id"_L1);
    r.shortId = o.required<QString>("shortId"_L1);
    r.title = o.required<QString>("title"_L1);
    r.culprit = o.required<QString>("culprit"_L1);
    r.level = o.required<QString>("level"_L1);
    r.status = o.required<QString>("status"_L1);
    r.count = o.required<QString>("count"_L1);
    r.userCount = o.required<qint64>("userCount"_L1);
    r.firstSeen = o.required<QString>("firstSeen"_L1);
    r.lastSeen = o.required<QString>("lastSeen"_L1);
    r.permalink = o.required<QString>("permalink"_L1);
    r.assignedTo = o.optional<SentryActor>("assignedTo"_L1);
    r.project = o.required<SentryProjectRef>("project"_L1);
    r.metadata = o.optional<SentryIssueMetadata>("metadata"_L1);
    r.stats = o.optional<QMap<QString, QList<QList<double>>>>("stats"_L1);
    return r;
}

QJsonObject SentryIssue::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("shortId"_L1, shortId).put("title"_L1, title).put("culprit"_L1, culprit);
    w.put("level"_L1, level).put("status"_L1, status).put("count"_L1, count).put("userCount"_L1, userCount);
    w.put("firstSeen"_L1, firstSeen).put("lastSeen"_L1, lastSeen).put("permalink"_L1, permalink);
    w.put("assignedTo"_L1, assignedTo).put("project"_L1, project).put("metadata"_L1, metadata).put("stats"_L1, stats);
    return w.take();
}

// ---- releases ----

SentryCommit SentryCommit::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.optional<QString>("message"_L1), o.optional<QString>("dateCreated"_L1)};
}

QJsonObject SentryCommit::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("message"_L1, message).put("dateCreated"_L1, dateCreated);
    return w.take();
}

SentryDeploy SentryDeploy::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryDeploy r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.environment = o.required<QString>("environment"_L1);
    r.dateFinished = o.optional<QString>("dateFinished"_L1);
    return r;
}

QJsonObject SentryDeploy::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("environment"_L1, environment).put("dateFinished"_L1, dateFinished);
    return w.take();
}

SentryRelease SentryRelease::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryRelease r;
    r.id = o.required<qint64>("id"_L1);
    r.version = o.required<QString>("version"_L1);
    r.shortVersion = o.optional<QString>("shortVersion"_L1);
    r.dateCreated = o.required<QString>("dateCreated"_L1);
    r.dateReleased = o.optional<QString>("dateReleased"_L1);
    r.commitCount = o.required<qint64>("commitCount"_L1);
    r.deployCount = o.required<qint64>("deployCount"_L1);
    r.newGroups = o.required<qint64>("newGroups"_L1);
    r.lastCommit = o.optional<SentryCommit>("lastCommit"_L1);
    r.lastDeploy = o.optional<SentryDeploy>("lastDeploy"_L1);
    r.projects = o.required<QList<SentryProjectRef>>("projects"_L1);
    return r;
}

QJsonObject SentryRelease::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("version"_L1, version).put("shortVersion"_L1, shortVersion);
    w.put("dateCreated"_L1, dateCreated).put("dateReleased"_L1, dateReleased).put("commitCount"_L1, commitCount);
    w.put("deployCount"_L1, deployCount).put("newGroups"_L1, newGroups).put("lastCommit"_L1, lastCommit);
    w.put("lastDeploy"_L1, lastDeploy).put("projects"_L1, projects);
    return w.take();
}

// ---- monitors ----

QString SentryCronMonitor::statusIcon() const
{
    if (status == "ok"_L1 || status == "active"_L1)
        return u"checkmark.circle.fill"_s;
    if (status == "error"_L1)
        return u"xmark.circle.fill"_s;
    if (status == "missed"_L1)
        return u"clock.badge.exclamationmark"_s;
    if (status == "timeout"_L1)
        return u"timer.circle"_s;
    if (status == "disabled"_L1)
        return u"pause.circle"_s;
    return u"circle"_s;
}

QString SentryCronMonitor::statusColor() const
{
    if (status == "ok"_L1 || status == "active"_L1)
        return u"hvSuccess"_s;
    if (status == "error"_L1 || status == "timeout"_L1)
        return u"hvDanger"_s;
    if (status == "missed"_L1)
        return u"hvWarning"_s;
    return u"secondary"_s;
}

SentryCronMonitor SentryCronMonitor::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryCronMonitor r;
    r.id = o.required<QString>("id"_L1);
    r.slug = o.required<QString>("slug"_L1);
    r.name = o.required<QString>("name"_L1);
    r.status = o.required<QString>("status"_L1);
    r.lastCheckIn = o.optional<QString>("lastCheckIn"_L1);
    r.nextCheckIn = o.optional<QString>("nextCheckIn"_L1);
    r.project = o.optional<SentryProjectRef>("project"_L1);
    return r;
}

QJsonObject SentryCronMonitor::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("slug"_L1, slug).put("name"_L1, name).put("status"_L1, status).put("project"_L1, project);
    w.put("lastCheckIn"_L1, lastCheckIn).put("nextCheckIn"_L1, nextCheckIn);
    return w.take();
}

// ---- alert rules ----

SentryAlertTrigger SentryAlertTrigger::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("label"_L1), o.required<double>("alertThreshold"_L1)};
}

QJsonObject SentryAlertTrigger::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("label"_L1, label).put("alertThreshold"_L1, alertThreshold);
    return w.take();
}

bool SentryMetricAlertRule::hasCriticalTrigger() const
{
    return std::any_of(triggers.cbegin(), triggers.cend(), [](const auto& t) { return t.label.toLower() == "critical"_L1; });
}

bool SentryMetricAlertRule::hasWarningTrigger() const
{
    return std::any_of(triggers.cbegin(), triggers.cend(), [](const auto& t) { return t.label.toLower() == "warning"_L1; });
}

SentryMetricAlertRule SentryMetricAlertRule::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SentryMetricAlertRule r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.aggregate = o.required<QString>("aggregate"_L1);
    r.timeWindow = o.required<qint64>("timeWindow"_L1);
    r.triggers = o.required<QList<SentryAlertTrigger>>("triggers"_L1);
    r.projects = o.required<QList<QString>>("projects"_L1);
    r.environment = o.optional<QString>("environment"_L1);
    r.dateCreated = o.required<QString>("dateCreated"_L1);
    return r;
}

QJsonObject SentryMetricAlertRule::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("aggregate"_L1, aggregate).put("triggers"_L1, triggers);
    w.put("projects"_L1, projects).put("environment"_L1, environment).put("timeWindow"_L1, timeWindow);
    w.put("dateCreated"_L1, dateCreated);
    return w.take();
}

// ---- built records ----

QString SentryQuotaCategory::categoryColor() const
{
    if (category == "error"_L1)
        return u"hvDanger"_s;
    if (category == "transaction"_L1)
        return u"hvPrimary"_s;
    if (category == "replay"_L1)
        return u"#B34DE6"_s; // red 0.7, green 0.3, blue 0.9
    if (category == "profile"_L1)
        return u"hvWarning"_s;
    return u"secondary"_s;
}

QString SentryErrorDataPoint::id() const
{
    const double seconds = double(date.toMSecsSinceEpoch()) / 1000.0;
    QString text = QString::number(seconds, 'g', 17);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += ".0"_L1;
    return text;
}

QString formatMilliseconds(double milliseconds)
{
    if (milliseconds >= 1000)
        return format::cFormat("%.1fs", milliseconds / 1000);
    return format::cFormat("%.0fms", milliseconds);
}

} // namespace pellory::sentry
