// Service-account tokens: the JWT, the token exchange, the cache and the
// configuration that feeds them.

#include "FirebaseFixture.h"

#include <QJsonArray>

using namespace pellory;
using namespace pellory::test;
using firebase::FirebaseAuthError;

namespace {

const QString scopes = QStringLiteral(
    "https://www.googleapis.com/auth/cloud-platform https://www.googleapis.com/auth/firebase "
    "https://www.googleapis.com/auth/datastore https://www.googleapis.com/auth/devstorage.read_only "
    "https://www.googleapis.com/auth/identitytoolkit");

} // namespace

class FirebaseTokenTest : public FirebaseFixture {};

TEST_F(FirebaseTokenTest, MintsWithAnRs256JwtTheEndpointVerifies)
{
    configure();
    const QString token = runTask(service->accessToken());
    EXPECT_EQ(token, QStringLiteral("tok-1"));
    EXPECT_EQ(service->cachedToken(), QStringLiteral("tok-1"));
    EXPECT_EQ(service->tokenExpiresAt(), clock.now().addSecs(3600));

    ASSERT_EQ(google.assertions().size(), 1);
    const auto& assertion = google.assertions().first();
    EXPECT_TRUE(assertion.signatureValid);
    EXPECT_EQ(assertion.jwt.count('.'), 2);
    for (const char c : {'+', '/', '='})
        EXPECT_FALSE(assertion.jwt.contains(c)) << c;
    EXPECT_EQ(assertion.header, (QJsonObject{{"alg", "RS256"}, {"typ", "JWT"}}));
    const QJsonObject& claims = assertion.claims;
    EXPECT_EQ(claims.keys(), (QStringList{"aud", "exp", "iat", "iss", "scope"}));
    EXPECT_EQ(claims.value("iss").toString(), QStringLiteral("robot@demo.iam.gserviceaccount.com"));
    EXPECT_EQ(claims.value("aud").toString(), google.tokenUri());
    EXPECT_EQ(claims.value("scope").toString(), scopes);
    EXPECT_EQ(qint64(claims.value("iat").toDouble()), clock.now().toSecsSinceEpoch());
    EXPECT_EQ(claims.value("exp").toDouble() - claims.value("iat").toDouble(), 3600);

    const auto requests = google.requestsTo("/token");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().method, QByteArray("POST"));
    EXPECT_EQ(requests.first().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_TRUE(requests.first().header("Authorization").isEmpty());
    EXPECT_TRUE(requests.first().body.startsWith(
        "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Ajwt-bearer&assertion=ey"));
}

TEST_F(FirebaseTokenTest, ReusesATokenOnlyWhileMoreThanTenMinutesRemain)
{
    configure();
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-1"));
    clock.advance(std::chrono::seconds(3600 - 601));
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-1")); // 601 s left
    EXPECT_EQ(google.requestsTo("/token").size(), 1);
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-2")); // exactly 600 s left
    EXPECT_EQ(google.requestsTo("/token").size(), 2);
}

TEST_F(FirebaseTokenTest, ATokenOfTenMinutesIsStoredButNeverReused)
{
    google.expiresIn = 600;
    configure();
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-1"));
    EXPECT_EQ(service->cachedToken(), QStringLiteral("tok-1"));
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-2"));
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-3"));
}

TEST_F(FirebaseTokenTest, ExpiryIsAlwaysAnHourAfterIssueWhateverTheEndpointGrants)
{
    google.expiresIn = 120;
    configure();
    runTask(service->accessToken());
    const auto& claims = google.assertions().first().claims;
    EXPECT_EQ(claims.value("exp").toDouble() - claims.value("iat").toDouble(), 3600);
}

struct KeyForm {
    const char* name;
    QString (*pem)();
};

class FirebaseKeyFormTest : public FirebaseFixture, public ::testing::WithParamInterface<KeyForm> {};

TEST_P(FirebaseKeyFormTest, EveryKeyFormSigns)
{
    connection = makeConnection(GetParam().pem());
    configure();
    ASSERT_TRUE(service->serviceAccount().has_value());
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-1"));
    ASSERT_EQ(google.assertions().size(), 1);
    EXPECT_TRUE(google.assertions().first().signatureValid);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FirebaseKeyFormTest,
    ::testing::Values(KeyForm{"pkcs8", [] { return firebaseTestKey().pkcs8Pem(); }},
                      KeyForm{"pkcs1", [] { return firebaseTestKey().pkcs1Pem(); }},
                      KeyForm{"crlf", [] { return firebaseTestKey().pkcs8Pem().replace(u'\n', QStringLiteral("\r\n")); }},
                      KeyForm{"oneLine", [] { return firebaseTestKey().pkcs1Pem().remove(u'\n'); }},
                      KeyForm{"paddedTabs", [] { return QStringLiteral("\t ") + firebaseTestKey().pkcs8Pem() + QStringLiteral(" \t"); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadKey {
    const char* name;
    QString (*pem)();
};

class FirebaseBadKeyTest : public FirebaseFixture, public ::testing::WithParamInterface<BadKey> {};

TEST_P(FirebaseBadKeyTest, AnUnusableKeyFailsWithTheKeyTextAndSendsNothing)
{
    connection = makeConnection(GetParam().pem());
    configure();
    EXPECT_EQ(failureOf(service->accessToken()),
              QStringLiteral("Could not parse the private key from the service account."));
    EXPECT_TRUE(google.server.requests().isEmpty());
    EXPECT_FALSE(service->cachedToken().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FirebaseBadKeyTest,
    ::testing::Values(BadKey{"garbled", [] { return QStringLiteral("-----BEGIN PRIVATE KEY-----\nnot*base64!\n-----END PRIVATE KEY-----\n"); }},
                      BadKey{"strayBlank", [] {
                                 QString pem = firebaseTestKey().pkcs8Pem();
                                 pem.insert(pem.indexOf(u'\n') + 20, u' ');
                                 return pem;
                             }},
                      BadKey{"truncated", [] {
                                 const QString pem = firebaseTestKey().pkcs8Pem();
                                 return pem.left(pem.size() / 2) + QStringLiteral("\n-----END PRIVATE KEY-----\n");
                             }},
                      BadKey{"notRsa", [] { return QStringLiteral("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----"); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct TokenRefusal {
    const char* name;
    int status;
    QByteArray body;
    QString text;
};

class FirebaseTokenRefusalTest : public FirebaseFixture, public ::testing::WithParamInterface<TokenRefusal> {};

TEST_P(FirebaseTokenRefusalTest, OnlyA200IsAToken)
{
    const auto& refusal = GetParam();
    google.queueTokenAnswer(Response(refusal.status).header("Content-Type", "application/json").body(refusal.body));
    configure();
    EXPECT_EQ(failureOf(service->accessToken()), refusal.text);
    EXPECT_FALSE(service->cachedToken().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FirebaseTokenRefusalTest,
    ::testing::Values(
        TokenRefusal{"badRequest", 400, R"({"error":"invalid_grant"})",
                     QStringLiteral(R"(Token fetch failed: HTTP 400: {"error":"invalid_grant"})")},
        TokenRefusal{"created", 201, R"({"access_token":"x","expires_in":3600,"token_type":"Bearer"})",
                     QStringLiteral(R"(Token fetch failed: HTTP 201: {"access_token":"x","expires_in":3600,"token_type":"Bearer"})")},
        TokenRefusal{"noContent", 204, "", QStringLiteral("Token fetch failed: HTTP 204: ")},
        TokenRefusal{"notUtf8", 500, "\xff\xfe", QStringLiteral("Token fetch failed: HTTP 500: unknown")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseTokenTest, ATokenAnswerMissingAMemberIsADecodingFailure)
{
    google.queueTokenAnswer(Response::json(200, R"({"access_token":"x","token_type":"Bearer"})"));
    configure();
    EXPECT_TRUE(failureOf(service->accessToken()).contains(u"expires_in"));
    EXPECT_FALSE(service->cachedToken().has_value());
}

TEST_F(FirebaseTokenTest, WithoutAConnectionTheCredentialsAreMissingAndNothingIsSent)
{
    connection.reset();
    EXPECT_EQ(failureOf(service->accessToken()), QStringLiteral("Firebase credentials not configured."));
    // Missing credentials win over an unreadable address.
    EXPECT_EQ(failureOf(service->request(QStringLiteral("::not a url"), "GET")),
              QStringLiteral("Firebase credentials not configured."));
    EXPECT_TRUE(google.server.requests().isEmpty());
}

TEST_F(FirebaseTokenTest, TheAccountIsLoadedFromTheConnectionWhenATokenIsNeeded)
{
    EXPECT_FALSE(service->serviceAccount().has_value());
    EXPECT_EQ(runTask(service->accessToken()), QStringLiteral("tok-1"));
    ASSERT_TRUE(service->serviceAccount().has_value());
    EXPECT_EQ(service->projectId(), QStringLiteral("demo"));
}

TEST_F(FirebaseTokenTest, TheTokenGoesWhenTheAccountOrProjectChangesOrTheConnectionIsRemoved)
{
    configure();
    runTask(service->accessToken());
    ASSERT_TRUE(service->cachedToken().has_value());

    service->configure(*connection); // same account, same project: kept
    EXPECT_EQ(service->cachedToken(), QStringLiteral("tok-1"));

    connection->config.insert(QStringLiteral("projectId"), QStringLiteral("other"));
    service->configure(*connection);
    EXPECT_FALSE(service->cachedToken().has_value());

    runTask(service->accessToken());
    connection = makeConnection(firebaseTestKey().pkcs8Pem(), QStringLiteral("other"));
    connection->config.insert(QStringLiteral("serviceAccountKey"),
                              google.serviceAccountJson(firebaseTestKey().pkcs8Pem(), QStringLiteral("second@demo")));
    service->configure(*connection);
    EXPECT_FALSE(service->cachedToken().has_value());
    EXPECT_EQ(service->serviceAccount()->clientEmail, QStringLiteral("second@demo"));

    runTask(service->accessToken());
    service->forgetConnection();
    EXPECT_FALSE(service->cachedToken().has_value());
    EXPECT_FALSE(service->serviceAccount().has_value());
    EXPECT_TRUE(service->projectId().isEmpty());
}

struct ConfigCase {
    const char* name;
    QMap<QString, QString> config;
    bool keepsAccount;
    QString projectId;
};

class FirebaseConfigureTest : public FirebaseFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(FirebaseConfigureTest, ConfigureReadsProjectAndAccount)
{
    configure();
    ASSERT_TRUE(service->serviceAccount().has_value());
    data::IntegrationConnection other = *connection;
    other.config = GetParam().config;
    service->configure(other);
    EXPECT_EQ(service->projectId(), GetParam().projectId);
    EXPECT_EQ(service->serviceAccount().has_value(), GetParam().keepsAccount);
    EXPECT_FALSE(service->lastError().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Connections, FirebaseConfigureTest,
    ::testing::Values(ConfigCase{"emptyConfig", {}, false, QString()},
                      ConfigCase{"noProjectId", {{"serviceAccountKey", "{}"}}, false, QString()},
                      ConfigCase{"emptyKey", {{"projectId", "p"}, {"serviceAccountKey", ""}}, false, "p"},
                      ConfigCase{"notJson", {{"projectId", "p"}, {"serviceAccountKey", "not json"}}, false, "p"},
                      ConfigCase{"notAnObject", {{"projectId", "p"}, {"serviceAccountKey", "[1,2]"}}, false, "p"},
                      ConfigCase{"noTokenUri",
                                 {{"projectId", "p"},
                                  {"serviceAccountKey",
                                   R"({"type":"t","project_id":"x","private_key_id":"k","private_key":"pk","client_email":"e","client_id":"c","auth_uri":"a","auth_provider_x509_cert_url":"u","client_x509_cert_url":"v"})"}},
                                 false, "p"},
                      ConfigCase{"extraMembers",
                                 {{"projectId", "p"},
                                  {"serviceAccountKey",
                                   R"({"type":"t","project_id":"x","private_key_id":"k","private_key":"pk","client_email":"e","client_id":"c","auth_uri":"a","token_uri":"t","auth_provider_x509_cert_url":"u","client_x509_cert_url":"v","extra":1})"}},
                                 true, "p"}),
    [](const auto& info) { return std::string(info.param.name); });
