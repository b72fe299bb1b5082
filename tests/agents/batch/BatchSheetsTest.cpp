// The add-task sheet against a real SQLite file, and the project task picker.
#include "agents/batch/BatchSheetModels.h"
#include "core/settings/Settings.h"
#include "data/database/HVDatabase.h"
#include "data/database/LocalTaskService.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::batch;

namespace {

// Runs the engine's table definitions, as the engine does before the app opens its database.
void createEngineTables(data::HVDatabase& database)
{
    const QDir folder(QStringLiteral(PELLORY_ENGINE_SCHEMA_DIR));
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList statements = QString::fromUtf8(file.readAll()).split(u';', Qt::SkipEmptyParts);
        test::runTask(database.dbQueue().writeAsync([statements](data::DatabaseConnection& connection) {
            for (const QString& statement : statements) {
                QStringList lines = statement.split(u'\n');
                lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QStringLiteral("--")); });
                if (!lines.join(u'\n').trimmed().isEmpty())
                    connection.execute(lines.join(u'\n'));
            }
        }));
    }
}

class AddTaskSheet : public ::testing::Test {
protected:
    AddTaskSheet()
    {
        createEngineTables(database);
        test::runTask(database.dbQueue().writeAsync([](data::DatabaseConnection& connection) {
            connection.execute(QStringLiteral("INSERT INTO projects (id, name, created_at, updated_at) "
                                              "VALUES ('p1', 'Pellory', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"));
        }));
        sheet.setInserter([this](const data::HVTask& task) { return tasks.createTask(task, data::LocalTaskService::awaited); });
        sheet.onAdd = [this](const ParallelTask& task) { added.append(task); };
        sheet.setAgents({QVariantMap{{QStringLiteral("id"), QStringLiteral("a1")}, {QStringLiteral("name"), QString()}},
                         QVariantMap{{QStringLiteral("id"), QStringLiteral("a2")}, {QStringLiteral("name"), QStringLiteral("coder")}}});
        sheet.setProjects({QVariantMap{{QStringLiteral("id"), QStringLiteral("p1")}, {QStringLiteral("name"), QStringLiteral("Pellory")}}});
    }

    QList<data::HVTask> rows() { return test::runTask(tasks.fetchAllTasks()); }
    // The field defaults that follow an insert finish before the database goes.
    void TearDown() override
    {
        (void)rows();
        QCoreApplication::processEvents();
        (void)rows();
    }

    test::ScratchDir dir;
    Settings defaults{dir.filePath(QStringLiteral("app.ini"))};
    data::HVDatabase database{data::HVDatabase::Options{dir.path(), &defaults, 5000, [](const QString&) {}}};
    data::LocalTaskService tasks{database, &defaults};
    AddBatchTaskModel sheet;
    QList<ParallelTask> added;
};

} // namespace

TEST_F(AddTaskSheet, QueuesOnlyAStoredRowAndThenCloses)
{
    QSignalSpy closed(&sheet, &AddBatchTaskModel::added);
    EXPECT_FALSE(sheet.canSave());
    sheet.title = QStringLiteral("  ");
    EXPECT_TRUE(sheet.canSave()) << "white space counts as a title";
    sheet.selectedAgentId = QStringLiteral("a1");
    sheet.selectedProjectId = QStringLiteral("p1");
    sheet.setComplexityIndex(4);

    test::runTask(sheet.saveTask());
    EXPECT_EQ(sheet.saveError(), QString());

    const QList<data::HVTask> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().title, QStringLiteral("  "));
    EXPECT_EQ(stored.first().columnId, QStringLiteral("backlog"));
    EXPECT_EQ(stored.first().assignee, QStringLiteral("a1"));
    EXPECT_EQ(stored.first().projectId, QStringLiteral("p1"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().taskDbId, stored.first().id);
    EXPECT_NE(added.first().id, stored.first().id);
    EXPECT_EQ(added.first().agentName, std::nullopt) << "an agent without a name names none";
    EXPECT_EQ(added.first().projectName, QStringLiteral("Pellory"));
    EXPECT_EQ(added.first().complexity, BatchComplexity::research);
    EXPECT_EQ(added.first().status, ParallelTaskStatus::queued);
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(AddTaskSheet, AFailedInsertKeepsTheInputAndSaysWhy)
{
    // The board refuses a row for a project it does not have.
    sheet.selectedProjectId = QStringLiteral("deleted-project");
    QSignalSpy closed(&sheet, &AddBatchTaskModel::added);
    sheet.title = QStringLiteral("Write tests");
    sheet.description = QStringLiteral("details");

    QCoro::Task<> saving = sheet.saveTask();
    EXPECT_TRUE(sheet.isSaving());
    EXPECT_FALSE(sheet.canSave()) << "the button is disabled while the insert runs";
    EXPECT_EQ(sheet.saveTitle(), QStringLiteral("Saving…"));
    test::runTask(std::move(saving));

    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(sheet.saveError().isEmpty());
    EXPECT_EQ(sheet.title, QStringLiteral("Write tests"));
    EXPECT_EQ(sheet.description, QStringLiteral("details"));
    EXPECT_TRUE(sheet.canSave()) << "the user can try again";
}

TEST(ProjectTaskPicker, GroupsByProjectAndImportsNewestFirst)
{
    ProjectTaskPickerModel picker;
    data::HVProject a, b;
    a.id = QStringLiteral("pa");
    a.name = QStringLiteral("Alpha");
    b.id = QStringLiteral("pb");
    b.name = QStringLiteral("Beta");
    picker.setProjects({b, a});
    picker.setLoader([]() -> QCoro::Task<QList<data::HVTask>> {
        auto row = [](const char* id, std::optional<QString> project) {
            data::HVTask t;
            t.id = QString::fromLatin1(id);
            t.title = t.id;
            t.body = QStringLiteral("body of ") + t.id;
            t.projectId = std::move(project);
            return t;
        };
        co_return QList<data::HVTask>{row("n1", QStringLiteral("pa")), row("n2", std::nullopt), row("n3", QStringLiteral("gone")),
                                      row("n4", QStringLiteral("pb"))};
    });
    EXPECT_TRUE(picker.isLoading());
    test::runTask(picker.loadTasks());
    QStringList names;
    for (const QVariant& group : picker.groups())
        names.append(group.toMap().value(QStringLiteral("name")).toString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Beta"), QStringLiteral("Alpha"), QStringLiteral("No Project")}));

    EXPECT_EQ(picker.selectionText(), QStringLiteral("0 tasks selected"));
    EXPECT_EQ(picker.addTitle(), QStringLiteral("Add Tasks"));
    picker.toggle(QStringLiteral("n4"));
    EXPECT_EQ(picker.selectionText(), QStringLiteral("1 task selected"));
    EXPECT_EQ(picker.addTitle(), QStringLiteral("Add 1 Tasks"));
    picker.selectAll();
    EXPECT_EQ(picker.selectedCount(), 4) << "also the task no group lists";

    picker.setComplexityIndex(0);
    picker.setOutputFormatIndex(0);
    QList<ParallelTask> imported;
    picker.onAdd = [&](const QList<ParallelTask>& tasks) { imported = tasks; };
    picker.addSelected();
    ASSERT_EQ(imported.size(), 4);
    EXPECT_EQ(imported[0].taskDbId, QStringLiteral("n1"));
    EXPECT_EQ(imported[0].projectName, QStringLiteral("Alpha"));
    EXPECT_EQ(imported[0].description, QStringLiteral("body of n1"));
    EXPECT_EQ(imported[2].projectName, std::nullopt) << "a project that is not listed has no name";
    EXPECT_EQ(imported[3].complexity, BatchComplexity::trivial);
    EXPECT_EQ(imported[3].outputFormat, BatchOutputFormat::code);
}

TEST(ProjectTaskPicker, AFailedReadShowsTheEmptyState)
{
    ProjectTaskPickerModel picker;
    picker.setLoader([]() -> QCoro::Task<QList<data::HVTask>> {
        throw std::runtime_error("no database");
        co_return QList<data::HVTask>{};
    });
    test::runTask(picker.loadTasks());
    EXPECT_FALSE(picker.isLoading());
    EXPECT_TRUE(picker.groups().isEmpty());
}
