#include "tasks/SprintService.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "core/time/DateFamily.h"

#include <QJsonArray>
#include <QLocale>
#include <QUuid>

#include <array>
#include <cmath>

namespace pellory::tasks {

namespace {

constexpr std::array<std::pair<SprintStatus, QStringView>, 4> statuses{{{SprintStatus::planning, u"planning"},
                                                                        {SprintStatus::active, u"active"},
                                                                        {SprintStatus::completed, u"completed"},
                                                                        {SprintStatus::cancelled, u"cancelled"}}};

const QString sprintsKey = QStringLiteral("sprints.v1");
const QString milestonesKey = QStringLiteral("sprint.milestones.v1");
const QString goalsKey = QStringLiteral("sprint.goals.v1");
const QString velocityKey = QStringLiteral("sprint.velocity.v1");

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QJsonValue dateValue(const QDateTime& date) { return time::secondsSince2001(date); }

std::optional<QDateTime> readDate(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? time::dateFromSecondsSince2001(value.toDouble()) : std::nullopt;
}

std::optional<QString> readText(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<qint64> readInteger(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble() || std::trunc(value.toDouble()) != value.toDouble())
        return std::nullopt;
    return qint64(value.toDouble());
}

std::optional<QStringList> readStrings(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

std::optional<bool> readBool(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

template<typename Record>
std::optional<QList<Record>> decodeList(const std::optional<QJsonArray>& array)
{
    if (!array)
        return std::nullopt;
    QList<Record> list;
    for (const QJsonValue& value : *array) {
        const auto record = Record::fromJson(value.toObject());
        if (!value.isObject() || !record)
            return std::nullopt;
        list.append(*record);
    }
    return list;
}

template<typename Record>
QJsonArray encodeList(const QList<Record>& list)
{
    QJsonArray array;
    for (const Record& record : list)
        array.append(record.toJson());
    return array;
}

template<typename Record>
Record* findById(QList<Record>& list, const QString& id)
{
    for (Record& record : list)
        if (record.id == id)
            return &record;
    return nullptr;
}

} // namespace

QString rawValue(SprintStatus status)
{
    for (const auto& [value, text] : statuses)
        if (value == status)
            return text.toString();
    return {};
}

std::optional<SprintStatus> sprintStatusFromRaw(QStringView raw)
{
    for (const auto& [value, text] : statuses)
        if (text == raw)
            return value;
    return std::nullopt;
}

qint64 Sprint::daysRemaining() const
{
    const qint64 seconds = time::now().secsTo(endDate);
    return seconds > 0 ? seconds / 86400 : 0;
}

QString Sprint::dateRangeText() const
{
    const QLocale locale;
    return locale.toString(startDate.toLocalTime().date(), QStringLiteral("MMM d")) + QStringLiteral(" \u2013 ")
           + locale.toString(endDate.toLocalTime().date(), QStringLiteral("MMM d"));
}

QJsonObject Sprint::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("goal"), goal},
                       {QStringLiteral("startDate"), dateValue(startDate)},
                       {QStringLiteral("endDate"), dateValue(endDate)},
                       {QStringLiteral("issueIds"), QJsonArray::fromStringList(issueIds)},
                       {QStringLiteral("status"), rawValue(status)},
                       {QStringLiteral("completedPoints"), completedPoints}};
    if (velocityPoints)
        object.insert(QStringLiteral("velocityPoints"), *velocityPoints);
    return object;
}

std::optional<Sprint> Sprint::fromJson(const QJsonObject& o)
{
    const auto id = readText(o, "id");
    const auto name = readText(o, "name");
    const auto goal = readText(o, "goal");
    const auto start = readDate(o, "startDate");
    const auto end = readDate(o, "endDate");
    const auto issues = readStrings(o, "issueIds");
    const auto statusText = readText(o, "status");
    const auto status = statusText ? sprintStatusFromRaw(*statusText) : std::nullopt;
    const auto completed = readInteger(o, "completedPoints");
    if (!id || !name || !goal || !start || !end || !issues || !status || !completed)
        return std::nullopt;
    std::optional<qint64> velocity;
    if (o.contains(QStringLiteral("velocityPoints"))) {
        velocity = readInteger(o, "velocityPoints");
        if (!velocity)
            return std::nullopt;
    }
    return Sprint{*id, *name, *goal, *start, *end, *issues, *status, velocity, *completed};
}

QJsonObject SprintMilestone::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("dueDate"), dateValue(dueDate)},
            {QStringLiteral("issueIds"), QJsonArray::fromStringList(issueIds)},
            {QStringLiteral("isCompleted"), isCompleted}};
}

std::optional<SprintMilestone> SprintMilestone::fromJson(const QJsonObject& o)
{
    const auto id = readText(o, "id");
    const auto title = readText(o, "title");
    const auto due = readDate(o, "dueDate");
    const auto issues = readStrings(o, "issueIds");
    const auto done = readBool(o, "isCompleted");
    if (!id || !title || !due || !issues || !done)
        return std::nullopt;
    return SprintMilestone{*id, *title, *due, *issues, *done};
}

QJsonObject WeeklyGoal::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("text"), text},
            {QStringLiteral("isCompleted"), isCompleted},
            {QStringLiteral("weekStartDate"), dateValue(weekStartDate)}};
}

std::optional<WeeklyGoal> WeeklyGoal::fromJson(const QJsonObject& o)
{
    const auto id = readText(o, "id");
    const auto text = readText(o, "text");
    const auto done = readBool(o, "isCompleted");
    const auto week = readDate(o, "weekStartDate");
    if (!id || !text || !done || !week)
        return std::nullopt;
    return WeeklyGoal{*id, *text, *done, *week};
}

QJsonObject VelocityEntry::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("sprintName"), sprintName},
            {QStringLiteral("plannedPoints"), plannedPoints},
            {QStringLiteral("completedPoints"), completedPoints},
            {QStringLiteral("startDate"), dateValue(startDate)}};
}

std::optional<VelocityEntry> VelocityEntry::fromJson(const QJsonObject& o)
{
    const auto id = readText(o, "id");
    const auto name = readText(o, "sprintName");
    const auto planned = readInteger(o, "plannedPoints");
    const auto completed = readInteger(o, "completedPoints");
    const auto start = readDate(o, "startDate");
    if (!id || !name || !planned || !completed || !start)
        return std::nullopt;
    return VelocityEntry{*id, *name, *planned, *completed, *start};
}

SprintService& SprintService::shared()
{
    static SprintService* service = new SprintService(Settings::app(), nullptr);
    return *service;
}

SprintService::SprintService(Settings& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults)
{
    const bool stored = m_defaults.contains(sprintsKey) || m_defaults.contains(milestonesKey)
                        || m_defaults.contains(goalsKey) || m_defaults.contains(velocityKey);
    load();
    if (!stored)
        installSampleData();
}

void SprintService::load()
{
    if (auto list = decodeList<Sprint>(m_defaults.find<QJsonArray>(sprintsKey)))
        sprints = *list;
    if (auto list = decodeList<SprintMilestone>(m_defaults.find<QJsonArray>(milestonesKey)))
        milestones = *list;
    if (auto list = decodeList<WeeklyGoal>(m_defaults.find<QJsonArray>(goalsKey)))
        weeklyGoals = *list;
    if (auto list = decodeList<VelocityEntry>(m_defaults.find<QJsonArray>(velocityKey)))
        velocityHistory = *list;
    emit changed();
}

void SprintService::save()
{
    m_defaults.setValue(sprintsKey, encodeList(sprints));
    m_defaults.setValue(milestonesKey, encodeList(milestones));
    m_defaults.setValue(goalsKey, encodeList(weeklyGoals));
    m_defaults.setValue(velocityKey, encodeList(velocityHistory));
    emit changed();
}

std::optional<Sprint> SprintService::activeSprint() const
{
    for (const Sprint& sprint : sprints)
        if (sprint.status == SprintStatus::active)
            return sprint;
    return std::nullopt;
}

void SprintService::recordVelocity(const Sprint& sprint)
{
    velocityHistory.append({newId(), sprint.name, sprint.velocityPoints.value_or(qint64(sprint.issueIds.size())),
                            sprint.completedPoints, sprint.startDate});
    while (velocityHistory.size() > maxVelocityEntries)
        velocityHistory.removeFirst();
}

void SprintService::activateSprint(const QString& id)
{
    for (Sprint& sprint : sprints) {
        if (sprint.status == SprintStatus::active) {
            sprint.status = SprintStatus::completed;
            recordVelocity(sprint);
        }
    }
    if (Sprint* sprint = findById(sprints, id))
        sprint->status = SprintStatus::active;
    save();
}

void SprintService::completeSprint(const QString& id)
{
    Sprint* sprint = findById(sprints, id);
    if (!sprint)
        return;
    sprint->status = SprintStatus::completed;
    recordVelocity(*sprint);
    save();
}

void SprintService::updateSprint(const Sprint& updated)
{
    Sprint* sprint = findById(sprints, updated.id);
    if (!sprint)
        return;
    *sprint = updated;
    save();
}

void SprintService::deleteSprint(const QString& id)
{
    sprints.removeIf([&id](const Sprint& s) { return s.id == id; });
    save();
}

void SprintService::removeIssueFromSprint(const QString& sprintId, const QString& issueId)
{
    Sprint* sprint = findById(sprints, sprintId);
    if (!sprint)
        return;
    sprint->issueIds.removeAll(issueId);
    save();
}

void SprintService::addMilestone(const QString& title, const QDateTime& dueDate)
{
    milestones.append({newId(), title, dueDate, {}, false});
    save();
}

void SprintService::updateMilestone(const QString& id, const QString& title, const QDateTime& dueDate,
                                    const QStringList& issueIds)
{
    SprintMilestone* milestone = findById(milestones, id);
    if (!milestone)
        return;
    milestone->title = title;
    milestone->dueDate = dueDate;
    milestone->issueIds = issueIds;
    save();
}

void SprintService::deleteMilestone(const QString& id)
{
    milestones.removeIf([&id](const SprintMilestone& m) { return m.id == id; });
    save();
}

void SprintService::toggleMilestoneCompleted(const QString& id)
{
    SprintMilestone* milestone = findById(milestones, id);
    if (!milestone)
        return;
    milestone->isCompleted = !milestone->isCompleted;
    save();
}

void SprintService::addIssueToMilestone(const QString& milestoneId, const QString& issueId)
{
    SprintMilestone* milestone = findById(milestones, milestoneId);
    if (!milestone || milestone->issueIds.contains(issueId))
        return;
    milestone->issueIds.append(issueId);
    save();
}

void SprintService::removeIssueFromMilestone(const QString& milestoneId, const QString& issueId)
{
    SprintMilestone* milestone = findById(milestones, milestoneId);
    if (!milestone)
        return;
    milestone->issueIds.removeAll(issueId);
    save();
}

void SprintService::addWeeklyGoal(const QString& text)
{
    weeklyGoals.append({newId(), text, false, startOfWeek(time::now())});
    save();
}

void SprintService::toggleWeeklyGoal(const QString& id)
{
    WeeklyGoal* goal = findById(weeklyGoals, id);
    if (!goal)
        return;
    goal->isCompleted = !goal->isCompleted;
    save();
}

void SprintService::deleteWeeklyGoal(const QString& id)
{
    weeklyGoals.removeIf([&id](const WeeklyGoal& g) { return g.id == id; });
    save();
}

QList<WeeklyGoal> SprintService::currentWeekGoals() const
{
    const QDate week = startOfWeek(time::now()).date();
    QList<WeeklyGoal> goals;
    for (const WeeklyGoal& goal : weeklyGoals)
        if (goal.weekStartDate.toLocalTime().date() == week)
            goals.append(goal);
    return goals;
}

double SprintService::averageVelocity() const
{
    if (velocityHistory.isEmpty())
        return 0;
    qint64 sum = 0;
    for (const VelocityEntry& entry : velocityHistory)
        sum += entry.completedPoints;
    return double(sum) / double(velocityHistory.size());
}

QCoro::Task<QString> SprintService::suggestSprintGoal(QStringList issueIds)
{
    m_generating = true;
    const QString text = fallbackSprintSuggestion(issueIds.size());
    m_generating = false;
    co_return text;
}

QString SprintService::fallbackSprintSuggestion(qsizetype issueCount) const
{
    qint64 n = std::max<qint64>(qint64(std::trunc(averageVelocity())), 3);
    n = std::min<qint64>(n, issueCount);
    return QStringLiteral("Sprint Goal: Ship the top %1 priority items and reduce the backlog.\nSuggested issues: Pick the "
                          "%1 highest-priority open items from your backlog.")
        .arg(n);
}

QDateTime SprintService::startOfWeek(const QDateTime& moment)
{
    const QDate day = moment.toLocalTime().date();
    const int offset = (day.dayOfWeek() - int(time::firstWeekday(QLocale())) + 7) % 7;
    return day.addDays(-offset).startOfDay();
}

void SprintService::installSampleData()
{
    const QDateTime now = time::now();
    const auto days = [&now](int k) { return now.toLocalTime().addDays(k).toUTC(); };
    sprints = {
        {newId(), QStringLiteral("Sprint 12"), QStringLiteral("Ship user auth, fix checkout bug, improve dashboard load time"),
         days(-14), days(-1), {QStringLiteral("gh-101"), QStringLiteral("gh-102"), QStringLiteral("gh-103")},
         SprintStatus::completed, 21, 18},
        {newId(), QStringLiteral("Sprint 13"), QStringLiteral("Build MCP manager, sprint planner, and integrations hub"),
         now, days(13),
         {QStringLiteral("gh-104"), QStringLiteral("gh-105"), QStringLiteral("gh-106"), QStringLiteral("gh-107")},
         SprintStatus::active, 24, 8},
    };
    velocityHistory = {
        {newId(), QStringLiteral("Sprint 9"), 18, 14, days(-70)},
        {newId(), QStringLiteral("Sprint 10"), 20, 19, days(-56)},
        {newId(), QStringLiteral("Sprint 11"), 22, 20, days(-42)},
        {newId(), QStringLiteral("Sprint 12"), 21, 18, days(-28)},
    };
    milestones = {{newId(), QStringLiteral("v1.0 Beta Release"), days(30),
                   {QStringLiteral("gh-104"), QStringLiteral("gh-105")}, false}};
    const QDateTime week = startOfWeek(now);
    weeklyGoals = {{newId(), QStringLiteral("Finish MCP Manager UI"), false, week},
                   {newId(), QStringLiteral("Write tests for DeploymentService"), true, week}};
    save();
}

} // namespace pellory::tasks
