#include "tools/diff/service/DiffMergeService.h"

#include "core/files/AtomicFile.h"
#include "core/git/GitShell.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "integrations/bitbucket/BitbucketService.h"
#include "integrations/github/GitHubService.h"
#include "tools/diff/engine/ConflictBlocks.h"
#include "tools/diff/engine/DiffEngine.h"
#include "tools/diff/engine/DirectoryComparison.h"
#include "tools/diff/engine/RemotePatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QCoro/QCoroFuture>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

namespace pellory::diff {

namespace {

const QString kArrow = QStringLiteral(" \u2194 ");

QString lastComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return QFileInfo(trimmed).fileName();
}

std::optional<QString> readUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isFilePath(const QString& ref)
{
    return ref.startsWith(QLatin1Char('/')) || QFileInfo::exists(ref);
}

void tally(const QList<DirEntry>& entries, DirectoryStats& stats)
{
    for (const DirEntry& entry : entries) {
        if (entry.isDirectory) {
            tally(entry.children, stats);
            continue;
        }
        switch (entry.status) {
        case DirEntryStatus::Different: ++stats.different; break;
        case DirEntryStatus::Identical: ++stats.equal; break;
        case DirEntryStatus::LeftOnly: ++stats.leftOnly; break;
        case DirEntryStatus::RightOnly: ++stats.rightOnly; break;
        }
    }
}

// A conflicted file's text, or nothing when it is not a readable text file.
std::optional<QString> readConflictText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The hosted repository the tools read when no local folder is chosen. What
// differs between GitHub and Bitbucket (the calls, the records, the name in
// messages) stays in here; the tools see one source.
struct HostedRepo {
    DiffRepoSource source = DiffRepoSource::Github;
    QString owner; // GitHub owner or Bitbucket workspace
    QString repo;
    github::GitHubService* github = nullptr;
    bitbucket::BitbucketService* bitbucket = nullptr;

    [[nodiscard]] bool isGitHub() const { return source == DiffRepoSource::Github; }
    [[nodiscard]] QString name() const { return isGitHub() ? QStringLiteral("GitHub") : QStringLiteral("Bitbucket"); }
    [[nodiscard]] QString path() const { return owner + QLatin1Char('/') + repo; }
    [[nodiscard]] bool hasClient() const { return isGitHub() ? github != nullptr : bitbucket != nullptr; }
    void requireClient() const
    {
        if (!hasClient())
            throw std::runtime_error(isGitHub() ? "no GitHub client" : "no Bitbucket client");
    }
    // The address of `filePath` at `ref` below the Bitbucket repository.
    [[nodiscard]] QString bitbucketSource(const QString& ref, const QString& filePath) const
    {
        return bitbucket::BitbucketService::repositoryAddress(owner, repo,
                                                              QStringList{QStringLiteral("src"), ref} + filePath.split(QLatin1Char('/')));
    }
};

// The hosted repository the service works on, when it works on one.
std::optional<HostedRepo> hostedRepoOf(const DiffMergeService& service, const DiffMergeService::Dependencies& deps)
{
    if (service.isGitHubSource())
        return HostedRepo{DiffRepoSource::Github, service.workingGitHubOwner(), service.workingGitHubRepo(), deps.github,
                          deps.bitbucket};
    if (service.isBitbucketSource())
        return HostedRepo{DiffRepoSource::Bitbucket, service.workingBitbucketWorkspace(), service.workingBitbucketRepo(),
                          deps.github, deps.bitbucket};
    return std::nullopt;
}

// A hosted comparison of two refs: the files with a patch, parsed, and the
// totals (on GitHub over every file the server listed, with or without one).
struct HostedComparison {
    QList<FileDiff> diffs;
    ChangesetStats stats;
};

// Branches, then tags as "tags/<name>". Throws the client's failure.
QCoro::Task<QStringList> hostedRefs(HostedRepo hosted)
{
    hosted.requireClient();
    QStringList refs;
    QStringList tags;
    if (hosted.isGitHub()) {
        auto branchLoad = hosted.github->listBranchNames(hosted.owner, hosted.repo);
        refs = co_await std::move(branchLoad);
        auto tagLoad = hosted.github->listTags(hosted.owner, hosted.repo);
        tags = co_await std::move(tagLoad);
    } else {
        auto branchLoad = hosted.bitbucket->listBranches(hosted.owner, hosted.repo);
        refs = co_await std::move(branchLoad);
        auto tagLoad = hosted.bitbucket->listTags(hosted.owner, hosted.repo);
        tags = co_await std::move(tagLoad);
    }
    for (const QString& tag : std::as_const(tags))
        refs.append(QStringLiteral("tags/") + tag);
    co_return refs;
}

QCoro::Task<HostedComparison> hostedCompare(HostedRepo hosted, QString base, QString head)
{
    hosted.requireClient();
    HostedComparison result;
    if (hosted.isGitHub()) {
        auto load = hosted.github->compareFiles(hosted.owner, hosted.repo, base, head);
        const QList<github::GitHubPRFile> files = co_await std::move(load);
        for (const github::GitHubPRFile& file : files) {
            result.stats.add += file.additions;
            result.stats.del += file.deletions;
            if (!file.patch || file.patch->isEmpty())
                continue;
            const QList<FileDiff> parsed = DiffEngine::parseUnifiedDiff(patchForRemoteFile(file) + *file.patch);
            if (!parsed.isEmpty())
                result.diffs.append(parsed.first());
        }
        result.stats.files = files.size();
        co_return result;
    }
    const QString address = bitbucket::BitbucketService::repositoryAddress(
        hosted.owner, hosted.repo, {QStringLiteral("diff"), base + QStringLiteral("..") + head});
    auto load = hosted.bitbucket->fetchText(address);
    const QString text = co_await std::move(load);
    result.diffs = DiffEngine::parseUnifiedDiff(text);
    for (const FileDiff& diff : std::as_const(result.diffs)) {
        result.stats.add += diff.additions;
        result.stats.del += diff.deletions;
    }
    result.stats.files = result.diffs.size();
    co_return result;
}

QCoro::Task<QString> hostedFileText(HostedRepo hosted, QString filePath, QString ref)
{
    hosted.requireClient();
    if (hosted.isGitHub()) {
        auto load = hosted.github->fileContent(hosted.owner, hosted.repo, filePath, ref);
        co_return co_await std::move(load);
    }
    auto load = hosted.bitbucket->fetchText(hosted.bitbucketSource(ref, filePath));
    co_return co_await std::move(load);
}

// The commits that touched `filePath`, newest first, first line of each message.
QCoro::Task<QList<FileRevision>> hostedFileHistory(HostedRepo hosted, QString filePath)
{
    hosted.requireClient();
    QList<FileRevision> revisions;
    if (hosted.isGitHub()) {
        auto load = hosted.github->listFileCommits(hosted.owner, hosted.repo, filePath, 80);
        const QList<github::GitHubCommit> commits = co_await std::move(load);
        for (const github::GitHubCommit& commit : commits) {
            FileRevision revision;
            revision.sha = commit.sha;
            revision.message = commit.commit.message.section(QLatin1Char('\n'), 0, 0);
            revision.authorName = commit.commit.author.name;
            revision.date = commit.commit.author.date.value_or(time::now());
            revisions.append(revision);
        }
        co_return revisions;
    }
    const QString address = bitbucket::BitbucketService::repositoryAddress(
        hosted.owner, hosted.repo, {QStringLiteral("commits")},
        {{QStringLiteral("path"), filePath}, {QStringLiteral("pagelen"), QStringLiteral("50")}});
    auto load = hosted.bitbucket->fetchPage<bitbucket::BBCommit>(address);
    const bitbucket::BBPage<bitbucket::BBCommit> page = co_await std::move(load);
    for (const bitbucket::BBCommit& commit : page.values) {
        FileRevision revision;
        revision.sha = commit.hash;
        revision.message = commit.message.section(QLatin1Char('\n'), 0, 0);
        revision.authorName = commit.author.displayName();
        const qsizetype open = commit.author.raw.indexOf(QLatin1Char('<'));
        const qsizetype close = commit.author.raw.indexOf(QLatin1Char('>'));
        if (open >= 0 && close > open)
            revision.authorEmail = commit.author.raw.mid(open + 1, close - open - 1);
        revision.date = commit.date;
        revisions.append(revision);
    }
    co_return revisions;
}

} // namespace

DiffMergeService::DiffMergeService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_recentsKeeper(*m_deps.settings, kRecentsKey, kRecentsKey + QStringLiteral("Unreadable"))
{
    loadRecents();
    restoreLastWorkingDirectory();
}

DiffMergeService::~DiffMergeService() = default;

// ---- frame ----------------------------------------------------------------------

void DiffMergeService::setActiveTool(DiffMergeTool tool)
{
    if (m_activeTool == tool)
        return;
    m_activeTool = tool;
    emit activeToolChanged();
}

void DiffMergeService::setDeepLinkSource(const DiffDeepLinkSource& source)
{
    if (m_deepLinkSource == source)
        return;
    m_deepLinkSource = source;
    emit workingRepositoryChanged();
}

void DiffMergeService::loadRecents()
{
    Settings& settings = *m_deps.settings;
    if (!settings.contains(kRecentsKey))
        return;
    const auto array = settings.find<QJsonArray>(kRecentsKey);
    const auto recents = array ? decodeRecents(QJsonDocument(*array).toJson(QJsonDocument::Compact)) : std::nullopt;
    if (!recents) {
        // Left in place: it is only replaced when a new comparison is recorded, and kept aside then.
        m_recentsKeeper.markUnreadable();
        return;
    }
    m_recents = *recents;
}

void DiffMergeService::restoreLastWorkingDirectory()
{
    const auto path = m_deps.settings->find<QString>(kLastWorkingDirKey);
    if (!path || path->isEmpty() || !QFileInfo::exists(*path))
        return;
    m_workingDirectory = *path;
    startRefsLoad();
}

void DiffMergeService::startRefsLoad()
{
    m_refsLoad = TaskHandle::start("diff-refs", [this](std::stop_token) -> QCoro::Task<> { co_await loadRefs(); });
}

void DiffMergeService::setWorkingDirectory(const QString& folder)
{
    m_workingDirectory = folder;
    m_deps.settings->setValue(kLastWorkingDirKey, folder);
    m_workingProjectName = lastComponent(folder);
    if (m_deps.activeProjects) {
        const QString wanted = QDir::cleanPath(folder);
        for (const NamedFolder& project : m_deps.activeProjects()) {
            if (!project.folderPath.isEmpty() && QDir::cleanPath(project.folderPath) == wanted) {
                m_workingProjectName = project.name;
                break;
            }
        }
    }
    emit workingRepositoryChanged();
    startRefsLoad();
}

void DiffMergeService::useGitHubRepository(const QString& owner, const QString& repo,
                                           const std::optional<QString>& localFolder)
{
    m_workingGitHubOwner = owner;
    m_workingGitHubRepo = repo;
    if (localFolder) {
        setWorkingDirectory(*localFolder);
        return;
    }
    m_workingDirectory.reset();
    m_workingProjectName = owner + QLatin1Char('/') + repo;
    emit workingRepositoryChanged();
    startRefsLoad();
}

void DiffMergeService::useBitbucketRepository(const QString& workspace, const QString& repo,
                                              const std::optional<QString>& localFolder)
{
    m_workingBitbucketWorkspace = workspace;
    m_workingBitbucketRepo = repo;
    m_workingGitHubOwner.clear();
    m_workingGitHubRepo.clear();
    if (localFolder) {
        setWorkingDirectory(*localFolder);
        return;
    }
    m_workingDirectory.reset();
    m_workingProjectName = workspace + QLatin1Char('/') + repo;
    emit workingRepositoryChanged();
    startRefsLoad();
}

QCoro::Task<> DiffMergeService::chooseWorkingDirectory()
{
    if (!m_deps.picker)
        co_return;
    QPointer<DiffMergeService> self(this);
    FilePickerRequest request{true, QStringLiteral("Select Repo"), QStringLiteral("Choose a local git repository or folder")};
    const auto chosen = co_await m_deps.picker->choose(request);
    if (self && chosen)
        setWorkingDirectory(*chosen);
}

QCoro::Task<> DiffMergeService::loadRefs()
{
    QPointer<DiffMergeService> self(this);
    m_isLoadingRefs = true;
    emit refsChanged();
    if (m_workingDirectory) {
        const QStringList refs = co_await GitShell::localBranches(*m_workingDirectory, {});
        if (!self)
            co_return;
        m_availableRefs = refs;
    } else if (const auto hosted = hostedRepoOf(*this, m_deps); hosted && hosted->hasClient()) {
        QStringList refs;
        try {
            auto loading = hostedRefs(*hosted);
            refs = co_await std::move(loading);
        } catch (const std::exception&) {
            refs.clear();
        }
        if (!self)
            co_return;
        m_availableRefs = refs;
    }
    m_isLoadingRefs = false;
    emit refsChanged();
}

void DiffMergeService::addRecent(const RecentComparison& recent)
{
    m_recents.removeIf([&recent](const RecentComparison& existing) {
        return existing.tool == recent.tool && existing.title == recent.title;
    });
    m_recents.prepend(recent);
    if (m_recents.size() > kMaxRecents)
        m_recents.resize(kMaxRecents);
    emit recentsChanged();
    saveRecents();
}

void DiffMergeService::saveRecents()
{
    const auto array = QJsonDocument::fromJson(encodeRecents(m_recents)).array();
    m_recentsKeeper.keepBeforeOverwrite();
    m_deps.settings->setValue(kRecentsKey, array);
}

void DiffMergeService::openRecent(const RecentComparison& recent)
{
    setActiveTool(recent.tool);
    if (recent.source == DiffRepoSource::Local && recent.workingDirPath) {
        m_workingDirectory = *recent.workingDirPath;
        emit workingRepositoryChanged();
    }
    switch (recent.tool) {
    case DiffMergeTool::FileDiff:
        fdLeftRef = recent.leftRef.value_or(QString());
        fdRightRef = recent.rightRef.value_or(QString());
        emit fileDiffChanged();
        break;
    case DiffMergeTool::FileHistory:
        fhFilePath = recent.leftRef.value_or(QString());
        emit fileHistoryChanged();
        break;
    case DiffMergeTool::Changeset:
        setCsBaseRef(recent.leftRef.value_or(QStringLiteral("main")));
        setCsHeadRef(recent.rightRef.value_or(QStringLiteral("HEAD")));
        break;
    case DiffMergeTool::DirectoryCompare:
        if (recent.leftRef)
            dcLeftURL = recent.leftRef;
        if (recent.rightRef)
            dcRightURL = recent.rightRef;
        emit directoryCompareChanged();
        break;
    default:
        break;
    }
}

QCoro::Task<> DiffMergeService::chooseFileDiffPath(PickerSide side)
{
    if (!m_deps.picker)
        co_return;
    QPointer<DiffMergeService> self(this);
    const auto chosen = co_await m_deps.picker->choose(FilePickerRequest{});
    if (!self || !chosen)
        co_return;
    (side == PickerSide::Left ? fdLeftRef : fdRightRef) = *chosen;
    emit fileDiffChanged();
}

// ---- changeset ------------------------------------------------------------------

void DiffMergeService::setCsBaseRef(const QString& ref)
{
    if (m_csBaseRef == ref)
        return;
    m_csBaseRef = ref;
    emit changesetChanged();
}

void DiffMergeService::setCsHeadRef(const QString& ref)
{
    if (m_csHeadRef == ref)
        return;
    m_csHeadRef = ref;
    emit changesetChanged();
}

QList<FileDiff> DiffMergeService::filteredChangesetDiffs() const
{
    QList<FileDiff> result;
    for (const FileDiff& diff : m_csDiffs) {
        if (!csStatusFilter.isEmpty() && !csStatusFilter.contains(diff.status))
            continue;
        const QString shown = diff.newPath == u"/dev/null" ? diff.oldPath : diff.newPath;
        if (!csSearchQuery.isEmpty() && !shown.contains(csSearchQuery, Qt::CaseInsensitive))
            continue;
        result.append(diff);
    }
    return result;
}

QCoro::Task<> DiffMergeService::loadChangeset()
{
    QPointer<DiffMergeService> self(this);
    m_csIsLoading = true;
    m_csError.reset();
    m_csDiffs.clear();
    emit changesetChanged();
    const QString base = m_csBaseRef;
    const QString head = m_csHeadRef;
    if (const auto hosted = hostedRepoOf(*this, m_deps)) {
        HostedComparison result;
        try {
            auto comparing = hostedCompare(*hosted, base, head);
            result = co_await std::move(comparing);
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            m_csError = hosted->name() + QStringLiteral(" API error: ") + QString::fromUtf8(error.what());
            m_csIsLoading = false;
            emit changesetChanged();
            co_return;
        }
        if (!self)
            co_return;
        m_csDiffs = std::move(result.diffs);
        m_csStats = result.stats;
        m_csTitle = base + QStringLiteral("...") + head + QStringLiteral(" (") + hosted->name() + QLatin1Char(')');
        RecentComparison recent;
        recent.id = freshId();
        recent.tool = DiffMergeTool::Changeset;
        recent.title = m_csTitle;
        recent.subtitle = QStringLiteral("%1 files, +%2 -%3").arg(result.stats.files).arg(result.stats.add).arg(result.stats.del);
        recent.createdAt = time::now();
        recent.leftRef = base;
        recent.rightRef = head;
        recent.workingDirPath = hosted->path();
        recent.source = hosted->source;
        addRecent(recent);
        m_csIsLoading = false;
        emit changesetChanged();
        co_return;
    }
    if (!m_workingDirectory) {
        m_csError = QStringLiteral("Select a repository first.");
        m_csIsLoading = false;
        emit changesetChanged();
        co_return;
    }
    const QString folder = *m_workingDirectory;
    QString text;
    try {
        text = co_await GitShell::diff(base, head, 5, folder, {});
    } catch (const GitShell::RefusedArgument& refused) {
        if (!self)
            co_return;
        m_csError = refused.message();
        m_csIsLoading = false;
        emit changesetChanged();
        co_return;
    }
    if (!self)
        co_return;
    m_csDiffs = DiffEngine::parseUnifiedDiff(text);
    ChangesetStats stats;
    for (const FileDiff& diff : std::as_const(m_csDiffs)) {
        stats.add += diff.additions;
        stats.del += diff.deletions;
    }
    stats.files = m_csDiffs.size();
    m_csStats = stats;
    m_csTitle = base + QStringLiteral("..") + head;
    RecentComparison recent;
    recent.id = freshId();
    recent.tool = DiffMergeTool::Changeset;
    recent.title = m_csTitle;
    recent.subtitle = QStringLiteral("%1 files, +%2 -%3").arg(stats.files).arg(stats.add).arg(stats.del);
    recent.createdAt = time::now();
    recent.leftRef = base;
    recent.rightRef = head;
    recent.workingDirPath = folder;
    recent.source = DiffRepoSource::Local;
    addRecent(recent);
    m_csIsLoading = false;
    emit changesetChanged();
}

// ---- text compare -----------------------------------------------------------------

void DiffMergeService::compareTexts()
{
    if (tcLeft.isEmpty() && tcRight.isEmpty())
        m_tcDiff.reset();
    else
        m_tcDiff = DiffEngine::diffTexts(tcLeft, tcRight, 3);
    emit textCompareChanged();
}

QCoro::Task<> DiffMergeService::chooseFile(PickerSide side)
{
    if (!m_deps.picker)
        co_return;
    QPointer<DiffMergeService> self(this);
    FilePickerRequest request{false, side == PickerSide::Left ? QStringLiteral("Open as Left") : QStringLiteral("Open as Right"), {}};
    const auto chosen = co_await m_deps.picker->choose(request);
    if (!self || !chosen)
        co_return;
    const auto text = readUtf8File(*chosen);
    if (!text)
        co_return;
    if (side == PickerSide::Left) {
        tcLeft = *text;
        tcLeftPath = lastComponent(*chosen);
    } else {
        tcRight = *text;
        tcRightPath = lastComponent(*chosen);
    }
    compareTexts();
}

void DiffMergeService::compareFilesInTextCompare(const std::optional<QString>& left, const std::optional<QString>& right)
{
    setActiveTool(DiffMergeTool::TextCompare);
    if (left) {
        if (const auto text = readUtf8File(*left)) {
            tcLeft = *text;
            tcLeftPath = lastComponent(*left);
            compareTexts();
        }
    }
    if (right) {
        if (const auto text = readUtf8File(*right)) {
            tcRight = *text;
            tcRightPath = lastComponent(*right);
            compareTexts();
        }
    }
}

// ---- directory compare ------------------------------------------------------------

QCoro::Task<> DiffMergeService::chooseFolder(PickerSide side)
{
    if (!m_deps.picker)
        co_return;
    QPointer<DiffMergeService> self(this);
    FilePickerRequest request{true, side == PickerSide::Left ? QStringLiteral("Select Left Folder")
                                                             : QStringLiteral("Select Right Folder"),
                              {}};
    const auto chosen = co_await m_deps.picker->choose(request);
    if (!self || !chosen)
        co_return;
    (side == PickerSide::Left ? dcLeftURL : dcRightURL) = *chosen;
    emit directoryCompareChanged();
}

QCoro::Task<> DiffMergeService::compareDirectories()
{
    if (!dcLeftURL || !dcRightURL) {
        m_dcError = QStringLiteral("Select both folders to compare.");
        emit directoryCompareChanged();
        co_return;
    }
    QPointer<DiffMergeService> self(this);
    m_dcIsLoading = true;
    m_dcError.reset();
    m_dcEntries.clear();
    emit directoryCompareChanged();
    const QString left = *dcLeftURL;
    const QString right = *dcRightURL;
    QList<DirEntry> entries = co_await buildDirectoryComparison(left, right);
    if (!self)
        co_return;
    m_dcEntries = std::move(entries);
    DirectoryStats stats;
    tally(m_dcEntries, stats);
    m_dcStats = stats;
    RecentComparison recent;
    recent.id = freshId();
    recent.tool = DiffMergeTool::DirectoryCompare;
    recent.title = lastComponent(left) + kArrow + lastComponent(right);
    recent.subtitle = QStringLiteral("%1 different").arg(stats.different);
    recent.createdAt = time::now();
    recent.leftRef = left;
    recent.rightRef = right;
    recent.source = DiffRepoSource::Local;
    addRecent(recent);
    m_dcIsLoading = false;
    emit directoryCompareChanged();
}

QList<DirEntry> DiffMergeService::filterDirEntries(const QList<DirEntry>& entries) const
{
    QList<DirEntry> result;
    for (const DirEntry& entry : entries) {
        if (entry.isDirectory) {
            DirEntry copy = entry;
            copy.children = filterDirEntries(entry.children);
            if (!copy.children.isEmpty() || dcStatusFilter.isEmpty())
                result.append(std::move(copy));
            continue;
        }
        const bool statusPasses = dcStatusFilter.isEmpty() || dcStatusFilter.contains(entry.status);
        const bool namePasses = dcSearchQuery.isEmpty() || entry.name.contains(dcSearchQuery, Qt::CaseInsensitive);
        if (statusPasses && namePasses)
            result.append(entry);
    }
    return result;
}

// ---- file history -------------------------------------------------------------------

QCoro::Task<> DiffMergeService::loadFileHistory()
{
    if (fhFilePath.isEmpty()) {
        m_fhError = QStringLiteral("Enter a file path to load its history.");
        emit fileHistoryChanged();
        co_return;
    }
    QPointer<DiffMergeService> self(this);
    m_fhIsLoading = true;
    m_fhError.reset();
    m_fhRevisions.clear();
    m_fhRevisionContent.clear();
    m_fhComparisonDiff.reset();
    emit fileHistoryChanged();
    std::optional<HostedRepo> hosted = hostedRepoOf(*this, m_deps);
    if (hosted && !hosted->hasClient())
        hosted.reset();
    if (!m_workingDirectory && !hosted) {
        m_fhError = QStringLiteral("Select a repository first.");
        m_fhIsLoading = false;
        emit fileHistoryChanged();
        co_return;
    }
    const QString folder = m_workingDirectory ? *m_workingDirectory : hosted->path();
    const QString path = fhFilePath;
    QList<FileRevision> revisions;
    try {
        if (m_workingDirectory) {
            revisions = co_await GitShell::fileHistory(path, 200, folder, {});
        } else {
            auto loading = hostedFileHistory(*hosted, path);
            revisions = co_await std::move(loading);
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        const QString prefix = m_workingDirectory ? QString() : hosted->name() + QStringLiteral(" API error: ");
        m_fhError = prefix + QString::fromUtf8(error.what());
        m_fhIsLoading = false;
        emit fileHistoryChanged();
        co_return;
    }
    if (!self)
        co_return;
    m_fhRevisions = revisions;
    emit fileHistoryChanged();
    if (!m_fhRevisions.isEmpty()) {
        co_await loadRevisionContent(m_fhRevisions.first().sha);
        if (!self)
            co_return;
    }
    RecentComparison recent;
    recent.id = freshId();
    recent.tool = DiffMergeTool::FileHistory;
    recent.title = fhFilePath;
    recent.subtitle = QStringLiteral("%1 revisions").arg(m_fhRevisions.size());
    recent.createdAt = time::now();
    recent.leftRef = fhFilePath;
    recent.workingDirPath = folder;
    recent.source = m_workingDirectory ? DiffRepoSource::Local : hosted->source;
    addRecent(recent);
    m_fhIsLoading = false;
    emit fileHistoryChanged();
}

QCoro::Task<> DiffMergeService::loadRevisionContent(QString sha)
{
    QPointer<DiffMergeService> self(this);
    m_fhSelectedSHA = sha;
    m_fhRevisionContent.clear();
    m_fhComparisonDiff.reset();
    m_fhIsLoadingRevision = true;
    emit fileHistoryChanged();
    if (m_workingDirectory) {
        try {
            const QString text = co_await GitShell::show(sha, fhFilePath, *m_workingDirectory, {});
            if (!self)
                co_return;
            m_fhRevisionContent = text;
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            m_fhError = QStringLiteral("Could not load revision: ") + QString::fromStdString(error.what());
        }
    } else if (const auto hosted = hostedRepoOf(*this, m_deps); hosted && hosted->hasClient()) {
        try {
            auto loading = hostedFileText(*hosted, fhFilePath, sha);
            const QString text = co_await std::move(loading);
            if (!self)
                co_return;
            m_fhRevisionContent = text;
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            m_fhError = hosted->name() + QStringLiteral(" API error loading revision: ") + QString::fromUtf8(error.what());
        }
    }
    m_fhIsLoadingRevision = false;
    emit fileHistoryChanged();
}

QCoro::Task<> DiffMergeService::compareRevisions(QString a, QString b)
{
    QPointer<DiffMergeService> self(this);
    m_fhCompareA = a;
    m_fhCompareB = b;
    m_fhComparisonDiff.reset();
    m_fhIsLoadingRevision = true;
    emit fileHistoryChanged();
    // Option-like revisions are refused, like any git failure here, without a message.
    if (m_workingDirectory && !a.startsWith(QLatin1Char('-')) && !b.startsWith(QLatin1Char('-'))) {
        QStringList args{QStringLiteral("diff"), QStringLiteral("--unified=5"), QStringLiteral("--no-color"), a, b,
                         QStringLiteral("--"), fhFilePath};
        QString output;
        try {
            output = co_await GitShell::run(std::move(args), *m_workingDirectory, {});
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        const QList<FileDiff> diffs = DiffEngine::parseUnifiedDiff(output);
        if (!diffs.isEmpty())
            m_fhComparisonDiff = diffs.first();
    } else if (const auto hosted = hostedRepoOf(*this, m_deps); hosted && hosted->hasClient()) {
        const QString path = fhFilePath;
        try {
            auto olderLoad = hostedFileText(*hosted, path, a);
            const QString older = co_await std::move(olderLoad);
            if (!self)
                co_return;
            auto newerLoad = hostedFileText(*hosted, path, b);
            const QString newer = co_await std::move(newerLoad);
            if (!self)
                co_return;
            m_fhComparisonDiff = DiffEngine::diffTexts(older, newer, 3);
        } catch (const std::exception& error) {
            if (!self)
                co_return;
            m_fhError = hosted->name() + QStringLiteral(" API error comparing revisions: ") + QString::fromUtf8(error.what());
        }
    }
    m_fhIsLoadingRevision = false;
    emit fileHistoryChanged();
}

// ---- three-way merge -----------------------------------------------------------------

QCoro::Task<> DiffMergeService::loadConflicts()
{
    if (!m_workingDirectory) {
        m_twError = QStringLiteral("Select a repository with active merge conflicts.");
        emit mergeChanged();
        co_return;
    }
    QPointer<DiffMergeService> self(this);
    const QString folder = *m_workingDirectory;
    m_twIsLoading = true;
    m_twError.reset();
    m_twFiles.clear();
    emit mergeChanged();

    const QStringList paths = co_await GitShell::conflictedFiles(folder, {});
    if (!self)
        co_return;
    if (paths.isEmpty()) {
        m_twError = QStringLiteral("No unresolved merge conflicts found in this repository.");
        m_twIsLoading = false;
        emit mergeChanged();
        co_return;
    }
    // Paths that lack our or their stage were deleted on one side: no text to merge.
    QSet<QString> oneSided;
    try {
        QStringList args{QStringLiteral("ls-files"), QStringLiteral("--unmerged")};
        const QString stages = co_await GitShell::run(std::move(args), folder, {});
        QHash<QString, QSet<QChar>> seen;
        for (const QString& line : stages.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            const QStringList fields = line.left(tab).split(QLatin1Char(' '));
            if (tab > 0 && fields.size() == 3 && fields[2].size() == 1)
                seen[line.mid(tab + 1)].insert(fields[2].front());
        }
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (!it.value().contains(QLatin1Char('2')) || !it.value().contains(QLatin1Char('3')))
                oneSided.insert(it.key());
        }
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;

    QList<MergeFile> files;
    for (const QString& path : paths) {
        const QString full = QDir(folder).filePath(path);
        QFuture<std::optional<QString>> reading = QtConcurrent::run([full] { return readConflictText(full); });
        const std::optional<QString> text = co_await reading;
        if (!self)
            co_return;
        MergeFile file;
        file.path = path;
        file.needsManualResolution = !text.has_value() || oneSided.contains(path);
        file.rawContent = text.value_or(QString());
        file.conflictBlocks = parseConflictBlocks(file.rawContent);
        files.append(std::move(file));
    }
    m_twFiles = std::move(files);
    twSelectedPath = m_twFiles.first().path;
    emit mergeChanged();

    const QStringList branches = co_await GitShell::localBranches(folder, {});
    if (!self)
        co_return;
    m_twBranches = branches;
    m_twIsLoading = false;
    emit mergeChanged();
}

void DiffMergeService::setResolution(const QString& path, const QUuid& blockId, ConflictResolution resolution,
                                     const QString& customContent)
{
    for (MergeFile& file : m_twFiles) {
        if (file.path != path)
            continue;
        for (MergeConflictBlock& block : file.conflictBlocks) {
            if (block.id != blockId)
                continue;
            block.resolution = resolution;
            emit mergeChanged();
            block.customContent = customContent;
            emit mergeChanged();
            return;
        }
        return;
    }
}

QCoro::Task<> DiffMergeService::stageResolvedFile(QString path)
{
    if (!m_workingDirectory)
        co_return;
    const QString folder = *m_workingDirectory;
    const auto found = std::find_if(m_twFiles.cbegin(), m_twFiles.cend(), [&](const MergeFile& file) { return file.path == path; });
    if (found == m_twFiles.cend())
        co_return;
    if (!found->needsManualResolution)
        files::writeAtomically(QDir(folder).filePath(path), resolvedText(found->conflictBlocks, found->rawContent).toUtf8());
    co_await GitShell::add(path, folder, {});
}

QCoro::Task<> DiffMergeService::commitResolvedFiles(QString message)
{
    if (!m_workingDirectory)
        co_return;
    const QString folder = *m_workingDirectory;
    const QList<MergeFile> snapshot = m_twFiles;
    for (const MergeFile& file : snapshot) {
        if (file.needsManualResolution)
            continue;
        const bool settled = std::none_of(file.conflictBlocks.begin(), file.conflictBlocks.end(), [](const auto& block) {
            return block.resolution == ConflictResolution::Unresolved;
        });
        if (!settled)
            continue;
        files::writeAtomically(QDir(folder).filePath(file.path), resolvedText(file.conflictBlocks, file.rawContent).toUtf8());
        co_await GitShell::add(file.path, folder, {});
    }
    co_await GitShell::commit(message, folder, {});
}

// ---- file diff ----------------------------------------------------------------------

QCoro::Task<> DiffMergeService::loadFileDiff()
{
    if (fdLeftRef.isEmpty() || fdRightRef.isEmpty()) {
        m_fdError = QStringLiteral("Both references must be set.");
        emit fileDiffChanged();
        co_return;
    }
    QPointer<DiffMergeService> self(this);
    m_fdIsLoading = true;
    m_fdError.reset();
    m_fdDiffs.clear();
    emit fileDiffChanged();

    const QString left = fdLeftRef;
    const QString right = fdRightRef;
    QList<FileDiff> diffs;
    QString title;
    std::optional<QString> workingDirPath = m_workingDirectory;
    DiffRepoSource source = DiffRepoSource::Local;
    auto fail = [this](QString message) {
        m_fdError = std::move(message);
        m_fdIsLoading = false;
        emit fileDiffChanged();
    };
    try {
        if (isFilePath(left) && isFilePath(right)) {
            diffs = DiffEngine::parseUnifiedDiff(co_await GitShell::diffFiles(left, right, {}));
            title = lastComponent(left) + kArrow + lastComponent(right);
        } else if (m_workingDirectory) {
            diffs = DiffEngine::parseUnifiedDiff(co_await GitShell::diff(left, right, 5, *m_workingDirectory, {}));
            title = left + kArrow + right;
        } else if (const auto hosted = hostedRepoOf(*this, m_deps)) {
            HostedComparison result;
            try {
                auto comparing = hostedCompare(*hosted, left, right);
                result = co_await std::move(comparing);
            } catch (const std::exception& error) {
                // GitHub's failures are shown as its client words them.
                const QString what = QString::fromUtf8(error.what());
                if (self)
                    fail(hosted->isGitHub() ? what : QStringLiteral("Bitbucket API error: ") + what);
                co_return;
            }
            diffs = std::move(result.diffs);
            title = left + kArrow + right + QStringLiteral(" (") + hosted->name() + QLatin1Char(')');
            workingDirPath = hosted->path();
            source = hosted->source;
        } else {
            fail(QStringLiteral("Select a repository or provide full file paths."));
            co_return;
        }
    } catch (const GitShell::RefusedArgument& refused) {
        if (self)
            fail(refused.message());
        co_return;
    }
    if (!self)
        co_return;
    m_fdDiffs = std::move(diffs);
    FileDiffStats stats;
    for (const FileDiff& diff : std::as_const(m_fdDiffs)) {
        stats.add += diff.additions;
        stats.del += diff.deletions;
    }
    stats.changes = stats.add + stats.del;
    m_fdStats = stats;
    m_fdTitle = title;
    RecentComparison recent;
    recent.id = freshId();
    recent.tool = DiffMergeTool::FileDiff;
    recent.title = title;
    recent.subtitle = QStringLiteral("+%1 -%2").arg(stats.add).arg(stats.del);
    recent.createdAt = time::now();
    recent.leftRef = left;
    recent.rightRef = right;
    recent.workingDirPath = workingDirPath;
    recent.source = source;
    addRecent(recent);
    m_fdIsLoading = false;
    emit fileDiffChanged();
}

} // namespace pellory::diff
