#pragma once

#include "data/database/EnvVaultRecords.h"
#include "data/database/Records.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace pellory {
class TaskHandle;
}

namespace pellory::envvault {

class EnvVaultService;
class VaultClipboard;

// The detail pane of one entry: the masked value with reveal, copy and hide,
// edit mode for name, description, secret flag, tags and project links, the
// links with their suggestions, and the audit trail. Showing another entry
// starts every part of it afresh.
class EnvVaultEntryDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap entry READ entryRow NOTIFY entryChanged)
    Q_PROPERTY(bool hasEntry READ hasEntry NOTIFY entryChanged)
    Q_PROPERTY(QString revealedValue READ revealedValue NOTIFY valueChanged)
    Q_PROPERTY(bool isRevealed READ isRevealed NOTIFY valueChanged)
    Q_PROPERTY(bool isRevealing READ isRevealing NOTIFY valueChanged)
    Q_PROPERTY(QString maskedValue READ maskedValue CONSTANT)
    Q_PROPERTY(QString copyTitle READ copyTitle NOTIFY copyChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editChanged)
    Q_PROPERTY(bool isSavingEdit READ isSavingEdit NOTIFY editChanged)
    Q_PROPERTY(QString editName READ editName NOTIFY editChanged)
    Q_PROPERTY(QString editDescription READ editDescription WRITE setEditDescription NOTIFY editChanged)
    Q_PROPERTY(bool editIsSecret READ editIsSecret WRITE setEditIsSecret NOTIFY editChanged)
    Q_PROPERTY(QStringList editTags READ editTags NOTIFY editChanged)
    Q_PROPERTY(QString editTagInput READ editTagInput WRITE setEditTagInput NOTIFY editChanged)
    Q_PROPERTY(bool canSaveEdit READ canSaveEdit NOTIFY editChanged)
    Q_PROPERTY(QString editError READ editError NOTIFY editChanged)
    Q_PROPERTY(QVariantList confirmedLinks READ confirmedLinkRows NOTIFY linksChanged)
    Q_PROPERTY(QVariantList suggestedLinks READ suggestedLinkRows NOTIFY linksChanged)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY linksChanged)
    Q_PROPERTY(QVariantList history READ historyRows NOTIFY historyChanged)
public:
    explicit EnvVaultEntryDetailModel(QObject* parent = nullptr);
    EnvVaultEntryDetailModel(EnvVaultService* service, VaultClipboard* clipboard, QObject* parent);
    ~EnvVaultEntryDetailModel() override;

    // Shows the entry; another id than the shown one resets the pane and loads.
    void setEntry(const data::EnvVaultEntry& entry);
    // The same for an id among the service's entries (none: nothing shown).
    Q_INVOKABLE void showEntry(const QString& id);

    [[nodiscard]] QVariantMap entryRow() const;
    [[nodiscard]] bool hasEntry() const { return m_entry.has_value(); }
    [[nodiscard]] QString revealedValue() const { return m_revealed.value_or(QString()); }
    [[nodiscard]] bool isRevealed() const { return m_revealed.has_value(); }
    [[nodiscard]] bool isRevealing() const { return m_isRevealing; }
    [[nodiscard]] static QString maskedValue();
    [[nodiscard]] QString copyTitle() const;
    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    [[nodiscard]] bool isSavingEdit() const { return m_isSavingEdit; }
    [[nodiscard]] QString editName() const { return m_editName; }
    [[nodiscard]] QString editDescription() const { return m_editDescription; }
    void setEditDescription(const QString& text);
    [[nodiscard]] bool editIsSecret() const { return m_editIsSecret; }
    void setEditIsSecret(bool secret);
    [[nodiscard]] QStringList editTags() const { return m_editTags; }
    [[nodiscard]] QString editTagInput() const { return m_editTagInput; }
    void setEditTagInput(const QString& text);
    [[nodiscard]] bool canSaveEdit() const;
    [[nodiscard]] QString editError() const { return m_editError; }
    [[nodiscard]] QVariantList confirmedLinkRows() const;
    [[nodiscard]] QVariantList suggestedLinkRows() const;
    [[nodiscard]] QVariantList projectChoices() const;
    [[nodiscard]] QVariantList historyRows() const;
    [[nodiscard]] const QSet<QString>& editLinkedProjectIds() const { return m_editLinkedProjectIds; }

    // The name field as the user typed it: normalised.
    Q_INVOKABLE void typeName(const QString& text);
    Q_INVOKABLE void reveal();
    Q_INVOKABLE void hide();
    Q_INVOKABLE void copyValue();
    Q_INVOKABLE void startEditing();
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void saveEdits();
    Q_INVOKABLE void addTag();
    Q_INVOKABLE void removeTag(const QString& tag);
    Q_INVOKABLE void toggleProject(const QString& projectId);
    Q_INVOKABLE void confirmSuggestion(const QString& linkId);
    Q_INVOKABLE void removeLink(const QString& linkId);
    Q_INVOKABLE void deleteVariable();
    Q_INVOKABLE void rotated();
    // The name a link shows: its project's, else its label, else "Unknown".
    [[nodiscard]] QString projectName(const data::EnvVaultProjectLink& link) const;

    QCoro::Task<> load();
    QCoro::Task<> revealNow();
    QCoro::Task<> saveEditsNow();
    QCoro::Task<> loadLinks();

signals:
    void entryChanged();
    void valueChanged();
    void copyChanged();
    void editChanged();
    void linksChanged();
    void historyChanged();
    void deleted();

private:
    [[nodiscard]] QList<data::EnvVaultProjectLink> linksWhere(bool autoDetected) const;
    [[nodiscard]] QVariantMap linkRow(const data::EnvVaultProjectLink& link) const;
    [[nodiscard]] const data::HVProject* projectWithId(const std::optional<QString>& id) const;
    QCoro::Task<> loadHistory();
    QCoro::Task<> loadProjects();
    void reset();

    EnvVaultService* m_service;
    VaultClipboard* m_clipboard;
    std::optional<data::EnvVaultEntry> m_entry;
    std::optional<QString> m_revealed;
    bool m_isRevealing = false;
    bool m_clipboardCleared = false;
    QList<data::EnvVaultProjectLink> m_links;
    QList<data::EnvVaultHistory> m_history;
    QList<data::HVProject> m_projects;
    bool m_isEditing = false;
    bool m_isSavingEdit = false;
    QString m_editName;
    QString m_editDescription;
    bool m_editIsSecret = true;
    QStringList m_editTags;
    QString m_editTagInput;
    QSet<QString> m_editLinkedProjectIds;
    QString m_editError;
    std::unique_ptr<TaskHandle> m_load;
    int m_generation = 0; // bumps with each entry shown: late answers for an earlier one are dropped
};

} // namespace pellory::envvault
