#include "hub/MarrowbyHub.h"

namespace pellory::marrowbysection {

namespace {

struct Info {
    MarrowbySection section;
    const char* raw;
    const char* title;
    const char* icon;
    const char* screenName; // the owning area's screen
};

const Info infos[] = {
    {MarrowbySection::overview, "overview", "Overview", "square.grid.2x2", "OverviewDashboardView"},
    {MarrowbySection::agents, "agents", "Agents", "person.2.fill", "AgentWorkshopView"},
    {MarrowbySection::agentCost, "agentCost", "Cost Dashboard", "chart.bar.fill", "AgentCostDashboardView"},
    {MarrowbySection::parallelDispatch, "parallelDispatch", "Parallel Dispatch", "square.grid.3x1.below.line.grid.1x2",
     "AgentParallelDispatcherView"},
    {MarrowbySection::skills, "skills", "Skills", "puzzlepiece", "SkillsView"},
    {MarrowbySection::extensions, "extensions", "Extensions", "puzzlepiece.extension", "ExtensionsView"},
    {MarrowbySection::workflows, "workflows", "Workflows", "arrow.triangle.branch", "WorkflowsView"},
    {MarrowbySection::scheduler, "scheduler", "Scheduler", "calendar.badge.clock", "SchedulerView"},
    {MarrowbySection::channels, "channels", "Channels", "antenna.radiowaves.left.and.right", "ChannelsView"},
    {MarrowbySection::topology, "topology", "Network", "point.3.connected.trianglepath.dotted", "NetworkTopologyView"},
    {MarrowbySection::engineStatus, "engineStatus", "Engine Status", "cpu", "EngineStatusView"},
    {MarrowbySection::hatch, "hatch", "The Nest", "bird", "HatchView"},
    {MarrowbySection::logs, "logs", "Live Logs", "list.bullet.rectangle", "LogsView"},
    {MarrowbySection::audit, "audit", "Audit Log", "lock.doc", "AuditLogView"},
    {MarrowbySection::sessions, "sessions", "Sessions", "bubble.left.and.bubble.right", "SessionViewerView"},
    {MarrowbySection::settings, "settings", "Settings", "gearshape.fill", "SettingsHubView"},
    {MarrowbySection::templates, "templates", "Workshop", "hammer.fill", "AgentWorkshopView"},
    {MarrowbySection::models, "models", "Models", "cpu", "ModelsBrowserView"},
    {MarrowbySection::a2a, "a2a", "Agent-to-Agent", "arrow.left.arrow.right", "A2AView"},
    {MarrowbySection::cron, "cron", "Cron Jobs", "clock.arrow.circlepath", "CronJobsView"},
    {MarrowbySection::triggers, "triggers", "Triggers", "bolt", "TriggersView"},
    {MarrowbySection::approvals, "approvals", "Approvals", "checkmark.shield", "ExecApprovalsView"},
    {MarrowbySection::tools, "tools", "Tools", "wrench.and.screwdriver", "ToolsBrowserView"},
};

const Info& info(MarrowbySection section)
{
    return infos[int(section)];
}

} // namespace

const QList<MarrowbySection>& allCases()
{
    static const QList<MarrowbySection> cases = [] {
        QList<MarrowbySection> list;
        for (const auto& i : infos)
            list.append(i.section);
        return list;
    }();
    return cases;
}

QString rawValue(MarrowbySection section) { return QString::fromLatin1(info(section).raw); }
QString title(MarrowbySection section) { return QString::fromUtf8(info(section).title); }
QString iconName(MarrowbySection section) { return QString::fromLatin1(info(section).icon); }

std::optional<MarrowbySection> initRawValue(const QString& raw)
{
    for (const auto& i : infos) {
        if (raw == QLatin1String(i.raw))
            return i.section;
    }
    return std::nullopt;
}

std::pair<QUrl, QVariantMap> screen(MarrowbySection section)
{
    switch (section) {
    case MarrowbySection::overview: return {QUrl(QStringLiteral("qrc:/Pellory/Hub/OverviewDashboardView.qml")), {}};
    case MarrowbySection::topology: return {QUrl(QStringLiteral("qrc:/Pellory/Hub/NetworkTopologyView.qml")), {}};
    case MarrowbySection::engineStatus:
        return {QUrl(QStringLiteral("qrc:/Pellory/Hub/EngineStatusView.qml")), {}};
    case MarrowbySection::approvals:
        return {QUrl(QStringLiteral("qrc:/Pellory/Hub/ExecApprovalsView.qml")), {}};
    case MarrowbySection::extensions:
        return {QUrl(QStringLiteral("qrc:/Pellory/Hub/ExtensionsView.qml")), {}};
    case MarrowbySection::a2a: return {QUrl(QStringLiteral("qrc:/Pellory/Agents/A2AView.qml")), {}};
    case MarrowbySection::logs: return {QUrl(QStringLiteral("qrc:/Pellory/DevEnv/LogsView.qml")), {}};
    case MarrowbySection::models: return {QUrl(QStringLiteral("qrc:/Pellory/DevEnv/ModelsBrowserView.qml")), {}};
    case MarrowbySection::agents:
    case MarrowbySection::templates:
        return {QUrl(QStringLiteral("qrc:/Pellory/Agents/workshop/AgentWorkshopView.qml")), {}};
    case MarrowbySection::channels:
        return {QUrl(QStringLiteral("qrc:/Pellory/Agents/channels/ChannelsView.qml")), {}};
    case MarrowbySection::audit: return {QUrl(QStringLiteral("qrc:/Pellory/Agents/audit/AuditLogView.qml")), {}};
    case MarrowbySection::skills: return {QUrl(QStringLiteral("qrc:/Pellory/Agents/skills/SkillsView.qml")), {}};
    case MarrowbySection::hatch: return {QUrl(QStringLiteral("qrc:/Pellory/Agents/hatch/HatchView.qml")), {}};
    case MarrowbySection::tools: return {QUrl(QStringLiteral("qrc:/Pellory/Agents/tools/ToolsBrowserView.qml")), {}};
    case MarrowbySection::parallelDispatch:
        return {QUrl(QStringLiteral("qrc:/Pellory/Agents/Batch/AgentParallelDispatcherView.qml")), {}};
    default:
        break;
    }
    const QString subtitle = section == MarrowbySection::agentCost ? QStringLiteral("Opens on the analytics tab")
        : section == MarrowbySection::scheduler                    ? QStringLiteral("Opens on the cron tab")
        : section == MarrowbySection::settings                     ? QStringLiteral("Opens on the general tab")
                                                                   : QString();
    return {QUrl(QStringLiteral("qrc:/Pellory/Placeholders/PlaceholderScreen.qml")),
            {{QStringLiteral("title"), title(section)},
             {QStringLiteral("subtitle"), subtitle},
             {QStringLiteral("iconName"), iconName(section)},
             {QStringLiteral("screenName"), QString::fromLatin1(info(section).screenName)}}};
}

const QList<SectionGroup>& sidebarGroups()
{
    using S = MarrowbySection;
    static const QList<SectionGroup> groups{
        {QString(), {S::overview}},
        {QStringLiteral("Agents"), {S::templates, S::hatch, S::agentCost, S::parallelDispatch}},
        {QStringLiteral("Skills & Tools"), {S::skills, S::tools}},
        {QStringLiteral("Workflows"), {S::workflows, S::scheduler}},
        {QStringLiteral("Infrastructure"), {S::channels, S::topology}},
        {QStringLiteral("Monitoring"), {S::logs, S::audit, S::sessions}},
        {QStringLiteral("Settings"), {S::settings, S::a2a}},
        // The screens nothing else leads to.
        {QStringLiteral("Engine"), {S::engineStatus, S::approvals, S::extensions, S::models, S::agents, S::cron, S::triggers}},
    };
    return groups;
}

} // namespace pellory::marrowbysection

namespace pellory {

MarrowbyHubViewModel::MarrowbyHubViewModel(QObject* parent)
    : QAbstractListModel(parent)
{
    for (const auto& group : marrowbysection::sidebarGroups()) {
        if (!group.heading.isEmpty())
            m_rows.append({true, group.heading.toUpper(), std::nullopt});
        for (MarrowbySection section : group.sections)
            m_rows.append({false, marrowbysection::title(section), section});
    }
}

int MarrowbyHubViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MarrowbyHubViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case IsHeadingRole: return row.heading;
    case TitleRole: return row.title;
    case IconRole: return row.section ? marrowbysection::iconName(*row.section) : QString();
    case SectionRole: return row.section ? marrowbysection::rawValue(*row.section) : QString();
    case IsSelectedRole: return row.section && *row.section == m_selected;
    default: return {};
    }
}

QHash<int, QByteArray> MarrowbyHubViewModel::roleNames() const
{
    return {{IsHeadingRole, "isHeading"}, {TitleRole, "title"}, {IconRole, "symbol"}, {SectionRole, "section"},
            {IsSelectedRole, "isSelected"}};
}

void MarrowbyHubViewModel::select(const QString& rawValue)
{
    const auto section = marrowbysection::initRawValue(rawValue);
    if (!section || *section == m_selected)
        return;
    m_selected = *section;
    emit selectedSectionChanged();
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), {IsSelectedRole});
}

} // namespace pellory
