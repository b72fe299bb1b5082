#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace pellory {
class AppState;
}
namespace pellory::github {
class GitHubService;
}

namespace pellory::projects {

class BrainScreenService;

// The brain screen's repository list: one page of the user's repositories,
// filtered by name or description, and the choice that selects a repository
// (and analyses it when it has no brain yet).
class RepoBrainPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its service")
    Q_PROPERTY(bool hasToken READ hasToken NOTIFY hasTokenChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY reposChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY reposChanged)
    // [{id, name, description}] of the filtered list, in loaded order.
    Q_PROPERTY(QVariantList filteredRepos READ filteredRepoValues NOTIFY reposChanged)

public:
    struct Dependencies {
        BrainScreenService* service = nullptr;
        AppState* appState = nullptr;          // the shared one when null
        github::GitHubService* github = nullptr; // the shared one when null
    };

    explicit RepoBrainPickerModel(Dependencies deps, QObject* parent = nullptr);
    ~RepoBrainPickerModel() override;

    [[nodiscard]] bool hasToken() const;
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] const QList<github::GitHubRepo>& repos() const { return m_repos; }
    [[nodiscard]] QList<github::GitHubRepo> filteredRepos() const;
    [[nodiscard]] QVariantList filteredRepoValues() const;

    // Reads the list (nothing without a token); again on every credentials change.
    Q_INVOKABLE void loadRepos();
    // The list selection changed to `id`.
    Q_INVOKABLE void selectRepo(qint64 id);

signals:
    void hasTokenChanged();
    void reposChanged();

private:
    [[nodiscard]] AppState& appState() const;
    [[nodiscard]] github::GitHubService& github() const;

    Dependencies m_deps;
    QList<github::GitHubRepo> m_repos;
    bool m_isLoading = false;
    QString m_searchText;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pellory::projects
