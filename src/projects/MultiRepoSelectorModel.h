#pragma once

#include "projects/ProjectBrainService.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::github {
class GitHubService;
}

namespace pellory::projects {

// The multi-repository selector: the user's repositories (loaded each time
// the screen shows), a name filter, up to five chosen through the brain
// service, and what the right pane shows.
class MultiRepoSelectorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProjectBrainService* service READ service WRITE setService NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    // The filtered list: [{name, description, isSelected, canSelect}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    // The chosen repositories' names, in the order chosen.
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool isAnalyzingAll READ isAnalyzingAll NOTIFY changed)
    // Whether showing the screen reads the repositories (previews keep a fixed list).
    Q_PROPERTY(bool loadsOnShow MEMBER m_loadsOnShow CONSTANT)
    // "combined", "analyzing", "ready" or "empty".
    Q_PROPERTY(QString rightPane READ rightPane NOTIFY changed)

public:
    explicit MultiRepoSelectorModel(QObject* parent = nullptr);
    MultiRepoSelectorModel(ProjectBrainService* service, github::GitHubService* github, QObject* parent = nullptr);

    [[nodiscard]] ProjectBrainService* service() const { return m_service; }
    void setService(ProjectBrainService* service);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] const QList<github::GitHubRepo>& repos() const { return m_repos; }
    void setRepos(const QList<github::GitHubRepo>& repos);
    [[nodiscard]] QList<github::GitHubRepo> filteredRepos() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] QStringList chips() const;
    [[nodiscard]] bool isAnalyzingAll() const { return m_service && m_service->isAnalyzingAll(); }
    [[nodiscard]] QString rightPane() const;

    // Reads the user's repositories; a failure keeps the list as it was.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoading();
    // A row of the filtered list; ignored when it cannot be selected.
    Q_INVOKABLE void toggleRow(int row);
    // A chip, by its place among the chosen repositories.
    Q_INVOKABLE void removeChip(int index);
    Q_INVOKABLE void analyzeAll();

signals:
    void changed();

private:
    QPointer<ProjectBrainService> m_service;
    github::GitHubService* m_github = nullptr;
    QMetaObject::Connection m_connections[3];
    QList<github::GitHubRepo> m_repos;
    bool m_isLoading = false;
    QString m_searchText;
    bool m_loadsOnShow = true;

public:
    void setLoadsOnShow(bool loads) { m_loadsOnShow = loads; }
};

} // namespace pellory::projects
