#include "data/projects/ProjectStore.h"

#include "core/time/Clock.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"

#include <QDebug>

namespace pellory::projects {

using namespace data;

ProjectStore::ProjectStore(HVDatabase* database, QObject* parent) : QObject(parent), m_database(database) { }

ProjectStore::~ProjectStore() = default;

ProjectStore& ProjectStore::shared()
{
    static ProjectStore* store = new ProjectStore();
    return *store;
}

HVDatabase& ProjectStore::database() const { return m_database ? *m_database : HVDatabase::shared(); }

QList<HVProject> ProjectStore::activeProjects() const
{
    QList<HVProject> active;
    for (const HVProject& project : m_projects) {
        if (project.status == ProjectStatus::active)
            active.append(project);
    }
    return active;
}

std::optional<HVProject> ProjectStore::projectForRepo(const QString& owner, const QString& repo) const
{
    for (const HVProject& project : m_projects) {
        const auto name = project.githubFullName();
        if (name && name->first == owner && name->second == repo)
            return project;
    }
    return std::nullopt;
}

void ProjectStore::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit isLoadingChanged();
}

QCoro::Task<> ProjectStore::load()
{
    ++m_loads;
    setLoading(true);
    const std::weak_ptr<int> alive = m_alive;
    std::optional<QList<HVProject>> rows;
    try {
        auto read = [](DatabaseConnection& connection) {
            return fetchAllRecords<HVProject>(connection, {RecordOrder{QStringLiteral("created_at"), true}});
        };
        rows = co_await database().dbQueue().readAsync(read);
    } catch (const std::exception& error) {
        qInfo().noquote() << QStringLiteral("[ProjectStore] Load error: ") + QString::fromUtf8(error.what());
    }
    if (alive.expired())
        co_return;
    if (rows) {
        m_projects = std::move(*rows);
        emit projectsChanged();
    }
    setLoading(false);
}

void ProjectStore::updateProject(const HVProject& project)
{
    HVProject stamped = project;
    stamped.updatedAt = time::now();
    for (HVProject& held : m_projects) {
        if (held.id == stamped.id) {
            held = stamped;
            emit projectsChanged();
            break;
        }
    }
    database().writeAsync([stamped](DatabaseConnection& connection) { (void)updateRecord(connection, stamped); });
}

void ProjectStore::addProject(const HVProject& project)
{
    HVProject stamped = project;
    const QDateTime moment = time::now();
    stamped.createdAt = moment;
    stamped.updatedAt = moment;
    m_projects.prepend(stamped);
    emit projectsChanged();
    database().writeAsync([stamped](DatabaseConnection& connection) { insertRecord(connection, stamped); });
}

void ProjectStore::setProjects(const QList<HVProject>& projects)
{
    m_projects = projects;
    emit projectsChanged();
}

} // namespace pellory::projects
