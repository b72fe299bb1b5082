// The board's per-keystroke filtering and its per-load counts, each beside the
// bare operation it builds on, measured in the same run. Targets: 2x or less.
//   BM_VisibleColumnsSearch  vs BM_BareCopyFilter        (5,000 issues, text search)
//   BM_BatchProgressAndComments vs BM_BareGroupedSelect  (5,000 tasks)
#include <benchmark/benchmark.h>

#include "core/settings/Settings.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "tasks/ChecklistService.h"
#include "tasks/KanbanViewModel.h"
#include "tasks/TaskCommentService.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace pellory;
using namespace pellory::tasks;

namespace {

constexpr int kCount = 5000;
const QStringList searches{"f", "fi", "fix", "fix l", "login", "Web", "zzz"};

QList<UnifiedIssue> issues()
{
    QList<UnifiedIssue> list;
    const QStringList columns{"backlog", "todo", "in-progress", "in-review", "blocked", "done"};
    for (int i = 0; i < kCount; ++i) {
        UnifiedIssue issue;
        issue.id = QStringLiteral("gh-team-web-%1").arg(i);
        issue.source = i % 3 ? IssueSource::github : IssueSource::local;
        issue.title = QStringLiteral("Fix login flow number %1 for the dashboard").arg(i);
        issue.body = QStringLiteral("Steps to reproduce and a short description of issue %1.").arg(i);
        issue.repoName = i % 2 ? QStringLiteral("web") : QStringLiteral("api");
        issue.column = columns.at(i % columns.size());
        list.append(issue);
    }
    return list;
}

void BM_VisibleColumnsSearch(benchmark::State& state)
{
    KanbanViewModel model(KanbanViewModel::Dependencies{});
    model.rebuildColumns(issues());
    qsizetype i = 0;
    for (auto _ : state) {
        model.setSearchText(searches.at(i++ % searches.size()));
        benchmark::DoNotOptimize(model.visibleColumns());
    }
}
BENCHMARK(BM_VisibleColumnsSearch)->Unit(benchmark::kMicrosecond);

// Copy the issues that contain the lower-cased query in title, repository or body.
void BM_BareCopyFilter(benchmark::State& state)
{
    const QList<UnifiedIssue> all = issues();
    qsizetype i = 0;
    for (auto _ : state) {
        const QString q = searches.at(i++ % searches.size()).toLower();
        QList<UnifiedIssue> kept;
        for (const UnifiedIssue& issue : all) {
            if (issue.title.toLower().contains(q) || issue.repoName.toLower().contains(q) || issue.body.toLower().contains(q))
                kept.append(issue);
        }
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_BareCopyFilter)->Unit(benchmark::kMicrosecond);

struct Database {
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<data::HVDatabase> database;
    QStringList ids;

    Database()
    {
        settings = std::make_unique<Settings>(dir.filePath(QStringLiteral("defaults.ini")));
        database = std::make_unique<data::HVDatabase>(
            data::HVDatabase::Options{dir.path(), settings.get(), 5000, [](const QString&) {}});
        QFile schema(QStringLiteral(PELLORY_SOURCE_DIR "/platform/engine/schema/10_tasks.sql"));
        schema.open(QIODevice::ReadOnly);
        const QString script = QString::fromUtf8(schema.readAll());
        for (int i = 0; i < kCount; ++i)
            ids.append(QStringLiteral("task-%1").arg(i));
        database->dbQueue().write([&](data::DatabaseConnection& connection) {
            for (const QString& statement : script.split(u';', Qt::SkipEmptyParts)) {
                QString sql;
                for (const QString& line : statement.split(u'\n'))
                    if (!line.trimmed().startsWith(QStringLiteral("--")))
                        sql += line + u'\n';
                if (!sql.trimmed().isEmpty())
                    connection.execute(sql);
            }
            for (int i = 0; i < kCount; ++i) {
                for (int k = 0; k < 3; ++k) {
                    connection.execute(QStringLiteral("INSERT INTO checklist_items (id, task_id, text, is_done, sort_order, "
                                                      "created_at) VALUES (?, ?, 'item', ?, ?, 'x')"),
                                       {QStringLiteral("c-%1-%2").arg(i).arg(k), ids.at(i), k == 0 ? 1 : 0, k});
                }
                connection.execute(QStringLiteral("INSERT INTO task_comments (id, task_id, body, created_at) "
                                                  "VALUES (?, ?, 'hi', 'x')"),
                                   {QStringLiteral("m-%1").arg(i), ids.at(i)});
            }
        });
    }
};

Database& database()
{
    static Database db;
    return db;
}

template<typename T>
T runInLoop(QCoro::Task<T> task)
{
    std::optional<T> out;
    QEventLoop loop;
    auto driver = [&]() -> QCoro::Task<> {
        out = co_await std::move(task);
        loop.quit();
    };
    auto running = driver();
    if (!out)
        loop.exec();
    return *out;
}

void BM_BatchProgressAndComments(benchmark::State& state)
{
    Database& db = database();
    ChecklistService checklist(*db.database);
    TaskCommentService comments(*db.database);
    for (auto _ : state) {
        benchmark::DoNotOptimize(runInLoop(checklist.batchProgress(db.ids)));
        benchmark::DoNotOptimize(runInLoop(comments.batchCommentCounts(db.ids)));
    }
}
BENCHMARK(BM_BatchProgressAndComments)->Unit(benchmark::kMillisecond);

// The same two grouped selects straight through SQLite on this thread.
void BM_BareGroupedSelect(benchmark::State& state)
{
    Database& db = database();
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db.database->databasePath().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    QStringList marks;
    for (qsizetype i = 0; i < db.ids.size(); ++i)
        marks.append(QStringLiteral("?"));
    const QByteArray progressSql = ("SELECT task_id, COUNT(*), SUM(CASE WHEN is_done = 1 THEN 1 ELSE 0 END) FROM "
                                    "checklist_items WHERE task_id IN (" + marks.join(", ") + ") GROUP BY task_id").toUtf8();
    const QByteArray countSql = ("SELECT task_id, COUNT(*) FROM task_comments WHERE task_id IN (" + marks.join(", ")
                                 + ") GROUP BY task_id").toUtf8();
    QList<QByteArray> idBytes;
    for (const QString& id : db.ids)
        idBytes.append(id.toUtf8());
    for (auto _ : state) {
        for (const QByteArray& sql : {progressSql, countSql}) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
            for (int i = 0; i < idBytes.size(); ++i)
                sqlite3_bind_text(statement, i + 1, idBytes[i].constData(), int(idBytes[i].size()), SQLITE_STATIC);
            QHash<QString, qint64> rows;
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                            sqlite3_column_int64(statement, 1));
            sqlite3_finalize(statement);
            benchmark::DoNotOptimize(rows);
        }
    }
    sqlite3_close(handle);
}
BENCHMARK(BM_BareGroupedSelect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
