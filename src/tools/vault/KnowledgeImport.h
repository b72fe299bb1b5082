#pragma once

#include "tools/vault/ObsidianVaultService.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace pellory::vault {

// One Markdown file proposed for the knowledge area; every import gets a new id,
// so importing the same file twice gives two separate reviews.
struct KnowledgeImport {
    QUuid id;
    QString suggestedTitle;
    QString content;
    QList<QString> tags;
};

// The review sheet of one import: title, location, tags, index description and
// confidence, sent to the engine as a new note. A failed add keeps every field.
class KnowledgeImportSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the knowledge drop card")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString tagsText READ tagsText WRITE setTagsText NOTIFY changed)
    Q_PROPERTY(QString subfolder READ subfolder WRITE setSubfolder NOTIFY changed)
    Q_PROPERTY(QString indexDescription READ indexDescription WRITE setIndexDescription NOTIFY changed)
    Q_PROPERTY(double confidence READ confidence WRITE setConfidence NOTIFY changed)
    Q_PROPERTY(QString confidenceHint READ confidenceHint NOTIFY changed)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString previewText READ previewText CONSTANT)
    Q_PROPERTY(bool previewIsEmpty READ previewIsEmpty CONSTANT)
    Q_PROPERTY(QVariantList subfolderOptions READ subfolderOptions CONSTANT)

public:
    static constexpr double confidenceStep = 0.05;
    static constexpr qsizetype previewLength = 600;

    KnowledgeImportSheetModel(KnowledgeImport import, ObsidianVaultService* service, QObject* parent = nullptr);

    [[nodiscard]] const KnowledgeImport& import() const { return m_import; }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] QString tagsText() const { return m_tagsText; }
    void setTagsText(const QString& text);
    // The raw folder value: "02_knowledge/notes", "02_knowledge/synthesis" or "02_knowledge".
    [[nodiscard]] QString subfolder() const { return m_subfolder; }
    void setSubfolder(const QString& folder);
    [[nodiscard]] QString indexDescription() const { return m_indexDescription; }
    void setIndexDescription(const QString& text);
    [[nodiscard]] double confidence() const { return m_confidence; }
    void setConfidence(double value);
    [[nodiscard]] QString confidenceHint() const;
    [[nodiscard]] bool isSubmitting() const { return m_isSubmitting; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] QString previewText() const;
    [[nodiscard]] bool previewIsEmpty() const { return m_import.content.isEmpty(); }
    // [{value, label}] in picker order.
    [[nodiscard]] static QVariantList subfolderOptions();
    // Comma-separated, each piece trimmed of spaces and tabs, empty pieces dropped.
    [[nodiscard]] static QList<QString> splitTags(const QString& text);
    [[nodiscard]] engine::NoteCreatePayload payload() const;

    QCoro::Task<> submit();
    Q_INVOKABLE void startSubmit();
    Q_INVOKABLE void cancel() { emit cancelled(); }

signals:
    void changed();
    // The note exists; carries the title as the field holds it now, untrimmed.
    void succeeded(const QString& title);
    void cancelled();

private:
    KnowledgeImport m_import;
    QPointer<ObsidianVaultService> m_service;
    QString m_title;
    QString m_tagsText;
    QString m_subfolder;
    QString m_indexDescription;
    double m_confidence = 1.0;
    bool m_isSubmitting = false;
    std::optional<QString> m_errorMessage;
};

// The vault hub's drop card: one Markdown file, dropped or browsed, becomes an
// import under review; the status line reports the add or a refused file for a while.
class KnowledgeDropCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString uploadState READ uploadState NOTIFY uploadStateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY uploadStateChanged)
    Q_PROPERTY(KnowledgeImportSheetModel* importSheet READ importSheet NOTIFY importSheetChanged)

public:
    enum class UploadState { idle, success, error };

    explicit KnowledgeDropCardModel(QObject* parent = nullptr);
    KnowledgeDropCardModel(ObsidianVaultService* service, std::chrono::milliseconds statusDuration, QObject* parent);

    [[nodiscard]] static KnowledgeImport parseImport(const QString& text, const QString& baseName);

    // "idle", "success" or "error".
    [[nodiscard]] QString uploadState() const;
    [[nodiscard]] UploadState uploadStateCase() const { return m_state; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] KnowledgeImportSheetModel* importSheet() const { return m_sheet; }

    // The drop zone's drop: the first URL only; true when the drop was taken.
    Q_INVOKABLE bool handleDrop(const QList<QUrl>& urls);
    void handleDroppedURL(const std::optional<QUrl>& url);
    // Reads, parses and presents a file; no extension check (the Browse path).
    QCoro::Task<> importFile(QUrl url);
    Q_INVOKABLE void startImportFile(const QUrl& url);
    void showError(const QString& message);
    void importSucceeded(const QString& title);
    Q_INVOKABLE void cancelImport();

signals:
    void uploadStateChanged();
    void importSheetChanged();

private:
    void setState(UploadState state, const QString& text);
    void presentImport(KnowledgeImport import);
    void clearSheet();

    QPointer<ObsidianVaultService> m_service;
    std::chrono::milliseconds m_statusDuration;
    UploadState m_state = UploadState::idle;
    QString m_statusText;
    KnowledgeImportSheetModel* m_sheet = nullptr;
};

} // namespace pellory::vault
