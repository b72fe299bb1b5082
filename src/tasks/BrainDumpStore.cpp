#include "tasks/BrainDumpStore.h"

#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "core/text/UrlText.h"
#include "core/time/Clock.h"
#include "data/database/CustomFieldService.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "data/projects/ProjectStore.h"
#include "tasks/ChecklistService.h"

#include <QPointer>

#include <chrono>

namespace pellory::tasks {

using namespace data;

namespace {

// Spaces and tabs at both ends, but not line breaks.
QString trimmedLine(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString uuidText() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

} // namespace

BrainDumpStore& BrainDumpStore::shared()
{
    static BrainDumpStore* store = new BrainDumpStore(HVDatabase::shared(), projects::ProjectStore::shared());
    return *store;
}

BrainDumpStore::BrainDumpStore(HVDatabase& database, projects::ProjectStore& projects, QObject* parent)
    : QObject(parent), m_database(database), m_projects(projects)
{
}

BrainDumpTask* BrainDumpStore::find(const QUuid& id)
{
    for (BrainDumpTask& task : m_tasks)
        if (task.id == id)
            return &task;
    return nullptr;
}

QString BrainDumpStore::selectedProjectName() const
{
    if (selectedProjectID) {
        for (const HVProject& project : m_loadedProjects)
            if (project.id == *selectedProjectID)
                return project.name;
    }
    return QStringLiteral("Unassigned");
}

QString BrainDumpStore::sendLabel() const
{
    if (m_tasks.isEmpty())
        return QStringLiteral("Nothing to send");
    const QString count = QStringLiteral("%1 task%2").arg(m_tasks.size()).arg(m_tasks.size() == 1 ? "" : "s");
    if (selectedProjectID)
        return QStringLiteral("Send ") + count + QStringLiteral(" \u2192 ") + selectedProjectName();
    return QStringLiteral("Save ") + count + QStringLiteral(" to Backlog");
}

QCoro::Task<> BrainDumpStore::loadProjects()
{
    QPointer<BrainDumpStore> self(this);
    if (m_projects.projects().isEmpty())
        co_await m_projects.load();
    if (!self)
        co_return;
    m_loadedProjects = m_projects.activeProjects();
    emit changed();
}

void BrainDumpStore::addTask(const QString& title)
{
    const QString trimmed = trimmedLine(title);
    if (trimmed.isEmpty())
        return;
    m_tasks.prepend(BrainDumpTask{QUuid::createUuid(), trimmed, BrainDumpPerformer::human, {}, false, {}, std::nullopt});
    m_footerDismissed = false;
    emit changed();
}

void BrainDumpStore::addChecklistItem(const QUuid& taskId, const QString& text)
{
    const QString trimmed = trimmedLine(text);
    if (trimmed.isEmpty())
        return;
    BrainDumpTask* task = find(taskId);
    if (!task)
        return;
    task->checklistItems.append({QUuid::createUuid(), trimmed, BrainDumpPerformer::human});
    task->checklistDraft.clear();
    emit changed();
}

void BrainDumpStore::togglePerformer(const QUuid& taskId)
{
    if (BrainDumpTask* task = find(taskId)) {
        task->performer = task->performer == BrainDumpPerformer::human ? BrainDumpPerformer::agent : BrainDumpPerformer::human;
        emit changed();
    }
}

void BrainDumpStore::toggleItemPerformer(const QUuid& taskId, const QUuid& itemId)
{
    BrainDumpTask* task = find(taskId);
    if (!task)
        return;
    for (BrainDumpChecklistItem& item : task->checklistItems) {
        if (item.id == itemId) {
            item.performer = item.performer == BrainDumpPerformer::human ? BrainDumpPerformer::agent : BrainDumpPerformer::human;
            emit changed();
            return;
        }
    }
}

void BrainDumpStore::moveChecklistItem(const QUuid& fromTaskId, const QUuid& itemId, const QUuid& toTaskId)
{
    if (fromTaskId == toTaskId)
        return;
    BrainDumpTask* from = find(fromTaskId);
    BrainDumpTask* to = find(toTaskId);
    if (!from || !to)
        return;
    for (qsizetype i = 0; i < from->checklistItems.size(); ++i) {
        if (from->checklistItems.at(i).id == itemId) {
            to->checklistItems.append(from->checklistItems.takeAt(i));
            to->isExpanded = true;
            emit changed();
            return;
        }
    }
}

QString BrainDumpStore::dragPayload(const QUuid& taskId, const QUuid& itemId)
{
    return QStringLiteral("pellory.bdcl:") + pellory::uuidText(taskId) + u'|' + pellory::uuidText(itemId);
}

std::optional<std::pair<QUuid, QUuid>> BrainDumpStore::parseDragPayload(const QString& text)
{
    static const QString prefix = QStringLiteral("pellory.bdcl:");
    if (!text.startsWith(prefix))
        return std::nullopt;
    const QStringList parts = text.mid(prefix.size()).split(u'|');
    if (parts.size() != 2)
        return std::nullopt;
    const auto parse = [](const QString& part) {
        // Only the bare 36-character form: no braces, no surrounding space.
        return part.size() == 36 ? QUuid::fromString(part) : QUuid();
    };
    const QUuid task = parse(parts[0]);
    const QUuid item = parse(parts[1]);
    if (task.isNull() || item.isNull())
        return std::nullopt;
    return std::pair{task, item};
}

QVariantList BrainDumpStore::projectChoices() const
{
    QVariantList list;
    for (const HVProject& project : m_loadedProjects)
        list.append(QVariantMap{{QStringLiteral("id"), project.id}, {QStringLiteral("name"), project.name}});
    return list;
}

void BrainDumpStore::setSelectedProjectIdText(const QString& id)
{
    const std::optional<QString> chosen = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (chosen == selectedProjectID)
        return;
    selectedProjectID = chosen;
    emit changed();
}

bool BrainDumpStore::toggleExpanded(const QString& taskId)
{
    BrainDumpTask* task = find(QUuid(taskId));
    if (!task)
        return false;
    task->isExpanded = !task->isExpanded;
    emit changed();
    return task->isExpanded;
}

void BrainDumpStore::dropText(const QString& text, const QString& targetTaskId)
{
    if (const auto payload = parseDragPayload(text))
        moveChecklistItem(payload->first, payload->second, QUuid(targetTaskId));
}

void BrainDumpStore::setChecklistDraft(const QString& taskId, const QString& text)
{
    if (BrainDumpTask* task = find(QUuid(taskId)))
        task->checklistDraft = text;
}

void BrainDumpStore::startLoadProjects() { startDetached("brainDump.loadProjects", loadProjects()); }

QVariantList BrainDumpStore::stagedTasks() const
{
    QVariantList list;
    for (const BrainDumpTask& task : m_tasks) {
        QVariantList items;
        for (const BrainDumpChecklistItem& item : task.checklistItems)
            items.append(QVariantMap{{QStringLiteral("id"), pellory::uuidText(item.id)},
                                     {QStringLiteral("title"), item.title},
                                     {QStringLiteral("isAgent"), item.performer == BrainDumpPerformer::agent},
                                     {QStringLiteral("payload"), dragPayload(task.id, item.id)}});
        list.append(QVariantMap{{QStringLiteral("id"), pellory::uuidText(task.id)},
                                {QStringLiteral("title"), task.title},
                                {QStringLiteral("isAgent"), task.performer == BrainDumpPerformer::agent},
                                {QStringLiteral("isSent"), m_sent.contains(task.id)},
                                {QStringLiteral("isExpanded"), task.isExpanded},
                                {QStringLiteral("draft"), task.checklistDraft},
                                {QStringLiteral("error"), task.errorMessage.value_or(QString())},
                                {QStringLiteral("items"), items}});
    }
    return list;
}

void BrainDumpStore::sendAll() { startDetached("brainDump.send", send()); }

void BrainDumpStore::dismissFooter()
{
    m_footerDismissed = true;
    emit changed();
}

QCoro::Task<> BrainDumpStore::send(std::chrono::milliseconds sentMoment)
{
    if (m_tasks.isEmpty() || m_sending)
        co_return;
    m_sending = true;
    m_sent.clear();
    emit changed();
    QPointer<BrainDumpStore> self(this);
    const QList<BrainDumpTask> staged = m_tasks;
    const std::optional<QString> projectId = selectedProjectID;

    for (const BrainDumpTask& task : staged) {
        HVTask row;
        row.id = uuidText();
        row.projectId = projectId;
        row.title = task.title;
        row.columnId = QStringLiteral("backlog");
        row.priority = 1;
        row.createdAt = time::now();
        row.updatedAt = row.createdAt;
        row.assignedTo = task.performer == BrainDumpPerformer::agent ? TaskAssignee::ai : TaskAssignee::human;
        row.createdBy = TaskAssignee::human;
        QList<HVChecklistItem> items;
        for (const BrainDumpChecklistItem& staged : task.checklistItems)
            items.append({uuidText(), row.id, staged.title, false, 0, row.createdAt});

        // A named block: GCC 12 destroys a capturing temporary twice inside `co_await`.
        auto block = [row, items](DatabaseConnection& connection) {
            insertRecord(connection, row);
            for (const HVCustomField& field : fetchAllRecords<HVCustomField>(connection)) {
                if (field.defaultValue && !field.defaultValue->isEmpty())
                    CustomFieldService::setValue(connection, row.id, field.id, *field.defaultValue);
            }
            for (const HVChecklistItem& item : items)
                ChecklistService::insertAtEnd(connection, item);
            return true;
        };
        std::optional<QString> failure;
        try {
            co_await m_database.dbQueue().writeAsync(std::move(block));
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!self)
            co_return;
        if (BrainDumpTask* held = find(task.id)) {
            held->errorMessage = failure;
            if (!failure)
                m_sent.append(task.id);
        }
    }

    emit brainDumpTasksSaved();
    m_sending = false;
    m_justSent = true;
    emit changed();

    co_await sleepFor(sentMoment, std::stop_token());
    if (!self)
        co_return;
    // Only what was stored leaves: tasks captured meanwhile, and failed ones, stay.
    m_tasks.removeIf([this](const BrainDumpTask& task) { return m_sent.contains(task.id); });
    m_sent.clear();
    m_justSent = false;
    m_footerDismissed = false;
    emit changed();
}

} // namespace pellory::tasks
