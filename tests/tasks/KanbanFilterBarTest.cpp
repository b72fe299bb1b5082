// The filter bar's assignee menu with the engine's agents, its project
// buttons, and the project edit the board saves.

#include "DataTestSupport.h"

#include "agents/AgentsViewModel.h"
#include "data/database/LocalTaskService.h"
#include "data/projects/ProjectStore.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "projects/edit/ProjectEditSheetModel.h"
#include "tasks/KanbanViewModel.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

QStringList textsIn(QQuickItem* item)
{
    QStringList texts;
    if (!item->isVisible())
        return texts;
    if (item->inherits("QQuickText"))
        texts << item->property("text").toString();
    for (QQuickItem* child : item->childItems())
        texts << textsIn(child);
    return texts;
}

engine::AgentSummary agent(const char* id, std::optional<QString> name)
{
    engine::AgentSummary summary;
    summary.id = QString::fromLatin1(id);
    summary.name = std::move(name);
    return summary;
}

class FilterBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        execSql(state.databasePath(), "INSERT INTO projects (id, name, description, created_at, updated_at) VALUES "
                                      "('p1', 'Website', 'Marketing site', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
        database = state.open();
        store = std::make_unique<projects::ProjectStore>(database.get());
        runTask(store->load());
        tasks = std::make_unique<LocalTaskService>(*database, &state.defaults());
        KanbanViewModel::Dependencies deps;
        deps.database = database.get();
        deps.tasks = tasks.get();
        deps.projects = store.get();
        board = std::make_unique<KanbanViewModel>(deps);
        agents.setAgents({agent("a-1", QStringLiteral("Reviewer")), agent("a-2", std::nullopt)});
    }

    StateFolder state;
    std::unique_ptr<HVDatabase> database;
    std::unique_ptr<LocalTaskService> tasks;
    std::unique_ptr<projects::ProjectStore> store;
    std::unique_ptr<KanbanViewModel> board;
    agents::AgentsViewModel agents;
};

} // namespace

TEST_F(FilterBarTest, AgentsAreChoicesUnderTheirNameOrId)
{
    EXPECT_EQ(agents.choices(), (QVariantList{QVariantMap{{"id", "a-1"}, {"name", "Reviewer"}},
                                              QVariantMap{{"id", "a-2"}, {"name", "a-2"}}}));
}

struct FaceCase {
    const char* name;
    const char* assignee;
    const char* project;
    const char* face;
    bool editButton;
};
void PrintTo(const FaceCase& face, std::ostream* out) { *out << face.name; }

class FilterBarFaces : public FilterBarTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FilterBarFaces, ShowTheChosenAssigneeAndTheEditButtonForAKnownProject)
{
    board->setAssigneeFilterText(GetParam().assignee);
    board->setProjectFilterText(GetParam().project);
    QmlScene scene(QSize(1400, 120));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/KanbanFiltersView.qml"),
                                {{"viewModel", QVariant::fromValue(board.get())},
                                 {"agentsVM", QVariant::fromValue(&agents)},
                                 {"loadsAgents", false}}));
    (void)scene.grab();
    EXPECT_TRUE(textsIn(scene.rootItem()).contains(GetParam().face)) << textsIn(scene.rootItem()).join('|').toStdString();
    auto* edit = scene.rootItem()->findChild<QQuickItem*>("editProjectButton");
    auto* add = scene.rootItem()->findChild<QQuickItem*>("newProjectButton");
    ASSERT_TRUE(edit && add);
    EXPECT_EQ(edit->isVisible(), GetParam().editButton);
    EXPECT_TRUE(add->isVisible());
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Faces, FilterBarFaces,
                         ::testing::Values(FaceCase{"anyone", "", "", "Assignee", false},
                                           FaceCase{"mine", "self", "p1", "Mine", true},
                                           FaceCase{"namedAgent", "a-1", "", "Reviewer", false},
                                           FaceCase{"unnamedAgent", "a-2", "", "a-2", false},
                                           FaceCase{"unlistedAgent", "gone", "missing", "gone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterBarTest, TheEditSheetsSaveStoresTheProjectRow)
{
    EXPECT_FALSE(board->saveProjectEdits("p1", " \t", "x"));
    EXPECT_FALSE(board->saveProjectEdits("nope", "Name", "x"));
    EXPECT_TRUE(board->saveProjectEdits("p1", "Web app", "Customer-facing site"));
    EXPECT_EQ(store->projects().first().name, "Web app");
    (void)database->dbQueue().read([](DatabaseConnection&) { return 0; });
    EXPECT_EQ(queryRows(state.databasePath(), "SELECT name, description FROM projects"),
              (QList<QStringList>{{"Web app", "Customer-facing site"}}));
    EXPECT_EQ(board->projectOptions().first().toMap().value("name").toString(), "Web app");
}

TEST_F(FilterBarTest, TheEditButtonsSheetIsTheProjectEditorAndItsSaveStoresTheWholeRecord)
{
    EXPECT_EQ(board->makeEditSheet("nope", nullptr), nullptr);
    QObject owner;
    auto* sheet = qobject_cast<projects::ProjectEditSheetModel*>(board->makeEditSheet("p1", &owner));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parent(), &owner);
    sheet->loadFromProject();
    EXPECT_EQ(sheet->name(), "Website");
    sheet->setName("Web app");
    sheet->save();
    EXPECT_EQ(store->projects().first().name, "Web app");
    EXPECT_EQ(store->projects().first().description, "Marketing site");
    (void)database->dbQueue().read([](DatabaseConnection&) { return 0; });
    EXPECT_EQ(queryRows(state.databasePath(), "SELECT name, description FROM projects"),
              (QList<QStringList>{{"Web app", "Marketing site"}}));
    EXPECT_EQ(board->projectOptions().first().toMap().value("name").toString(), "Web app");
}

TEST_F(FilterBarTest, TheBoardsEditButtonOpensTheProjectEditorForTheShownProject)
{
    board->setProjectFilterText("p1");
    QmlScene scene(QSize(1400, 900));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/KanbanView.qml"),
                                {{"viewModel", QVariant::fromValue(board.get())}, {"loadOnShow", false}}));
    auto* edit = scene.rootItem()->findChild<QQuickItem*>("editProjectButton");
    ASSERT_TRUE(edit);
    QMetaObject::invokeMethod(edit, "clicked");
    (void)scene.grab();
    QObject* popup = scene.rootItem()->findChild<QObject*>("projectEditSheet");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->property("visible").toBool());
    const QStringList texts = textsIn(scene.window()->contentItem());
    EXPECT_TRUE(texts.contains("Edit Project")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Save Changes"));
    scene.expectNoWarnings();
}
