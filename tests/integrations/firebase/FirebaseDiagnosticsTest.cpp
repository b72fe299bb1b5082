// The connection diagnostics: the run, its early stops, the probes and the verdict.

#include "FirebaseFixture.h"

#include <QSignalSpy>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::firebase;
using namespace std::chrono_literals;
using Kind = FirebaseDiagnosticCheck::CheckStatus::Kind;

class FirebaseDiagnosticsTest : public FirebaseFixture {
protected:
    void answer(const QByteArray& path, Response response)
    {
        if (!m_answers.contains(path))
            google.server.on(path, [this, path](const FakeHttpServer::Request&) { return m_answers.value(path); });
        m_answers.insert(path, std::move(response));
    }

    void serveHealthyProject()
    {
        answer("/management/v1beta1/projects/demo", Response::json(200, R"({"displayName":"Demo App","state":"ACTIVE"})"));
        answer("/firestore/v1/projects/demo/databases/(default)/documents:listCollectionIds",
               Response::json(200, R"({"collectionIds":["a","b","c","d"]})"));
        answer("/identitytoolkit/v1/projects/demo/accounts:batchGet",
               Response::json(200, R"({"users":[{"localId":"1"},{"localId":"2"}],"nextPageToken":"x"})"));
        answer("/hosting/v1beta1/projects/demo/sites",
               Response::json(200, R"({"sites":[{"name":"s0"},{"name":"s1","defaultUrl":"https://one.web.app"},{"name":"s2","defaultUrl":"https://two.web.app"},{"name":"s3","defaultUrl":"https://three.web.app"}]})"));
        answer("/functions/v2/projects/demo/locations/-/functions",
               Response::json(200, R"({"functions":[{"state":"ACTIVE"},{"state":"DEPLOYING"}]})"));
        answer("/storage/storage/v1/b", Response::json(200, R"({"items":[{"name":"demo.appspot.com"}]})"));
        answer("/rules/v1/projects/demo/releases", Response::json(200, R"({"releases":[{"name":"projects/demo/releases/cloud.firestore"}]})"));
        answer("/rtdb/demo/.json", Response::json(200, R"({"users":true})"));
    }

    const FirebaseDiagnosticCheck& check(const char* id) const
    {
        for (const auto& c : service->diagnosticChecks())
            if (c.id == QLatin1StringView(id))
                return c;
        static FirebaseDiagnosticCheck none;
        ADD_FAILURE() << "no check " << id;
        return none;
    }

private:
    QMap<QByteArray, Response> m_answers;
};

TEST_F(FirebaseDiagnosticsTest, AHealthyProjectPassesAllTenChecks)
{
    serveHealthyProject();
    runTask(service->runDiagnostics());
    EXPECT_EQ(service->diagnosticSummary(), QStringLiteral("✅ All 10 checks passed — ready to use"));
    EXPECT_FALSE(service->isDiagnosing());
    const auto& checks = service->diagnosticChecks();
    ASSERT_EQ(checks.size(), 10);
    QStringList ids;
    for (const auto& c : checks) {
        ids.append(c.id);
        EXPECT_EQ(c.status.kind, Kind::passed) << c.id.toStdString();
        EXPECT_TRUE(c.durationMs.has_value()) << c.id.toStdString();
    }
    EXPECT_EQ(ids, (QStringList{"credentials", "token", "project", "firestore", "auth", "hosting", "functions", "storage", "rules", "rtdb"}));
    EXPECT_EQ(check("credentials").status.text, QStringLiteral("Client email: robot@demo.iam.gserviceaccount.com"));
    EXPECT_TRUE(check("token").status.text.startsWith(u"Access token valid · expires "));
    EXPECT_EQ(check("project").status.text, QStringLiteral("'Demo App' — ACTIVE"));
    EXPECT_EQ(check("firestore").status.text, QStringLiteral("4 collections: a, b, c…"));
    EXPECT_EQ(check("auth").status.text, QStringLiteral("2+ users returned (sample)"));
    EXPECT_EQ(check("hosting").status.text, QStringLiteral("4 sites: https://one.web.app, https://two.web.app"));
    EXPECT_EQ(check("functions").status.text, QStringLiteral("2 functions: 1 active"));
    EXPECT_EQ(check("storage").status.text, QStringLiteral("1 bucket: demo.appspot.com"));
    EXPECT_EQ(check("rules").status.text, QStringLiteral("1 release · Firestore ruleset active"));
    EXPECT_EQ(check("rtdb").status.text, QStringLiteral("1 top-level key in root"));
    EXPECT_TRUE(check("rtdb").isOptional);
    EXPECT_EQ(check("rtdb").endpoint, QStringLiteral("demo-default-rtdb.firebaseio.com"));
    EXPECT_EQ(check("firestore").endpoint, QStringLiteral("127.0.0.1/v1 — listCollectionIds"));
    // The probes ask for samples only.
    const auto storage = google.requestsTo("/storage/storage/v1/b");
    ASSERT_EQ(storage.size(), 1);
    EXPECT_EQ(storage.first().query(), QByteArray("project=demo&maxResults=10"));
    const auto firestore = google.requestsTo("/firestore/v1/projects/demo/databases/(default)/documents:listCollectionIds");
    EXPECT_EQ(firestore.first().body, QByteArray(R"({"pageSize":20})"));
}

struct RealtimeCase {
    const char* name;
    Response answer;
    Kind kind;
    QString text;
    QString summary;
};

class FirebaseRealtimeProbeTest : public FirebaseDiagnosticsTest, public ::testing::WithParamInterface<RealtimeCase> {};

TEST_P(FirebaseRealtimeProbeTest, TheOptionalCheckNeverFailsTheRun)
{
    serveHealthyProject();
    answer("/rtdb/demo/.json", GetParam().answer);
    runTask(service->runDiagnostics());
    EXPECT_EQ(check("rtdb").status.kind, GetParam().kind);
    EXPECT_EQ(check("rtdb").status.text, GetParam().text);
    EXPECT_EQ(service->diagnosticSummary(), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FirebaseRealtimeProbeTest,
    ::testing::Values(
        RealtimeCase{"notFound", Response::json(404, "{}"), Kind::passed, QStringLiteral("RTDB not enabled for this project"),
                     QStringLiteral("✅ All 10 checks passed — ready to use")},
        RealtimeCase{"emptyDatabase", Response::json(200, "null"), Kind::passed, QStringLiteral("0 top-level keys in root"),
                     QStringLiteral("✅ All 10 checks passed — ready to use")},
        RealtimeCase{"unauthorised", Response::json(401, R"({"error":"Permission denied"})"), Kind::failed, QStringLiteral("HTTP 401"),
                     QStringLiteral("✅ All 9 checks passed — ready to use")},
        RealtimeCase{"slow", Response(200).pause(3s).body("{}"), Kind::skipped, QString(),
                     QStringLiteral("✅ All 9 checks passed (1 skipped) — ready to use")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseDiagnosticsTest, RequiredFailuresAreNamedInListOrder)
{
    serveHealthyProject();
    answer("/firestore/v1/projects/demo/databases/(default)/documents:listCollectionIds", Response::json(403, R"({"error":"denied"})"));
    runTask(service->runDiagnostics());
    EXPECT_EQ(service->diagnosticSummary(), QStringLiteral("❌ 1 check failed: Firestore"));
    EXPECT_EQ(check("firestore").status.text, QStringLiteral("Firebase API error 403: denied"));

    answer("/functions/v2/projects/demo/locations/-/functions", Response::json(200, R"({"functions":[{"state":"FAILED"},{"state":"ACTIVE"}]})"));
    runTask(service->runDiagnostics());
    EXPECT_EQ(service->diagnosticSummary(), QStringLiteral("❌ 2 checks failed: Firestore, Cloud Functions"));
    EXPECT_EQ(check("functions").status.text, QStringLiteral("2 functions: 1 active, 1 failed"));
}

TEST_F(FirebaseDiagnosticsTest, WithoutCredentialsEverythingElseIsSkipped)
{
    connection.reset();
    runTask(service->runDiagnostics());
    EXPECT_EQ(service->diagnosticSummary(), QStringLiteral("❌ Credentials invalid — check your service account key."));
    EXPECT_EQ(check("credentials").status,
              FirebaseDiagnosticCheck::CheckStatus::failed(
                  QStringLiteral("Service account JSON is missing or could not be parsed. Paste the full JSON key file.")));
    for (const auto& c : service->diagnosticChecks().mid(1)) {
        EXPECT_EQ(c.status.kind, Kind::skipped);
        EXPECT_FALSE(c.durationMs.has_value());
    }
    EXPECT_EQ(check("rtdb").endpoint, QStringLiteral("-default-rtdb.firebaseio.com"));
    EXPECT_TRUE(google.server.requests().isEmpty());
}

TEST_F(FirebaseDiagnosticsTest, ARefusedTokenSkipsTheEightProbes)
{
    google.queueTokenAnswer(Response::json(400, R"({"error":"invalid_grant"})"));
    runTask(service->runDiagnostics());
    EXPECT_EQ(service->diagnosticSummary(),
              QStringLiteral("❌ Token mint failed — verify the private key in your service account JSON."));
    EXPECT_EQ(check("credentials").status.kind, Kind::passed);
    EXPECT_EQ(check("token").status.text, QStringLiteral(R"(Token fetch failed: HTTP 400: {"error":"invalid_grant"})"));
    for (const auto& c : service->diagnosticChecks().mid(2))
        EXPECT_EQ(c.status.kind, Kind::skipped) << c.id.toStdString();
    EXPECT_EQ(google.server.requests().size(), 1);
}

TEST_F(FirebaseDiagnosticsTest, TheProbesRunTogetherAndChangeTogether)
{
    serveHealthyProject();
    answer("/hosting/v1beta1/projects/demo/sites", Response(200).pause(300ms).body("{}"));
    QList<QList<Kind>> seen;
    QObject::connect(service.get(), &FirebaseService::diagnosticsChanged, [&] {
        QList<Kind> kinds;
        for (const auto& c : service->diagnosticChecks().mid(2))
            kinds.append(c.status.kind);
        if (kinds.size() == 8)
            seen.append(kinds);
    });
    runTask(service->runDiagnostics());
    const QList<Kind> allRunning(8, Kind::running);
    ASSERT_TRUE(seen.contains(allRunning));
    // From all running the next distinct state has no check left running.
    const qsizetype at = seen.lastIndexOf(allRunning);
    ASSERT_LT(at + 1, seen.size());
    for (qsizetype i = at + 1; i < seen.size(); ++i)
        EXPECT_FALSE(seen.at(i).contains(Kind::running) && seen.at(i).contains(Kind::passed));
    EXPECT_EQ(check("hosting").status.text, QStringLiteral("Hosting API reachable"));
}

TEST_F(FirebaseDiagnosticsTest, ASecondRunDuringOneReturnsAtOnce)
{
    serveHealthyProject();
    answer("/rtdb/demo/.json", Response(200).pause(200ms).body("{}"));
    auto first = service->runDiagnostics();
    ASSERT_TRUE(service->isDiagnosing());
    const auto checks = service->diagnosticChecks();
    QSignalSpy changes(service.get(), &FirebaseService::diagnosticsChanged);
    runTask(service->runDiagnostics());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(service->diagnosticChecks(), checks);
    EXPECT_TRUE(service->isDiagnosing());
    runTask(std::move(first));
    EXPECT_FALSE(service->isDiagnosing());
    EXPECT_TRUE(service->diagnosticSummary().has_value());
}

TEST_F(FirebaseDiagnosticsTest, EditingTheKeyThenRunningTestsTheNewKey)
{
    serveHealthyProject();
    runTask(service->runDiagnostics());
    ASSERT_EQ(check("token").status.kind, Kind::passed);
    const TestRsaKey stranger(1024);
    connection = makeConnection(stranger.pkcs8Pem());
    runTask(service->runDiagnostics());
    // The fake verifies against the test key, so the stranger's JWT is refused.
    EXPECT_EQ(check("token").status.kind, Kind::failed);
    EXPECT_FALSE(google.assertions().last().signatureValid);
}

TEST_F(FirebaseDiagnosticsTest, UpdateCheckIgnoresUnknownIdsAndKeepsAnEarlierDuration)
{
    connection.reset();
    runTask(service->runDiagnostics());
    const auto before = service->diagnosticChecks();
    service->updateCheck("nope", FirebaseDiagnosticCheck::CheckStatus::passed("x"), 5);
    EXPECT_EQ(service->diagnosticChecks(), before);
    service->updateCheck("token", FirebaseDiagnosticCheck::CheckStatus::running(), 7);
    service->updateCheck("token", FirebaseDiagnosticCheck::CheckStatus::passed("y"));
    EXPECT_EQ(check("token").durationMs, 7);
    EXPECT_EQ(check("token").status.text, QStringLiteral("y"));
}
