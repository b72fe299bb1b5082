#include "data/database/HVDatabase.h"

#include "core/paths/StateDirectory.h"
#include "data/database/Records.h"
#include "data/database/StoredForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include "core/settings/Settings.h"
#include <QStringDecoder>

#include <array>
#include <cmath>
#include <cstdio>

namespace pellory::data {

namespace {

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// SQLite's companions of a database file; they belong to it and move with it.
const std::array<QLatin1StringView, 3> kCompanionSuffixes{
    QLatin1StringView("-wal"), QLatin1StringView("-shm"), QLatin1StringView("-journal")};

const QString kLegacyImportedKey = QStringLiteral("tollan.db.unified.v1");

} // namespace

bool moveDatabaseFiles(const QString& from, const QString& to)
{
    QList<std::pair<QString, QString>> moved;
    const auto undo = [&moved] {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it)
            QFile::rename(it->second, it->first);
    };
    for (const QLatin1StringView suffix : kCompanionSuffixes) {
        const QString source = from + suffix;
        if (!QFileInfo::exists(source))
            continue;
        if (!QFile::rename(source, to + suffix)) {
            undo();
            return false;
        }
        moved.append({source, to + suffix});
    }
    if (!QFile::rename(from, to)) {
        undo();
        return false;
    }
    return true;
}

// ---- DatabaseRecoveryInfo -----------------------------------------------------

QString DatabaseRecoveryInfo::userMessage() const
{
    if (isInMemory) {
        return QStringLiteral("Database could not be opened and no recovery was possible. Data created this session "
                              "will be lost on quit. ")
            + QStringLiteral("File: ") + QFileInfo(originalURL).fileName();
    }
    if (!backupURL) {
        return QStringLiteral("Database was corrupted; a fresh one has been created at the original path. The corrupt "
                              "file could not be moved (check disk space or permissions).");
    }
    return QStringLiteral("Database was corrupted and a fresh one has been created. ")
        + QStringLiteral("Your previous data is backed up as: ") + QFileInfo(*backupURL).fileName();
}

QString DatabaseRecoveryInfo::errorCategory() const
{
    const QString description = openError.message().toLower();
    const auto has = [&description](const char* word) { return description.contains(QLatin1StringView(word)); };
    if (has("corrupt") || has("malformed"))
        return QStringLiteral("corrupt");
    if (has("permission") || has("denied"))
        return QStringLiteral("permission");
    if (has("disk") || has("no space"))
        return QStringLiteral("disk_full");
    return QStringLiteral("unknown");
}

// ---- opening --------------------------------------------------------------------

HVDatabase& HVDatabase::shared()
{
    static HVDatabase instance(Options{marrowbyStateDirectory(), &Settings::app(), 5000, {}});
    return instance;
}

HVDatabase::HVDatabase(Options options) : m_options(std::move(options))
{
    const QString path = databasePath();
    QDir().mkpath(QFileInfo(path).absolutePath()); // a failure shows in the open below

    DatabaseConfiguration configuration{path, m_options.busyTimeoutMs, true};
    try {
        m_dbQueue = DatabaseQueue::open(configuration);
    } catch (const DatabaseError& error) {
        openWithRecovery(configuration, error);
    }

    importLegacyDatabase();

    // Each schema step is its own transaction; a failure (the engine has not
    // created `projects` yet) is retried at the next start.
    try {
        m_dbQueue->write([this](DatabaseConnection& connection) { migrateProjectColumns(connection); });
    } catch (const std::exception&) {
    }
    try {
        m_dbQueue->write([this](DatabaseConnection& connection) { createEnvVaultTables(connection); });
    } catch (const std::exception&) {
    }
}

HVDatabase::~HVDatabase() = default;

QString HVDatabase::databasePath() const
{
    return QDir(m_options.stateDirectory).filePath(QStringLiteral("data/marrowby.db"));
}

void HVDatabase::log(const QString& line) const
{
    if (m_options.log) {
        m_options.log(line);
        return;
    }
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}

void HVDatabase::openWithRecovery(const DatabaseConfiguration& configuration, const DatabaseError& error)
{
    const QString path = configuration.path;
    const qint64 seconds = QDateTime::currentSecsSinceEpoch();
    const QFileInfo info(path);
    const QString backupPath =
        info.dir().filePath(info.completeBaseName() + QStringLiteral(".db.bak-") + QString::number(seconds));

    DatabaseRecoveryInfo recovery{path, std::nullopt, error, QDateTime(), false};

    // Only a file that SQLite calls damaged is moved. A lock, missing
    // permissions or a full disk say nothing about the file, which may be the
    // engine's live database: it stays in place and this run works in memory.
    const bool damaged = error.primaryCode() == kSqliteCorrupt || error.primaryCode() == kSqliteNotADatabase;
    if (damaged) {
        bool moved = false;
        if (QFileInfo::exists(path))
            moved = moveDatabaseFiles(path, backupPath);
        log(QStringLiteral("[HVDatabase] Recovery: primary open failed (") + error.message() + QStringLiteral("). ")
            + QStringLiteral("Backup ")
            + (moved ? QStringLiteral("created at ") + QFileInfo(backupPath).fileName() : QStringLiteral("FAILED"))
            + QStringLiteral("."));
        if (moved)
            recovery.backupURL = backupPath;
        try {
            m_dbQueue = DatabaseQueue::open(configuration);
            recovery.recoveredAt = QDateTime::currentDateTimeUtc();
            m_recoveryInfo = recovery;
            log(QStringLiteral("[HVDatabase] Recovery succeeded — fresh file DB opened."));
            return;
        } catch (const DatabaseError&) {
        }
    } else {
        log(QStringLiteral("[HVDatabase] Recovery: primary open failed (") + error.message()
            + QStringLiteral("). The file was left in place."));
    }

    log(QStringLiteral("[HVDatabase] Recovery CRITICAL: cannot open file DB. Falling back to in-memory."));
    try {
        m_dbQueue = DatabaseQueue::open(DatabaseConfiguration{QString(), std::nullopt, true});
    } catch (const DatabaseError&) {
        qFatal("[HVDatabase] No database queue can be created (original: %s)", error.what());
    }
    recovery.recoveredAt = QDateTime::currentDateTimeUtc();
    recovery.isInMemory = true;
    m_recoveryInfo = recovery;
}

void HVDatabase::migrateProjectColumns(DatabaseConnection& connection)
{
    QSet<QString> existing;
    connection.forEachRow(QStringLiteral("PRAGMA table_info(projects)"), {}, [&existing](const DatabaseRow& row) {
        const QVariant name = row.value(QStringLiteral("name")).value_or(QVariant());
        if (name.typeId() == QMetaType::QString)
            existing.insert(name.toString());
        return true;
    });
    if (existing.isEmpty())
        return; // no table yet: the engine creates it, the next start adds the columns
    static const std::array<QLatin1StringView, 5> columns{
        QLatin1StringView("vercel_project_id"), QLatin1StringView("vercel_connection_id"),
        QLatin1StringView("railway_project_id"), QLatin1StringView("netlify_project_id"),
        QLatin1StringView("firebase_project_id")};
    for (const QLatin1StringView column : columns) {
        if (!existing.contains(column))
            connection.execute(QStringLiteral("ALTER TABLE projects ADD COLUMN %1 TEXT").arg(column));
    }
}

void HVDatabase::createEnvVaultTables(DatabaseConnection& connection)
{
    connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS envvault_entries ("
        "id TEXT PRIMARY KEY NOT NULL, "
        "name TEXT NOT NULL, "
        "environment TEXT NOT NULL DEFAULT 'development', "
        "description TEXT NOT NULL DEFAULT '', "
        "is_secret INTEGER NOT NULL DEFAULT 1, "
        "tags TEXT NOT NULL DEFAULT '[]', "
        "created_at TEXT NOT NULL, "
        "updated_at TEXT NOT NULL, "
        "created_by TEXT NOT NULL DEFAULT '')"));
    connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS envvault_project_links ("
        "id TEXT PRIMARY KEY NOT NULL, "
        "entry_id TEXT NOT NULL REFERENCES envvault_entries(id) ON DELETE CASCADE, "
        "project_id TEXT, "
        "project_label TEXT NOT NULL DEFAULT '', "
        "auto_detected INTEGER NOT NULL DEFAULT 0, "
        "created_at TEXT NOT NULL)"));
    connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS envvault_history ("
        "id TEXT PRIMARY KEY NOT NULL, "
        "entry_id TEXT NOT NULL REFERENCES envvault_entries(id) ON DELETE CASCADE, "
        "environment TEXT NOT NULL, "
        "changed_at TEXT NOT NULL, "
        "changed_by TEXT NOT NULL DEFAULT '', "
        "change_type TEXT NOT NULL DEFAULT 'updated', "
        "note TEXT NOT NULL DEFAULT '')"));
}

// ---- fire-and-forget writes ----------------------------------------------------

void HVDatabase::writeAsync(Block block, std::function<void()> onEnded)
{
    // Created here so that `onEnded` runs on the caller's thread.
    QObject* context = onEnded ? new QObject : nullptr;
    m_dbQueue->postInMode(DatabaseQueue::Mode::Write, std::move(block),
                          [this, context, onEnded = std::move(onEnded)](std::exception_ptr failure) {
                              if (failure) {
                                  QString description;
                                  try {
                                      std::rethrow_exception(failure);
                                  } catch (const std::exception& error) {
                                      description = QString::fromUtf8(error.what());
                                  } catch (...) {
                                      description = QStringLiteral("unknown error");
                                  }
                                  log(QStringLiteral("[HVDatabase] Write error: ") + description);
                              }
                              if (context) {
                                  QMetaObject::invokeMethod(context, [context, onEnded] {
                                      context->deleteLater();
                                      onEnded();
                                  }, Qt::QueuedConnection);
                              }
                          });
}

// ---- legacy import ---------------------------------------------------------------

struct HVDatabase::LegacyTables {
    QList<DatabaseRow> projects;
    QList<DatabaseRow> tasks;
    QList<DatabaseRow> checklistItems;
    QList<DatabaseRow> taskComments;
    QList<DatabaseRow> customFields;
    QList<DatabaseRow> customFieldValues;
};

QString HVDatabase::legacyDateText(const QVariant& value)
{
    if (variantIsNull(value))
        return formatStoredDate(QDateTime::currentDateTimeUtc());
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULongLong:
        return formatStoredDate(QDateTime::fromMSecsSinceEpoch(value.toLongLong() * 1000, Qt::UTC));
    case QMetaType::Double:
        return formatStoredDate(
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(value.toDouble() * 1000.0)), Qt::UTC));
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray: {
        if (auto text = variantAsText(value))
            return *text;
        return formatStoredDate(QDateTime::currentDateTimeUtc());
    }
    default:
        return formatStoredDate(QDateTime::currentDateTimeUtc());
    }
}

void HVDatabase::importLegacyDatabase()
{
    Settings* defaults = m_options.defaults;
    if (defaults && defaults->value(kLegacyImportedKey, false))
        return;
    const QString legacyPath = QDir(m_options.stateDirectory).filePath(QStringLiteral("halvard.db"));
    if (!QFileInfo::exists(legacyPath)) {
        if (defaults)
            defaults->setValue(kLegacyImportedKey, true);
        return;
    }
    try {
        m_dbQueue->read([](DatabaseConnection& connection) {
            (void)connection.fetchOne(QStringLiteral("SELECT 1 FROM tollan_tasks LIMIT 1"));
        });
    } catch (const std::exception&) {
        log(QStringLiteral("[HVDatabase] Legacy migration deferred: schema not ready"));
        return;
    }
    try {
        auto legacy = DatabaseQueue::open(DatabaseConfiguration{legacyPath, std::nullopt, true});
        readLegacyTables(*legacy);
        if (defaults)
            defaults->setValue(kLegacyImportedKey, true);
        log(QStringLiteral("[HVDatabase] Legacy migration complete"));
    } catch (const std::exception& error) {
        log(QStringLiteral("[HVDatabase] Legacy migration error: ") + QString::fromUtf8(error.what()));
    }
}

void HVDatabase::readLegacyTables(DatabaseQueue& legacy)
{
    const auto readTable = [&legacy](const QString& table) {
        return legacy.read([table](DatabaseConnection& connection) {
            if (!connection.tableExists(table))
                return QList<DatabaseRow>();
            return connection.fetchAll(QStringLiteral("SELECT * FROM ") + table);
        });
    };
    LegacyTables tables;
    tables.projects = readTable(QStringLiteral("projects"));
    tables.tasks = readTable(QStringLiteral("tasks"));
    tables.checklistItems = readTable(QStringLiteral("checklist_items"));
    tables.taskComments = readTable(QStringLiteral("task_comments"));
    tables.customFields = readTable(QStringLiteral("custom_fields"));
    tables.customFieldValues = readTable(QStringLiteral("custom_field_values"));
    m_dbQueue->write([&tables](DatabaseConnection& connection) { copyLegacyRows(connection, tables); });
}

namespace {

enum class LegacyKind { text, integer, optionalText, optionalInteger, date, optionalSeconds };

struct LegacyColumn {
    const char* source;
    LegacyKind kind;
};

QVariant legacyValue(const DatabaseRow& row, const LegacyColumn& column)
{
    const QString name = QString::fromLatin1(column.source);
    switch (column.kind) {
    case LegacyKind::text:
        return storedText(row.text(name));
    case LegacyKind::integer:
        return storedInteger(row.integer(name));
    case LegacyKind::optionalText:
        return storedText(row.optionalText(name));
    case LegacyKind::optionalInteger:
        return storedInteger(row.optionalInteger(name));
    case LegacyKind::date: {
        const auto value = row.value(name);
        if (!value)
            throw DatabaseError(QStringLiteral("column %1: missing from the row").arg(name));
        return storedText(HVDatabase::legacyDateText(*value));
    }
    case LegacyKind::optionalSeconds: {
        const QVariant value = row.value(name).value_or(QVariant());
        if (variantIsNull(value))
            return storedNull();
        if (value.typeId() == QMetaType::Double)
            return HVDatabase::legacyDateText(value);
        if (const auto seconds = variantAsInteger(value))
            return HVDatabase::legacyDateText(QVariant(*seconds));
        throw DatabaseError(QStringLiteral("column %1: is not a number of seconds").arg(name));
    }
    }
    return storedNull();
}

void copyTable(DatabaseConnection& connection, const QString& statement, const QList<DatabaseRow>& rows,
               std::initializer_list<LegacyColumn> columns)
{
    for (const DatabaseRow& row : rows) {
        QVariantList values;
        values.reserve(static_cast<qsizetype>(columns.size()));
        for (const LegacyColumn& column : columns)
            values.append(legacyValue(row, column));
        connection.execute(statement, values);
    }
}

} // namespace

void HVDatabase::copyLegacyRows(DatabaseConnection& connection, const LegacyTables& tables)
{
    using K = LegacyKind;
    copyTable(connection,
              QStringLiteral("INSERT OR IGNORE INTO projects (id, name, description, folder_path, git_enabled, source, "
                             "remote_url, created_at, updated_at, color_hex, status)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              tables.projects,
              {{"id", K::text}, {"name", K::text}, {"description", K::text}, {"folder_path", K::text},
               {"git_enabled", K::integer}, {"source", K::text}, {"remote_url", K::optionalText},
               {"created_at", K::date}, {"updated_at", K::date}, {"color_hex", K::text}, {"status", K::text}});
    copyTable(connection,
              QStringLiteral("INSERT OR IGNORE INTO tollan_tasks (id, project_id, title, body, column_id, priority, labels, "
                             "assignee, source, remote_number, remote_repo, url, created_at, updated_at, tags, due_date, "
                             "assigned_to, created_by, effort, ai_context, review_status)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              tables.tasks,
              {{"id", K::text}, {"project_id", K::optionalText}, {"title", K::text}, {"body", K::text},
               {"column_id", K::text}, {"priority", K::integer}, {"labels", K::text}, {"assignee", K::optionalText},
               {"source", K::text}, {"remote_number", K::optionalInteger}, {"remote_repo", K::optionalText},
               {"url", K::optionalText}, {"created_at", K::date}, {"updated_at", K::date}, {"tags", K::text},
               {"due_date", K::optionalSeconds}, {"assigned_to", K::optionalText}, {"created_by", K::optionalText},
               {"effort", K::optionalText}, {"ai_context", K::optionalText}, {"review_status", K::optionalText}});
    copyTable(connection,
              QStringLiteral("INSERT OR IGNORE INTO checklist_items (id, task_id, text, is_done, sort_order, created_at)\n"
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              tables.checklistItems,
              {{"id", K::text}, {"task_id", K::text}, {"text", K::text}, {"is_done", K::integer},
               {"order", K::integer}, {"created_at", K::date}});
    copyTable(connection,
              QStringLiteral("INSERT OR IGNORE INTO task_comments (id, task_id, author, author_name, body, created_at)\n"
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              tables.taskComments,
              {{"id", K::text}, {"task_id", K::text}, {"author", K::text}, {"author_name", K::optionalText},
               {"text", K::text}, {"created_at", K::date}});
    copyTable(connection,
              QStringLiteral("INSERT OR IGNORE INTO custom_fields (id, name, field_type, options, display_order, "
                             "show_on_card, is_required, default_value, created_at)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              tables.customFields,
              {{"id", K::text}, {"name", K::text}, {"field_type", K::text}, {"options", K::text},
               {"display_order", K::integer}, {"show_on_card", K::integer}, {"is_required", K::integer},
               {"default_value", K::optionalText}, {"created_at", K::date}});
    copyTable(connection,
              QStringLiteral("INSERT OR IGNORE INTO custom_field_values (id, task_id, field_id, value)\nVALUES (?, ?, ?, ?)"),
              tables.customFieldValues,
              {{"id", K::text}, {"task_id", K::text}, {"field_id", K::text}, {"value", K::text}});
}

} // namespace pellory::data
