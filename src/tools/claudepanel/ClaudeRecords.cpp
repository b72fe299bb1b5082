#include "tools/claudepanel/ClaudeRecords.h"

#include "core/json/Json.h"
#include "core/time/Clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace pellory::claude {

using json::Object;
using json::ObjectWriter;

ClaudeSessionSummary ClaudeSessionSummary::fromJson(const json::Value& value)
{
    const Object o(value);
    ClaudeSessionSummary s;
    s.sessionId = o.required<QString>("sessionId"_L1);
    s.slug = o.optional<QString>("slug"_L1);
    s.gitBranch = o.optional<QString>("gitBranch"_L1);
    s.timestamp = o.optional<QDateTime>("timestamp"_L1);
    s.lastMessageAt = o.optional<QDateTime>("lastMessageAt"_L1);
    s.messageCount = o.required<qint64>("messageCount"_L1);
    s.inputTokens = o.required<qint64>("inputTokens"_L1);
    s.outputTokens = o.required<qint64>("outputTokens"_L1);
    s.toolsUsed = o.required<Counts>("toolsUsed"_L1);
    s.agentTypes = o.required<QList<QString>>("agentTypes"_L1);
    s.agentDescriptions = o.required<QList<QString>>("agentDescriptions"_L1);
    s.version = o.optional<QString>("version"_L1);
    s.model = o.optional<QString>("model"_L1);
    s.sourceFolder = o.optional<QString>("sourceFolder"_L1);
    return s;
}

QJsonObject ClaudeSessionSummary::toJson() const
{
    ObjectWriter w;
    w.put("sessionId"_L1, sessionId)
        .put("slug"_L1, slug)
        .put("gitBranch"_L1, gitBranch)
        .put("timestamp"_L1, timestamp)
        .put("lastMessageAt"_L1, lastMessageAt)
        .put("messageCount"_L1, messageCount)
        .put("inputTokens"_L1, inputTokens)
        .put("outputTokens"_L1, outputTokens)
        .put("toolsUsed"_L1, toolsUsed)
        .put("agentTypes"_L1, QList<QString>(agentTypes))
        .put("agentDescriptions"_L1, QList<QString>(agentDescriptions))
        .put("version"_L1, version)
        .put("model"_L1, model);
    if (sourceFolder)
        w.put("sourceFolder"_L1, sourceFolder);
    return w.take();
}

ModelTokenPair ModelTokenPair::fromJson(const json::Value& value)
{
    const Object o(value);
    return {o.required<qint64>("inputTokens"_L1), o.required<qint64>("outputTokens"_L1),
            o.required<qint64>("cacheCreationTokens"_L1), o.required<qint64>("cacheReadTokens"_L1)};
}

QJsonObject ModelTokenPair::toJson() const
{
    ObjectWriter w;
    w.put("inputTokens"_L1, inputTokens)
        .put("outputTokens"_L1, outputTokens)
        .put("cacheCreationTokens"_L1, cacheCreationTokens)
        .put("cacheReadTokens"_L1, cacheReadTokens);
    return w.take();
}

ClaudeProjectData ClaudeProjectData::fromJson(const json::Value& value)
{
    const Object o(value);
    ClaudeProjectData p;
    p.folderName = o.required<QString>("folderName"_L1);
    p.displayName = o.required<QString>("displayName"_L1);
    p.matchedHVProjectId = o.optional<QString>("matchedHVProjectId"_L1);
    p.sessionCount = o.required<qint64>("sessionCount"_L1);
    p.totalInputTokens = o.required<qint64>("totalInputTokens"_L1);
    p.totalOutputTokens = o.required<qint64>("totalOutputTokens"_L1);
    p.totalCacheCreationTokens = o.required<qint64>("totalCacheCreationTokens"_L1);
    p.totalCacheReadTokens = o.required<qint64>("totalCacheReadTokens"_L1);
    p.agentBreakdown = o.required<Counts>("agentBreakdown"_L1);
    p.toolFrequency = o.required<Counts>("toolFrequency"_L1);
    p.modelTokens = o.required<QMap<QString, ModelTokenPair>>("modelTokens"_L1);
    p.firstActivity = o.optional<QDateTime>("firstActivity"_L1);
    p.lastActivity = o.optional<QDateTime>("lastActivity"_L1);
    p.sessions = o.required<QList<ClaudeSessionSummary>>("sessions"_L1);
    p.hasMemory = o.required<bool>("hasMemory"_L1);
    return p;
}

QJsonObject ClaudeProjectData::toJson() const
{
    return toJson([](const ClaudeSessionSummary& session) { return session.toJson(); });
}

QJsonObject ClaudeProjectData::toJson(const std::function<QJsonObject(const ClaudeSessionSummary&)>& sessionJson) const
{
    QJsonArray sessionList;
    for (const ClaudeSessionSummary& session : sessions)
        sessionList.append(sessionJson(session));
    ObjectWriter w;
    w.put("folderName"_L1, folderName)
        .put("displayName"_L1, displayName)
        .put("matchedHVProjectId"_L1, matchedHVProjectId)
        .put("sessionCount"_L1, sessionCount)
        .put("totalInputTokens"_L1, totalInputTokens)
        .put("totalOutputTokens"_L1, totalOutputTokens)
        .put("totalCacheCreationTokens"_L1, totalCacheCreationTokens)
        .put("totalCacheReadTokens"_L1, totalCacheReadTokens)
        .put("agentBreakdown"_L1, agentBreakdown)
        .put("toolFrequency"_L1, toolFrequency)
        .put("modelTokens"_L1, modelTokens)
        .put("firstActivity"_L1, firstActivity)
        .put("lastActivity"_L1, lastActivity)
        .putJson("sessions"_L1, sessionList)
        .put("hasMemory"_L1, hasMemory);
    return w.take();
}

double ClaudeProjectData::estimatedCost() const
{
    if (modelTokens.isEmpty()) {
        const ModelPrices sonnet = pricesFor(ModelFamily::sonnet);
        return double(totalInputTokens) * sonnet.input + double(totalOutputTokens) * sonnet.output;
    }
    double cost = 0;
    for (auto it = modelTokens.constBegin(); it != modelTokens.constEnd(); ++it) {
        const ModelPrices p = pricesFor(modelFamily(it.key()));
        const ModelTokenPair& t = it.value();
        cost += double(t.inputTokens) * p.input + double(t.outputTokens) * p.output
            + double(t.cacheCreationTokens) * p.cacheWrite + double(t.cacheReadTokens) * p.cacheRead;
    }
    return cost;
}

SubagentTokenEntry SubagentTokenEntry::fromJson(const json::Value& value)
{
    const Object o(value);
    return {o.optional<QString>("model"_L1), o.required<qint64>("input"_L1), o.required<qint64>("output"_L1),
            o.required<Counts>("tools"_L1)};
}

QJsonObject SubagentTokenEntry::toJson() const
{
    ObjectWriter w;
    w.put("model"_L1, model).put("input"_L1, input).put("output"_L1, output).put("tools"_L1, tools);
    return w.take();
}

CachedSession CachedSession::fromJson(const json::Value& value)
{
    const Object o(value);
    CachedSession c;
    c.summary = o.required<ClaudeSessionSummary>("summary"_L1);
    c.agentBreakdown = o.required<Counts>("agentBreakdown"_L1);
    c.subagentTokens = o.required<QList<SubagentTokenEntry>>("subagentTokens"_L1);
    c.fileSize = o.required<quint64>("fileSize"_L1);
    return c;
}

QJsonObject CachedSession::toJson() const
{
    ObjectWriter w;
    w.put("summary"_L1, summary)
        .put("agentBreakdown"_L1, agentBreakdown)
        .put("subagentTokens"_L1, subagentTokens)
        .put("fileSize"_L1, fileSize);
    return w.take();
}

ScanCache ScanCache::fromJson(const json::Value& value)
{
    const Object o(value);
    ScanCache c;
    c.projects = o.required<QList<ClaudeProjectData>>("projects"_L1);
    c.sessionCache = o.required<QMap<QString, CachedSession>>("sessionCache"_L1);
    c.lastScanDate = o.optional<QDateTime>("lastScanDate"_L1);
    return c;
}

QJsonObject ScanCache::toJson() const
{
    // A scanned project holds the same summaries as the session cache: each
    // is written once and shared by both places.
    QHash<QString, std::pair<const ClaudeSessionSummary*, QJsonObject>> written;
    QJsonObject cacheObject;
    for (auto it = sessionCache.constBegin(); it != sessionCache.constEnd(); ++it) {
        QJsonObject entry = it->toJson();
        written.insert(it->summary.sessionId, {&it->summary, entry.value("summary"_L1).toObject()});
        cacheObject.insert(it.key(), entry);
    }
    const auto sessionJson = [&written](const ClaudeSessionSummary& session) {
        const auto found = written.constFind(session.sessionId);
        if (found != written.constEnd() && *found->first == session)
            return found->second;
        return session.toJson();
    };
    QJsonArray projectList;
    for (const ClaudeProjectData& project : projects)
        projectList.append(project.toJson(sessionJson));
    ObjectWriter w;
    w.putJson("projects"_L1, projectList).putJson("sessionCache"_L1, cacheObject).put("lastScanDate"_L1, lastScanDate);
    return w.take();
}

ScanCache ScanCache::decode(const QByteArray& bytes)
{
    return json::decode<ScanCache>(QByteArrayView(bytes), json::DateRule::secondsSince2001());
}

QByteArray ScanCache::encode() const
{
    // Every number here is a count or a date of this century, well inside
    // what a double holds exactly, so Qt's own writer does without the
    // general encoder's pass for huge numbers.
    const json::DateRuleScope dates(json::DateRule::secondsSince2001());
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

ModelFamily modelFamily(const QString& model)
{
    const QString lower = model.toLower();
    if (lower.contains("opus"_L1))
        return ModelFamily::opus;
    if (lower.contains("haiku"_L1))
        return ModelFamily::haiku;
    return ModelFamily::sonnet;
}

ModelPrices pricesFor(ModelFamily family)
{
    constexpr double perMillion = 1'000'000.0;
    switch (family) {
    case ModelFamily::opus: return {15.00 / perMillion, 75.00 / perMillion, 18.75 / perMillion, 1.50 / perMillion};
    case ModelFamily::haiku: return {0.80 / perMillion, 4.00 / perMillion, 1.00 / perMillion, 0.08 / perMillion};
    case ModelFamily::sonnet: break;
    }
    return {3.00 / perMillion, 15.00 / perMillion, 3.75 / perMillion, 0.30 / perMillion};
}

double sessionCost(const ClaudeSessionSummary& session)
{
    const ModelPrices p = pricesFor(modelFamily(session.model.value_or(u"sonnet"_s)));
    return double(session.inputTokens) * p.input + double(session.outputTokens) * p.output;
}

QString rawValue(ClaudeMessage::MessageType type)
{
    switch (type) {
    case ClaudeMessage::MessageType::user: return u"user"_s;
    case ClaudeMessage::MessageType::assistant: return u"assistant"_s;
    case ClaudeMessage::MessageType::toolUse: return u"toolUse"_s;
    case ClaudeMessage::MessageType::system: break;
    }
    return u"system"_s;
}

std::optional<ClaudeMessage::MessageType> messageTypeFromRawValue(QStringView raw)
{
    using T = ClaudeMessage::MessageType;
    for (const T type : {T::user, T::assistant, T::toolUse, T::system}) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

QList<ClaudeTimePeriod> allPeriods()
{
    return {ClaudeTimePeriod::today, ClaudeTimePeriod::thisWeek, ClaudeTimePeriod::thisMonth, ClaudeTimePeriod::allTime};
}

QString rawValue(ClaudeTimePeriod period)
{
    switch (period) {
    case ClaudeTimePeriod::today: return u"Today"_s;
    case ClaudeTimePeriod::thisWeek: return u"This Week"_s;
    case ClaudeTimePeriod::thisMonth: return u"This Month"_s;
    case ClaudeTimePeriod::allTime: break;
    }
    return u"All Time"_s;
}

std::optional<ClaudeTimePeriod> periodFromRawValue(QStringView raw)
{
    for (const ClaudeTimePeriod period : allPeriods()) {
        if (rawValue(period) == raw)
            return period;
    }
    return std::nullopt;
}

std::optional<QDateTime> startDate(ClaudeTimePeriod period, const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    switch (period) {
    case ClaudeTimePeriod::today: return QDateTime(local.date(), QTime(0, 0)).toUTC();
    case ClaudeTimePeriod::thisWeek: return local.addDays(-7).toUTC();
    case ClaudeTimePeriod::thisMonth: return local.addMonths(-1).toUTC();
    case ClaudeTimePeriod::allTime: break;
    }
    return std::nullopt;
}

std::optional<QDateTime> startDate(ClaudeTimePeriod period)
{
    return startDate(period, time::now());
}

} // namespace pellory::claude
