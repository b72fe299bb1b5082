#include "agents/batch/ParallelTaskListModel.h"

#include "core/time/Clock.h"

namespace pellory::batch {

QString durationText(const QDateTime& from, const QDateTime& to)
{
    const qint64 seconds = from.msecsTo(to) / 1000;
    if (seconds > 59)
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1s").arg(seconds);
}

QString elapsedSuffix(const std::optional<QDateTime>& startedAt, const QDateTime& now)
{
    if (!startedAt)
        return {};
    return QStringLiteral(" · ") + durationText(*startedAt, now);
}

ParallelTaskListModel::ParallelTaskListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ParallelTaskListModel::setTasks(const QList<ParallelTask>& tasks, const QHash<QString, int>& agentGroups)
{
    const bool countChanges = tasks.size() != m_tasks.size();
    beginResetModel();
    m_tasks = tasks;
    m_agentGroups = agentGroups;
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int ParallelTaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tasks.size());
}

QVariant ParallelTaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_tasks.size())
        return {};
    const ParallelTask& task = m_tasks[index.row()];
    switch (role) {
    case TaskIdRole: return task.id;
    case TitleRole: return task.title;
    case DescriptionRole: return task.description;
    case IsSavedRole: return task.taskDbId.has_value();
    case AgentNameRole: return task.agentName.value_or(QString());
    case ProjectNameRole: return task.projectName.value_or(QString());
    case AcceptanceCriteriaRole: return task.acceptanceCriteria;
    case ComplexityRole: return batchcomplexity::displayName(task.complexity);
    case ComplexityRawRole: return batchcomplexity::rawValue(task.complexity);
    case FormatNameRole: return batchoutputformat::displayName(task.outputFormat);
    case FormatSymbolRole: return batchoutputformat::symbolName(task.outputFormat);
    case StatusRole: return paralleltaskstatus::rawValue(task.status);
    case ExecutingToolsRole: return task.executingTools.join(QStringLiteral(", "));
    case StartedAtRole: return task.startedAt ? QVariant(*task.startedAt) : QVariant();
    case CompletedAtRole: return task.completedAt ? QVariant(*task.completedAt) : QVariant();
    case ResultRole: return task.result.value_or(QString());
    case CostTextRole:
        return task.costUsd ? QStringLiteral("$") + QString::number(*task.costUsd, 'f', 5) : QString();
    case DurationTextRole:
        return task.startedAt && task.completedAt ? durationText(*task.startedAt, *task.completedAt) : QString();
    case SharedCountRole:
        return task.agentName ? m_agentGroups.value(*task.agentName, 1) - 1 : 0;
    default: return {};
    }
}

QString ParallelTaskListModel::elapsedSuffixFor(const QVariant& startedAt)
{
    const QDateTime start = startedAt.toDateTime();
    return elapsedSuffix(start.isValid() ? std::optional<QDateTime>(start) : std::nullopt, time::now());
}

QHash<int, QByteArray> ParallelTaskListModel::roleNames() const
{
    return {{TaskIdRole, "taskId"},
            {TitleRole, "title"},
            {DescriptionRole, "taskDescription"},
            {IsSavedRole, "isSaved"},
            {AgentNameRole, "agentName"},
            {ProjectNameRole, "projectName"},
            {AcceptanceCriteriaRole, "acceptanceCriteria"},
            {ComplexityRole, "complexity"},
            {ComplexityRawRole, "complexityRaw"},
            {FormatNameRole, "formatName"},
            {FormatSymbolRole, "formatSymbol"},
            {StatusRole, "status"},
            {ExecutingToolsRole, "executingTools"},
            {StartedAtRole, "startedAt"},
            {CompletedAtRole, "completedAt"},
            {ResultRole, "result"},
            {CostTextRole, "costText"},
            {DurationTextRole, "durationText"},
            {SharedCountRole, "sharedCount"}};
}

} // namespace pellory::batch
