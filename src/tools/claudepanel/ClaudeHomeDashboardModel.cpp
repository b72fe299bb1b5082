#include "tools/claudepanel/ClaudeHomeDashboardModel.h"

#include "core/format/CFormat.h"
#include "core/time/RelativeTime.h"
#include "tools/claudepanel/ClaudePanelService.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::claude {

ClaudeHomeDashboardModel::ClaudeHomeDashboardModel(QObject* parent)
    : QObject(parent)
{
    m_clockTick.setInterval(60'000);
    connect(&m_clockTick, &QTimer::timeout, this, &ClaudeHomeDashboardModel::refresh);
    m_clockTick.start();
    refresh();
}

void ClaudeHomeDashboardModel::setService(ClaudePanelService* service)
{
    if (service == m_service)
        return;
    if (m_service)
        m_service->disconnect(this);
    m_service = service;
    if (m_service) {
        connect(m_service, &ClaudePanelService::projectsChanged, this, &ClaudeHomeDashboardModel::refresh);
        connect(m_service, &ClaudePanelService::customNamesChanged, this, &ClaudeHomeDashboardModel::refresh);
        connect(m_service, &ClaudePanelService::hiddenProjectsChanged, this, &ClaudeHomeDashboardModel::refresh);
    }
    emit serviceChanged();
    refresh();
}

void ClaudeHomeDashboardModel::setPeriod(const QString& period)
{
    const auto parsed = periodFromRawValue(period);
    if (!parsed || *parsed == m_period)
        return;
    m_period = *parsed;
    emit periodChanged();
    refresh();
}

QVariantList ClaudeHomeDashboardModel::periods() const
{
    QVariantList list;
    for (const ClaudeTimePeriod period : allPeriods())
        list.append(QVariantMap{{u"label"_s, rawValue(period)}, {u"value"_s, rawValue(period)}});
    return list;
}

QString ClaudeHomeDashboardModel::formatTokens(qint64 count)
{
    if (count < 1000)
        return format::integerText(count);
    if (count < 1'000'000)
        return format::cFormat("%.0fK", double(count) / 1000.0);
    return format::cFormat("%.1fM", double(count) / 1'000'000.0);
}

QString ClaudeHomeDashboardModel::formatCost(double dollars)
{
    return format::cFormat("$%.2f", dollars);
}

void ClaudeHomeDashboardModel::refresh()
{
    PeriodStats stats;
    qint64 visibleCount = 0;
    m_topProjects.clear();
    m_recentSessions.clear();
    if (m_service) {
        stats = m_service->periodStats(m_period);
        const QList<ClaudeProjectData> visible = m_service->visibleProjects();
        visibleCount = visible.size();
        int rank = 0;
        for (const TopProject& entry : m_service->topProjects(m_period, 5)) {
            m_topProjects.append(QVariantMap{{u"rank"_s, ++rank},
                                             {u"name"_s, entry.name},
                                             {u"tokens"_s, formatTokens(entry.tokens)},
                                             {u"cost"_s, formatCost(entry.cost)}});
        }
        struct Recent {
            QString project;
            const ClaudeSessionSummary* session;
        };
        std::vector<Recent> recent;
        for (const ClaudeProjectData& project : visible) {
            const QString name = m_service->shownName(project);
            for (const ClaudeSessionSummary& session : project.sessions)
                recent.push_back({name, &session});
        }
        std::stable_sort(recent.begin(), recent.end(), [](const Recent& a, const Recent& b) {
            const auto da = a.session->latestDate();
            const auto db = b.session->latestDate();
            if (!da)
                return false;
            if (!db)
                return true;
            return *da > *db;
        });
        if (recent.size() > 6)
            recent.resize(6);
        for (const Recent& entry : recent) {
            const ClaudeSessionSummary& s = *entry.session;
            const auto date = s.latestDate();
            m_recentSessions.append(QVariantMap{
                {u"title"_s, s.slug.value_or(s.sessionId.left(8))},
                {u"projectName"_s, entry.project},
                {u"dateText"_s, date ? time::relativePhrase(*date, time::RelativePresentation::Numeric,
                                                            time::RelativeUnits::Abbreviated)
                                     : QString()},
                {u"tokens"_s, formatTokens(s.inputTokens + s.outputTokens)}});
        }
    }
    m_sessionsText = format::integerText(stats.sessions);
    m_tokensText = formatTokens(stats.tokens);
    m_costText = formatCost(stats.cost);
    m_projectsText = format::integerText(visibleCount);
    emit figuresChanged();
}

} // namespace pellory::claude
