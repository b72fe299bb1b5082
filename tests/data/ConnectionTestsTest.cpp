// Each connection test sends its one request to its service's fake, and only a
// 200 answer passes.

#include "RegistryFixture.h"

#include <QDir>
#include <QFile>

using namespace pellory;
using namespace pellory::data;
using namespace pellory::test;
using Response = FakeHttpServer::Response;

class ConnectionTestsTest : public RegistryFixture {
protected:
    struct Case {
        IntegrationType type;
        QMap<QString, QString> config;
        FakeHttpServer* server;
        QByteArray method;
        QByteArray target;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };

    QList<Case> cases()
    {
        const QString supabaseBase = ServiceFakes::base(fakes.supabase);
        return {
            {IntegrationType::supabase, {{"projectUrl", supabaseBase}, {"anonKey", "anon-1"}}, &fakes.supabase, "GET",
             "/rest/v1/", {{"apikey", "anon-1"}, {"Accept", "application/json"}}, {}},
            {IntegrationType::linear, {{"apiKey", "lin_api_1"}}, &fakes.linear, "POST", "/graphql",
             {{"Authorization", "Bearer lin_api_1"}, {"Content-Type", "application/json"}},
             R"({"query":"{ viewer { id name } }"})"},
            {IntegrationType::stripe, {{"secretKey", "sk_1"}}, &fakes.stripe, "GET", "/v1/balance",
             {{"Authorization", "Bearer sk_1"}}, {}},
            {IntegrationType::postHog, {{"apiKey", "phc_1"}}, &fakes.postHog, "GET", "/api/projects/",
             {{"Authorization", "Bearer phc_1"}}, {}},
            {IntegrationType::sentry, {{"authToken", "sntrys_1"}, {"org", "acme"}, {"project", "p"}}, &fakes.sentry, "GET",
             "/api/0/organizations/acme/", {{"Authorization", "Bearer sntrys_1"}}, {}},
            {IntegrationType::notion, {{"apiKey", "secret_1"}}, &fakes.notion, "GET", "/v1/users/me",
             {{"Authorization", "Bearer secret_1"}, {"Notion-Version", "2022-06-28"}}, {}},
            {IntegrationType::vercel, {{"apiToken", "v1"}}, &fakes.vercel, "GET", "/v2/user", {{"Authorization", "Bearer v1"}}, {}},
            {IntegrationType::railway, {{"apiToken", "r1"}}, &fakes.railway, "POST", "/graphql/v2",
             {{"Authorization", "Bearer r1"}, {"Content-Type", "application/json"}}, R"({"query":"{ me { id } }"})"},
            {IntegrationType::render, {{"apiToken", "rnd_1"}}, &fakes.render, "GET", "/v1/services?limit=1",
             {{"Authorization", "Bearer rnd_1"}}, {}},
            {IntegrationType::netlify, {{"apiToken", "nfp_1"}}, &fakes.netlify, "GET", "/api/v1/user",
             {{"Authorization", "Bearer nfp_1"}}, {}},
        };
    }

    QCoro::Task<> test(IntegrationType type, QMap<QString, QString> config)
    {
        IntegrationConnection connection = record(QStringLiteral("X"), type, true);
        connection.config = std::move(config);
        co_await registry->testConnection(connection);
    }
};

TEST_F(ConnectionTestsTest, EachTestSendsItsExactRequestAndPassesOn200)
{
    start();
    for (const Case& c : cases()) {
        const QByteArray path = c.target.split('?').first();
        c.server->on(path, Response::json(200, "{}"));
        runTask(test(c.type, c.config));
        ASSERT_EQ(c.server->requests().size(), 1) << rawValue(c.type).toStdString();
        const auto& request = c.server->requests().first();
        EXPECT_EQ(request.method, c.method) << rawValue(c.type).toStdString();
        EXPECT_EQ(request.target, c.target) << rawValue(c.type).toStdString();
        for (const auto& [name, value] : c.headers)
            EXPECT_EQ(request.header(name), value) << rawValue(c.type).toStdString() << " " << name.toStdString();
        EXPECT_EQ(request.body, c.body) << rawValue(c.type).toStdString();
        if (c.type != IntegrationType::supabase) {
            EXPECT_TRUE(request.header("apikey").isEmpty());
        }
    }
    EXPECT_EQ(fakes.totalRequests(), 10);
}

TEST_F(ConnectionTestsTest, AnyOtherStatusFailsWithConnectionFailed)
{
    start();
    for (const Case& c : cases()) {
        for (int status : {201, 204, 401, 500}) {
            c.server->enqueue(Response(status).body(status == 204 ? QByteArray() : QByteArray("{}")));
            try {
                runTask(test(c.type, c.config));
                ADD_FAILURE() << rawValue(c.type).toStdString() << " passed with " << status;
            } catch (const IntegrationError& error) {
                EXPECT_EQ(error.kind(), IntegrationError::Kind::connectionFailed);
                EXPECT_STREQ(error.what(), "Connection failed.");
            }
        }
    }
}

TEST_F(ConnectionTestsTest, MissingOrEmptyValuesFailBeforeAnyRequest)
{
    start();
    for (Case c : cases()) {
        const QString firstKey = c.config.firstKey();
        for (const QMap<QString, QString>& config :
             {QMap<QString, QString>{}, [&] { auto m = c.config; m[firstKey] = QString(); return m; }()}) {
            try {
                runTask(test(c.type, config));
                ADD_FAILURE() << rawValue(c.type).toStdString() << " passed without values";
            } catch (const IntegrationError& error) {
                EXPECT_STREQ(error.what(), "Invalid configuration.") << rawValue(c.type).toStdString();
            }
        }
    }
    EXPECT_EQ(fakes.totalRequests(), 0);
}

TEST_F(ConnectionTestsTest, EnteredAddressesAreUsedAsEnteredOrRefused)
{
    start();
    fakes.supabase.enqueue(Response::json(200, "{}"));
    const QString base = ServiceFakes::base(fakes.supabase);
    // The address is the entered text followed by "/rest/v1/"; Qt's HTTP layer
    // folds the doubled slash of a trailing "/" before sending.
    runTask(test(IntegrationType::supabase, {{"projectUrl", base + "/"}, {"anonKey", "k"}}));
    EXPECT_EQ(fakes.supabase.requests().first().path(), QByteArray("/rest/v1/"));

    for (const auto& [type, config] : {std::pair{IntegrationType::supabase, QMap<QString, QString>{{"projectUrl", "https://bad host.example"}, {"anonKey", "k"}}},
                                       std::pair{IntegrationType::postHog, QMap<QString, QString>{{"apiKey", "k"}, {"host", "https://bad host"}}},
                                       std::pair{IntegrationType::sentry, QMap<QString, QString>{{"authToken", "t"}, {"org", "a b"}}}}) {
        EXPECT_THROW(runTask(test(type, config)), IntegrationError) << rawValue(type).toStdString();
    }
    // A value with a line break would forge headers: refused before sending.
    EXPECT_THROW(runTask(test(IntegrationType::stripe, {{"secretKey", "sk\r\nX-Injected: 1"}})), IntegrationError);
    EXPECT_EQ(fakes.totalRequests(), 1);
}

TEST_F(ConnectionTestsTest, PostHogUsesTheEnteredHostOrTheHostedService)
{
    start();
    FakeHttpServer selfHosted;
    selfHosted.on("/api/projects/", Response::json(200, "[]"));
    fakes.postHog.on("/api/projects/", Response::json(200, "[]"));
    runTask(test(IntegrationType::postHog, {{"apiKey", "k"}, {"host", ""}}));
    EXPECT_EQ(fakes.postHog.requests().size(), 1);
    runTask(test(IntegrationType::postHog, {{"apiKey", "k"}, {"host", ServiceFakes::base(selfHosted)}}));
    EXPECT_EQ(selfHosted.requests().size(), 1);
    EXPECT_EQ(fakes.postHog.requests().size(), 1);
}

// A self-hosted Sentry token is checked against that server and never sent to the hosted service.
TEST_F(ConnectionTestsTest, SentryWithAHostIsTestedAgainstThatHost)
{
    start();
    FakeHttpServer selfHosted;
    selfHosted.on("/api/0/organizations/acme/", Response::json(200, "{}"));
    runTask(test(IntegrationType::sentry, {{"authToken", "t"}, {"org", "acme"}, {"host", ServiceFakes::base(selfHosted)}}));
    ASSERT_EQ(selfHosted.requests().size(), 1);
    EXPECT_EQ(selfHosted.requests().first().header("Authorization"), QByteArray("Bearer t"));
    EXPECT_TRUE(fakes.sentry.requests().isEmpty());
}

TEST_F(ConnectionTestsTest, SlackDecidesByItsOkFlagAndTakesTheTeamName)
{
    auto& service = start();
    fakes.slack.enqueue(Response::json(200, R"({"ok":false,"error":"invalid_auth"})"));
    EXPECT_THROW(runTask(service.testSlack({{"botToken", "xoxb-1"}})), IntegrationError);
    fakes.slack.enqueue(Response::json(200, R"({"ok":"true"})"));
    EXPECT_THROW(runTask(service.testSlack({{"botToken", "xoxb-1"}})), IntegrationError);
    fakes.slack.enqueue(Response::text(200, "not json"));
    EXPECT_THROW(runTask(service.testSlack({{"botToken", "xoxb-1"}})), IntegrationError);
    QSignalSpy team(&service, &IntegrationsService::slackTeamNameChanged);
    fakes.slack.enqueue(Response::json(503, R"({"ok":true,"team":"Acme"})"));
    runTask(service.testSlack({{"botToken", "xoxb-1"}}));
    EXPECT_EQ(service.slackTeamName(), QStringLiteral("Acme"));
    fakes.slack.enqueue(Response::json(200, R"({"ok":true,"team":"Acme"})"));
    runTask(service.testSlack({{"botToken", "xoxb-1"}}));
    fakes.slack.enqueue(Response::json(200, R"({"ok":true,"team":7})"));
    runTask(service.testSlack({{"botToken", "xoxb-1"}}));
    EXPECT_EQ(service.slackTeamName(), QStringLiteral("Acme"));
    EXPECT_EQ(team.count(), 1);
    EXPECT_EQ(fakes.slack.requests().first().target, QByteArray("/api/auth.test"));
    EXPECT_EQ(fakes.slack.requests().first().header("Authorization"), QByteArray("Bearer xoxb-1"));
}

TEST_F(ConnectionTestsTest, TransportErrorsArePassedOnUnchanged)
{
    auto& service = start();
    fakes.stripe.on("/v1/balance", Response::drop()); // every attempt: the network layer retries once
    try {
        runTask(service.testStripe({{"secretKey", "sk"}}));
        FAIL() << "a dropped connection must fail";
    } catch (const TransportError& error) {
        EXPECT_FALSE(QString::fromUtf8(error.what()).isEmpty());
    }
    EXPECT_THROW(runTask(test(IntegrationType::postHog, {{"apiKey", "k"}, {"host", "http://127.0.0.1:1"}})), TransportError);
}

TEST_F(ConnectionTestsTest, FirebaseKeyIsCheckedLocally)
{
    auto& service = start();
    runTask(service.testFirebase({{"serviceAccountKey", R"({"type":"service_account","project_id":null})"}}));
    for (const char* key : {R"({"type":"user","project_id":"p"})", R"({"type":"service_account"})", "not json", "[1]",
                            R"({"type":1,"project_id":"p"})"}) {
        try {
            runTask(service.testFirebase({{"serviceAccountKey", QString::fromLatin1(key)}}));
            ADD_FAILURE() << key;
        } catch (const IntegrationError& error) {
            EXPECT_EQ(error.kind(), IntegrationError::Kind::invalidConfig) << key;
        }
    }
    EXPECT_EQ(fakes.totalRequests(), 0);
}

TEST_F(ConnectionTestsTest, GoogleWorkspaceAndObsidianNeedNoRequest)
{
    start();
    ScratchDir vault;
    QFile file(vault.filePath(QStringLiteral("note.md")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    runTask(test(IntegrationType::googleWorkspace, {}));
    runTask(test(IntegrationType::obsidian, {}));
    runTask(test(IntegrationType::obsidian, {{"vaultPath", vault.path()}}));
    runTask(test(IntegrationType::obsidian, {{"vaultPath", file.fileName()}}));
    EXPECT_THROW(runTask(test(IntegrationType::obsidian, {{"vaultPath", vault.filePath("gone")}})), IntegrationError);
    EXPECT_THROW(runTask(test(IntegrationType::obsidian, {{"vaultPath", ""}})), IntegrationError);
    EXPECT_EQ(fakes.totalRequests(), 0);
}
