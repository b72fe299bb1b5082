// The Supabase, Stripe, Linear and Slack data that the registry publishes.

#include "RegistryFixture.h"

using namespace pellory;
using namespace pellory::data;
using namespace pellory::test;
using Response = FakeHttpServer::Response;
using T = IntegrationType;
using S = IntegrationStatus;

class IntegrationDataLoadsTest : public RegistryFixture {
protected:
    IntegrationsService& startWithSupabase(QMap<QString, QString> extra = {})
    {
        QMap<QString, QString> config{{"projectUrl", ServiceFakes::base(fakes.supabase)}, {"anonKey", "anon"}};
        config.insert(extra);
        storeList({record("SB", T::supabase, true, S::connected, config)});
        return start();
    }
    IntegrationsService& startWithStripe()
    {
        storeList({record("ST", T::stripe, true, S::connected, {{"secretKey", "sk_test"}})});
        return start();
    }
    // Routes are fixed once per fake (the first route for a path answers).
    void stripeAnswers(const QByteArray& subscriptions, int balanceStatus = 200,
                       const QByteArray& customers = R"({"total_count":42,"data":[{}]})")
    {
        fakes.stripe.on("/v1/balance",
                        Response::json(balanceStatus, R"({"available":[{"amount":1500,"currency":"usd"},{"amount":9,"currency":"eur"}],"pending":[{"amount":250}]})"));
        fakes.stripe.on("/v1/subscriptions", Response::json(200, subscriptions));
        fakes.stripe.on("/v1/customers", Response::json(200, customers));
        fakes.stripe.on("/v1/charges", Response::json(200, R"({"data":[{"status":"failed"},{"status":"Failed"},{"status":"succeeded"},{"status":"failed"}]})"));
    }
    static QStringList names(const QList<SupabaseTable>& tables)
    {
        QStringList list;
        for (const auto& table : tables)
            list.append(table.name);
        return list;
    }
};

// ---- Supabase ----------------------------------------------------------------------

TEST_F(IntegrationDataLoadsTest, TablesComeFromTheOpenApiDocumentSortedWithCounts)
{
    auto& service = startWithSupabase();
    fakes.supabase.on("GET", "/rest/v1/", Response::json(200, R"({"definitions":{
        "b":{"properties":{"name":{"type":"string","format":"text"},"Id":{"type":"integer","default":0}},"required":["Id","ghost"]},
        "A":{"description":"first","properties":{"name":{"default":true},"Id":{"type":"boolean","description":"key"}}},
        "_x":{"required":"oops"},
        "skip":42}})"));
    fakes.supabase.on("HEAD", "/rest/v1/b", Response(200).header("Content-Range", "0-24/3573"));
    fakes.supabase.on("HEAD", "/rest/v1/A", Response(206).header("Content-Range", "*/0"));
    fakes.supabase.on("HEAD", "/rest/v1/_x", Response(404));
    QSignalSpy loading(&service, &IntegrationsService::isLoadingSupabaseChanged);

    runTask(service.fetchSupabaseTables());

    const auto& schema = service.supabaseSchema();
    ASSERT_EQ(schema.size(), 3);
    EXPECT_EQ(schema.at(0).name, QStringLiteral("A"));
    EXPECT_EQ(schema.at(1).name, QStringLiteral("_x"));
    EXPECT_EQ(schema.at(2).name, QStringLiteral("b"));
    EXPECT_EQ(schema.at(0).description, QStringLiteral("first"));
    ASSERT_EQ(schema.at(0).columns.size(), 2);
    EXPECT_EQ(schema.at(0).columns.at(0).name, QStringLiteral("Id"));
    EXPECT_EQ(schema.at(0).columns.at(0).type, QStringLiteral("boolean"));
    EXPECT_EQ(schema.at(0).columns.at(1).type, QStringLiteral("string"));
    EXPECT_EQ(schema.at(0).columns.at(1).defaultValue, QStringLiteral("1"));
    EXPECT_TRUE(schema.at(1).columns.isEmpty());
    EXPECT_TRUE(schema.at(1).requiredColumns.isEmpty());
    EXPECT_EQ(schema.at(2).columns.at(0).defaultValue, QStringLiteral("0"));
    EXPECT_TRUE(schema.at(2).columns.at(0).isRequired);
    EXPECT_FALSE(schema.at(2).columns.at(1).isRequired);
    EXPECT_EQ(schema.at(2).columns.at(1).format, QStringLiteral("text"));
    EXPECT_EQ(schema.at(2).requiredColumns, (QStringList{"Id", "ghost"}));

    EXPECT_EQ(names(service.supabaseTables()), (QStringList{"A", "_x", "b"}));
    EXPECT_EQ(service.supabaseTables().at(0).rowCount, 0);
    EXPECT_EQ(service.supabaseTables().at(2).rowCount, 3573);
    EXPECT_EQ(service.supabaseTables().at(2).columns, (QStringList{"Id", "name"}));
    EXPECT_EQ(service.supabaseTables().at(2).sizeBytes, 0);
    EXPECT_FALSE(service.isLoadingSupabase());
    EXPECT_EQ(loading.count(), 2);

    int heads = 0;
    for (const auto& request : fakes.supabase.requests()) {
        if (request.method == "HEAD") {
            ++heads;
            EXPECT_EQ(request.header("Prefer"), QByteArray("count=exact"));
            EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer anon"));
            EXPECT_EQ(request.header("apikey"), QByteArray("anon"));
        } else {
            EXPECT_TRUE(request.header("Authorization").isEmpty());
        }
    }
    EXPECT_EQ(heads, 3);
}

TEST_F(IntegrationDataLoadsTest, SecondLoadCarriesOldCountsAndAFailureEmptiesTheTables)
{
    auto& service = startWithSupabase();
    // What the fake answers, changed between loads.
    Response document = Response::json(200, R"({"definitions":{"a":{},"b":{}}})");
    QByteArray bRange = "0-6/7";
    QByteArray cRange;
    std::chrono::milliseconds delay{0};
    fakes.supabase.on("/rest/v1/", [&](const FakeHttpServer::Request&) { return document; });
    fakes.supabase.on("/rest/v1/a", [&](const FakeHttpServer::Request&) { return Response(200).header("Content-Range", "0-4/5"); });
    fakes.supabase.on("/rest/v1/b", [&](const FakeHttpServer::Request&) {
        return Response(200).pause(delay).header("Content-Range", bRange);
    });
    fakes.supabase.on("/rest/v1/c", [&](const FakeHttpServer::Request&) {
        return Response(200).pause(delay).header("Content-Range", cRange);
    });
    runTask(service.fetchSupabaseTables());
    EXPECT_EQ(service.supabaseTables().at(1).rowCount, 7);

    // Second document: b and c; their old counts (and 0) show until the new ones arrive.
    document = Response::json(200, R"({"definitions":{"b":{},"c":{}}})");
    bRange = "0-6/8";
    cRange = "bad";
    delay = std::chrono::milliseconds(200);
    QList<QList<SupabaseTable>> published;
    QObject::connect(&service, &IntegrationsService::supabaseTablesChanged, [&] { published.append(service.supabaseTables()); });
    runTask(service.fetchSupabaseTables());
    ASSERT_FALSE(published.isEmpty());
    EXPECT_EQ(names(published.first()), (QStringList{"b", "c"}));
    EXPECT_EQ(published.first().at(0).rowCount, 7);
    EXPECT_EQ(published.first().at(1).rowCount, 0);
    EXPECT_EQ(service.supabaseTables().at(0).rowCount, 8);
    EXPECT_EQ(service.supabaseTables().at(1).rowCount, 0);

    const auto schemaBefore = service.supabaseSchema();
    document = Response::json(200, R"({"paths":{}})");
    runTask(service.fetchSupabaseTables());
    EXPECT_TRUE(service.supabaseTables().isEmpty());
    EXPECT_EQ(service.supabaseSchema(), schemaBefore);
    runTask(service.fetchSupabaseTables()); // nothing to count, nothing breaks
    document = Response::json(500, "{}");
    runTask(service.fetchSupabaseTables());
    EXPECT_TRUE(service.supabaseTables().isEmpty());
    EXPECT_FALSE(service.isLoadingSupabase());
}

TEST_F(IntegrationDataLoadsTest, EmptyDefinitionsSendNoCountRequests)
{
    auto& service = startWithSupabase();
    fakes.supabase.on("GET", "/rest/v1/", Response::json(200, R"({"definitions":{}})"));
    QSignalSpy schema(&service, &IntegrationsService::supabaseSchemaChanged);
    runTask(service.fetchSupabaseTables());
    EXPECT_TRUE(service.supabaseTables().isEmpty());
    EXPECT_EQ(fakes.supabase.requests().size(), 1);
    EXPECT_EQ(schema.count(), 0); // equal (empty) schema: no notification
}

TEST_F(IntegrationDataLoadsTest, UserCountAndUsersNeedTheServiceRoleKey)
{
    auto& service = startWithSupabase();
    runTask(service.fetchSupabaseUserCount());
    runTask(service.fetchSupabaseAuthUsers());
    runTask(service.fetchSupabaseBuckets());
    EXPECT_EQ(fakes.supabase.requests().size(), 0);
    EXPECT_FALSE(service.isLoadingSupabaseAuth());

    auto& withKey = startWithSupabase({{"serviceRoleKey", "srk"}});
    int status = 200;
    QByteArray countAnswer = R"({"total":42,"users":[]})";
    fakes.supabase.on("/auth/v1/admin/users", [&](const FakeHttpServer::Request& request) {
        if (request.query().contains("per_page=1&"))
            return Response::json(status, countAnswer);
        return Response::json(200, R"({"users":[{"id":"u1","email":"a@b.c","created_at":"2024-05-01T12:30:45Z"}]})");
    });
    runTask(withKey.fetchSupabaseUserCount());
    EXPECT_EQ(withKey.supabaseUserCount(), 42);
    const auto& first = fakes.supabase.requests().last();
    EXPECT_EQ(first.target, QByteArray("/auth/v1/admin/users?per_page=1&page=1"));
    EXPECT_EQ(first.header("apikey"), QByteArray("srk"));
    EXPECT_EQ(first.header("Authorization"), QByteArray("Bearer srk"));
    runTask(withKey.fetchSupabaseAuthUsers());
    EXPECT_EQ(fakes.supabase.requests().last().target, QByteArray("/auth/v1/admin/users?per_page=1000&page=1"));
    ASSERT_EQ(withKey.supabaseAuthUsers().size(), 1);
    EXPECT_EQ(withKey.supabaseUserCount(), 42); // no total in the answer

    countAnswer = R"({"total":4.5})";
    runTask(withKey.fetchSupabaseUserCount());
    status = 401;
    countAnswer = R"({"total":7})";
    runTask(withKey.fetchSupabaseUserCount());
    EXPECT_EQ(withKey.supabaseUserCount(), 42);
}

TEST_F(IntegrationDataLoadsTest, BucketsFunctionsAndHealth)
{
    auto& service = startWithSupabase({{"serviceRoleKey", "srk"}, {"managementToken", "sbp_1"}});
    QByteArray buckets = R"([{"id":"b","name":"avatars","public":true,"file_size_limit":1048576,
        "created_at":"2024-05-01T12:30:45.123Z","updated_at":"2024-05-01T12:30:45Z"}])";
    fakes.supabase.on("/storage/v1/bucket", [&](const FakeHttpServer::Request&) { return Response::json(200, buckets); });
    fakes.supabaseManagement.on("/v1/projects/127/functions", Response::json(200, R"([{"id":"f","slug":"hello","version":3,
        "created_at":"2024-05-01T12:30:45Z","updated_at":"2024-05-01T12:30:45Z","verify_jwt":true}])"));
    fakes.supabaseManagement.on("/v1/projects/127/health", Response::json(200, R"([{"name":"auth","status":"ACTIVE_HEALTHY"}])"));
    runTask(service.fetchSupabaseBuckets());
    runTask(service.fetchSupabaseEdgeFunctions());
    runTask(service.fetchSupabaseHealth());
    ASSERT_EQ(service.supabaseBuckets().size(), 1);
    EXPECT_EQ(service.supabaseBuckets().first().formattedSizeLimit(), QStringLiteral("1 MB"));
    ASSERT_EQ(service.supabaseEdgeFunctions().size(), 1);
    EXPECT_EQ(service.supabaseEdgeFunctions().first().verifyJwt, true);
    ASSERT_EQ(service.supabaseServiceHealth().size(), 1);
    const auto& health = fakes.supabaseManagement.requests().last();
    EXPECT_EQ(health.target, QByteArray("/v1/projects/127/health?services=auth,rest,realtime,storage"));
    EXPECT_EQ(health.header("Authorization"), QByteArray("Bearer sbp_1"));
    EXPECT_TRUE(health.header("apikey").isEmpty());

    // A body that does not decode leaves the list as it was.
    buckets = R"([{"id":"b","name":"n","public":true,"created_at":5,"updated_at":"x"}])";
    runTask(service.fetchSupabaseBuckets());
    EXPECT_EQ(service.supabaseBuckets().size(), 1);
    EXPECT_FALSE(service.isLoadingSupabaseBuckets());
    EXPECT_FALSE(service.isLoadingSupabaseEdgeFunctions());
    EXPECT_FALSE(service.isLoadingSupabaseHealth());
}

TEST_F(IntegrationDataLoadsTest, ProjectReferenceFromTheProjectAddress)
{
    EXPECT_EQ(IntegrationsService::supabaseProjectRef(QStringLiteral("https://abcd.supabase.co")), QStringLiteral("abcd"));
    EXPECT_EQ(IntegrationsService::supabaseProjectRef(QStringLiteral("https://localhost:54321")), QStringLiteral("localhost"));
    EXPECT_FALSE(IntegrationsService::supabaseProjectRef(QString()).has_value());
    EXPECT_FALSE(IntegrationsService::supabaseProjectRef(QStringLiteral("no-scheme")).has_value());
}

TEST_F(IntegrationDataLoadsTest, NoConnectedProjectSendsNothing)
{
    storeList({record("SB", T::supabase, false, S::error, {{"projectUrl", ServiceFakes::base(fakes.supabase)}, {"anonKey", "a"}})});
    auto& service = start();
    QSignalSpy loading(&service, &IntegrationsService::isLoadingSupabaseChanged);
    runTask(service.fetchSupabaseTables());
    runTask(service.fetchSupabaseEdgeFunctions());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(fakes.totalRequests(), 0);
}

// ---- Stripe -------------------------------------------------------------------------

TEST_F(IntegrationDataLoadsTest, StripeFiguresFromFourRequests)
{
    auto& service = startWithStripe();
    stripeAnswers(R"({"data":[
        {"plan":{"amount":1000,"interval":"year"}},
        {"plan":{"amount":500,"interval":"week"}},
        {"plan":{"amount":100,"interval":"day"}},
        {"plan":{"amount":700,"interval":"month","interval_count":3}},
        {"plan":{"amount":50,"interval":"Year"}},
        {"plan":{"amount":2000,"interval":"month"},"quantity":3},
        {"items":{"data":[{"price":{"unit_amount":2000,"recurring":{"interval":"month"}},"quantity":3},
                           {"price":{"unit_amount":1200,"recurring":{"interval":"year"}}},
                           {"price":{"unit_amount":"x","recurring":{"interval":"month"}}}]}},
        {"plan":{"amount":null,"interval":"month"},"items":{"data":[{"price":{"unit_amount":300,"recurring":{"interval":"month"}}}]}},
        {"status":"active"}]})");
    QSignalSpy loading(&service, &IntegrationsService::isLoadingStripeChanged);
    runTask(service.fetchStripeStats());
    const StripeStats& stats = service.stripeStats();
    // 83 + 2000 + 3000 + 700 + 50 + 2000 + (6000 + 100) + 300
    EXPECT_EQ(stats.mrr, 14233);
    EXPECT_EQ(stats.arr, stats.mrr * 12);
    EXPECT_EQ(stats.activeSubscriptions, 9);
    EXPECT_EQ(stats.balanceAvailable, 1500);
    EXPECT_EQ(stats.balancePending, 250);
    EXPECT_EQ(stats.customerCount, 42);
    EXPECT_EQ(stats.failedPayments, 2);
    EXPECT_EQ(stats.churnRate, 0.0);
    EXPECT_EQ(loading.count(), 2);
    ASSERT_EQ(fakes.stripe.requests().size(), 4);
    QSet<QByteArray> targets;
    for (const auto& request : fakes.stripe.requests()) {
        targets.insert(request.target);
        EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer sk_test"));
    }
    EXPECT_EQ(targets, (QSet<QByteArray>{"/v1/balance", "/v1/subscriptions?status=active&limit=100", "/v1/customers?limit=1",
                                         "/v1/charges?limit=100"}));
}

TEST_F(IntegrationDataLoadsTest, StripeSmallYearlyAmountsAndAFailedBalance)
{
    auto& service = startWithStripe();
    stripeAnswers(R"({"data":[{"plan":{"amount":6,"interval":"year"}},{"plan":{"amount":6,"interval":"year"}}]})", 401,
                  R"({"data":[]})");
    runTask(service.fetchStripeStats());
    EXPECT_EQ(service.stripeStats().mrr, 0);
    EXPECT_EQ(service.stripeStats().activeSubscriptions, 2);
    EXPECT_EQ(service.stripeStats().balanceAvailable, 0);
    EXPECT_EQ(service.stripeStats().balancePending, 0);
    EXPECT_EQ(service.stripeStats().customerCount, 0);
    EXPECT_EQ(service.stripeStats().failedPayments, 2);
}

TEST_F(IntegrationDataLoadsTest, StripeWithoutAUsableConnectionChangesNothing)
{
    storeList({record("ST", T::stripe, true, S::connected, {{"secretKey", ""}})});
    auto& service = start();
    StripeStats copied;
    copied.mrr = 99;
    service.setStripeStats(copied);
    QSignalSpy loading(&service, &IntegrationsService::isLoadingStripeChanged);
    runTask(service.fetchStripeStats());
    EXPECT_EQ(service.stripeStats().mrr, 99);
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(fakes.totalRequests(), 0);
}

TEST_F(IntegrationDataLoadsTest, StripeWithEveryRequestFailingStoresZeros)
{
    auto& service = startWithStripe();
    StripeStats copied;
    copied.mrr = 99;
    service.setStripeStats(copied);
    fakes.stripe.on("/v1/balance", Response::text(500, "x"));
    fakes.stripe.on("/v1/subscriptions", Response::json(200, "not json"));
    fakes.stripe.on("/v1/customers", Response::json(200, "[1]"));
    fakes.stripe.on("/v1/charges", Response::drop());
    runTask(service.fetchStripeStats());
    EXPECT_EQ(service.stripeStats(), StripeStats{});
}

// ---- Linear and Slack ---------------------------------------------------------------

TEST_F(IntegrationDataLoadsTest, LinearSamplesOnlyWhileConnectedAndLabelledAsSamples)
{
    auto& service = start();
    QSignalSpy loading(&service, &IntegrationsService::isLoadingLinearChanged);
    runTask(service.loadLinearData());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_TRUE(service.linearIssues().isEmpty());
    EXPECT_FALSE(service.linearDataIsSample());

    storeList({record("L", T::linear, true)});
    auto& connected = start();
    const QDateTime before = QDateTime::currentDateTime();
    runTask(connected.loadLinearData());
    const auto& issues = connected.linearIssues();
    ASSERT_EQ(issues.size(), 4);
    EXPECT_TRUE(connected.linearDataIsSample());
    EXPECT_EQ(issues.at(0).id, QStringLiteral("LIN-1"));
    EXPECT_EQ(issues.at(0).assigneeName, QStringLiteral("You"));
    EXPECT_GE(*issues.at(0).dueDate, before.addDays(3));
    EXPECT_FALSE(issues.at(1).assigneeName.has_value());
    EXPECT_EQ(issues.at(1).cycleNumber, 13);
    EXPECT_FALSE(issues.at(1).dueDate.has_value());
    EXPECT_FALSE(issues.at(3).cycleNumber.has_value());
    EXPECT_EQ(issues.at(3).url, QStringLiteral("https://linear.example"));
    ASSERT_EQ(connected.linearCycles().size(), 1);
    EXPECT_EQ(connected.linearCycles().first().name, QStringLiteral("MCP + Integrations Sprint"));
    EXPECT_EQ(connected.linearCycles().first().startsAt.daysTo(connected.linearCycles().first().endsAt), 14);

    connected.setLinearData({}, {});
    EXPECT_FALSE(connected.linearDataIsSample());
}

TEST_F(IntegrationDataLoadsTest, SlackSamplesAndNotificationToggles)
{
    storeList({record("S", T::slack, true)});
    auto& service = start();
    runTask(service.loadSlackChannels());
    const auto& channels = service.slackChannels();
    ASSERT_EQ(channels.size(), 4);
    EXPECT_TRUE(service.slackChannelsAreSample());
    EXPECT_TRUE(channels.at(0).isSelectedForNotifications);
    EXPECT_FALSE(channels.at(1).isSelectedForNotifications);
    EXPECT_TRUE(channels.at(2).isSelectedForNotifications);
    EXPECT_EQ(service.slackTeamName(), QString());

    QSignalSpy changed(&service, &IntegrationsService::slackChannelsChanged);
    service.toggleSlackChannelNotifications(QStringLiteral("C002"));
    EXPECT_TRUE(service.slackChannels().at(1).isSelectedForNotifications);
    service.toggleSlackChannelNotifications(QStringLiteral("C002"));
    EXPECT_FALSE(service.slackChannels().at(1).isSelectedForNotifications);
    service.toggleSlackChannelNotifications(QStringLiteral("C999"));
    EXPECT_EQ(changed.count(), 2);
    service.toggleSlackChannelNotifications(QStringLiteral("C004"));
    runTask(service.loadSlackChannels());
    EXPECT_FALSE(service.slackChannels().at(3).isSelectedForNotifications);
}
