#pragma once

// The projects of the shared database as the board and the dashboard read
// them. Kept small until the project screens bring the full store.

#include "data/database/Records.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace pellory::data {
class HVDatabase;
}

// Its own namespace: data::ProjectSource is the project row's origin.
namespace pellory::projects {

using data::HVDatabase;
using data::HVProject;

class ProjectSource {
public:
    virtual ~ProjectSource() = default;
    [[nodiscard]] virtual QList<HVProject> projects() const = 0;
    // Reads the projects; on failure prints "[ProjectStore] Load error: …" and keeps the old list.
    virtual QCoro::Task<> load() = 0;
    // Replaces the project in memory at once and writes its row in the background.
    virtual void updateProject(const HVProject& project) = 0;
};

// Reads the projects table of the shared database, newest first.
class ProjectStoreStandIn final : public ProjectSource {
public:
    // `database` null: the shared database, opened on first load.
    explicit ProjectStoreStandIn(HVDatabase* database = nullptr) : m_database(database) { }
    static ProjectStoreStandIn& shared();
    [[nodiscard]] QList<HVProject> projects() const override { return m_projects; }
    // The projects whose status is active, in list order.
    [[nodiscard]] QList<HVProject> activeProjects() const;
    QCoro::Task<> load() override;
    void updateProject(const HVProject& project) override;
    void setProjects(const QList<HVProject>& projects) { m_projects = projects; }
    [[nodiscard]] int loadCount() const { return m_loads; }

private:
    [[nodiscard]] HVDatabase& database() const;

    HVDatabase* m_database;
    QList<HVProject> m_projects;
    int m_loads = 0;
    // A load still reading when the store goes must not write into it.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pellory::projects
