#pragma once

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pellory::data {
class HVDatabase;
}

namespace pellory::tasks {

class ChecklistService;
class TaskCommentService;

// The checklist block of the detail panel. Each change goes to the service
// and into the shown list at once; the list is never read back after a write.
class ChecklistSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail panel")

    Q_PROPERTY(QVariantList items READ itemsVariant NOTIFY itemsChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY itemsChanged)
    Q_PROPERTY(int total READ total NOTIFY itemsChanged)
    Q_PROPERTY(QString newItemText READ newItemText WRITE setNewItemText NOTIFY newItemTextChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY newItemTextChanged)

public:
    ChecklistSectionModel(QString taskId, ChecklistService& service, QObject* parent = nullptr);

    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void addItem();
    Q_INVOKABLE void toggle(const QString& itemId);
    Q_INVOKABLE void deleteItem(const QString& itemId);

    [[nodiscard]] const QList<data::HVChecklistItem>& items() const { return m_items; }
    [[nodiscard]] QVariantList itemsVariant() const;
    [[nodiscard]] int doneCount() const;
    [[nodiscard]] int total() const { return int(m_items.size()); }
    [[nodiscard]] QString newItemText() const { return m_newItemText; }
    void setNewItemText(const QString& text);
    [[nodiscard]] bool canAdd() const;

signals:
    void itemsChanged();
    void newItemTextChanged();

private:
    QString m_taskId;
    ChecklistService& m_service;
    QList<data::HVChecklistItem> m_items;
    QString m_newItemText;
};

// The comment thread of the detail panel: read once, a sent comment is
// appended at once and never read back.
class CommentsSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail panel")

    Q_PROPERTY(QVariantList comments READ commentsVariant NOTIFY commentsChanged)
    Q_PROPERTY(int count READ count NOTIFY commentsChanged)
    Q_PROPERTY(QString newCommentText READ newCommentText WRITE setNewCommentText NOTIFY newCommentTextChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY newCommentTextChanged)

public:
    CommentsSectionModel(QString taskId, TaskCommentService& service, QObject* parent = nullptr);

    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void addComment();

    // "just now", "<n>m ago", "<n>h ago", "<n>d ago" up to 29 days, then "MMM d".
    [[nodiscard]] static QString relativeTime(const QDateTime& date, const QDateTime& now);

    [[nodiscard]] const QList<data::HVTaskComment>& comments() const { return m_comments; }
    [[nodiscard]] QVariantList commentsVariant() const;
    [[nodiscard]] int count() const { return int(m_comments.size()); }
    [[nodiscard]] QString newCommentText() const { return m_newCommentText; }
    void setNewCommentText(const QString& text);
    [[nodiscard]] bool canSend() const;

signals:
    void commentsChanged();
    void newCommentTextChanged();

private:
    QString m_taskId;
    TaskCommentService& m_service;
    QList<data::HVTaskComment> m_comments;
    QString m_newCommentText;
};

// The custom-field block of the detail panel: one editor per defined field.
// Editors change `values`; only the user's saves write, loaded values never.
class CustomFieldsSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail panel")

    // {id, name, type, options, value, selected, checked, date} per field, in order.
    Q_PROPERTY(QVariantList fields READ fieldsVariant NOTIFY fieldsChanged)

public:
    CustomFieldsSectionModel(QString taskId, data::HVDatabase& database, QObject* parent = nullptr);

    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();

    // The shown text of a field; nothing is written.
    Q_INVOKABLE void setText(const QString& fieldId, const QString& text);
    // Writes the field's held text ("" removes the stored value).
    Q_INVOKABLE void save(const QString& fieldId);
    Q_INVOKABLE void setTextAndSave(const QString& fieldId, const QString& text);
    // A multi-select chip: removes every occurrence or appends it, then saves.
    Q_INVOKABLE void toggleOption(const QString& fieldId, const QString& option);
    Q_INVOKABLE void setChecked(const QString& fieldId, bool checked);
    Q_INVOKABLE void setDate(const QString& fieldId, const QDateTime& date);

    // A stored number of seconds since 1970 as a moment; anything else is now.
    [[nodiscard]] static QDateTime dateValue(const QString& text);

    [[nodiscard]] const QList<data::HVCustomField>& fields() const { return m_fields; }
    [[nodiscard]] const QHash<QString, QString>& values() const { return m_values; }
    [[nodiscard]] QVariantList fieldsVariant() const;

signals:
    void fieldsChanged();

private:
    QString m_taskId;
    data::HVDatabase& m_database;
    QList<data::HVCustomField> m_fields;
    QHash<QString, QString> m_values;
};

} // namespace pellory::tasks
