// The detail panel's checklist, comment and custom-field sections over a real
// database file: the shown list changes at once, the rows follow, and loading
// writes nothing.

#include "DataTestSupport.h"

#include "core/time/Clock.h"
#include "data/database/LocalTaskService.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/ChecklistService.h"
#include "tasks/TaskCommentService.h"
#include "tasks/TaskDetailSections.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

class SectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        database = state.open();
    }
    void drainQueue() { (void)database->dbQueue().read([](DatabaseConnection&) { return 0; }); }
    QList<QStringList> rows(const QString& sql) { drainQueue(); return queryRows(db(), sql); }
    QString db() const { return state.databasePath(); }

    StateFolder state;
    std::unique_ptr<HVDatabase> database;
};

} // namespace

TEST_F(SectionsTest, ChecklistChangesShowAtOnceAndReachTheRows)
{
    ChecklistService service(*database);
    ChecklistSectionModel section("T1", service);
    runTask(section.load());
    EXPECT_EQ(section.total(), 0);

    section.setNewItemText(" \t ");
    EXPECT_FALSE(section.canAdd());
    section.addItem();
    EXPECT_EQ(section.total(), 0);
    EXPECT_EQ(section.newItemText(), " \t "); // a blank field keeps its text

    for (const char* text : {"  first  ", "second", "third"}) {
        section.setNewItemText(QString::fromUtf8(text));
        section.addItem();
        EXPECT_TRUE(section.newItemText().isEmpty());
    }
    ASSERT_EQ(section.total(), 3);
    EXPECT_EQ(section.items().first().text, "first");
    EXPECT_EQ(section.doneCount(), 0);

    // Shown before the queue has run the write.
    section.toggle(section.items()[1].id);
    section.toggle(section.items()[2].id);
    EXPECT_EQ(section.doneCount(), 2);
    section.deleteItem(section.items()[2].id);
    EXPECT_EQ(section.doneCount(), 1);
    EXPECT_EQ(section.total(), 2);

    EXPECT_EQ(rows("SELECT text, is_done, sort_order FROM checklist_items ORDER BY sort_order"),
              (QList<QStringList>{{"first", "0", "0"}, {"second", "1", "1"}}));

    // Another task's section reads only its own rows.
    ChecklistSectionModel other("T2", service);
    runTask(other.load());
    EXPECT_EQ(other.total(), 0);
    ChecklistSectionModel again("T1", service);
    runTask(again.load());
    EXPECT_EQ(again.doneCount(), 1);
    EXPECT_EQ(again.total(), 2);
}

TEST_F(SectionsTest, ASentCommentIsAppendedTrimmedAsYours)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);
    time::ManualClock clock(now);
    time::ClockOverride pinned(clock);
    execSql(db(), "INSERT INTO task_comments (id, task_id, author, body, created_at) VALUES "
                  "('c1', 'T1', 'ai', 'Looked at it', '2026-03-14T14:00:00.000Z')");
    TaskCommentService service(*database);
    CommentsSectionModel section("T1", service);
    runTask(section.load());
    ASSERT_EQ(section.count(), 1);
    EXPECT_EQ(section.commentsVariant().first().toMap().value("isAI").toBool(), true);
    EXPECT_EQ(section.commentsVariant().first().toMap().value("age").toString(), "1h ago");

    section.setNewCommentText("\t ");
    EXPECT_FALSE(section.canSend());
    section.addComment();
    EXPECT_EQ(section.count(), 1);

    section.setNewCommentText("  two\nlines \t");
    section.addComment();
    ASSERT_EQ(section.count(), 2);
    const QVariantMap sent = section.commentsVariant().last().toMap();
    EXPECT_EQ(sent.value("text").toString(), "two\nlines");
    EXPECT_FALSE(sent.value("isAI").toBool());
    EXPECT_EQ(sent.value("age").toString(), "just now");
    EXPECT_TRUE(section.newCommentText().isEmpty());
    EXPECT_EQ(rows("SELECT author, author_name, body FROM task_comments WHERE id != 'c1'"),
              (QList<QStringList>{{"human", "<null>", "two\nlines"}}));
}

struct AgeCase {
    qint64 secondsAgo;
    const char* text;
};
void PrintTo(const AgeCase& age, std::ostream* out) { *out << age.secondsAgo << " s"; }

class CommentAges : public ::testing::TestWithParam<AgeCase> {};

TEST_P(CommentAges, WordsTheElapsedTime)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);
    const QString text = CommentsSectionModel::relativeTime(now.addSecs(-GetParam().secondsAgo), now);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Ages, CommentAges,
                         ::testing::Values(AgeCase{59, "just now"}, AgeCase{-300, "just now"}, AgeCase{90, "1m ago"},
                                           AgeCase{2 * 3600, "2h ago"}, AgeCase{36 * 3600, "1d ago"},
                                           AgeCase{29 * 86400 + 5 * 3600, "29d ago"}, AgeCase{30 * 86400, "Feb 12"}),
                         [](const auto& info) { return "s" + std::to_string(info.index); });

namespace {

class CustomFieldsSectionTest : public SectionsTest {
protected:
    void SetUp() override
    {
        SectionsTest::SetUp();
        execSql(db(), "INSERT INTO custom_fields (id, name, field_type, options, display_order, created_at) VALUES "
                      "('f-sel', 'Stage', 'select', '[\"Draft\",\"Final\"]', 0, '2026-01-01T00:00:00.000Z'),"
                      "('f-multi', 'Areas', 'multiSelect', '[\"A\",\"B\",\"C\"]', 1, '2026-01-01T00:00:00.000Z'),"
                      "('f-check', 'Billable', 'checkbox', '[]', 2, '2026-01-01T00:00:00.000Z'),"
                      "('f-num', 'Points', 'number', '[]', 3, '2026-01-01T00:00:00.000Z'),"
                      "('f-date', 'Launch', 'date', '[]', 4, '2026-01-01T00:00:00.000Z');"
                      "INSERT INTO custom_field_values (id, task_id, field_id, value) VALUES ('v1', 'T1', 'f-sel', 'Draft');"
                      "CREATE TABLE value_writes (n INTEGER);"
                      "CREATE TRIGGER count_inserts AFTER INSERT ON custom_field_values BEGIN INSERT INTO value_writes VALUES (1); END;"
                      "CREATE TRIGGER count_deletes AFTER DELETE ON custom_field_values BEGIN INSERT INTO value_writes VALUES (1); END;");
    }
    QString stored(const char* fieldId)
    {
        const auto found = rows(QStringLiteral("SELECT value FROM custom_field_values WHERE task_id = 'T1' AND field_id = '%1'")
                                    .arg(QLatin1String(fieldId)));
        return found.isEmpty() ? QStringLiteral("<no row>") : found.first().first();
    }
};

} // namespace

TEST_F(CustomFieldsSectionTest, LoadingShowsEveryFieldAndWritesNothing)
{
    CustomFieldsSectionModel section("T1", *database);
    runTask(section.load());
    ASSERT_EQ(section.fields().size(), 5);
    const QVariantMap first = section.fieldsVariant().first().toMap();
    EXPECT_EQ(first.value("type").toString(), "select");
    EXPECT_EQ(first.value("value").toString(), "Draft");
    EXPECT_FALSE(section.fieldsVariant().at(2).toMap().value("checked").toBool());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM value_writes"), (QList<QStringList>{{"0"}}));

    // A number is held until Return.
    section.setText("f-num", "12abc");
    EXPECT_EQ(stored("f-num"), "<no row>");
    section.save("f-num");
    EXPECT_EQ(stored("f-num"), "12abc");
}

struct EditStep {
    enum Kind { text, option, check } kind;
    const char* fieldId;
    const char* argument;
    const char* stored; // "<no row>" when the value is removed
};
void PrintTo(const EditStep& step, std::ostream* out) { *out << step.fieldId << ":" << step.argument; }

class CustomFieldEdits : public CustomFieldsSectionTest, public ::testing::WithParamInterface<std::vector<EditStep>> {};

TEST_P(CustomFieldEdits, StoreTheFieldsEncoding)
{
    CustomFieldsSectionModel section("T1", *database);
    runTask(section.load());
    for (const EditStep& step : GetParam()) {
        const QString argument = QString::fromUtf8(step.argument);
        switch (step.kind) {
        case EditStep::text: section.setTextAndSave(step.fieldId, argument); break;
        case EditStep::option: section.toggleOption(step.fieldId, argument); break;
        case EditStep::check: section.setChecked(step.fieldId, argument == u"on"); break;
        }
        EXPECT_EQ(stored(step.fieldId), QString::fromUtf8(step.stored)) << step.fieldId << " " << step.argument;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CustomFieldEdits,
    ::testing::Values(
        // "—" is the empty text: it removes the stored choice.
        std::vector<EditStep>{{EditStep::text, "f-sel", "Final", "Final"}, {EditStep::text, "f-sel", "", "<no row>"}},
        std::vector<EditStep>{{EditStep::option, "f-multi", "C", "C"},
                              {EditStep::option, "f-multi", "A", "C,A"},
                              {EditStep::option, "f-multi", "C", "A"},
                              {EditStep::option, "f-multi", "A", "<no row>"}},
        // Turning a checkbox off keeps a row.
        std::vector<EditStep>{{EditStep::check, "f-check", "on", "true"}, {EditStep::check, "f-check", "off", "false"}}),
    [](const auto& info) { return std::string(info.param.front().fieldId + 2); });

TEST_F(CustomFieldsSectionTest, APickedDateIsStoredAsSecondsOfThatDay)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);
    time::ManualClock clock(now);
    time::ClockOverride pinned(clock);
    CustomFieldsSectionModel section("T1", *database);
    runTask(section.load());
    // No value shows now and stores nothing.
    EXPECT_EQ(section.fieldsVariant().at(4).toMap().value("date").toDateTime(), now);
    EXPECT_EQ(stored("f-date"), "<no row>");

    const QDateTime picked(QDate(2026, 4, 2), QTime(9, 30, 15), Qt::UTC);
    section.setDate("f-date", picked);
    EXPECT_EQ(stored("f-date"), QString::number(picked.toSecsSinceEpoch()) + ".0");
    EXPECT_EQ(CustomFieldsSectionModel::dateValue(stored("f-date")), picked);
    EXPECT_EQ(CustomFieldsSectionModel::dateValue("soon"), now);
}

namespace {

void collectTexts(QQuickItem* item, QStringList& texts)
{
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit"))
        texts << item->property("text").toString();
    for (QQuickItem* child : item->childItems())
        collectTexts(child, texts);
}

QStringList textsIn(QQuickItem* root)
{
    QStringList texts;
    collectTexts(root, texts);
    return texts;
}

} // namespace

TEST_F(SectionsTest, TheLocalPanelShowsTheSectionsAndARemoteOneDoesNot)
{
    execSql(db(), "INSERT INTO tollan_tasks (id, title, column_id, created_at, updated_at) VALUES "
                  "('t1', 'Ship it', 'in-review', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z');"
                  "INSERT INTO checklist_items (id, task_id, text, is_done, sort_order, created_at) VALUES "
                  "('i1', 't1', 'Write notes', 1, 0, '2026-01-01'), ('i2', 't1', 'Tag release', 0, 1, '2026-01-01');"
                  "INSERT INTO task_comments (id, task_id, author, body, created_at) VALUES "
                  "('c1', 't1', 'ai', 'Build is green', '2026-01-01T00:00:00.000Z');"
                  "INSERT INTO custom_fields (id, name, field_type, options, display_order, created_at) VALUES "
                  "('f1', 'Severity', 'select', '[\"Low\",\"High\"]', 0, '2026-01-01');");
    LocalTaskService tasks(*database, &state.defaults());
    ChecklistService checklist(*database);
    TaskCommentService comments(*database);
    KanbanViewModel::Dependencies deps;
    deps.database = database.get();
    deps.tasks = &tasks;
    deps.checklist = &checklist;
    deps.comments = &comments;
    KanbanViewModel board(deps);
    const auto row = runTask(tasks.fetchTask("t1"));
    ASSERT_TRUE(row);
    UnifiedIssue remote = row->toUnifiedIssue();
    remote.id = "gh-team-web-4";
    remote.source = IssueSource::github;
    remote.remoteNumber = 4;
    board.rebuildColumns({row->toUnifiedIssue(), remote});

    for (const char* id : {"local-t1", "gh-team-web-4"}) {
        const bool local = QString(id).startsWith("local-");
        board.select(id);
        QmlScene scene(QSize(400, 1400));
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/KanbanCardDetailView.qml"),
                                    {{"model", QVariant::fromValue(board.detailModel())},
                                     {"viewModel", QVariant::fromValue(&board)}}));
        if (local)
            EXPECT_TRUE(pollUntil([&] { return textsIn(scene.rootItem()).contains("1/2"); }, std::chrono::seconds(3)));
        (void)scene.grab();
        const QStringList texts = textsIn(scene.rootItem());
        for (const char* text : {"Checklist", "Write notes", "Comments", "Build is green", "AI", "Custom Fields",
                                 "Severity", "Review", "Approve", "Send to Batch Dispatcher", "Delete Task"})
            EXPECT_EQ(texts.contains(text), local) << id << " " << text << " in " << texts.join('|').toStdString();
        scene.expectNoWarnings();
    }
}

TEST_F(SectionsTest, CardsShowTheNonEmptyValuesOfFieldsMarkedForCards)
{
    execSql(db(), "INSERT INTO custom_fields (id, name, field_type, options, display_order, show_on_card, created_at) VALUES "
                  "('f1', 'Stage', 'text', '[]', 0, 1, '2026-01-01'), ('f2', 'Hidden', 'text', '[]', 1, 0, '2026-01-01'),"
                  "('f3', 'Owner', 'text', '[]', 2, 1, '2026-01-01'), ('f4', 'Areas', 'multiSelect', '[]', 3, 1, '2026-01-01');"
                  "INSERT INTO custom_field_values (id, task_id, field_id, value) VALUES "
                  "('v1', 't1', 'f1', 'Review'), ('v2', 't1', 'f2', 'secret'), ('v3', 't1', 'f3', ''),"
                  "('v4', 't1', 'f4', 'Copy,Legal'), ('v5', 't2', 'f1', 'Draft');");
    KanbanViewModel::Dependencies deps;
    deps.database = database.get();
    KanbanViewModel board(deps);
    using Badges = QList<std::pair<QString, QString>>;
    EXPECT_EQ(runTask(board.cardFieldBadges("local-t1")), (Badges{{"Stage", "Review"}, {"Areas", "Copy,Legal"}}));
    EXPECT_EQ(runTask(board.cardFieldBadges("local-t3")), Badges{});
    EXPECT_EQ(runTask(board.cardFieldBadges("gh-team-web-1")), Badges{});

    UnifiedIssue task;
    task.id = "local-t1";
    task.source = IssueSource::local;
    task.title = "Ship it";
    task.repoName = "Local";
    QmlScene scene(QSize(320, 300));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/KanbanCardView.qml"),
                                {{"issue", KanbanViewModel::issueVariant(task)}, {"viewModel", QVariant::fromValue(&board)}}));
    EXPECT_TRUE(pollUntil([&] { return textsIn(scene.rootItem()).contains("Stage: Review"); }, std::chrono::seconds(3)))
        << textsIn(scene.rootItem()).join('|').toStdString();
    EXPECT_TRUE(textsIn(scene.rootItem()).contains("Areas: Copy,Legal"));
    EXPECT_FALSE(textsIn(scene.rootItem()).contains("Hidden: secret"));
    scene.expectNoWarnings();
}

namespace {

QQuickItem* findNamed(QQuickItem* item, const QString& name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findNamed(child, name))
            return found;
    return nullptr;
}

void click(QmlScene& scene, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace

TEST_F(SectionsTest, DeleteAsksFirstThenRemovesTheCardAndClosesThePanel)
{
    execSql(db(), "INSERT INTO tollan_tasks (id, title, body, column_id, created_at, updated_at) VALUES "
                  "('t1', 'Ship it', '', 'todo', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z');"
                  "CREATE TABLE row_writes (n INTEGER);"
                  "CREATE TRIGGER count_writes AFTER UPDATE ON tollan_tasks BEGIN INSERT INTO row_writes VALUES (1); END;");
    LocalTaskService tasks(*database, &state.defaults());
    KanbanViewModel::Dependencies deps;
    deps.database = database.get();
    deps.tasks = &tasks;
    KanbanViewModel board(deps);
    const auto row = runTask(tasks.fetchTask("t1"));
    ASSERT_TRUE(row);
    board.rebuildColumns({row->toUnifiedIssue()});
    board.select("local-t1");
    QmlScene scene(QSize(420, 1600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/KanbanCardDetailView.qml"),
                                {{"model", QVariant::fromValue(board.detailModel())}, {"viewModel", QVariant::fromValue(&board)}}));
    QSignalSpy dismissed(scene.rootItem(), SIGNAL(dismissed()));
    (void)scene.grab();

    // An empty description reads "No description"; Done stores what was typed.
    auto* body = findNamed(scene.rootItem(), "bodyText");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->property("text").toString(), "No description");
    click(scene, body);
    (void)scene.grab();
    auto* done = findNamed(scene.rootItem(), "bodyDone");
    ASSERT_TRUE(done);
    board.detailModel()->setProperty("currentBody", "Ship behind the flag");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM row_writes"), (QList<QStringList>{{"0"}}));
    click(scene, done);
    EXPECT_EQ(rows("SELECT body FROM tollan_tasks"), (QList<QStringList>{{"Ship behind the flag"}}));

    click(scene, findNamed(scene.rootItem(), "deleteButton"));
    (void)scene.grab();
    QQuickItem* cancel = findNamed(scene.window()->contentItem(), "cancelButton");
    ASSERT_TRUE(cancel);
    click(scene, cancel);
    (void)scene.grab();
    EXPECT_TRUE(board.issueWithId("local-t1").has_value());
    EXPECT_EQ(dismissed.count(), 0);

    click(scene, findNamed(scene.rootItem(), "deleteButton"));
    (void)scene.grab();
    QQuickItem* confirm = findNamed(scene.window()->contentItem(), "confirmButton");
    ASSERT_TRUE(confirm);
    click(scene, confirm);
    EXPECT_FALSE(board.issueWithId("local-t1").has_value());
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tollan_tasks"), (QList<QStringList>{{"0"}}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the panel's model goes
    (void)scene.grab();
    scene.expectNoWarnings();
}
