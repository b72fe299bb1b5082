// The new-task sheet over a real tasks table: its tag and checklist rules,
// the record it writes, the order its rows arrive in, a refused insert, and
// the drawn sheet offscreen.

#include "tasks/pm/NewTaskSheetModel.h"

#include "DataTestSupport.h"
#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"
#include "tasks/ChecklistService.h"
#include "ui/design/ToastManager.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::tasks::pm;
using namespace pellory::test;

namespace {

const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);

class NewTaskSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createEngineTables();
        database = folder.open();
        tasks = std::make_unique<LocalTaskService>(*database, &folder.defaults());
        checklist = std::make_unique<ChecklistService>(*database);
        store = std::make_unique<projects::ProjectStore>(database.get());
        sheet = std::make_unique<NewTaskSheetModel>(
            NewTaskSheetModel::Dependencies{tasks.get(), checklist.get(), store.get()});
    }
    QString db() const { return folder.databasePath(); }
    void settle() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QString lastToast() const
    {
        const auto& toasts = ToastManager::shared().toasts();
        return toasts.isEmpty() ? QString() : toasts.last().message;
    }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    StateFolder folder;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<LocalTaskService> tasks;
    std::unique_ptr<ChecklistService> checklist;
    std::unique_ptr<projects::ProjectStore> store;
    std::unique_ptr<NewTaskSheetModel> sheet;
};

} // namespace

TEST_F(NewTaskSheetTest, TagsAreNormalisedAndKeptUnique)
{
    struct Case {
        QString typed;
        QStringList tagsAfter;
        QString fieldAfter;
    };
    const QList<Case> cases{
        {u"  Front End \t"_qs, {u"front-end"_qs}, QString()},
        {u"FRONT end"_qs, {u"front-end"_qs}, u"FRONT end"_qs},
        {u"a  b"_qs, {u"front-end"_qs, u"a--b"_qs}, QString()},
        {u" \t "_qs, {u"front-end"_qs, u"a--b"_qs}, u" \t "_qs},
    };
    for (const Case& c : cases) {
        sheet->setNewTag(c.typed);
        sheet->addTag();
        EXPECT_EQ(sheet->tags(), c.tagsAfter) << c.typed.toStdString();
        EXPECT_EQ(sheet->newTag(), c.fieldAfter);
    }
    sheet->removeTag(u"front-end"_qs);
    EXPECT_EQ(sheet->tags(), QStringList{u"a--b"_qs});
}

TEST_F(NewTaskSheetTest, ChecklistKeepsDuplicatesAndCountsThem)
{
    EXPECT_EQ(sheet->checklistCountText(), QString());
    sheet->setNewChecklistItem(u"  Write Tests "_qs);
    sheet->addChecklistItem();
    EXPECT_EQ(sheet->checklistCountText(), u"1 item"_qs);
    sheet->setNewChecklistItem(u"Write Tests"_qs);
    sheet->addChecklistItem();
    EXPECT_EQ(sheet->checklistItems(), (QStringList{u"Write Tests"_qs, u"Write Tests"_qs}));
    EXPECT_EQ(sheet->checklistCountText(), u"2 items"_qs);
    sheet->removeChecklistItem(u"Write Tests"_qs);
    EXPECT_TRUE(sheet->checklistItems().isEmpty());
}

TEST_F(NewTaskSheetTest, RecordFromDefaultsAndChoices)
{
    EXPECT_FALSE(sheet->canCreate());
    sheet->setTitle(u" \t "_qs);
    EXPECT_FALSE(sheet->canCreate());
    sheet->setTitle(u"  Ship it\nnow \t"_qs);
    HVTask task = sheet->buildTask();
    EXPECT_EQ(task.title, u"Ship it\nnow"_qs);
    EXPECT_EQ(task.columnId, u"backlog"_qs);
    EXPECT_EQ(task.priority, 1);
    EXPECT_FALSE(task.projectId);
    EXPECT_FALSE(task.effort);
    EXPECT_FALSE(task.dueDate);
    EXPECT_TRUE(task.tags.isEmpty());
    EXPECT_TRUE(task.labels.isEmpty());
    EXPECT_EQ(task.source, u"local"_qs);
    EXPECT_EQ(task.createdAt, kNow);
    EXPECT_EQ(task.id.size(), 36);
    EXPECT_EQ(task.id, task.id.toUpper());

    sheet->setSelectedPriority(3);
    sheet->setSelectedEffort(u"xl"_qs);
    sheet->setSelectedProjectId(u"p1"_qs);
    sheet->setSelectedProjectId(QString());
    sheet->setHasDueDate(true);
    sheet->setDueDate(kNow.addDays(3));
    sheet->setHasDueDate(false);
    task = sheet->buildTask();
    EXPECT_EQ(task.priority, 3);
    EXPECT_EQ(task.effort, TaskEffort::xl);
    EXPECT_FALSE(task.projectId);
    EXPECT_FALSE(task.dueDate);
    sheet->setSelectedEffort(QString());
    EXPECT_FALSE(sheet->buildTask().effort);
    EXPECT_EQ(sheet->selectedProjectName(), u"None"_qs);
}

TEST_F(NewTaskSheetTest, CreateStoresTheRowThenItsChecklistInOrderAndCloses)
{
    HVProject project;
    project.id = u"p1"_qs;
    project.name = u"Shop"_qs;
    store->addProject(project); // the task row points at it
    settle();
    sheet->setSelectedProjectId(u"p1"_qs);
    EXPECT_EQ(sheet->selectedProjectName(), u"Shop"_qs);
    sheet->setTitle(u"Launch"_qs);
    for (const char* item : {"one", "two", "one"}) {
        sheet->setNewChecklistItem(QString::fromLatin1(item));
        sheet->addChecklistItem();
    }
    QSignalSpy closed(sheet.get(), &NewTaskSheetModel::closeRequested);
    sheet->createTask();
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_EQ(lastToast(), u"Task created"_qs);
    settle();
    EXPECT_EQ(queryValue(db(), "SELECT title || '|' || project_id FROM tollan_tasks"), "Launch|p1");
    EXPECT_EQ(queryRows(db(), "SELECT text, sort_order FROM checklist_items ORDER BY sort_order"),
              (QList<QStringList>{{"one", "0"}, {"two", "1"}, {"one", "2"}}));
}

TEST_F(NewTaskSheetTest, ARefusedInsertToastsTheErrorAndKeepsTheSheet)
{
    execSql(db(), "CREATE TRIGGER refuse BEFORE INSERT ON tollan_tasks BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    sheet->setTitle(u"Doomed"_qs);
    QSignalSpy closed(sheet.get(), &NewTaskSheetModel::closeRequested);
    sheet->createTask();
    runTask([this]() -> QCoro::Task<> {
        co_await waitUntil(sheet.get(), &NewTaskSheetModel::changed, [this] { return !sheet->isCreating(); });
    }());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(lastToast().contains(u"refused"_qs)) << lastToast().toStdString();
    EXPECT_EQ(sheet->title(), u"Doomed"_qs);
    EXPECT_TRUE(sheet->canCreate());
}

TEST_F(NewTaskSheetTest, SheetDrawsWithoutAProjectSectionForAnEmptyStore)
{
    QmlScene scene(QSize(480, 720));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Tasks/Pm/NewTaskSheet.qml"_qs),
                                {{u"model"_qs, QVariant::fromValue(sheet.get())}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_FALSE(root->findChild<QQuickItem*>(u"projectSection"_qs)->isVisible());
    EXPECT_FALSE(root->findChild<QQuickItem*>(u"createButton"_qs)->isEnabled());
    EXPECT_EQ(root->findChild<QQuickItem*>(u"columnLabel"_qs)->property("text").toString(), u"Backlog"_qs);
    sheet->setTitle(u"x"_qs);
    EXPECT_TRUE(root->findChild<QQuickItem*>(u"createButton"_qs)->isEnabled());
    HVProject project;
    project.id = u"p1"_qs;
    project.name = u"Shop"_qs;
    store->setProjects({project});
    EXPECT_TRUE(root->findChild<QQuickItem*>(u"projectSection"_qs)->isVisible());
    scene.expectNoWarnings();
}
