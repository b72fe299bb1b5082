#include "state/StateRecords.h"

#include <array>

#include <QJsonValue>

namespace pellory {

namespace themeselection {

const QList<ThemeSelection>& allCases()
{
    static const QList<ThemeSelection> cases{ThemeSelection::light, ThemeSelection::dark, ThemeSelection::system};
    return cases;
}

QString rawValue(ThemeSelection theme)
{
    switch (theme) {
    case ThemeSelection::light: return QStringLiteral("light");
    case ThemeSelection::dark: return QStringLiteral("dark");
    case ThemeSelection::system: return QStringLiteral("system");
    }
    return QStringLiteral("system");
}

std::optional<ThemeSelection> initRawValue(const QString& raw)
{
    for (ThemeSelection theme : allCases()) {
        if (rawValue(theme) == raw)
            return theme;
    }
    return std::nullopt;
}

} // namespace themeselection

namespace taskraw {

QString priority(data::TaskPriority priority)
{
    switch (priority) {
    case data::TaskPriority::low: return QStringLiteral("low");
    case data::TaskPriority::medium: return QStringLiteral("medium");
    case data::TaskPriority::high: return QStringLiteral("high");
    case data::TaskPriority::critical: return QStringLiteral("critical");
    }
    return QStringLiteral("medium");
}

std::optional<data::TaskPriority> priorityFromRaw(const QString& raw)
{
    for (auto p : {data::TaskPriority::low, data::TaskPriority::medium, data::TaskPriority::high,
                   data::TaskPriority::critical}) {
        if (priority(p) == raw)
            return p;
    }
    return std::nullopt;
}

} // namespace taskraw

namespace {

std::optional<bool> requiredBool(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

} // namespace

std::optional<CardDisplaySettings> CardDisplaySettings::fromJson(const QJsonObject& object)
{
    CardDisplaySettings settings;
    struct Flag {
        const char* key;
        bool CardDisplaySettings::*field;
    };
    static const Flag flags[] = {
        {"showEffort", &CardDisplaySettings::showEffort},
        {"showDueDate", &CardDisplaySettings::showDueDate},
        {"showChecklistProgress", &CardDisplaySettings::showChecklistProgress},
        {"showCommentCount", &CardDisplaySettings::showCommentCount},
        {"showAssigneeType", &CardDisplaySettings::showAssigneeType},
        {"showReviewStatus", &CardDisplaySettings::showReviewStatus},
        {"showProjectBadge", &CardDisplaySettings::showProjectBadge},
        {"showTags", &CardDisplaySettings::showTags},
    };
    for (const auto& flag : flags) {
        const auto value = requiredBool(object, flag.key);
        if (!value)
            return std::nullopt;
        settings.*flag.field = *value;
    }
    const QJsonValue priority = object.value(QStringLiteral("defaultPriority"));
    if (!priority.isString())
        return std::nullopt;
    const auto parsedPriority = taskraw::priorityFromRaw(priority.toString());
    if (!parsedPriority)
        return std::nullopt;
    settings.defaultPriority = *parsedPriority;
    if (object.contains(QStringLiteral("defaultEffort")) && !object.value(QStringLiteral("defaultEffort")).isNull()) {
        const QJsonValue effort = object.value(QStringLiteral("defaultEffort"));
        const auto parsed = effort.isString() ? data::taskEffortFromRaw(effort.toString()) : std::nullopt;
        if (!parsed)
            return std::nullopt;
        settings.defaultEffort = parsed;
    }
    if (object.contains(QStringLiteral("defaultAssignedTo"))
        && !object.value(QStringLiteral("defaultAssignedTo")).isNull()) {
        const QJsonValue assignee = object.value(QStringLiteral("defaultAssignedTo"));
        const auto parsed = assignee.isString() ? data::taskAssigneeFromRaw(assignee.toString()) : std::nullopt;
        if (!parsed)
            return std::nullopt;
        settings.defaultAssignedTo = parsed;
    }
    return settings;
}

QJsonObject CardDisplaySettings::toJson() const
{
    QJsonObject object{
        {QStringLiteral("showEffort"), showEffort},
        {QStringLiteral("showDueDate"), showDueDate},
        {QStringLiteral("showChecklistProgress"), showChecklistProgress},
        {QStringLiteral("showCommentCount"), showCommentCount},
        {QStringLiteral("showAssigneeType"), showAssigneeType},
        {QStringLiteral("showReviewStatus"), showReviewStatus},
        {QStringLiteral("showProjectBadge"), showProjectBadge},
        {QStringLiteral("showTags"), showTags},
        {QStringLiteral("defaultPriority"), taskraw::priority(defaultPriority)},
    };
    if (defaultEffort)
        object.insert(QStringLiteral("defaultEffort"), data::rawValue(*defaultEffort));
    if (defaultAssignedTo)
        object.insert(QStringLiteral("defaultAssignedTo"), data::rawValue(*defaultAssignedTo));
    return object;
}

std::optional<DiscordAutoLinkConfig> DiscordAutoLinkConfig::fromJson(const QJsonObject& object)
{
    const QJsonValue pattern = object.value(QStringLiteral("namingPattern"));
    const QJsonValue policy = object.value(QStringLiteral("defaultGroupPolicy"));
    if (!pattern.isString() || !policy.isString())
        return std::nullopt;
    DiscordAutoLinkConfig config;
    config.namingPattern = pattern.toString();
    config.defaultGroupPolicy = policy.toString();
    const QJsonValue agent = object.value(QStringLiteral("defaultAgentId"));
    if (agent.isString())
        config.defaultAgentId = agent.toString();
    else if (!agent.isUndefined() && !agent.isNull())
        return std::nullopt;
    return config;
}

QJsonObject DiscordAutoLinkConfig::toJson() const
{
    QJsonObject object{{QStringLiteral("namingPattern"), namingPattern},
                       {QStringLiteral("defaultGroupPolicy"), defaultGroupPolicy}};
    if (defaultAgentId)
        object.insert(QStringLiteral("defaultAgentId"), *defaultAgentId);
    return object;
}

const QList<KanbanColumnConfig>& KanbanColumnConfig::defaults()
{
    static const QList<KanbanColumnConfig> columns = [] {
        const std::array<std::array<const char*, 3>, 6> table{{{"backlog", "Backlog", "#4CC9F0"},
                                                               {"todo", "Todo", "#7C6FF7"},
                                                               {"in-progress", "In Progress", "#FFB830"},
                                                               {"in-review", "In Review", "#4361EE"},
                                                               {"blocked", "Blocked", "#FF4D6A"},
                                                               {"done", "Done", "#3DCA77"}}};
        QList<KanbanColumnConfig> list;
        qint64 order = 0;
        for (const auto& [id, title, color] : table) {
            const QString columnId = QString::fromLatin1(id);
            list.append({columnId, QString::fromLatin1(title), QStringLiteral("kanban:") + columnId, order++,
                         QString::fromLatin1(color), false});
        }
        return list;
    }();
    return columns;
}

std::optional<KanbanColumnConfig> KanbanColumnConfig::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue label = object.value(QStringLiteral("githubLabel"));
    const QJsonValue order = object.value(QStringLiteral("order"));
    const QJsonValue color = object.value(QStringLiteral("colorHex"));
    if (!id.isString() || !title.isString() || !label.isString() || !order.isDouble() || !color.isString())
        return std::nullopt;
    const double number = order.toDouble();
    if (number != double(qint64(number)))
        return std::nullopt;
    KanbanColumnConfig column;
    column.id = id.toString();
    column.title = title.toString();
    column.githubLabel = label.toString();
    column.order = qint64(number);
    column.colorHex = color.toString();
    // Anything but a real boolean reads as visible.
    column.isHidden = object.value(QStringLiteral("isHidden")).toBool(false);
    return column;
}

QJsonObject KanbanColumnConfig::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("githubLabel"), githubLabel},
                       {QStringLiteral("order"), order},
                       {QStringLiteral("colorHex"), colorHex},
                       {QStringLiteral("isHidden"), isHidden}};
}

} // namespace pellory
