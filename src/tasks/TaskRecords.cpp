#include "tasks/TaskRecords.h"

#include "state/HexColor.h"

namespace pellory::tasks {

QJsonObject toJson(const IssueLabel& label)
{
    return {{QStringLiteral("id"), label.id}, {QStringLiteral("name"), label.name}, {QStringLiteral("color"), label.color}};
}

std::optional<IssueLabel> issueLabelFromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue color = object.value(QStringLiteral("color"));
    if (!value.isObject() || !id.isString() || !name.isString() || !color.isString())
        return std::nullopt;
    return IssueLabel{id.toString(), name.toString(), color.toString()};
}

QJsonObject toJson(const IssuePerson& person)
{
    QJsonObject object{{QStringLiteral("id"), person.id}, {QStringLiteral("login"), person.login}};
    if (person.avatarURL)
        object.insert(QStringLiteral("avatarURL"), person.avatarURL->toString());
    return object;
}

std::optional<IssuePerson> issuePersonFromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue login = object.value(QStringLiteral("login"));
    const QJsonValue avatar = object.value(QStringLiteral("avatarURL"));
    if (!value.isObject() || !id.isString() || !login.isString())
        return std::nullopt;
    IssuePerson person{id.toString(), login.toString(), std::nullopt};
    if (!avatar.isUndefined() && !avatar.isNull()) {
        const QUrl url(avatar.toString(), QUrl::StrictMode);
        if (!avatar.isString() || !url.isValid())
            return std::nullopt;
        person.avatarURL = url;
    }
    return person;
}

QJsonValue toJson(IssueSource source) { return data::rawValue(source); }

std::optional<IssueSource> issueSourceFromJson(const QJsonValue& value)
{
    return value.isString() ? data::issueSourceFromRaw(value.toString()) : std::nullopt;
}

QJsonValue toJson(TaskPriority priority) { return data::rawValue(priority); }

std::optional<TaskPriority> taskPriorityFromJson(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != double(qint64(number)))
        return std::nullopt;
    return data::taskPriorityFromRaw(qint64(number));
}

std::optional<TaskAssignee> taskAssigneeFromJson(const QJsonValue& value)
{
    return value.isString() ? data::taskAssigneeFromRaw(value.toString()) : std::nullopt;
}

std::optional<TaskEffort> taskEffortFromJson(const QJsonValue& value)
{
    return value.isString() ? data::taskEffortFromRaw(value.toString()) : std::nullopt;
}

std::optional<ReviewStatus> reviewStatusFromJson(const QJsonValue& value)
{
    return value.isString() ? data::reviewStatusFromRaw(value.toString()) : std::nullopt;
}

const QList<TaskPriority>& allTaskPriorities()
{
    static const QList<TaskPriority> list{TaskPriority::low, TaskPriority::medium, TaskPriority::high,
                                          TaskPriority::critical};
    return list;
}

const QList<TaskAssignee>& allTaskAssignees()
{
    static const QList<TaskAssignee> list{TaskAssignee::human, TaskAssignee::ai, TaskAssignee::both};
    return list;
}

const QList<TaskEffort>& allTaskEfforts()
{
    static const QList<TaskEffort> list{TaskEffort::xs, TaskEffort::s, TaskEffort::m, TaskEffort::l, TaskEffort::xl};
    return list;
}

QColor repoColor(const UnifiedIssue& issue)
{
    // The same rule as the other repository views, so a repository looks alike everywhere.
    return hexcolor::repoColor(issue.repoName);
}

QString taskIdOf(const QString& issueId)
{
    static const QString prefix = QStringLiteral("local-");
    return issueId.startsWith(prefix) ? issueId.mid(prefix.size()) : issueId;
}

} // namespace pellory::tasks
