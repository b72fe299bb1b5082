#pragma once

// The Projects tab of a Vercel account: every connected account's projects,
// newest first, narrowed by production status and a search of names and
// repositories; a row opens the project's detail sheet.

#include "core/async/TaskHandle.h"
#include "integrations/vercel/VercelAccountViewModels.h"

#include <QtQml/qqmlregistration.h>

namespace pellory::vercel {

class VercelProjectsTabModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::vercel::VercelService* service READ servicePointer WRITE setService NOTIFY stateChanged)
    Q_PROPERTY(QString connectionId READ connectionId WRITE setConnectionId NOTIFY stateChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY stateChanged)
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY stateChanged)
    Q_PROPERTY(QStringList statusFilters READ statusFilters CONSTANT)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY stateChanged)
    Q_PROPERTY(QString emptySubtitle READ emptySubtitle NOTIFY stateChanged)
    Q_PROPERTY(QString selectedProjectId READ selectedProjectId NOTIFY stateChanged)

public:
    explicit VercelProjectsTabModel(QObject* parent = nullptr);

    [[nodiscard]] VercelService* servicePointer() const { return &service(); }
    [[nodiscard]] QString connectionId() const { return m_connectionId; }
    void setConnectionId(const QString& id);

    [[nodiscard]] static QStringList statusFilters();
    // The production deployment's readyState, else state, else "UNKNOWN".
    [[nodiscard]] static QString statusWord(const VercelProject& project);
    [[nodiscard]] static bool matches(const QString& filter, const VercelProject& project);
    [[nodiscard]] static QString frameworkIcon(const std::optional<QString>& framework);

    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] QString statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString& filter);
    [[nodiscard]] bool showSkeleton() const { return service().isLoading() && service().allProjects().isEmpty(); }
    [[nodiscard]] QList<VercelProject> filteredProjects() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptySubtitle() const;
    [[nodiscard]] QString selectedProjectId() const { return m_selectedProject ? m_selectedProject->id : QString(); }

    // Loads the projects when none is known yet; the load ends with the tab.
    Q_INVOKABLE void appear();
    [[nodiscard]] QCoro::Task<> appearTask();
    Q_INVOKABLE void choose(const QString& projectId);
    Q_INVOKABLE void dismiss();
    // The detail sheet's model for the chosen project.
    Q_INVOKABLE QObject* makeDetailModel();

signals:
    void stateChanged();

private:
    QString m_connectionId;
    QString m_searchText;
    QString m_statusFilter = QStringLiteral("All");
    std::optional<VercelProject> m_selectedProject;
    TaskHandle m_load;
};

} // namespace pellory::vercel
