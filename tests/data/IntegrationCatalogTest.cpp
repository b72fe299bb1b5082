// The integration catalogue, the connection record's stored form, and the
// integration data records with their display rules and formatters.

#include "core/json/Json.h"
#include "data/integrations/IntegrationCatalog.h"
#include "data/integrations/IntegrationConnection.h"
#include "data/integrations/IntegrationData.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::data;

TEST(IntegrationCatalogTest, FourteenTypesInOrderWithTheirFixedTexts)
{
    struct Row {
        const char* raw;
        const char* name;
        const char* icon;
        int fieldCount;
    };
    const Row rows[] = {
        {"supabase", "Supabase", "cylinder.split.1x2.fill", 4},
        {"linear", "Linear", "arrow.triangle.pull", 1},
        {"slack", "Slack", "message.badge.filled.fill", 2},
        {"stripe", "Stripe", "creditcard.fill", 2},
        {"postHog", "PostHog", "chart.line.uptrend.xyaxis", 2},
        {"sentry", "Sentry", "exclamationmark.shield.fill", 4},
        {"notion", "Notion", "doc.text.fill", 1},
        {"vercel", "Vercel", "triangle.fill", 1},
        {"railway", "Railway", "train.side.front.car", 1},
        {"render", "Render", "cloud.fill", 1},
        {"netlify", "Netlify", "network", 1},
        {"firebase", "Firebase", "flame.fill", 2},
        {"googleWorkspace", "Google Workspace", "envelope.fill", 0},
        {"obsidian", "Obsidian", "book.closed.fill", 2},
    };
    const QList<IntegrationType>& all = allIntegrationTypes();
    ASSERT_EQ(all.size(), 14);
    for (int i = 0; i < 14; ++i) {
        const IntegrationType type = all.at(i);
        EXPECT_EQ(rawValue(type), QString::fromLatin1(rows[i].raw));
        EXPECT_EQ(displayName(type), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(iconName(type), QString::fromLatin1(rows[i].icon));
        EXPECT_EQ(setupFields(type).size(), rows[i].fieldCount) << rows[i].raw;
        EXPECT_EQ(integrationTypeFromRaw(rawValue(type)), type);
        EXPECT_FALSE(summary(type).isEmpty());
        EXPECT_FALSE(setupHelpText(type).isEmpty());
    }
    EXPECT_FALSE(integrationTypeFromRaw(u"posthog").has_value());
    EXPECT_FALSE(integrationTypeFromRaw(u"GoogleWorkspace").has_value());
    EXPECT_EQ(summary(IntegrationType::googleWorkspace),
              QStringLiteral("Gmail, Calendar, Drive, Sheets, and Docs \u2014 all in one place"));
    EXPECT_EQ(summary(IntegrationType::stripe), QStringLiteral("View MRR, recent transactions, subscription health"));
}

TEST(IntegrationCatalogTest, SetupFieldsCarryTheirKeysAndFlags)
{
    const auto supabase = setupFields(IntegrationType::supabase);
    EXPECT_EQ(supabase.at(0), (IntegrationSetupField{"projectUrl", "Project URL", supabase.at(0).placeholder, false, true, false}));
    EXPECT_EQ(supabase.at(3).key, QStringLiteral("managementToken"));
    EXPECT_EQ(supabase.at(3).label, QStringLiteral("Management API Token (optional)"));
    EXPECT_TRUE(supabase.at(3).isSecret);
    EXPECT_FALSE(supabase.at(3).isRequired);
    const auto sentry = setupFields(IntegrationType::sentry);
    EXPECT_EQ(sentry.at(1), (IntegrationSetupField{"org", "Organization Slug", "my-org", false, true, false}));
    EXPECT_EQ(sentry.at(3).label, QStringLiteral("Host (self-hosted, optional)"));
    const auto render = setupFields(IntegrationType::render);
    EXPECT_EQ(render.at(0).key, QStringLiteral("apiToken"));
    EXPECT_EQ(render.at(0).label, QStringLiteral("API Key"));
    const auto obsidian = setupFields(IntegrationType::obsidian);
    EXPECT_EQ(obsidian.at(0), (IntegrationSetupField{"vaultPath", "Vault Folder", "Select your vault...", false, true, true}));
    EXPECT_EQ(obsidian.at(1), (IntegrationSetupField{"marrowbyApiKey", "Marrowby API Key (optional)",
                                                     "Bearer token if auth is enabled", true, false, false}));
    const auto firebase = setupFields(IntegrationType::firebase);
    EXPECT_EQ(firebase.at(1), (IntegrationSetupField{"serviceAccountKey", "Service Account Key (JSON)", "Paste JSON key...",
                                                     true, true, false}));
    int filePickers = 0;
    for (IntegrationType type : allIntegrationTypes()) {
        for (const auto& field : setupFields(type))
            filePickers += field.isFilePicker ? 1 : 0;
    }
    EXPECT_EQ(filePickers, 1);
}

TEST(IntegrationCatalogTest, HelpTextsAndColours)
{
    EXPECT_EQ(setupHelpText(IntegrationType::linear),
              QStringLiteral("Create an API key in Linear \u2192 Settings \u2192 API \u2192 Personal API Keys."));
    EXPECT_EQ(setupHelpText(IntegrationType::googleWorkspace),
              QStringLiteral("Click Connect to sign in with your Google account. No setup required."));
    EXPECT_EQ(setupHelpText(IntegrationType::slack),
              QStringLiteral("Create a Slack app at api.slack.com, add 'channels:read' scope, and install it to your workspace."));
    EXPECT_TRUE(brandColor(IntegrationType::notion).isAdaptive());
    EXPECT_TRUE(brandColor(IntegrationType::vercel).isAdaptive());
    EXPECT_NE(brandColor(IntegrationType::vercel).resolved(true), brandColor(IntegrationType::vercel).resolved(false));
    const BrandColor firebase = brandColor(IntegrationType::firebase);
    ASSERT_FALSE(firebase.isAdaptive());
    EXPECT_EQ(firebase.resolved(true), firebase.resolved(false));
    EXPECT_FLOAT_EQ(firebase.fixed->redF(), 1.0f);
    EXPECT_NEAR(firebase.fixed->greenF(), 0.6, 0.002);
    EXPECT_FLOAT_EQ(firebase.fixed->blueF(), 0.0f);
}

TEST(IntegrationCatalogTest, StatusAndErrorTexts)
{
    for (auto status : {IntegrationStatus::disconnected, IntegrationStatus::connecting, IntegrationStatus::connected,
                        IntegrationStatus::error})
        EXPECT_EQ(integrationStatusFromRaw(rawValue(status)), status);
    EXPECT_FALSE(integrationStatusFromRaw(u"Connected").has_value());
    EXPECT_STREQ(IntegrationError::invalidConfig().what(), "Invalid configuration.");
    EXPECT_STREQ(IntegrationError::connectionFailed().what(), "Connection failed.");
    EXPECT_STREQ(IntegrationError::custom(QString()).what(), "");
    EXPECT_EQ(IntegrationError::custom(QStringLiteral("Vault setup failed")).description(), QStringLiteral("Vault setup failed"));
}

TEST(IntegrationConnectionTest, StoredFormLeavesAbsentDatesOutAndRoundTrips)
{
    IntegrationConnection connection;
    connection.id = QStringLiteral("ABC");
    connection.type = IntegrationType::googleWorkspace;
    connection.displayName = QStringLiteral("Google Workspace");
    connection.label = QStringLiteral("Work");
    connection.status = IntegrationStatus::connecting;
    const QJsonObject json = connection.toJson();
    EXPECT_FALSE(json.contains(QStringLiteral("connectedAt")));
    EXPECT_FALSE(json.contains(QStringLiteral("lastSyncDate")));
    EXPECT_EQ(json.value(QStringLiteral("type")).toString(), QStringLiteral("googleWorkspace"));
    EXPECT_TRUE(json.value(QStringLiteral("config")).toObject().isEmpty());
    EXPECT_EQ(json::decode<IntegrationConnection>(json), connection);

    connection.connectedAt = QDateTime::fromString(QStringLiteral("2001-01-01T00:01:40.250Z"), Qt::ISODateWithMs);
    connection.config.insert(QStringLiteral("enabledServices"), QStringLiteral("calendar,gmail"));
    const QJsonObject dated = connection.toJson();
    EXPECT_DOUBLE_EQ(dated.value(QStringLiteral("connectedAt")).toDouble(), 100.25);
    EXPECT_EQ(json::decode<IntegrationConnection>(dated), connection);
}

TEST(IntegrationConnectionTest, RecordsThatDoNotDecode)
{
    const QByteArray good = R"({"id":"A","type":"stripe","displayName":"Stripe","label":"L","isConnected":true,
        "connectedAt":null,"config":{},"status":"connected","extra":1})";
    EXPECT_NO_THROW((void)json::decode<IntegrationConnection>(good));
    const char* bad[] = {
        R"({"id":"A","type":"stripe","displayName":"S","label":"L","isConnected":true,"config":{},"status":"Connected"})",
        R"({"id":"A","type":"Stripe","displayName":"S","label":"L","isConnected":true,"config":{},"status":"connected"})",
        R"({"id":"A","type":"stripe","displayName":"S","label":"L","isConnected":true,"config":{"k":1},"status":"connected"})",
        R"({"id":"A","type":"stripe","displayName":"S","label":"L","isConnected":"yes","config":{},"status":"connected"})",
        R"({"id":"A","type":"stripe","displayName":"S","label":null,"isConnected":true,"config":{},"status":"connected"})",
        R"({"type":"stripe","displayName":"S","label":"L","isConnected":true,"config":{},"status":"connected"})",
    };
    for (const char* text : bad)
        EXPECT_THROW((void)json::decode<IntegrationConnection>(QByteArray(text)), json::DecodeError) << text;
}

// Stored dates are numbers of seconds since 2001; one that names no moment
// fails the record instead of becoming some date.
TEST(IntegrationConnectionTest, DateNumbersBeyondTheRangeOfDatesFail)
{
    struct Case {
        QByteArray json;
        QString message;
    };
    const QByteArray head = R"({"id":"A","type":"stripe","displayName":"S","label":"L","isConnected":true,"config":{},)"
                            R"("status":"connected",)";
    const Case cases[] = {
        {head + R"("connectedAt":1e300})", QStringLiteral("Cannot decode date: 1e+300")},
        {head + R"("lastSyncDate":-1e300})", QStringLiteral("Cannot decode date: -1e+300")},
    };
    for (const auto& c : cases) {
        try {
            (void)json::decode<IntegrationConnection>(c.json);
            ADD_FAILURE() << c.json.toStdString();
        } catch (const json::DecodeError& error) {
            EXPECT_EQ(error.kind(), json::DecodeErrorKind::DataCorrupted) << c.json.toStdString();
            EXPECT_EQ(error.message(), c.message);
        }
    }
    const auto negative = json::decode<IntegrationConnection>(head + R"("connectedAt":-3600.5})");
    EXPECT_EQ(negative.connectedAt, QDateTime(QDate(2000, 12, 31), QTime(22, 59, 59, 500), Qt::UTC));

    const QByteArray cycle = R"({"id":"c","number":3,"startsAt":0,"endsAt":9e300,"issueCount":1,"completedIssueCount":0})";
    EXPECT_THROW((void)json::decode<LinearCycle>(cycle), json::DecodeError);
}

TEST(IntegrationDataTest, SizeAndMoneyFormatters)
{
    const auto limit = [](std::optional<qint64> n) {
        SupabaseBucket bucket;
        bucket.fileSizeLimit = n;
        return bucket.formattedSizeLimit();
    };
    EXPECT_EQ(limit(1023), QStringLiteral("1023 B"));
    EXPECT_EQ(limit(1024), QStringLiteral("1 KB"));
    EXPECT_EQ(limit(1048575), QStringLiteral("1023 KB"));
    EXPECT_EQ(limit(1048576), QStringLiteral("1 MB"));
    EXPECT_EQ(limit(1572864), QStringLiteral("2 MB"));
    EXPECT_EQ(limit(52428800), QStringLiteral("50 MB"));
    EXPECT_FALSE(limit(std::nullopt).has_value());
    EXPECT_EQ(formatByteCount(1572864), QStringLiteral("1 MB"));
    EXPECT_EQ(formatByteCount(2047), QStringLiteral("1 KB"));
    EXPECT_EQ(formatByteCount(-5), QStringLiteral("-5 B"));
    EXPECT_EQ(formatCurrencyCents(0), QStringLiteral("$0"));
    EXPECT_EQ(formatCurrencyCents(123456), QStringLiteral("$1.2k"));
    EXPECT_EQ(formatCurrencyCents(100000), QStringLiteral("$1.0k"));
    EXPECT_EQ(formatCurrencyCents(99999), QStringLiteral("$1000"));
    EXPECT_EQ(formatCurrencyCents(-2500), QStringLiteral("$-25"));
}

TEST(IntegrationDataTest, DisplayRules)
{
    LinearIssue issue;
    const QStringList labels{"No priority", "Urgent", "High", "Medium", "Low", "Unknown"};
    for (int p = 0; p <= 5; ++p) {
        issue.priority = p;
        EXPECT_EQ(issue.priorityLabel(), labels.at(p));
    }
    issue.priority = -1;
    EXPECT_EQ(issue.priorityLabel(), QStringLiteral("Unknown"));
    using R = DisplayColor::Role;
    for (auto [p, role] : {std::pair{1, R::hvDanger}, std::pair{2, R::systemOrange}, std::pair{3, R::hvWarning},
                           std::pair{4, R::secondaryForeground}, std::pair{0, R::secondaryForeground}}) {
        issue.priority = p;
        EXPECT_EQ(issue.priorityColor().role, role) << p;
    }
    SupabaseColumn column;
    column.type = QStringLiteral("object");
    const DisplayColor objectColour = column.typeColor();
    column.type = QStringLiteral("string");
    EXPECT_EQ(column.typeColor(), objectColour);
    column.type = QStringLiteral("boolean");
    EXPECT_EQ(column.typeColor().role, R::hvWarning);
    column.type = QStringLiteral("integer");
    EXPECT_EQ(column.typeColor(), DisplayColor::rgb(0.3, 0.6, 1.0));
    SupabaseServiceHealth health{QStringLiteral("Auth"), QStringLiteral("active_healthy")};
    EXPECT_EQ(health.iconName(), QStringLiteral("circle"));
    EXPECT_EQ(health.statusColor().role, R::secondaryForeground);
    health = {QStringLiteral("realtime"), QStringLiteral("ACTIVE_HEALTHY")};
    EXPECT_EQ(health.iconName(), QStringLiteral("bolt.fill"));
    EXPECT_EQ(health.statusColor().role, R::hvSuccess);
}

TEST(IntegrationDataTest, SupabaseRecordsDecodeByTheirRules)
{
    const auto bucket = json::decode<SupabaseBucket>(QByteArray(
        R"({"id":"b","name":"avatars","public":true,"file_size_limit":null,"created_at":"2024-05-01T12:30:45.123Z","updated_at":"2024-05-01T12:30:45Z"})"));
    EXPECT_FALSE(bucket.fileSizeLimit.has_value());
    EXPECT_EQ(bucket.createdAt, QDateTime::fromString(QStringLiteral("2024-05-01T12:30:45.123Z"), Qt::ISODateWithMs));
    EXPECT_EQ(bucket.updatedAt, QDateTime::fromString(QStringLiteral("2024-05-01T12:30:45Z"), Qt::ISODate));
    EXPECT_THROW((void)json::decode<SupabaseBucket>(QByteArray(
                     R"({"id":"b","name":"n","created_at":"2024-05-01T12:30:45Z","updated_at":"2024-05-01T12:30:45Z"})")),
                 json::DecodeError);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const auto dated = json::decode<SupabaseBucket>(QByteArray(
        R"({"id":"b","name":"n","public":false,"created_at":"2024-05-01","updated_at":"2024-05-01T12:30:45Z"})"));
    EXPECT_GE(dated.createdAt, before);
    EXPECT_THROW((void)json::decode<SupabaseBucket>(QByteArray(
                     R"({"id":"b","name":"n","public":false,"created_at":12,"updated_at":"2024-05-01T12:30:45Z"})")),
                 json::DecodeError);
    const auto users = json::decode<SupabaseUserListResponse>(QByteArray(
        R"({"users":[{"id":"u","created_at":"2024-05-01T00:00:00Z","app_metadata":{"provider":"email"}}]})"));
    EXPECT_FALSE(users.total.has_value());
    ASSERT_EQ(users.users.size(), 1);
    EXPECT_EQ(users.users.first().appMetadata->provider, QStringLiteral("email"));
    EXPECT_THROW((void)json::decode<SupabaseUserListResponse>(QByteArray(R"({"total":3})")), json::DecodeError);
}

TEST(IntegrationDataTest, SchemaEqualityIsOrderSensitive)
{
    SupabaseTableSchema a{QStringLiteral("t"), std::nullopt, {}, {QStringLiteral("a"), QStringLiteral("b")}};
    SupabaseTableSchema b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.requiredColumns = {QStringLiteral("b"), QStringLiteral("a")};
    EXPECT_NE(a, b);
    b = a;
    b.description = QString();
    EXPECT_NE(a, b);
}
