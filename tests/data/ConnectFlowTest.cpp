// Connecting a service, the start-up check of every connection, and editing
// and removing connections.

#include "RegistryFixture.h"

using namespace pellory;
using namespace pellory::data;
using namespace pellory::test;
using Response = FakeHttpServer::Response;
using T = IntegrationType;
using S = IntegrationStatus;

class ConnectFlowTest : public RegistryFixture {
protected:
    bool connect(T type, const QString& label, const QMap<QString, QString>& config)
    {
        return runTask(registry->connect(type, label, config));
    }
    QMap<QString, QString> eventOf(const QString& name) const
    {
        for (const auto& event : analytics->events) {
            if (event.first == name)
                return event.second;
        }
        return {};
    }
};

TEST_F(ConnectFlowTest, SuccessfulConnectionIsMarkedSavedAnnouncedAndLoaded)
{
    auto& service = start();
    fakes.stripe.on("/v1/balance", Response::json(200, R"({"available":[{"amount":500}],"pending":[{"amount":7}]})"));
    fakes.stripe.on("/v1/subscriptions", Response::json(200, R"({"data":[]})"));
    fakes.stripe.on("/v1/customers", Response::json(200, R"({"total_count":3})"));
    fakes.stripe.on("/v1/charges", Response::json(200, R"({"data":[]})"));
    QSignalSpy changes(&service, &IntegrationsService::connectionsChanged);

    EXPECT_TRUE(connect(T::stripe, QString(), {{"secretKey", "sk_live_1"}, {"webhookSecret", ""}}));

    ASSERT_EQ(service.connections().size(), 1);
    const IntegrationConnection& c = service.connections().first();
    EXPECT_EQ(c.label, QStringLiteral("Stripe"));
    EXPECT_TRUE(c.isConnected);
    EXPECT_EQ(c.status, S::connected);
    ASSERT_TRUE(c.connectedAt && c.lastSyncDate);
    EXPECT_LE(*c.connectedAt, *c.lastSyncDate);
    EXPECT_EQ(c.config, (QMap<QString, QString>{{"secretKey", "sk_live_1"}, {"webhookSecret", ""}}));
    EXPECT_EQ(changes.count(), 6); // added, then five successive changes
    EXPECT_FALSE(service.lastError().has_value());

    EXPECT_EQ(item(QStringLiteral("integration.") + c.id + QStringLiteral(".secretKey")), QStringLiteral("sk_live_1"));
    EXPECT_FALSE(item(QStringLiteral("integration.") + c.id + QStringLiteral(".webhookSecret")).has_value());
    ASSERT_EQ(storedList().size(), 1);
    EXPECT_TRUE(storedList().first().toObject().value(QStringLiteral("config")).toObject().isEmpty());
    EXPECT_FALSE(QString::fromUtf8(QJsonDocument(storedList()).toJson()).contains(QStringLiteral("sk_live_1")));

    EXPECT_EQ(analytics->names(), (QStringList{"integration_connect_started", "integration_connected"}));
    EXPECT_EQ(eventOf(QStringLiteral("integration_connected")), (QMap<QString, QString>{{"integrationType", "stripe"}}));
    EXPECT_EQ(service.stripeStats().customerCount, 3);
    EXPECT_EQ(service.stripeStats().balanceAvailable, 500);
    // Adding the Stripe MCP server is left to the user.
    EXPECT_TRUE(mcp->list.isEmpty());
}

TEST_F(ConnectFlowTest, FailedTestLeavesAnErrorRecordAndSavesNothing)
{
    auto& service = start();
    fakes.linear.enqueue(Response::json(401, R"({"errors":[]})"));
    EXPECT_FALSE(connect(T::linear, QStringLiteral("   "), {{"apiKey", "lin_api_bad"}}));
    ASSERT_EQ(service.connections().size(), 1);
    const IntegrationConnection& c = service.connections().first();
    EXPECT_EQ(c.label, QStringLiteral("   "));
    EXPECT_FALSE(c.isConnected);
    EXPECT_EQ(c.status, S::error);
    EXPECT_TRUE(c.config.isEmpty());
    EXPECT_FALSE(c.connectedAt.has_value());
    EXPECT_EQ(service.lastError(), QStringLiteral("Connection failed."));
    EXPECT_FALSE(settings.contains(QStringLiteral("integrations.v2")));
    EXPECT_EQ(store->addCount(), 0);
    EXPECT_EQ(analytics->names(), (QStringList{"integration_connect_started", "integration_connect_failed"}));
    EXPECT_EQ(eventOf(QStringLiteral("integration_connect_failed")),
              (QMap<QString, QString>{{"integrationType", "linear"}, {"errorCategory", "connection_failed"}}));
    // The next attempt starts with a clean error.
    fakes.linear.enqueue(Response::json(200, "{}"));
    EXPECT_TRUE(connect(T::linear, QString(), {{"apiKey", "lin_api_good"}}));
    EXPECT_FALSE(service.lastError().has_value());
    EXPECT_EQ(service.connections().size(), 2);
}

TEST_F(ConnectFlowTest, InvalidConfigurationAndTransportFailuresGetTheirCategories)
{
    auto& service = start();
    EXPECT_FALSE(connect(T::supabase, QString(), {{"projectUrl", "https://x.supabase.co"}}));
    EXPECT_EQ(service.lastError(), QStringLiteral("Invalid configuration."));
    EXPECT_EQ(eventOf(QStringLiteral("integration_connect_failed")).value(QStringLiteral("errorCategory")),
              QStringLiteral("invalid_config"));
    analytics->events.clear();
    EXPECT_FALSE(connect(T::notion, QString(), {{"apiKey", "k"}}));
    Q_UNUSED(service);
    fakes.netlify.on("/api/v1/user", Response::drop());
    EXPECT_FALSE(connect(T::netlify, QString(), {{"apiToken", "nfp"}}));
    EXPECT_FALSE(registry->lastError()->isEmpty());
    EXPECT_NE(registry->lastError(), QStringLiteral("Connection failed."));
}

TEST_F(ConnectFlowTest, GoogleWorkspaceConnectsWithoutARequest)
{
    auto& service = start();
    EXPECT_TRUE(connect(T::googleWorkspace, QStringLiteral("Work"), {{"enabledServices", "calendar,gmail"}}));
    EXPECT_EQ(fakes.totalRequests(), 0);
    EXPECT_EQ(analytics->names(), (QStringList{"integration_connect_started", "integration_connected"}));
    EXPECT_EQ(item(QStringLiteral("integration.") + service.connections().first().id + QStringLiteral(".enabledServices")),
              QStringLiteral("calendar,gmail"));
}

TEST_F(ConnectFlowTest, ObsidianSetsUpTheVault)
{
    auto& service = start();
    EXPECT_FALSE(connect(T::obsidian, QString(), {{"vaultPath", ""}}));
    EXPECT_EQ(service.lastError(), QStringLiteral("Invalid configuration."));
    EXPECT_EQ(eventOf(QStringLiteral("integration_connect_failed")).value(QStringLiteral("errorCategory")),
              QStringLiteral("invalid_config"));
    EXPECT_TRUE(vault->setups.isEmpty());

    EXPECT_TRUE(connect(T::obsidian, QString(), {{"vaultPath", "/vault"}, {"activateCurator", "False"}}));
    EXPECT_TRUE(connect(T::obsidian, QString(), {{"vaultPath", "/vault"}}));
    EXPECT_TRUE(connect(T::obsidian, QString(), {{"vaultPath", "/vault"}, {"activateCurator", "false"}}));
    ASSERT_EQ(vault->setups.size(), 3);
    EXPECT_TRUE(vault->setups.at(0).second);
    EXPECT_TRUE(vault->setups.at(1).second);
    EXPECT_FALSE(vault->setups.at(2).second);
    EXPECT_EQ(vault->refreshes, 6); // once in the set-up, once as the data load

    vault->answer = false;
    EXPECT_FALSE(connect(T::obsidian, QString(), {{"vaultPath", "/vault"}}));
    EXPECT_EQ(service.lastError(), QStringLiteral("Vault setup failed"));
    EXPECT_EQ(eventOf(QStringLiteral("integration_connect_failed")).value(QStringLiteral("errorCategory")),
              QStringLiteral("invalid_config")); // the first failure event of this test
    vault->error = QStringLiteral("engine unreachable");
    analytics->events.clear();
    EXPECT_FALSE(connect(T::obsidian, QString(), {{"vaultPath", "/vault"}}));
    EXPECT_EQ(service.lastError(), QStringLiteral("engine unreachable"));
    EXPECT_EQ(eventOf(QStringLiteral("integration_connect_failed")).value(QStringLiteral("errorCategory")),
              QStringLiteral("connection_error"));
}

TEST_F(ConnectFlowTest, VercelAdoptsTheAppTokenOnlyWhenThereIsNone)
{
    start();
    fakes.vercel.on("/v2/user", Response::json(200, "{}"));
    EXPECT_TRUE(connect(T::vercel, QString(), {{"apiToken", "first"}}));
    EXPECT_EQ(token->token, QStringLiteral("first"));
    EXPECT_EQ(token->saves, 1);
    EXPECT_TRUE(connect(T::vercel, QString(), {{"apiToken", "second"}}));
    EXPECT_EQ(token->token, QStringLiteral("first"));
    QTRY_COMPARE_WITH_TIMEOUT(vercel->connects, 2, 5000);
}

TEST_F(ConnectFlowTest, DataLoadsOfTheOtherServicesRunInOrder)
{
    start();
    fakes.sentry.on("/api/0/organizations/acme/", Response::json(200, "{}"));
    EXPECT_TRUE(connect(T::sentry, QString(), {{"authToken", "t"}, {"org", "acme"}}));
    EXPECT_EQ(sentry->calls, (QStringList{"issues", "sessionHealth", "releases", "monitors", "alertRules", "quota",
                                          "performance", "errorTrend"}));
    fakes.render.on("/v1/services", Response::json(200, "[]"));
    EXPECT_TRUE(connect(T::render, QString(), {{"apiToken", "rnd"}}));
    EXPECT_TRUE(render->calls.isEmpty()); // the client has no token
    render->token = QStringLiteral("rnd");
    EXPECT_TRUE(connect(T::render, QString(), {{"apiToken", "rnd"}}));
    EXPECT_EQ(render->calls, (QStringList{"services", "deploys", "databases", "envGroups"}));
    fakes.postHog.on("/api/projects/", Response::json(200, "{}"));
    EXPECT_TRUE(connect(T::postHog, QString(), {{"apiKey", "phc"}}));
    EXPECT_EQ(postHog->refreshes, 1);
    fakes.slack.on("/api/auth.test", Response::json(200, R"({"ok":true,"team":"Acme"})"));
    EXPECT_TRUE(connect(T::slack, QString(), {{"botToken", "xoxb"}}));
    EXPECT_EQ(registry->slackChannels().size(), 4);
    EXPECT_TRUE(registry->slackChannelsAreSample());
}

TEST_F(ConnectFlowTest, WithAnalyticsOffNoEventIsSent)
{
    analytics->enabled = false;
    start();
    EXPECT_TRUE(connect(T::googleWorkspace, QString(), {}));
    EXPECT_FALSE(connect(T::linear, QString(), {}));
    EXPECT_TRUE(analytics->events.isEmpty());
}

TEST_F(ConnectFlowTest, SecretStoreFailureAfterTheTestMarksTheError)
{
    auto& service = start();
    fakes.notion.on("/v1/users/me", Response::json(200, "{}"));
    store->failAdd(-25291);
    EXPECT_FALSE(connect(T::notion, QString(), {{"apiKey", "secret_1"}}));
    const IntegrationConnection& c = service.connections().first();
    EXPECT_TRUE(c.isConnected);
    EXPECT_EQ(c.status, S::error);
    EXPECT_TRUE(c.connectedAt.has_value());
    EXPECT_EQ(service.lastError(), QStringLiteral("Keychain save failed (OSStatus -25291)"));
    EXPECT_FALSE(analytics->names().contains(QStringLiteral("integration_connected")));
    EXPECT_EQ(eventOf(QStringLiteral("integration_connect_failed")).value(QStringLiteral("errorCategory")),
              QStringLiteral("connection_error"));
    // The list was saved as connected before the failing write.
    EXPECT_TRUE(storedList().first().toObject().value(QStringLiteral("isConnected")).toBool());
}

TEST_F(ConnectFlowTest, RecordRemovedDuringTheTestIsNotRevived)
{
    auto& service = start();
    fakes.vercel.on("/v2/user", Response(200).pause(std::chrono::milliseconds(300)).body("{}"));
    auto pending = service.connect(T::vercel, QString(), {{"apiToken", "v"}});
    ASSERT_EQ(service.connections().size(), 1);
    service.disconnect(service.connections().first().id);
    EXPECT_TRUE(runTask(std::move(pending)));
    EXPECT_TRUE(service.connections().isEmpty());
    EXPECT_TRUE(storedList().isEmpty());
    EXPECT_TRUE(analytics->names().contains(QStringLiteral("integration_connected")));
}

// ---- start-up check ---------------------------------------------------------------

TEST_F(ConnectFlowTest, VerificationMarksFailuresSavesOnceAndReportsEach)
{
    storeList({record("A", T::supabase, true, S::connected, {{"projectUrl", ServiceFakes::base(fakes.supabase)}, {"anonKey", "revoked"}}),
               record("B", T::stripe, true, S::error, {{"secretKey", "sk"}}),
               record("C", T::linear, true, S::connecting, {{"apiKey", "k"}}),
               record("D", T::notion, false, S::error, {{"apiKey", "k"}}),
               record("E", T::googleWorkspace, true, S::error),
               record("F", T::obsidian, true, S::connected, {{"vaultPath", "/no/such/vault"}}),
               record("G", T::stripe, true, S::connected, {})});
    auto& service = start();
    fakes.supabase.on("/rest/v1/", Response::json(401, "{}"));
    fakes.stripe.on("/v1/balance", Response::json(200, "{}"));
    fakes.linear.on("/graphql", Response::json(200, "{}"));
    settings.remove(QStringLiteral("integrations.v2"));

    runTask(service.verifyAllConnections());

    QMap<QString, S> statuses;
    for (const auto& c : service.connections())
        statuses.insert(c.id, c.status);
    EXPECT_EQ(statuses, (QMap<QString, S>{{"A", S::error}, {"B", S::connected}, {"C", S::connecting}, {"D", S::error},
                                          {"E", S::connected}, {"F", S::error}, {"G", S::error}}));
    EXPECT_TRUE(fakes.notion.requests().isEmpty());
    EXPECT_EQ(storedList().size(), 7);
    ASSERT_EQ(errors->reports.size(), 3);
    EXPECT_EQ(errors->reports.at(0).service, QStringLiteral("supabase"));
    EXPECT_EQ(errors->reports.at(0).message, QStringLiteral("Supabase connection failed \u2014 credentials may have expired."));
    EXPECT_EQ(errors->reports.at(0).severity, ErrorSeverity::error);
    EXPECT_FALSE(errors->reports.at(0).status.has_value());
    EXPECT_EQ(errors->reports.at(1).service, QStringLiteral("obsidian"));
    EXPECT_EQ(errors->reports.at(2).message, QStringLiteral("Stripe connection failed \u2014 credentials may have expired."));
    EXPECT_FALSE(service.lastError().has_value());
}

TEST_F(ConnectFlowTest, VerificationOfNothingStillSaves)
{
    auto& service = start();
    runTask(service.verifyAllConnections());
    EXPECT_TRUE(settings.contains(QStringLiteral("integrations.v2")));
    EXPECT_TRUE(errors->reports.isEmpty());
}

// ---- editing and removing ------------------------------------------------------------

TEST_F(ConnectFlowTest, UpdatingCredentialsKeepsBlankValuesAndStoresTheRest)
{
    storeList({record("A", T::linear, true, S::error, {{"apiKey", "old"}})});
    auto& service = start();
    const auto before = service.connections().first();
    EXPECT_TRUE(runTask(service.updateCredentials(QStringLiteral("A"), QStringLiteral("Team"), {{"apiKey", " \u00a0\t "}})));
    EXPECT_EQ(service.connections().first().value(QStringLiteral("apiKey")), QStringLiteral("old"));
    EXPECT_EQ(service.connections().first().label, QStringLiteral("Team"));
    EXPECT_TRUE(service.connections().first().lastSyncDate.has_value());
    EXPECT_EQ(service.connections().first().status, S::error);
    EXPECT_EQ(storedList().first().toObject().value(QStringLiteral("label")).toString(), QStringLiteral("Team"));

    EXPECT_TRUE(runTask(service.updateCredentials(QStringLiteral("A"), QStringLiteral("Team"), {{"apiKey", "  new \n"}})));
    EXPECT_EQ(item(QStringLiteral("integration.A.apiKey")), QStringLiteral("  new \n"));

    EXPECT_FALSE(runTask(service.updateCredentials(QStringLiteral("nope"), QStringLiteral("x"), {})));
    EXPECT_FALSE(service.lastError().has_value());
}

TEST_F(ConnectFlowTest, UpdatingCredentialsReportsASecretStoreFailure)
{
    storeList({record("A", T::supabase, true, S::connected, {{"projectUrl", "https://a.supabase.co"}, {"anonKey", "k"}})});
    auto& service = start();
    store->failAdd(-25293, QStringLiteral("integration.A.anonKey"));
    EXPECT_FALSE(runTask(service.updateCredentials(QStringLiteral("A"), QStringLiteral("L"), {{"anonKey", "k2"}})));
    EXPECT_EQ(service.lastError(), QStringLiteral("Failed to save credentials securely: Keychain save failed (OSStatus -25293)"));
    EXPECT_EQ(service.connections().first().value(QStringLiteral("anonKey")), QStringLiteral("k2"));
    EXPECT_EQ(item(QStringLiteral("integration.A.anonKey")), QStringLiteral("k")); // a refused write keeps the stored value
    EXPECT_FALSE(keychainLog.lines.join(QString()).contains(QStringLiteral("k2")));
}

TEST_F(ConnectFlowTest, UpdatingAVercelTokenRefreshesTheClient)
{
    storeList({record("V", T::vercel, true, S::connected, {{"apiToken", "a"}})});
    auto& service = start();
    vercel->connected = true;
    EXPECT_TRUE(runTask(service.updateCredentials(QStringLiteral("V"), QStringLiteral("V"), {{"apiToken", "b"}})));
    EXPECT_EQ(token->token, QStringLiteral("b"));
    QTRY_COMPARE_WITH_TIMEOUT(vercel->refreshes, 1, 5000);
}

TEST_F(ConnectFlowTest, DisconnectRemovesItemsAndClearsTheLastVercelToken)
{
    storeList({record("V1", T::vercel, true, S::connected, {{"apiToken", "a"}}),
               record("V2", T::vercel, true, S::connected, {{"apiToken", "b"}}),
               record("V3", T::vercel, false, S::error)});
    auto& service = start();
    token->token = QStringLiteral("a");
    service.disconnect(QStringLiteral("V1"));
    EXPECT_FALSE(item(QStringLiteral("integration.V1.apiToken")).has_value());
    EXPECT_EQ(token->clears, 0);
    EXPECT_EQ(vercel->resets, 0);
    service.disconnect(QStringLiteral("V2"));
    EXPECT_EQ(token->clears, 1);
    EXPECT_EQ(vercel->resets, 1);
    EXPECT_EQ(service.connections().size(), 1);
    EXPECT_EQ(storedList().size(), 1);
    EXPECT_EQ(analytics->names(), (QStringList{"integration_disconnected", "integration_disconnected"}));
    EXPECT_EQ(analytics->events.first().second, (QMap<QString, QString>{{"integrationType", "vercel"}}));
    service.disconnect(QStringLiteral("unknown"));
    EXPECT_EQ(analytics->events.size(), 2);
    // After a restart the cleared token brings no connection back.
    EXPECT_EQ(start().connectionsOfType(T::vercel).size(), 1);
}

TEST_F(ConnectFlowTest, DisconnectingObsidianReleasesTheVaultAndKeepsCachedData)
{
    storeList({record("O", T::obsidian, true, S::connected, {{"vaultPath", "/v"}}),
               record("L", T::linear, true, S::connected, {{"apiKey", "k"}})});
    auto& service = start();
    runTask(service.loadLinearData());
    service.disconnect(QStringLiteral("O"));
    QTRY_COMPARE_WITH_TIMEOUT(vault->disconnects, 1, 5000);
    service.disconnect(QStringLiteral("L"));
    EXPECT_EQ(service.linearIssues().size(), 4);
}

TEST_F(ConnectFlowTest, ClearCredentialsRemovesEveryConnectionOfTheType)
{
    storeList({record("V1", T::vercel, true, S::connected, {{"apiToken", "a"}}),
               record("S", T::stripe, true, S::connected, {{"secretKey", "sk"}}),
               record("V2", T::vercel, false, S::error, {{"apiToken", "b"}})});
    auto& service = start();
    service.clearCredentials(T::vercel);
    EXPECT_EQ(service.connections().size(), 1);
    EXPECT_FALSE(item(QStringLiteral("integration.V1.apiToken")).has_value());
    EXPECT_FALSE(item(QStringLiteral("integration.V2.apiToken")).has_value());
    EXPECT_EQ(item(QStringLiteral("integration.S.secretKey")), QStringLiteral("sk"));
    EXPECT_EQ(token->clears, 1);
    EXPECT_EQ(vercel->resets, 0);
    EXPECT_TRUE(analytics->events.isEmpty());
}

TEST_F(ConnectFlowTest, StripeMCPServerKeepsTheKeyInTheSecretStore)
{
    auto& service = start();
    EXPECT_FALSE(service.installStripeMCPServer(QString()));
    EXPECT_TRUE(service.installStripeMCPServer(QStringLiteral("sk_live_secret")));
    ASSERT_EQ(mcp->list.size(), 1);
    const MCPServer& server = mcp->list.first();
    EXPECT_EQ(server.name, QStringLiteral("stripe"));
    EXPECT_TRUE(server.env.isEmpty());
    EXPECT_FALSE(server.args.join(u' ').contains(QStringLiteral("sk_live_secret")));
    EXPECT_TRUE(server.args.join(u' ').contains(IntegrationsService::stripeMcpPackage()));
    EXPECT_TRUE(IntegrationsService::stripeMcpPackage().contains(u'@'));
    EXPECT_EQ(server.configTarget, MCPConfigTarget::claudeCode);
    EXPECT_EQ(server.notes, QStringLiteral("Auto-installed by Tollan Integrations"));
    EXPECT_EQ(item(IntegrationsService::stripeMcpSecretAccount()), QStringLiteral("sk_live_secret"));
    mcp->list.first().name = QStringLiteral("StRiPe");
    EXPECT_FALSE(service.installStripeMCPServer(QStringLiteral("sk_other")));
    EXPECT_EQ(mcp->list.size(), 1);
}
