// The push of the vault's values to the engine stand-in: the request body,
// a failing engine, and one reload and push per start of the event stream.

#include "VaultFixture.h"

#include "engine/client/EngineErrors.h"
#include "engine/client/MarrowbyAPI.h"
#include "tools/envvault/EnvVaultAutoSyncService.h"

#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using namespace envvaulttest;
using pellory::test::pollUntil;
using pellory::test::runTask;

namespace {

class EnvVaultSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        pellory::engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    }

    QJsonObject call(const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        QNetworkAccessManager network;
        QNetworkRequest request(engine.url(path));
        request.setRawHeader("Authorization", "Bearer " + engine.token());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
        pollUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(10));
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    // The bodies the engine received at the injection endpoint, oldest first.
    QList<QJsonObject> injected()
    {
        QList<QJsonObject> bodies;
        for (const QJsonValue& logged : call("GET", QStringLiteral("/api/test/log")).value(QStringLiteral("requests")).toArray()) {
            const QJsonObject request = logged.toObject();
            if (request.value(QStringLiteral("method")) == QStringLiteral("POST")
                && request.value(QStringLiteral("path")) == QStringLiteral("/api/env-vault/inject"))
                bodies.append(QJsonDocument::fromJson(request.value(QStringLiteral("body")).toString().toUtf8()).object());
        }
        return bodies;
    }

    pellory::test::MarrowbyProcess engine;
};

QJsonObject body(const QJsonObject& vars) { return QJsonObject{{QStringLiteral("vars"), vars}}; }

} // namespace

TEST_F(EnvVaultSync, OnlyTheDevelopmentValuesReachTheEngine)
{
    Vault v(true);
    v.add(QStringLiteral("P1"), QStringLiteral("PROD"), VaultEnvironment::production);
    v.add(QStringLiteral("S1"), QStringLiteral("STAGE"), VaultEnvironment::staging);
    runTask(v.service->syncToEngine());
    ASSERT_EQ(injected().size(), 1);
    EXPECT_EQ(injected().last(), body({}));

    v.add(QStringLiteral("D1"), QStringLiteral("DB_URL"), VaultEnvironment::development, QStringLiteral("postgres://x"));
    runTask(v.service->syncToEngine());
    EXPECT_EQ(injected().last(), body({{QStringLiteral("DB_URL"), QStringLiteral("postgres://x")}}));
}

TEST_F(EnvVaultSync, AFailingEngineFailsThePushButNotTheChange)
{
    Vault v(true);
    v.add(QStringLiteral("D1"), QStringLiteral("K"), VaultEnvironment::development);
    call("POST", QStringLiteral("/api/test/faults"),
         QJsonObject{{"path", "/api/env-vault/inject"}, {"status", 500}, {"keep", true}});
    EXPECT_THROW(runTask(v.service->syncToEngine()), pellory::engine::EngineResponseError);
    EXPECT_NO_THROW(runTask(v.service->updateEntry(QStringLiteral("D1"), QStringLiteral("K2"), {}, true, {})));
    EXPECT_EQ(v.service->entries().first().name, QStringLiteral("K2"));
    EXPECT_EQ(v.history(QStringLiteral("D1")).size(), 1);
}

TEST_F(EnvVaultSync, EachConnectedPushGivesOneReloadAndOnePush)
{
    Vault v(true);
    v.add(QStringLiteral("D1"), QStringLiteral("K"), VaultEnvironment::development, QStringLiteral("one"));
    int reloads = 0;
    QObject::connect(v.service.get(), &pellory::envvault::EnvVaultService::entriesChanged, [&] { ++reloads; });
    call("DELETE", QStringLiteral("/api/test/log"));

    pellory::envvault::EnvVaultAutoSyncService autoSync(v.service.get());
    autoSync.start();
    autoSync.start(); // one subscription only
    // Configuring the client starts its event stream again: a `connected` each time.
    pellory::engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    ASSERT_TRUE(pollUntil([&] { return injected().size() >= 1; }, std::chrono::seconds(10)));
    pellory::engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    ASSERT_TRUE(pollUntil([&] { return injected().size() >= 2; }, std::chrono::seconds(10)));
    pollUntil([] { return false; }, std::chrono::milliseconds(300)); // nothing else arrives
    EXPECT_EQ(injected().size(), 2);
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(injected().last(), body({{QStringLiteral("K"), QStringLiteral("one")}}));
}
