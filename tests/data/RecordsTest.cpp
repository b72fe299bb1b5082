// The six shared-table records: stored forms, lenient reading, the remote
// address parsers and the board's view of a task.

#include "DataTestSupport.h"

#include "core/time/Iso8601Lenient.h"
#include "data/database/RecordStore.h"
#include "data/database/StoredForms.h"

#include <gtest/gtest.h>

using namespace pellory::data;
using namespace pellory::test;

namespace {

QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.createEngineTables();
        database = state.open();
    }
    DatabaseQueue& queue() { return database->dbQueue(); }
    QString path() const { return state.databasePath(); }

    StateFolder state;
    std::unique_ptr<HVDatabase> database;
};

HVTask sampleTask()
{
    HVTask task;
    task.id = QStringLiteral("T1");
    task.title = QStringLiteral("Ship it");
    task.body = QString(); // empty but present
    task.columnId = QStringLiteral("todo");
    task.priority = 2;
    task.labels = {QStringLiteral("a/b"), QStringLiteral("q\"uote")};
    task.source = QStringLiteral("local");
    task.createdAt = at("2025-03-04T05:06:07.089Z");
    task.updatedAt = at("2025-03-05T00:00:00.000Z");
    task.tags = {QStringLiteral("x")};
    task.effort = TaskEffort::xl;
    task.assignedTo = TaskAssignee::ai;
    return task;
}

} // namespace

TEST_F(RecordsTest, TaskRoundTripsInTheExactStoredForms)
{
    const HVTask task = sampleTask();
    queue().write([&](DatabaseConnection& connection) { insertRecord(connection, task); });

    const auto stored = queryRows(path(), QStringLiteral(
        "SELECT created_at, labels, tags, due_date, body, effort, assigned_to, created_by, review_status, project_id "
        "FROM tollan_tasks"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first(), (QStringList{"2025-03-04T05:06:07.089Z", R"(["a\/b","q\"uote"])", R"(["x"])", "<null>",
                                           "", "xl", "ai", "<null>", "<null>", "<null>"}));

    const auto back = queue().read([](DatabaseConnection& connection) {
        return fetchRecord<HVTask>(connection, QStringLiteral("T1"));
    });
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, task);
}

TEST_F(RecordsTest, EveryRecordTypeRoundTrips)
{
    HVProject project;
    project.id = QStringLiteral("P1");
    project.name = QStringLiteral("Widgets");
    project.folderPath = QStringLiteral("/src/widgets");
    project.gitEnabled = true;
    project.source = ProjectSource::github;
    project.remoteURL = QStringLiteral("https://github.com/acme/widgets.git");
    project.createdAt = at("2024-01-01T00:00:00.000Z");
    project.updatedAt = at("2024-01-02T00:00:00.500Z");
    project.colorHex = QStringLiteral("FF0000");
    project.status = ProjectStatus::paused;
    project.vercelProjectId = QStringLiteral("prj_1");

    HVChecklistItem item{QStringLiteral("C1"), QStringLiteral("T1"), QStringLiteral("step"), true, 3,
                         at("2024-01-03T00:00:00.000Z")};
    HVTaskComment comment{QStringLiteral("M1"), QStringLiteral("T1"), TaskAssignee::both, std::nullopt,
                          QStringLiteral("looks good"), at("2024-01-04T00:00:00.000Z")};
    HVCustomField field{QStringLiteral("F1"), QStringLiteral("Size"), CustomFieldType::multiSelect,
                        {QStringLiteral("S"), QStringLiteral("M")}, 2, true, false, std::nullopt,
                        at("2024-01-05T00:00:00.000Z")};
    HVCustomFieldValue value{QStringLiteral("V1"), QStringLiteral("T1"), QStringLiteral("F1"), QStringLiteral("M")};

    queue().write([&](DatabaseConnection& connection) {
        insertRecord(connection, project);
        insertRecord(connection, item);
        insertRecord(connection, comment);
        insertRecord(connection, field);
        insertRecord(connection, value);
    });
    EXPECT_EQ(queryValue(path(), QStringLiteral("SELECT default_value IS NULL FROM custom_fields")), QStringLiteral("1"));
    EXPECT_EQ(queryValue(path(), QStringLiteral("SELECT author_name IS NULL FROM task_comments")), QStringLiteral("1"));

    queue().read([&](DatabaseConnection& connection) {
        EXPECT_EQ(fetchRecord<HVProject>(connection, project.id), project);
        EXPECT_EQ(fetchRecord<HVChecklistItem>(connection, item.id), item);
        EXPECT_EQ(fetchRecord<HVTaskComment>(connection, comment.id), comment);
        EXPECT_EQ(fetchRecord<HVCustomField>(connection, field.id), field);
        EXPECT_EQ(fetchRecord<HVCustomFieldValue>(connection, value.id), value);
        EXPECT_FALSE(fetchRecord<HVProject>(connection, QStringLiteral("nope")).has_value());
    });

    project.name = QStringLiteral("Renamed");
    project.vercelProjectId.reset();
    queue().write([&](DatabaseConnection& connection) {
        EXPECT_TRUE(updateRecord(connection, project));
        EXPECT_TRUE(deleteRecord<HVCustomFieldValue>(connection, value.id));
        EXPECT_FALSE(deleteRecord<HVCustomFieldValue>(connection, value.id));
    });
    EXPECT_EQ(queryRows(path(), QStringLiteral("SELECT name, vercel_project_id FROM projects")).first(),
              (QStringList{"Renamed", "<null>"}));
}

TEST_F(RecordsTest, UndecodableStoredValuesReadAsTheirFallbacks)
{
    execSql(path(), QStringLiteral(
        "INSERT INTO projects (id, name, description, folder_path, git_enabled, source, created_at, updated_at, color_hex, status) "
        "VALUES ('P', 'n', '', '', 7, 'gitlab', '2025-03-04T05:06:07Z', '2025-03-04 05:06:07', 'c', 'archived');"
        "INSERT INTO tollan_tasks (id, title, body, column_id, priority, labels, source, created_at, updated_at, tags, "
        "due_date, effort, assigned_to, created_by, review_status) VALUES ('T', 't', 'b', 'c', 1, '', 'local', "
        "'2025-03-04T05:06:07.089Z', 'garbage', '[1,2]', '2025-03-04', 'XL', 'robot', 'ai', 'Approved');"
        "INSERT INTO task_comments (id, task_id, author, body, created_at) VALUES ('M', 'T', 'robot', 'hi', 'x');"
        "INSERT INTO custom_fields (id, name, field_type, options, created_at) VALUES ('F', 'f', 'color', '{\"a\":1}', 'x');"));

    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    queue().read([&](DatabaseConnection& connection) {
        const auto project = fetchRecord<HVProject>(connection, QStringLiteral("P"));
        ASSERT_TRUE(project);
        EXPECT_EQ(project->status, ProjectStatus::active);
        EXPECT_EQ(project->source, ProjectSource::local);
        EXPECT_TRUE(project->gitEnabled); // any non-zero integer
        EXPECT_EQ(project->createdAt, at("2025-03-04T05:06:07.000Z"));
        EXPECT_GE(project->updatedAt, before); // space instead of T: now

        const auto task = fetchRecord<HVTask>(connection, QStringLiteral("T"));
        ASSERT_TRUE(task);
        EXPECT_FALSE(task->effort.has_value());
        EXPECT_FALSE(task->assignedTo.has_value());
        EXPECT_EQ(task->createdBy, TaskAssignee::ai);
        EXPECT_FALSE(task->reviewStatus.has_value());
        EXPECT_TRUE(task->labels.isEmpty());
        EXPECT_TRUE(task->tags.isEmpty()); // not strings
        EXPECT_EQ(task->createdAt, at("2025-03-04T05:06:07.089Z"));
        EXPECT_GE(task->updatedAt, before);
        ASSERT_TRUE(task->dueDate.has_value());
        EXPECT_GE(*task->dueDate, before); // a date alone is not a date-time

        const auto comment = fetchRecord<HVTaskComment>(connection, QStringLiteral("M"));
        ASSERT_TRUE(comment);
        EXPECT_EQ(comment->author, TaskAssignee::human);

        const auto field = fetchRecord<HVCustomField>(connection, QStringLiteral("F"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->fieldType, CustomFieldType::text);
        EXPECT_TRUE(field->options.isEmpty());
    });
}

TEST_F(RecordsTest, RowMissingARequiredValueFailsTheReadWithoutEndingTheProcess)
{
    execSql(path(), QStringLiteral("CREATE TABLE loose (id TEXT, title TEXT);"
                                   "INSERT INTO loose VALUES ('T', NULL);"));
    EXPECT_THROW(queue().read([](DatabaseConnection& connection) {
        return HVTask::fromRow(*connection.fetchOne(QStringLiteral("SELECT * FROM loose")));
    }),
                 DatabaseError);
}

TEST_F(RecordsTest, ProjectRowWithoutTheNewerColumnsReadsThemAbsent)
{
    const auto project = queue().read([](DatabaseConnection& connection) {
        return HVProject::fromRow(*connection.fetchOne(QStringLiteral(
            "SELECT 'P' AS id, 'n' AS name, '' AS description, '' AS folder_path, 0 AS git_enabled, 'local' AS source, "
            "NULL AS remote_url, '2025-01-01T00:00:00Z' AS created_at, '2025-01-01T00:00:00Z' AS updated_at, "
            "'c' AS color_hex, 'completed' AS status, 'v' AS vercel_project_id")));
    });
    EXPECT_EQ(project.status, ProjectStatus::completed);
    EXPECT_EQ(project.vercelProjectId, QStringLiteral("v"));
    EXPECT_FALSE(project.firebaseProjectId.has_value());
    EXPECT_FALSE(project.remoteURL.has_value());
}

TEST_F(RecordsTest, FetchAllOrdersByKnownColumnsOnly)
{
    queue().write([](DatabaseConnection& connection) {
        for (int i = 0; i < 3; ++i) {
            HVTask task = sampleTask();
            task.id = QStringLiteral("T%1").arg(i);
            task.createdAt = at("2025-01-01T00:00:00.000Z").addDays(i);
            insertRecord(connection, task);
        }
    });
    const auto ids = queue().read([](DatabaseConnection& connection) {
        QStringList ids;
        for (const HVTask& task : fetchAllRecords<HVTask>(connection, {RecordOrder{QStringLiteral("created_at"), true}}))
            ids.append(task.id);
        return ids;
    });
    EXPECT_EQ(ids, (QStringList{"T2", "T1", "T0"}));
    EXPECT_THROW(queue().read([](DatabaseConnection& connection) {
        return fetchAllRecords<HVTask>(connection, {RecordOrder{QStringLiteral("id; DROP TABLE projects"), false}});
    }),
                 DatabaseError);
}

TEST_F(RecordsTest, UpdateWithExistingColumnsSkipsColumnsTheTableLacks)
{
    execSql(path(), QStringLiteral(
        "DROP TABLE tollan_tasks;"
        "CREATE TABLE tollan_tasks (id TEXT PRIMARY KEY NOT NULL, project_id TEXT, title TEXT NOT NULL, body TEXT NOT NULL, "
        "column_id TEXT NOT NULL, priority INTEGER NOT NULL, labels TEXT NOT NULL, assignee TEXT, source TEXT NOT NULL, "
        "remote_number INTEGER, remote_repo TEXT, url TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, "
        "tags TEXT NOT NULL);"
        "INSERT INTO tollan_tasks VALUES ('T1', NULL, 'old', '', 'todo', 0, '[]', NULL, 'local', NULL, NULL, NULL, "
        "'2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z', '[]');"));
    HVTask task = sampleTask();
    task.title = QStringLiteral("new");
    task.reviewStatus = ReviewStatus::approved;
    queue().write([&](DatabaseConnection& connection) { updateWithExistingColumns(connection, task); });
    EXPECT_EQ(queryRows(path(), QStringLiteral("SELECT title, priority, labels FROM tollan_tasks")).first(),
              (QStringList{"new", "2", R"(["a\/b","q\"uote"])"}));
}

TEST(StoredFormsTest, DatesWriteWithMillisecondsAndReadInBothInternetForms)
{
    EXPECT_EQ(formatStoredDate(at("2025-03-04T05:06:07.089Z")), QStringLiteral("2025-03-04T05:06:07.089Z"));
    EXPECT_EQ(formatStoredDate(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)), QStringLiteral("1970-01-01T00:00:00.000Z"));
    EXPECT_EQ(formatStoredDate(QDateTime::fromString(QStringLiteral("2024-02-29T23:59:59.999+02:00"), Qt::ISODateWithMs)),
              QStringLiteral("2024-02-29T21:59:59.999Z"));
    EXPECT_EQ(pellory::time::parseISO8601Date(u"2025-03-04T05:06:07.089Z"), at("2025-03-04T05:06:07.089Z"));
    EXPECT_EQ(pellory::time::parseISO8601Date(u"2025-03-04T05:06:07Z"), at("2025-03-04T05:06:07.000Z"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    EXPECT_GE(pellory::time::parseISO8601Date(u"2025-03-04 05:06:07"), before);
    EXPECT_GE(pellory::time::parseISO8601Date(u""), before);
}

TEST(StoredFormsTest, TextListsAreCompactEscapedJson)
{
    EXPECT_EQ(encodeTextList({}), QStringLiteral("[]"));
    EXPECT_EQ(encodeTextList({QStringLiteral("a/b")}), QStringLiteral(R"(["a\/b"])"));
    EXPECT_EQ(encodeTextList({QStringLiteral("tab\there"), QStringLiteral("ü"), QString(QChar(0x01))}),
              QStringLiteral(R"(["tab\there","ü","\u0001"])"));
    EXPECT_EQ(encodeTextList({QString(QChar(0xD800))}), QStringLiteral("[]")); // lone surrogate
    EXPECT_EQ(decodeTextList(u"[\"a\\/b\",\"c\"]"), (QStringList{"a/b", "c"}));
    EXPECT_TRUE(decodeTextList(u"").isEmpty());
    EXPECT_TRUE(decodeTextList(u"{\"a\":1}").isEmpty());
    EXPECT_TRUE(decodeTextList(u"[\"a\",1]").isEmpty());
    const QStringList tricky{QStringLiteral("\"\\/\n"), QStringLiteral("emoji 😀")};
    EXPECT_EQ(decodeTextList(encodeTextList(tricky)), tricky);
}

TEST(RemoteAddressTest, GitHubAndBitbucketPairs)
{
    using Pair = std::optional<std::pair<QString, QString>>;
    const auto pair = [](const char* a, const char* b) { return Pair(std::make_pair(QString::fromLatin1(a), QString::fromLatin1(b))); };
    struct Case {
        const char* remote;
        Pair github;
        Pair bitbucket;
    };
    const Case cases[] = {
        {"https://github.com/acme/widgets.git", pair("acme", "widgets"), std::nullopt},
        {"git@github.com:acme/widgets.git", pair("acme", "widgets"), std::nullopt},
        {"https://www.github.com/acme/widgets/tree/main", pair("acme", "widgets"), std::nullopt},
        {"https://github.com/acme", std::nullopt, std::nullopt},
        {"git@github.com:acme", std::nullopt, std::nullopt},
        {"https://gist.github.com/acme/widgets", std::nullopt, std::nullopt},
        {"https://gitlab.com/acme/widgets", std::nullopt, std::nullopt},
        {"https://github.com/acme/site.github.io", pair("acme", "sitehub.io"), std::nullopt},
        {"ssh://git@github.com/acme/widgets.git", pair("acme", "widgets"), std::nullopt},
        {"https://GitHub.com/acme/widgets", std::nullopt, std::nullopt},
        {"https://bitbucket.org/team/repo.git", std::nullopt, pair("team", "repo")},
        {"https://www.bitbucket.org/team/repo", std::nullopt, std::nullopt},
        {"git@bitbucket.org:team/repo.git", std::nullopt, pair("team", "repo")},
        {"not a url at all", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        HVProject project;
        project.remoteURL = QString::fromLatin1(c.remote);
        EXPECT_EQ(project.githubFullName(), c.github) << c.remote;
        EXPECT_EQ(project.bitbucketFullName(), c.bitbucket) << c.remote;
    }
    EXPECT_FALSE(HVProject{}.githubFullName().has_value());
}

TEST(UnifiedIssueTest, TaskBecomesALocalIssue)
{
    HVTask task = sampleTask();
    task.projectId = QStringLiteral("P");
    task.remoteNumber = 12;
    task.url = QStringLiteral("https://example.com");
    task.reviewStatus = ReviewStatus::rejected;
    task.dueDate = at("2025-04-01T00:00:00.000Z");
    const UnifiedIssue issue = task.toUnifiedIssue();
    EXPECT_EQ(issue.id, QStringLiteral("local-T1"));
    EXPECT_EQ(issue.source, IssueSource::local);
    EXPECT_FALSE(issue.remoteNumber.has_value());
    EXPECT_FALSE(issue.url.has_value());
    EXPECT_EQ(issue.state, QStringLiteral("open"));
    EXPECT_EQ(issue.column, QStringLiteral("todo"));
    EXPECT_EQ(issue.repoName, QStringLiteral("Local"));
    EXPECT_TRUE(issue.repoOwner.isEmpty());
    ASSERT_EQ(issue.labels.size(), 2);
    EXPECT_EQ(issue.labels.first(), (IssueLabel{QStringLiteral("a/b"), QStringLiteral("a/b"), QStringLiteral("7C6FF7")}));
    EXPECT_EQ(issue.priority, TaskPriority::high);
    EXPECT_EQ(issue.effort, TaskEffort::xl);
    EXPECT_EQ(issue.reviewStatus, ReviewStatus::rejected);
    EXPECT_EQ(issue.dueDate, task.dueDate);
    EXPECT_EQ(issue.commentCount, 0);
    EXPECT_FALSE(issue.checklistProgress.has_value());
    EXPECT_FALSE(issue.projectColorHex.has_value());

    for (const auto& [raw, expected] : {std::pair{7, TaskPriority::medium}, std::pair{3, TaskPriority::critical},
                                        std::pair{0, TaskPriority::low}, std::pair{-1, TaskPriority::medium}}) {
        task.priority = raw;
        EXPECT_EQ(task.toUnifiedIssue().priority, expected) << raw;
    }
}
