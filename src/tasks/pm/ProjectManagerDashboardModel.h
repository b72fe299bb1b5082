#pragma once

#include "projects/edit/ProjectEditSheetModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace pellory {
class AppState;
}
namespace pellory::tasks {
class SprintService;
}
namespace pellory::data {
class LocalTaskService;
}
namespace pellory::projects {
class ProjectStore;
}

namespace pellory::tasks::pm {

class ProjectManagerViewModel;

// The task board's "Projects" tab: one view model's figures for all
// projects or one, the project choice, reloads, and where the cards' presses
// lead (the board with a project filter, the sprint planner, the Agent Hub,
// the edit-project and milestone sheets).
class ProjectManagerDashboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY figuresChanged)
    // Empty: all projects.
    Q_PROPERTY(QString selectedProjectId READ selectedProjectId WRITE setSelectedProjectId NOTIFY figuresChanged)
    // [{id, name, colorHex}], the picker's entries after "All Projects".
    Q_PROPERTY(QVariantList projects READ projects NOTIFY figuresChanged)
    // The chosen project is in the list: the edit button shows.
    Q_PROPERTY(bool canEditProject READ canEditProject NOTIFY figuresChanged)
    Q_PROPERTY(QString editToolTip READ editToolTip NOTIFY figuresChanged)
    // The full-screen placeholder: loading with nothing counted yet.
    Q_PROPERTY(bool showPlaceholder READ showPlaceholder NOTIFY figuresChanged)
    Q_PROPERTY(QString healthStatus READ healthStatus NOTIFY figuresChanged)
    Q_PROPERTY(QVariantMap taskStats READ taskStats NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList milestones READ milestones NOTIFY figuresChanged)
    Q_PROPERTY(QVariant activeSprint READ activeSprint NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList resourceWorkload READ resourceWorkload NOTIFY figuresChanged)
    Q_PROPERTY(QVariantMap budgetOverview READ budgetOverview NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList risks READ risks NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList actionItems READ actionItems NOTIFY figuresChanged)

public:
    // Null members: the shared instances.
    struct Dependencies {
        projects::ProjectStore* projects = nullptr;
        data::LocalTaskService* tasks = nullptr;
        SprintService* sprints = nullptr;
        AppState* appState = nullptr;
    };

    explicit ProjectManagerDashboardModel(QObject* parent = nullptr);
    explicit ProjectManagerDashboardModel(Dependencies deps, QObject* parent = nullptr);
    ~ProjectManagerDashboardModel() override;

    [[nodiscard]] ProjectManagerViewModel& viewModel() const { return *m_viewModel; }

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString selectedProjectId() const;
    void setSelectedProjectId(const QString& id);
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] bool canEditProject() const;
    [[nodiscard]] QString editToolTip() const;
    [[nodiscard]] bool showPlaceholder() const;
    [[nodiscard]] QString healthStatus() const;
    [[nodiscard]] QVariantMap taskStats() const;
    [[nodiscard]] QVariantList milestones() const;
    [[nodiscard]] QVariant activeSprint() const;
    [[nodiscard]] QVariantList resourceWorkload() const;
    [[nodiscard]] QVariantMap budgetOverview() const;
    [[nodiscard]] QVariantList risks() const;
    [[nodiscard]] QVariantList actionItems() const;

    // Starts a load of the view model; nothing waits for it.
    Q_INVOKABLE void load();
    // The board, filtered to the chosen project when there is one.
    Q_INVOKABLE void showBoardForSelectedProject();
    // A risk with a task shows the board; one without does nothing.
    Q_INVOKABLE void selectRisk(const QVariantMap& risk);
    // An item with a project chooses it first, then shows the board.
    Q_INVOKABLE void selectActionItem(const QVariantMap& item);
    Q_INVOKABLE void openAgentHub();
    Q_INVOKABLE void showSprintPlanner();
    Q_INVOKABLE void toggleMilestone(const QString& id);
    Q_INVOKABLE void deleteMilestone(const QString& id);
    // The edit sheet's model for the chosen project (null when none is
    // chosen); its save stores the record and reloads. Owned by `owner`.
    Q_INVOKABLE pellory::projects::ProjectEditSheetModel* makeEditSheet(QObject* owner);
    // The milestone sheet's model for the chosen project. Owned by `owner`.
    Q_INVOKABLE QObject* makeMilestoneSheet(QObject* owner);

signals:
    void figuresChanged();
    // "board" or "sprint": the task board screen switches its top tab.
    void navigate(const QString& tab);

private:
    [[nodiscard]] AppState& appState() const;
    [[nodiscard]] SprintService& sprints() const;
    [[nodiscard]] projects::ProjectStore& store() const;

    Dependencies m_deps;
    std::unique_ptr<ProjectManagerViewModel> m_viewModel;
};

} // namespace pellory::tasks::pm
