#include "agents/batch/BatchSheetModels.h"

#include "core/async/TaskHandle.h"
#include "data/database/LocalTaskService.h"

#include <QPointer>
#include <QUuid>

namespace pellory::batch {

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString nameIn(const QVariantList& list, const QString& id)
{
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        if (map.value(QStringLiteral("id")).toString() == id)
            return map.value(QStringLiteral("name")).toString();
    }
    return {};
}

bool containsId(const QVariantList& list, const QString& id)
{
    return std::any_of(list.cbegin(), list.cend(),
                       [&](const QVariant& entry) { return entry.toMap().value(QStringLiteral("id")).toString() == id; });
}

} // namespace

AddBatchTaskModel::AddBatchTaskModel(QObject* parent)
    : QObject(parent)
    , m_inserter([](const data::HVTask& task) { return data::LocalTaskService::shared().createTask(task, data::LocalTaskService::awaited); })
{
}

int AddBatchTaskModel::outputFormatIndex() const
{
    return int(outputFormat);
}

void AddBatchTaskModel::setOutputFormatIndex(int index)
{
    const auto cases = batchoutputformat::allCases();
    if (index < 0 || index >= cases.size() || cases[index] == outputFormat)
        return;
    outputFormat = cases[index];
    emit changed();
}

int AddBatchTaskModel::complexityIndex() const
{
    return int(complexity);
}

void AddBatchTaskModel::setComplexityIndex(int index)
{
    const auto cases = batchcomplexity::allCases();
    if (index < 0 || index >= cases.size() || cases[index] == complexity)
        return;
    complexity = cases[index];
    emit changed();
}

void AddBatchTaskModel::setAgents(const QVariantList& agents)
{
    m_agents = agents;
    emit changed();
}

void AddBatchTaskModel::setProjects(const QVariantList& projects)
{
    m_projects = projects;
    emit changed();
}

QStringList AddBatchTaskModel::outputFormatNames()
{
    QStringList names;
    for (const auto format : batchoutputformat::allCases())
        names.append(batchoutputformat::displayName(format));
    return names;
}

QStringList AddBatchTaskModel::complexityNames()
{
    QStringList names;
    for (const auto complexity : batchcomplexity::allCases())
        names.append(batchcomplexity::displayName(complexity));
    return names;
}

void AddBatchTaskModel::save()
{
    if (!canSave())
        return;
    startDetached("AddBatchTaskSheet.save", saveTask());
}

QCoro::Task<> AddBatchTaskModel::saveTask()
{
    if (!canSave())
        co_return;
    QPointer<AddBatchTaskModel> self(this);
    m_isSaving = true;
    m_saveError.clear();
    emit changed();

    data::HVTask row;
    row.id = newId();
    row.title = title;
    row.body = description;
    row.projectId = nonEmpty(selectedProjectId);
    row.assignee = nonEmpty(selectedAgentId);
    row.columnId = QStringLiteral("backlog");
    row.priority = 1;
    row.source = QStringLiteral("local");
    row.createdAt = QDateTime::currentDateTimeUtc();
    row.updatedAt = row.createdAt;

    QString failure;
    try {
        co_await m_inserter(row);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_isSaving = false;
    if (!failure.isEmpty()) {
        m_saveError = failure;
        emit changed();
        co_return;
    }
    ParallelTask task;
    task.id = newId();
    task.taskDbId = row.id;
    task.title = title;
    task.description = description;
    task.acceptanceCriteria = acceptanceCriteria;
    task.constraints = constraints;
    task.focusPaths = focusPaths;
    task.agentName = nonEmpty(nameIn(m_agents, selectedAgentId));
    task.projectId = nonEmpty(selectedProjectId);
    if (containsId(m_projects, selectedProjectId))
        task.projectName = nameIn(m_projects, selectedProjectId);
    task.outputFormat = outputFormat;
    task.complexity = complexity;
    emit changed();
    if (onAdd)
        onAdd(task);
    emit added();
}

ProjectTaskPickerModel::ProjectTaskPickerModel(QObject* parent)
    : QObject(parent)
    , m_loader([] { return data::LocalTaskService::shared().fetchAllTasksOrNone(); })
{
}

void ProjectTaskPickerModel::setProjects(const QList<data::HVProject>& projects)
{
    m_projects = projects;
    emit changed();
}

QVariantList ProjectTaskPickerModel::groups() const
{
    auto rows = [this](const std::optional<QString>& projectId) {
        QVariantList list;
        for (const data::HVTask& task : m_allTasks) {
            if (task.projectId.value_or(QString()) != projectId.value_or(QString()))
                continue;
            list.append(QVariantMap{{QStringLiteral("id"), task.id},
                                    {QStringLiteral("title"), task.title},
                                    {QStringLiteral("body"), task.body},
                                    {QStringLiteral("selected"), m_selected.contains(task.id)}});
        }
        return list;
    };
    QVariantList groups;
    for (const data::HVProject& project : m_projects) {
        const QVariantList tasks = rows(project.id);
        if (!project.id.isEmpty() && !tasks.isEmpty())
            groups.append(QVariantMap{{QStringLiteral("name"), project.name}, {QStringLiteral("tasks"), tasks}});
    }
    const QVariantList loose = rows(std::nullopt);
    if (!loose.isEmpty())
        groups.append(QVariantMap{{QStringLiteral("name"), QStringLiteral("No Project")}, {QStringLiteral("tasks"), loose}});
    return groups;
}

QString ProjectTaskPickerModel::selectionText() const
{
    const int n = selectedCount();
    return QStringLiteral("%1 task%2 selected").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

QString ProjectTaskPickerModel::addTitle() const
{
    const int n = selectedCount();
    return n > 0 ? QStringLiteral("Add %1 Tasks").arg(n) : QStringLiteral("Add Tasks");
}

void ProjectTaskPickerModel::setOutputFormatIndex(int index)
{
    const auto cases = batchoutputformat::allCases();
    if (index < 0 || index >= cases.size())
        return;
    m_outputFormat = cases[index];
    emit changed();
}

void ProjectTaskPickerModel::setComplexityIndex(int index)
{
    const auto cases = batchcomplexity::allCases();
    if (index < 0 || index >= cases.size())
        return;
    m_complexity = cases[index];
    emit changed();
}

void ProjectTaskPickerModel::load()
{
    startDetached("ProjectTaskPickerSheet.loadTasks", loadTasks());
}

QCoro::Task<> ProjectTaskPickerModel::loadTasks()
{
    QPointer<ProjectTaskPickerModel> self(this);
    QList<data::HVTask> tasks;
    try {
        tasks = co_await m_loader();
    } catch (const std::exception&) {
        tasks.clear();
    }
    if (!self)
        co_return;
    m_allTasks = tasks;
    m_isLoading = false;
    emit changed();
}

void ProjectTaskPickerModel::toggle(const QString& id)
{
    if (!m_selected.remove(id))
        m_selected.insert(id);
    emit changed();
}

void ProjectTaskPickerModel::selectAll()
{
    for (const data::HVTask& task : m_allTasks)
        m_selected.insert(task.id);
    emit changed();
}

void ProjectTaskPickerModel::selectNone()
{
    m_selected.clear();
    emit changed();
}

ParallelTask ProjectTaskPickerModel::makeParallelTask(const data::HVTask& row) const
{
    ParallelTask task;
    task.id = newId();
    task.taskDbId = row.id;
    task.title = row.title;
    task.description = row.body;
    task.projectId = row.projectId;
    if (row.projectId) {
        for (const data::HVProject& project : m_projects) {
            if (project.id == *row.projectId) {
                task.projectName = project.name;
                break;
            }
        }
    }
    task.outputFormat = m_outputFormat;
    task.complexity = m_complexity;
    return task;
}

void ProjectTaskPickerModel::addSelected()
{
    if (m_selected.isEmpty())
        return;
    QList<ParallelTask> tasks;
    for (const data::HVTask& row : m_allTasks)
        if (m_selected.contains(row.id))
            tasks.append(makeParallelTask(row));
    if (onAdd)
        onAdd(tasks);
    emit added();
}

} // namespace pellory::batch
