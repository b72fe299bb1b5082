#include "integrations/linear/LinearCards.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "core/time/DateFamily.h"
#include "core/time/DateTexts.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/linear/LinearFigures.h"
#include "integrations/linear/LinearService.h"
#include "state/AppState.h"
#include "ui/design/Theme.h"

#include <QHash>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::linear {

namespace {

LinearService* g_service = nullptr;

QColor systemOrange() { return QColor(0xFF, 0x95, 0x00); }

qint64 truncatedPercent(qint64 done, qint64 total)
{
    if (total < 1)
        return 0;
    return static_cast<qint64>(std::trunc(double(done) / double(total) * 100.0));
}

double fractionOf(qint64 done, qint64 total) { return total < 1 ? 0.0 : double(done) / double(total); }

// The cycle containing `now` (both ends inclusive), else the first; completion not consulted.
std::optional<data::LinearCycle> currentOrFirst(const QList<data::LinearCycle>& cycles, const QDateTime& now)
{
    for (const data::LinearCycle& cycle : cycles) {
        if (cycle.startsAt <= now && cycle.endsAt >= now)
            return cycle;
    }
    if (cycles.isEmpty())
        return std::nullopt;
    return cycles.first();
}

qint64 daysLeft(const data::LinearCycle& cycle, const QDateTime& now)
{
    return std::max<qint64>(0, time::wholeDaysBetween(now, cycle.endsAt));
}

QVariantList rowsOf(const LinearCards& cards, const QList<data::LinearIssue>& issues, const QDateTime& now,
                    qsizetype limit = -1)
{
    QVariantList rows;
    const qsizetype count = limit < 0 ? issues.size() : std::min(limit, issues.size());
    for (qsizetype i = 0; i < count; ++i) {
        QVariantMap row = cards.issueRow(issues[i], now);
        row.insert(u"last"_s, i == count - 1);
        rows.append(row);
    }
    return rows;
}

} // namespace

LinearCards::LinearCards(LinearService& service, QObject* parent)
    : QObject(parent)
    , m_service(&service)
{
    data::IntegrationsService* registry = &service.registry();
    for (auto signal : {&data::IntegrationsService::connectionsChanged, &data::IntegrationsService::linearIssuesChanged,
                        &data::IntegrationsService::linearCyclesChanged, &data::IntegrationsService::isLoadingLinearChanged,
                        &data::IntegrationsService::linearDataIsSampleChanged})
        connect(registry, signal, this, &LinearCards::bump);
    for (auto signal : {&LinearService::issuesChanged, &LinearService::cyclesChanged, &LinearService::projectsChanged,
                        &LinearService::isLoadingChanged, &LinearService::isLoadingProjectsChanged})
        connect(&service, signal, this, &LinearCards::bump);
    connect(&Theme::shared(), &Theme::changed, this, &LinearCards::bump);
}

void LinearCards::setService(LinearService* service) { g_service = service; }

LinearCards* LinearCards::create(QQmlEngine*, QJSEngine*)
{
    static QPointer<LinearCards> instance;
    LinearService& service = g_service ? *g_service : LinearService::shared();
    if (!instance || &instance->service() != &service)
        instance = new LinearCards(service);
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void LinearCards::bump()
{
    ++m_revision;
    emit changed();
}

bool LinearCards::connected() const { return m_service->registry().isConnected(data::IntegrationType::linear); }
bool LinearCards::isSample() const { return m_service->registry().linearDataIsSample(); }
bool LinearCards::isLoadingLinear() const { return m_service->registry().isLoadingLinear(); }
bool LinearCards::isLoading() const { return m_service->isLoading(); }
bool LinearCards::isLoadingProjects() const { return m_service->isLoadingProjects(); }

QColor LinearCards::priorityColor(qint64 priority) const
{
    const Theme& theme = Theme::shared();
    switch (priority) {
    case 1: return theme.hvDanger();
    case 2: return systemOrange();
    case 3: return theme.hvWarning();
    default: return theme.secondaryLabel();
    }
}

QVariantMap LinearCards::issueRow(const data::LinearIssue& issue, const QDateTime& now) const
{
    QString symbol = u"arrow.down"_s;
    if (issue.priority == 1)
        symbol = u"exclamationmark.2"_s;
    else if (issue.priority == 2)
        symbol = u"arrow.up"_s;
    else if (issue.priority == 3)
        symbol = u"minus"_s;
    return {
        {u"id"_s, issue.id},
        {u"title"_s, issue.title},
        {u"state"_s, issue.state},
        {u"priority"_s, issue.priority},
        {u"priorityLabel"_s, issue.priorityLabel()},
        {u"priorityColor"_s, priorityColor(issue.priority)},
        {u"prioritySymbol"_s, symbol},
        {u"assigneeName"_s, issue.assigneeName.value_or(QString())},
        {u"hasAssignee"_s, issue.assigneeName.has_value()},
        {u"cycleNumber"_s, issue.cycleNumber.value_or(0)},
        {u"hasCycle"_s, issue.cycleNumber.has_value()},
        {u"dueText"_s, issue.dueDate ? time::monthDayText(*issue.dueDate) : QString()},
        {u"hasDue"_s, issue.dueDate.has_value()},
        {u"dueIsPast"_s, issue.dueDate && *issue.dueDate < now},
    };
}

QVariantMap LinearCards::cycleRow(const data::LinearCycle& cycle, const QDateTime& now) const
{
    const qint64 percent = truncatedPercent(cycle.completedIssueCount, cycle.issueCount);
    return {
        {u"id"_s, cycle.id},
        {u"number"_s, cycle.number},
        {u"title"_s, cycle.name ? *cycle.name : u"Cycle %1"_s.arg(cycle.number)},
        {u"name"_s, cycle.name.value_or(QString())},
        {u"hasName"_s, cycle.name.has_value()},
        {u"startText"_s, time::monthDayText(cycle.startsAt)},
        {u"endText"_s, time::monthDayText(cycle.endsAt)},
        {u"done"_s, cycle.completedIssueCount},
        {u"total"_s, cycle.issueCount},
        {u"remaining"_s, cycle.issueCount - cycle.completedIssueCount},
        {u"percent"_s, percent},
        {u"percentText"_s, u"%1%"_s.arg(percent)},
        {u"fraction"_s, fractionOf(cycle.completedIssueCount, cycle.issueCount)},
        {u"countText"_s, u"%1/%2"_s.arg(cycle.completedIssueCount).arg(cycle.issueCount)},
        {u"completeText"_s, u"%1% complete"_s.arg(percent)},
        {u"isActive"_s, cycle.startsAt <= now && cycle.endsAt >= now},
        {u"isCompleted"_s, cycle.completedAt.has_value()},
    };
}

// ---- detail screen ----

QVariantList LinearCards::registryIssueRows() const
{
    return rowsOf(*this, m_service->registry().linearIssues(), time::now());
}

QVariantList LinearCards::registryCycleRows() const
{
    const QDateTime now = time::now();
    QVariantList rows;
    for (const data::LinearCycle& cycle : m_service->registry().linearCycles())
        rows.append(cycleRow(cycle, now));
    return rows;
}

// ---- registry path ----

QVariantMap LinearCards::myIssues() const
{
    QList<data::LinearIssue> mine;
    for (const data::LinearIssue& issue : m_service->registry().linearIssues()) {
        if (issue.assigneeName)
            mine.append(issue);
    }
    return {{u"count"_s, mine.size()}, {u"rows"_s, rowsOf(*this, mine, time::now(), 4)}};
}

QVariantMap LinearCards::backlog() const
{
    qsizetype total = 0;
    qint64 counts[5] = {0, 0, 0, 0, 0};
    for (const data::LinearIssue& issue : m_service->registry().linearIssues()) {
        if (issue.state == u"Backlog"_s || issue.state == u"Todo"_s || !issue.cycleNumber) {
            ++total;
            if (issue.priority >= 1 && issue.priority <= 4)
                ++counts[issue.priority];
        }
    }
    const Theme& theme = Theme::shared();
    const std::pair<QString, QColor> entries[] = {{u"Urgent"_s, theme.hvDanger()},
                                                  {u"High"_s, systemOrange()},
                                                  {u"Medium"_s, theme.hvWarning()},
                                                  {u"Low"_s, theme.secondaryLabel()}};
    QVariantList rows;
    for (int priority = 1; priority <= 4; ++priority) {
        if (counts[priority] > 0) {
            rows.append(QVariantMap{{u"label"_s, entries[priority - 1].first},
                                    {u"color"_s, entries[priority - 1].second},
                                    {u"count"_s, counts[priority]}});
        }
    }
    return {{u"count"_s, total}, {u"rows"_s, rows}};
}

QVariantMap LinearCards::recentActivity() const
{
    const QList<data::LinearIssue>& issues = m_service->registry().linearIssues();
    return {{u"countText"_s, u"%1 issues"_s.arg(issues.size())}, {u"rows"_s, rowsOf(*this, issues, time::now(), 5)}};
}

QVariantMap LinearCards::issueList(const QString& filterState, int) const
{
    const QList<data::LinearIssue>& issues = m_service->registry().linearIssues();
    QList<data::LinearIssue> shown;
    for (const data::LinearIssue& issue : issues) {
        if (filterState == u"All"_s || issue.state == filterState)
            shown.append(issue);
    }
    return {{u"countText"_s, u"%1 of %2"_s.arg(shown.size()).arg(issues.size())},
            {u"rows"_s, rowsOf(*this, shown, time::now())}};
}

int LinearCards::openIssueCount() const
{
    int open = 0;
    for (const data::LinearIssue& issue : m_service->registry().linearIssues())
        open += issue.state != u"Done"_s && issue.state != u"Cancelled"_s ? 1 : 0;
    return open;
}

QVariantMap LinearCards::velocity() const
{
    const auto cycle = currentOrFirst(m_service->registry().linearCycles(), time::now());
    if (!cycle)
        return {{u"hasCycle"_s, false}};
    const double fraction = fractionOf(cycle->completedIssueCount, cycle->issueCount);
    const bool onTrack = cycle->issueCount >= 1 && fraction >= 0.5;
    return {
        {u"hasCycle"_s, true},
        {u"countText"_s, u"%1/%2"_s.arg(cycle->completedIssueCount).arg(cycle->issueCount)},
        {u"percentText"_s, u"%1%"_s.arg(truncatedPercent(cycle->completedIssueCount, cycle->issueCount))},
        {u"fraction"_s, fraction},
        {u"color"_s, onTrack ? Theme::shared().hvSuccess() : Theme::shared().hvWarning()},
    };
}

QVariantMap LinearCards::cycleProgress() const
{
    const QDateTime now = time::now();
    const auto cycle = currentOrFirst(m_service->registry().linearCycles(), now);
    if (!cycle)
        return {{u"hasCycle"_s, false}};
    return {{u"hasCycle"_s, true}, {u"cycle"_s, cycleRow(*cycle, now)}, {u"daysLeft"_s, daysLeft(*cycle, now)}};
}

QVariantMap LinearCards::roadmap() const
{
    const QDateTime now = time::now();
    const QList<data::LinearCycle>& cycles = m_service->registry().linearCycles();
    const Theme& theme = Theme::shared();
    QVariantList rows;
    for (const data::LinearCycle& cycle : cycles) {
        QVariantMap row = cycleRow(cycle, now);
        const bool completed = cycle.completedAt.has_value();
        const bool active = row.value(u"isActive"_s).toBool();
        QColor dot = completed ? theme.hvSuccess() : active ? theme.hvPrimary() : theme.secondaryLabel();
        if (!completed && !active)
            dot.setAlphaF(dot.alphaF() * 0.4);
        row.insert(u"dotColor"_s, dot);
        row.insert(u"barColor"_s, completed ? theme.hvSuccess() : theme.hvPrimary());
        row.insert(u"issuesText"_s, u"%1/%2 issues"_s.arg(cycle.completedIssueCount).arg(cycle.issueCount));
        row.insert(u"showDivider"_s, cycle.id != cycles.last().id);
        rows.append(row);
    }
    return {{u"countText"_s, u"%1 cycles"_s.arg(cycles.size())}, {u"rows"_s, rows}};
}

// ---- client path ----

QString LinearCards::dueLabel(const QDateTime& due, const QDateTime& now)
{
    const qint64 days = std::max<qint64>(0, time::wholeDaysBetween(now, due));
    if (days == 0)
        return u"Today"_s;
    return u"%1d"_s.arg(days);
}

QVariantMap LinearCards::dueSoon() const
{
    const QDateTime now = time::now();
    const QDateTime end = now.addSecs(604800);
    QList<data::LinearIssue> due;
    for (const data::LinearIssue& issue : m_service->issues()) {
        if (issue.dueDate && *issue.dueDate > now && *issue.dueDate < end && !figures::isClosedState(issue.state))
            due.append(issue);
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const data::LinearIssue& a, const data::LinearIssue& b) { return *a.dueDate < *b.dueDate; });
    QVariantList rows = rowsOf(*this, due, now, 6);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVariantMap row = rows[i].toMap();
        const QString label = dueLabel(*due[i].dueDate, now);
        row.insert(u"dueLabel"_s, label);
        const bool soon = label == u"Today"_s || label == u"1d"_s;
        row.insert(u"dueColor"_s, soon ? Theme::shared().hvDanger() : Theme::shared().hvWarning());
        rows[i] = row;
    }
    return {{u"count"_s, due.size()}, {u"rows"_s, rows}};
}

int LinearCards::overdueCount() const { return int(m_service->overdueIssues().size()); }

int LinearCards::urgentCount() const { return int(m_service->urgentIssues().size()); }

QVariantMap LinearCards::burndown() const
{
    const QDateTime now = time::now();
    std::optional<data::LinearCycle> cycle = m_service->activeCycle();
    if (!cycle && !m_service->cycles().isEmpty())
        cycle = m_service->cycles().first();
    if (!cycle)
        return {{u"hasCycle"_s, false}};
    const qint64 total = cycle->issueCount;
    const qint64 remaining = total - cycle->completedIssueCount;
    qint64 days = time::wholeDaysBetween(cycle->startsAt, cycle->endsAt);
    if (days < 2)
        days = 1;
    const qint64 elapsed = std::clamp<qint64>(time::wholeDaysBetween(cycle->startsAt, now), 0, days);
    QVariantList ideal, actual;
    for (qint64 d = 0; d <= days; ++d)
        ideal.append(QVariantMap{{u"x"_s, d}, {u"y"_s, (1.0 - double(d) / double(days)) * double(total)}});
    if (elapsed == 0) {
        actual.append(QVariantMap{{u"x"_s, 0}, {u"y"_s, double(total)}});
    } else {
        for (qint64 i = 0; i <= elapsed; ++i) {
            const double y = double(total) - (double(i) / double(elapsed)) * double(total - remaining);
            actual.append(QVariantMap{{u"x"_s, i}, {u"y"_s, y}});
        }
    }
    return {{u"hasCycle"_s, true},   {u"cycle"_s, cycleRow(*cycle, now)}, {u"daysLeft"_s, daysLeft(*cycle, now)},
            {u"ideal"_s, ideal},     {u"actual"_s, actual},                {u"days"_s, days},
            {u"maxValue"_s, std::max<qint64>(total, 1)}};
}

QString LinearCards::healthWord(const std::optional<QString>& health)
{
    const QString lower = health.value_or(QString()).toLower();
    if (lower == u"atrisk"_s)
        return u"At Risk"_s;
    if (lower == u"offtrack"_s)
        return u"Off Track"_s;
    return u"On Track"_s;
}

QVariantMap LinearCards::projectHealth() const
{
    const QList<LinearProject> active = m_service->activeProjects();
    const Theme& theme = Theme::shared();
    QVariantList rows;
    for (qsizetype i = 0; i < std::min<qsizetype>(4, active.size()); ++i) {
        const LinearProject& project = active[i];
        const QString word = healthWord(project.latestHealth);
        const QColor color = word == u"At Risk"_s ? theme.hvWarning()
                             : word == u"Off Track"_s ? theme.hvDanger()
                                                      : theme.hvSuccess();
        rows.append(QVariantMap{{u"id"_s, project.id},
                                {u"name"_s, project.name},
                                {u"progress"_s, project.progress},
                                {u"health"_s, word},
                                {u"color"_s, color},
                                {u"leadName"_s, project.leadName.value_or(QString())},
                                {u"targetDate"_s, project.targetDate.value_or(QString())}});
    }
    return {{u"count"_s, active.size()}, {u"rows"_s, rows}};
}

QVariantMap LinearCards::workload() const
{
    struct Group {
        QString name;
        qint64 total = 0, urgent = 0, medium = 0;
    };
    QList<Group> groups;
    QHash<QString, qsizetype> index;
    for (const data::LinearIssue& issue : m_service->issues()) {
        if (figures::isClosedState(issue.state))
            continue;
        const QString name = issue.assigneeName.value_or(u"Unassigned"_s);
        auto found = index.constFind(name);
        if (found == index.constEnd()) {
            found = index.insert(name, groups.size());
            groups.append({name});
        }
        Group& group = groups[*found];
        ++group.total;
        group.urgent += (issue.priority == 1 || issue.priority == 2) ? 1 : 0;
        group.medium += issue.priority == 3 ? 1 : 0;
    }
    // Ties keep the order in which the assignees first appear.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.total > b.total; });
    const qint64 maxTotal = groups.isEmpty() ? 1 : std::max<qint64>(1, groups.first().total);
    QVariantList rows;
    for (qsizetype i = 0; i < std::min<qsizetype>(8, groups.size()); ++i) {
        const Group& g = groups[i];
        rows.append(QVariantMap{{u"name"_s, g.name},
                                {u"total"_s, g.total},
                                {u"urgent"_s, g.urgent},
                                {u"medium"_s, g.medium},
                                {u"low"_s, g.total - g.urgent - g.medium},
                                {u"barFraction"_s, double(g.total) / double(maxTotal)}});
    }
    return {{u"countText"_s, u"%1 members"_s.arg(groups.size())}, {u"count"_s, groups.size()}, {u"rows"_s, rows}};
}

bool LinearCards::clientListEmpty(const QString& source) const
{
    if (source == u"cycles"_s)
        return m_service->cycles().isEmpty();
    if (source == u"projects"_s)
        return m_service->projects().isEmpty();
    return m_service->issues().isEmpty();
}

void LinearCards::reloadRegistry() const
{
    startDetached("linear registry reload", m_service->registry().loadLinearData());
}

void LinearCards::connectLinear() const
{
    if (AppState* state = AppState::shared())
        state->selectSection(u"integrationsHub"_s);
}

// ---- loads ----

namespace {
QHash<QString, int>& startedLoads()
{
    static QHash<QString, int> counts;
    return counts;
}
} // namespace

struct LinearLoad::Task {
    TaskHandle handle;
};

LinearLoad::LinearLoad(QObject* parent)
    : QObject(parent)
{
}

LinearLoad::~LinearLoad() = default;

int LinearLoad::started(const QString& kind) { return startedLoads().value(kind); }

void LinearLoad::componentComplete()
{
    LinearCards* cards = LinearCards::create(nullptr, nullptr);
    if (!cards->connected())
        return;
    QPointer<LinearService> service(&cards->service());
    if (m_kind == u"client"_s) {
        if (!cards->clientListEmpty(m_source))
            return;
        ++startedLoads()[m_kind];
        m_task = std::make_unique<Task>();
        m_task->handle = TaskHandle::start("linear card load", [service](std::stop_token stop) -> QCoro::Task<> {
            if (service)
                co_await service->refreshAll(stop);
        });
        return;
    }
    if (m_kind != u"registry"_s)
        return;
    ++startedLoads()[m_kind];
    QPointer<data::IntegrationsService> registry(&service->registry());
    m_task = std::make_unique<Task>();
    m_task->handle = TaskHandle::start("linear card load", [registry](std::stop_token) -> QCoro::Task<> {
        if (registry)
            co_await registry->loadLinearData();
    });
}

} // namespace pellory::linear
