#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory::data {
class LocalTaskService;
class HVDatabase;
struct HVTask;
}
namespace pellory::projects {
class ProjectStore;
}
namespace pellory::tasks {
class ChecklistService;
}

namespace pellory::tasks::pm {

// The sheet that creates one local task: title, column, priority, project,
// effort, due date, tags, checklist and description. It starts from fixed
// values, not from the new-task defaults of the settings.
class NewTaskSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString taskDescription READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString selectedColumn READ selectedColumn WRITE setSelectedColumn NOTIFY changed)
    // 0 low … 3 critical.
    Q_PROPERTY(int selectedPriority READ selectedPriority WRITE setSelectedPriority NOTIFY changed)
    // Empty: "None".
    Q_PROPERTY(QString selectedProjectId READ selectedProjectId WRITE setSelectedProjectId NOTIFY changed)
    // "", "xs" … "xl".
    Q_PROPERTY(QString selectedEffort READ selectedEffort WRITE setSelectedEffort NOTIFY changed)
    Q_PROPERTY(bool hasDueDate READ hasDueDate WRITE setHasDueDate NOTIFY changed)
    Q_PROPERTY(QDateTime dueDate READ dueDate WRITE setDueDate NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    Q_PROPERTY(QString newTag READ newTag WRITE setNewTag NOTIFY changed)
    Q_PROPERTY(QStringList checklistItems READ checklistItems NOTIFY changed)
    Q_PROPERTY(QString newChecklistItem READ newChecklistItem WRITE setNewChecklistItem NOTIFY changed)
    // [{id, title, colorHex}] of the six built-in columns.
    Q_PROPERTY(QVariantList columns READ columns CONSTANT)
    // [{id, name}] of the project store, as it holds them.
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(QString selectedProjectName READ selectedProjectName NOTIFY changed)
    Q_PROPERTY(QString checklistCountText READ checklistCountText NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool canAddTag READ canAddTag NOTIFY changed)
    Q_PROPERTY(bool canAddChecklistItem READ canAddChecklistItem NOTIFY changed)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY changed)

public:
    // Null members: the shared ones.
    struct Dependencies {
        data::LocalTaskService* tasks = nullptr;
        ChecklistService* checklist = nullptr;
        projects::ProjectStore* projects = nullptr;
    };

    explicit NewTaskSheetModel(QObject* parent = nullptr);
    explicit NewTaskSheetModel(Dependencies deps, QObject* parent = nullptr);
    ~NewTaskSheetModel() override;

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& value);
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString& value);
    [[nodiscard]] QString selectedColumn() const { return m_selectedColumn; }
    void setSelectedColumn(const QString& value);
    [[nodiscard]] int selectedPriority() const { return m_selectedPriority; }
    void setSelectedPriority(int value);
    [[nodiscard]] QString selectedProjectId() const { return m_selectedProjectId.value_or(QString()); }
    void setSelectedProjectId(const QString& value);
    [[nodiscard]] QString selectedEffort() const { return m_selectedEffort; }
    void setSelectedEffort(const QString& value);
    [[nodiscard]] bool hasDueDate() const { return m_hasDueDate; }
    void setHasDueDate(bool value);
    [[nodiscard]] QDateTime dueDate() const { return m_dueDate; }
    void setDueDate(const QDateTime& value);
    [[nodiscard]] QStringList tags() const { return m_tags; }
    [[nodiscard]] QString newTag() const { return m_newTag; }
    void setNewTag(const QString& value);
    [[nodiscard]] QStringList checklistItems() const { return m_checklistItems; }
    [[nodiscard]] QString newChecklistItem() const { return m_newChecklistItem; }
    void setNewChecklistItem(const QString& value);
    [[nodiscard]] static QVariantList columns();
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString selectedProjectName() const;
    [[nodiscard]] QString checklistCountText() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] bool canAddTag() const;
    [[nodiscard]] bool canAddChecklistItem() const;
    [[nodiscard]] bool isCreating() const { return m_isCreating; }

    Q_INVOKABLE void addTag();
    Q_INVOKABLE void removeTag(const QString& tag);
    Q_INVOKABLE void addChecklistItem();
    Q_INVOKABLE void removeChecklistItem(const QString& text);
    // The record createTask writes, from the current values.
    [[nodiscard]] data::HVTask buildTask() const;
    // Queues the task row, then its checklist rows in order (the field
    // defaults follow the stored row); "Task created" and the close come
    // once the row is stored. A failed insert toasts the database's error
    // and keeps the sheet as it is.
    Q_INVOKABLE void createTask();

signals:
    void changed();
    void closeRequested();

private:
    void changeField();

    Dependencies m_deps;
    QString m_title;
    QString m_description;
    QString m_selectedColumn = QStringLiteral("backlog");
    int m_selectedPriority = 1;
    std::optional<QString> m_selectedProjectId;
    QString m_selectedEffort;
    bool m_hasDueDate = false;
    QDateTime m_dueDate;
    QStringList m_tags;
    QString m_newTag;
    QStringList m_checklistItems;
    QString m_newChecklistItem;
    bool m_isCreating = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pellory::tasks::pm
