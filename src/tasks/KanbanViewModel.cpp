#include "tasks/KanbanViewModel.h"

#include "agents/batch/BatchDispatchService.h"
#include "core/async/ConditionWait.h"
#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "core/text/TextTrim.h"
#include "core/time/DateFamily.h"
#include "data/database/CustomFieldService.h"
#include "data/database/HVDatabase.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "integrations/github/GitHubRecords.h"
#include "integrations/github/GitHubService.h"
#include "projects/edit/ProjectEditSources.h"
#include "state/AppState.h"
#include "tasks/ChecklistService.h"
#include "tasks/TaskCommentService.h"
#include "tasks/SprintService.h"
#include "tasks/TaskDetailModel.h"
#include "ui/design/ToastManager.h"
#include "ui/design/UrlOpener.h"
#include "core/text/EnumText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <array>

namespace pellory::tasks {

namespace {

constexpr std::array<std::pair<KanbanViewMode, QStringView>, 3> viewModes{
    {{KanbanViewMode::board, u"board"}, {KanbanViewMode::list, u"list"}, {KanbanViewMode::pipeline, u"pipeline"}}};
constexpr std::array<std::pair<DueDateFilter, QStringView>, 4> dueDateFilters{{{DueDateFilter::overdue, u"overdue"},
                                                                               {DueDateFilter::today, u"today"},
                                                                               {DueDateFilter::thisWeek, u"thisWeek"},
                                                                               {DueDateFilter::noDueDate, u"noDueDate"}}};

using enumtext::fromTable;
using enumtext::toText;

QList<KanbanColumnConfig> sortedByOrder(QList<KanbanColumnConfig> configs)
{
    std::stable_sort(configs.begin(), configs.end(),
                     [](const KanbanColumnConfig& a, const KanbanColumnConfig& b) { return a.order < b.order; });
    return configs;
}

// The first day of the week that holds `day`, for the locale's week start.
QDate weekStart(const QDate& day, const QLocale& locale)
{
    const int first = int(time::firstWeekday(locale));
    const int offset = (day.dayOfWeek() - first + 7) % 7;
    return day.addDays(-offset);
}

bool passesDueDate(const UnifiedIssue& issue, DueDateFilter filter, const QLocale& locale)
{
    if (filter == DueDateFilter::noDueDate)
        return !issue.dueDate.has_value();
    if (!issue.dueDate)
        return false;
    const QDateTime now = time::now().toLocalTime();
    const QDate today = now.date();
    const QDateTime startOfToday = today.startOfDay();
    const QDateTime due = issue.dueDate->toLocalTime();
    switch (filter) {
    case DueDateFilter::overdue:
        return due < startOfToday;
    case DueDateFilter::today:
        return due.date() == today;
    case DueDateFilter::thisWeek:
        return weekStart(due.date(), locale) == weekStart(today, locale);
    case DueDateFilter::noDueDate:
        break;
    }
    return false;
}

// Wakes a waiting parent when its children are through.
struct IssueGroup {
    QList<UnifiedIssue> result;
    int pending = 0;
    bool done = false;
    std::exception_ptr error;
    QTimer wake;
};

} // namespace

QString rawValue(KanbanViewMode mode) { return toText(mode, viewModes); }
std::optional<KanbanViewMode> kanbanViewModeFromRaw(QStringView raw) { return fromTable(raw, viewModes); }
QString rawValue(DueDateFilter filter) { return toText(filter, dueDateFilters); }
std::optional<DueDateFilter> dueDateFilterFromRaw(QStringView raw) { return fromTable(raw, dueDateFilters); }

KanbanViewModel::Dependencies KanbanViewModel::sharedDependencies()
{
    Dependencies deps;
    deps.useSharedServices = true;
    return deps;
}

void KanbanViewModel::resolveServices()
{
    if (!m_deps.useSharedServices)
        return;
    // The state is the screen's to give: without it the board has no token
    // and stays local.
    if (!m_deps.database)
        m_deps.database = &data::HVDatabase::shared();
    if (!m_deps.tasks)
        m_deps.tasks = &data::LocalTaskService::shared();
    if (!m_deps.checklist)
        m_deps.checklist = &ChecklistService::shared();
    if (!m_deps.comments)
        m_deps.comments = &TaskCommentService::shared();
    if (!m_deps.projects)
        m_deps.projects = &projects::ProjectStore::shared();
    if (!m_deps.sprints)
        m_deps.sprints = &SprintService::shared();
    if (!m_deps.github && m_deps.appState)
        m_deps.github = &github::GitHubService::shared();
}

KanbanViewModel::KanbanViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    QList<KanbanColumnConfig> configs = m_deps.appState ? m_deps.appState->kanbanColumns() : QList<KanbanColumnConfig>();
    m_columnConfigs = configs.isEmpty() ? KanbanColumnConfig::defaults() : configs;
}

void KanbanViewModel::setColumnConfigs(const QList<KanbanColumnConfig>& configs)
{
    m_columnConfigs = configs;
    emit boardChanged();
}

void KanbanViewModel::setViewMode(KanbanViewMode mode)
{
    if (m_viewMode == mode)
        return;
    m_viewMode = mode;
    emit viewModeChanged();
}

void KanbanViewModel::setViewModeText(const QString& text)
{
    if (const auto mode = kanbanViewModeFromRaw(text))
        setViewMode(*mode);
}

void KanbanViewModel::setSelectedIssue(const std::optional<UnifiedIssue>& issue)
{
    const bool sameItem = m_selectedIssue && issue && m_selectedIssue->id == issue->id;
    m_selectedIssue = issue;
    if (!sameItem) {
        if (m_detail)
            m_detail->deleteLater();
        m_detail.clear();
        if (issue) {
            resolveServices();
            auto* detail = new TaskDetailModel(*issue, this, m_deps.tasks, this);
            detail->attach({m_deps.database, m_deps.checklist, m_deps.comments, m_deps.sprints, m_deps.projects,
                            m_deps.appState && !m_deps.appState->githubToken().isEmpty(), m_deps.useSharedServices});
            m_detail = detail;
            detail->startLoad();
        }
    }
    emit selectedIssueChanged();
}

QObject* KanbanViewModel::detailModel() const { return m_detail.data(); }

void KanbanViewModel::clearError()
{
    if (!m_errorMessage)
        return;
    m_errorMessage.reset();
    emit errorMessageChanged();
}

void KanbanViewModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void KanbanViewModel::setErrorMessage(const QString& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void KanbanViewModel::setColumns(QList<KanbanColumnData> columns)
{
    m_columns = std::move(columns);
    emit boardChanged();
}

void KanbanViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    filtersEdited();
}

void KanbanViewModel::setShowHiddenColumns(bool show)
{
    if (m_showHiddenColumns == show)
        return;
    m_showHiddenColumns = show;
    emit showHiddenColumnsChanged();
    emit boardChanged();
}

// ---- queries ----

bool KanbanViewModel::matchesFilters(const UnifiedIssue& issue) const
{
    if (sourceFilter && issue.source != *sourceFilter)
        return false;
    if (priorityFilter && issue.priority != *priorityFilter)
        return false;
    if (!m_searchText.isEmpty()) {
        const QString query = m_searchText.toLower();
        if (!issue.title.toLower().contains(query) && !issue.repoName.toLower().contains(query)
            && !issue.body.toLower().contains(query))
            return false;
    }
    const bool local = issue.source == IssueSource::local;
    if (projectFilter && local) {
        const auto it = taskProjectMap.constFind(taskIdOf(issue.id));
        if (it == taskProjectMap.cend() || *it != *projectFilter)
            return false;
    }
    if (assigneeFilter && local) {
        const auto it = taskAssigneeMap.constFind(taskIdOf(issue.id));
        if (it == taskAssigneeMap.cend() || *it != *assigneeFilter)
            return false;
    }
    if (effortFilter && local && issue.effort != effortFilter)
        return false;
    if (dueDateFilter && local && !passesDueDate(issue, *dueDateFilter, m_deps.locale))
        return false;
    return true;
}

QList<KanbanColumnData> KanbanViewModel::visibleColumns() const
{
    QList<KanbanColumnData> shown;
    for (const KanbanColumnData& column : m_columns) {
        if (!m_showHiddenColumns && column.config.isHidden)
            continue;
        KanbanColumnData copy{column.id, column.title, column.config, {}};
        for (const UnifiedIssue& issue : column.issues) {
            if (matchesFilters(issue))
                copy.issues.append(issue);
        }
        shown.append(std::move(copy));
    }
    return shown;
}

int KanbanViewModel::hiddenColumnCount() const
{
    return int(std::count_if(m_columns.cbegin(), m_columns.cend(),
                             [](const KanbanColumnData& column) { return column.config.isHidden; }));
}

QStringList KanbanViewModel::columnIds() const
{
    QStringList ids;
    for (const KanbanColumnData& column : m_columns) {
        if (m_showHiddenColumns || !column.config.isHidden)
            ids.append(column.id);
    }
    return ids;
}

QString KanbanViewModel::nextColumnId(const QString& columnId) const
{
    const QStringList ids = columnIds();
    const qsizetype at = ids.indexOf(columnId);
    return at >= 0 && at + 1 < ids.size() ? ids.at(at + 1) : QString();
}

QString KanbanViewModel::previousColumnId(const QString& columnId) const
{
    const QStringList ids = columnIds();
    const qsizetype at = ids.indexOf(columnId);
    return at > 0 ? ids.at(at - 1) : QString();
}

std::optional<UnifiedIssue> KanbanViewModel::issueWithId(const QString& id) const
{
    for (const KanbanColumnData& column : m_columns) {
        for (const UnifiedIssue& issue : column.issues) {
            if (issue.id == id)
                return issue;
        }
    }
    return std::nullopt;
}

// ---- loading ----

void KanbanViewModel::rebuildColumns(const QList<UnifiedIssue>& issues)
{
    QList<KanbanColumnData> columns;
    for (const KanbanColumnConfig& config : sortedByOrder(m_columnConfigs)) {
        KanbanColumnData column{config.id, config.title, config, {}};
        for (const UnifiedIssue& issue : issues) {
            if (issue.column == config.id)
                column.issues.append(issue);
        }
        columns.append(std::move(column));
    }
    setColumns(std::move(columns));
}

QCoro::Task<QList<UnifiedIssue>> KanbanViewModel::fetchGitHubIssues(QList<std::pair<QString, QString>> repositories,
                                                                   QHash<QString, QString> labelColumns,
                                                                   QString defaultColumn)
{
    if (repositories.isEmpty())
        co_return QList<UnifiedIssue>();
    auto group = std::make_shared<IssueGroup>();
    group->pending = int(repositories.size());
    group->wake.setSingleShot(true);
    github::GitHubService* service = m_deps.github;
    for (const auto& [owner, repo] : repositories) {
        startDetached("kanban.repoIssues", [group, service, owner, repo, labelColumns, defaultColumn]() -> QCoro::Task<> {
            QList<github::GitHubIssue> issues;
            try {
                issues = co_await service->listIssues(owner, repo, QStringLiteral("open"));
            } catch (...) {
                if (!group->done) {
                    group->error = std::current_exception();
                    group->done = true;
                    group->wake.start(0);
                }
                co_return;
            }
            if (group->done)
                co_return; // a sibling failed: this result is dropped
            for (const github::GitHubIssue& issue : issues) {
                QString column = defaultColumn;
                for (const github::GitHubLabel& label : issue.labels) {
                    const auto it = labelColumns.constFind(label.name);
                    if (it != labelColumns.cend()) {
                        column = *it;
                        break;
                    }
                }
                group->result.append(github::unifiedIssue(issue, repo, owner, repo, column));
            }
            if (--group->pending == 0) {
                group->done = true;
                group->wake.start(0);
            }
        });
    }
    ConditionWait finished([group] { return group->done; }, std::stop_token());
    finished.on(&group->wake, &QTimer::timeout);
    co_await finished;
    if (group->error)
        std::rethrow_exception(group->error);
    co_return group->result;
}

QCoro::Task<> KanbanViewModel::load()
{
    if (m_isLoading)
        co_return;
    resolveServices();
    setLoading(true);
    QPointer<KanbanViewModel> self(this);

    QList<KanbanColumnConfig> configs = m_deps.appState ? m_deps.appState->kanbanColumns() : QList<KanbanColumnConfig>();
    setColumnConfigs(configs.isEmpty() ? KanbanColumnConfig::defaults() : configs);
    const QString token = m_deps.appState ? m_deps.appState->githubToken() : QString();

    QList<data::HVTask> tasks;
    try {
        tasks = co_await m_deps.tasks->fetchAllTasksOrNone();
    } catch (const std::exception&) {
        tasks.clear(); // the board shows no local tasks
    }
    if (!self)
        co_return;

    QList<UnifiedIssue> localIssues = data::LocalTaskService::unifiedIssues(tasks);
    QHash<QString, QString> projectMap;
    QHash<QString, QString> assigneeMap;
    QStringList ids;
    for (const data::HVTask& task : tasks) {
        if (task.projectId)
            projectMap.insert(task.id, *task.projectId);
        if (task.assignee)
            assigneeMap.insert(task.id, *task.assignee);
        ids.append(task.id);
    }
    taskProjectMap = projectMap;
    taskAssigneeMap = assigneeMap;

    const ChecklistProgress progress = co_await m_deps.checklist->batchProgress(ids);
    if (!self)
        co_return;
    const QHash<QString, qint64> comments = co_await m_deps.comments->batchCommentCounts(ids);
    if (!self)
        co_return;

    const QList<data::HVProject> projects = m_deps.projects ? m_deps.projects->projects() : QList<data::HVProject>();
    QHash<QString, QString> projectColors;
    for (const data::HVProject& project : projects)
        projectColors.insert(project.id, project.colorHex);
    for (qsizetype i = 0; i < localIssues.size(); ++i) {
        UnifiedIssue& issue = localIssues[i];
        const data::HVTask& task = tasks.at(i);
        const auto done = progress.constFind(task.id);
        if (done != progress.cend() && done->second > 0)
            issue.checklistProgress = *done;
        issue.commentCount = comments.value(task.id, 0);
        if (task.projectId && projectColors.contains(*task.projectId))
            issue.projectColorHex = projectColors.value(*task.projectId);
    }

    QList<UnifiedIssue> all = localIssues;
    QList<std::pair<QString, QString>> repositories;
    for (const data::HVProject& project : projects) {
        if (const auto name = project.githubFullName())
            repositories.append(*name);
    }
    if (!token.isEmpty() && !repositories.isEmpty() && m_deps.github) {
        QHash<QString, QString> labelColumns;
        for (const KanbanColumnConfig& config : m_columnConfigs)
            labelColumns.insert(config.githubLabel, config.id);
        const QList<KanbanColumnConfig> sorted = sortedByOrder(m_columnConfigs);
        const QString defaultColumn = sorted.isEmpty() ? QStringLiteral("backlog") : sorted.first().id;
        try {
            QList<UnifiedIssue> remote = co_await fetchGitHubIssues(repositories, labelColumns, defaultColumn);
            remote.append(localIssues);
            all = remote;
        } catch (const std::exception& error) {
            if (self)
                setErrorMessage(QString::fromUtf8(error.what()));
        }
        if (!self)
            co_return;
    }
    rebuildColumns(all);
    setLoading(false);
}

// ---- changes ----

QCoro::Task<> KanbanViewModel::moveIssue(UnifiedIssue issue, QString targetColumn)
{
    resolveServices();
    QList<KanbanColumnData> columns = m_columns;
    for (KanbanColumnData& column : columns)
        column.issues.removeIf([&issue](const UnifiedIssue& held) { return held.id == issue.id; });
    for (KanbanColumnData& column : columns) {
        if (column.id == targetColumn) {
            UnifiedIssue moved = issue;
            moved.column = targetColumn;
            column.issues.append(moved);
            break;
        }
    }
    setColumns(std::move(columns));

    const auto config = std::find_if(m_columnConfigs.cbegin(), m_columnConfigs.cend(),
                                     [&targetColumn](const KanbanColumnConfig& c) { return c.id == targetColumn; });
    if (config == m_columnConfigs.cend())
        co_return;

    if (issue.source == IssueSource::github && issue.remoteNumber && m_deps.github) {
        QStringList remove;
        for (const KanbanColumnConfig& c : m_columnConfigs)
            remove.append(c.githubLabel);
        QPointer<KanbanViewModel> self(this);
        try {
            co_await m_deps.github->updateIssueLabels(issue.repoOwner, issue.repoSlug, *issue.remoteNumber,
                                                      config->githubLabel, remove);
        } catch (const std::exception& error) {
            if (self)
                self->setErrorMessage(QString::fromUtf8(error.what()));
        }
    } else if (issue.source == IssueSource::local && issue.id.startsWith(QStringLiteral("local-")) && m_deps.tasks) {
        m_deps.tasks->updateColumn(taskIdOf(issue.id), targetColumn);
    }
}

void KanbanViewModel::deleteTask(const QString& issueId)
{
    resolveServices();
    if (m_deps.tasks)
        m_deps.tasks->deleteTask(taskIdOf(issueId));
    QList<KanbanColumnData> columns = m_columns;
    for (KanbanColumnData& column : columns)
        column.issues.removeIf([&issueId](const UnifiedIssue& held) { return held.id == issueId; });
    setColumns(std::move(columns));
    if (m_selectedIssue && m_selectedIssue->id == issueId)
        setSelectedIssue(std::nullopt);
}

void KanbanViewModel::quickAdd(const QString& title, const QString& columnId)
{
    resolveServices();
    data::HVTask task;
    task.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    task.title = title;
    task.columnId = columnId;
    task.priority = 1;
    task.createdAt = time::now();
    task.updatedAt = task.createdAt;
    // The insert is followed on the same queue by the field defaults.
    if (m_deps.tasks)
        m_deps.tasks->createTask(task);
    const UnifiedIssue issue = task.toUnifiedIssue();
    QList<KanbanColumnData> columns = m_columns;
    for (KanbanColumnData& column : columns) {
        if (column.id == columnId) {
            column.issues.prepend(issue);
            setColumns(std::move(columns));
            break;
        }
    }
    setSelectedIssue(issue);
}

QCoro::Task<github::GitHubIssue> KanbanViewModel::promoteToGitHub(UnifiedIssue issue, QString owner, QString repo,
                                                                  std::optional<QString> columnLabel)
{
    resolveServices();
    const QString taskId = taskIdOf(issue.id);
    QJsonArray labels;
    for (const IssueLabel& label : issue.labels)
        labels.append(label.name);
    if (columnLabel && !columnLabel->isEmpty())
        labels.append(*columnLabel);
    QJsonObject body{{QStringLiteral("title"), issue.title}};
    if (!issue.body.isEmpty())
        body.insert(QStringLiteral("body"), issue.body);
    if (!labels.isEmpty())
        body.insert(QStringLiteral("labels"), labels);
    QPointer<KanbanViewModel> self(this);
    const QString path = QStringLiteral("repos/%1/%2/issues").arg(owner, repo);
    github::GitHubIssue created = co_await m_deps.github->request<github::GitHubIssue>(
        path, QByteArrayLiteral("POST"), QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (!self)
        co_return created;
    if (m_deps.tasks)
        m_deps.tasks->deleteTask(taskId);
    const UnifiedIssue promoted = github::unifiedIssue(created, repo, owner, repo, issue.column);
    QList<KanbanColumnData> columns = m_columns;
    for (KanbanColumnData& column : columns) {
        for (UnifiedIssue& held : column.issues) {
            if (held.id == issue.id) {
                held = promoted;
                break;
            }
        }
    }
    setColumns(std::move(columns));
    if (m_selectedIssue && m_selectedIssue->id == issue.id)
        setSelectedIssue(promoted);
    co_return created;
}

// ---- for the views ----

void KanbanViewModel::startLoad()
{
    startDetached("kanban.load", load());
}

void KanbanViewModel::moveIssueTo(const QString& issueId, const QString& columnId)
{
    const auto issue = issueWithId(issueId);
    if (!issue || columnId.isEmpty())
        return;
    startDetached("kanban.move", moveIssue(*issue, columnId));
}

bool KanbanViewModel::dropIssue(const QString& issueId, const QString& columnId)
{
    const auto issue = issueWithId(issueId);
    if (!issue)
        return false;
    if (issue->column != columnId)
        startDetached("kanban.move", moveIssue(*issue, columnId));
    return true;
}

void KanbanViewModel::toggleSelection(const QString& issueId)
{
    if (m_selectedIssue && m_selectedIssue->id == issueId)
        setSelectedIssue(std::nullopt);
    else
        select(issueId);
}

void KanbanViewModel::toggleFilter(const QString& filter, const QString& value)
{
    auto next = [&value](const QString& current) { return current == value ? QString() : value; };
    if (filter == u"source")
        setSourceFilterText(next(sourceFilterText()));
    else if (filter == u"priority")
        setPriorityFilterValue(value.isEmpty() || priorityFilterValue() == value.toInt() ? -1 : value.toInt());
    else if (filter == u"project")
        setProjectFilterText(next(projectFilterText()));
    else if (filter == u"assignee")
        setAssigneeFilterText(next(assigneeFilterText()));
    else if (filter == u"effort")
        setEffortFilterText(next(effortFilterText()));
    else if (filter == u"dueDate")
        setDueDateFilterText(next(dueDateFilterText()));
}

QString KanbanViewModel::filterFaceText(const QString& filter, const QString& fallback) const
{
    if (filter == u"project" && projectFilter) {
        for (const QVariant& option : projectOptions()) {
            const QVariantMap map = option.toMap();
            if (map.value(QStringLiteral("id")).toString() == *projectFilter)
                return map.value(QStringLiteral("name")).toString();
        }
    } else if (filter == u"assignee" && assigneeFilter) {
        return *assigneeFilter == u"self" ? QStringLiteral("Mine") : *assigneeFilter;
    } else if (filter == u"effort" && effortFilter) {
        return data::rawValue(*effortFilter).toUpper();
    } else if (filter == u"dueDate" && dueDateFilter) {
        switch (*dueDateFilter) {
        case DueDateFilter::overdue: return QStringLiteral("Overdue");
        case DueDateFilter::today: return QStringLiteral("Today");
        case DueDateFilter::thisWeek: return QStringLiteral("This Week");
        case DueDateFilter::noDueDate: return QStringLiteral("No Due Date");
        }
    }
    return fallback;
}

QVariantList KanbanViewModel::projectOptions() const
{
    QVariantList options;
    if (!m_deps.projects)
        return options;
    for (const data::HVProject& project : m_deps.projects->projects())
        options.append(QVariantMap{{QStringLiteral("id"), project.id},
                                   {QStringLiteral("name"), project.name},
                                   {QStringLiteral("description"), project.description}});
    return options;
}

bool KanbanViewModel::saveProjectEdits(const QString& projectId, const QString& name, const QString& description)
{
    resolveServices();
    if (!m_deps.projects || trimSpacesAndTabs(name).isEmpty())
        return false;
    for (data::HVProject project : m_deps.projects->projects()) {
        if (project.id != projectId)
            continue;
        project.name = name;
        project.description = description;
        project.updatedAt = time::now();
        storeEditedProject(project);
        return true;
    }
    return false;
}

void KanbanViewModel::storeEditedProject(const data::HVProject& project)
{
    m_deps.projects->updateProject(project);
    emit boardChanged();
    startLoad();
}

QObject* KanbanViewModel::makeEditSheet(const QString& projectId, QObject* owner)
{
    resolveServices();
    if (!m_deps.projects)
        return nullptr;
    for (const data::HVProject& project : m_deps.projects->projects()) {
        if (project.id != projectId)
            continue;
        projects::ProjectEditSheetModel* sheet = projects::makeAppEditSheet(project, owner);
        const QPointer<KanbanViewModel> self(this);
        sheet->onSave = [self](const data::HVProject& edited) {
            if (self && self->m_deps.projects)
                self->storeEditedProject(edited);
        };
        return sheet;
    }
    return nullptr;
}

void KanbanViewModel::select(const QString& issueId)
{
    if (const auto issue = issueWithId(issueId))
        setSelectedIssue(issue);
}

void KanbanViewModel::copyTitle(const QString& issueId) const
{
    if (const auto issue = issueWithId(issueId)) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(issue->title);
        }
    }
}

QString KanbanViewModel::promotionTarget(const QString& issueId) const
{
    const auto issue = issueWithId(issueId);
    if (!issue || issue->source != IssueSource::local || !m_deps.appState || m_deps.appState->githubToken().isEmpty()
        || !m_deps.projects)
        return {};
    const QString projectId = taskProjectMap.value(taskIdOf(issue->id));
    for (const data::HVProject& project : m_deps.projects->projects()) {
        if (project.id == projectId) {
            if (const auto repo = project.githubFullName())
                return repo->first + u'/' + repo->second;
        }
    }
    return {};
}

void KanbanViewModel::promote(const QString& issueId)
{
    resolveServices();
    const QString target = promotionTarget(issueId);
    const auto issue = issueWithId(issueId);
    if (target.isEmpty() || !issue || !m_deps.github)
        return;
    const QString owner = target.section(u'/', 0, 0);
    const QString repo = target.section(u'/', 1);
    std::optional<QString> columnLabel;
    for (const KanbanColumnConfig& config : m_columnConfigs)
        if (config.id == issue->column)
            columnLabel = config.githubLabel;
    QPointer<KanbanViewModel> self(this);
    startDetached("kanban.promote", [self, item = *issue, owner, repo, columnLabel]() -> QCoro::Task<> {
        if (!self)
            co_return;
        try {
            const github::GitHubIssue created = co_await self->promoteToGitHub(item, owner, repo, columnLabel);
            ToastManager::shared().post(QStringLiteral("Created GitHub issue #%1").arg(created.number), QStringLiteral("success"));
        } catch (const std::exception& error) {
            ToastManager::shared().post(QStringLiteral("Failed: ") + QString::fromUtf8(error.what()), QStringLiteral("error"));
        }
    });
}

void KanbanViewModel::sendToBatch(const QString& issueId) const
{
    const auto issue = issueWithId(issueId);
    if (!issue || issue->source != IssueSource::local)
        return;
    batch::BatchDispatchService::shared().addTask(batch::ParallelTask::fromBoard(taskIdOf(issue->id), issue->title, issue->body));
}

QVariantMap KanbanViewModel::cardSettings() const
{
    const CardDisplaySettings settings = m_deps.appState ? m_deps.appState->cardDisplaySettings() : CardDisplaySettings();
    return {{QStringLiteral("showEffort"), settings.showEffort},
            {QStringLiteral("showDueDate"), settings.showDueDate},
            {QStringLiteral("showChecklistProgress"), settings.showChecklistProgress},
            {QStringLiteral("showCommentCount"), settings.showCommentCount},
            {QStringLiteral("showAssigneeType"), settings.showAssigneeType},
            {QStringLiteral("showReviewStatus"), settings.showReviewStatus},
            {QStringLiteral("showProjectBadge"), settings.showProjectBadge},
            {QStringLiteral("showTags"), settings.showTags}};
}

QCoro::Task<QList<std::pair<QString, QString>>> KanbanViewModel::cardFieldBadges(QString issueId)
{
    resolveServices();
    QList<std::pair<QString, QString>> badges;
    if (!issueId.startsWith(QStringLiteral("local-")) || !m_deps.database)
        co_return badges;
    const QString taskId = taskIdOf(issueId);
    QPointer<KanbanViewModel> self(this);
    data::HVDatabase* database = m_deps.database;
    const QList<data::HVCustomField> fields = co_await data::CustomFieldService::fetchFields(*database);
    QList<data::HVCustomField> shown;
    for (const data::HVCustomField& field : fields)
        if (field.showOnCard)
            shown.append(field);
    if (shown.isEmpty() || !self)
        co_return badges;
    const QHash<QString, QString> values = co_await data::CustomFieldService::valueMap(*database, taskId);
    for (const data::HVCustomField& field : shown) {
        const QString value = values.value(field.id);
        if (!value.isEmpty())
            badges.append({field.name, value});
    }
    co_return badges;
}

void KanbanViewModel::loadCardBadges(const QString& issueId)
{
    if (!issueId.startsWith(QStringLiteral("local-")))
        return;
    QPointer<KanbanViewModel> self(this);
    startDetached("kanban.cardBadges", [self, issueId]() -> QCoro::Task<> {
        if (!self)
            co_return;
        const QList<std::pair<QString, QString>> badges = co_await self->cardFieldBadges(issueId);
        if (!self)
            co_return;
        QVariantList list;
        for (const auto& [name, value] : badges)
            list.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        if (self->m_cardBadges.value(issueId).toList() == list)
            co_return;
        self->m_cardBadges.insert(issueId, list);
        emit self->cardBadgesChanged();
    });
}

void KanbanViewModel::openInBrowser(const QString& issueId) const
{
    if (const auto issue = issueWithId(issueId); issue && issue->url)
        UrlOpener::shared().open(*issue->url);
}

QString KanbanViewModel::sourceFilterText() const { return sourceFilter ? data::rawValue(*sourceFilter) : QString(); }

void KanbanViewModel::setSourceFilterText(const QString& text)
{
    const auto value = data::issueSourceFromRaw(text);
    if (value == sourceFilter)
        return;
    sourceFilter = value;
    filtersEdited();
}

void KanbanViewModel::setPriorityFilterValue(int value)
{
    const auto priority = data::taskPriorityFromRaw(value);
    if (priority == priorityFilter)
        return;
    priorityFilter = priority;
    filtersEdited();
}

void KanbanViewModel::setProjectFilterText(const QString& text)
{
    const std::optional<QString> value = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    if (value == projectFilter)
        return;
    projectFilter = value;
    filtersEdited();
}

void KanbanViewModel::setAssigneeFilterText(const QString& text)
{
    const std::optional<QString> value = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    if (value == assigneeFilter)
        return;
    assigneeFilter = value;
    filtersEdited();
}

QString KanbanViewModel::effortFilterText() const { return effortFilter ? data::rawValue(*effortFilter) : QString(); }

void KanbanViewModel::setEffortFilterText(const QString& text)
{
    const auto value = data::taskEffortFromRaw(text);
    if (value == effortFilter)
        return;
    effortFilter = value;
    filtersEdited();
}

QString KanbanViewModel::dueDateFilterText() const { return dueDateFilter ? rawValue(*dueDateFilter) : QString(); }

void KanbanViewModel::setDueDateFilterText(const QString& text)
{
    const auto value = dueDateFilterFromRaw(text);
    if (value == dueDateFilter)
        return;
    dueDateFilter = value;
    filtersEdited();
}

QVariantMap KanbanViewModel::issueVariant(const UnifiedIssue& issue)
{
    QVariantList labels;
    for (const IssueLabel& label : issue.labels) {
        const QString color = label.color.startsWith(u'#') ? label.color : u'#' + label.color;
        labels.append(QVariantMap{{QStringLiteral("name"), label.name}, {QStringLiteral("color"), color}});
    }
    QVariantList assignees;
    for (const IssuePerson& person : issue.assignees)
        assignees.append(QVariantMap{{QStringLiteral("login"), person.login},
                                     {QStringLiteral("avatarURL"), person.avatarURL.value_or(QUrl())}});
    return {{QStringLiteral("id"), issue.id},
            {QStringLiteral("source"), data::rawValue(issue.source)},
            {QStringLiteral("number"), issue.remoteNumber ? QVariant(*issue.remoteNumber) : QVariant()},
            {QStringLiteral("title"), issue.title},
            {QStringLiteral("body"), issue.body},
            {QStringLiteral("column"), issue.column},
            {QStringLiteral("labels"), labels},
            {QStringLiteral("repoName"), issue.repoName},
            {QStringLiteral("repoColor"), repoColor(issue)},
            {QStringLiteral("priority"), data::rawValue(issue.priority)},
            {QStringLiteral("url"), issue.url ? issue.url->toString() : QString()},
            {QStringLiteral("createdAt"), issue.createdAt},
            {QStringLiteral("updatedAt"), issue.updatedAt},
            {QStringLiteral("commentCount"), issue.commentCount},
            {QStringLiteral("checklistDone"), issue.checklistProgress ? issue.checklistProgress->first : -1},
            {QStringLiteral("checklistTotal"), issue.checklistProgress ? issue.checklistProgress->second : -1},
            {QStringLiteral("projectColor"), issue.projectColorHex.value_or(QString())},
            {QStringLiteral("tags"), issue.tags},
            {QStringLiteral("dueDate"), issue.dueDate ? QVariant(*issue.dueDate) : QVariant()},
            {QStringLiteral("effort"), issue.effort ? data::rawValue(*issue.effort) : QString()},
            {QStringLiteral("assignedTo"), issue.assignedTo ? data::rawValue(*issue.assignedTo) : QString()},
            {QStringLiteral("reviewStatus"), issue.reviewStatus ? data::rawValue(*issue.reviewStatus) : QString()},
            {QStringLiteral("firstAssignee"), issue.assignees.isEmpty() ? QString() : issue.assignees.first().login},
            {QStringLiteral("repoOwner"), issue.repoOwner},
            {QStringLiteral("assignees"), assignees}};
}

QVariantList KanbanViewModel::visibleColumnsVariant() const
{
    QVariantList list;
    for (const KanbanColumnData& column : visibleColumns()) {
        QVariantList issues;
        for (const UnifiedIssue& issue : column.issues)
            issues.append(issueVariant(issue));
        list.append(QVariantMap{{QStringLiteral("id"), column.id},
                                {QStringLiteral("title"), column.title},
                                {QStringLiteral("colorHex"), column.config.colorHex},
                                {QStringLiteral("isHidden"), column.config.isHidden},
                                {QStringLiteral("issues"), issues}});
    }
    return list;
}

QVariantMap KanbanViewModel::selectedIssueVariant() const
{
    return m_selectedIssue ? issueVariant(*m_selectedIssue) : QVariantMap();
}

} // namespace pellory::tasks
