#pragma once

// The two sheets of the deployment radar: linking a Vercel project to a local
// project, and pinning the projects the radar shows.

#include "data/database/Records.h"
#include "integrations/vercel/VercelAccountViewModels.h"

#include <QtQml/qqmlregistration.h>

namespace pellory::data {
class HVDatabase;
}

namespace pellory::vercel {

// Locale-aware, case-insensitive containment of `search` in `name`; an empty search matches.
[[nodiscard]] bool nameMatches(const QString& name, const QString& search);

// VercelProjectLinkSheet over the projects table: a row links, the banner unlinks.
class VercelLinkViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString vercelProjectName READ vercelProjectName NOTIFY stateChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY stateChanged)
    Q_PROPERTY(bool hasProjects READ hasProjects NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString linkedName READ linkedName NOTIFY stateChanged)

public:
    explicit VercelLinkViewModel(QObject* parent = nullptr);
    void setDatabase(data::HVDatabase* database) { m_database = database; }
    void setVercelProject(const VercelProject& project);

    [[nodiscard]] QString vercelProjectName() const { return m_vercelProject.name; }
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString& search);
    [[nodiscard]] bool hasProjects() const { return !m_projects.isEmpty(); }
    [[nodiscard]] const QList<data::HVProject>& projects() const { return m_projects; }
    [[nodiscard]] QList<data::HVProject> filteredProjects() const;
    [[nodiscard]] std::optional<data::HVProject> linkedProject() const;
    [[nodiscard]] QString linkedName() const;
    [[nodiscard]] QVariantList rows() const;

    // Reads every project row, oldest first.
    Q_INVOKABLE void load();
    [[nodiscard]] QCoro::Task<> loadTask();
    // Writes the link onto the local project and asks to close the sheet.
    Q_INVOKABLE void link(const QString& localProjectId);
    [[nodiscard]] QCoro::Task<> linkTask(QString localProjectId);
    Q_INVOKABLE void unlink();
    [[nodiscard]] QCoro::Task<> unlinkTask();

signals:
    void stateChanged();
    void dismissRequested();

private:
    [[nodiscard]] data::HVDatabase& database() const;
    [[nodiscard]] QCoro::Task<> save(data::HVProject project);

    data::HVDatabase* m_database = nullptr;
    VercelProject m_vercelProject;
    QString m_search;
    QList<data::HVProject> m_projects;
};

// VercelProjectSelectorSheet: pins toggled straight through AppState.
class VercelSelectorViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY stateChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(bool hasPins READ hasPins NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)

public:
    explicit VercelSelectorViewModel(QObject* parent = nullptr);

    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString& search);
    [[nodiscard]] QStringList pinnedIds() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] bool hasPins() const { return !pinnedIds().isEmpty(); }
    [[nodiscard]] QList<VercelProject> filteredProjects() const;
    [[nodiscard]] QVariantList rows() const;

    Q_INVOKABLE void toggle(const QString& projectId);
    Q_INVOKABLE void clearPins();

signals:
    void stateChanged();

private:
    QString m_search;
    QMetaObject::Connection m_pins;
};

} // namespace pellory::vercel
