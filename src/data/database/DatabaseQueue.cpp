#include "data/database/DatabaseQueue.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace pellory::data {

DatabaseQueue::DatabaseQueue(DatabaseConfiguration configuration)
    : m_configuration(std::move(configuration)),
      m_connectionName(QStringLiteral("pellory-db-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

std::unique_ptr<DatabaseQueue> DatabaseQueue::open(const DatabaseConfiguration& configuration)
{
    std::unique_ptr<DatabaseQueue> queue(new DatabaseQueue(configuration));
    std::promise<void> opened;
    auto result = opened.get_future();
    queue->m_thread = std::thread([raw = queue.get()] { raw->loop(); });
    queue->m_threadId = queue->m_thread.get_id();
    queue->post([raw = queue.get(), &opened](DatabaseConnection&) {
        try {
            raw->openConnection();
            opened.set_value();
        } catch (...) {
            opened.set_exception(std::current_exception());
        }
    });
    result.get(); // a failed open throws here; the destructor stops the thread
    return queue;
}

DatabaseQueue::~DatabaseQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool DatabaseQueue::isQueueThread() const
{
    return std::this_thread::get_id() == m_threadId;
}

void DatabaseQueue::post(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DatabaseQueue::postInMode(Mode mode, Job block, std::function<void(std::exception_ptr)> finished)
{
    post([this, mode, block = std::move(block), finished = std::move(finished)](DatabaseConnection& connection) {
        std::exception_ptr failure;
        try {
            runInMode(mode, connection, [&] { block(connection); });
        } catch (...) {
            failure = std::current_exception();
        }
        if (finished)
            finished(failure);
    });
}

void DatabaseQueue::loop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                break; // stopping and drained
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // The opening job runs before a connection exists; it ignores the argument.
        if (m_connection) {
            job(*m_connection);
        } else {
            DatabaseConnection none{QSqlDatabase()};
            job(none);
        }
    }
    if (m_connection) {
        m_connection->database().close();
        m_connection.reset();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void DatabaseQueue::openConnection()
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(m_configuration.path.isEmpty() ? QStringLiteral(":memory:") : m_configuration.path);
    // Qt's driver waits 5 s on a lock unless told otherwise.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_configuration.busyTimeoutMs.value_or(0)));
    if (!database.open()) {
        const DatabaseError error = databaseErrorFrom(database.lastError());
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw error;
    }
    auto connection = std::make_unique<DatabaseConnection>(database);
    try {
        if (m_configuration.foreignKeys)
            connection->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Reading the schema once makes a damaged or foreign file fail now, not later.
        (void)connection->fetchOne(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        connection->database().close();
        connection.reset();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
    m_connection = std::move(connection);
}

void DatabaseQueue::runInMode(Mode mode, DatabaseConnection& connection, const std::function<void()>& body)
{
    switch (mode) {
    case Mode::Raw:
        body();
        return;
    case Mode::Read: {
        connection.execute(QStringLiteral("PRAGMA query_only = 1"));
        try {
            body();
        } catch (...) {
            try {
                connection.execute(QStringLiteral("PRAGMA query_only = 0"));
            } catch (...) {
            }
            throw;
        }
        connection.execute(QStringLiteral("PRAGMA query_only = 0"));
        return;
    }
    case Mode::Write: {
        connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            body();
            connection.execute(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                connection.execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
                // Already rolled back by SQLite (a failed COMMIT may do that).
            }
            throw;
        }
        return;
    }
    }
}

} // namespace pellory::data
