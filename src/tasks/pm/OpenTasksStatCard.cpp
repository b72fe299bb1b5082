#include "tasks/pm/OpenTasksStatCard.h"

#include "data/database/LocalTaskService.h"

#include <QDebug>

namespace pellory::tasks {

namespace {

OpenTasksStatModel::TaskReader& sharedReader()
{
    static OpenTasksStatModel::TaskReader reader;
    return reader;
}

} // namespace

OpenTasksStatCard::Counts OpenTasksStatCard::counts(const QList<data::HVTask>& tasks)
{
    Counts counts;
    for (const data::HVTask& task : tasks) {
        if (task.columnId != QLatin1String("done"))
            ++counts.open;
        if (task.columnId == QLatin1String("in-progress"))
            ++counts.inProgress;
    }
    return counts;
}

OpenTasksStatModel::OpenTasksStatModel(QObject* parent) : QObject(parent) { }

void OpenTasksStatModel::setSharedReader(TaskReader reader) { sharedReader() = std::move(reader); }

void OpenTasksStatModel::setAppState(AppState* state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit appStateChanged();
}

void OpenTasksStatModel::loadCounts() { loadCountsTask(); }

QCoro::Task<> OpenTasksStatModel::loadCountsTask()
{
    const std::weak_ptr<int> alive = m_alive;
    OpenTasksStatCard::Counts counts;
    try {
        TaskReader reader = sharedReader();
        if (!reader)
            reader = [] { return data::LocalTaskService::shared().fetchAllTasksOrNone(); };
        const QList<data::HVTask> tasks = co_await reader();
        counts = OpenTasksStatCard::counts(tasks);
    } catch (const std::exception&) {
        counts = {};
    }
    if (alive.expired())
        co_return;
    m_counts = counts;
    emit countsChanged();
}

void OpenTasksStatModel::openProjectManagement()
{
    (m_state ? m_state.data() : AppState::shared())->setSelectedSection(AppSection::projectManagement);
}

} // namespace pellory::tasks
