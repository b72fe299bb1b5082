#pragma once

// The diff and merge section's screens over the shared comparison service:
// the working repository, the file diff and the merge-conflict list with the
// resolver of the selected file. Main thread only; the service outlives it.

#include "tools/devenv/ConflictResolverModel.h"
#include "tools/diff/service/DiffMergeService.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::diff {

class DiffMergeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with its service in C++")

    // "file_diff" or "three_way_merge": the screens this section hosts.
    Q_PROPERTY(QString activeTool READ activeTool WRITE setActiveTool NOTIFY activeToolChanged)
    Q_PROPERTY(QString repositoryTitle READ repositoryTitle NOTIFY repositoryChanged)
    Q_PROPERTY(QString repositoryIcon READ repositoryIcon NOTIFY repositoryChanged)
    Q_PROPERTY(bool repositoryTitleIsPlaceholder READ repositoryTitleIsPlaceholder NOTIFY repositoryChanged)

    Q_PROPERTY(QString leftRef READ leftRef WRITE setLeftRef NOTIFY fileDiffChanged)
    Q_PROPERTY(QString rightRef READ rightRef WRITE setRightRef NOTIFY fileDiffChanged)
    // "sideBySide" or "unified".
    Q_PROPERTY(QString viewMode READ viewMode WRITE setViewMode NOTIFY fileDiffChanged)
    Q_PROPERTY(bool diffLoading READ diffLoading NOTIFY fileDiffChanged)
    Q_PROPERTY(QString diffError READ diffError NOTIFY fileDiffChanged)
    Q_PROPERTY(bool hasDiffError READ hasDiffError NOTIFY fileDiffChanged)
    Q_PROPERTY(QVariantMap diffStats READ diffStats NOTIFY fileDiffChanged)
    // Per file: the header values plus "id", "isBinary" and "hunks" (each a
    // hunk value plus "lines", "pairs" and "contextCount").
    Q_PROPERTY(QVariantList diffFiles READ diffFiles NOTIFY fileDiffChanged)

    Q_PROPERTY(bool conflictsLoading READ conflictsLoading NOTIFY conflictsChanged)
    Q_PROPERTY(QString conflictsError READ conflictsError NOTIFY conflictsChanged)
    // Per file: "path", "unresolvedCount", "needsManual".
    Q_PROPERTY(QVariantList conflictFiles READ conflictFiles NOTIFY conflictsChanged)
    // Files with at least one unresolved block.
    Q_PROPERTY(int conflictBadgeCount READ conflictBadgeCount NOTIFY conflictsChanged)
    Q_PROPERTY(QString selectedConflict READ selectedConflict WRITE selectConflict NOTIFY selectedConflictChanged)
    Q_PROPERTY(pellory::devenv::ConflictResolverModel* resolver READ resolver CONSTANT)
    Q_PROPERTY(bool staging READ staging NOTIFY stagingChanged)
    Q_PROPERTY(QString stageError READ stageError NOTIFY stagingChanged)

public:
    explicit DiffMergeViewModel(DiffMergeService* service, QObject* parent = nullptr);

    // The service the section shares across visits, over the app's settings
    // and hosted clients.
    static DiffMergeService& sharedService();

    [[nodiscard]] QString activeTool() const;
    void setActiveTool(const QString& tool);
    [[nodiscard]] QString repositoryTitle() const;
    [[nodiscard]] QString repositoryIcon() const;
    [[nodiscard]] bool repositoryTitleIsPlaceholder() const;
    Q_INVOKABLE void chooseRepository();

    [[nodiscard]] QString leftRef() const { return m_service->fdLeftRef; }
    void setLeftRef(const QString& ref);
    [[nodiscard]] QString rightRef() const { return m_service->fdRightRef; }
    void setRightRef(const QString& ref);
    [[nodiscard]] QString viewMode() const;
    void setViewMode(const QString& mode);
    [[nodiscard]] bool diffLoading() const { return m_service->fdIsLoading(); }
    [[nodiscard]] QString diffError() const { return m_service->fdError().value_or(QString()); }
    [[nodiscard]] bool hasDiffError() const { return m_service->fdError().has_value(); }
    [[nodiscard]] QVariantMap diffStats() const;
    [[nodiscard]] QVariantList diffFiles() const { return m_diffFiles; }
    Q_INVOKABLE void loadFileDiff();
    Q_INVOKABLE void chooseRef(int side);
    Q_INVOKABLE void swapRefs();

    [[nodiscard]] bool conflictsLoading() const { return m_service->twIsLoading(); }
    [[nodiscard]] QString conflictsError() const { return m_service->twError().value_or(QString()); }
    [[nodiscard]] QVariantList conflictFiles() const;
    [[nodiscard]] int conflictBadgeCount() const;
    [[nodiscard]] QString selectedConflict() const { return m_service->twSelectedPath.value_or(QString()); }
    void selectConflict(const QString& path);
    [[nodiscard]] devenv::ConflictResolverModel* resolver() { return &m_resolver; }
    [[nodiscard]] bool staging() const { return m_staging; }
    [[nodiscard]] QString stageError() const { return m_stageError; }
    Q_INVOKABLE void loadConflicts();
    // Writes the resolved file, stages it and reads the conflict list again.
    Q_INVOKABLE void stageFile(const QString& path);
    QCoro::Task<> stage(QString path);

signals:
    void activeToolChanged();
    void repositoryChanged();
    void fileDiffChanged();
    void conflictsChanged();
    void selectedConflictChanged();
    void stagingChanged();

private:
    void rebuildDiffFiles();
    void showSelectedConflict();
    void resolverChanged();

    QPointer<DiffMergeService> m_service;
    devenv::ConflictResolverModel m_resolver;
    QVariantList m_diffFiles;
    bool m_syncing = false;
    bool m_staging = false;
    QString m_stageError;
};

} // namespace pellory::diff
