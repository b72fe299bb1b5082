// The section loads: what each request asks for, what lands in the state,
// and what each kind of failure keeps or empties.

#include "FirebaseFixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QUrlQuery>

#include <functional>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::firebase;
using namespace std::chrono_literals;

class FirebaseLoadsTest : public FirebaseFixture {
protected:
    FirebaseLoadsTest() { configure(); }

    // The current answer for `path`; later calls replace it.
    void answer(const QByteArray& path, Response response)
    {
        if (!m_answers.contains(path))
            google.server.on(path, [this, path](const FakeHttpServer::Request&) { return m_answers.value(path); });
        m_answers.insert(path, std::move(response));
    }

    static QByteArray usersPage(int first, int count, const QString& token = {})
    {
        QJsonArray users;
        for (int i = 0; i < count; ++i)
            users.append(QJsonObject{{"localId", QStringLiteral("u%1").arg(first + i)}, {"emailVerified", i % 2 == 0}});
        QJsonObject page{{"users", users}};
        if (!token.isEmpty())
            page.insert("nextPageToken", token);
        return QJsonDocument(page).toJson(QJsonDocument::Compact);
    }

    // Serves `total` users in pages of 1000 with tokens "p1", "p2", ...
    void serveUsers(int total)
    {
        m_totalUsers = total;
        if (m_servingUsers)
            return;
        m_servingUsers = true;
        google.server.on("/identitytoolkit/v1/projects/demo/accounts:batchGet", [this](const FakeHttpServer::Request& request) {
            const int total = m_totalUsers;
            const QUrlQuery query(QString::fromLatin1(request.query()));
            const int page = query.hasQueryItem("nextPageToken") ? query.queryItemValue("nextPageToken").mid(1).toInt() : 0;
            const int first = page * 1000;
            const int count = std::clamp(total - first, 0, 1000);
            const bool more = first + count < total;
            return Response::json(200, usersPage(first, count, more ? QStringLiteral("p%1").arg(page + 1) : QString()));
        });
    }

    static qsizetype pageTokenRequests(const QList<FakeHttpServer::Request>& requests)
    {
        return std::count_if(requests.cbegin(), requests.cend(), [](const auto& r) { return r.query().contains("nextPageToken"); });
    }

private:
    QMap<QByteArray, Response> m_answers;
    int m_totalUsers = 0;
    bool m_servingUsers = false;
};

// ---- users ----

TEST_F(FirebaseLoadsTest, UsersArePagedThreeTimesAtMost)
{
    for (const auto& [total, kept] : {std::pair{2500, 2500}, std::pair{3500, 3000}}) {
        SCOPED_TRACE(total);
        serveUsers(total);
        const auto before = google.requestsTo("/identitytoolkit/v1/projects/demo/accounts:batchGet").size();
        runTask(service->loadAuthUsers());
        const auto requests = google.requestsTo("/identitytoolkit/v1/projects/demo/accounts:batchGet").mid(before);
        EXPECT_EQ(requests.size(), 3);
        EXPECT_EQ(QUrlQuery(QString::fromLatin1(requests.first().query())).queryItemValue("maxResults"), QStringLiteral("1000"));
        EXPECT_EQ(service->authUsers().size(), kept);
        EXPECT_EQ(service->authSummary().totalUsers, kept);
        EXPECT_EQ(service->authSummary().emailVerifiedCount, kept / 2);
        EXPECT_EQ(service->authSummary().providerBreakdown.value("password"), kept);
        EXPECT_FALSE(service->isLoadingAuth());
    }
}

TEST_F(FirebaseLoadsTest, APageTokenReachesTheServiceIntact)
{
    const QString token = QStringLiteral("a+b/c=&d#e f");
    google.server.on("/identitytoolkit/v1/projects/demo/accounts:batchGet", [&](const FakeHttpServer::Request& request) {
        const QUrlQuery query(QString::fromLatin1(request.query()));
        if (!query.hasQueryItem("nextPageToken"))
            return Response::json(200, usersPage(0, 2, token));
        return Response::json(200, usersPage(2, 1));
    });
    runTask(service->loadAuthUsers());
    const auto requests = google.requestsTo("/identitytoolkit/v1/projects/demo/accounts:batchGet");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(QUrlQuery(QString::fromLatin1(requests.at(1).query())).queryItemValue("nextPageToken", QUrl::FullyDecoded), token);
    EXPECT_EQ(service->authUsers().size(), 3);
}

TEST_F(FirebaseLoadsTest, ALaterUsersPageFailingDropsTheEarlierPages)
{
    serveUsers(1500);
    runTask(service->loadAuthUsers());
    ASSERT_EQ(service->authUsers().size(), 1500);
    // A second project whose second page fails.
    connection->config.insert("projectId", "second");
    configure();
    google.server.on("/identitytoolkit/v1/projects/second/accounts:batchGet", [](const FakeHttpServer::Request& request) {
        if (request.query().contains("nextPageToken"))
            return Response::json(403, R"({"error":"no more"})");
        return Response::json(200, usersPage(0, 1000, QStringLiteral("p1")));
    });
    runTask(service->loadAuthUsers());
    EXPECT_EQ(service->authUsers().size(), 1500);
    EXPECT_EQ(service->authSummary().totalUsers, 1500);
    EXPECT_EQ(service->lastError(), QStringLiteral("Firebase API error 403: no more"));
    EXPECT_FALSE(service->isLoadingAuth());
}

TEST_F(FirebaseLoadsTest, TheSummaryCountsProvidersVerifiedDisabledAndRecentSignIns)
{
    const qint64 now = clock.now().toMSecsSinceEpoch();
    const QByteArray page = QStringLiteral(R"({"users":[
        {"localId":"a","emailVerified":true,"disabled":true,"lastLoginAt":"%1",
         "providerUserInfo":[{"providerId":"google.com","email":"a@x"},{"providerId":"github.com"},{"email":"no-id"}]},
        {"localId":"b","lastLoginAt":"%2","providerUserInfo":[]},
        {"localId":"c","lastLoginAt":" %1"},
        {"localId":"d","lastLoginAt":"%1x"},
        {"email":"no-local-id"}]})")
                                .arg(now - 6 * 86400000LL)
                                .arg(now - 8 * 86400000LL)
                                .toUtf8();
    google.server.on("/identitytoolkit/v1/projects/demo/accounts:batchGet", Response::json(200, page));
    runTask(service->loadAuthUsers());
    const FirebaseAuthSummary& s = service->authSummary();
    EXPECT_EQ(s.totalUsers, 4);
    EXPECT_EQ(s.emailVerifiedCount, 1);
    EXPECT_EQ(s.disabledCount, 1);
    EXPECT_EQ(s.recentlyActive, 1);
    EXPECT_FALSE(s.mfaEnabled);
    EXPECT_EQ(s.providerBreakdown, (QMap<QString, qint64>{{"google.com", 1}, {"github.com", 1}, {"password", 3}}));
    ASSERT_TRUE(service->authUsers().first().providerUserInfo.has_value());
    EXPECT_EQ(service->authUsers().first().providerUserInfo->size(), 2);
}

// ---- Firestore ----

TEST_F(FirebaseLoadsTest, CollectionsKeepTheirListedOrderWhenSamplesFinishOutOfOrder)
{
    answer("/firestore/v1/projects/demo/databases/(default)/documents:listCollectionIds",
           Response::json(200, R"({"collectionIds":["slow","mid","fast","empty"],"nextPageToken":"ignored"})"));
    answer("/firestore/v1/projects/demo/databases/(default)/documents/slow",
           Response(200).pause(400ms).header("Content-Type", "application/json").body(R"({"documents":[
             {"name":"x/slow/1","fields":{"f1":{},"f2":{},"f3":{},"f4":{},"f5":{},"f6":{}},"updateTime":"2026-03-01T10:00:00Z"},
             {"name":"x/slow/2","updateTime":"2026-03-02T10:00:00.123456789Z"}]})"));
    answer("/firestore/v1/projects/demo/databases/(default)/documents/mid",
           Response(200).pause(150ms).header("Content-Type", "application/json").body(R"({"documents":[{"name":"x/mid/1","fields":{"b":{},"a":{}}}]})"));
    answer("/firestore/v1/projects/demo/databases/(default)/documents/fast", Response::json(500, "boom"));
    answer("/firestore/v1/projects/demo/databases/(default)/documents/empty", Response::json(200, "{}"));
    answer("/firestore/v1/projects/demo/databases/(default)", Response::json(200, R"({"name":"db","type":"DATASTORE_MODE"})"));

    runTask(service->loadCollections());

    const auto& c = service->collections();
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c.at(0).id, QStringLiteral("slow"));
    EXPECT_EQ(c.at(0).documentCount, 2);
    EXPECT_EQ(c.at(0).sampleFields, (QStringList{"f1", "f2", "f3", "f4", "f5"}));
    EXPECT_EQ(c.at(0).lastUpdated, QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0, 123), Qt::UTC));
    EXPECT_EQ(c.at(1).id, QStringLiteral("mid"));
    EXPECT_EQ(c.at(1).sampleFields, (QStringList{"b", "a"}));
    EXPECT_FALSE(c.at(1).lastUpdated.has_value());
    EXPECT_EQ(c.at(2), (FirestoreCollectionInfo{"fast", 0, {}, {}}));
    EXPECT_EQ(c.at(3), (FirestoreCollectionInfo{"empty", 0, {}, {}}));
    ASSERT_TRUE(service->databaseInfo().has_value());
    EXPECT_EQ(service->databaseInfo()->locationId, QStringLiteral("\u2014"));
    EXPECT_EQ(service->databaseInfo()->type, QStringLiteral("DATASTORE_MODE"));
    EXPECT_FALSE(service->lastError().has_value());
    EXPECT_EQ(service->healthScore().firestoreScore, 20);
    const auto listing = google.requestsTo("/firestore/v1/projects/demo/databases/(default)/documents:listCollectionIds");
    ASSERT_EQ(listing.size(), 1);
    EXPECT_EQ(listing.first().method, QByteArray("POST"));
    EXPECT_EQ(QJsonDocument::fromJson(listing.first().body).object(), (QJsonObject{{"pageSize", 100}}));
}

TEST_F(FirebaseLoadsTest, TheNewestDocumentLoadWins)
{
    answer("/firestore/v1/projects/demo/databases/(default)/documents/old",
           Response(200).pause(300ms).header("Content-Type", "application/json").body(R"({"documents":[{"name":"c/old/1"}]})"));
    answer("/firestore/v1/projects/demo/databases/(default)/documents/new",
           Response::json(200, R"({"documents":[{"name":"c/new/1"},{"name":"c/new/2"},{"fields":{}}]})"));
    runTask(service->accessToken());
    auto older = service->loadDocuments("old");
    auto newer = service->loadDocuments("new");
    runTask(std::move(newer));
    runTask(std::move(older));
    ASSERT_EQ(service->selectedCollectionDocuments().size(), 2);
    EXPECT_EQ(service->selectedCollectionDocuments().first().id(), QStringLiteral("1"));
    EXPECT_EQ(service->selectedCollectionDocuments().first().name, QStringLiteral("c/new/1"));
    EXPECT_FALSE(service->isLoadingDocuments());
    const auto sent = google.requestsTo("/firestore/v1/projects/demo/databases/(default)/documents/new");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().query(), QByteArray("pageSize=50"));
}

// ---- storage ----

TEST_F(FirebaseLoadsTest, AStorageLevelListsFoldersBeforeObjectsAndSendsItsPrefixIntact)
{
    const QString prefix = QStringLiteral("photos/a+b &c=d/");
    // The bucket name travels as one path segment: the fake sees it escaped.
    google.server.on("/storage/storage/v1/b/my%20bucket/o", Response::json(200, R"({
        "items":[{"id":"b/f1","name":"photos/x.png","bucket":"b","contentType":"image/png","size":"2048"},
                 {"id":"b/f2","name":"photos/y.txt","size":"12"},
                 {"name":"no id"}],
        "prefixes":["photos/2023/","photos/2024/"]})"));
    runTask(service->loadStorageObjects("my bucket", prefix, "/"));
    const auto& objects = service->storageObjects();
    ASSERT_EQ(objects.size(), 4);
    EXPECT_EQ(objects.at(0), StorageObject::folder("photos/2023/", "my bucket"));
    EXPECT_EQ(objects.at(0).size, QStringLiteral("0"));
    EXPECT_EQ(objects.at(1).name, QStringLiteral("photos/2024/"));
    EXPECT_EQ(objects.at(2).displayName(), QStringLiteral("x.png"));
    EXPECT_EQ(objects.at(3).displayName(), QStringLiteral("y.txt"));
    const auto& request = google.server.requests().last();
    const QUrlQuery query(QString::fromLatin1(request.query()));
    EXPECT_EQ(query.queryItemValue("prefix", QUrl::FullyDecoded), prefix);
    EXPECT_EQ(query.queryItemValue("delimiter", QUrl::FullyDecoded), QStringLiteral("/"));
    EXPECT_EQ(query.queryItemValue("maxResults"), QStringLiteral("100"));
}

TEST_F(FirebaseLoadsTest, TheNewestStorageLevelWinsAndAFailedListingEmptiesWithoutAMessage)
{
    answer("/storage/storage/v1/b/b/o", Response::json(200, R"({"prefixes":["a/"]})"));
    runTask(service->loadStorageObjects("b", "", "/"));
    ASSERT_EQ(service->storageObjects().size(), 1);
    EXPECT_FALSE(google.server.requests().last().query().contains("prefix="));

    answer("/storage/storage/v1/b/slow/o", Response(200).pause(300ms).header("Content-Type", "application/json").body(R"({"prefixes":["old/"]})"));
    answer("/storage/storage/v1/b/fast/o", Response::json(200, R"({"prefixes":["new/","newer/"]})"));
    auto older = service->loadStorageObjects("slow", "", "/");
    auto newer = service->loadStorageObjects("fast", "", "/");
    runTask(std::move(newer));
    runTask(std::move(older));
    EXPECT_EQ(service->storageObjects().size(), 2);
    EXPECT_FALSE(service->isLoadingObjects());

    answer("/storage/storage/v1/b/gone/o", Response::json(404, R"({"error":"no bucket"})"));
    runTask(service->loadStorageObjects("gone", "", "/"));
    EXPECT_TRUE(service->storageObjects().isEmpty());
    EXPECT_FALSE(service->lastError().has_value());
}

// ---- hosting, rules ----

TEST_F(FirebaseLoadsTest, HostingReadsTheReleasesOfTheFirstSiteOnly)
{
    answer("/hosting/v1beta1/projects/demo/sites", Response::json(200, R"({"sites":[
        {"name":"projects/demo/sites/first-site","defaultUrl":"https://first.web.app"},{"name":"second"},{"name":"third"}]})"));
    answer("/hosting/v1beta1/sites/first-site/releases",
           Response::json(200, R"({"releases":[{"name":"r1","releaseTime":"2026-03-09T10:00:00.5Z","version":{"fileCount":"12","versionBytes":"2097152"}},{"name":"r0"}]})"));
    runTask(service->loadHosting());
    EXPECT_EQ(service->hostingSites().size(), 3);
    ASSERT_EQ(service->hostingReleases().size(), 1); // "r0" has no release time
    EXPECT_EQ(service->hostingReleases().first().fileCountText(), QStringLiteral("12 files"));
    EXPECT_EQ(service->hostingReleases().first().sizeText(), QStringLiteral("2.0 MB"));
    EXPECT_EQ(google.server.requests().last().query(), QByteArray("pageSize=20"));
    EXPECT_EQ(service->healthScore().hostingScore, 15); // a fraction still reads

    answer("/hosting/v1beta1/projects/demo/sites", Response::json(200, R"({"sites":[]})"));
    runTask(service->loadHosting());
    EXPECT_TRUE(service->hostingSites().isEmpty());
    EXPECT_EQ(service->hostingReleases().size(), 1);
}

TEST_F(FirebaseLoadsTest, RulesUseTheFirestoreReleaseAndKeepOnlyWholeFiles)
{
    answer("/rules/v1/projects/demo/releases", Response::json(200, R"({"releases":[
        {"name":"projects/demo/releases/firebase.storage/b","rulesetName":"projects/demo/rulesets/storage1"},
        {"name":"projects/demo/releases/cloud.firestore","rulesetName":"projects/demo/rulesets/fs1"}]})"));
    answer("/rules/v1/projects/demo/rulesets/fs1", Response::json(200, R"({"name":"ignored","createTime":"2026-01-01T00:00:00Z",
        "source":{"files":[{"name":"firestore.rules","content":"allow read: if request.auth != null;"},{"name":"no content"}]}})"));
    runTask(service->loadRules());
    ASSERT_TRUE(service->activeRuleset().has_value());
    EXPECT_EQ(service->activeRuleset()->name, QStringLiteral("projects/demo/rulesets/fs1"));
    ASSERT_EQ(service->activeRuleset()->files.size(), 1);
    EXPECT_EQ(service->healthScore().rulesScore, 10);
    EXPECT_TRUE(google.requestsTo("/rules/v1/projects/demo/rulesets/storage1").isEmpty());

    answer("/rules/v1/projects/demo/releases", Response::json(200, R"({"releases":[{"name":"firebase.storage"}]})"));
    runTask(service->loadRules());
    EXPECT_TRUE(service->activeRuleset().has_value());
}

// ---- failure table ----

struct SectionCase {
    const char* name;
    QByteArray path;
    QByteArray good;
    std::function<QCoro::Task<>(FirebaseService&)> load;
    std::function<qsizetype(const FirebaseService&)> size;
    qsizetype goodSize;
    bool failureReports;   // a failed request sets lastError
    qsizetype afterFailure; // sizes after each kind of failure
    qsizetype afterNotObject;
    qsizetype afterNoEnvelope;
};

class FirebaseSectionFailureTest : public FirebaseLoadsTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(FirebaseSectionFailureTest, EachFailureKeepsOrEmptiesAsTheSectionDoes)
{
    const SectionCase& c = GetParam();
    // Sections that need a second request get a fixed answer for it.
    answer("/hosting/v1beta1/sites/s1/releases", Response::json(200, R"({"releases":[]})"));
    answer("/rules/v1/projects/demo/rulesets/r1", Response::json(200, R"({"createTime":"t","source":{"files":[{"name":"f","content":"c"}]}})"));
    answer("/firestore/v1/projects/demo/databases/(default)", Response::json(200, "{}"));
    answer("/firestore/v1/projects/demo/databases/(default)/documents/c1", Response::json(200, "{}"));

    const auto run = [&](Response response) {
        answer(c.path, std::move(response));
        runTask(c.load(*service));
        return c.size(*service);
    };
    ASSERT_EQ(run(Response::json(200, c.good)), c.goodSize);
    ASSERT_FALSE(service->lastError().has_value());

    EXPECT_EQ(run(Response::json(500, R"({"error":"down"})")), c.afterFailure);
    EXPECT_EQ(service->lastError().has_value(), c.failureReports);
    if (c.failureReports)
        EXPECT_EQ(*service->lastError(), QStringLiteral("Firebase API error 500: down"));

    run(Response::json(200, c.good));
    EXPECT_EQ(run(Response::json(200, "[1,2]")), c.afterNotObject);
    run(Response::json(200, c.good));
    EXPECT_EQ(run(Response::json(200, R"({"other":[]})")), c.afterNoEnvelope);
    for (bool flag : {service->isLoadingAuth(), service->isLoadingFirestore(), service->isLoadingDocuments(),
                      service->isLoadingHosting(), service->isLoadingFunctions(), service->isLoadingStorage(),
                      service->isLoadingObjects(), service->isLoadingRules()})
        EXPECT_FALSE(flag);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, FirebaseSectionFailureTest,
    ::testing::Values(
        SectionCase{"auth", "/identitytoolkit/v1/projects/demo/accounts:batchGet", R"({"users":[{"localId":"a"},{"localId":"b"}]})",
                    [](FirebaseService& s) { return s.loadAuthUsers(); }, [](const FirebaseService& s) { return s.authUsers().size(); },
                    2, true, 2, 0, 0},
        SectionCase{"collections", "/firestore/v1/projects/demo/databases/(default)/documents:listCollectionIds",
                    R"({"collectionIds":["c1"]})", [](FirebaseService& s) { return s.loadCollections(); },
                    [](const FirebaseService& s) { return s.collections().size(); }, 1, true, 1, 1, 1},
        SectionCase{"documents", "/firestore/v1/projects/demo/databases/(default)/documents/picked",
                    R"({"documents":[{"name":"a/1"}]})", [](FirebaseService& s) { return s.loadDocuments("picked"); },
                    [](const FirebaseService& s) { return s.selectedCollectionDocuments().size(); }, 1, true, 0, 1, 0},
        SectionCase{"hosting", "/hosting/v1beta1/projects/demo/sites", R"({"sites":[{"name":"s1"}]})",
                    [](FirebaseService& s) { return s.loadHosting(); }, [](const FirebaseService& s) { return s.hostingSites().size(); },
                    1, true, 1, 1, 1},
        SectionCase{"functions", "/functions/v2/projects/demo/locations/-/functions", R"({"functions":[{"name":"f"}]})",
                    [](FirebaseService& s) { return s.loadFunctions(); }, [](const FirebaseService& s) { return s.functions().size(); },
                    1, true, 1, 1, 1},
        SectionCase{"buckets", "/storage/storage/v1/b", R"({"items":[{"id":"b","name":"b"}]})",
                    [](FirebaseService& s) { return s.loadBuckets(); }, [](const FirebaseService& s) { return s.buckets().size(); },
                    1, true, 1, 1, 1},
        SectionCase{"objects", "/storage/storage/v1/b/b/o", R"({"items":[{"id":"o","name":"o"}]})",
                    [](FirebaseService& s) { return s.loadStorageObjects("b", "", "/"); },
                    [](const FirebaseService& s) { return s.storageObjects().size(); }, 1, false, 0, 1, 0},
        SectionCase{"rules", "/rules/v1/projects/demo/releases", R"({"releases":[{"name":"cloud.firestore","rulesetName":"r1"}]})",
                    [](FirebaseService& s) { return s.loadRules(); },
                    [](const FirebaseService& s) { return qsizetype(s.activeRuleset() ? s.activeRuleset()->files.size() : 0); },
                    1, true, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- realtime database and project ----

TEST_F(FirebaseLoadsTest, RealtimeKeysAreSortedByCodePointAndKeptOrClearedByFailure)
{
    answer("/rtdb/demo/.json", Response::json(200, R"({"users":true,"config":1,"Admins":true})"));
    runTask(service->loadRealtimeDatabase());
    ASSERT_TRUE(service->rtdbStructure().has_value());
    EXPECT_EQ(service->rtdbStructure()->topLevelKeys, (QStringList{"Admins", "config", "users"}));
    const auto sent = google.requestsTo("/rtdb/demo/.json");
    EXPECT_EQ(sent.last().query(), QByteArray("shallow=true"));
    EXPECT_EQ(sent.last().header("Authorization"), QByteArray("Bearer tok-1"));
    EXPECT_TRUE(sent.last().header("Content-Type").isEmpty());

    for (Response kept : {Response::json(200, "null"), Response::json(401, R"({"error":"Permission denied"})")}) {
        answer("/rtdb/demo/.json", kept);
        runTask(service->loadRealtimeDatabase());
        EXPECT_TRUE(service->rtdbStructure().has_value());
    }
    answer("/rtdb/demo/.json", Response::drop());
    runTask(service->loadRealtimeDatabase());
    EXPECT_FALSE(service->rtdbStructure().has_value());
    EXPECT_FALSE(service->isLoadingRTDB());
}

TEST_F(FirebaseLoadsTest, AProjectFallsBackToTheConfiguredIdAndSurvivesAFailure)
{
    answer("/management/v1beta1/projects/demo", Response::json(200, R"({"projectNumber":"42","state":"ACTIVE"})"));
    runTask(service->loadProject());
    ASSERT_TRUE(service->project().has_value());
    EXPECT_EQ(service->project()->displayName, QStringLiteral("demo"));
    EXPECT_EQ(service->project()->projectId, QStringLiteral("demo"));
    EXPECT_FALSE(service->project()->hostingSite.has_value());
    answer("/management/v1beta1/projects/demo", Response::json(500, "x"));
    runTask(service->loadProject());
    EXPECT_EQ(service->project()->projectNumber, QStringLiteral("42"));
    EXPECT_FALSE(service->isLoadingProject());
    EXPECT_FALSE(service->lastError().has_value());
}

TEST_F(FirebaseLoadsTest, WithoutAProjectNothingIsSentAndNoFlagMoves)
{
    connection->config.remove("projectId");
    QSignalSpy auth(service.get(), &FirebaseService::authChanged);
    runTask(service->syncAll());
    runTask(service->loadDocuments("c"));
    EXPECT_TRUE(service->projectId().isEmpty());
    EXPECT_FALSE(service->lastRefreshed().has_value());
    EXPECT_TRUE(google.server.requests().isEmpty());
    EXPECT_EQ(auth.count(), 0);
}

TEST_F(FirebaseLoadsTest, ASyncLoadsEverySectionAndStampsItsEnd)
{
    serveUsers(3);
    answer("/firestore/v1/projects/demo/databases/(default)/documents:listCollectionIds", Response::json(200, R"({"collectionIds":[]})"));
    answer("/firestore/v1/projects/demo/databases/(default)", Response::json(200, "{}"));
    answer("/hosting/v1beta1/projects/demo/sites", Response::json(200, R"({"sites":[]})"));
    answer("/functions/v2/projects/demo/locations/-/functions", Response::json(200, R"({"functions":[{"name":"f","state":"ACTIVE"}]})"));
    answer("/storage/storage/v1/b", Response::json(200, R"({"items":[{"id":"b","name":"b"}]})"));
    answer("/rules/v1/projects/demo/releases", Response::json(200, R"({"releases":[]})"));
    answer("/management/v1beta1/projects/demo", Response::json(200, R"({"displayName":"Demo"})"));
    answer("/rtdb/demo/.json", Response::json(200, R"({"a":true})"));
    runTask(service->syncAll());
    EXPECT_EQ(service->lastRefreshed(), clock.now());
    EXPECT_EQ(service->authUsers().size(), 3);
    EXPECT_EQ(service->functions().size(), 1);
    EXPECT_EQ(service->buckets().size(), 1);
    EXPECT_EQ(service->project()->displayName, QStringLiteral("Demo"));
    EXPECT_EQ(service->rtdbStructure()->topLevelKeys, QStringList{"a"});
    // Functions 20, storage 15, two of three verified 8.
    EXPECT_EQ(service->healthScore().total(), 20 + 15 + 8);
    EXPECT_FALSE(service->lastError().has_value());
}
