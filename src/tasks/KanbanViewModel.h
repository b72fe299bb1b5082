#pragma once

#include "state/StateRecords.h"
#include "tasks/TaskRecords.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class AppState;
}
namespace pellory::data {
class HVDatabase;
class LocalTaskService;
struct HVProject;
}
namespace pellory::projects {
class ProjectSource;
}
namespace pellory::github {
class GitHubService;
struct GitHubIssue;
}

namespace pellory::tasks {

class ChecklistService;
class SprintService;
class TaskCommentService;

enum class KanbanViewMode { board, list, pipeline };
[[nodiscard]] QString rawValue(KanbanViewMode mode);
[[nodiscard]] std::optional<KanbanViewMode> kanbanViewModeFromRaw(QStringView raw);

enum class DueDateFilter { overdue, today, thisWeek, noDueDate };
[[nodiscard]] QString rawValue(DueDateFilter filter);
[[nodiscard]] std::optional<DueDateFilter> dueDateFilterFromRaw(QStringView raw);

// One column as shown.
struct KanbanColumnData {
    QString id;
    QString title;
    KanbanColumnConfig config;
    QList<UnifiedIssue> issues;
};

// State behind the task board: columns with their items, filters, selection,
// loading from the shared database and GitHub, and the writes back.
class KanbanViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the kanban screen")

    Q_PROPERTY(QString viewMode READ viewModeText WRITE setViewModeText NOTIFY viewModeChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(QString sourceFilter READ sourceFilterText WRITE setSourceFilterText NOTIFY filtersChanged)
    Q_PROPERTY(int priorityFilter READ priorityFilterValue WRITE setPriorityFilterValue NOTIFY filtersChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(QString projectFilter READ projectFilterText WRITE setProjectFilterText NOTIFY filtersChanged)
    Q_PROPERTY(QString assigneeFilter READ assigneeFilterText WRITE setAssigneeFilterText NOTIFY filtersChanged)
    Q_PROPERTY(QString effortFilter READ effortFilterText WRITE setEffortFilterText NOTIFY filtersChanged)
    Q_PROPERTY(QString dueDateFilter READ dueDateFilterText WRITE setDueDateFilterText NOTIFY filtersChanged)
    Q_PROPERTY(bool showHiddenColumns READ showHiddenColumns WRITE setShowHiddenColumns NOTIFY showHiddenColumnsChanged)
    Q_PROPERTY(QVariantList visibleColumns READ visibleColumnsVariant NOTIFY boardChanged)
    Q_PROPERTY(int hiddenColumnCount READ hiddenColumnCount NOTIFY boardChanged)
    Q_PROPERTY(QStringList columnIds READ columnIds NOTIFY boardChanged)
    Q_PROPERTY(QString selectedIssueId READ selectedIssueId NOTIFY selectedIssueChanged)
    Q_PROPERTY(QVariantMap selectedIssue READ selectedIssueVariant NOTIFY selectedIssueChanged)
    Q_PROPERTY(QVariantList projectOptions READ projectOptions NOTIFY boardChanged)
    Q_PROPERTY(QVariantMap cardSettings READ cardSettings NOTIFY boardChanged)
    Q_PROPERTY(QObject* detailModel READ detailModel NOTIFY selectedIssueChanged)
    // Issue id to the [{name, value}] custom-field chips its card shows.
    Q_PROPERTY(QVariantMap cardBadges READ cardBadges NOTIFY cardBadgesChanged)

public:
    struct Dependencies {
        AppState* appState = nullptr;
        data::HVDatabase* database = nullptr;
        data::LocalTaskService* tasks = nullptr;
        ChecklistService* checklist = nullptr;
        TaskCommentService* comments = nullptr;
        SprintService* sprints = nullptr;
        projects::ProjectSource* projects = nullptr;
        github::GitHubService* github = nullptr;
        QLocale locale = QLocale();
        // Fill the missing services from the app's shared ones at first use
        // (not before: building the screen touches none of them).
        bool useSharedServices = false;
    };
    // The app's shared services, resolved at first use.
    [[nodiscard]] static Dependencies sharedDependencies();

    explicit KanbanViewModel(Dependencies dependencies, QObject* parent = nullptr);

    // ---- state ----
    [[nodiscard]] const QList<KanbanColumnData>& columns() const { return m_columns; }
    [[nodiscard]] const QList<KanbanColumnConfig>& columnConfigs() const { return m_columnConfigs; }
    void setColumnConfigs(const QList<KanbanColumnConfig>& configs);
    [[nodiscard]] KanbanViewMode viewMode() const { return m_viewMode; }
    void setViewMode(KanbanViewMode mode);
    [[nodiscard]] const std::optional<UnifiedIssue>& selectedIssue() const { return m_selectedIssue; }
    void setSelectedIssue(const std::optional<UnifiedIssue>& issue);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    Q_INVOKABLE void clearError();

    std::optional<IssueSource> sourceFilter;
    std::optional<TaskPriority> priorityFilter;
    std::optional<QString> projectFilter;
    std::optional<QString> assigneeFilter;
    std::optional<TaskEffort> effortFilter;
    std::optional<DueDateFilter> dueDateFilter;
    QHash<QString, QString> taskProjectMap;
    QHash<QString, QString> taskAssigneeMap;
    // Announces a change made to the filter members above.
    void filtersEdited() { emit filtersChanged(); emit boardChanged(); }

    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] bool showHiddenColumns() const { return m_showHiddenColumns; }
    void setShowHiddenColumns(bool show);

    // ---- queries ----
    [[nodiscard]] bool matchesFilters(const UnifiedIssue& issue) const;
    [[nodiscard]] QList<KanbanColumnData> visibleColumns() const;
    [[nodiscard]] int hiddenColumnCount() const;
    [[nodiscard]] QStringList columnIds() const;
    Q_INVOKABLE [[nodiscard]] QString nextColumnId(const QString& columnId) const;
    Q_INVOKABLE [[nodiscard]] QString previousColumnId(const QString& columnId) const;
    [[nodiscard]] std::optional<UnifiedIssue> issueWithId(const QString& id) const;

    // ---- loading ----
    void rebuildColumns(const QList<UnifiedIssue>& issues);
    [[nodiscard]] QCoro::Task<QList<UnifiedIssue>> fetchGitHubIssues(QList<std::pair<QString, QString>> repositories,
                                                                    QHash<QString, QString> labelColumns,
                                                                    QString defaultColumn);
    // Never fails; a load while one runs is dropped.
    QCoro::Task<> load();

    // ---- changes ----
    QCoro::Task<> moveIssue(UnifiedIssue issue, QString targetColumn);
    Q_INVOKABLE void deleteTask(const QString& issueId);
    Q_INVOKABLE void quickAdd(const QString& title, const QString& columnId);
    [[nodiscard]] QCoro::Task<github::GitHubIssue> promoteToGitHub(UnifiedIssue issue, QString owner, QString repo,
                                                                   std::optional<QString> columnLabel);

    // ---- for the views ----
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void moveIssueTo(const QString& issueId, const QString& columnId);
    // A card dropped on a column: false for an unknown id; a drop on the
    // card's own column is taken and moves nothing.
    Q_INVOKABLE bool dropIssue(const QString& issueId, const QString& columnId);
    Q_INVOKABLE void toggleSelection(const QString& issueId);
    // A pill or menu entry: sets the filter ("source", "priority", "project",
    // "assignee", "effort", "dueDate") to `value`, or clears it when it
    // already holds it; an empty value always clears.
    Q_INVOKABLE void toggleFilter(const QString& filter, const QString& value);
    // The menu face of a filter: its chosen option's text or `fallback`.
    Q_INVOKABLE [[nodiscard]] QString filterFaceText(const QString& filter, const QString& fallback) const;
    // {id, name, description} of every project, in the store's order.
    [[nodiscard]] QVariantList projectOptions() const;
    // The edit sheet's save: stores the project's new name and description,
    // then reloads the board. False for a blank name or an unknown project.
    Q_INVOKABLE bool saveProjectEdits(const QString& projectId, const QString& name, const QString& description);
    // The project editor for a stored project, owned by `owner`; a save
    // stores the edited record and reloads the board. Null for an unknown id.
    Q_INVOKABLE QObject* makeEditSheet(const QString& projectId, QObject* owner);
    Q_INVOKABLE void select(const QString& issueId);
    Q_INVOKABLE void clearSelection() { setSelectedIssue(std::nullopt); }
    Q_INVOKABLE void copyTitle(const QString& issueId) const;
    // The GitHub repository of a local task's project when it can become an
    // issue there (a token and a project with a GitHub remote); "" otherwise.
    Q_INVOKABLE [[nodiscard]] QString promotionTarget(const QString& issueId) const;
    // Promotes in the background and toasts "Created GitHub issue #<n>" or "Failed: <description>".
    Q_INVOKABLE void promote(const QString& issueId);
    // Queues a local task on the batch dispatcher.
    Q_INVOKABLE void sendToBatch(const QString& issueId) const;
    // The card display settings: the show… flags by name.
    [[nodiscard]] QVariantMap cardSettings() const;
    // The editor state of the selected item; a new one for each newly selected item.
    [[nodiscard]] QObject* detailModel() const;
    Q_INVOKABLE void openInBrowser(const QString& issueId) const;
    // A local task's values of the fields shown on cards, in field order;
    // empty values are left out. Nothing for other items.
    [[nodiscard]] QCoro::Task<QList<std::pair<QString, QString>>> cardFieldBadges(QString issueId);
    // Reads a card's chips into cardBadges when the card appears.
    Q_INVOKABLE void loadCardBadges(const QString& issueId);
    [[nodiscard]] QVariantMap cardBadges() const { return m_cardBadges; }
    [[nodiscard]] static QVariantMap issueVariant(const UnifiedIssue& issue);

    [[nodiscard]] QString viewModeText() const { return rawValue(m_viewMode); }
    void setViewModeText(const QString& text);
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] QString sourceFilterText() const;
    void setSourceFilterText(const QString& text);
    [[nodiscard]] int priorityFilterValue() const { return priorityFilter ? data::rawValue(*priorityFilter) : -1; }
    void setPriorityFilterValue(int value);
    [[nodiscard]] QString projectFilterText() const { return projectFilter.value_or(QString()); }
    void setProjectFilterText(const QString& text);
    [[nodiscard]] QString assigneeFilterText() const { return assigneeFilter.value_or(QString()); }
    void setAssigneeFilterText(const QString& text);
    [[nodiscard]] QString effortFilterText() const;
    void setEffortFilterText(const QString& text);
    [[nodiscard]] QString dueDateFilterText() const;
    void setDueDateFilterText(const QString& text);
    [[nodiscard]] QVariantList visibleColumnsVariant() const;
    [[nodiscard]] QString selectedIssueId() const { return m_selectedIssue ? m_selectedIssue->id : QString(); }
    [[nodiscard]] QVariantMap selectedIssueVariant() const;

signals:
    void viewModeChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void filtersChanged();
    void showHiddenColumnsChanged();
    void boardChanged();
    void selectedIssueChanged();
    void cardBadgesChanged();

private:
    // Stores an edited project and reads the board again.
    void storeEditedProject(const data::HVProject& project);
    void resolveServices();
    void setLoading(bool loading);
    void setErrorMessage(const QString& message);
    void setColumns(QList<KanbanColumnData> columns);

    Dependencies m_deps;
    QList<KanbanColumnData> m_columns;
    QList<KanbanColumnConfig> m_columnConfigs;
    KanbanViewMode m_viewMode = KanbanViewMode::board;
    std::optional<UnifiedIssue> m_selectedIssue;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    QString m_searchText;
    bool m_showHiddenColumns = false;
    QPointer<QObject> m_detail;
    QVariantMap m_cardBadges;
};

} // namespace pellory::tasks
