#pragma once

// A real IntegrationsService (in-memory secrets, a settings file of its own)
// whose Supabase connection points at two loopback fakes: the project
// (REST, auth, storage) and the Management interface (functions, health).
//
//   SupabaseWorld world(dir.path(), {.serviceRoleKey = true, .managementToken = true});
//   world.project.on("/storage/v1/bucket", FakeHttpServer::Response::json(200, "[...]"));
//   world.load("buckets");

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "support/FakeHttpServer.h"

#include <QHash>
#include <QJsonObject>

#include <chrono>

#include <memory>

namespace pellory::test {

class SupabaseWorld {
public:
    struct Setup {
        bool connection = true;       // a Supabase connection is stored
        bool connected = true;        // ... and marked connected
        bool serviceRoleKey = true;
        bool managementToken = true;
    };

    SupabaseWorld(const QString& folder, Setup setup);
    ~SupabaseWorld();

    FakeHttpServer project;    // https://<ref>.supabase.co stand-in
    FakeHttpServer management; // api.supabase.com stand-in

    // The registry built over the stored connection.
    [[nodiscard]] data::IntegrationsService& registry() { return *m_registry; }

    // Canned answers: `count` buckets, functions and tables; health of the
    // four services with the given statuses.
    void serveBuckets(const QByteArray& json);
    void serveFunctions(const QByteArray& json);
    void serveHealth(const QByteArray& json);
    // Tables by name with their row counts (the REST schema and the HEAD counts).
    void serveTables(const QList<QPair<QString, qint64>>& tables);
    void serveUserCount(qint64 total);
    // The REST schema document's "definitions" as given, each table with its row count.
    void serveSchema(const QJsonObject& definitions, const QList<QPair<QString, qint64>>& counts);
    // The admin user list: these users (a JSON array) and the total; the
    // one-user count request reads the same answer.
    void serveAuthUsers(const QByteArray& usersJson, qint64 total);

    // How long the admin user list takes to answer.
    std::chrono::milliseconds authDelay{0};

    // Runs one registry load to its end: "tables", "userCount", "buckets",
    // "functions", "health" or "authUsers".
    void load(const QString& kind);
    // Requests the fakes received for `path`.
    [[nodiscard]] int requestsTo(const QByteArray& path) const;

private:
    std::shared_ptr<data::InMemoryKeychainStore> m_store = std::make_shared<data::InMemoryKeychainStore>();
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<data::KeychainService> m_keychain;
    std::unique_ptr<data::IntegrationsService> m_registry;
    QByteArray m_restBody;
    QHash<QString, qint64> m_rowCounts;
    QByteArray m_usersBody;
};

} // namespace pellory::test
