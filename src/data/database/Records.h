#pragma once

// The engine's shared tables as record values: projects, tasks, checklist
// items, comments, custom fields and their values. Rows are read and written
// by column name, in the stored forms that both programs keep.

#include "data/database/DatabaseRow.h"
#include "data/database/TaskTypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace pellory::data {

enum class ProjectSource { local, github, bitbucket };
enum class CustomFieldType { text, longText, number, select, multiSelect, date, checkbox, url };

[[nodiscard]] QString rawValue(ProjectSource source);
[[nodiscard]] std::optional<ProjectSource> projectSourceFromRaw(QStringView raw);
[[nodiscard]] QString rawValue(CustomFieldType type);
[[nodiscard]] std::optional<CustomFieldType> customFieldTypeFromRaw(QStringView raw);
[[nodiscard]] const QList<CustomFieldType>& allCustomFieldTypes();

// One column of an encoded record: its name and the value to bind.
struct StoredColumn {
    QString name;
    QVariant value;
};
using StoredColumns = QList<StoredColumn>;

struct HVProject {
    QString id;
    QString name;
    QString description;
    QString folderPath;
    bool gitEnabled = false;
    ProjectSource source = ProjectSource::local;
    std::optional<QString> remoteURL;
    QDateTime createdAt;
    QDateTime updatedAt;
    QString colorHex;
    ProjectStatus status = ProjectStatus::active;
    std::optional<QString> vercelProjectId;
    std::optional<QString> vercelConnectionId;
    std::optional<QString> railwayProjectId;
    std::optional<QString> netlifyProjectId;
    std::optional<QString> firebaseProjectId;

    static QString tableName() { return QStringLiteral("projects"); }
    [[nodiscard]] static HVProject fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;

    // (owner, repository) of a GitHub remote, from an address on GitHub's host
    // or the SSH form "git@github.com:owner/repo.git".
    [[nodiscard]] std::optional<std::pair<QString, QString>> githubFullName() const;
    // (workspace, repository) of a Bitbucket remote.
    [[nodiscard]] std::optional<std::pair<QString, QString>> bitbucketFullName() const;

    friend bool operator==(const HVProject&, const HVProject&) = default;
};

struct HVTask {
    QString id;
    std::optional<QString> projectId;
    QString title;
    QString body;
    QString columnId;
    qint64 priority = 1;
    QStringList labels;
    std::optional<QString> assignee;
    QString source = QStringLiteral("local");
    std::optional<qint64> remoteNumber;
    std::optional<QString> remoteRepo;
    std::optional<QString> url;
    QDateTime createdAt;
    QDateTime updatedAt;
    QStringList tags;
    std::optional<QDateTime> dueDate;
    std::optional<TaskAssignee> assignedTo;
    std::optional<TaskAssignee> createdBy;
    std::optional<TaskEffort> effort;
    std::optional<QString> aiContext;
    std::optional<ReviewStatus> reviewStatus;

    static QString tableName() { return QStringLiteral("tollan_tasks"); }
    [[nodiscard]] static HVTask fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;

    [[nodiscard]] UnifiedIssue toUnifiedIssue() const;

    friend bool operator==(const HVTask&, const HVTask&) = default;
};

struct HVChecklistItem {
    QString id;
    QString taskId;
    QString text;
    bool isDone = false;
    qint64 order = 0;
    QDateTime createdAt;

    static QString tableName() { return QStringLiteral("checklist_items"); }
    [[nodiscard]] static HVChecklistItem fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;

    friend bool operator==(const HVChecklistItem&, const HVChecklistItem&) = default;
};

struct HVTaskComment {
    QString id;
    QString taskId;
    TaskAssignee author = TaskAssignee::human;
    std::optional<QString> authorName;
    QString text;
    QDateTime createdAt;

    static QString tableName() { return QStringLiteral("task_comments"); }
    [[nodiscard]] static HVTaskComment fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;

    friend bool operator==(const HVTaskComment&, const HVTaskComment&) = default;
};

struct HVCustomField {
    QString id;
    QString name;
    CustomFieldType fieldType = CustomFieldType::text;
    QStringList options;
    qint64 order = 0;
    bool showOnCard = false;
    bool isRequired = false;
    std::optional<QString> defaultValue;
    QDateTime createdAt;

    static QString tableName() { return QStringLiteral("custom_fields"); }
    [[nodiscard]] static HVCustomField fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;

    friend bool operator==(const HVCustomField&, const HVCustomField&) = default;
};

struct HVCustomFieldValue {
    QString id;
    QString taskId;
    QString fieldId;
    QString value;

    static QString tableName() { return QStringLiteral("custom_field_values"); }
    [[nodiscard]] static HVCustomFieldValue fromRow(const DatabaseRow& row);
    [[nodiscard]] StoredColumns encode() const;

    friend bool operator==(const HVCustomFieldValue&, const HVCustomFieldValue&) = default;
};

// Bind values in the stored forms. A present text is never bound as NULL,
// even when empty; an absent optional is.
[[nodiscard]] QVariant storedText(const QString& text);
[[nodiscard]] QVariant storedText(const std::optional<QString>& text);
[[nodiscard]] QVariant storedInteger(qint64 value);
[[nodiscard]] QVariant storedInteger(const std::optional<qint64>& value);
[[nodiscard]] QVariant storedBoolean(bool value);
[[nodiscard]] QVariant storedDate(const QDateTime& date);
[[nodiscard]] QVariant storedDate(const std::optional<QDateTime>& date);
[[nodiscard]] QVariant storedList(const QStringList& list);
[[nodiscard]] QVariant storedNull();

} // namespace pellory::data

// Plain values of Qt types: lists may move them with memmove when they grow.
Q_DECLARE_TYPEINFO(pellory::data::HVProject, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::data::HVTask, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::data::HVChecklistItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::data::HVTaskComment, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::data::HVCustomField, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::data::HVCustomFieldValue, Q_RELOCATABLE_TYPE);
