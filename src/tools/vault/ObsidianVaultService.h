#pragma once

#include "core/async/TaskHandle.h"
#include "data/integrations/hooks/IntegrationHooks.h"
#include "engine/protocol/VaultNoteRecords.h"
#include "engine/protocol/VaultRecords.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace pellory::vault {

// The Obsidian application as far as the vault needs it: whether it is there
// to take obsidian:// links, and handing it one.
class ObsidianApp {
public:
    virtual ~ObsidianApp() = default;
    [[nodiscard]] virtual bool isInstalled() const = 0;
    virtual void open(const QUrl& url) = 0;
};

// The desktop's handler of obsidian:// links.
[[nodiscard]] std::shared_ptr<ObsidianApp> desktopObsidianApp();

// The user's notes vault as the engine indexes and serves it: status, counts,
// folders, pages of notes, search, daily note and link graph, in one shared
// observable service. Its files are never touched here. Engine failures other
// than the status check land in `lastError`; no operation throws. Main thread only.
class ObsidianVaultService final : public QObject, public data::ObsidianVault {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool marrowbyConnected READ marrowbyConnected WRITE setMarrowbyConnected NOTIFY marrowbyConnectedChanged)
    Q_PROPERTY(QString vaultPath READ vaultPath WRITE setVaultPath NOTIFY vaultPathChanged)
    Q_PROPERTY(bool isLoadingStats READ isLoadingStats NOTIFY isLoadingStatsChanged)
    Q_PROPERTY(bool isLoadingNotes READ isLoadingNotes NOTIFY isLoadingNotesChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(bool isLoadingDaily READ isLoadingDaily NOTIFY isLoadingDailyChanged)
    Q_PROPERTY(bool isLoadingGraph READ isLoadingGraph NOTIFY isLoadingGraphChanged)
    Q_PROPERTY(int notesCurrentOffset READ notesCurrentOffset NOTIFY notesCurrentOffsetChanged)
    Q_PROPERTY(QString lastErrorText READ lastErrorText NOTIFY lastErrorChanged)

public:
    struct Options {
        std::shared_ptr<ObsidianApp> app;
        // The Obsidian integration's settings, or none without one (`configure` reads "vaultPath").
        std::function<std::optional<QMap<QString, QString>>()> obsidianSettings;
        std::chrono::milliseconds searchDebounce{300};
        std::chrono::milliseconds reindexDelay{5000};
    };

    static constexpr qint64 notesPageSize = 50;
    static constexpr qint64 searchLimit = 10;

    static ObsidianVaultService& shared();
    static ObsidianVaultService* create(QQmlEngine*, QJSEngine*);
    explicit ObsidianVaultService(Options options, QObject* parent = nullptr);
    ~ObsidianVaultService() override;

    // ---- state ----
    [[nodiscard]] bool marrowbyConnected() const { return m_marrowbyConnected; }
    [[nodiscard]] QString vaultPath() const { return m_vaultPath; }
    [[nodiscard]] const std::optional<engine::VaultStats>& stats() const { return m_stats; }
    [[nodiscard]] bool isLoadingStats() const { return m_isLoadingStats; }
    [[nodiscard]] const std::optional<engine::VaultTree>& folderTree() const { return m_folderTree; }
    [[nodiscard]] const std::optional<QString>& selectedFolder() const { return m_selectedFolder; }
    [[nodiscard]] const std::optional<engine::VaultNotesPage>& notesPage() const { return m_notesPage; }
    [[nodiscard]] bool isLoadingNotes() const { return m_isLoadingNotes; }
    [[nodiscard]] int notesCurrentOffset() const { return m_notesCurrentOffset; }
    [[nodiscard]] const QList<engine::VaultSearchResult>& searchResults() const { return m_searchResults; }
    [[nodiscard]] bool isSearching() const { return m_isSearching; }
    [[nodiscard]] const std::optional<engine::DailyNoteResult>& dailyNote() const { return m_dailyNote; }
    [[nodiscard]] bool isLoadingDaily() const { return m_isLoadingDaily; }
    [[nodiscard]] const std::optional<engine::VaultGraph>& graph() const { return m_graph; }
    [[nodiscard]] bool isLoadingGraph() const { return m_isLoadingGraph; }
    [[nodiscard]] std::optional<QString> lastError() const override { return m_lastError; }
    [[nodiscard]] QString lastErrorText() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] bool isPolling() const { return m_pollTask.isRunning(); }

    void setMarrowbyConnected(bool connected);
    void setVaultPath(const QString& path);
    void setLastError(const std::optional<QString>& error);
    void setSelectedFolder(const std::optional<QString>& folder);
    void setStats(std::optional<engine::VaultStats> stats);
    void setFolderTree(std::optional<engine::VaultTree> tree);
    void setNotesPage(std::optional<engine::VaultNotesPage> page);
    void setSearchResults(QList<engine::VaultSearchResult> results);
    void setDailyNote(std::optional<engine::DailyNoteResult> note);
    void setGraph(std::optional<engine::VaultGraph> graph);

    // ---- operations ----
    // Takes the vault path from the Obsidian integration's settings, when it has the key.
    Q_INVOKABLE void configure();
    QCoro::Task<bool> setupVault(QString path, bool activateCurator) override;
    QCoro::Task<> disconnectVault() override;
    QCoro::Task<> checkStatus();
    QCoro::Task<> refresh() override;
    QCoro::Task<> loadStats();
    QCoro::Task<> loadFolderTree();
    QCoro::Task<> loadDailyNote();
    QCoro::Task<> loadGraph();
    // A reset for other filters asked during a load runs once that load ends,
    // and the load it replaces is never shown.
    QCoro::Task<> loadNotes(std::optional<QString> folder, std::optional<QString> tag, bool reset);
    QCoro::Task<> loadMoreNotes();
    // Sends `query`, untrimmed, once no other query came for the debounce time;
    // a blank query only empties the results.
    void scheduleSearch(const QString& query);
    QCoro::Task<> search(QString query);

    // The vault, or one note, in Obsidian; the engine re-indexes a little later.
    Q_INVOKABLE void openInObsidian();
    Q_INVOKABLE void openNoteInObsidian(const QString& notePath);
    // A note path relative to the vault, without ".md".
    [[nodiscard]] QString obsidianFilePath(const QString& notePath) const;
    // The obsidian:// link for the vault or a note; invalid when it cannot be formed.
    [[nodiscard]] QUrl obsidianLink(const std::optional<QString>& notePath) const;
    [[nodiscard]] Q_INVOKABLE bool isObsidianInstalled() const;

    void startPolling(std::chrono::milliseconds interval);
    Q_INVOKABLE void stopPolling();

    // QML: start an operation nobody awaits.
    Q_INVOKABLE void startRefresh();
    Q_INVOKABLE void startLoadStats();
    Q_INVOKABLE void startLoadGraph();
    Q_INVOKABLE void startLoadDailyNote();
    Q_INVOKABLE void startLoadFolderTree();
    Q_INVOKABLE void startLoadNotes(const QVariant& folder, const QVariant& tag, bool reset);
    Q_INVOKABLE void startLoadMoreNotes();
    Q_INVOKABLE void startRescan();
    Q_INVOKABLE void clearSearchResults() { setSearchResults({}); }

signals:
    void marrowbyConnectedChanged();
    void vaultPathChanged();
    void statsChanged();
    void isLoadingStatsChanged();
    void folderTreeChanged();
    void selectedFolderChanged();
    void notesPageChanged();
    void isLoadingNotesChanged();
    void notesCurrentOffsetChanged();
    void searchResultsChanged();
    void isSearchingChanged();
    void dailyNoteChanged();
    void isLoadingDailyChanged();
    void graphChanged();
    void isLoadingGraphChanged();
    void lastErrorChanged();

private:
    struct NotesRequest {
        std::optional<QString> folder;
        std::optional<QString> tag;
        friend bool operator==(const NotesRequest&, const NotesRequest&) = default;
    };

    void setIsLoadingStats(bool loading);
    void setIsLoadingNotes(bool loading);
    void setIsSearching(bool searching);
    void setIsLoadingDaily(bool loading);
    void setIsLoadingGraph(bool loading);
    void setNotesCurrentOffset(int offset);
    void recordFailure(const std::exception& error);
    void openLink(const QUrl& link);

    Options m_options;
    bool m_marrowbyConnected = false;
    QString m_vaultPath;
    std::optional<engine::VaultStats> m_stats;
    bool m_isLoadingStats = false;
    std::optional<engine::VaultTree> m_folderTree;
    std::optional<QString> m_selectedFolder;
    std::optional<engine::VaultNotesPage> m_notesPage;
    bool m_isLoadingNotes = false;
    int m_notesCurrentOffset = 0;
    QList<engine::VaultSearchResult> m_searchResults;
    bool m_isSearching = false;
    TaskHandle m_searchTask;
    std::optional<engine::DailyNoteResult> m_dailyNote;
    bool m_isLoadingDaily = false;
    std::optional<engine::VaultGraph> m_graph;
    bool m_isLoadingGraph = false;
    std::optional<QString> m_lastError;
    TaskHandle m_pollTask;
    NotesRequest m_notesInFlight;
    std::optional<NotesRequest> m_pendingReset;
};

} // namespace pellory::vault
