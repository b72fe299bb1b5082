// Reading 10,000 task rows as records through the database worker, against a
// bare SQLite select of the same rows on the calling thread. Target: the
// worker path within 2x of the bare select ("ratio" counter of BM_WorkerVsBare).
#include <benchmark/benchmark.h>

#include "data/database/DatabaseQueue.h"
#include "data/database/RecordStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>

using namespace pellory::data;

namespace {

constexpr int kRows = 10000;

// One database file with the engine's task table and 10,000 varied rows.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<DatabaseQueue> queue;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("marrowby.db"));
        queue = DatabaseQueue::open(DatabaseConfiguration{path, 5000, true});
        QFile schema(QStringLiteral(PELLORY_SOURCE_DIR "/platform/engine/schema/10_tasks.sql"));
        schema.open(QIODevice::ReadOnly);
        const QString script = QString::fromUtf8(schema.readAll());
        queue->write([&](DatabaseConnection& connection) {
            for (const QString& statement : script.split(u';', Qt::SkipEmptyParts)) {
                QString sql;
                for (const QString& line : statement.split(u'\n')) {
                    if (!line.trimmed().startsWith(QStringLiteral("--")))
                        sql += line + u'\n';
                }
                if (!sql.trimmed().isEmpty())
                    connection.execute(sql);
            }
            const QDateTime base = QDateTime::fromString(QStringLiteral("2025-01-01T00:00:00.000Z"), Qt::ISODateWithMs);
            for (int i = 0; i < kRows; ++i) {
                HVTask task;
                task.id = QStringLiteral("task-%1").arg(i, 6, 10, QLatin1Char('0'));
                task.title = QStringLiteral("Task number %1 with a realistic title").arg(i);
                task.body = QStringLiteral("Some body text for the task, a sentence or two long. ").repeated(1 + i % 3);
                task.columnId = QStringLiteral("todo");
                task.priority = i % 4;
                task.labels = i % 2 ? QStringList{QStringLiteral("bug"), QStringLiteral("ui/ux")} : QStringList{};
                task.createdAt = base.addSecs(i * 60);
                task.updatedAt = base.addSecs(i * 61);
                task.tags = i % 5 ? QStringList{} : QStringList{QStringLiteral("later")};
                if (i % 3 == 0)
                    task.dueDate = base.addDays(i % 30);
                if (i % 4 == 0)
                    task.effort = TaskEffort::m;
                insertRecord(connection, task);
            }
        });
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The bare select: every row and column of the same table, read into Qt values
// on the calling thread, no records.
qint64 bareSelect(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM tollan_tasks", -1, &statement, nullptr);
    qint64 checksum = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                checksum += sqlite3_column_int64(statement, c);
                break;
            case SQLITE_TEXT: {
                const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                                       sqlite3_column_bytes(statement, c));
                checksum += text.size();
                break;
            }
            default:
                break;
            }
        }
    }
    sqlite3_finalize(statement);
    return checksum;
}

qint64 workerRecords(DatabaseQueue& queue)
{
    const QList<HVTask> tasks = queue.read([](DatabaseConnection& connection) {
        return fetchAllRecords<HVTask>(connection);
    });
    return tasks.size();
}

sqlite3* openBare()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(fixture().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    return db;
}

void BM_BareSelect(benchmark::State& state)
{
    sqlite3* db = openBare();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(db));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);

void BM_WorkerRecords(benchmark::State& state)
{
    DatabaseQueue& queue = *fixture().queue;
    for (auto _ : state)
        benchmark::DoNotOptimize(workerRecords(queue));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WorkerRecords)->Unit(benchmark::kMillisecond);

// Both paths alternately in the same run; "ratio" is worker time over bare time.
void BM_WorkerVsBare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    sqlite3* db = openBare();
    DatabaseQueue& queue = *fixture().queue;
    Clock::duration bare{}, worker{};
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(bareSelect(db));
        bare += Clock::now() - start;
        start = Clock::now();
        benchmark::DoNotOptimize(workerRecords(queue));
        worker += Clock::now() - start;
    }
    sqlite3_close(db);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / iterations;
    state.counters["worker_ms"] = std::chrono::duration<double, std::milli>(worker).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(worker).count() / std::chrono::duration<double>(bare).count();
}
BENCHMARK(BM_WorkerVsBare)->Unit(benchmark::kMillisecond);

// The worker's share alone: stepping the rows without making records.
void BM_WorkerRowsOnly(benchmark::State& state)
{
    DatabaseQueue& queue = *fixture().queue;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.read([](DatabaseConnection& connection) {
            qint64 rows = 0;
            connection.forEachRow(QStringLiteral("SELECT * FROM tollan_tasks"), {}, [&rows](const DatabaseRow&) {
                ++rows;
                return true;
            });
            return rows;
        }));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WorkerRowsOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
