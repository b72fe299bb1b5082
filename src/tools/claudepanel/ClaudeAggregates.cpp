#include "tools/claudepanel/ClaudeAggregates.h"

#include "core/time/Clock.h"

#include <QHash>

#include <algorithm>

namespace pellory::claude {

namespace {

void addCounts(const Counts& from, Counts& into)
{
    for (auto it = from.constBegin(); it != from.constEnd(); ++it)
        into[it.key()] += it.value();
}

// Missing dates count as the most distant past.
bool newer(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (!a)
        return false;
    if (!b)
        return true;
    return *a > *b;
}

} // namespace

void mergeProject(const ClaudeProjectData& source, ClaudeProjectData& target)
{
    target.sessionCount += source.sessionCount;
    target.totalInputTokens += source.totalInputTokens;
    target.totalOutputTokens += source.totalOutputTokens;
    target.totalCacheCreationTokens += source.totalCacheCreationTokens;
    target.totalCacheReadTokens += source.totalCacheReadTokens;
    addCounts(source.agentBreakdown, target.agentBreakdown);
    addCounts(source.toolFrequency, target.toolFrequency);
    for (auto it = source.modelTokens.constBegin(); it != source.modelTokens.constEnd(); ++it) {
        ModelTokenPair& pair = target.modelTokens[it.key()];
        pair.inputTokens += it->inputTokens;
        pair.outputTokens += it->outputTokens;
        pair.cacheCreationTokens += it->cacheCreationTokens;
        pair.cacheReadTokens += it->cacheReadTokens;
    }
    if (source.firstActivity && (!target.firstActivity || *source.firstActivity < *target.firstActivity))
        target.firstActivity = source.firstActivity;
    if (source.lastActivity && (!target.lastActivity || *source.lastActivity > *target.lastActivity))
        target.lastActivity = source.lastActivity;
    target.sessions.append(source.sessions);
    sortSessions(target.sessions);
}

void sortSessions(QList<ClaudeSessionSummary>& sessions)
{
    std::stable_sort(sessions.begin(), sessions.end(), [](const ClaudeSessionSummary& a, const ClaudeSessionSummary& b) {
        return newer(a.timestamp, b.timestamp);
    });
}

void sortProjects(QList<ClaudeProjectData>& projects)
{
    std::stable_sort(projects.begin(), projects.end(), [](const ClaudeProjectData& a, const ClaudeProjectData& b) {
        const bool matchedA = a.matchedHVProjectId.has_value();
        const bool matchedB = b.matchedHVProjectId.has_value();
        if (matchedA != matchedB)
            return matchedA;
        return newer(a.lastActivity, b.lastActivity);
    });
}

QList<ClaudeActivityPoint> dailyActivity(const ClaudeProjectData& project, int days, const QDateTime& now)
{
    if (days <= 0)
        return {};
    const QDateTime localNow = now.toLocalTime();
    const QDate today = localNow.date();
    const QDate firstDay = today.addDays(-(days - 1));
    // Counted from the same time of day `days` days back, as far as the series reaches.
    const QDateTime start = localNow.addDays(-days);
    QHash<QDate, std::pair<qint64, qint64>> perDay;
    for (const ClaudeSessionSummary& session : project.sessions) {
        if (!session.timestamp || *session.timestamp < start)
            continue;
        auto& counts = perDay[session.timestamp->toLocalTime().date()];
        counts.first += 1;
        counts.second += session.inputTokens + session.outputTokens;
    }
    QList<ClaudeActivityPoint> points;
    points.reserve(days);
    for (QDate day = firstDay; day <= today; day = day.addDays(1)) {
        const auto counts = perDay.value(day);
        points.append({QUuid::createUuid(), day.startOfDay(), counts.first, counts.second});
    }
    return points;
}

QList<ClaudeActivityPoint> dailyActivity(const ClaudeProjectData& project, int days)
{
    return dailyActivity(project, days, time::now());
}

} // namespace pellory::claude
