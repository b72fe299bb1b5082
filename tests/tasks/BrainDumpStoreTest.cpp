// The brain-dump store: staging rules and the send into a real database file.

#include "DataTestSupport.h"

#include "data/projects/ProjectStore.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "platform/panel/FloatingPanel.h"
#include "support/ScratchDir.h"
#include "tasks/BrainDumpStore.h"
#include "tasks/BrainDumpWindowController.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSettings>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::tasks;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

class BrainDumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        database = state.open();
        projects = std::make_unique<projects::ProjectStore>(database.get());
        store = std::make_unique<BrainDumpStore>(*database, *projects);
    }
    QString db() const { return state.databasePath(); }

    StateFolder state;
    std::unique_ptr<data::HVDatabase> database;
    std::unique_ptr<pellory::projects::ProjectStore> projects;
    std::unique_ptr<BrainDumpStore> store;
};

} // namespace

TEST_F(BrainDumpTest, StagingTrimsMovesItemsAndLabelsTheSend)
{
    EXPECT_EQ(store->sendLabel(), "Nothing to send");
    store->addTask(" \t ");
    EXPECT_TRUE(store->tasks().isEmpty());
    store->addTask("  Write docs\t");
    store->addTask("Fix CI");
    ASSERT_EQ(store->tasks().size(), 2);
    EXPECT_EQ(store->tasks()[0].title, "Fix CI"); // newest first
    EXPECT_EQ(store->sendLabel(), "Save 2 tasks to Backlog");
    const QUuid docs = store->tasks()[1].id;
    const QUuid ci = store->tasks()[0].id;
    store->addChecklistItem(docs, "  outline ");
    store->moveChecklistItem(docs, store->tasks()[1].checklistItems[0].id, ci);
    EXPECT_TRUE(store->tasks()[1].checklistItems.isEmpty());
    EXPECT_EQ(store->tasks()[0].checklistItems[0].title, "outline");
    EXPECT_TRUE(store->tasks()[0].isExpanded);
    store->selectedProjectID = "missing";
    EXPECT_EQ(store->sendLabel(), "Send 2 tasks \u2192 Unassigned");
}

TEST_F(BrainDumpTest, SendWritesRowsAndChecklistsInOrderThenClearsTheSent)
{
    execSql(db(), "INSERT INTO custom_fields (id, name, display_order, default_value, created_at) VALUES ('F1', 'Size', 0, 'M', 'x');");
    store->addTask("Second");
    store->addTask("First");
    const QUuid first = store->tasks()[0].id;
    store->addChecklistItem(first, "one");
    store->addChecklistItem(first, "two");
    store->togglePerformer(first);
    QSignalSpy saved(store.get(), &BrainDumpStore::brainDumpTasksSaved);
    auto sending = store->send(100ms);
    store->addTask("Captured meanwhile");
    runTask(std::move(sending));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(queryRows(db(), "SELECT title, column_id, priority, assigned_to FROM tollan_tasks ORDER BY title"),
              (QList<QStringList>{{"First", "backlog", "1", "ai"}, {"Second", "backlog", "1", "human"}}));
    EXPECT_EQ(queryRows(db(), "SELECT c.text, c.sort_order FROM checklist_items c JOIN tollan_tasks t ON t.id = c.task_id "
                              "ORDER BY c.sort_order"),
              (QList<QStringList>{{"one", "0"}, {"two", "1"}}));
    EXPECT_EQ(queryValue(db(), "SELECT COUNT(*) FROM custom_field_values WHERE value = 'M'"), "2");
    ASSERT_EQ(store->tasks().size(), 1);
    EXPECT_EQ(store->tasks()[0].title, "Captured meanwhile");
}

TEST_F(BrainDumpTest, AFailedWriteLeavesThatTaskStagedWithItsError)
{
    execSql(db(), "CREATE TRIGGER refuse BEFORE INSERT ON tollan_tasks WHEN NEW.title = 'boom' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    store->addTask("fine");
    store->addTask("boom");
    store->addChecklistItem(store->tasks()[0].id, "never stored");
    runTask(store->send(10ms));
    ASSERT_EQ(store->tasks().size(), 1);
    EXPECT_EQ(store->tasks()[0].title, "boom");
    EXPECT_TRUE(store->tasks()[0].errorMessage.value_or("").contains("refused"));
    EXPECT_EQ(queryValue(db(), "SELECT COUNT(*) FROM checklist_items"), "0");
    EXPECT_EQ(queryValue(db(), "SELECT title FROM tollan_tasks"), "fine");
}

TEST_F(BrainDumpTest, PanelShowsStagedTasksWithoutWarnings)
{
    store->addTask("Plan");
    store->addChecklistItem(store->tasks()[0].id, "step");
    QmlScene scene(QSize(380, 520));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/BrainDumpView.qml"), {{"store", QVariant::fromValue(store.get())}}));
    (void)scene.grab();
    EXPECT_EQ(store->stagedTasks().size(), 1);
    EXPECT_EQ(store->stagedTasks()[0].toMap().value("items").toList().size(), 1);
    scene.expectNoWarnings();
}

// The tray's panel: the view over the store in a floating window that closing only hides.
TEST_F(BrainDumpTest, ControllerHostsThePanelAndHidesItOnClose)
{
    ScratchDir settingsHome;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
    store->addTask("Plan");
    int refreshes = 0; // each showing reloads the picker's projects
    QObject::connect(store.get(), &BrainDumpStore::changed, [&refreshes] { ++refreshes; });
    QmlScene scene(QSize(380, 520));
    BrainDumpWindowController controller(store.get());
    controller.setEngine(&scene.engine());
    controller.show();
    EXPECT_TRUE(pollUntil([&] { return refreshes == 1; }, std::chrono::seconds(3)));
    platform::FloatingPanel* panel = controller.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->autosaveName(), "BrainDump");
    QQuickItem* view = nullptr;
    for (QQuickItem* child : panel->contentItem()->childItems())
        if (child->objectName() == "brainDumpView")
            view = child;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("store").value<QObject*>(), store.get());
    EXPECT_EQ(view->size(), QSizeF(panel->size()));

    panel->close();
    EXPECT_FALSE(panel->isVisible());
    controller.show();
    EXPECT_EQ(controller.panel(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(pollUntil([&] { return refreshes == 2; }, std::chrono::seconds(3)));
    scene.expectNoWarnings();
}
