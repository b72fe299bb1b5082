#pragma once

#include "core/async/TaskHandle.h"
#include "data/integrations/IntegrationConnection.h"
#include "tools/vault/ObsidianVaultService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pellory {
class ShellState;
}

namespace pellory::vault {

// What the vault hub decides: which view shows, the header's name, status and
// banner, the stats strip, the overview's tags, notes and folders, the search
// and daily tabs, and the service's life cycle while the hub is on screen.
class ObsidianHubViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(pellory::vault::ObsidianVaultService* service READ service CONSTANT)
    Q_PROPERTY(bool isIntegrationConnected READ isIntegrationConnected NOTIFY changed)
    Q_PROPERTY(QString vaultDisplayName READ vaultDisplayName NOTIFY changed)
    Q_PROPERTY(QString integrationVaultPath READ integrationVaultPath NOTIFY changed)
    Q_PROPERTY(QVariantMap status READ status NOTIFY changed)
    Q_PROPERTY(QString banner READ banner NOTIFY changed)
    Q_PROPERTY(bool isObsidianInstalled READ isObsidianInstalled NOTIFY changed)
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString noteDetailPath READ noteDetailPath WRITE setNoteDetailPath NOTIFY noteDetailPathChanged)
    Q_PROPERTY(QVariantList statTiles READ statTiles NOTIFY changed)
    Q_PROPERTY(QVariantList topTags READ topTags NOTIFY changed)
    Q_PROPERTY(QVariantList recentNotes READ recentNotes NOTIFY changed)
    Q_PROPERTY(QVariantList folders READ folders NOTIFY changed)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QString searchState READ searchState NOTIFY changed)
    Q_PROPERTY(QVariantList searchRows READ searchRows NOTIFY changed)
    Q_PROPERTY(QString noResultsSubtitle READ noResultsSubtitle NOTIFY searchQueryChanged)
    Q_PROPERTY(QString dailyState READ dailyState NOTIFY changed)
    Q_PROPERTY(QVariantMap dailyNote READ dailyNote NOTIFY changed)

public:
    explicit ObsidianHubViewModel(QObject* parent = nullptr);
    ObsidianHubViewModel(ObsidianVaultService* service, QObject* parent);
    ~ObsidianHubViewModel() override;

    [[nodiscard]] QObject* appState() const;
    void setAppState(QObject* state);
    [[nodiscard]] ObsidianVaultService* service() const { return m_service; }
    // The integration records; the shared registry's unless set here.
    void setConnections(QList<data::IntegrationConnection> connections);
    // How long the search tab waits after a keystroke (0.3 s).
    void setSearchDebounce(std::chrono::milliseconds debounce) { m_searchDebounce = debounce; }

    [[nodiscard]] bool isIntegrationConnected() const;
    [[nodiscard]] QString integrationVaultPath() const;
    [[nodiscard]] QString vaultDisplayName() const;
    [[nodiscard]] bool showsInactiveVaultBanner() const;
    // {title, icon, tone}: tone is "success", "danger" or "warning".
    [[nodiscard]] QVariantMap status() const;
    // "inactive", "engineStopped" or "".
    [[nodiscard]] QString banner() const;
    [[nodiscard]] bool isObsidianInstalled() const;
    [[nodiscard]] QString selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& tab);
    [[nodiscard]] static QVariantList tabs();
    [[nodiscard]] QString noteDetailPath() const { return m_noteDetailPath; }
    void setNoteDetailPath(const QString& path);

    // [{kind: "tile"|"today"|"divider"|"rescan", icon, tone, value, label, wide}]
    [[nodiscard]] QVariantList statTiles() const;
    [[nodiscard]] QVariantList topTags() const;
    [[nodiscard]] QVariantList recentNotes() const;
    [[nodiscard]] QVariantList folders() const;

    [[nodiscard]] QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    // "searching", "results", "noResults" or "empty".
    [[nodiscard]] QString searchState() const;
    [[nodiscard]] QVariantList searchRows() const;
    [[nodiscard]] QString noResultsSubtitle() const;
    // "loading", "note" or "none".
    [[nodiscard]] QString dailyState() const;
    [[nodiscard]] QVariantMap dailyNote() const;

    // The connected hub came on screen / went off it.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void showNotesTab() { setSelectedTab(QStringLiteral("notes")); }
    Q_INVOKABLE void showNote(const QString& path) { setNoteDetailPath(path); }
    Q_INVOKABLE void closeNote() { setNoteDetailPath(QString()); }
    Q_INVOKABLE void goToIntegrations();
    Q_INVOKABLE void openTag(const QString& tag);
    Q_INVOKABLE void openFolder(const QString& folder);
    Q_INVOKABLE void clearSearch() { setSearchQuery(QString()); }
    Q_INVOKABLE void createDailyNote();
    Q_INVOKABLE void openDailyNoteInObsidian();
    Q_INVOKABLE void openInObsidian();
    Q_INVOKABLE void rescanVault();

signals:
    void appStateChanged();
    void changed();
    void selectedTabChanged();
    void noteDetailPathChanged();
    void searchQueryChanged();

private:
    [[nodiscard]] std::optional<data::IntegrationConnection> obsidianConnection() const;
    [[nodiscard]] bool isEngineConnected() const;

    QPointer<ObsidianVaultService> m_service;
    QPointer<ShellState> m_state;
    std::optional<QList<data::IntegrationConnection>> m_connections;
    QString m_selectedTab = QStringLiteral("overview");
    QString m_noteDetailPath;
    QString m_searchQuery;
    TaskHandle m_searchDebounceTask;
    TaskHandle m_appearTask;
    std::chrono::milliseconds m_searchDebounce{300};
};

} // namespace pellory::vault
