#include "tasks/pm/NewTaskSheetModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "data/database/Records.h"
#include "data/projects/ProjectStore.h"
#include "state/StateRecords.h"
#include "tasks/ChecklistService.h"
#include "ui/design/ToastManager.h"

#include <QUuid>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::tasks::pm {

namespace {

QString trimSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text.at(begin) == u' ' || text.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

NewTaskSheetModel::NewTaskSheetModel(QObject* parent)
    : NewTaskSheetModel(Dependencies{}, parent)
{
}

NewTaskSheetModel::NewTaskSheetModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , m_deps(deps)
    , m_dueDate(time::now())
{
    projects::ProjectStore& store = m_deps.projects ? *m_deps.projects : projects::ProjectStore::shared();
    connect(&store, &projects::ProjectStore::projectsChanged, this, &NewTaskSheetModel::changed);
}

NewTaskSheetModel::~NewTaskSheetModel() = default;

void NewTaskSheetModel::changeField()
{
    emit changed();
}

#define PELLORY_SHEET_SETTER(Setter, Type, member) \
    void NewTaskSheetModel::Setter(Type value)     \
    {                                              \
        if (member == value)                       \
            return;                                \
        member = value;                            \
        changeField();                             \
    }
PELLORY_SHEET_SETTER(setTitle, const QString&, m_title)
PELLORY_SHEET_SETTER(setDescription, const QString&, m_description)
PELLORY_SHEET_SETTER(setSelectedColumn, const QString&, m_selectedColumn)
PELLORY_SHEET_SETTER(setHasDueDate, bool, m_hasDueDate)
PELLORY_SHEET_SETTER(setDueDate, const QDateTime&, m_dueDate)
PELLORY_SHEET_SETTER(setNewTag, const QString&, m_newTag)
PELLORY_SHEET_SETTER(setNewChecklistItem, const QString&, m_newChecklistItem)
#undef PELLORY_SHEET_SETTER

void NewTaskSheetModel::setSelectedPriority(int value)
{
    if (value < 0 || value > 3 || value == m_selectedPriority)
        return;
    m_selectedPriority = value;
    changeField();
}

void NewTaskSheetModel::setSelectedProjectId(const QString& value)
{
    const std::optional<QString> next = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    if (next == m_selectedProjectId)
        return;
    m_selectedProjectId = next;
    changeField();
}

void NewTaskSheetModel::setSelectedEffort(const QString& value)
{
    const QString next = data::taskEffortFromRaw(value) ? value : QString();
    if (next == m_selectedEffort)
        return;
    m_selectedEffort = next;
    changeField();
}

QVariantList NewTaskSheetModel::columns()
{
    QVariantList list;
    for (const KanbanColumnConfig& column : KanbanColumnConfig::defaults())
        list.append(QVariantMap{{u"id"_s, column.id}, {u"title"_s, column.title}, {u"colorHex"_s, column.colorHex}});
    return list;
}

QVariantList NewTaskSheetModel::projects() const
{
    const projects::ProjectStore& store = m_deps.projects ? *m_deps.projects : projects::ProjectStore::shared();
    QVariantList list;
    for (const data::HVProject& project : store.projects())
        list.append(QVariantMap{{u"id"_s, project.id}, {u"name"_s, project.name}});
    return list;
}

QString NewTaskSheetModel::selectedProjectName() const
{
    if (!m_selectedProjectId)
        return u"None"_s;
    for (const QVariant& project : projects()) {
        const QVariantMap map = project.toMap();
        if (map.value(u"id"_s).toString() == *m_selectedProjectId)
            return map.value(u"name"_s).toString();
    }
    return u"None"_s;
}

QString NewTaskSheetModel::checklistCountText() const
{
    const qsizetype n = m_checklistItems.size();
    if (n == 0)
        return {};
    return QString::number(n) + u" item"_s + (n == 1 ? QString() : u"s"_s);
}

bool NewTaskSheetModel::canCreate() const
{
    return !trimSpacesAndTabs(m_title).isEmpty() && !m_isCreating;
}

bool NewTaskSheetModel::canAddTag() const
{
    return !trimSpacesAndTabs(m_newTag).isEmpty();
}

bool NewTaskSheetModel::canAddChecklistItem() const
{
    return !trimSpacesAndTabs(m_newChecklistItem).isEmpty();
}

void NewTaskSheetModel::addTag()
{
    const QString tag = trimSpacesAndTabs(m_newTag).toLower().replace(u' ', u'-');
    if (tag.isEmpty() || m_tags.contains(tag))
        return;
    m_tags.append(tag);
    m_newTag.clear();
    changeField();
}

void NewTaskSheetModel::removeTag(const QString& tag)
{
    if (m_tags.removeAll(tag) > 0)
        changeField();
}

void NewTaskSheetModel::addChecklistItem()
{
    const QString item = trimSpacesAndTabs(m_newChecklistItem);
    if (item.isEmpty())
        return;
    m_checklistItems.append(item);
    m_newChecklistItem.clear();
    changeField();
}

void NewTaskSheetModel::removeChecklistItem(const QString& text)
{
    if (m_checklistItems.removeAll(text) > 0)
        changeField();
}

data::HVTask NewTaskSheetModel::buildTask() const
{
    const QDateTime now = time::now();
    data::HVTask task;
    task.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    task.projectId = m_selectedProjectId;
    task.title = trimSpacesAndTabs(m_title);
    task.body = m_description;
    task.columnId = m_selectedColumn;
    task.priority = m_selectedPriority;
    task.source = u"local"_s;
    task.createdAt = now;
    task.updatedAt = now;
    task.tags = m_tags;
    if (m_hasDueDate)
        task.dueDate = m_dueDate;
    task.effort = data::taskEffortFromRaw(m_selectedEffort);
    return task;
}

void NewTaskSheetModel::createTask()
{
    if (!canCreate())
        return;
    m_isCreating = true;
    changeField();
    const data::HVTask task = buildTask();
    data::LocalTaskService& tasks = m_deps.tasks ? *m_deps.tasks : data::LocalTaskService::shared();
    ChecklistService& checklist = m_deps.checklist ? *m_deps.checklist : ChecklistService::shared();
    // Queued now, in this order: the row, then its checklist rows.
    QCoro::Task<> insert = tasks.createTask(task, data::LocalTaskService::awaited);
    for (const QString& item : m_checklistItems)
        checklist.addItem(task.id, item);
    auto pending = std::make_shared<QCoro::Task<>>(std::move(insert));
    const std::weak_ptr<int> alive = m_alive;
    startDetached("new-task", [this, alive, pending]() -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await std::move(*pending);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (failure) {
            ToastManager::shared().show(u"Could not create the task: "_s + *failure, ToastStyle::error);
        } else {
            ToastManager::shared().show(u"Task created"_s, ToastStyle::success);
        }
        if (alive.expired())
            co_return;
        m_isCreating = false;
        changeField();
        if (!failure)
            emit closeRequested();
    });
}

} // namespace pellory::tasks::pm
