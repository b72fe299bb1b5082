// The serial database worker: order, read-only blocks, all-or-nothing writes,
// awaitable forms.

#include "DataTestSupport.h"

#include "data/database/DatabaseQueue.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

using namespace pellory::data;
using namespace pellory::test;

namespace {

std::unique_ptr<DatabaseQueue> openScratchQueue(const ScratchDir& dir)
{
    auto queue = DatabaseQueue::open(DatabaseConfiguration{dir.filePath(QStringLiteral("q.db")), 5000, true});
    queue->write([](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)"));
    });
    return queue;
}

qint64 countItems(DatabaseQueue& queue)
{
    return queue.read([](DatabaseConnection& connection) {
        return connection.fetchOne(QStringLiteral("SELECT count(*) AS n FROM items"))->integer(QStringLiteral("n"));
    });
}

} // namespace

TEST(DatabaseQueueTest, BlocksRunOneAtATimeInSubmissionOrderOffTheCallingThread)
{
    ScratchDir dir;
    auto queue = openScratchQueue(dir);
    QList<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    QThread* caller = QThread::currentThread();
    std::atomic<bool> ranOnCaller{false};
    for (int i = 0; i < 50; ++i) {
        queue->postInMode(DatabaseQueue::Mode::Write,
                          [&, i](DatabaseConnection& connection) {
                              if (++running > 1)
                                  overlapped = true;
                              if (QThread::currentThread() == caller)
                                  ranOnCaller = true;
                              connection.execute(QStringLiteral("INSERT INTO items (name) VALUES (?)"),
                                                 {QStringLiteral("n%1").arg(i)});
                              order.append(i);
                              --running;
                          },
                          {});
    }
    // A synchronous read queues behind them.
    EXPECT_EQ(countItems(*queue), 50);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(ranOnCaller);
    QList<int> expected;
    for (int i = 0; i < 50; ++i)
        expected.append(i);
    EXPECT_EQ(order, expected);
}

TEST(DatabaseQueueTest, ReadBlocksCannotWrite)
{
    ScratchDir dir;
    auto queue = openScratchQueue(dir);
    EXPECT_THROW(queue->read([](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("INSERT INTO items (name) VALUES ('x')"));
    }),
                 DatabaseError);
    // The mode is reset for the next block.
    queue->write([](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("INSERT INTO items (name) VALUES ('y')"));
    });
    EXPECT_EQ(countItems(*queue), 1);
}

TEST(DatabaseQueueTest, FailingWriteRollsBackEverythingAndReachesTheCaller)
{
    ScratchDir dir;
    auto queue = openScratchQueue(dir);
    try {
        queue->write([](DatabaseConnection& connection) {
            connection.execute(QStringLiteral("INSERT INTO items (name) VALUES ('a')"));
            connection.execute(QStringLiteral("INSERT INTO items (name) VALUES ('b')"));
            connection.execute(QStringLiteral("INSERT INTO items (name) VALUES ('a')"));
        });
        FAIL() << "the duplicate must fail the write";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("UNIQUE"))) << error.what();
        EXPECT_EQ(error.primaryCode(), 19); // SQLITE_CONSTRAINT
    }
    EXPECT_EQ(countItems(*queue), 0);
    // A non-database exception rolls back too.
    EXPECT_THROW(queue->write([](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("INSERT INTO items (name) VALUES ('c')"));
        throw std::runtime_error("caller changed its mind");
    }),
                 std::runtime_error);
    EXPECT_EQ(countItems(*queue), 0);
}

TEST(DatabaseQueueTest, AwaitableFormsReturnValuesAndPassErrorsOn)
{
    ScratchDir dir;
    auto queue = openScratchQueue(dir);
    const auto inserted = runTask(queue->writeAsync([](DatabaseConnection& connection) {
        return connection.execute(QStringLiteral("INSERT INTO items (name) VALUES ('a'), ('b')"));
    }));
    EXPECT_EQ(inserted, 2);
    const auto names = runTask(queue->readAsync([](DatabaseConnection& connection) {
        QStringList names;
        for (const DatabaseRow& row : connection.fetchAll(QStringLiteral("SELECT name FROM items ORDER BY name")))
            names.append(row.text(QStringLiteral("name")));
        return names;
    }));
    EXPECT_EQ(names, (QStringList{"a", "b"}));
    EXPECT_THROW(runTask(queue->readAsync([](DatabaseConnection& connection) {
        return connection.fetchAll(QStringLiteral("SELECT * FROM missing_table"));
    })),
                 DatabaseError);
    EXPECT_THROW(runTask(queue->writeAsync([](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("DELETE FROM items"));
        throw DatabaseError(QStringLiteral("stop"));
    })),
                 DatabaseError);
    EXPECT_EQ(countItems(*queue), 2);
}

TEST(DatabaseQueueTest, RowsTellMissingNullAndMismatchApart)
{
    ScratchDir dir;
    auto queue = openScratchQueue(dir);
    const auto row = queue->read([](DatabaseConnection& connection) {
        return *connection.fetchOne(QStringLiteral("SELECT 'text' AS t, NULL AS n, 42 AS i, 4.5 AS r, x'ff' AS b"));
    });
    EXPECT_FALSE(row.value(QStringLiteral("missing")).has_value());
    EXPECT_FALSE(row.optionalText(QStringLiteral("missing")).has_value());
    EXPECT_FALSE(row.optionalText(QStringLiteral("n")).has_value());
    EXPECT_THROW((void)row.text(QStringLiteral("n")), DatabaseError);
    EXPECT_THROW((void)row.text(QStringLiteral("missing")), DatabaseError);
    EXPECT_THROW((void)row.integer(QStringLiteral("t")), DatabaseError);
    EXPECT_THROW((void)row.integer(QStringLiteral("r")), DatabaseError);
    EXPECT_THROW((void)row.text(QStringLiteral("b")), DatabaseError); // not UTF-8
    EXPECT_EQ(row.integer(QStringLiteral("i")), 42);
    EXPECT_EQ(row.text(QStringLiteral("t")), QStringLiteral("text"));
}

TEST(DatabaseQueueTest, UsingTheQueueFromInsideItsOwnBlockFailsInsteadOfHanging)
{
    ScratchDir dir;
    auto queue = openScratchQueue(dir);
    EXPECT_THROW(queue->write([&queue](DatabaseConnection&) { (void)countItems(*queue); }), DatabaseError);
}

TEST(DatabaseQueueTest, OpeningAFileThatIsNotADatabaseFails)
{
    ScratchDir dir;
    const QString path = dir.filePath(QStringLiteral("junk.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, '\x07'));
    file.close();
    try {
        auto queue = DatabaseQueue::open(DatabaseConfiguration{path, 5000, true});
        FAIL() << "opened a file that is not a database";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.primaryCode(), 26) << error.what();
    }
}

// Closing the queue runs what is still queued first: fire-and-forget writes
// submitted just before the end reach the file, in order.
TEST(DatabaseQueueTest, ClosingRunsEveryQueuedWriteFirst)
{
    ScratchDir dir;
    auto queue = openScratchQueue(dir);
    std::atomic<bool> release{false};
    // Holds the queue so that everything below is still waiting when it closes.
    queue->post([&release](DatabaseConnection&) {
        while (!release)
            std::this_thread::yield();
    });
    for (int i = 0; i < 20; ++i) {
        queue->postInMode(DatabaseQueue::Mode::Write,
                          [i](DatabaseConnection& connection) {
                              connection.execute(QStringLiteral("INSERT INTO items (id, name) VALUES (?, ?)"),
                                                 {i + 1, QStringLiteral("n%1").arg(i)});
                          },
                          {});
    }
    std::atomic<bool> closing{false};
    std::thread closer([&queue, &closing] {
        closing = true;
        queue.reset();
    });
    while (!closing)
        std::this_thread::yield();
    // Nothing signals that the closing has begun; a short pause lets it reach
    // the queue while the writes still wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release = true;
    closer.join();
    const QString path = dir.filePath(QStringLiteral("q.db"));
    EXPECT_EQ(queryValue(path, QStringLiteral("SELECT count(*) FROM items")).toStdString(), "20");
    EXPECT_EQ(queryValue(path, QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM items ORDER BY rowid)"))
                  .toStdString(),
              "n0,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12,n13,n14,n15,n16,n17,n18,n19");
}
