// Screens of the task board for pellory-shot: the kanban screen in its three
// modes over a board of GitHub issues and local tasks, on a pinned clock.
#include "../ShotRegistry.h"

#include "core/time/Clock.h"
#include "state/StateRecords.h"
#include "core/settings/Settings.h"
#include "data/database/DatabaseConnection.h"
#include "data/database/HVDatabase.h"
#include "data/projects/ProjectStore.h"
#include "tasks/BrainDumpStore.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/MilestoneSheetModel.h"
#include "tasks/MilestoneTrackingModel.h"
#include "tasks/SprintService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <cstdio>

namespace {

using namespace pellory;
using namespace pellory::tasks;

const QDateTime kNow(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);

void pinClock()
{
    static const time::ManualClock clock(kNow);
    static const time::ClockOverride pinned(clock);
}

UnifiedIssue githubIssue(qint64 number, const char* title, const char* repo, const char* column,
                         QList<IssueLabel> labels = {})
{
    UnifiedIssue issue;
    issue.id = QStringLiteral("gh-team-%1-%2").arg(QLatin1String(repo)).arg(number);
    issue.source = IssueSource::github;
    issue.remoteNumber = number;
    issue.title = QString::fromUtf8(title);
    issue.column = QString::fromLatin1(column);
    issue.state = QStringLiteral("open");
    issue.labels = labels;
    issue.repoName = issue.repoSlug = QString::fromLatin1(repo);
    issue.repoOwner = QStringLiteral("team");
    issue.url = QUrl(QStringLiteral("https://github.com/team/%1/issues/%2").arg(QLatin1String(repo)).arg(number));
    issue.createdAt = kNow.addDays(-number);
    issue.updatedAt = kNow.addSecs(-3600 * number);
    return issue;
}

UnifiedIssue localTask(const char* id, const char* title, const char* column, qint64 hoursAgo)
{
    UnifiedIssue issue;
    issue.id = QStringLiteral("local-") + QLatin1String(id);
    issue.source = IssueSource::local;
    issue.title = QString::fromUtf8(title);
    issue.column = QString::fromLatin1(column);
    issue.state = QStringLiteral("open");
    issue.repoName = QStringLiteral("Local");
    issue.createdAt = kNow.addSecs(-3600 * hoursAgo);
    issue.updatedAt = issue.createdAt;
    return issue;
}

KanbanViewModel* boardModel()
{
    pinClock();
    auto* model = new KanbanViewModel(KanbanViewModel::Dependencies{});
    const IssueLabel bug{"1", "bug", "d73a4a"};
    const IssueLabel design{"2", "design", "7C6FF7"};
    UnifiedIssue withChecklist = localTask("a1", "Write onboarding copy", "in-progress", 5);
    withChecklist.checklistProgress = std::pair<qint64, qint64>{3, 4};
    withChecklist.commentCount = 2;
    withChecklist.labels = {design};
    model->rebuildColumns({
        githubIssue(12, "Login fails after token refresh", "web", "todo", {bug}),
        githubIssue(31, "Dark mode for settings", "web", "backlog", {design}),
        githubIssue(7, "Rate limit the webhook relay", "api", "in-progress"),
        githubIssue(44, "Crash on empty workspace", "api", "blocked", {bug}),
        githubIssue(3, "Upgrade the build image", "infra", "done"),
        localTask("b2", "Plan the beta launch", "todo", 2),
        localTask("c3", "Draft release notes", "backlog", 30),
        withChecklist,
        localTask("d4", "Review the pricing page", "in-review", 12),
    });
    return model;
}

QObject* kanbanScreen(shot::ShotContext& ctx, const char* mode, const char* selected = nullptr)
{
    KanbanViewModel* model = boardModel();
    if (selected)
        model->select(QString::fromLatin1(selected));
    model->setViewModeText(QString::fromLatin1(mode));
    QObject* screen = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Tasks/KanbanView.qml"),
                                      {{QStringLiteral("viewModel"), QVariant::fromValue(model)},
                                       {QStringLiteral("loadOnShow"), false}});
    if (screen)
        model->setParent(screen);
    return screen;
}

const char* kCardStates = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Tasks
Rectangle {
    id: page
    property var viewModel
    property var cards: []
    color: Theme.hvBackground
    Flow {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16
        Repeater {
            model: page.cards
            KanbanCardView {
                required property var modelData
                width: 280
                issue: modelData.issue
                isSelected: modelData.selected
                settings: modelData.settings
                viewModel: page.viewModel
            }
        }
    }
}
)qml";

} // namespace

PELLORY_SHOT("task-card-states", "Task cards: selected, overdue with effort and checklist, tags shown, GitHub with an assignee, due later")
{
    pinClock();
    auto* model = new KanbanViewModel(KanbanViewModel::Dependencies{});
    QVariantMap defaults = model->cardSettings();
    QVariantMap withTags = defaults;
    withTags.insert(QStringLiteral("showTags"), true);

    UnifiedIssue overdue = localTask("e1", "Renew the signing certificate", "todo", 40);
    overdue.dueDate = kNow.addDays(-2);
    overdue.effort = TaskEffort::m;
    overdue.assignedTo = TaskAssignee::ai;
    overdue.priority = TaskPriority::critical;
    overdue.checklistProgress = std::pair<qint64, qint64>{3, 4};
    overdue.commentCount = 5;
    UnifiedIssue today = localTask("e2", "Reply to the design review", "todo", 3);
    today.dueDate = kNow;
    today.effort = TaskEffort::xs;
    today.reviewStatus = ReviewStatus::approved;
    today.tags = {QStringLiteral("design"), QStringLiteral("q2")};
    today.projectColorHex = QStringLiteral("FF8C42");
    UnifiedIssue later = localTask("e3", "Prepare the quarterly report", "backlog", 10);
    later.dueDate = kNow.addDays(9);
    later.priority = TaskPriority::low;
    later.effort = TaskEffort::xl;
    later.reviewStatus = ReviewStatus::rejected;
    UnifiedIssue soon = localTask("e4", "Update the on-call rota", "backlog", 1);
    soon.dueDate = kNow.addDays(3);
    soon.assignedTo = TaskAssignee::human;
    UnifiedIssue remote = githubIssue(58, "Flaky test in the sync worker", "api", "todo", {{"9", "bug", "d73a4a"}, {"8", "ci", "#0E8A16"}});
    remote.assignees = {{"1", "ada", std::nullopt}};
    remote.priority = TaskPriority::high;

    const auto entry = [](const UnifiedIssue& issue, bool selected, const QVariantMap& settings) {
        return QVariantMap{{QStringLiteral("issue"), KanbanViewModel::issueVariant(issue)},
                           {QStringLiteral("selected"), selected},
                           {QStringLiteral("settings"), settings}};
    };
    QQmlComponent component(ctx.engine);
    component.setData(kCardStates, QUrl(QStringLiteral("qrc:/shot/TaskCardStates.qml")));
    QObject* page = component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue(model)},
         {QStringLiteral("cards"), QVariantList{entry(overdue, false, defaults), entry(today, true, withTags),
                                                entry(remote, false, defaults), entry(soon, false, defaults),
                                                entry(later, false, defaults)}}});
    if (!page) {
        for (const QQmlError& error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        delete model;
        return nullptr;
    }
    model->setParent(page);
    return page;
}

PELLORY_SHOT("kanban-board", "The task board in board mode: GitHub issues and local tasks in six columns")
{
    return kanbanScreen(ctx, "board");
}

PELLORY_SHOT("kanban-detail-local", "The board with a local task open in the detail panel")
{
    return kanbanScreen(ctx, "board", "local-a1");
}

PELLORY_SHOT("kanban-detail-github", "The board with a GitHub issue open in the detail panel, read-only but for its column")
{
    return kanbanScreen(ctx, "board", "gh-team-web-12");
}

PELLORY_SHOT("kanban-list", "The task board in list mode, a section per column")
{
    return kanbanScreen(ctx, "list");
}

PELLORY_SHOT("kanban-pipeline", "The task board in pipeline mode, grouped by stage")
{
    return kanbanScreen(ctx, "pipeline");
}

PELLORY_SHOT("milestone-sheet", "The milestone sheet: overdue, completed, due soon with tasks, and the sample release")
{
    pinClock();
    static Settings defaults(ctx.homeDir + QStringLiteral("/sprint.ini"));
    auto* service = new SprintService(defaults);
    service->addMilestone(QStringLiteral("Design freeze"), kNow.addDays(-3));
    service->addMilestone(QStringLiteral("API v2 complete"), kNow.addDays(5));
    service->addIssueToMilestone(service->milestones.last().id, QStringLiteral("gh-team-api-7"));
    service->addMilestone(QStringLiteral("Security review"), kNow.addDays(-10));
    service->toggleMilestoneCompleted(service->milestones.last().id);
    auto* model = new MilestoneSheetModel(*service, nullptr, std::nullopt, service);
    QObject* sheet = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Tasks/MilestoneSheet.qml"),
                                     {{QStringLiteral("model"), QVariant::fromValue(model)}});
    if (sheet)
        service->setParent(sheet);
    return sheet;
}

PELLORY_SHOT("milestone-tracking", "The milestones tab: upcoming with overdue and days-away hints, the add form, completed")
{
    pinClock();
    static Settings defaults(ctx.homeDir + QStringLiteral("/tracking.ini"));
    auto* service = new SprintService(defaults);
    service->addMilestone(QStringLiteral("Design freeze"), kNow.addDays(-3));
    service->addMilestone(QStringLiteral("API v2 complete"), kNow.addDays(5));
    service->addIssueToMilestone(service->milestones.last().id, QStringLiteral("gh-team-api-7"));
    service->addMilestone(QStringLiteral("Security review"), kNow.addDays(-10));
    service->toggleMilestoneCompleted(service->milestones.last().id);
    auto* model = new MilestoneTrackingModel(*service, service);
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Tasks/MilestoneTrackingView.qml"),
                                    {{QStringLiteral("model"), QVariant::fromValue(model)},
                                     {QStringLiteral("showAddMilestone"), true}});
    if (view)
        service->setParent(view);
    return view;
}

namespace {

// A store over a database in the shot's home folder, with three staged tasks.
BrainDumpStore* stagedBrainDump(shot::ShotContext& ctx)
{
    static Settings defaults(ctx.homeDir + QStringLiteral("/braindump.ini"));
    static data::HVDatabase database(data::HVDatabase::Options{ctx.homeDir + QStringLiteral("/state"), &defaults, 5000,
                                                               [](const QString&) {}});
    static projects::ProjectStore projectStore(&database);
    static const bool tables = [] {
        // The engine makes its tables; the shot does it from the engine's schema.
        QFile schema(QStringLiteral(PELLORY_KANBAN_SCHEMA));
        schema.open(QIODevice::ReadOnly);
        const QString script = QString::fromUtf8(schema.readAll());
        database.dbQueue().write([&script](data::DatabaseConnection& connection) {
            for (const QString& statement : script.split(u';', Qt::SkipEmptyParts)) {
                QString sql;
                for (const QString& line : statement.split(u'\n'))
                    if (!line.trimmed().startsWith(QStringLiteral("--")))
                        sql += line + u'\n';
                if (!sql.trimmed().isEmpty())
                    connection.execute(sql);
            }
        });
        return true;
    }();
    (void)tables;
    auto* store = new BrainDumpStore(database, projectStore);
    store->addTask(QStringLiteral("Ask legal about the data retention wording"));
    store->addTask(QStringLiteral("Prepare the demo for Thursday"));
    const QUuid demo = store->tasks().first().id;
    store->addChecklistItem(demo, QStringLiteral("Seed the sample workspace"));
    store->addChecklistItem(demo, QStringLiteral("Record a backup video"));
    store->togglePerformer(demo);
    store->toggleExpanded(demo.toString());
    store->addTask(QStringLiteral("Reply to the hiring loop feedback"));
    return store;
}

QObject* brainDumpScreen(shot::ShotContext& ctx, BrainDumpStore* store)
{
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Tasks/BrainDumpView.qml"),
                                    {{QStringLiteral("store"), QVariant::fromValue(store)}});
    if (view)
        store->setParent(view);
    return view;
}

} // namespace

PELLORY_SHOT("brain-dump-staged", "The brain dump with three staged tasks, one with a checklist for an agent")
{
    return brainDumpScreen(ctx, stagedBrainDump(ctx));
}

PELLORY_SHOT("brain-dump-sent", "The brain dump during the sent moment: every task stored")
{
    BrainDumpStore* store = stagedBrainDump(ctx);
    store->sendAll();
    QElapsedTimer waited;
    waited.start();
    while (!store->justSent() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return brainDumpScreen(ctx, store);
}
