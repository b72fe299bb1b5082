#pragma once

#include "tasks/TaskRecords.h"

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pellory::data {
class HVDatabase;
class LocalTaskService;
}
namespace pellory::projects {
class ProjectSource;
}
namespace pellory::agents {
class AgentsViewModel;
}

namespace pellory::tasks {

class ChecklistService;
class TaskCommentService;
class ChecklistSectionModel;
class CommentsSectionModel;
class CustomFieldsSectionModel;
class KanbanViewModel;
class SprintService;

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
    Q_PROPERTY(QObject* checklist READ checklist CONSTANT)
    Q_PROPERTY(QObject* comments READ comments CONSTANT)
    Q_PROPERTY(QObject* customFields READ customFields CONSTANT)
    Q_PROPERTY(bool hasDueDate READ hasDueDate WRITE setHasDueDate NOTIFY changed)
    Q_PROPERTY(QDateTime dueDateShown READ dueDateShown NOTIFY changed)
    Q_PROPERTY(QString currentMilestoneId READ currentMilestoneIdText NOTIFY changed)
    Q_PROPERTY(QString milestoneTitle READ milestoneTitle NOTIFY changed)
    Q_PROPERTY(QVariantList milestoneOptions READ milestoneOptions NOTIFY changed)
    Q_PROPERTY(QString currentAIContext READ currentAIContext WRITE setCurrentAIContext NOTIFY changed)
    Q_PROPERTY(QString currentReviewStatus READ currentReviewStatusText NOTIFY changed)
    Q_PROPERTY(QString currentProjectId READ currentProjectIdText NOTIFY changed)
    Q_PROPERTY(QString currentProjectName READ currentProjectName NOTIFY changed)
    Q_PROPERTY(QVariantList projectOptions READ projectOptions NOTIFY changed)
    Q_PROPERTY(QString promotion READ promotion NOTIFY changed)
    Q_PROPERTY(bool showBatchConfirmation READ showBatchConfirmation NOTIFY batchConfirmationChanged)
    Q_PROPERTY(QString currentAssignee READ currentAssigneeText NOTIFY changed)
    // {id, name} of the engine's agents for the assignee menu.
    Q_PROPERTY(QVariantList agentOptions READ agentOptions NOTIFY changed)
    Q_PROPERTY(bool isPromoting READ isPromoting NOTIFY changed)

public:
    static constexpr int titleSaveDelayMs = 500;

    static constexpr int batchConfirmationMs = 2000;

    TaskDetailModel(UnifiedIssue issue, KanbanViewModel* board, data::LocalTaskService* tasks, QObject* parent = nullptr);

    // What the panel reads and writes beside the task row; any may be null.
    struct Services {
        data::HVDatabase* database = nullptr;
        ChecklistService* checklist = nullptr;
        TaskCommentService* comments = nullptr;
        SprintService* sprints = nullptr;
        projects::ProjectSource* projects = nullptr;
        bool githubConnected = false;
        // The load asks the engine for its agents (off where no engine runs).
        bool loadsAgents = false;
    };
    // Makes the checklist, comment and custom-field sections of a local task.
    void attach(const Services& services);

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

    [[nodiscard]] QObject* checklist() const;
    [[nodiscard]] QObject* comments() const;
    [[nodiscard]] QObject* customFields() const;

    // Turning the date off stores none; turning it on shows now and stores nothing.
    [[nodiscard]] bool hasDueDate() const { return m_hasDueDate; }
    void setHasDueDate(bool has);
    [[nodiscard]] const std::optional<QDateTime>& currentDueDate() const { return m_dueDate; }
    // The held due date, or now when there is none.
    [[nodiscard]] QDateTime dueDateShown() const;
    Q_INVOKABLE void pickDueDate(const QDateTime& date);

    [[nodiscard]] const std::optional<QString>& currentMilestoneId() const { return m_milestoneId; }
    [[nodiscard]] QString currentMilestoneIdText() const { return m_milestoneId.value_or(QString()); }
    [[nodiscard]] QString milestoneTitle() const;
    // {id, title, dueText, status} by due date, equal dates in the service's order;
    // status is "completed", "overdue" or "open".
    [[nodiscard]] QVariantList milestoneOptions() const;
    // The current milestone again detaches the task; another moves it there.
    Q_INVOKABLE void selectMilestone(const QString& milestoneId);
    Q_INVOKABLE void clearMilestone();

    [[nodiscard]] QString currentAIContext() const { return m_aiContext; }
    void setCurrentAIContext(const QString& text);
    // Stores the text as typed; an empty one as none.
    Q_INVOKABLE void saveAIContext();

    [[nodiscard]] std::optional<ReviewStatus> currentReviewStatus() const { return m_reviewStatus; }
    [[nodiscard]] QString currentReviewStatusText() const;
    // "approved" or "rejected": sets it, or clears it when it already holds it.
    Q_INVOKABLE void toggleReview(const QString& status);

    [[nodiscard]] const std::optional<QString>& currentProjectId() const { return m_projectId; }
    [[nodiscard]] QString currentProjectIdText() const { return m_projectId.value_or(QString()); }
    [[nodiscard]] QString currentProjectName() const;
    [[nodiscard]] QVariantList projectOptions() const;
    Q_INVOKABLE void selectProject(const QString& projectId);
    Q_INVOKABLE void clearProject();
    // "enabled", "noToken", "noRemote" or "" (a remote item, or no project chosen).
    [[nodiscard]] QString promotion() const;

    [[nodiscard]] QString currentAssigneeText() const { return m_assignee.value_or(QString()); }
    [[nodiscard]] agents::AgentsViewModel& agents() const { return *m_agents; }
    [[nodiscard]] QVariantList agentOptions() const;
    [[nodiscard]] bool isPromoting() const { return m_promoting; }
    // Creates the GitHub issue in the chosen project's repository, with the
    // column's label; toasts the outcome and opens the new issue.
    Q_INVOKABLE void promote();

    // Queues the task on the batch dispatcher and shows the line for 2 s.
    Q_INVOKABLE void sendToBatchDispatcher();
    [[nodiscard]] bool showBatchConfirmation() const { return m_showBatchConfirmation; }

    // Spaces and tabs trimmed, lower case, spaces as "-".
    [[nodiscard]] static QString normalizedTag(const QString& text);

signals:
    void changed();
    void batchConfirmationChanged();

private:
    QCoro::Task<> loadRow();
    void writeTitle(const QString& title);
    [[nodiscard]] std::optional<data::HVProject> projectWithId(const QString& id) const;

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
    Services m_services;
    ChecklistSectionModel* m_checklist = nullptr;
    CommentsSectionModel* m_comments = nullptr;
    CustomFieldsSectionModel* m_customFields = nullptr;
    bool m_hasDueDate = false;
    std::optional<QDateTime> m_dueDate;
    std::optional<QString> m_milestoneId;
    QString m_aiContext;
    std::optional<ReviewStatus> m_reviewStatus;
    std::optional<QString> m_projectId;
    bool m_showBatchConfirmation = false;
    agents::AgentsViewModel* m_agents = nullptr;
    bool m_promoting = false;
};

} // namespace pellory::tasks
