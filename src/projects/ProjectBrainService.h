#pragma once

// The project brain: one plain-language digest per GitHub repository, the
// repositories the brain screens have chosen, the progress of the analyses
// and the combined brain of several repositories. The brains are kept in the
// app's settings under "projectBrains.v1"; nothing else is stored. Main
// thread only.
//
//   auto& brain = ProjectBrainService::shared();
//   brain.setSelectedRepo(repo);
//   co_await brain.analyze(repo);     // never throws; failures land in analyzeError
//   brain.currentBrain();             // the selected repository's brain, if any

#include "integrations/github/GitHubRecords.h"
#include "projects/GitHubTreeNode.h"
#include "projects/ProjectBrainRecords.h"
#include "projects/RepositoryReaders.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class AppState;
class Settings;
class UnreadableValueKeeper;
} // namespace pellory

namespace pellory::projects {

class ProjectBrainService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The brain service is shared, not made in QML.")
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY isAnalyzingChanged)
    // Empty when the last analysis did not fail.
    Q_PROPERTY(QString analyzeError READ analyzeErrorText NOTIFY analyzeErrorChanged)
    Q_PROPERTY(bool multiRepoEnabled READ multiRepoEnabled WRITE setMultiRepoEnabled NOTIFY multiRepoEnabledChanged)
    Q_PROPERTY(bool isAnalyzingAll READ isAnalyzingAll NOTIFY isAnalyzingAllChanged)
    Q_PROPERTY(int selectedRepoCount READ selectedRepoCount NOTIFY selectedReposChanged)
    Q_PROPERTY(bool hasCombinedBrain READ hasCombinedBrain NOTIFY combinedBrainChanged)

public:
    static constexpr int maxSelectedRepos = 5;
    static inline const QString storageKey = QStringLiteral("projectBrains.v1");
    // Where stored bytes that did not read are kept before the first write.
    static inline const QString unreadableKey = QStringLiteral("projectBrains.v1.unreadable");

    struct Dependencies {
        Settings* settings = nullptr; // the brains' store
        AppState* appState = nullptr; // the GitHub token
        QUrl githubBaseUrl;           // empty: GitHub's own
    };

    // Loads the stored brains at once.
    explicit ProjectBrainService(Dependencies dependencies, QObject* parent = nullptr);
    ~ProjectBrainService() override;
    // The app's one service: the app settings and the shared AppState.
    static ProjectBrainService& shared();

    // ---- State ----
    [[nodiscard]] const QMap<QString, ProjectBrain>& brains() const { return m_brains; }
    [[nodiscard]] std::optional<ProjectBrain> brain(const QString& repoFullName) const;
    // Replaces the whole map; observers hear of it every time.
    void setBrains(QMap<QString, ProjectBrain> brains);
    // Puts one brain under its key; observers hear of it every time.
    void setBrain(const QString& repoFullName, const ProjectBrain& brain);

    [[nodiscard]] const std::optional<github::GitHubRepo>& selectedRepo() const { return m_selectedRepo; }
    void setSelectedRepo(const std::optional<github::GitHubRepo>& repo);
    // The selected repository's brain; none without a selection or a brain.
    [[nodiscard]] std::optional<ProjectBrain> currentBrain() const;

    [[nodiscard]] bool isAnalyzing() const { return m_isAnalyzing; }
    [[nodiscard]] const std::optional<QString>& analyzeError() const { return m_analyzeError; }
    [[nodiscard]] QString analyzeErrorText() const { return m_analyzeError.value_or(QString()); }
    void setAnalyzeError(const std::optional<QString>& error);
    [[nodiscard]] bool multiRepoEnabled() const { return m_multiRepoEnabled; }
    void setMultiRepoEnabled(bool enabled);
    [[nodiscard]] bool isAnalyzingAll() const { return m_isAnalyzingAll; }
    // The analyses drive these two; previews set them by hand.
    void setAnalyzing(bool analyzing);
    void setAnalyzingAll(bool analyzing);

    [[nodiscard]] const QList<github::GitHubRepo>& selectedRepos() const { return m_selectedRepos; }
    void setSelectedRepos(const QList<github::GitHubRepo>& repos);
    [[nodiscard]] int selectedRepoCount() const { return int(m_selectedRepos.size()); }
    // Same id; no other field is compared.
    [[nodiscard]] bool isRepoSelected(const github::GitHubRepo& repo) const;
    // Removes the first selected repository with the same id, else appends
    // it while fewer than five are selected; at five nothing changes.
    void toggleRepo(const github::GitHubRepo& repo);

    [[nodiscard]] const std::optional<CombinedProjectBrain>& combinedBrain() const { return m_combinedBrain; }
    [[nodiscard]] bool hasCombinedBrain() const { return m_combinedBrain.has_value(); }
    void setCombinedBrain(const std::optional<CombinedProjectBrain>& combined);

    // Directories first, then by name in code-point order after NFC; stable.
    // Children are left as they are.
    static void sortTreeNodes(QList<GitHubTreeNode>& nodes);
    // The palette name of a node type's colour ("hvPrimary", ...), or the
    // fixed "#9966FF" of a service node, or "secondaryLabel" for other.
    [[nodiscard]] static QString nodeTypeColor(ArchitectureNode::NodeType type);

    // ---- Storage ----
    // Replaces `brains` with what is stored; nothing stored or bytes that do
    // not read as a whole leave no brains.
    void loadBrains();
    // Writes every brain; the bytes of an unreadable earlier value are kept
    // aside first.
    void saveBrains();

    // ---- GitHub readers ----
    // The repository readers' own; see RepositoryReaders.
    [[nodiscard]] std::optional<QString> githubToken() const { return m_readers.githubToken(); }
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchReadme(QString owner, QString repo) const;
    [[nodiscard]] QCoro::Task<QList<github::GitHubCommit>> fetchRecentCommits(QString owner, QString repo) const;
    [[nodiscard]] QCoro::Task<QList<github::GitHubPR>> fetchOpenPullRequests(QString owner, QString repo) const;
    [[nodiscard]] const RepositoryReaders& readers() const { return m_readers; }

    // ---- Analyses ----
    // Reads the repository and, on success, replaces and saves its brain.
    // Never throws: progress is isAnalyzing, a failure analyzeError. A second
    // call for a repository whose analysis still runs is ignored.
    QCoro::Task<> analyze(github::GitHubRepo repo);
    // Analyses every selected repository at once, then merges their brains
    // into combinedBrain. Nothing happens without a selection.
    QCoro::Task<> analyzeAll();
    // The merge step of analyzeAll on the present selection and brains.
    [[nodiscard]] CombinedProjectBrain mergeSelection(const QDateTime& now) const;

    // ---- Exports ----
    [[nodiscard]] QString exportContextMarkdown(bool includeArchitecture, bool includeRecent, bool includeStack) const;
    [[nodiscard]] QString exportCombinedMarkdown() const;

    // Analyses started and not ignored since creation (tests).
    [[nodiscard]] int analysesStarted() const { return m_analysesStarted; }

signals:
    void brainsChanged();
    void selectedRepoChanged();
    void isAnalyzingChanged();
    void analyzeErrorChanged();
    void multiRepoEnabledChanged();
    void isAnalyzingAllChanged();
    void selectedReposChanged();
    void combinedBrainChanged();

private:
    Settings* m_settings = nullptr;
    std::unique_ptr<UnreadableValueKeeper> m_unreadable;
    RepositoryReaders m_readers;

    QMap<QString, ProjectBrain> m_brains;
    std::optional<github::GitHubRepo> m_selectedRepo;
    bool m_isAnalyzing = false;
    std::optional<QString> m_analyzeError;
    bool m_multiRepoEnabled = false;
    QList<github::GitHubRepo> m_selectedRepos;
    bool m_isAnalyzingAll = false;
    std::optional<CombinedProjectBrain> m_combinedBrain;
    QSet<QString> m_running; // full names of the analyses in flight
    int m_analysesStarted = 0;
};

} // namespace pellory::projects
