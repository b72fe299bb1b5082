// The project-management settings page: board columns and card display in a
// real INI file, custom fields in a real SQLite file, the task watcher
// against the engine stand-in, and the drawn page offscreen.

#include "tasks/pm/ProjectManagerSettingsModel.h"

#include "DataTestSupport.h"
#include "core/settings/Settings.h"
#include "data/database/CustomFieldService.h"
#include "data/database/HVDatabase.h"
#include "engine/client/MarrowbyAPI.h"
#include "state/AppState.h"
#include "support/ClosedPort.h"
#include "support/FakeHttpServer.h"
#include "support/MarrowbyProcess.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks::pm;
using pellory::test::FakeHttpServer;

namespace {

class NoCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.createEngineTables();
        database = folder.open();
        appSettings = std::make_unique<Settings>(folder.path() + QStringLiteral("/app.ini"));
        state = std::make_unique<AppState>(*appSettings, std::make_shared<NoCredentials>());
        model = std::make_unique<ProjectManagerSettingsModel>(
            ProjectManagerSettingsModel::Dependencies{state.get(), database.get()});
    }
    void useEngine(const QUrl& base) { engine::MarrowbyAPI::Connection::configure(base, std::nullopt); }
    void settleWrites() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QList<HVCustomField> storedFields() { return test::runTask(CustomFieldService::fetchFields(*database)); }

    test::StateFolder folder;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<Settings> appSettings;
    std::unique_ptr<AppState> state;
    std::unique_ptr<ProjectManagerSettingsModel> model;
};

// Repeater delegates hang in the visual tree, not among the object children.
QQuickItem* visualChild(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = visualChild(child, name))
            return found;
    }
    return nullptr;
}

HVCustomField storedField(const char* id, const char* name, qint64 order)
{
    HVCustomField field;
    field.id = QString::fromLatin1(id);
    field.name = QString::fromLatin1(name);
    field.order = order;
    field.createdAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return field;
}

} // namespace

TEST_F(SettingsPageTest, ColumnsAddWithTheNextOrderAndDeletingAllStoresAnEmptyList)
{
    EXPECT_EQ(model->columns().size(), 6); // the defaults
    QSignalSpy changed(model.get(), &ProjectManagerSettingsModel::columnsChanged);
    model->addColumn();
    model->addColumn();
    QList<KanbanColumnConfig> list = state->kanbanColumns();
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list[6].order, 6);
    EXPECT_EQ(list[7].order, 7);
    EXPECT_NE(list[6].id, list[7].id);
    EXPECT_EQ(list[6].id.size(), 36);
    EXPECT_EQ(list[6].id, list[6].id.toUpper());
    EXPECT_EQ(list[7].title, QStringLiteral("New Column"));
    EXPECT_EQ(list[7].githubLabel, QStringLiteral("kanban:new"));
    EXPECT_EQ(list[7].colorHex, QStringLiteral("#7C6FF7"));
    EXPECT_EQ(changed.count(), 2);

    for (const KanbanColumnConfig& column : state->kanbanColumns())
        model->deleteColumn(column.id);
    EXPECT_TRUE(state->kanbanColumns().isEmpty());
    EXPECT_EQ(appSettings->storedText(QStringLiteral("kanbanColumns")), QStringLiteral("[]"));
    model->addColumn();
    EXPECT_EQ(state->kanbanColumns().front().order, 0);
}

TEST_F(SettingsPageTest, ColumnWritesReplaceByIdAndDropForAGoneColumn)
{
    QVariantMap todo = model->columns()[1].toMap();
    todo["title"] = QString();
    todo["isHidden"] = true;
    model->writeColumn(QStringLiteral("todo"), todo);
    EXPECT_EQ(state->kanbanColumns()[1].title, QString());
    EXPECT_TRUE(state->kanbanColumns()[1].isHidden);

    const QVariantMap built = model->columns()[2].toMap();
    model->deleteColumn(QStringLiteral("in-progress"));
    QVariantMap late = built;
    late["title"] = QStringLiteral("Doing");
    model->writeColumn(QStringLiteral("in-progress"), late);
    EXPECT_EQ(state->kanbanColumns().size(), 5);
    EXPECT_EQ(model->readColumn(QStringLiteral("in-progress"), built), built);
}

TEST_F(SettingsPageTest, CardDisplayWritesOneFieldAndKeepsTheRest)
{
    const QVariantMap initial = model->cardDisplay();
    EXPECT_TRUE(initial["showEffort"].toBool());
    EXPECT_FALSE(initial["showTags"].toBool());
    EXPECT_EQ(initial["defaultPriority"].toInt(), 1);
    EXPECT_EQ(initial["defaultEffort"].toString(), QString());
    model->setDefaultEffort(QStringLiteral("m"));
    model->setDefaultAssignedTo(QStringLiteral("ai"));
    model->setCardFlag(QStringLiteral("showDueDate"), false);
    const CardDisplaySettings before = state->cardDisplaySettings();
    model->setCardFlag(QStringLiteral("showTags"), true);
    model->setCardFlag(QStringLiteral("showTags"), false);
    EXPECT_EQ(state->cardDisplaySettings(), before);
    model->setDefaultEffort(QString());
    const CardDisplaySettings after = state->cardDisplaySettings();
    EXPECT_FALSE(after.defaultEffort);
    EXPECT_EQ(after.defaultAssignedTo, TaskAssignee::ai);
    EXPECT_FALSE(after.showDueDate);
}

TEST_F(SettingsPageTest, CustomFieldsAreReadFirstThenEditedAddedAndDeleted)
{
    CustomFieldService::addField(*database, storedField("f1", "Client", 0));
    CustomFieldService::addField(*database, storedField("f2", "Client", 0));
    settleWrites();
    FakeHttpServer engine; // the watcher read waits; the fields are there before
    engine.on("/api/task-watcher", FakeHttpServer::Response::json(200, "{}").pause(std::chrono::milliseconds(400)));
    useEngine(engine.url("/"));
    QList<int> fieldsWhenWatcherRead;
    QObject::connect(&engine, &FakeHttpServer::requestReceived,
                     [&] { fieldsWhenWatcherRead.append(int(model->customFieldRecords().size())); });
    test::runTask(model->load());
    ASSERT_FALSE(fieldsWhenWatcherRead.isEmpty());
    EXPECT_EQ(fieldsWhenWatcherRead.front(), 2);
    EXPECT_EQ(model->customFields().size(), 2); // same name, told apart by id

    model->editCustomFieldName(QStringLiteral("f1"), QStringLiteral("Customer"));
    settleWrites();
    EXPECT_EQ(storedFields()[0].name, QStringLiteral("Client")); // typing stores nothing
    model->saveCustomField(QStringLiteral("f1"));
    settleWrites();
    EXPECT_EQ(storedFields()[0].name, QStringLiteral("Customer"));
    model->editCustomFieldShowOnCard(QStringLiteral("f2"), true);
    settleWrites();
    EXPECT_TRUE(storedFields()[1].showOnCard);

    model->setShowAddField(true);
    EXPECT_FALSE(model->addCustomField(QStringLiteral(" \t "), 0, {}, false, false, {}));
    ASSERT_TRUE(model->addCustomField(QStringLiteral("  Env\t"), 3, QStringLiteral(" Staging, ,Prod ,"), true, false,
                                      QStringLiteral(" x ")));
    EXPECT_FALSE(model->showAddField());
    ASSERT_EQ(model->customFieldRecords().size(), 3);
    const HVCustomField added = model->customFieldRecords().last();
    EXPECT_EQ(added.name, QStringLiteral("Env"));
    EXPECT_EQ(added.options, (QStringList{"Staging", "Prod"}));
    EXPECT_EQ(added.defaultValue, QStringLiteral(" x "));
    EXPECT_EQ(added.order, 0);
    ASSERT_TRUE(model->addCustomField(QStringLiteral("Notes"), 0, QStringLiteral("a,b"), false, true, QString()));
    EXPECT_TRUE(model->customFieldRecords().last().options.isEmpty());
    EXPECT_FALSE(model->customFieldRecords().last().defaultValue);
    settleWrites();
    EXPECT_EQ(storedFields().size(), 4);
    EXPECT_EQ(storedFields().last().order, 3); // the store puts it after the others

    for (const QString id : {QStringLiteral("f1"), QStringLiteral("f2"), added.id, model->customFieldRecords().last().id})
        model->deleteCustomField(id);
    EXPECT_TRUE(model->customFields().isEmpty());
    settleWrites();
    EXPECT_TRUE(storedFields().isEmpty());
}

TEST_F(SettingsPageTest, EngineDownLeavesTheStartingValues)
{
    test::ClosedPort closed;
    useEngine(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.port())));
    test::runTask(model->load());
    EXPECT_FALSE(model->hasWatcherStatus());
    EXPECT_FALSE(model->watcherError()->isEmpty());
    EXPECT_FALSE(model->watcherEnabled());
    EXPECT_EQ(model->watcherInterval(), 60);
    EXPECT_TRUE(model->watcherBudgetPause());
    EXPECT_EQ(model->watcherMaxDispatch(), 2);
    EXPECT_FALSE(model->watcherIsLoading());
}

TEST_F(SettingsPageTest, ApplyKeepsTheSentValuesAgainstTheEngineStandIn)
{
    test::MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    test::runTask(model->load());
    ASSERT_TRUE(model->hasWatcherStatus());
    EXPECT_EQ(model->watcherInterval(), 60);

    model->setWatcherEnabled(true);
    for (int i = 0; i < 200; ++i)
        model->stepWatcherInterval(+1);
    EXPECT_EQ(model->watcherInterval(), 3600);
    for (int i = 0; i < 20; ++i)
        model->stepWatcherMaxDispatch(+1);
    EXPECT_EQ(model->watcherMaxDispatch(), 10);
    test::runTask(model->applyWatcherConfig());
    EXPECT_EQ(model->watcherError(), std::nullopt);
    ASSERT_TRUE(model->hasWatcherStatus());
    EXPECT_TRUE(model->watcherStatus()->enabled);
    EXPECT_EQ(model->watcherStatus()->checkIntervalSecs, 3600);
    EXPECT_EQ(model->watcherStatus()->maxDispatchPerCycle, 10);

    for (int i = 0; i < 200; ++i)
        model->stepWatcherInterval(-1);
    EXPECT_EQ(model->watcherInterval(), 30);
    ProjectManagerSettingsModel fresh({state.get(), database.get()});
    test::runTask(fresh.load()); // a reopened page reads what the engine kept
    EXPECT_EQ(fresh.watcherInterval(), 3600);
    EXPECT_TRUE(fresh.watcherEnabled());
}

TEST_F(SettingsPageTest, ApplyReadsBackWithoutOverwritingAndAFailedConfigureReadsNothing)
{
    FakeHttpServer engine;
    engine.on("GET", "/api/task-watcher", FakeHttpServer::Response::json(200, R"({"enabled":false,"paused":true,
        "check_interval_secs":90,"budget_pause_enabled":false,"max_dispatch_per_cycle":4,
        "tasks_dispatched_total":7,"tasks_dispatched_last_cycle":1,"cycles_completed":12})"));
    engine.enqueue(FakeHttpServer::Response::json(500, R"({"error":"boom"})"));
    useEngine(engine.url("/"));
    test::runTask(model->load());
    EXPECT_EQ(model->watcherInterval(), 90);
    model->setWatcherInterval(120);
    // The POST goes to the queue: 500 the first time.
    test::runTask(model->applyWatcherConfig());
    ASSERT_TRUE(model->watcherError());
    const qsizetype requestsAfterFailure = engine.requests().size();
    EXPECT_EQ(engine.requests().last().method, "POST");
    engine.enqueue(FakeHttpServer::Response::json(200, R"({"ok":true})"));
    test::runTask(model->applyWatcherConfig());
    EXPECT_EQ(model->watcherError(), std::nullopt);
    EXPECT_EQ(engine.requests().size(), requestsAfterFailure + 2);
    EXPECT_EQ(model->watcherInterval(), 120); // what the user sent stays
    EXPECT_EQ(model->watcherStatus()->checkIntervalSecs, 90);
    const QByteArray body = engine.requests()[requestsAfterFailure].body;
    EXPECT_TRUE(body.contains("\"check_interval_secs\":120")) << body.toStdString();
    EXPECT_TRUE(body.contains("\"action\":\"configure\"")) << body.toStdString();
}

TEST_F(SettingsPageTest, PageDrawsSectionsAndTheWatcherStates)
{
    test::QmlScene scene(QSize(900, 1400));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Tasks/Pm/ProjectManagerSettingsView.qml")),
                                {{"model", QVariant::fromValue(model.get())}, {"loadOnShow", false}}));
    QQuickItem* root = scene.rootItem();
    auto child = [root](const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    EXPECT_TRUE(child("noFields")->isVisible());
    EXPECT_TRUE(child("unreachable")->isVisible());
    EXPECT_FALSE(child("applyButton")->isVisible());
    EXPECT_FALSE(child("settingsRows")->isVisible());
    EXPECT_EQ(child("priorityPicker")->property("currentIndex").toInt(), 1);
    EXPECT_EQ(child("effortPicker")->property("currentIndex").toInt(), 0);
    model->setCardFlag(QStringLiteral("showTags"), true);
    QQuickItem* tags = visualChild(root, QStringLiteral("switch_showTags"));
    ASSERT_TRUE(tags);
    EXPECT_TRUE(tags->property("checked").toBool());
    EXPECT_TRUE(visualChild(root, QStringLiteral("column_todo")));
    model->deleteColumn(QStringLiteral("todo"));
    EXPECT_FALSE(visualChild(root, QStringLiteral("column_todo")));
    scene.expectNoWarnings();
}

TEST(TaskWatcherSection, StatesOfTheBlock)
{
    struct Case {
        const char* name;
        QVariant status;
        bool loading;
        QString error;
        bool apply, spinner, rows, unreachable, statusBlock;
        QString paused; // empty: no cell
        bool lastCheck;
    };
    const QVariantMap running{{"paused", false}, {"pausedReason", "ignored"}, {"cyclesCompleted", "12"},
                              {"tasksDispatchedTotal", "7"}, {"tasksDispatchedLastCycle", "1"}};
    QVariantMap pausedBare = running;
    pausedBare["paused"] = true;
    pausedBare.remove("pausedReason");
    QVariantMap pausedWhy = pausedBare;
    pausedWhy["pausedReason"] = "budget";
    pausedWhy["lastCheckAt"] = "2026-12-17T09:00:00.123Z";
    const QList<Case> cases{
        {"first load", QVariant(), true, {}, false, true, true, false, false, {}, false},
        {"unreachable", QVariant(), false, "refused", false, false, false, true, false, {}, false},
        {"status while loading", running, true, {}, true, true, true, false, true, {}, false},
        {"paused, no reason", pausedBare, false, {}, true, false, true, false, true, "yes", false},
        {"paused with reason", pausedWhy, false, "boom", true, false, true, false, true, "budget", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::QmlScene scene(QSize(700, 600));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Tasks/Pm/TaskWatcherSection.qml")),
                                    {{"status", c.status}, {"isLoading", c.loading}, {"error", c.error}, {"width", 700}}));
        QQuickItem* root = scene.rootItem();
        auto shown = [root](const char* name) {
            QQuickItem* item = visualChild(root, QString::fromLatin1(name));
            return item && item->isVisible();
        };
        EXPECT_EQ(shown("applyButton"), c.apply);
        EXPECT_EQ(shown("watcherSpinner"), c.spinner);
        EXPECT_EQ(shown("settingsRows"), c.rows);
        EXPECT_EQ(shown("unreachable"), c.unreachable);
        EXPECT_EQ(shown("statusBlock"), c.statusBlock);
        EXPECT_EQ(shown("watcherError"), !c.error.isEmpty());
        EXPECT_EQ(shown("pausedCell"), !c.paused.isEmpty());
        if (!c.paused.isEmpty())
            EXPECT_EQ(visualChild(visualChild(root, QStringLiteral("pausedCell")), QStringLiteral("value"))
                          ->property("text").toString(), c.paused);
        EXPECT_EQ(shown("lastCheckCell"), c.lastCheck);
        if (c.lastCheck)
            EXPECT_EQ(visualChild(visualChild(root, QStringLiteral("lastCheckCell")), QStringLiteral("value"))
                          ->property("text").toString(), QStringLiteral("2026-12-17T09:00:00.123Z"));
        scene.expectNoWarnings();
    }
}
