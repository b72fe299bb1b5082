#include "data/projects/ProjectStore.h"

#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"

#include <QDebug>

namespace pellory::projects {

using namespace data;

ProjectStoreStandIn& ProjectStoreStandIn::shared()
{
    static ProjectStoreStandIn store;
    return store;
}

HVDatabase& ProjectStoreStandIn::database() const { return m_database ? *m_database : HVDatabase::shared(); }

QList<HVProject> ProjectStoreStandIn::activeProjects() const
{
    QList<HVProject> active;
    for (const HVProject& project : m_projects) {
        if (project.status == ProjectStatus::active)
            active.append(project);
    }
    return active;
}

QCoro::Task<> ProjectStoreStandIn::load()
{
    ++m_loads;
    const std::weak_ptr<int> alive = m_alive;
    try {
        auto read = [](DatabaseConnection& connection) {
            return fetchAllRecords<HVProject>(connection, {RecordOrder{QStringLiteral("created_at"), true}});
        };
        QList<HVProject> rows = co_await database().dbQueue().readAsync(read);
        if (alive.expired())
            co_return;
        m_projects = std::move(rows);
    } catch (const std::exception& error) {
        qInfo().noquote() << QStringLiteral("[ProjectStore] Load error: ") + QString::fromUtf8(error.what());
    }
}

void ProjectStoreStandIn::updateProject(const HVProject& project)
{
    for (HVProject& held : m_projects) {
        if (held.id == project.id)
            held = project;
    }
    database().writeAsync([project](DatabaseConnection& connection) { (void)updateRecord(connection, project); });
}

} // namespace pellory::projects
