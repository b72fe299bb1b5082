#pragma once

#include "agents/workspace/WorkspaceFile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

// Edits one text file of an agent's workspace in place: reads it whole as
// UTF-8, marks the user's edits and writes the whole text back atomically.
// Files that are not text are never read into the editor.
class WorkspaceFileEditorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the workspace file manager")
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(QString iconName READ iconName CONSTANT)
    Q_PROPERTY(bool isEditable READ isEditable CONSTANT)
    Q_PROPERTY(bool isMarkdown READ isMarkdown CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY stateChanged)
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    Q_PROPERTY(bool showPreview READ showPreview WRITE setShowPreview NOTIFY stateChanged)
    Q_PROPERTY(QString loadError READ loadErrorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasLoadError READ hasLoadError NOTIFY stateChanged)
    Q_PROPERTY(QString saveError READ saveErrorText NOTIFY stateChanged)
    Q_PROPERTY(QString previewHtml READ previewHtml NOTIFY textChanged)

public:
    // Larger editable files are not read: a text area of that size would stall the window.
    static constexpr qint64 maxEditableBytes = 5 * 1024 * 1024;

    explicit WorkspaceFileEditorViewModel(WorkspaceFile file, QObject* parent = nullptr);

    [[nodiscard]] static bool isEditableFile(const WorkspaceFile& file);

    [[nodiscard]] const WorkspaceFile& file() const { return m_file; }
    [[nodiscard]] QString fileName() const { return m_file.name(); }
    [[nodiscard]] QString iconName() const { return m_file.iconName(); }
    [[nodiscard]] bool isEditable() const { return isEditableFile(m_file); }
    [[nodiscard]] bool isMarkdown() const;
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] bool isDirty() const { return m_isDirty; }
    [[nodiscard]] bool canSave() const { return m_isDirty && !m_isSaving; }
    [[nodiscard]] bool showPreview() const { return m_showPreview; }
    void setShowPreview(bool on);
    [[nodiscard]] const std::optional<QString>& loadError() const { return m_loadError; }
    [[nodiscard]] bool hasLoadError() const { return m_loadError.has_value(); }
    [[nodiscard]] QString loadErrorText() const { return m_loadError.value_or(QString()); }
    [[nodiscard]] const std::optional<QString>& saveError() const { return m_saveError; }
    [[nodiscard]] QString saveErrorText() const { return m_saveError.value_or(QString()); }
    [[nodiscard]] QString previewHtml() const;

    // The user's edit in the text area; marks the text unsaved.
    Q_INVOKABLE void editText(const QString& text);

    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();
    QCoro::Task<> save();
    Q_INVOKABLE void startSave();

signals:
    void textChanged();
    void stateChanged();

private:
    WorkspaceFile m_file;
    QString m_text;
    bool m_isLoading = false;
    bool m_isSaving = false;
    bool m_isDirty = false;
    bool m_showPreview = false;
    std::optional<QString> m_loadError;
    std::optional<QString> m_saveError;
    // Edits made while a save runs are not in the written text and stay unsaved.
    quint64 m_editCount = 0;
};

} // namespace pellory::agents
