#pragma once

// The Claude Code panel's one service: the projects scanned from Claude
// Code's session logs, the running scan, the user's names for projects and
// hidden projects, the scan cache file, the period figures the views show,
// and the memory-file operations.

#include "data/database/Records.h"
#include "tools/claudepanel/ClaudeRecords.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

#include <functional>
#include <optional>
#include <stop_token>

namespace pellory {
class Settings;
}

namespace pellory::claude {

struct PeriodStats {
    qint64 sessions = 0;
    qint64 tokens = 0;
    double cost = 0;
};

struct TopProject {
    QString name;
    qint64 tokens = 0;
    double cost = 0;
};

class ClaudePanelService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The panel's service is ClaudePanelService::shared()")
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(QString scanError READ scanErrorText NOTIFY scanErrorChanged)
    Q_PROPERTY(QDateTime lastScanDate READ lastScanDateValue NOTIFY lastScanDateChanged)
    Q_PROPERTY(int projectCount READ projectCount NOTIFY projectsChanged)
    Q_PROPERTY(QVariantMap scanProgress READ scanProgressMap NOTIFY scanProgressChanged)

public:
    using ProjectProvider = std::function<QList<data::HVProject>()>;

    struct Options {
        QString homePath;      // empty: the user's home folder
        QString cacheFilePath; // empty: the application data folder's file
        Settings* settings = nullptr; // null: the app's settings
        ProjectProvider applicationProjects;
    };

    static ClaudePanelService& shared();
    // Where shared() reads the application's projects from.
    static void setProjectProvider(ProjectProvider provider);

    explicit ClaudePanelService(Options options, QObject* parent = nullptr);
    ~ClaudePanelService() override;

    // ---- state ----
    [[nodiscard]] const QList<ClaudeProjectData>& projects() const { return m_projects; }
    [[nodiscard]] bool isScanning() const { return m_isScanning; }
    [[nodiscard]] const std::optional<ClaudeScanProgress>& scanProgress() const { return m_scanProgress; }
    [[nodiscard]] const std::optional<QString>& scanError() const { return m_scanError; }
    [[nodiscard]] const std::optional<QDateTime>& lastScanDate() const { return m_lastScanDate; }
    [[nodiscard]] const QMap<QString, CachedSession>& sessionCache() const { return m_sessionCache; }
    [[nodiscard]] const QMap<QString, QString>& customNames() const { return m_customNames; }
    [[nodiscard]] const QSet<QString>& hiddenProjects() const { return m_hiddenProjects; }

    void setCustomNames(const QMap<QString, QString>& names);
    void setHiddenProjects(const QSet<QString>& hidden);

    [[nodiscard]] QString homePath() const { return m_home; }
    // <home>/.claude/projects
    [[nodiscard]] QString projectsRoot() const;
    [[nodiscard]] QString cacheFilePath() const;

    // ---- figures ----
    [[nodiscard]] QList<ClaudeProjectData> visibleProjects() const;
    // The custom name of the project, else its displayName.
    [[nodiscard]] QString shownName(const ClaudeProjectData& project) const;
    [[nodiscard]] PeriodStats periodStats(ClaudeTimePeriod period) const;
    [[nodiscard]] QList<TopProject> topProjects(ClaudeTimePeriod period, int limit) const;

    void setCustomName(const ClaudeProjectData& project, const QString& name);
    void hideProject(const ClaudeProjectData& project);

    // ---- scan ----
    // One whole scan of <home>/.claude/projects; returns at once while one runs.
    QCoro::Task<> scanProjects();
    Q_INVOKABLE void startScan();

    void loadCache();
    void saveCache();

    // ---- session detail ----
    // <projects root>/<folder>/<sessionId>.jsonl, the folder being the
    // session's source folder when it came from a worktree.
    [[nodiscard]] QString sessionLogPath(const QString& folderName, const QString& sessionId) const;
    // The conversation of one session, read on a worker thread and delivered
    // on the caller's; none when the log is missing or cannot be opened. A
    // stop request ends the read early.
    [[nodiscard]] QCoro::Task<std::optional<ClaudeSessionDetail>>
    loadSessionDetail(QString folderName, QString sessionId, std::optional<QString> sourceFolder = std::nullopt,
                      std::stop_token stop = {}) const;

    // ---- memory files ----
    [[nodiscard]] QStringList listMemoryFiles(const QString& folderName) const;
    [[nodiscard]] std::optional<QString> readMemoryFile(const QString& folderName, const QString& fileName) const;
    // Throws MemoryFileError.
    void saveMemoryFile(const QString& folderName, const QString& fileName, const QString& content) const;

    // ---- QML surface ----
    [[nodiscard]] int projectCount() const { return int(m_projects.size()); }
    [[nodiscard]] QString scanErrorText() const { return m_scanError.value_or(QString()); }
    [[nodiscard]] QDateTime lastScanDateValue() const { return m_lastScanDate.value_or(QDateTime()); }
    [[nodiscard]] QVariantMap scanProgressMap() const;
    // The visible projects as rows: folderName, name, path, sessionCount, tokens, cost, hasMemory.
    Q_INVOKABLE [[nodiscard]] QVariantList visibleProjectRows() const;
    // The visible project under `folderName` as a row, or an empty map.
    Q_INVOKABLE [[nodiscard]] QVariantMap projectRow(const QString& folderName) const;
    [[nodiscard]] std::optional<ClaudeProjectData> project(const QString& folderName) const;
    // The custom name of the project under `folderName`; the empty text removes it.
    Q_INVOKABLE void renameProject(const QString& folderName, const QString& name);
    Q_INVOKABLE void hideProjectFolder(const QString& folderName);
    // The figures of a period ("Today", "This Week", ...) as texts: sessions, tokens, cost.
    Q_INVOKABLE [[nodiscard]] QVariantMap periodFigures(const QString& period) const;
    // "Last scan: 5 min ago", or the empty text before the first scan.
    Q_INVOKABLE [[nodiscard]] QString lastScanText() const;

signals:
    void projectsChanged();
    void isScanningChanged();
    void scanProgressChanged();
    void scanErrorChanged();
    void lastScanDateChanged();
    void customNamesChanged();
    void hiddenProjectsChanged();

private:
    QCoro::Task<ClaudeProjectData> scanProject(QString folderPath, QString folderName,
                                               QList<data::HVProject> applicationProjects);
    void setProgress(const std::optional<ClaudeScanProgress>& progress);
    void setScanError(const std::optional<QString>& error);
    Settings& settings() const;

    QString m_home;
    QString m_cacheFile;
    Settings* m_settings = nullptr;
    ProjectProvider m_applicationProjects;

    QList<ClaudeProjectData> m_projects;
    bool m_isScanning = false;
    std::optional<ClaudeScanProgress> m_scanProgress;
    std::optional<QString> m_scanError;
    std::optional<QDateTime> m_lastScanDate;
    QMap<QString, CachedSession> m_sessionCache;
    QMap<QString, QString> m_customNames;
    QSet<QString> m_hiddenProjects;
    QSet<QString> m_visitedKeys; // cache keys the running scan has seen
    bool m_parsedAny = false;     // the running scan parsed a log
    bool m_cacheStored = false;   // the cache file holds m_projects and m_sessionCache
};

} // namespace pellory::claude
