#pragma once

#include "state/AppState.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace pellory::github {
class GitHubService;
}

namespace pellory {

// One repository as the launcher lists it.
struct LauncherRepo {
    QString name;
    QString fullName;            // owner/name
    std::optional<QUrl> htmlURL;
};

// One listed entry.
struct QuickLaunchResult {
    QUuid id;
    QString icon;
    QColor iconColor;
    QString title;
    QString subtitle;
    std::function<void()> action;
};

// The keyboard-driven command palette: matches the main sections and the
// user's GitHub repositories against the query, at most twelve entries,
// navigation entries first.
class QuickLauncherViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY resultsChanged)

public:
    enum Role { IconRole = Qt::UserRole + 1, IconColorRole, TitleRole, SubtitleRole, IsSelectedRole };

    // Loads the signed-in user's repositories with the token; throws on failure.
    using RepoLoader = std::function<QCoro::Task<QList<LauncherRepo>>(QString token)>;
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit QuickLauncherViewModel(QObject* parent = nullptr);

    // Where the sections are selected and the GitHub token is read (the shared state unless set).
    void setAppState(AppState* state)
    {
        m_state = state;
        emit appStateChanged();
    }
    [[nodiscard]] AppState* appState() const { return m_state; }
    // The user's repositories through `service`, as the launcher lists them.
    [[nodiscard]] static RepoLoader githubRepoLoader(github::GitHubService& service);
    // What new launchers load with: the shared GitHub client unless replaced.
    static void setDefaultRepoLoader(RepoLoader loader);
    void setRepoLoader(RepoLoader loader) { m_loader = std::move(loader); }
    void setUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QString& query() const { return m_query; }
    // A new query moves the selection to the first row and searches again.
    void setQuery(const QString& query);
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] int count() const { return int(m_results.size()); }
    [[nodiscard]] const QList<QuickLaunchResult>& results() const { return m_results; }
    [[nodiscard]] const QList<LauncherRepo>& repos() const { return m_repos; }
    void setRepos(const QList<LauncherRepo>& repos) { m_repos = repos; }

    // Rebuilds the results from `query`, the navigation table and the repositories.
    void search(const QString& query);
    // Fills the repositories when a GitHub token exists; a failure leaves none.
    QCoro::Task<> loadRepos();
    Q_INVOKABLE void startLoadingRepos();
    // Switches to GitHub and opens the repository's page, when it has one.
    void openRepository(const std::optional<QUrl>& htmlURL);

    Q_INVOKABLE void moveDown();
    Q_INVOKABLE void moveUp();
    // Runs the selected entry; true when something ran (the launcher then closes).
    Q_INVOKABLE bool executeSelected();
    // Runs the entry of `row` (a click); true when it ran.
    Q_INVOKABLE bool activate(int row);

signals:
    void appStateChanged();
    void queryChanged();
    void selectedIndexChanged();
    void resultsChanged();

private:
    void setSelectedIndex(int index);
    [[nodiscard]] AppState* state() const;

    QString m_query;
    int m_selectedIndex = 0;
    QList<QuickLaunchResult> m_results;
    QList<LauncherRepo> m_repos;
    QPointer<AppState> m_state;
    RepoLoader m_loader;
    UrlOpener m_opener;
};

} // namespace pellory
