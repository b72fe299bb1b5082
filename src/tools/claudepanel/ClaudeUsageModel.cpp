#include "tools/claudepanel/ClaudeUsageModel.h"

#include "core/format/CFormat.h"
#include "tools/claudepanel/ClaudeAggregates.h"
#include "tools/claudepanel/ClaudeHomeDashboardModel.h"
#include "tools/claudepanel/ClaudeSessionList.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::claude {

QList<CountEntry> rankedCounts(const Counts& counts, int limit)
{
    QList<CountEntry> entries;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        entries.append({it.key(), it.value()});
    // The map hands the names over in order, so a stable sort by count keeps ties by name.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CountEntry& a, const CountEntry& b) { return a.count > b.count; });
    if (limit >= 0 && entries.size() > limit)
        entries.resize(limit);
    return entries;
}

int agentChartHeight(qsizetype types)
{
    return int(std::max<qsizetype>(100, 36 * types));
}

int toolChartHeight(qsizetype tools)
{
    return int(std::max<qsizetype>(100, 32 * tools));
}

ClaudeUsageModel::ClaudeUsageModel(QObject* parent)
    : QObject(parent)
{
    refresh();
}

void ClaudeUsageModel::setService(ClaudePanelService* service)
{
    if (m_service == service)
        return;
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (m_service)
        connect(m_service, &ClaudePanelService::projectsChanged, this, &ClaudeUsageModel::refresh);
    emit serviceChanged();
    refresh();
}

void ClaudeUsageModel::setFolderName(const QString& folderName)
{
    if (m_folderName == folderName)
        return;
    m_folderName = folderName;
    emit folderNameChanged();
    refresh();
}

void ClaudeUsageModel::refresh()
{
    const ClaudeProjectData project =
        (m_service ? m_service->project(m_folderName) : std::nullopt).value_or(ClaudeProjectData{});
    m_sessions = format::integerText(project.sessionCount);
    m_tokens = ClaudeHomeDashboardModel::formatTokens(project.totalInputTokens + project.totalOutputTokens);
    m_cost = format::cFormat("$%.2f", project.estimatedCost());
    qint64 agents = 0;
    for (qint64 count : project.agentBreakdown)
        agents += count;
    m_agents = format::integerText(agents);

    m_agentRows.clear();
    for (const CountEntry& entry : rankedCounts(project.agentBreakdown))
        m_agentRows.append(QVariantMap{{u"name"_s, entry.name}, {u"count"_s, entry.count},
                                       {u"color"_s, agentColor(entry.name)}});
    m_toolRows.clear();
    for (const CountEntry& entry : rankedCounts(project.toolFrequency, shownTools))
        m_toolRows.append(QVariantMap{{u"name"_s, entry.name}, {u"count"_s, entry.count}});

    m_activity.clear();
    m_activityMax = 0;
    const QLocale locale;
    for (const ClaudeActivityPoint& point : dailyActivity(project, activityDays)) {
        m_activity.append(QVariantMap{{u"date"_s, point.date},
                                      {u"label"_s, locale.toString(point.date.date(), u"MMM d"_s)},
                                      {u"sessions"_s, point.sessionCount}});
        m_activityMax = std::max(m_activityMax, int(point.sessionCount));
    }
    emit figuresChanged();
}

} // namespace pellory::claude
