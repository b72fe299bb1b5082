#pragma once

// The user's projects as every screen reads them: the rows of the shared
// database's "projects" table, newest first, with this process's own
// additions and edits applied at once.

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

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

class ProjectStore final : public QObject, public ProjectSource {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    // `database` null: the shared database, opened on first use.
    explicit ProjectStore(HVDatabase* database = nullptr, QObject* parent = nullptr);
    ~ProjectStore() override;
    static ProjectStore& shared();

    [[nodiscard]] QList<HVProject> projects() const override { return m_projects; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    // The projects whose status is active, in list order.
    [[nodiscard]] QList<HVProject> activeProjects() const;
    // The first project whose GitHub remote is owner/repo, compared exactly.
    [[nodiscard]] std::optional<HVProject> projectForRepo(const QString& owner, const QString& repo) const;

    // Never fails to its caller; overlapping loads each read, the later to finish stays.
    QCoro::Task<> load() override;
    // Stamps updatedAt, replaces the member with the same id (if any) and
    // updates the row in the background, whether or not it was in the list.
    void updateProject(const HVProject& project) override;
    // Stamps createdAt and updatedAt, puts it at the front and inserts the row in the background.
    void addProject(const HVProject& project);

    // Tests and screenshots: sets the list without touching the database.
    void setProjects(const QList<HVProject>& projects);
    [[nodiscard]] int loadCount() const { return m_loads; }

signals:
    void projectsChanged();
    void isLoadingChanged();

private:
    [[nodiscard]] HVDatabase& database() const;
    void setLoading(bool loading);

    HVDatabase* m_database;
    QList<HVProject> m_projects;
    bool m_loading = false;
    int m_loads = 0;
    // A load still reading when the store goes must not write into it.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pellory::projects
