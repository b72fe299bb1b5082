#pragma once

#include "engine/protocol/VaultRecords.h"
#include "tools/vault/ObsidianVaultService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::vault {

// One note in the note sheet: loaded by path, shown, replaced, appended to,
// archived. A failed save, append or archive keeps what was typed.
class ObsidianNoteDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString notePath READ notePath WRITE setNotePath NOTIFY notePathChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QVariantList tags READ tags NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing NOTIFY changed)
    Q_PROPERTY(QString editContent READ editContent WRITE setEditContent NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    Q_PROPERTY(QString appendContent READ appendContent WRITE setAppendContent NOTIFY changed)
    Q_PROPERTY(bool canAppend READ canAppend NOTIFY changed)
    Q_PROPERTY(bool isAppending READ isAppending NOTIFY changed)
    Q_PROPERTY(bool showAppendField READ showAppendField WRITE setShowAppendField NOTIFY changed)
    Q_PROPERTY(bool isArchiving READ isArchiving NOTIFY changed)
    Q_PROPERTY(bool showArchiveConfirm READ showArchiveConfirm WRITE setShowArchiveConfirm NOTIFY changed)
    Q_PROPERTY(bool isObsidianInstalled READ isObsidianInstalled NOTIFY changed)

public:
    explicit ObsidianNoteDetailModel(QObject* parent = nullptr);
    ObsidianNoteDetailModel(ObsidianVaultService* service, QObject* parent);

    [[nodiscard]] QString notePath() const { return m_notePath; }
    void setNotePath(const QString& path);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool hasNote() const { return m_note.has_value(); }
    [[nodiscard]] QString content() const { return m_note ? m_note->content : QString(); }
    [[nodiscard]] QVariantList tags() const;
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString loadError() const { return m_loadError.value_or(QString()); }
    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    void setIsEditing(bool editing);
    [[nodiscard]] QString editContent() const { return m_editContent; }
    void setEditContent(const QString& text);
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] QString saveError() const { return m_saveError.value_or(QString()); }
    [[nodiscard]] QString appendContent() const { return m_appendContent; }
    void setAppendContent(const QString& text);
    [[nodiscard]] bool canAppend() const { return !m_appendContent.trimmed().isEmpty(); }
    [[nodiscard]] bool isAppending() const { return m_isAppending; }
    [[nodiscard]] bool showAppendField() const { return m_showAppendField; }
    void setShowAppendField(bool show);
    [[nodiscard]] bool isArchiving() const { return m_isArchiving; }
    [[nodiscard]] bool showArchiveConfirm() const { return m_showArchiveConfirm; }
    void setShowArchiveConfirm(bool show);
    [[nodiscard]] bool isObsidianInstalled() const;

    QCoro::Task<> loadNote();
    QCoro::Task<> save();
    QCoro::Task<> appendToNote();
    QCoro::Task<> archiveNote();

    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startSave();
    Q_INVOKABLE void startAppend();
    Q_INVOKABLE void startArchive();
    Q_INVOKABLE void startEditing();
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void cancelAppend();
    Q_INVOKABLE void openInObsidian();

signals:
    void notePathChanged();
    void changed();
    // The sheet should close.
    void dismissRequested();

private:
    QPointer<ObsidianVaultService> m_service;
    QString m_notePath;
    std::optional<engine::NoteDetail> m_note;
    bool m_isLoading = false;
    std::optional<QString> m_loadError;
    bool m_isEditing = false;
    QString m_editContent;
    bool m_isSaving = false;
    std::optional<QString> m_saveError;
    QString m_appendContent;
    bool m_isAppending = false;
    bool m_showAppendField = false;
    bool m_isArchiving = false;
    bool m_showArchiveConfirm = false;
};

// The quick-capture sheet: a new note with title, content and tags into one of
// three folders. A failed capture keeps everything typed.
class ObsidianQuickCaptureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString content MEMBER m_content NOTIFY changed)
    Q_PROPERTY(QString tagsText MEMBER m_tagsText NOTIFY changed)
    Q_PROPERTY(QString selectedFolder MEMBER m_selectedFolder NOTIFY changed)
    Q_PROPERTY(QStringList availableFolders READ availableFolders CONSTANT)
    Q_PROPERTY(bool isCapturing READ isCapturing NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool canCapture READ canCapture NOTIFY changed)

public:
    explicit ObsidianQuickCaptureModel(QObject* parent = nullptr);
    ObsidianQuickCaptureModel(ObsidianVaultService* service, QObject* parent);

    [[nodiscard]] static QStringList availableFolders();
    // Comma-separated tags, each trimmed; empty pieces dropped; order and case kept.
    [[nodiscard]] static QList<QString> parseTags(const QString& text);
    [[nodiscard]] bool isCapturing() const { return m_isCapturing; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool canCapture() const { return !m_title.trimmed().isEmpty(); }

    QCoro::Task<> capture();
    Q_INVOKABLE void startCapture();

signals:
    void changed();
    void dismissRequested();

private:
    QPointer<ObsidianVaultService> m_service;
    QString m_title;
    QString m_content;
    QString m_tagsText;
    QString m_selectedFolder = QStringLiteral("00_inbox");
    bool m_isCapturing = false;
    std::optional<QString> m_errorMessage;
};

// The note browser: the folder rows on the left, the paged notes on the right.
class ObsidianNoteBrowserModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList folderRows READ folderRows NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QVariantList noteRows READ noteRows NOTIFY changed)
    Q_PROPERTY(QString contentState READ contentState NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString selectedNotePath MEMBER m_selectedNotePath NOTIFY selectedNoteChanged)

public:
    explicit ObsidianNoteBrowserModel(QObject* parent = nullptr);
    ObsidianNoteBrowserModel(ObsidianVaultService* service, QObject* parent);

    // [{name, icon, count (or -1), depth, isSelected, folder (null for All Notes)}]
    [[nodiscard]] QVariantList folderRows() const;
    [[nodiscard]] QString headerTitle() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QVariantList noteRows() const;
    // "loading", "notes", "blank" or "empty".
    [[nodiscard]] QString contentState() const;
    [[nodiscard]] bool hasMore() const;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void selectFolder(const QVariant& folder);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();

signals:
    void changed();
    void selectedNoteChanged();

private:
    QPointer<ObsidianVaultService> m_service;
    QString m_selectedNotePath;
};

} // namespace pellory::vault
