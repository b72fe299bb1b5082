#pragma once

// A vault over a real database file, the in-memory secret store, an owner
// check that answers as told and a recorder of the pushes to the engine.

#include "core/settings/Settings.h"
#include "data/database/EnvVaultRecords.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "data/keychain/KeychainService.h"
#include "platform/auth/OwnerCheck.h"
#include "tools/envvault/EnvVaultService.h"

#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <QMap>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace envvaulttest {

using namespace pellory;
using data::EnvVaultEntry;
using data::VaultEnvironment;

inline const QString kService = QStringLiteral("app.test.Pellory");

class FakeOwnerCheck final : public auth::OwnerCheck {
public:
    bool available = true;
    auth::OwnerCheckAnswer answer = auth::OwnerCheckAnswer::allowed;
    QStringList reasons;
    bool canEvaluate() override { return available; }
    QCoro::Task<auth::OwnerCheckAnswer> evaluate(QString reason) override
    {
        reasons.append(reason);
        co_return answer;
    }
};

struct Vault {
    // With `useEngine`, pushes go through the engine client instead of the recorder.
    explicit Vault(bool useEngine = false)
    {
        database = std::make_unique<data::HVDatabase>(
            data::HVDatabase::Options{dir.filePath(QStringLiteral("state")), nullptr, 5000, [](const QString&) {}});
        keychain = std::make_unique<data::KeychainService>(
            data::KeychainService::Options{store, kService, QStringLiteral("legacy"), nullptr, [this](const QString& line) {
                                               log.append(line);
                                           }});
        EnvVaultService::Dependencies deps;
        deps.db = database.get();
        deps.keychain = keychain.get();
        deps.ownerCheck = &owner;
        deps.loginName = [] { return QStringLiteral("ada"); };
        deps.log = [this](const QString& line) { log.append(line); };
        if (!useEngine) {
            deps.inject = [this](QMap<QString, QString> vars) -> QCoro::Task<> {
                pushes.append(vars);
                if (failPush)
                    throw std::runtime_error("engine unreachable");
                co_return;
            };
        }
        service = std::make_unique<envvault::EnvVaultService>(deps);
    }
    using EnvVaultService = envvault::EnvVaultService;

    // Adds an entry with its value as the add sheet does, then reloads.
    EnvVaultEntry add(const QString& id, const QString& name, VaultEnvironment environment,
                      const std::optional<QString>& value = QStringLiteral("v"))
    {
        EnvVaultEntry entry;
        entry.id = id;
        entry.name = name;
        entry.environment = environment;
        entry.createdAt = entry.updatedAt = QDateTime::fromString(QStringLiteral("2025-01-01T00:00:00.000Z"), Qt::ISODateWithMs);
        entry.createdBy = QStringLiteral("ada");
        if (value)
            keychain->save(*value, entry.keychainKey());
        database->dbQueue().write([&](data::DatabaseConnection& c) { data::insertRecord(c, entry); });
        test::runTask(service->reload());
        return entry;
    }
    // A project row as the engine keeps it (its table made on first use).
    void addProject(const QString& id, const QString& name, const QString& folder = QString())
    {
        database->dbQueue().write([&](data::DatabaseConnection& c) {
            c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS projects (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
                                     "description TEXT NOT NULL DEFAULT '', folder_path TEXT NOT NULL DEFAULT '', "
                                     "git_enabled INTEGER NOT NULL DEFAULT 0, source TEXT NOT NULL DEFAULT 'local', "
                                     "remote_url TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, "
                                     "color_hex TEXT NOT NULL DEFAULT '7C6FF7', status TEXT NOT NULL DEFAULT 'active')"));
            c.execute(QStringLiteral("INSERT INTO projects (id, name, folder_path, created_at, updated_at) VALUES (?, ?, ?, "
                                     "'2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z')"),
                      {id, name, folder});
        });
    }
    QList<data::EnvVaultProjectLink> links(const QString& entryId)
    {
        return database->dbQueue().read(
            [&](data::DatabaseConnection& c) { return data::EnvVaultProjectLink::forEntry(c, entryId); });
    }
    QList<data::EnvVaultHistory> history(const QString& id)
    {
        return database->dbQueue().read([&](data::DatabaseConnection& c) { return data::EnvVaultHistory::forEntry(c, id); });
    }
    std::optional<QString> item(const EnvVaultEntry& entry)
    {
        const auto bytes = store->item(kService, entry.keychainKey());
        return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
    }
    qint64 count(const QString& table)
    {
        return database->dbQueue().read([&](data::DatabaseConnection& c) {
            return c.fetchOne(QStringLiteral("SELECT COUNT(*) FROM ") + table)->integer(QStringLiteral("COUNT(*)"));
        });
    }

    bool failPush = false;
    test::ScratchDir dir;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    std::unique_ptr<data::HVDatabase> database;
    std::unique_ptr<data::KeychainService> keychain;
    FakeOwnerCheck owner;
    QList<QMap<QString, QString>> pushes;
    QStringList log;
    std::unique_ptr<envvault::EnvVaultService> service;
};

} // namespace envvaulttest
