#pragma once

#include "agents/batch/BatchDispatchService.h"
#include "agents/batch/BatchSheetModels.h"
#include "agents/batch/ParallelTaskListModel.h"
#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pellory::batch {

class BatchProcessingService;

// The batch dispatcher screen: gathers board tasks, prices them, sends the
// saved ones as one batch, follows it and collects the results. The task list
// and the running batch live in the shared services; this holds the screen's
// own flags and options.
class AgentParallelDispatcherViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Header
    Q_PROPERTY(int queuedCount READ queuedCount NOTIFY tasksChanged)
    Q_PROPERTY(int runningCount READ runningCount NOTIFY tasksChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY tasksChanged)
    Q_PROPERTY(int savedCount READ savedCount NOTIFY tasksChanged)
    Q_PROPERTY(bool hasCacheSharing READ hasCacheSharing NOTIFY tasksChanged)
    Q_PROPERTY(QString contextDepth READ contextDepth NOTIFY tasksChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged)
    Q_PROPERTY(QString submitToolTip READ submitToolTip NOTIFY stateChanged)
    Q_PROPERTY(bool showEstimateButton READ showEstimateButton NOTIFY stateChanged)
    Q_PROPERTY(bool isEstimating READ isEstimating NOTIFY stateChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY stateChanged)
    Q_PROPERTY(bool isCancelling READ isCancelling NOTIFY stateChanged)
    Q_PROPERTY(bool showBatchBanner READ showBatchBanner WRITE setShowBatchBanner NOTIFY stateChanged)
    // Bars
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString activeBatchId READ activeBatchId NOTIFY stateChanged)
    Q_PROPERTY(int progressPhase READ progressPhase NOTIFY stateChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY stateChanged)
    Q_PROPERTY(QString progressCounts READ progressCounts NOTIFY stateChanged)
    Q_PROPERTY(QString abbreviatedBatchId READ abbreviatedBatchId NOTIFY stateChanged)
    Q_PROPERTY(bool showEstimate READ showEstimate NOTIFY stateChanged)
    Q_PROPERTY(QString estimateLine1 READ estimateLine1 NOTIFY stateChanged)
    Q_PROPERTY(QString estimateLine2 READ estimateLine2 NOTIFY stateChanged)
    // Columns
    Q_PROPERTY(pellory::batch::ParallelTaskListModel* queueModel READ queueModel CONSTANT)
    Q_PROPERTY(pellory::batch::ParallelTaskListModel* runningModel READ runningModel CONSTANT)
    Q_PROPERTY(pellory::batch::ParallelTaskListModel* doneModel READ doneModel CONSTANT)
    Q_PROPERTY(bool queueNeedsMore READ queueNeedsMore NOTIFY tasksChanged)
    Q_PROPERTY(QString queueBadge READ queueBadge NOTIFY tasksChanged)
    Q_PROPERTY(QString unsavedWarning READ unsavedWarning NOTIFY tasksChanged)
    // Options and sheet inputs
    Q_PROPERTY(QString modelOverride READ modelOverride WRITE setModelOverride NOTIFY optionsChanged)
    Q_PROPERTY(bool includeTools READ includeTools WRITE setIncludeTools NOTIFY optionsChanged)
    Q_PROPERTY(bool contextPlanning READ contextPlanning WRITE setContextPlanning NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList modelEntries READ modelEntries CONSTANT)
    Q_PROPERTY(QVariantList agents READ agents NOTIFY agentsChanged)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY projectsChanged)

public:
    using ProjectsLoader = std::function<QCoro::Task<QList<data::HVProject>>()>;

    explicit AgentParallelDispatcherViewModel(QObject* parent = nullptr);
    // On other services than the shared ones (tests).
    AgentParallelDispatcherViewModel(BatchDispatchService* dispatch, BatchProcessingService* processing,
                                     QObject* parent = nullptr);

    void setProjectsLoader(ProjectsLoader loader) { m_projectsLoader = std::move(loader); }

    [[nodiscard]] int queuedCount() const { return m_queue->count(); }
    [[nodiscard]] int runningCount() const { return m_running->count(); }
    [[nodiscard]] int doneCount() const { return m_done->count(); }
    [[nodiscard]] int savedCount() const;
    [[nodiscard]] bool hasCacheSharing() const;
    [[nodiscard]] QString contextDepth() const;
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] QString submitToolTip() const;
    [[nodiscard]] bool showEstimateButton() const;
    [[nodiscard]] bool isEstimating() const { return m_isEstimating; }
    [[nodiscard]] bool isSubmitting() const { return m_isSubmitting; }
    [[nodiscard]] bool isCancelling() const { return m_isCancelling; }
    [[nodiscard]] bool showBatchBanner() const { return m_showBatchBanner; }
    void setShowBatchBanner(bool show);

    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QString activeBatchId() const;
    // 1 ended, 2 failed, 3 canceling, 4 processing tools, 5 assembling, 6 submitted, 7 any other.
    [[nodiscard]] int progressPhase() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString progressCounts() const;
    [[nodiscard]] QString abbreviatedBatchId() const;
    [[nodiscard]] bool showEstimate() const;
    [[nodiscard]] QString estimateLine1() const;
    [[nodiscard]] QString estimateLine2() const;

    [[nodiscard]] ParallelTaskListModel* queueModel() const { return m_queue; }
    [[nodiscard]] ParallelTaskListModel* runningModel() const { return m_running; }
    [[nodiscard]] ParallelTaskListModel* doneModel() const { return m_done; }
    [[nodiscard]] bool queueNeedsMore() const;
    [[nodiscard]] QString queueBadge() const;
    [[nodiscard]] QString unsavedWarning() const;

    [[nodiscard]] QString modelOverride() const { return m_choices.modelOverride; }
    void setModelOverride(const QString& model);
    [[nodiscard]] bool includeTools() const { return m_choices.includeTools; }
    void setIncludeTools(bool include);
    [[nodiscard]] bool contextPlanning() const { return m_choices.contextPlanning; }
    void setContextPlanning(bool planning);
    [[nodiscard]] static QVariantList modelEntries();
    [[nodiscard]] QVariantList agents() const { return m_agents; }
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] const QList<data::HVProject>& projectRecords() const { return m_projects; }

    // The body the next estimate or submission sends.
    [[nodiscard]] QJsonObject requestBody() const;

    // The screen came into view: takes the board's hand-overs, loads agents and projects.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void estimateCost();
    Q_INVOKABLE void submitBatch();
    Q_INVOKABLE void refreshStatus();
    Q_INVOKABLE void cancelBatch();
    Q_INVOKABLE void dismissError();
    Q_INVOKABLE void closeEstimate();
    Q_INVOKABLE void removeTask(const QString& id);
    Q_INVOKABLE void clearFinished();
    // A freshly presented sheet gets the screen's agents and projects, and
    // hands what it adds to the task list.
    Q_INVOKABLE void attachAddSheet(pellory::batch::AddBatchTaskModel* sheet);
    Q_INVOKABLE void attachPicker(pellory::batch::ProjectTaskPickerModel* picker);

    QCoro::Task<> estimateCostTask();
    QCoro::Task<> submitBatchTask();
    QCoro::Task<> cancelBatchTask();
    QCoro::Task<> loadLists();

signals:
    void tasksChanged();
    void stateChanged();
    void optionsChanged();
    void agentsChanged();
    void projectsChanged();

private:
    void rebuild();
    [[nodiscard]] QList<ParallelTask> queued() const { return m_queue->tasks(); }
    [[nodiscard]] QHash<QString, int> agentGroups() const;

    BatchDispatchService* m_dispatch;
    BatchProcessingService* m_processing;
    ParallelTaskListModel* m_queue;
    ParallelTaskListModel* m_running;
    ParallelTaskListModel* m_done;
    BatchChoices m_choices;
    bool m_isEstimating = false;
    bool m_isSubmitting = false;
    bool m_isCancelling = false;
    bool m_showBatchBanner = true;
    std::optional<QString> m_submitError;
    QVariantList m_agents;
    QList<data::HVProject> m_projects;
    ProjectsLoader m_projectsLoader;
};

} // namespace pellory::batch
