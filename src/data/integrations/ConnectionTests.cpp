// Proving a connection's values against its service: one request each (none
// for Firebase, Google Workspace and Obsidian), only status 200 passes.

#include "data/integrations/IntegrationsService.h"

#include "core/json/Json.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>

namespace pellory::data {

namespace {

QString requiredValue(const QMap<QString, QString>& config, const char* key)
{
    const QString value = config.value(QString::fromLatin1(key));
    if (value.isEmpty())
        throw IntegrationError::invalidConfig();
    return value;
}

// Values go into headers as entered; a line break would end the header early
// and smuggle others in, so such a value is refused before any request.
QByteArray headerValue(const QString& value)
{
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')) || value.contains(QChar(0)))
        throw IntegrationError::invalidConfig();
    return value.toUtf8();
}

QUrl address(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || text.isEmpty())
        throw IntegrationError::invalidConfig();
    return url;
}

QNetworkRequest bearerRequest(const QUrl& url, const QString& token)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + headerValue(token));
    return request;
}

QByteArray graphQuery(const char* query)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("query"), QString::fromLatin1(query)}}).toJson(QJsonDocument::Compact);
}

} // namespace

QCoro::Task<> IntegrationsService::testSupabase(QMap<QString, QString> config)
{
    const QString projectUrl = requiredValue(config, "projectUrl");
    const QString anonKey = requiredValue(config, "anonKey");
    QNetworkRequest request(address(projectUrl + QStringLiteral("/rest/v1/")));
    request.setRawHeader("apikey", headerValue(anonKey));
    request.setRawHeader("Accept", "application/json");
    co_await expectStatus200(std::move(request));
}

QCoro::Task<> IntegrationsService::testLinear(QMap<QString, QString> config)
{
    const QString apiKey = requiredValue(config, "apiKey");
    QNetworkRequest request = bearerRequest(address(m_endpoints.linear + QStringLiteral("/graphql")), apiKey);
    request.setRawHeader("Content-Type", "application/json");
    co_await expectStatus200(std::move(request), "POST", graphQuery("{ viewer { id name } }"));
}

QCoro::Task<> IntegrationsService::testSlack(QMap<QString, QString> config)
{
    const QString botToken = requiredValue(config, "botToken");
    QPointer<IntegrationsService> self(this);
    const HttpResponse response =
        co_await send(bearerRequest(address(m_endpoints.slack + QStringLiteral("/api/auth.test")), botToken), "GET");
    // Slack answers 200 for refused tokens too; only its "ok" flag counts.
    const std::optional<QJsonValue> document = json::tryParse(response.body);
    if (!document || !document->isObject())
        throw IntegrationError::connectionFailed();
    const QJsonObject object = document->toObject();
    const QJsonValue ok = object.value(QStringLiteral("ok"));
    if (!ok.isBool() || !ok.toBool())
        throw IntegrationError::connectionFailed();
    const QJsonValue team = object.value(QStringLiteral("team"));
    if (team.isString() && self)
        setSlackTeamName(team.toString());
}

QCoro::Task<> IntegrationsService::testStripe(QMap<QString, QString> config)
{
    const QString secretKey = requiredValue(config, "secretKey");
    co_await expectStatus200(bearerRequest(address(m_endpoints.stripe + QStringLiteral("/v1/balance")), secretKey));
}

QCoro::Task<> IntegrationsService::testPostHog(QMap<QString, QString> config)
{
    const QString apiKey = requiredValue(config, "apiKey");
    const QString host = config.value(QStringLiteral("host"));
    const QString base = host.isEmpty() ? m_endpoints.postHog : host;
    co_await expectStatus200(bearerRequest(address(base + QStringLiteral("/api/projects/")), apiKey));
}

QCoro::Task<> IntegrationsService::testSentry(QMap<QString, QString> config)
{
    const QString authToken = requiredValue(config, "authToken");
    const QString org = requiredValue(config, "org");
    // A self-hosted server's token is checked against that server, never sent to the hosted service.
    const QString host = config.value(QStringLiteral("host"));
    const QString base = host.isEmpty() ? m_endpoints.sentry : host;
    co_await expectStatus200(
        bearerRequest(address(base + QStringLiteral("/api/0/organizations/") + org + QStringLiteral("/")), authToken));
}

QCoro::Task<> IntegrationsService::testNotion(QMap<QString, QString> config)
{
    const QString apiKey = requiredValue(config, "apiKey");
    QNetworkRequest request = bearerRequest(address(m_endpoints.notion + QStringLiteral("/v1/users/me")), apiKey);
    request.setRawHeader("Notion-Version", "2022-06-28");
    co_await expectStatus200(std::move(request));
}

QCoro::Task<> IntegrationsService::testVercel(QMap<QString, QString> config)
{
    const QString apiToken = requiredValue(config, "apiToken");
    co_await expectStatus200(bearerRequest(address(m_endpoints.vercel + QStringLiteral("/v2/user")), apiToken));
}

QCoro::Task<> IntegrationsService::testRailway(QMap<QString, QString> config)
{
    const QString apiToken = requiredValue(config, "apiToken");
    QNetworkRequest request = bearerRequest(address(m_endpoints.railway + QStringLiteral("/graphql/v2")), apiToken);
    request.setRawHeader("Content-Type", "application/json");
    co_await expectStatus200(std::move(request), "POST", graphQuery("{ me { id } }"));
}

QCoro::Task<> IntegrationsService::testRender(QMap<QString, QString> config)
{
    const QString apiToken = requiredValue(config, "apiToken");
    co_await expectStatus200(bearerRequest(address(m_endpoints.render + QStringLiteral("/v1/services?limit=1")), apiToken));
}

QCoro::Task<> IntegrationsService::testNetlify(QMap<QString, QString> config)
{
    const QString apiToken = requiredValue(config, "apiToken");
    co_await expectStatus200(bearerRequest(address(m_endpoints.netlify + QStringLiteral("/api/v1/user")), apiToken));
}

QCoro::Task<> IntegrationsService::testFirebase(QMap<QString, QString> config)
{
    const QString key = requiredValue(config, "serviceAccountKey");
    const std::optional<QJsonValue> document = json::tryParse(key.toUtf8());
    if (!document || !document->isObject())
        throw IntegrationError::invalidConfig();
    const QJsonObject object = document->toObject();
    const QJsonValue type = object.value(QStringLiteral("type"));
    if (!type.isString() || type.toString() != QLatin1StringView("service_account")
        || !object.contains(QStringLiteral("project_id")))
        throw IntegrationError::invalidConfig();
    co_return;
}

QCoro::Task<> IntegrationsService::testService(IntegrationType type, QMap<QString, QString> config)
{
    switch (type) {
    case IntegrationType::supabase: co_await testSupabase(config); break;
    case IntegrationType::linear: co_await testLinear(config); break;
    case IntegrationType::slack: co_await testSlack(config); break;
    case IntegrationType::stripe: co_await testStripe(config); break;
    case IntegrationType::postHog: co_await testPostHog(config); break;
    case IntegrationType::sentry: co_await testSentry(config); break;
    case IntegrationType::notion: co_await testNotion(config); break;
    case IntegrationType::vercel: co_await testVercel(config); break;
    case IntegrationType::railway: co_await testRailway(config); break;
    case IntegrationType::render: co_await testRender(config); break;
    case IntegrationType::netlify: co_await testNetlify(config); break;
    case IntegrationType::firebase: co_await testFirebase(config); break;
    // Nothing to ask; the vault is checked by each caller in its own way.
    case IntegrationType::googleWorkspace: break;
    case IntegrationType::obsidian: break;
    }
}

QCoro::Task<> IntegrationsService::testConnection(IntegrationConnection connection)
{
    const QMap<QString, QString>& config = connection.config;
    if (connection.type != IntegrationType::obsidian) {
        co_await testService(connection.type, config);
        co_return;
    }
    if (!config.contains(QStringLiteral("vaultPath")))
        co_return;
    const QString path = config.value(QStringLiteral("vaultPath"));
    if (path.isEmpty() || !QFileInfo::exists(path))
        throw IntegrationError::connectionFailed();
}

} // namespace pellory::data
