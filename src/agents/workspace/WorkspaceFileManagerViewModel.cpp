#include "agents/workspace/WorkspaceFileManagerViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/files/AtomicFile.h"
#include "ui/design/UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace pellory::agents {

namespace {

// Why a typed name may not be created below the current folder; empty when it may.
QString refusedName(const QString& name)
{
    if (QDir::isAbsolutePath(name) || name.startsWith(u'~'))
        return QStringLiteral("The name must not be an absolute path.");
    const QStringList segments = name.split(u'/');
    if (segments.contains(QStringLiteral("..")))
        return QStringLiteral("The name must not leave the current folder.");
    return {};
}

} // namespace

WorkspaceFileManagerViewModel::WorkspaceFileManagerViewModel(QObject* parent)
    : QObject(parent)
{
}

void WorkspaceFileManagerViewModel::setWorkspaceUrl(const QUrl& url)
{
    if (url == m_workspaceUrl)
        return;
    m_workspaceUrl = url;
    m_currentDir = url;
    m_pathStack.clear();
    m_files.clear();
    setSelectedFile(std::nullopt);
    emit locationChanged();
    emit filesChanged();
    // A root that arrives after the first showing is listed at once.
    if (m_loadGeneration > 0)
        startLoad();
}

QList<QUrl> WorkspaceFileManagerViewModel::breadcrumbs() const
{
    return QList<QUrl>{m_workspaceUrl} + m_pathStack;
}

QVariantList WorkspaceFileManagerViewModel::crumbs() const
{
    QVariantList list;
    for (qsizetype i = 0; i < m_pathStack.size(); ++i) {
        list.append(QVariantMap{{QStringLiteral("index"), int(i)},
                                {QStringLiteral("name"), m_pathStack.at(i).fileName()},
                                {QStringLiteral("isLast"), i == m_pathStack.size() - 1}});
    }
    return list;
}

QVariantList WorkspaceFileManagerViewModel::fileList() const
{
    QVariantList list;
    const int selected = selectedIndex();
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const WorkspaceFile& file = m_files.at(i);
        list.append(QVariantMap{{QStringLiteral("name"), file.name()},
                                {QStringLiteral("isDirectory"), file.isDirectory},
                                {QStringLiteral("iconName"), file.iconName()},
                                {QStringLiteral("isSelected"), i == selected}});
    }
    return list;
}

int WorkspaceFileManagerViewModel::selectedIndex() const
{
    if (!m_selectedFile)
        return -1;
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i).url == m_selectedFile->url)
            return int(i);
    }
    return -1;
}

void WorkspaceFileManagerViewModel::setShowNewFileAlert(bool shown)
{
    if (shown == m_showNewFileAlert)
        return;
    m_showNewFileAlert = shown;
    emit stateChanged();
}

void WorkspaceFileManagerViewModel::setNewFileName(const QString& name)
{
    if (name == m_newFileName)
        return;
    m_newFileName = name;
    emit stateChanged();
}

void WorkspaceFileManagerViewModel::setError(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    emit stateChanged();
}

// Every new selection, and every reload that keeps one, gets a fresh editor
// that reads the file again; the old one and its unsaved text go.
void WorkspaceFileManagerViewModel::setSelectedFile(std::optional<WorkspaceFile> file)
{
    m_selectedFile = std::move(file);
    if (m_editor)
        m_editor->deleteLater();
    m_editor = nullptr;
    if (m_selectedFile) {
        m_editor = new WorkspaceFileEditorViewModel(*m_selectedFile, this);
        m_editor->startLoad();
    }
    emit filesChanged();
}

QCoro::Task<> WorkspaceFileManagerViewModel::loadFiles()
{
    const quint64 generation = ++m_loadGeneration;
    ++m_loadsRunning;
    m_errorMessage.reset();
    emit stateChanged();
    const QString folder = m_currentDir.toLocalFile();
    QPointer<WorkspaceFileManagerViewModel> self(this);
    QFuture<QList<WorkspaceFile>> listing = QtConcurrent::run([folder] { return listWorkspaceDirectory(folder); });
    QList<WorkspaceFile> files = co_await listing;
    if (!self)
        co_return;
    --m_loadsRunning;
    // Only the newest reload shows: an older one may list a folder left since.
    if (generation == m_loadGeneration) {
        m_files = std::move(files);
        std::optional<WorkspaceFile> kept;
        if (m_selectedFile) {
            for (const WorkspaceFile& file : std::as_const(m_files)) {
                if (file.url == m_selectedFile->url)
                    kept = file;
            }
        }
        setSelectedFile(kept);
    }
    emit stateChanged();
}

void WorkspaceFileManagerViewModel::startLoad()
{
    startDetached("workspace listing", [this] { return loadFiles(); });
}

void WorkspaceFileManagerViewModel::refresh()
{
    afterDiscardCheck([this] { startLoad(); });
}

void WorkspaceFileManagerViewModel::openFolder(int index)
{
    if (index < 0 || index >= m_files.size() || !m_files.at(index).isDirectory)
        return;
    const QUrl folder = m_files.at(index).url;
    afterDiscardCheck([this, folder] {
        m_pathStack.append(folder);
        m_currentDir = folder;
        emit locationChanged();
        setSelectedFile(std::nullopt);
        startLoad();
    });
}

void WorkspaceFileManagerViewModel::goHome()
{
    afterDiscardCheck([this] {
        m_pathStack.clear();
        m_currentDir = m_workspaceUrl;
        emit locationChanged();
        startLoad();
    });
}

void WorkspaceFileManagerViewModel::goToCrumb(int index)
{
    if (index < 0 || index >= m_pathStack.size())
        return;
    afterDiscardCheck([this, index] {
        m_pathStack = m_pathStack.mid(0, index + 1);
        m_currentDir = m_pathStack.last();
        emit locationChanged();
        startLoad();
    });
}

void WorkspaceFileManagerViewModel::toggleSelection(int index)
{
    if (index < 0 || index >= m_files.size() || m_files.at(index).isDirectory)
        return;
    const WorkspaceFile file = m_files.at(index);
    if (m_selectedFile && m_selectedFile->url == file.url) {
        setSelectedFile(std::nullopt);
        return;
    }
    afterDiscardCheck([this, file] { setSelectedFile(file); });
}

void WorkspaceFileManagerViewModel::createFile()
{
    QString name = m_newFileName.trimmed();
    m_newFileName.clear();
    m_showNewFileAlert = false;
    emit stateChanged();
    if (name.isEmpty())
        return;
    if (!name.contains(u'.'))
        name += QStringLiteral(".md");
    afterDiscardCheck([this, name] {
        const QString refusal = refusedName(name);
        if (!refusal.isEmpty()) {
            setError(QStringLiteral("Could not create file: ") + refusal);
            return;
        }
        const QString folder = m_currentDir.toLocalFile();
        const QString target = QDir(folder).filePath(name);
        QDir().mkpath(folder);
        // A taken name is never emptied or replaced.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
            setError(QStringLiteral("Could not create file: A file named \"%1\" already exists.").arg(name));
            return;
        }
        try {
            files::writeAtomically(target, QByteArray());
        } catch (const files::FileWriteError& error) {
            setError(QStringLiteral("Could not create file: ") + QString::fromStdString(error.what()));
            return;
        }
        startLoad();
    });
}

void WorkspaceFileManagerViewModel::cancelNewFile()
{
    m_newFileName.clear();
    m_showNewFileAlert = false;
    emit stateChanged();
}

void WorkspaceFileManagerViewModel::afterDiscardCheck(std::function<void()> action)
{
    if (m_editor && m_editor->isDirty()) {
        m_pendingAction = std::move(action);
        m_discardPrompt = QStringLiteral("Discard unsaved changes to %1?").arg(m_editor->fileName());
        emit stateChanged();
        return;
    }
    action();
}

void WorkspaceFileManagerViewModel::confirmDiscard()
{
    std::function<void()> action = std::exchange(m_pendingAction, {});
    m_discardPrompt.clear();
    emit stateChanged();
    if (action)
        action();
}

void WorkspaceFileManagerViewModel::cancelDiscard()
{
    m_pendingAction = {};
    m_discardPrompt.clear();
    emit stateChanged();
}

void WorkspaceFileManagerViewModel::revealCurrentDir() const
{
    UrlOpener::shared().revealFolder(currentPath());
}

void WorkspaceFileManagerViewModel::openCurrentDir() const
{
    QDir().mkpath(currentPath());
    UrlOpener::shared().revealFolder(currentPath());
}

} // namespace pellory::agents
