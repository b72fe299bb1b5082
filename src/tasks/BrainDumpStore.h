#pragma once

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace pellory::data {
class HVDatabase;
}
namespace pellory::projects {
class ProjectStore;
}

namespace pellory::tasks {

enum class BrainDumpPerformer { human, agent };

struct BrainDumpChecklistItem {
    QUuid id;
    QString title;
    BrainDumpPerformer performer = BrainDumpPerformer::human;
};

struct BrainDumpTask {
    QUuid id;
    QString title;
    BrainDumpPerformer performer = BrainDumpPerformer::human;
    QList<BrainDumpChecklistItem> checklistItems;
    bool isExpanded = false;
    QString checklistDraft;
    // Set when the last send could not store the task.
    std::optional<QString> errorMessage;
};

// Tasks staged in the brain-dump panel and their send to the backlog. Each
// task is written in one awaited transaction: its row, its field defaults and
// its checklist rows, in that order; a task that fails stays staged.
class BrainDumpStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one shared store")

    Q_PROPERTY(QVariantList stagedTasks READ stagedTasks NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(QString selectedProjectName READ selectedProjectName NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)
    Q_PROPERTY(bool justSent READ justSent NOTIFY changed)
    Q_PROPERTY(bool isFooterDismissed READ isFooterDismissed NOTIFY changed)
    // {id, name} of the loaded projects, for the panel's picker.
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY changed)
    Q_PROPERTY(QString selectedProjectId READ selectedProjectIdText WRITE setSelectedProjectIdText NOTIFY changed)

public:
    static BrainDumpStore& shared();
    BrainDumpStore(data::HVDatabase& database, projects::ProjectStore& projects, QObject* parent = nullptr);

    [[nodiscard]] const QList<BrainDumpTask>& tasks() const { return m_tasks; }
    std::optional<QString> selectedProjectID;
    [[nodiscard]] const QList<data::HVProject>& loadedProjects() const { return m_loadedProjects; }
    [[nodiscard]] bool isFooterDismissed() const { return m_footerDismissed; }
    [[nodiscard]] bool isSending() const { return m_sending; }
    [[nodiscard]] bool justSent() const { return m_justSent; }
    // Ids of the tasks the last send stored; they show "Sent" until removed.
    [[nodiscard]] const QList<QUuid>& sentTaskIds() const { return m_sent; }

    [[nodiscard]] QString selectedProjectName() const;
    [[nodiscard]] QString sendLabel() const;

    QCoro::Task<> loadProjects();
    void addTask(const QString& title);
    void addChecklistItem(const QUuid& taskId, const QString& text);
    void togglePerformer(const QUuid& taskId);
    void toggleItemPerformer(const QUuid& taskId, const QUuid& itemId);
    void moveChecklistItem(const QUuid& fromTaskId, const QUuid& itemId, const QUuid& toTaskId);
    void dismissFooter();
    // Never fails; `sentMoment` is the pause before the sent tasks leave.
    QCoro::Task<> send(std::chrono::milliseconds sentMoment = std::chrono::milliseconds(1100));

    // The plain-text payload of a dragged checklist item.
    [[nodiscard]] static QString dragPayload(const QUuid& taskId, const QUuid& itemId);
    // (task, item) of a payload: the prefix, exactly two parts, two 36-character UUIDs.
    [[nodiscard]] static std::optional<std::pair<QUuid, QUuid>> parseDragPayload(const QString& text);

    // For the panel: tasks as maps (id, title, isAgent, isSent, isExpanded, error,
    // items[{id, title, isAgent, payload}]), ids in upper case.
    [[nodiscard]] QVariantList stagedTasks() const;
    [[nodiscard]] QVariantList projectChoices() const;
    [[nodiscard]] QString selectedProjectIdText() const { return selectedProjectID.value_or(QString()); }
    // "" chooses no project.
    void setSelectedProjectIdText(const QString& id);
    // Flips the row open or shut; true when it is now open.
    Q_INVOKABLE bool toggleExpanded(const QString& taskId);
    Q_INVOKABLE void switchItemPerformer(const QString& taskId, const QString& itemId)
    {
        toggleItemPerformer(QUuid(taskId), QUuid(itemId));
    }
    // Text dropped on a task's row: a checklist item's payload moves that item
    // there; any other text is ignored.
    Q_INVOKABLE void dropText(const QString& text, const QString& targetTaskId);
    Q_INVOKABLE void startLoadProjects();
    // Keeps a row's "Add item…" text across rebuilds of the list; announces nothing.
    Q_INVOKABLE void setChecklistDraft(const QString& taskId, const QString& text);
    Q_INVOKABLE void capture(const QString& title) { addTask(title); }
    Q_INVOKABLE void captureItem(const QString& taskId, const QString& text) { addChecklistItem(QUuid(taskId), text); }
    Q_INVOKABLE void switchPerformer(const QString& taskId) { togglePerformer(QUuid(taskId)); }
    Q_INVOKABLE void hideFooter() { dismissFooter(); }
    Q_INVOKABLE void sendAll();

signals:
    void changed();
    void brainDumpTasksSaved();

private:
    BrainDumpTask* find(const QUuid& id);

    data::HVDatabase& m_database;
    projects::ProjectStore& m_projects;
    QList<BrainDumpTask> m_tasks;
    QList<data::HVProject> m_loadedProjects;
    QList<QUuid> m_sent;
    bool m_footerDismissed = false;
    bool m_sending = false;
    bool m_justSent = false;
};

} // namespace pellory::tasks
