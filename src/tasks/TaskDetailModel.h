#pragma once

#include "tasks/TaskRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pellory::data {
class LocalTaskService;
}

namespace pellory::tasks {

class KanbanViewModel;

// State of the detail editor for one board item. Only user edits write:
// loading sets the fields without storing anything, and a title is saved
// 0.5 s after the last change that differs from what is held.
class TaskDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the board")

    Q_PROPERTY(QVariantMap issue READ issueVariant CONSTANT)
    Q_PROPERTY(bool isLocal READ isLocal CONSTANT)
    Q_PROPERTY(QString currentTitle READ currentTitle WRITE setCurrentTitle NOTIFY changed)
    Q_PROPERTY(QString currentBody READ currentBody WRITE setCurrentBody NOTIFY changed)
    Q_PROPERTY(int currentPriority READ currentPriority NOTIFY changed)
    Q_PROPERTY(QString currentColumn READ currentColumn NOTIFY changed)
    Q_PROPERTY(QString currentEffort READ currentEffort NOTIFY changed)
    Q_PROPERTY(QString assigneeDisplayName READ assigneeDisplayName NOTIFY changed)
    Q_PROPERTY(QStringList currentTags READ currentTags NOTIFY changed)
    Q_PROPERTY(QVariantList columnOptions READ columnOptions CONSTANT)

public:
    static constexpr int titleSaveDelayMs = 500;

    TaskDetailModel(UnifiedIssue issue, KanbanViewModel* board, data::LocalTaskService* tasks, QObject* parent = nullptr);

    // The row's fields; reading writes nothing.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();

    [[nodiscard]] QVariantMap issueVariant() const;
    [[nodiscard]] bool isLocal() const { return m_localTaskId.has_value(); }
    [[nodiscard]] const std::optional<QString>& localTaskId() const { return m_localTaskId; }
    [[nodiscard]] QString currentTitle() const { return m_title; }
    void setCurrentTitle(const QString& title);
    Q_INVOKABLE void saveTitleNow();
    [[nodiscard]] QString currentBody() const { return m_body; }
    void setCurrentBody(const QString& body);
    Q_INVOKABLE void saveBody();
    [[nodiscard]] int currentPriority() const { return data::rawValue(m_priority); }
    Q_INVOKABLE void selectPriority(int priority);
    [[nodiscard]] QString currentColumn() const { return m_column; }
    Q_INVOKABLE void selectColumn(const QString& columnId);
    [[nodiscard]] QString currentEffort() const { return m_effort ? data::rawValue(*m_effort) : QString(); }
    Q_INVOKABLE void selectEffort(const QString& effort);
    // "" for none, "self" for the user; anything else is an agent id.
    Q_INVOKABLE void selectAssignee(const QString& assignee);
    [[nodiscard]] QString assigneeDisplayName() const;
    [[nodiscard]] QStringList currentTags() const { return m_tags; }
    // False when the tag is empty after trimming or already present.
    Q_INVOKABLE bool addTag(const QString& text);
    Q_INVOKABLE void removeTag(const QString& tag);
    [[nodiscard]] QVariantList columnOptions() const;

    // Spaces and tabs trimmed, lower case, spaces as "-".
    [[nodiscard]] static QString normalizedTag(const QString& text);

signals:
    void changed();

private:
    void writeTitle(const QString& title);

    UnifiedIssue m_issue;
    QPointer<KanbanViewModel> m_board;
    data::LocalTaskService* m_tasks;
    std::optional<QString> m_localTaskId;
    QString m_title;
    QString m_body;
    TaskPriority m_priority = TaskPriority::medium;
    QString m_column;
    std::optional<TaskEffort> m_effort;
    std::optional<QString> m_assignee;
    std::optional<TaskAssignee> m_assignedTo;
    QStringList m_tags;
    QTimer m_titleSave;
    QString m_pendingTitle;
};

} // namespace pellory::tasks
