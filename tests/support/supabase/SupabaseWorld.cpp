#include "support/supabase/SupabaseWorld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pellory::test {

namespace {

const QString kService = QStringLiteral("app.test.Pellory");

} // namespace

SupabaseWorld::SupabaseWorld(const QString& folder, Setup setup)
    : project(QHostAddress(QStringLiteral("127.0.0.1")))
{
    m_settings = std::make_unique<Settings>(folder + QStringLiteral("/supabase-settings.ini"));
    m_keychain = std::make_unique<data::KeychainService>(data::KeychainService::Options{
        m_store, kService, QStringLiteral("app.test.Former"), m_settings.get(), [](const QString&) {}});
    if (setup.connection) {
        data::IntegrationConnection c;
        c.id = QStringLiteral("5B5B5B5B-0000-0000-0000-000000000069");
        c.type = data::IntegrationType::supabase;
        c.displayName = data::displayName(c.type);
        c.label = QStringLiteral("acme-prod");
        c.isConnected = setup.connected;
        c.status = setup.connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
        QMap<QString, QString> values{{QStringLiteral("projectUrl"), project.baseUrl().toString()},
                                      {QStringLiteral("anonKey"), QStringLiteral("anon-key")}};
        if (setup.serviceRoleKey)
            values.insert(QStringLiteral("serviceRoleKey"), QStringLiteral("service-role-key"));
        if (setup.managementToken)
            values.insert(QStringLiteral("managementToken"), QStringLiteral("sbp_token"));
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            m_store->add(kService, QStringLiteral("integration.") + c.id + u'.' + it.key(), it.value().toUtf8());
        m_settings->setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});
    }
    data::IntegrationsService::Options options;
    options.keychain = m_keychain.get();
    options.defaults = m_settings.get();
    options.endpoints.supabaseManagement = management.baseUrl().toString();
    m_registry = std::make_unique<data::IntegrationsService>(std::move(options));
}

SupabaseWorld::~SupabaseWorld() = default;

void SupabaseWorld::serveBuckets(const QByteArray& json)
{
    project.on("/storage/v1/bucket", FakeHttpServer::Response::json(200, json));
}

void SupabaseWorld::serveFunctions(const QByteArray& json)
{
    // The project reference is the first label of the project's host.
    management.on("/v1/projects/127/functions", FakeHttpServer::Response::json(200, json));
}

void SupabaseWorld::serveHealth(const QByteArray& json)
{
    management.on("/v1/projects/127/health", FakeHttpServer::Response::json(200, json));
}

void SupabaseWorld::serveTables(const QList<QPair<QString, qint64>>& tables)
{
    QJsonObject definitions;
    for (const auto& [name, rows] : tables)
        definitions.insert(name, QJsonObject{{QStringLiteral("properties"),
                                              QJsonObject{{QStringLiteral("id"), QJsonObject{{QStringLiteral("type"), QStringLiteral("integer")}}},
                                                          {QStringLiteral("created_at"), QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}}}}}});
    serveSchema(definitions, tables);
}

// Each route is set once and answers from the world's current data, so a
// later serve call replaces what an earlier one served.
void SupabaseWorld::serveSchema(const QJsonObject& definitions, const QList<QPair<QString, qint64>>& counts)
{
    for (const auto& [name, rows] : counts) {
        if (!m_rowCounts.contains(name))
            project.on("/rest/v1/" + name.toUtf8(), [this, name = name](const FakeHttpServer::Request&) {
                return FakeHttpServer::Response(200).header("Content-Range", "0-0/" + QByteArray::number(m_rowCounts.value(name)));
            });
        m_rowCounts.insert(name, rows);
    }
    if (m_restBody.isEmpty())
        project.on("/rest/v1/", [this](const FakeHttpServer::Request&) { return FakeHttpServer::Response::json(200, m_restBody); });
    m_restBody = QJsonDocument(QJsonObject{{QStringLiteral("definitions"), definitions}}).toJson();
}

void SupabaseWorld::serveUserCount(qint64 total)
{
    serveAuthUsers("[]", total);
}

void SupabaseWorld::serveAuthUsers(const QByteArray& usersJson, qint64 total)
{
    if (m_usersBody.isEmpty())
        project.on("/auth/v1/admin/users", [this](const FakeHttpServer::Request&) {
            auto response = FakeHttpServer::Response(200).header("Content-Type", "application/json");
            if (authDelay.count() > 0)
                response.pause(authDelay);
            return response.body(m_usersBody);
        });
    m_usersBody = "{\"users\":" + usersJson + ",\"total\":" + QByteArray::number(total) + "}";
}

void SupabaseWorld::load(const QString& kind)
{
    bool done = false;
    auto run = [](data::IntegrationsService* registry, QString kind, bool* finished) -> QCoro::Task<> {
        if (kind == u"tables")
            co_await registry->fetchSupabaseTables();
        else if (kind == u"userCount")
            co_await registry->fetchSupabaseUserCount();
        else if (kind == u"buckets")
            co_await registry->fetchSupabaseBuckets();
        else if (kind == u"functions")
            co_await registry->fetchSupabaseEdgeFunctions();
        else if (kind == u"health")
            co_await registry->fetchSupabaseHealth();
        else if (kind == u"authUsers")
            co_await registry->fetchSupabaseAuthUsers();
        *finished = true;
    };
    auto task = run(m_registry.get(), kind, &done);
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int SupabaseWorld::requestsTo(const QByteArray& path) const
{
    int count = 0;
    for (const auto* server : {&project, &management})
        for (const auto& request : server->requests())
            if (request.path() == path)
                ++count;
    return count;
}

} // namespace pellory::test
