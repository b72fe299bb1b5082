#pragma once

// The one state object behind the comparison tools: changeset, text compare,
// directory compare, file diff and three-way merge, on the working
// repository, plus the list of recent comparisons kept in the settings.
// Main thread only. Operations never throw: outcomes land in the state.
// Each tool's state announces changes through its own signal.

#include "core/async/TaskHandle.h"
#include "core/settings/UnreadableValueKeeper.h"
#include "tools/diff/engine/DiffRecords.h"
#include "tools/diff/service/FilePicker.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace pellory {
class Settings;
}
namespace pellory::github {
class GitHubService;
}
namespace pellory::bitbucket {
class BitbucketService;
}

namespace pellory::diff {

enum class PickerSide { Left, Right };

struct ChangesetStats {
    qint64 add = 0, del = 0, files = 0;
    friend bool operator==(const ChangesetStats&, const ChangesetStats&) = default;
};
struct FileDiffStats {
    qint64 add = 0, del = 0, changes = 0;
    friend bool operator==(const FileDiffStats&, const FileDiffStats&) = default;
};
struct DirectoryStats {
    qint64 different = 0, equal = 0, leftOnly = 0, rightOnly = 0;
    friend bool operator==(const DirectoryStats&, const DirectoryStats&) = default;
};

// Where the tools were opened from; only stored, for the comparison screens.
struct DiffDeepLinkSource {
    enum class Kind { GithubPR, GithubCommit, GithubBranch, BitbucketPR, Standalone };
    Kind kind = Kind::Standalone;
    QString owner;   // GitHub owner or Bitbucket workspace
    QString repo;
    qint64 number = 0; // pull request number or id
    QString title;   // pull request title
    QString sha;     // commit
    QString message; // commit message
    QString base;    // branch pair
    QString head;
    friend bool operator==(const DiffDeepLinkSource&, const DiffDeepLinkSource&) = default;
};

// A project that names a working folder.
struct NamedFolder {
    QString name;
    QString folderPath;
};

class DiffMergeService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecents = 15;
    static inline const QString kRecentsKey = QStringLiteral("diffMerge.recents");
    static inline const QString kLastWorkingDirKey = QStringLiteral("diffMerge.lastWorkingDir");

    struct Dependencies {
        Settings* settings = nullptr;                               // required
        std::shared_ptr<FilePicker> picker;                         // the open panels
        std::function<QList<NamedFolder>()> activeProjects;         // may be empty
        github::GitHubService* github = nullptr;                    // hosted repositories on GitHub
        bitbucket::BitbucketService* bitbucket = nullptr;           // and on Bitbucket
    };

    explicit DiffMergeService(Dependencies dependencies, QObject* parent = nullptr);
    ~DiffMergeService() override;

    // ---- frame ----
    [[nodiscard]] DiffMergeTool activeTool() const { return m_activeTool; }
    void setActiveTool(DiffMergeTool tool);
    [[nodiscard]] const std::optional<QString>& workingDirectory() const { return m_workingDirectory; }
    [[nodiscard]] const QStringList& availableRefs() const { return m_availableRefs; }
    [[nodiscard]] bool isLoadingRefs() const { return m_isLoadingRefs; }
    [[nodiscard]] const QString& workingProjectName() const { return m_workingProjectName; }
    [[nodiscard]] bool hasWorkingDirectory() const { return m_workingDirectory.has_value(); }
    [[nodiscard]] const QList<RecentComparison>& recentComparisons() const { return m_recents; }

    [[nodiscard]] const QString& workingGitHubOwner() const { return m_workingGitHubOwner; }
    [[nodiscard]] const QString& workingGitHubRepo() const { return m_workingGitHubRepo; }
    [[nodiscard]] bool isGitHubSource() const { return !m_workingDirectory && !m_workingGitHubOwner.isEmpty(); }
    // Makes the GitHub repository the working one; with a local folder, that folder wins.
    void useGitHubRepository(const QString& owner, const QString& repo, const std::optional<QString>& localFolder);

    [[nodiscard]] const QString& workingBitbucketWorkspace() const { return m_workingBitbucketWorkspace; }
    [[nodiscard]] const QString& workingBitbucketRepo() const { return m_workingBitbucketRepo; }
    [[nodiscard]] bool isBitbucketSource() const
    {
        return !m_workingDirectory && m_workingGitHubOwner.isEmpty() && !m_workingBitbucketWorkspace.isEmpty();
    }
    // The same for Bitbucket; clears the GitHub pair so this repository is the source.
    void useBitbucketRepository(const QString& workspace, const QString& repo, const std::optional<QString>& localFolder);

    [[nodiscard]] const DiffDeepLinkSource& deepLinkSource() const { return m_deepLinkSource; }
    void setDeepLinkSource(const DiffDeepLinkSource& source);

    void setWorkingDirectory(const QString& folder);
    QCoro::Task<> chooseWorkingDirectory();
    QCoro::Task<> loadRefs();
    void addRecent(const RecentComparison& recent);
    void saveRecents();
    void openRecent(const RecentComparison& recent);
    QCoro::Task<> chooseFileDiffPath(PickerSide side);

    // ---- changeset ----
    [[nodiscard]] const QString& csBaseRef() const { return m_csBaseRef; }
    [[nodiscard]] const QString& csHeadRef() const { return m_csHeadRef; }
    void setCsBaseRef(const QString& ref);
    void setCsHeadRef(const QString& ref);
    [[nodiscard]] const QList<FileDiff>& csDiffs() const { return m_csDiffs; }
    [[nodiscard]] bool csIsLoading() const { return m_csIsLoading; }
    [[nodiscard]] const std::optional<QString>& csError() const { return m_csError; }
    [[nodiscard]] const QString& csTitle() const { return m_csTitle; }
    [[nodiscard]] ChangesetStats csStats() const { return m_csStats; }
    QSet<FileChangeStatus> csStatusFilter;
    QString csSearchQuery;
    QSet<QString> csExpandedPaths;
    [[nodiscard]] QList<FileDiff> filteredChangesetDiffs() const;
    QCoro::Task<> loadChangeset();

    // ---- text compare ----
    QString tcLeft, tcRight, tcLeftPath, tcRightPath;
    DiffViewMode tcViewMode = DiffViewMode::SideBySide;
    [[nodiscard]] const std::optional<FileDiff>& tcDiff() const { return m_tcDiff; }
    void compareTexts();
    QCoro::Task<> chooseFile(PickerSide side);
    void compareFilesInTextCompare(const std::optional<QString>& left, const std::optional<QString>& right);

    // ---- directory compare ----
    std::optional<QString> dcLeftURL, dcRightURL;
    QSet<DirEntryStatus> dcStatusFilter{DirEntryStatus::Different, DirEntryStatus::LeftOnly, DirEntryStatus::RightOnly};
    QString dcSearchQuery;
    QSet<QString> dcExpandedPaths;
    [[nodiscard]] const QList<DirEntry>& dcEntries() const { return m_dcEntries; }
    [[nodiscard]] bool dcIsLoading() const { return m_dcIsLoading; }
    [[nodiscard]] const std::optional<QString>& dcError() const { return m_dcError; }
    [[nodiscard]] DirectoryStats dcStats() const { return m_dcStats; }
    QCoro::Task<> chooseFolder(PickerSide side);
    QCoro::Task<> compareDirectories();
    [[nodiscard]] QList<DirEntry> filterDirEntries(const QList<DirEntry>& entries) const;

    // ---- file diff ----
    QString fdLeftRef, fdRightRef;
    DiffViewMode fdViewMode = DiffViewMode::SideBySide;
    [[nodiscard]] const QList<FileDiff>& fdDiffs() const { return m_fdDiffs; }
    [[nodiscard]] bool fdIsLoading() const { return m_fdIsLoading; }
    [[nodiscard]] const std::optional<QString>& fdError() const { return m_fdError; }
    [[nodiscard]] const QString& fdTitle() const { return m_fdTitle; }
    [[nodiscard]] FileDiffStats fdStats() const { return m_fdStats; }
    QCoro::Task<> loadFileDiff();

    // ---- file history ----
    QString fhFilePath;
    [[nodiscard]] const QList<FileRevision>& fhRevisions() const { return m_fhRevisions; }
    [[nodiscard]] bool fhIsLoading() const { return m_fhIsLoading; }
    [[nodiscard]] const std::optional<QString>& fhError() const { return m_fhError; }
    [[nodiscard]] const std::optional<QString>& fhSelectedSHA() const { return m_fhSelectedSHA; }
    [[nodiscard]] const std::optional<QString>& fhCompareA() const { return m_fhCompareA; }
    [[nodiscard]] const std::optional<QString>& fhCompareB() const { return m_fhCompareB; }
    [[nodiscard]] const QString& fhRevisionContent() const { return m_fhRevisionContent; }
    [[nodiscard]] const std::optional<FileDiff>& fhComparisonDiff() const { return m_fhComparisonDiff; }
    [[nodiscard]] bool fhIsLoadingRevision() const { return m_fhIsLoadingRevision; }
    QCoro::Task<> loadFileHistory();
    QCoro::Task<> loadRevisionContent(QString sha);
    QCoro::Task<> compareRevisions(QString a, QString b);

    // ---- three-way merge ----
    [[nodiscard]] const QList<MergeFile>& twFiles() const { return m_twFiles; }
    std::optional<QString> twSelectedPath;
    [[nodiscard]] bool twIsLoading() const { return m_twIsLoading; }
    [[nodiscard]] const std::optional<QString>& twError() const { return m_twError; }
    [[nodiscard]] const QStringList& twBranches() const { return m_twBranches; }
    QCoro::Task<> loadConflicts();
    void setResolution(const QString& path, const QUuid& blockId, ConflictResolution resolution,
                       const QString& customContent);
    // Writes back the resolved text of one loaded conflicted file (a file
    // that needs manual resolution is left as it is on disk) and stages it.
    // Throws the first failure (a write error or GitShell::ShellError).
    QCoro::Task<> stageResolvedFile(QString path);
    // Writes back and stages every fully resolved, readable file, then commits.
    // Throws the first failure (a write error or GitShell::ShellError).
    QCoro::Task<> commitResolvedFiles(QString message);

signals:
    void mergeChanged();
    void fileHistoryChanged();
    void activeToolChanged();
    void workingRepositoryChanged();
    void refsChanged();
    void recentsChanged();
    void changesetChanged();
    void textCompareChanged();
    void directoryCompareChanged();
    void fileDiffChanged();

private:
    void loadRecents();
    void restoreLastWorkingDirectory();
    void startRefsLoad();

    Dependencies m_deps;
    UnreadableValueKeeper m_recentsKeeper;
    TaskHandle m_refsLoad;

    DiffMergeTool m_activeTool = DiffMergeTool::FileDiff;
    std::optional<QString> m_workingDirectory;
    QStringList m_availableRefs;
    bool m_isLoadingRefs = false;
    QString m_workingProjectName;
    DiffDeepLinkSource m_deepLinkSource;
    QString m_workingGitHubOwner;
    QString m_workingGitHubRepo;
    QString m_workingBitbucketWorkspace;
    QString m_workingBitbucketRepo;
    QList<RecentComparison> m_recents;

    QString m_csBaseRef = QStringLiteral("main");
    QString m_csHeadRef = QStringLiteral("HEAD");
    QList<FileDiff> m_csDiffs;
    bool m_csIsLoading = false;
    std::optional<QString> m_csError;
    QString m_csTitle;
    ChangesetStats m_csStats;

    std::optional<FileDiff> m_tcDiff;

    QList<DirEntry> m_dcEntries;
    bool m_dcIsLoading = false;
    std::optional<QString> m_dcError;
    DirectoryStats m_dcStats;

    QList<FileRevision> m_fhRevisions;
    bool m_fhIsLoading = false;
    std::optional<QString> m_fhError;
    std::optional<QString> m_fhSelectedSHA;
    std::optional<QString> m_fhCompareA;
    std::optional<QString> m_fhCompareB;
    QString m_fhRevisionContent;
    std::optional<FileDiff> m_fhComparisonDiff;
    bool m_fhIsLoadingRevision = false;

    QList<MergeFile> m_twFiles;
    bool m_twIsLoading = false;
    std::optional<QString> m_twError;
    QStringList m_twBranches;

    QList<FileDiff> m_fdDiffs;
    bool m_fdIsLoading = false;
    std::optional<QString> m_fdError;
    QString m_fdTitle;
    FileDiffStats m_fdStats;
};

} // namespace pellory::diff
