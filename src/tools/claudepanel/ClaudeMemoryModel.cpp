#include "tools/claudepanel/ClaudeMemoryModel.h"

#include "tools/claudepanel/ClaudeFolders.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace pellory::claude {

namespace {
const QString mainFile = u"MEMORY.md"_s;
}

ClaudeMemoryModel::ClaudeMemoryModel(QObject* parent)
    : QObject(parent)
{
}

void ClaudeMemoryModel::setService(ClaudePanelService* service)
{
    if (service == m_service)
        return;
    if (m_service)
        m_service->disconnect(this);
    m_service = service;
    if (m_service)
        connect(m_service, &ClaudePanelService::projectsChanged, this, &ClaudeMemoryModel::filesChanged);
    emit serviceChanged();
    reset();
}

void ClaudeMemoryModel::setFolderName(const QString& folderName)
{
    if (folderName == m_folderName)
        return;
    m_folderName = folderName;
    emit folderNameChanged();
    reset();
}

bool ClaudeMemoryModel::hasMemory() const
{
    if (!m_service)
        return false;
    const auto project = m_service->project(m_folderName);
    return project && project->hasMemory;
}

void ClaudeMemoryModel::reset()
{
    m_memoryFiles.clear();
    m_selectedFile.reset();
    m_selectedFileContent.reset();
    m_isEditing = false;
    m_editContent.clear();
    m_isSaving = false;
    m_saveError.reset();
    emit filesChanged();
    emit selectionChanged();
    emit editingChanged();
    emit editContentChanged();
    emit savingChanged();
    emit saveErrorChanged();
}

QVariantList ClaudeMemoryModel::memoryFileRows() const
{
    QVariantList rows;
    for (const QString& name : m_memoryFiles)
        rows.append(QVariantMap{{u"name"_s, name}, {u"icon"_s, fileIcon(name)}, {u"isMain"_s, name == mainFile}});
    return rows;
}

QString ClaudeMemoryModel::selectedFileName() const
{
    return m_selectedFile.value_or(QString());
}

void ClaudeMemoryModel::setEditContent(const QString& text)
{
    if (text == m_editContent)
        return;
    m_editContent = text;
    emit editContentChanged();
}

void ClaudeMemoryModel::setEditing(bool editing)
{
    if (editing == m_isEditing)
        return;
    m_isEditing = editing;
    emit editingChanged();
}

void ClaudeMemoryModel::setSaveError(const std::optional<QString>& error)
{
    if (error == m_saveError)
        return;
    m_saveError = error;
    emit saveErrorChanged();
}

void ClaudeMemoryModel::loadFiles()
{
    m_memoryFiles.clear();
    if (m_service) {
        for (const QString& path : m_service->listMemoryFiles(m_folderName))
            m_memoryFiles.append(QFileInfo(path).fileName());
    }
    emit filesChanged();
    if (m_memoryFiles.contains(mainFile))
        m_selectedFile = mainFile;
    else
        m_selectedFile.reset();
    loadSelectedFile();
}

void ClaudeMemoryModel::loadSelectedFile()
{
    if (!m_selectedFile) {
        m_selectedFileContent.reset();
        emit selectionChanged();
        return;
    }
    m_selectedFileContent = m_service ? m_service->readMemoryFile(m_folderName, *m_selectedFile) : std::nullopt;
    emit selectionChanged();
    setEditing(false);
    setSaveError(std::nullopt);
}

void ClaudeMemoryModel::selectFile(const QString& fileName)
{
    m_selectedFile = fileName;
    loadSelectedFile();
}

void ClaudeMemoryModel::startEditing()
{
    if (!canEdit())
        return;
    setEditContent(*m_selectedFileContent);
    setEditing(true);
}

void ClaudeMemoryModel::cancelEditing()
{
    setEditing(false);
    setSaveError(std::nullopt);
}

void ClaudeMemoryModel::saveEdit()
{
    if (!m_selectedFile || !m_service || !m_isEditing)
        return;
    m_isSaving = true;
    emit savingChanged();
    setSaveError(std::nullopt);
    try {
        m_service->saveMemoryFile(m_folderName, *m_selectedFile, m_editContent);
        m_selectedFileContent = m_editContent;
        emit selectionChanged();
        setEditing(false);
    } catch (const std::exception& error) {
        setSaveError(QString::fromUtf8(error.what()));
    }
    m_isSaving = false;
    emit savingChanged();
}

void ClaudeMemoryModel::copyContent()
{
    if (!m_selectedFileContent)
        return;
    if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(*m_selectedFileContent);
    }
}

QString ClaudeMemoryModel::fileIcon(const QString& fileName)
{
    if (fileName == mainFile)
        return u"brain.head.profile"_s;
    if (fileName.startsWith("feedback_"_L1))
        return u"bubble.left.fill"_s;
    if (fileName.startsWith("project_"_L1))
        return u"folder.fill"_s;
    if (fileName.startsWith("reference_"_L1))
        return u"link"_s;
    if (fileName.startsWith("user_"_L1))
        return u"person.fill"_s;
    return u"doc.text"_s;
}

} // namespace pellory::claude
