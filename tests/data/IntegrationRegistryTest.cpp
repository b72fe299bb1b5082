// The registry's stored forms, start-up restore and lookups.

#include "RegistryFixture.h"

using namespace pellory;
using namespace pellory::data;
using namespace pellory::test;

namespace {
using T = IntegrationType;
using S = IntegrationStatus;
} // namespace

class IntegrationRegistryTest : public RegistryFixture {};

TEST_F(IntegrationRegistryTest, NothingStoredStartsEmptyAndWritesNothing)
{
    auto& service = start();
    EXPECT_TRUE(service.connections().isEmpty());
    EXPECT_FALSE(settings.contains(QStringLiteral("integrations.v2")));
    EXPECT_EQ(store->addCount(), 0);
    EXPECT_EQ(service.stripeStats(), StripeStats{});
}

TEST_F(IntegrationRegistryTest, OlderListIsReadAndTheNextSaveWritesTheNewKeyOnly)
{
    storeList({record("A", T::stripe, true, S::connected, {{"secretKey", "sk_1"}})}, QStringLiteral("integrations.v1"));
    const QJsonArray older = storedList(QStringLiteral("integrations.v1"));
    auto& service = start();
    ASSERT_EQ(service.connections().size(), 1);
    EXPECT_EQ(service.connections().first().value(QStringLiteral("secretKey")), QStringLiteral("sk_1"));
    service.saveConnections();
    EXPECT_EQ(storedList().size(), 1);
    EXPECT_EQ(storedList(QStringLiteral("integrations.v1")), older);
}

TEST_F(IntegrationRegistryTest, UndecodableNewListStartsEmptyWithoutFallingBack)
{
    storeList({record("A", T::stripe, true)}, QStringLiteral("integrations.v1"));
    settings.setValue(QStringLiteral("integrations.v2"),
                      QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("B")}, {QStringLiteral("type"), QStringLiteral("Stripe")}}});
    EXPECT_TRUE(start().connections().isEmpty());
    settings.setValue(QStringLiteral("integrations.v2"), QStringLiteral("not a list"));
    EXPECT_TRUE(start().connections().isEmpty());
}

TEST_F(IntegrationRegistryTest, SecretStoreValuesWinAndSavingMovesOlderInlineValuesThere)
{
    IntegrationConnection older = record("A", T::linear, true);
    older.config.insert(QStringLiteral("apiKey"), QStringLiteral("inline"));
    IntegrationConnection other = record("B", T::sentry, true);
    other.config.insert(QStringLiteral("org"), QStringLiteral("inline-org"));
    settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{older.toJson(), other.toJson()});
    store->put(QStringLiteral("app.test.Pellory"), QStringLiteral("integration.A.apiKey"), "from-store");

    auto& service = start();
    EXPECT_EQ(service.connections().at(0).value(QStringLiteral("apiKey")), QStringLiteral("from-store"));
    EXPECT_EQ(service.connections().at(1).value(QStringLiteral("org")), QStringLiteral("inline-org"));
    service.saveConnections();
    EXPECT_EQ(item(QStringLiteral("integration.B.org")), QStringLiteral("inline-org"));
    for (const QJsonValue& stored : storedList())
        EXPECT_TRUE(stored.toObject().value(QStringLiteral("config")).toObject().isEmpty());
}

TEST_F(IntegrationRegistryTest, EnabledServicesAndLegacyItemsComeBack)
{
    storeList({record("G", T::googleWorkspace, true, S::connected, {{"enabledServices", "calendar,gmail"}}),
               record("P", T::postHog, true, S::connected, {{"host", ""}})});
    store->put(QStringLiteral("app.test.Pellory"), QStringLiteral("postHog.apiKey"), "phc_legacy");
    store->put(QStringLiteral("app.test.Pellory"), QStringLiteral("postHog.host"), "https://legacy.example");
    // The empty "host" is not written to the store, so the record comes back
    // without the key and the legacy item fills it; "apiKey" too.
    auto& service = start();
    EXPECT_EQ(service.connections().at(0).value(QStringLiteral("enabledServices")), QStringLiteral("calendar,gmail"));
    EXPECT_EQ(service.connections().at(1).value(QStringLiteral("apiKey")), QStringLiteral("phc_legacy"));
    EXPECT_EQ(service.connections().at(1).value(QStringLiteral("host")), QStringLiteral("https://legacy.example"));
    EXPECT_TRUE(store->item(QStringLiteral("app.test.Pellory"), QStringLiteral("postHog.apiKey")).has_value());
}

TEST_F(IntegrationRegistryTest, LegacyItemDoesNotFillAKeyPresentWithAnEmptyValue)
{
    IntegrationConnection inline_ = record("P", T::postHog, true);
    inline_.config.insert(QStringLiteral("host"), QString());
    settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{inline_.toJson()});
    store->put(QStringLiteral("app.test.Pellory"), QStringLiteral("postHog.host"), "https://legacy.example");
    auto& service = start();
    EXPECT_TRUE(service.connections().first().config.contains(QStringLiteral("host")));
    EXPECT_EQ(service.connections().first().value(QStringLiteral("host")), QString());
}

TEST_F(IntegrationRegistryTest, AppWideVercelTokenBecomesAConnectionNextToADisconnectedOne)
{
    storeList({record("OLD", T::vercel, false, S::error)});
    token->token = QStringLiteral("vtok");
    auto& service = start();
    ASSERT_EQ(service.connections().size(), 2);
    const IntegrationConnection& added = service.connections().at(1);
    EXPECT_TRUE(added.isConnected);
    EXPECT_EQ(added.status, S::connected);
    EXPECT_EQ(added.label, QStringLiteral("Vercel"));
    EXPECT_TRUE(added.connectedAt.has_value());
    EXPECT_FALSE(added.lastSyncDate.has_value());
    EXPECT_EQ(added.config, (QMap<QString, QString>{{"apiToken", "vtok"}}));
    EXPECT_EQ(added.id.size(), 36);
    EXPECT_EQ(added.id, added.id.toUpper());
    EXPECT_EQ(item(QStringLiteral("integration.") + added.id + QStringLiteral(".apiToken")), QStringLiteral("vtok"));
    EXPECT_EQ(storedList().size(), 2);
    // With a connected Vercel connection the token adds nothing.
    EXPECT_EQ(start().connections().size(), 2);
}

TEST_F(IntegrationRegistryTest, LookupsPickConnectedRecordsFirst)
{
    storeList({record("A", T::vercel, false, S::error), record("B", T::vercel, true), record("C", T::vercel, true),
               record("D", T::stripe, true), record("E", T::sentry, false),
               record("F", T::supabase, false, S::error, {{"serviceRoleKey", "srk"}})});
    auto& service = start();
    EXPECT_EQ(service.connection(T::vercel)->id, QStringLiteral("B"));
    EXPECT_EQ(service.connection(T::sentry)->id, QStringLiteral("E"));
    EXPECT_FALSE(service.connection(T::linear).has_value());
    EXPECT_EQ(service.connectedServiceCount(), 2);
    EXPECT_TRUE(service.isConnected(T::vercel));
    EXPECT_FALSE(service.isConnected(T::sentry));
    EXPECT_EQ(service.connectionsOfType(T::vercel).size(), 3);
    EXPECT_TRUE(service.hasSupabaseServiceRoleKey());
    EXPECT_FALSE(service.hasSupabaseManagementToken());
}

TEST_F(IntegrationRegistryTest, SupabaseKeyTestsUseTheRecordThatConnectionPicks)
{
    storeList({record("F", T::supabase, false, S::error, {{"serviceRoleKey", "srk"}}),
               record("G", T::supabase, true, S::connected, {{"serviceRoleKey", ""}})});
    EXPECT_FALSE(start().hasSupabaseServiceRoleKey());
}

TEST_F(IntegrationRegistryTest, SavingWritesValuesOfConnectedRecordsAndTheListWithoutThem)
{
    auto& service = start();
    storeList({});
    settings.remove(QStringLiteral("integrations.v2"));
    service.storeCredentials(QStringLiteral("X"), {{"a", "1"}, {"b", ""}});
    EXPECT_EQ(item(QStringLiteral("integration.X.a")), QStringLiteral("1"));
    EXPECT_FALSE(item(QStringLiteral("integration.X.b")).has_value());

    store->failAdd(-25293, QStringLiteral("integration.Y.b"));
    EXPECT_THROW(service.storeCredentials(QStringLiteral("Y"), {{"a", "1"}, {"b", "2"}, {"c", "3"}}), KeychainError);
    EXPECT_EQ(item(QStringLiteral("integration.Y.a")), QStringLiteral("1"));
    EXPECT_FALSE(item(QStringLiteral("integration.Y.c")).has_value());
}

TEST_F(IntegrationRegistryTest, ListChangesNotifyAndEqualTextsDoNot)
{
    auto& service = start();
    QSignalSpy name(&service, &IntegrationsService::supabaseProjectNameChanged);
    service.setSupabaseProjectName(QStringLiteral("p"));
    service.setSupabaseProjectName(QStringLiteral("p"));
    EXPECT_EQ(name.count(), 1);
    QSignalSpy stats(&service, &IntegrationsService::stripeStatsChanged);
    service.setStripeStats({});
    service.setStripeStats({});
    EXPECT_EQ(stats.count(), 2);
}
