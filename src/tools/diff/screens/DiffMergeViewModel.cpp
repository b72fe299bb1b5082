#include "tools/diff/screens/DiffMergeViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/settings/Settings.h"
#include "integrations/bitbucket/BitbucketService.h"
#include "integrations/github/GitHubService.h"
#include "tools/diff/engine/DiffEngine.h"
#include "tools/diff/views/DiffRowValues.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>

namespace pellory::diff {

namespace {

using HunkResolution = devenv::ConflictHunk::ConflictResolution;

// The open panel: a non-modal file dialog awaited through its signals.
class DialogFilePicker final : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> choose(FilePickerRequest request) override
    {
        auto* dialog = new QFileDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(request.folders ? QFileDialog::Directory : QFileDialog::ExistingFile);
        if (request.folders)
            dialog->setOption(QFileDialog::ShowDirsOnly);
        if (!request.prompt.isEmpty())
            dialog->setLabelText(QFileDialog::Accept, request.prompt);
        dialog->setWindowTitle(request.message);
        QPointer<QFileDialog> guard(dialog);
        dialog->open();
        const int result = co_await qCoro(dialog, &QFileDialog::finished);
        if (!guard || result != QDialog::Accepted || guard->selectedFiles().isEmpty())
            co_return std::nullopt;
        co_return guard->selectedFiles().constFirst();
    }
};

QString toolName(DiffMergeTool tool)
{
    return tool == DiffMergeTool::ThreeWayMerge ? QStringLiteral("three_way_merge") : QStringLiteral("file_diff");
}

bool isUnresolved(const MergeConflictBlock& block)
{
    return block.resolution == ConflictResolution::Unresolved;
}

// The resolver's view of one block, and back.
devenv::ConflictHunk hunkOf(const MergeConflictBlock& block)
{
    devenv::ConflictHunk hunk;
    hunk.id = block.id.toString(QUuid::WithoutBraces);
    hunk.oursLines = block.oursLines;
    hunk.theirsLines = block.theirsLines;
    hunk.contextBefore = block.contextBefore;
    hunk.contextAfter = block.contextAfter;
    switch (block.resolution) {
    case ConflictResolution::Unresolved: hunk.resolution = HunkResolution::unresolved; break;
    case ConflictResolution::Ours: hunk.resolution = HunkResolution::mine; break;
    case ConflictResolution::Theirs: hunk.resolution = HunkResolution::theirs; break;
    case ConflictResolution::Custom:
        hunk.resolution = HunkResolution::aiDecided;
        hunk.aiDecision = block.customContent;
        break;
    case ConflictResolution::Base:
    case ConflictResolution::Both: hunk.resolution = HunkResolution::custom; break;
    }
    return hunk;
}

QVariantList linesOf(const QList<DiffLine>& lines)
{
    QVariantList out;
    out.reserve(lines.size());
    for (const DiffLine& line : lines)
        out << lineValue(line);
    return out;
}

QVariantMap fileValue(const FileDiff& file)
{
    QVariantMap value = fileHeaderValue(file);
    value.insert(QStringLiteral("id"), file.id.toString(QUuid::WithoutBraces));
    value.insert(QStringLiteral("isBinary"), file.isBinary);
    QVariantList hunks;
    for (const DiffHunk& hunk : file.hunks) {
        QVariantMap h = hunkValue(hunk);
        h.insert(QStringLiteral("id"), hunk.id.toString(QUuid::WithoutBraces));
        h.insert(QStringLiteral("fileId"), value.value(QStringLiteral("id")));
        h.insert(QStringLiteral("isCollapsed"), hunk.isCollapsed);
        h.insert(QStringLiteral("lines"), linesOf(hunk.lines));
        const QList<AlignedPair> aligned = hunk.alignedPairs ? *hunk.alignedPairs : DiffEngine::alignSideBySide(hunk);
        QVariantList pairs;
        pairs.reserve(aligned.size());
        for (const AlignedPair& pair : aligned)
            pairs << QVariantMap{{QStringLiteral("left"), pair.left ? QVariant(lineValue(*pair.left)) : QVariant()},
                                 {QStringLiteral("right"), pair.right ? QVariant(lineValue(*pair.right)) : QVariant()}};
        h.insert(QStringLiteral("pairs"), pairs);
        h.insert(QStringLiteral("contextCount"),
                 std::count_if(hunk.lines.begin(), hunk.lines.end(),
                               [](const DiffLine& line) { return line.kind == DiffLineKind::Context; }));
        hunks << h;
    }
    value.insert(QStringLiteral("hunks"), hunks);
    return value;
}

} // namespace

DiffMergeService& DiffMergeViewModel::sharedService()
{
    static DiffMergeService* service = [] {
        DiffMergeService::Dependencies deps;
        deps.settings = &Settings::app();
        deps.picker = std::make_shared<DialogFilePicker>();
        deps.github = &github::GitHubService::shared();
        deps.bitbucket = &bitbucket::BitbucketService::shared();
        return new DiffMergeService(std::move(deps));
    }();
    return *service;
}

DiffMergeViewModel::DiffMergeViewModel(DiffMergeService* service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
    connect(service, &DiffMergeService::activeToolChanged, this, &DiffMergeViewModel::activeToolChanged);
    connect(service, &DiffMergeService::workingRepositoryChanged, this, [this] {
        emit repositoryChanged();
        m_resolver.setWorkingDir(m_service->workingDirectory().value_or(QString()));
    });
    connect(service, &DiffMergeService::fileDiffChanged, this, [this] {
        rebuildDiffFiles();
        emit fileDiffChanged();
    });
    connect(service, &DiffMergeService::mergeChanged, this, [this] {
        emit conflictsChanged();
        if (!m_syncing)
            showSelectedConflict();
    });
    connect(&m_resolver, &devenv::ConflictResolverModel::fileChanged, this, &DiffMergeViewModel::resolverChanged);
    m_resolver.setWorkingDir(service->workingDirectory().value_or(QString()));
    rebuildDiffFiles();
    showSelectedConflict();
}

QString DiffMergeViewModel::activeTool() const
{
    return toolName(m_service->activeTool());
}

void DiffMergeViewModel::setActiveTool(const QString& tool)
{
    m_service->setActiveTool(tool == u"three_way_merge" ? DiffMergeTool::ThreeWayMerge : DiffMergeTool::FileDiff);
}

QString DiffMergeViewModel::repositoryTitle() const
{
    if (!m_service->workingProjectName().isEmpty())
        return m_service->workingProjectName();
    if (!m_service->workingDirectory())
        return QStringLiteral("Select Repository");
    return QFileInfo(*m_service->workingDirectory()).fileName();
}

QString DiffMergeViewModel::repositoryIcon() const
{
    if (m_service->workingDirectory())
        return QStringLiteral("folder.fill");
    if (!m_service->workingGitHubOwner().isEmpty())
        return QStringLiteral("globe");
    if (!m_service->workingBitbucketWorkspace().isEmpty())
        return QStringLiteral("server.rack");
    return QStringLiteral("folder.badge.questionmark");
}

bool DiffMergeViewModel::repositoryTitleIsPlaceholder() const
{
    return !m_service->workingDirectory() && m_service->workingProjectName().isEmpty();
}

void DiffMergeViewModel::chooseRepository()
{
    startDetached("choose the working repository", m_service->chooseWorkingDirectory());
}

void DiffMergeViewModel::setLeftRef(const QString& ref)
{
    if (m_service->fdLeftRef == ref)
        return;
    m_service->fdLeftRef = ref;
    emit fileDiffChanged();
}

void DiffMergeViewModel::setRightRef(const QString& ref)
{
    if (m_service->fdRightRef == ref)
        return;
    m_service->fdRightRef = ref;
    emit fileDiffChanged();
}

QString DiffMergeViewModel::viewMode() const
{
    return m_service->fdViewMode == DiffViewMode::Unified ? QStringLiteral("unified") : QStringLiteral("sideBySide");
}

void DiffMergeViewModel::setViewMode(const QString& mode)
{
    const DiffViewMode wanted = mode == u"unified" ? DiffViewMode::Unified : DiffViewMode::SideBySide;
    if (m_service->fdViewMode == wanted)
        return;
    m_service->fdViewMode = wanted;
    emit fileDiffChanged();
}

QVariantMap DiffMergeViewModel::diffStats() const
{
    const FileDiffStats stats = m_service->fdStats();
    return {{QStringLiteral("add"), stats.add}, {QStringLiteral("del"), stats.del}, {QStringLiteral("changes"), stats.changes}};
}

void DiffMergeViewModel::loadFileDiff()
{
    startDetached("file diff", m_service->loadFileDiff());
}

void DiffMergeViewModel::chooseRef(int side)
{
    startDetached("choose a file to diff", m_service->chooseFileDiffPath(side == 0 ? PickerSide::Left : PickerSide::Right));
}

void DiffMergeViewModel::swapRefs()
{
    const QString left = m_service->fdLeftRef;
    m_service->fdLeftRef = m_service->fdRightRef;
    m_service->fdRightRef = left;
    emit fileDiffChanged();
}

void DiffMergeViewModel::rebuildDiffFiles()
{
    m_diffFiles.clear();
    for (const FileDiff& file : m_service->fdDiffs())
        m_diffFiles << fileValue(file);
}

QVariantList DiffMergeViewModel::conflictFiles() const
{
    QVariantList out;
    for (const MergeFile& file : m_service->twFiles()) {
        out << QVariantMap{{QStringLiteral("path"), file.path},
                           {QStringLiteral("unresolvedCount"),
                            int(std::count_if(file.conflictBlocks.begin(), file.conflictBlocks.end(), isUnresolved))},
                           {QStringLiteral("needsManual"), file.needsManualResolution}};
    }
    return out;
}

int DiffMergeViewModel::conflictBadgeCount() const
{
    const auto& files = m_service->twFiles();
    return int(std::count_if(files.begin(), files.end(), [](const MergeFile& file) {
        return std::any_of(file.conflictBlocks.begin(), file.conflictBlocks.end(), isUnresolved);
    }));
}

void DiffMergeViewModel::selectConflict(const QString& path)
{
    if (m_service->twSelectedPath == path)
        return;
    m_service->twSelectedPath = path;
    m_stageError.clear();
    emit stagingChanged();
    showSelectedConflict();
}

void DiffMergeViewModel::showSelectedConflict()
{
    const auto& files = m_service->twFiles();
    const auto found = std::find_if(files.begin(), files.end(), [&](const MergeFile& file) {
        return m_service->twSelectedPath && file.path == *m_service->twSelectedPath;
    });
    // The first file is shown until the user picks another.
    if (found == files.end() && !files.isEmpty()) {
        m_service->twSelectedPath = files.first().path;
        showSelectedConflict();
        return;
    }
    if (found == files.end())
        m_service->twSelectedPath.reset();
    devenv::ConflictFile file;
    if (found != files.end()) {
        file.fileName = found->path;
        for (const MergeConflictBlock& block : found->conflictBlocks)
            file.hunks << hunkOf(block);
    }
    m_syncing = true;
    m_resolver.setFile(std::move(file));
    m_syncing = false;
    emit selectedConflictChanged();
}

// Carries the resolver's choices into the service, which writes them.
void DiffMergeViewModel::resolverChanged()
{
    if (m_syncing)
        return;
    const devenv::ConflictFile& file = m_resolver.file();
    m_syncing = true;
    for (const devenv::ConflictHunk& hunk : file.hunks) {
        ConflictResolution resolution = ConflictResolution::Unresolved;
        QString custom;
        switch (hunk.resolution) {
        case HunkResolution::unresolved: break;
        case HunkResolution::mine: resolution = ConflictResolution::Ours; break;
        case HunkResolution::theirs: resolution = ConflictResolution::Theirs; break;
        case HunkResolution::aiDecided:
            resolution = ConflictResolution::Custom;
            custom = hunk.aiDecision.value_or(QString());
            break;
        case HunkResolution::custom: continue; // set elsewhere; left as the service has it
        }
        m_service->setResolution(file.fileName, QUuid(hunk.id), resolution, custom);
    }
    m_syncing = false;
}

void DiffMergeViewModel::loadConflicts()
{
    startDetached("load merge conflicts", m_service->loadConflicts());
}

void DiffMergeViewModel::stageFile(const QString& path)
{
    startDetached("stage a resolved file", stage(path));
}

QCoro::Task<> DiffMergeViewModel::stage(QString path)
{
    QPointer<DiffMergeViewModel> self(this);
    m_staging = true;
    m_stageError.clear();
    emit stagingChanged();
    QString failure;
    try {
        co_await m_service->stageResolvedFile(path);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_staging = false;
    m_stageError = failure;
    emit stagingChanged();
    if (failure.isEmpty())
        co_await m_service->loadConflicts();
}

} // namespace pellory::diff
