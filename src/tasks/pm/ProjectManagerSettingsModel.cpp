#include "tasks/pm/ProjectManagerSettingsModel.h"

#include "core/text/TextTrim.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "data/database/CustomFieldService.h"
#include "data/database/HVDatabase.h"
#include "engine/client/MarrowbyAPI.h"
#include "state/AppState.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace pellory::tasks::pm {

namespace {

QVariantMap columnMap(const KanbanColumnConfig& column)
{
    return {{u"id"_s, column.id},         {u"title"_s, column.title},       {u"githubLabel"_s, column.githubLabel},
            {u"order"_s, column.order},   {u"colorHex"_s, column.colorHex}, {u"isHidden"_s, column.isHidden}};
}

KanbanColumnConfig columnFrom(const QVariantMap& map)
{
    KanbanColumnConfig column;
    column.id = map.value(u"id"_s).toString();
    column.title = map.value(u"title"_s).toString();
    column.githubLabel = map.value(u"githubLabel"_s).toString();
    column.order = map.value(u"order"_s).toLongLong();
    column.colorHex = map.value(u"colorHex"_s).toString();
    column.isHidden = map.value(u"isHidden"_s).toBool();
    return column;
}

struct TypeLook {
    const char* name;
    const char* symbol;
};
constexpr TypeLook typeLooks[] = {{"Text", "textformat"},      {"Long Text", "text.alignleft"}, {"Number", "number"},
                                  {"Select", "list.bullet"},   {"Multi-Select", "checklist"},  {"Date", "calendar"},
                                  {"Checkbox", "checkmark.square"}, {"URL", "link"}};

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

ProjectManagerSettingsModel::ProjectManagerSettingsModel(QObject* parent)
    : ProjectManagerSettingsModel(Dependencies{}, parent)
{
}

ProjectManagerSettingsModel::ProjectManagerSettingsModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , m_deps(deps)
{
    connect(&appState(), &AppState::kanbanColumnsChanged, this, &ProjectManagerSettingsModel::columnsChanged);
    connect(&appState(), &AppState::cardDisplaySettingsChanged, this, &ProjectManagerSettingsModel::cardDisplayChanged);
}

ProjectManagerSettingsModel::~ProjectManagerSettingsModel() = default;

AppState& ProjectManagerSettingsModel::appState() const
{
    return m_deps.appState ? *m_deps.appState : *AppState::shared();
}

data::HVDatabase& ProjectManagerSettingsModel::database() const
{
    return m_deps.database ? *m_deps.database : data::HVDatabase::shared();
}

// ---- board columns ----

QVariantList ProjectManagerSettingsModel::columns() const
{
    QVariantList list;
    for (const KanbanColumnConfig& column : appState().kanbanColumns())
        list.append(columnMap(column));
    return list;
}

QStringList ProjectManagerSettingsModel::columnPresetColors()
{
    return {u"#4CC9F0"_s, u"#7C6FF7"_s, u"#FFB830"_s, u"#4361EE"_s, u"#FF4D6A"_s, u"#3DCA77"_s,
            u"#ff5252"_s, u"#ff7043"_s, u"#c6ff00"_s, u"#00e676"_s, u"#00bcd4"_s, u"#9c27b0"_s};
}

void ProjectManagerSettingsModel::addColumn()
{
    qint64 order = 0;
    const QList<KanbanColumnConfig> current = appState().kanbanColumns();
    if (!current.isEmpty()) {
        order = current.front().order;
        for (const KanbanColumnConfig& column : current)
            order = std::max(order, column.order);
        ++order;
    }
    QList<KanbanColumnConfig> list = appState().kanbanColumns();
    KanbanColumnConfig added;
    added.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    added.title = u"New Column"_s;
    added.githubLabel = u"kanban:new"_s;
    added.order = order;
    added.colorHex = u"#7C6FF7"_s;
    added.isHidden = false;
    list.append(added);
    appState().setKanbanColumns(list);
}

void ProjectManagerSettingsModel::deleteColumn(const QString& id)
{
    QList<KanbanColumnConfig> list = appState().kanbanColumns();
    list.removeIf([&id](const KanbanColumnConfig& column) { return column.id == id; });
    appState().setKanbanColumns(list);
}

void ProjectManagerSettingsModel::writeColumn(const QString& id, const QVariantMap& column)
{
    QList<KanbanColumnConfig> list = appState().kanbanColumns();
    for (KanbanColumnConfig& existing : list) {
        if (existing.id == id) {
            existing = columnFrom(column);
            appState().setKanbanColumns(list);
            return;
        }
    }
}

void ProjectManagerSettingsModel::columnVisibilityChanged()
{
    appState().setKanbanColumns(appState().kanbanColumns());
}

QVariantMap ProjectManagerSettingsModel::readColumn(const QString& id, const QVariantMap& fallback) const
{
    for (const KanbanColumnConfig& column : appState().kanbanColumns()) {
        if (column.id == id)
            return columnMap(column);
    }
    return fallback;
}

// ---- card display and defaults ----

QVariantMap ProjectManagerSettingsModel::cardDisplay() const
{
    const CardDisplaySettings s = appState().cardDisplaySettings();
    return {{u"showEffort"_s, s.showEffort},
            {u"showDueDate"_s, s.showDueDate},
            {u"showChecklistProgress"_s, s.showChecklistProgress},
            {u"showCommentCount"_s, s.showCommentCount},
            {u"showAssigneeType"_s, s.showAssigneeType},
            {u"showReviewStatus"_s, s.showReviewStatus},
            {u"showProjectBadge"_s, s.showProjectBadge},
            {u"showTags"_s, s.showTags},
            {u"defaultPriority"_s, data::rawValue(s.defaultPriority)},
            {u"defaultEffort"_s, s.defaultEffort ? data::rawValue(*s.defaultEffort) : QString()},
            {u"defaultAssignedTo"_s, s.defaultAssignedTo ? data::rawValue(*s.defaultAssignedTo) : QString()}};
}

void ProjectManagerSettingsModel::setCardFlag(const QString& flag, bool value)
{
    CardDisplaySettings s = appState().cardDisplaySettings();
    bool CardDisplaySettings::*member = nullptr;
    if (flag == u"showEffort"_s) member = &CardDisplaySettings::showEffort;
    else if (flag == u"showDueDate"_s) member = &CardDisplaySettings::showDueDate;
    else if (flag == u"showChecklistProgress"_s) member = &CardDisplaySettings::showChecklistProgress;
    else if (flag == u"showCommentCount"_s) member = &CardDisplaySettings::showCommentCount;
    else if (flag == u"showAssigneeType"_s) member = &CardDisplaySettings::showAssigneeType;
    else if (flag == u"showReviewStatus"_s) member = &CardDisplaySettings::showReviewStatus;
    else if (flag == u"showProjectBadge"_s) member = &CardDisplaySettings::showProjectBadge;
    else if (flag == u"showTags"_s) member = &CardDisplaySettings::showTags;
    if (!member)
        return;
    s.*member = value;
    appState().setCardDisplaySettings(s);
}

void ProjectManagerSettingsModel::setDefaultPriority(int priority)
{
    const std::optional<data::TaskPriority> value = data::taskPriorityFromRaw(priority);
    if (!value)
        return;
    CardDisplaySettings s = appState().cardDisplaySettings();
    s.defaultPriority = *value;
    appState().setCardDisplaySettings(s);
}

void ProjectManagerSettingsModel::setDefaultEffort(const QString& effort)
{
    CardDisplaySettings s = appState().cardDisplaySettings();
    s.defaultEffort = data::taskEffortFromRaw(effort);
    appState().setCardDisplaySettings(s);
}

void ProjectManagerSettingsModel::setDefaultAssignedTo(const QString& assignee)
{
    CardDisplaySettings s = appState().cardDisplaySettings();
    s.defaultAssignedTo = data::taskAssigneeFromRaw(assignee);
    appState().setCardDisplaySettings(s);
}

// ---- custom fields ----

QVariantList ProjectManagerSettingsModel::customFields() const
{
    QVariantList list;
    for (const data::HVCustomField& field : m_customFields) {
        const TypeLook& look = typeLooks[int(field.fieldType)];
        const bool hasOptions
            = field.fieldType == data::CustomFieldType::select || field.fieldType == data::CustomFieldType::multiSelect;
        list.append(QVariantMap{{u"id"_s, field.id},
                                {u"name"_s, field.name},
                                {u"fieldType"_s, int(field.fieldType)},
                                {u"typeName"_s, QString::fromUtf8(look.name)},
                                {u"typeSymbol"_s, QString::fromUtf8(look.symbol)},
                                {u"hasOptions"_s, hasOptions},
                                {u"optionsText"_s, field.options.join(u", "_s)},
                                {u"showOnCard"_s, field.showOnCard},
                                {u"isRequired"_s, field.isRequired},
                                {u"defaultValue"_s, field.defaultValue.value_or(QString())}});
    }
    return list;
}

void ProjectManagerSettingsModel::setShowAddField(bool show)
{
    if (m_showAddField == show)
        return;
    m_showAddField = show;
    emit showAddFieldChanged();
}

void ProjectManagerSettingsModel::editCustomFieldName(const QString& id, const QString& name)
{
    for (data::HVCustomField& field : m_customFields) {
        if (field.id == id && field.name != name) {
            field.name = name;
            emit customFieldsChanged();
            return;
        }
    }
}

void ProjectManagerSettingsModel::editCustomFieldShowOnCard(const QString& id, bool showOnCard)
{
    for (data::HVCustomField& field : m_customFields) {
        if (field.id == id && field.showOnCard != showOnCard) {
            field.showOnCard = showOnCard;
            emit customFieldsChanged();
            saveCustomField(id);
            return;
        }
    }
}

void ProjectManagerSettingsModel::saveCustomField(const QString& id)
{
    for (const data::HVCustomField& field : m_customFields) {
        if (field.id == id) {
            data::CustomFieldService::updateField(database(), field);
            return;
        }
    }
}

void ProjectManagerSettingsModel::deleteCustomField(const QString& id)
{
    data::CustomFieldService::deleteField(database(), id);
    const qsizetype removed
        = m_customFields.removeIf([&id](const data::HVCustomField& field) { return field.id == id; });
    if (removed > 0)
        emit customFieldsChanged();
}

bool ProjectManagerSettingsModel::canAddField(const QString& name)
{
    return !trimSpacesAndTabs(name).isEmpty();
}

QVariantList ProjectManagerSettingsModel::fieldTypes()
{
    QVariantList list;
    for (const TypeLook& look : typeLooks)
        list.append(QVariantMap{{u"name"_s, QString::fromUtf8(look.name)}, {u"symbol"_s, QString::fromUtf8(look.symbol)}});
    return list;
}

bool ProjectManagerSettingsModel::addCustomField(const QString& name, int fieldType, const QString& options,
                                                 bool showOnCard, bool isRequired, const QString& defaultValue)
{
    if (!canAddField(name) || fieldType < 0 || fieldType > int(data::CustomFieldType::url))
        return false;
    data::HVCustomField field;
    field.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    field.name = trimSpacesAndTabs(name);
    field.fieldType = data::CustomFieldType(fieldType);
    if (field.fieldType == data::CustomFieldType::select || field.fieldType == data::CustomFieldType::multiSelect) {
        for (const QString& piece : options.split(u',')) {
            const QString option = trimSpacesAndTabs(piece);
            if (!option.isEmpty())
                field.options.append(option);
        }
    }
    field.order = 0;
    field.showOnCard = showOnCard;
    field.isRequired = isRequired;
    if (!defaultValue.isEmpty())
        field.defaultValue = defaultValue;
    field.createdAt = time::now();
    data::CustomFieldService::addField(database(), field);
    m_customFields.append(field);
    emit customFieldsChanged();
    setShowAddField(false);
    return true;
}

// ---- task watcher ----

QVariantMap ProjectManagerSettingsModel::watcherStatusMap() const
{
    if (!m_watcherStatus)
        return {};
    const engine::TaskWatcherStatus& s = *m_watcherStatus;
    QVariantMap map{{u"paused"_s, s.paused},
                    {u"tasksDispatchedTotal"_s, QString::number(s.tasksDispatchedTotal)},
                    {u"tasksDispatchedLastCycle"_s, QString::number(s.tasksDispatchedLastCycle)},
                    {u"cyclesCompleted"_s, QString::number(s.cyclesCompleted)}};
    if (s.pausedReason)
        map.insert(u"pausedReason"_s, *s.pausedReason);
    if (s.lastCheckAt)
        map.insert(u"lastCheckAt"_s, *s.lastCheckAt);
    return map;
}

#define PELLORY_WATCHER_SETTER(Setter, Type, member) \
    void ProjectManagerSettingsModel::Setter(Type value) \
    {                                                \
        if (member == value)                         \
            return;                                  \
        member = value;                              \
        emit watcherChanged();                       \
    }
PELLORY_WATCHER_SETTER(setWatcherEnabled, bool, m_watcherEnabled)
PELLORY_WATCHER_SETTER(setWatcherInterval, int, m_watcherInterval)
PELLORY_WATCHER_SETTER(setWatcherBudgetPause, bool, m_watcherBudgetPause)
PELLORY_WATCHER_SETTER(setWatcherMaxDispatch, int, m_watcherMaxDispatch)
#undef PELLORY_WATCHER_SETTER

void ProjectManagerSettingsModel::stepWatcherInterval(int direction)
{
    const int next = m_watcherInterval + (direction > 0 ? 30 : -30);
    if (next >= 30 && next <= 3600)
        setWatcherInterval(next);
}

void ProjectManagerSettingsModel::stepWatcherMaxDispatch(int direction)
{
    const int next = m_watcherMaxDispatch + (direction > 0 ? 1 : -1);
    if (next >= 1 && next <= 10)
        setWatcherMaxDispatch(next);
}

void ProjectManagerSettingsModel::setWatcherError(std::optional<QString> error)
{
    m_watcherError = std::move(error);
    emit watcherChanged();
}

QCoro::Task<> ProjectManagerSettingsModel::load()
{
    const std::weak_ptr<int> alive = m_alive;
    QList<data::HVCustomField> fields = co_await data::CustomFieldService::fetchFields(database());
    if (alive.expired())
        co_return;
    m_customFields = std::move(fields);
    emit customFieldsChanged();
    co_await loadWatcherStatus();
}

QCoro::Task<> ProjectManagerSettingsModel::loadWatcherStatus()
{
    const std::weak_ptr<int> alive = m_alive;
    m_watcherIsLoading = true;
    setWatcherError(std::nullopt);
    std::optional<engine::TaskWatcherStatus> status;
    std::optional<QString> failure;
    try {
        status = co_await engine::MarrowbyAPI::TaskWatcher::status();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (alive.expired())
        co_return;
    if (status) {
        m_watcherStatus = status;
        m_watcherEnabled = status->enabled;
        m_watcherInterval = int(status->checkIntervalSecs);
        m_watcherBudgetPause = status->budgetPauseEnabled;
        m_watcherMaxDispatch = int(status->maxDispatchPerCycle);
    } else {
        m_watcherError = failure;
    }
    m_watcherIsLoading = false;
    emit watcherChanged();
}

QCoro::Task<> ProjectManagerSettingsModel::applyWatcherConfig()
{
    const std::weak_ptr<int> alive = m_alive;
    setWatcherError(std::nullopt);
    std::optional<QString> failure;
    try {
        co_await engine::MarrowbyAPI::TaskWatcher::configure(m_watcherEnabled, qint64(m_watcherInterval),
                                                             m_watcherBudgetPause, qint64(m_watcherMaxDispatch));
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (alive.expired())
        co_return;
    if (failure) {
        setWatcherError(failure);
        co_return;
    }
    std::optional<engine::TaskWatcherStatus> status;
    try {
        status = co_await engine::MarrowbyAPI::TaskWatcher::status();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (alive.expired())
        co_return;
    if (status) {
        m_watcherStatus = status;
        emit watcherChanged();
    } else {
        setWatcherError(failure);
    }
}

void ProjectManagerSettingsModel::startLoad()
{
    startDetached("pm-settings-load", load());
}

void ProjectManagerSettingsModel::startApply()
{
    startDetached("pm-settings-apply", applyWatcherConfig());
}

} // namespace pellory::tasks::pm
