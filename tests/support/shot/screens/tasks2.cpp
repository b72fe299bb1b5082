// Screens of the task detail panel over a real database: the checklist,
// comment and custom-field sections, the property editors and the actions.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/database/DatabaseConnection.h"
#include "data/database/HVDatabase.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "tasks/ChecklistService.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/SprintService.h"
#include "tasks/TaskCommentService.h"
#include "tasks/TaskDetailModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>

namespace {

using namespace pellory;
using namespace pellory::tasks;

const QDateTime kNow(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);

// The shared database in the shot's home folder with the engine's tables and one task's details.
data::HVDatabase& detailDatabase(shot::ShotContext& ctx)
{
    static Settings defaults(ctx.homeDir + QStringLiteral("/tasks2.ini"));
    static data::HVDatabase database(data::HVDatabase::Options{ctx.homeDir + QStringLiteral("/state2"), &defaults, 5000,
                                                               [](const QString&) {}});
    static const bool filled = [] {
        QFile schema(QStringLiteral(PELLORY_KANBAN_SCHEMA));
        schema.open(QIODevice::ReadOnly);
        QString script = QString::fromUtf8(schema.readAll());
        script += QStringLiteral(
            ";INSERT INTO projects (id, name, remote_url, created_at, updated_at) VALUES "
            "('p1', 'Website', 'https://github.com/team/web.git', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"
            ";INSERT INTO tollan_tasks (id, title, body, column_id, priority, project_id, assignee, assigned_to, effort,"
            " due_date, tags, ai_context, created_at, updated_at) VALUES ('t1', 'Ship the pricing page', "
            "'Final copy is in the doc. Ship behind the flag first.', 'in-review', 2, 'p1', 'self', 'human', 'm', "
            "'2026-03-18T12:00:00.000Z', '[\"launch\",\"web\"]', 'Keep the old page for a week.', "
            "'2026-03-10T09:00:00.000Z', '2026-03-14T11:00:00.000Z')"
            ";INSERT INTO checklist_items (id, task_id, text, is_done, sort_order, created_at) VALUES "
            "('i1', 't1', 'Proofread the copy', 1, 0, '2026-03-10T09:00:00.000Z'),"
            "('i2', 't1', 'Check the tax footnote', 1, 1, '2026-03-10T09:00:00.000Z'),"
            "('i3', 't1', 'Turn on the flag for staff', 0, 2, '2026-03-10T09:00:00.000Z')"
            ";INSERT INTO task_comments (id, task_id, author, body, created_at) VALUES "
            "('c1', 't1', 'ai', 'Lighthouse score went from 81 to 94.', '2026-03-14T13:00:00.000Z'),"
            "('c2', 't1', 'human', 'Legal signed off on the footnote.', '2026-03-14T14:55:00.000Z')"
            ";INSERT INTO custom_fields (id, name, field_type, options, display_order, show_on_card, created_at) VALUES "
            "('f1', 'Stage', 'select', '[\"Draft\",\"Review\",\"Live\"]', 0, 1, '2026-01-01T00:00:00.000Z'),"
            "('f2', 'Areas', 'multiSelect', '[\"Copy\",\"Design\",\"Billing\",\"Legal\"]', 1, 0, '2026-01-01T00:00:00.000Z'),"
            "('f3', 'Story points', 'number', '[]', 2, 0, '2026-01-01T00:00:00.000Z'),"
            "('f4', 'Billable', 'checkbox', '[]', 3, 0, '2026-01-01T00:00:00.000Z')"
            ";INSERT INTO custom_field_values (id, task_id, field_id, value) VALUES "
            "('v1', 't1', 'f1', 'Review'), ('v2', 't1', 'f2', 'Copy,Legal'), ('v3', 't1', 'f3', '5'), ('v4', 't1', 'f4', 'true')");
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
    (void)filled;
    return database;
}

const char* kDetailPair = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Tasks
Rectangle {
    id: page
    property var board
    property var detail
    property real secondScroll: 0
    color: Theme.hvBackground
    Row {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 40
        KanbanCardDetailView { id: top; width: 400; height: parent.height; model: page.detail; viewModel: page.board }
        KanbanCardDetailView { id: lower; width: 400; height: parent.height; model: page.detail; viewModel: page.board }
    }
    function findScroll(item) {
        if (item.objectName === "detailScroll")
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findScroll(item.children[i])
            if (found)
                return found
        }
        return null
    }
    function scrollLower(y) {
        const scroll = findScroll(lower)
        scroll.contentY = y
    }
}
)qml";

// Lets queued reads and their replies run for a moment.
void settle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

namespace {
QObject* detailSections(shot::ShotContext& ctx, bool openMilestoneMenu);
}

PELLORY_SHOT("kanban-detail-sections", "A local task's detail panel: properties, then the checklist, comments, custom fields and review")
{
    return detailSections(ctx, false);
}

PELLORY_SHOT("kanban-detail-milestone-menu", "The detail panel's milestone menu: status symbols, due dates, the current one checked")
{
    return detailSections(ctx, true);
}

namespace {
QObject* detailSections(shot::ShotContext& ctx, bool openMilestoneMenu)
{
    static const time::ManualClock clock(kNow);
    static const time::ClockOverride pinned(clock);
    data::HVDatabase& database = detailDatabase(ctx);
    static Settings sprintDefaults(ctx.homeDir + QStringLiteral("/sprint2.ini"));
    static SprintService sprints(sprintDefaults);
    sprints.milestones.clear();
    sprints.addMilestone(QStringLiteral("Spring launch"), kNow.addDays(6));
    sprints.addIssueToMilestone(sprints.milestones.last().id, QStringLiteral("t1"));
    sprints.addMilestone(QStringLiteral("Billing beta"), kNow.addDays(-2));
    sprints.addMilestone(QStringLiteral("Docs refresh"), kNow.addDays(-20));
    sprints.toggleMilestoneCompleted(sprints.milestones.last().id);
    static data::LocalTaskService tasks(database, &sprintDefaults);
    static ChecklistService checklist(database);
    static TaskCommentService comments(database);
    static projects::ProjectStore projects(&database);

    KanbanViewModel::Dependencies deps;
    deps.database = &database;
    deps.tasks = &tasks;
    deps.checklist = &checklist;
    deps.comments = &comments;
    deps.sprints = &sprints;
    deps.projects = &projects;
    auto* board = new KanbanViewModel(deps);
    QElapsedTimer waited;
    waited.start();
    std::optional<data::HVTask> row;
    bool done = false;
    auto fetch = [&]() -> QCoro::Task<> {
        co_await projects.load();
        row = co_await tasks.fetchTask(QStringLiteral("t1"));
        done = true;
    };
    auto running = fetch();
    while (!done && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!row) {
        std::fprintf(stderr, "the task row was not read\n");
        return nullptr;
    }
    UnifiedIssue issue = row->toUnifiedIssue();
    board->rebuildColumns({issue});
    board->select(issue.id);
    settle(300);

    QQmlComponent component(ctx.engine);
    component.setData(kDetailPair, QUrl(QStringLiteral("qrc:/shot/TaskDetailPair.qml")));
    QObject* page = component.createWithInitialProperties({{QStringLiteral("board"), QVariant::fromValue(board)},
                                                          {QStringLiteral("detail"), QVariant::fromValue(board->detailModel())}});
    if (!page) {
        for (const QQmlError& error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return nullptr;
    }
    board->setParent(page);
    if (auto* item = qobject_cast<QQuickItem*>(page))
        item->setSize(ctx.size);
    settle(400);
    QMetaObject::invokeMethod(page, "scrollLower", Q_ARG(QVariant, QVariant(820.0)));
    if (openMilestoneMenu) {
        if (QObject* menu = page->findChild<QObject*>(QStringLiteral("milestoneMenu")))
            QTimer::singleShot(0, menu, [menu] { QMetaObject::invokeMethod(menu, "open"); });
    }
    return page;
}
} // namespace

namespace {

const char* kCardPage = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Tasks
Rectangle {
    id: page
    property var board
    property var issue
    color: Theme.hvBackground
    KanbanCardView { x: 20; y: 20; width: 280; issue: page.issue; viewModel: page.board }
}
)qml";

} // namespace

PELLORY_SHOT("task-card-custom-fields", "A local task's card with the custom fields marked for cards as chips")
{
    static const time::ManualClock clock(kNow);
    static const time::ClockOverride pinned(clock);
    data::HVDatabase& database = detailDatabase(ctx);
    static Settings defaults(ctx.homeDir + QStringLiteral("/cards2.ini"));
    static data::LocalTaskService tasks(database, &defaults);
    KanbanViewModel::Dependencies deps;
    deps.database = &database;
    deps.tasks = &tasks;
    auto* board = new KanbanViewModel(deps);
    std::optional<data::HVTask> row;
    bool done = false;
    auto fetch = [&]() -> QCoro::Task<> {
        row = co_await tasks.fetchTask(QStringLiteral("t1"));
        done = true;
    };
    auto running = fetch();
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!row)
        return nullptr;
    UnifiedIssue issue = row->toUnifiedIssue();
    issue.checklistProgress = std::pair<qint64, qint64>{2, 3};
    issue.commentCount = 2;
    QQmlComponent component(ctx.engine);
    component.setData(kCardPage, QUrl(QStringLiteral("qrc:/shot/TaskCardFields.qml")));
    QObject* page = component.createWithInitialProperties(
        {{QStringLiteral("board"), QVariant::fromValue(board)}, {QStringLiteral("issue"), KanbanViewModel::issueVariant(issue)}});
    if (!page) {
        for (const QQmlError& error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return nullptr;
    }
    board->setParent(page);
    settle(400);
    return page;
}

namespace {

// The kanban screen over the detail database with one of its sheets open.
QObject* kanbanWithSheet(shot::ShotContext& ctx, const char* sheetName)
{
    static const time::ManualClock clock(kNow);
    static const time::ClockOverride pinned(clock);
    data::HVDatabase& database = detailDatabase(ctx);
    static Settings defaults(ctx.homeDir + QStringLiteral("/sheets2.ini"));
    static data::LocalTaskService tasks(database, &defaults);
    static projects::ProjectStore projects(&database);
    bool done = false;
    auto fetch = [&]() -> QCoro::Task<> {
        co_await projects.load();
        done = true;
    };
    auto running = fetch();
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    KanbanViewModel::Dependencies deps;
    deps.database = &database;
    deps.tasks = &tasks;
    deps.projects = &projects;
    auto* board = new KanbanViewModel(deps);
    board->setProjectFilterText(QStringLiteral("p1"));
    QObject* screen = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Tasks/KanbanView.qml"),
                                      {{QStringLiteral("viewModel"), QVariant::fromValue(board)},
                                       {QStringLiteral("loadOnShow"), false}});
    if (!screen)
        return nullptr;
    board->setParent(screen);
    if (QObject* sheet = screen->findChild<QObject*>(QString::fromLatin1(sheetName))) {
        if (sheet->property("project").isValid())
            sheet->setProperty("project", board->projectOptions().value(0));
        // A popup opens once its item is in the window the tool makes.
        QTimer::singleShot(0, sheet, [sheet] { QMetaObject::invokeMethod(sheet, "open"); });
    }
    return screen;
}

} // namespace

PELLORY_SHOT("project-edit-sheet", "The board's project edit sheet, opened from the filter bar's edit button")
{
    return kanbanWithSheet(ctx, "projectEditSheet");
}

PELLORY_SHOT("new-project-sheet", "The board's new-project sheet, opened from the filter bar's add button")
{
    return kanbanWithSheet(ctx, "newProjectSheet");
}
