#pragma once

#include "agents/workspace/WorkspaceFile.h"
#include "agents/workspace/WorkspaceFileEditorViewModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace pellory::agents {

// Browses an agent's workspace folder one folder at a time, creates empty
// files and opens one file at a time in an editor below its row. Works on the
// file system only; nothing of it outlives the panel.
class WorkspaceFileManagerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl workspaceUrl READ workspaceUrl WRITE setWorkspaceUrl NOTIFY locationChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY locationChanged)
    Q_PROPERTY(QVariantList crumbs READ crumbs NOTIFY locationChanged)
    Q_PROPERTY(bool hasCrumbs READ hasCrumbs NOTIFY locationChanged)
    Q_PROPERTY(QVariantList fileList READ fileList NOTIFY filesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY filesChanged)
    Q_PROPERTY(pellory::agents::WorkspaceFileEditorViewModel* editor READ editor NOTIFY filesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool showNewFileAlert READ showNewFileAlert WRITE setShowNewFileAlert NOTIFY stateChanged)
    Q_PROPERTY(QString newFileName READ newFileName WRITE setNewFileName NOTIFY stateChanged)
    Q_PROPERTY(QString discardPrompt READ discardPrompt NOTIFY stateChanged)

public:
    explicit WorkspaceFileManagerViewModel(QObject* parent = nullptr);

    [[nodiscard]] QUrl workspaceUrl() const { return m_workspaceUrl; }
    // Taken once: the panel starts at this root with nothing loaded.
    void setWorkspaceUrl(const QUrl& url);
    [[nodiscard]] QUrl currentDir() const { return m_currentDir; }
    [[nodiscard]] QString currentPath() const { return m_currentDir.toLocalFile(); }
    [[nodiscard]] const QList<QUrl>& pathStack() const { return m_pathStack; }
    [[nodiscard]] QList<QUrl> breadcrumbs() const;
    [[nodiscard]] QVariantList crumbs() const;
    [[nodiscard]] bool hasCrumbs() const { return !m_pathStack.isEmpty(); }
    [[nodiscard]] const QList<WorkspaceFile>& files() const { return m_files; }
    [[nodiscard]] QVariantList fileList() const;
    [[nodiscard]] const std::optional<WorkspaceFile>& selectedFile() const { return m_selectedFile; }
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] WorkspaceFileEditorViewModel* editor() const { return m_editor; }
    [[nodiscard]] bool isLoading() const { return m_loadsRunning > 0; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_errorMessage.has_value(); }
    [[nodiscard]] bool showNewFileAlert() const { return m_showNewFileAlert; }
    void setShowNewFileAlert(bool shown);
    [[nodiscard]] QString newFileName() const { return m_newFileName; }
    void setNewFileName(const QString& name);
    // "Discard unsaved changes to <name>?" while an action waits for the answer, else empty.
    [[nodiscard]] QString discardPrompt() const { return m_discardPrompt; }

    QCoro::Task<> loadFiles();
    // The first showing and "Refresh".
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openFolder(int index);
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void goToCrumb(int index);
    Q_INVOKABLE void toggleSelection(int index);
    Q_INVOKABLE void createFile();
    Q_INVOKABLE void cancelNewFile();
    Q_INVOKABLE void confirmDiscard();
    Q_INVOKABLE void cancelDiscard();
    // Header: shows the current folder as it is; a missing one is not made.
    Q_INVOKABLE void revealCurrentDir() const;
    // Empty state: makes the current folder (with its parents) and shows it.
    Q_INVOKABLE void openCurrentDir() const;

signals:
    void locationChanged();
    void filesChanged();
    void stateChanged();

private:
    // Runs `action` at once, or after the user agrees to drop the open editor's edits.
    void afterDiscardCheck(std::function<void()> action);
    void setSelectedFile(std::optional<WorkspaceFile> file);
    void setError(std::optional<QString> message);

    QUrl m_workspaceUrl;
    QUrl m_currentDir;
    QList<QUrl> m_pathStack;
    QList<WorkspaceFile> m_files;
    std::optional<WorkspaceFile> m_selectedFile;
    QPointer<WorkspaceFileEditorViewModel> m_editor;
    int m_loadsRunning = 0;
    quint64 m_loadGeneration = 0;
    std::optional<QString> m_errorMessage;
    bool m_showNewFileAlert = false;
    QString m_newFileName;
    QString m_discardPrompt;
    std::function<void()> m_pendingAction;
};

} // namespace pellory::agents
