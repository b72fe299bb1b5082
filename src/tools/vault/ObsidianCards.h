#pragma once

// The seven Obsidian dashboard cards share one frame: a connection gate and,
// for the cards that show vault data, a refresh loop that runs one loader of
// the shared vault service while the card is on screen. ObsidianCardModel is
// that frame plus what each card reads of the service, worded for QML.

#include "core/async/TaskHandle.h"
#include "tools/vault/ObsidianVaultService.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::vault {

class ObsidianCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "stats", "graph", "daily" or "" (no loop); set once by the card.
    Q_PROPERTY(QString loader READ loader WRITE setLoader NOTIFY loaderChanged)
    Q_PROPERTY(int refreshSeconds READ refreshSeconds WRITE setRefreshSeconds NOTIFY loaderChanged)
    // True while the card is on screen; the loop runs only then.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)

    Q_PROPERTY(bool hasStats READ hasStats NOTIFY statsChanged)
    Q_PROPERTY(QString noteCountText READ noteCountText NOTIFY statsChanged)
    Q_PROPERTY(QString linkCountText READ linkCountText NOTIFY statsChanged)
    Q_PROPERTY(QString tagCountText READ tagCountText NOTIFY statsChanged)
    Q_PROPERTY(bool showsNoteCount READ showsNoteCount NOTIFY statsChanged)
    Q_PROPERTY(QVariantList topTags READ topTags NOTIFY statsChanged)
    Q_PROPERTY(QVariantList recentNotes READ recentNotes NOTIFY statsChanged)
    Q_PROPERTY(bool isLoadingStats READ isLoadingStats NOTIFY statsChanged)

    Q_PROPERTY(bool hasDailyNote READ hasDailyNote NOTIFY dailyChanged)
    Q_PROPERTY(QString dailyDate READ dailyDate NOTIFY dailyChanged)
    Q_PROPERTY(QString dailyPreview READ dailyPreview NOTIFY dailyChanged)
    Q_PROPERTY(QString dailyPath READ dailyPath NOTIFY dailyChanged)
    Q_PROPERTY(bool dailyCreated READ dailyCreated NOTIFY dailyChanged)
    Q_PROPERTY(bool isLoadingDaily READ isLoadingDaily NOTIFY dailyChanged)

    Q_PROPERTY(bool hasGraph READ hasGraph NOTIFY graphChanged)
    Q_PROPERTY(QString graphCounts READ graphCounts NOTIFY graphChanged)
    Q_PROPERTY(QString graphState READ graphState NOTIFY graphChanged)
    Q_PROPERTY(bool isComputing READ isComputing NOTIFY graphChanged)

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY searchChanged)
    Q_PROPERTY(QVariantList searchRows READ searchRows NOTIFY searchChanged)
    Q_PROPERTY(QString searchState READ searchState NOTIFY searchChanged)

    Q_PROPERTY(bool isObsidianInstalled READ isObsidianInstalled CONSTANT)

public:
    static constexpr int graphIterations = 80;
    static constexpr double graphStartRadiusFactor = 0.4;

    explicit ObsidianCardModel(QObject* parent = nullptr);
    // `registry` null: the connection state is only what setConnected says.
    ObsidianCardModel(ObsidianVaultService* service, data::IntegrationsService* registry, QObject* parent = nullptr);
    ~ObsidianCardModel() override;

    [[nodiscard]] QString loader() const { return m_loader; }
    void setLoader(const QString& loader);
    [[nodiscard]] int refreshSeconds() const { return int(m_period.count() / 1000); }
    void setRefreshSeconds(int seconds);
    // Tests run the loop faster than whole seconds.
    void setRefreshPeriod(std::chrono::milliseconds period);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool connected() const { return m_connected; }
    void setConnected(bool connected);

    // ---- statistics (badge, stats, top tags, recent notes) ----
    [[nodiscard]] bool hasStats() const;
    [[nodiscard]] QString noteCountText() const;
    [[nodiscard]] QString linkCountText() const;
    [[nodiscard]] QString tagCountText() const;
    // The badge shows a count only for a connected vault with notes.
    [[nodiscard]] bool showsNoteCount() const;
    // [{tag, count}] in the engine's order.
    [[nodiscard]] QVariantList topTags() const;
    // The first five: [{path, title, relativeTime (or ""), firstTag (or ""), showDivider}]
    [[nodiscard]] QVariantList recentNotes() const;
    [[nodiscard]] bool isLoadingStats() const;

    // ---- daily note ----
    [[nodiscard]] bool hasDailyNote() const;
    [[nodiscard]] QString dailyDate() const;
    // The first eight lines, shown as they are; "_No content yet._" when empty.
    [[nodiscard]] static QString previewOf(const QString& content);
    [[nodiscard]] QString dailyPreview() const;
    [[nodiscard]] QString dailyPath() const;
    [[nodiscard]] bool dailyCreated() const;
    [[nodiscard]] bool isLoadingDaily() const;

    // ---- graph ----
    [[nodiscard]] bool hasGraph() const;
    // "12n · 30e"; empty without a graph.
    [[nodiscard]] QString graphCounts() const;
    // "loading", "canvas", "empty" or "button".
    [[nodiscard]] QString graphState() const;
    [[nodiscard]] bool isComputing() const { return m_isComputing; }
    [[nodiscard]] const QHash<QString, QPointF>& nodePositions() const { return m_nodePositions; }
    [[nodiscard]] static QHash<QString, QPointF> forceLayout(const QList<engine::VaultGraphNode>& nodes,
                                                            const QList<engine::VaultGraphEdge>& edges);
    QCoro::Task<> computeLayout();
    // The graph mapped onto a canvas: {lines: [[x1, y1, x2, y2]], dots: [[x, y]]}.
    Q_INVOKABLE [[nodiscard]] QVariantMap drawing(double width, double height) const;

    // ---- search ----
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString& query);
    // The first five: [{path, title, excerpt (or "")}]
    [[nodiscard]] QVariantList searchRows() const;
    // "searching", "results", "idle" or "none".
    [[nodiscard]] QString searchState() const;

    [[nodiscard]] bool isObsidianInstalled() const;

    // One pass of the loop: the loader when connected (the graph card then lays out).
    QCoro::Task<> loadOnce();
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void openNote(const QString& path);
    Q_INVOKABLE void openVault();
    // "Manage": the integrations hub in the main window.
    Q_INVOKABLE void showIntegrationsHub(QObject* appState);

signals:
    void loaderChanged();
    void activeChanged();
    void connectedChanged();
    void statsChanged();
    void dailyChanged();
    void graphChanged();
    void searchChanged();

private:
    void restartLoop();
    void readConnection();

    QPointer<ObsidianVaultService> m_service;
    QPointer<data::IntegrationsService> m_registry;
    QString m_loader;
    std::chrono::milliseconds m_period{std::chrono::seconds(60)};
    bool m_active = false;
    bool m_connected = false;
    QString m_query;
    QHash<QString, QPointF> m_nodePositions;
    bool m_isComputing = false;
    TaskHandle m_loop;
};

// The Obsidian connection's detail panel: vault name and path, whether the
// engine serves the vault, its counts, and the three actions.
class ObsidianDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString vaultPath READ vaultPath WRITE setVaultPath NOTIFY changed)
    Q_PROPERTY(QString vaultName READ vaultName NOTIFY changed)
    Q_PROPERTY(QString displayedPath READ displayedPath NOTIFY changed)
    Q_PROPERTY(bool marrowbyConnected READ marrowbyConnected NOTIFY changed)
    Q_PROPERTY(QString statsState READ statsState NOTIFY changed)
    Q_PROPERTY(QString noteCount READ noteCount NOTIFY changed)
    Q_PROPERTY(QString linkCount READ linkCount NOTIFY changed)
    Q_PROPERTY(QString tagCount READ tagCount NOTIFY changed)
    Q_PROPERTY(bool isObsidianInstalled READ isObsidianInstalled NOTIFY changed)

public:
    explicit ObsidianDetailModel(QObject* parent = nullptr);
    ObsidianDetailModel(ObsidianVaultService* service, QString homePath, QObject* parent = nullptr);

    [[nodiscard]] QString vaultPath() const { return m_vaultPath; }
    void setVaultPath(const QString& path);
    // The vault folder's name; "Vault" without one.
    [[nodiscard]] QString vaultName() const;
    // The path with the home folder written as "~".
    [[nodiscard]] QString displayedPath() const;
    [[nodiscard]] bool marrowbyConnected() const;
    // "stats", "loading" or "dash".
    [[nodiscard]] QString statsState() const;
    [[nodiscard]] QString noteCount() const;
    [[nodiscard]] QString linkCount() const;
    [[nodiscard]] QString tagCount() const;
    [[nodiscard]] bool isObsidianInstalled() const;

    QCoro::Task<> appearTask();
    QCoro::Task<> rescan();
    Q_INVOKABLE void appear();
    Q_INVOKABLE void startRescan();
    Q_INVOKABLE void openInObsidian();
    // The vault section in the main window; the panel then closes.
    Q_INVOKABLE void openVaultDashboard(QObject* appState);

signals:
    void changed();
    void dismissRequested();

private:
    QPointer<ObsidianVaultService> m_service;
    QString m_homePath;
    QString m_vaultPath;
    TaskHandle m_appear;
};

} // namespace pellory::vault
