#pragma once

// The memory tab of one project: its Markdown memory files, the one shown,
// and editing, saving and copying it. The service does the file work.

#include "tools/claudepanel/ClaudePanelService.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <qqmlregistration.h>

#include <optional>

namespace pellory::claude {

class ClaudeMemoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::claude::ClaudePanelService* service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(QString folderName READ folderName WRITE setFolderName NOTIFY folderNameChanged)
    Q_PROPERTY(bool hasMemory READ hasMemory NOTIFY filesChanged)
    // {name, icon, isMain}
    Q_PROPERTY(QVariantList memoryFiles READ memoryFileRows NOTIFY filesChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY filesChanged)
    Q_PROPERTY(QString selectedFile READ selectedFileName NOTIFY selectionChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedFileContent READ contentText NOTIFY selectionChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingChanged)
    Q_PROPERTY(QString editContent READ editContent WRITE setEditContent NOTIFY editContentChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY savingChanged)
    Q_PROPERTY(QString saveError READ saveErrorText NOTIFY saveErrorChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY selectionChanged)

public:
    explicit ClaudeMemoryModel(QObject* parent = nullptr);

    [[nodiscard]] ClaudePanelService* service() const { return m_service; }
    void setService(ClaudePanelService* service);
    [[nodiscard]] QString folderName() const { return m_folderName; }
    // Another project starts from nothing: no list, selection or edit carries over.
    void setFolderName(const QString& folderName);
    [[nodiscard]] bool hasMemory() const;

    [[nodiscard]] const QStringList& memoryFiles() const { return m_memoryFiles; }
    [[nodiscard]] QVariantList memoryFileRows() const;
    [[nodiscard]] int fileCount() const { return int(m_memoryFiles.size()); }
    [[nodiscard]] const std::optional<QString>& selectedFile() const { return m_selectedFile; }
    [[nodiscard]] QString selectedFileName() const;
    [[nodiscard]] const std::optional<QString>& selectedFileContent() const { return m_selectedFileContent; }
    [[nodiscard]] bool hasContent() const { return m_selectedFileContent.has_value(); }
    [[nodiscard]] QString contentText() const { return m_selectedFileContent.value_or(QString()); }
    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    [[nodiscard]] QString editContent() const { return m_editContent; }
    void setEditContent(const QString& text);
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] const std::optional<QString>& saveError() const { return m_saveError; }
    [[nodiscard]] QString saveErrorText() const { return m_saveError.value_or(QString()); }
    // Editing, and so saving, needs text that was read: an unreadable file is
    // never replaced by an empty one.
    [[nodiscard]] bool canEdit() const { return m_selectedFile && m_selectedFileContent; }

    Q_INVOKABLE void loadFiles();
    Q_INVOKABLE void selectFile(const QString& fileName);
    Q_INVOKABLE void startEditing();
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void saveEdit();
    Q_INVOKABLE void copyContent();

    // The symbol of a memory file's row.
    Q_INVOKABLE [[nodiscard]] static QString fileIcon(const QString& fileName);

signals:
    void serviceChanged();
    void folderNameChanged();
    void filesChanged();
    void selectionChanged();
    void editingChanged();
    void editContentChanged();
    void savingChanged();
    void saveErrorChanged();

private:
    void loadSelectedFile();
    void reset();
    void setEditing(bool editing);
    void setSaveError(const std::optional<QString>& error);

    QPointer<ClaudePanelService> m_service;
    QString m_folderName;
    QStringList m_memoryFiles; // file names, in listing order
    std::optional<QString> m_selectedFile;
    std::optional<QString> m_selectedFileContent;
    bool m_isEditing = false;
    QString m_editContent;
    bool m_isSaving = false;
    std::optional<QString> m_saveError;
};

} // namespace pellory::claude
