#include "integrations/bitbucket/BitbucketService.h"
#include "integrations/github/GitHubTestWorld.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tools/diff/service/DiffMergeService.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::diff;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;

namespace {

struct HostedWorld {
    test::GitHubWorld world;
    Settings settings{world.home.filePath(QStringLiteral("diff.ini"))};
    FakeHttpServer bitbucketServer;
    bitbucket::BitbucketService bitbucketClient{bitbucketServer.baseUrl()};
    DiffMergeService service{DiffMergeService::Dependencies{&settings, nullptr, {}, &world.service, &bitbucketClient}};
};

TEST(DiffMergeHosted, GitHubChangesetKeepsFilesWithPatchesAndCountsAll)
{
    HostedWorld w;
    w.world.github.on("/repos/octo/app/compare/main...feature%23two", FakeHttpServer::Response::json(200, R"({"files":[
        {"filename":"img.png","status":"modified","additions":0,"deletions":0},
        {"filename":"src/new.txt","status":"renamed","previous_filename":"src/old.txt","additions":1,"deletions":1,
         "patch":"@@ -1 +1 @@\n-a\n+b"}]})"));
    w.service.useGitHubRepository(QStringLiteral("octo"), QStringLiteral("app"), std::nullopt);
    EXPECT_TRUE(w.service.isGitHubSource());
    EXPECT_EQ(w.service.workingProjectName().toStdString(), "octo/app");
    w.service.setCsHeadRef(QStringLiteral("feature#two"));
    runTask(w.service.loadChangeset());

    EXPECT_FALSE(w.service.csError()) << w.service.csError().value_or(QString()).toStdString();
    ASSERT_EQ(w.service.csDiffs().size(), 1);
    EXPECT_EQ(w.service.csDiffs()[0].status, FileChangeStatus::Renamed);
    EXPECT_EQ(w.service.csDiffs()[0].oldPath.toStdString(), "src/old.txt");
    EXPECT_EQ(w.service.csStats(), (ChangesetStats{1, 1, 2}));
    EXPECT_EQ(w.service.csTitle().toStdString(), "main...feature#two (GitHub)");
    ASSERT_EQ(w.service.recentComparisons().size(), 1);
    EXPECT_EQ(w.service.recentComparisons()[0].source, DiffRepoSource::Github);
    EXPECT_EQ(w.service.recentComparisons()[0].workingDirPath, QStringLiteral("octo/app"));
}

TEST(DiffMergeHosted, GitHubFailureIsWorded)
{
    HostedWorld w;
    w.world.github.on("/repos/octo/app/compare/main...HEAD", FakeHttpServer::Response::json(404, R"({"message":"Not Found"})"));
    w.service.useGitHubRepository(QStringLiteral("octo"), QStringLiteral("app"), std::nullopt);
    runTask(w.service.loadChangeset());
    EXPECT_TRUE(w.service.csError().value_or(QString()).startsWith(QStringLiteral("GitHub API error: ")));
    EXPECT_TRUE(w.service.csDiffs().isEmpty());
    EXPECT_TRUE(w.service.recentComparisons().isEmpty());
}

TEST(DiffMergeHosted, GitHubRefsAreBranchesThenTags)
{
    HostedWorld w;
    w.world.github.on("/repos/octo/app/branches", FakeHttpServer::Response::json(200, R"([{"name":"main"},{"name":"dev"}])"));
    w.world.github.on("/repos/octo/app/tags", FakeHttpServer::Response::json(200, R"([{"name":"v1"}])"));
    w.service.useGitHubRepository(QStringLiteral("octo"), QStringLiteral("app"), std::nullopt);
    ASSERT_TRUE(test::pollUntil([&] { return !w.service.availableRefs().isEmpty() && !w.service.isLoadingRefs(); }));
    EXPECT_EQ(w.service.availableRefs(), (QStringList{QStringLiteral("main"), QStringLiteral("dev"), QStringLiteral("tags/v1")}));
}

TEST(DiffMergeHosted, BitbucketChangesetAndRefs)
{
    HostedWorld w;
    w.bitbucketServer.on("/2.0/repositories/team/app/diff/main..fix%20it%C3%A9", FakeHttpServer::Response::text(200,
        "diff --git a/a.txt b/a.txt\n--- a/a.txt\n+++ b/a.txt\n@@ -1,2 +1,2 @@\n x\n-y\n+z\n"));
    w.bitbucketServer.on("/2.0/repositories/team/app/refs/branches", FakeHttpServer::Response::json(200, R"({"values":[{"name":"main"}]})"));
    w.bitbucketServer.on("/2.0/repositories/team/app/refs/tags", FakeHttpServer::Response::json(200, R"({"values":[{"name":"v2"}]})"));
    w.service.useGitHubRepository(QStringLiteral("octo"), QStringLiteral("app"), std::nullopt);
    w.service.useBitbucketRepository(QStringLiteral("team"), QStringLiteral("app"), std::nullopt);
    EXPECT_TRUE(w.service.isBitbucketSource());
    EXPECT_TRUE(w.service.workingGitHubOwner().isEmpty());
    ASSERT_TRUE(test::pollUntil([&] { return !w.service.availableRefs().isEmpty() && !w.service.isLoadingRefs(); }));
    EXPECT_EQ(w.service.availableRefs(), (QStringList{QStringLiteral("main"), QStringLiteral("tags/v2")}));

    w.service.setCsHeadRef(QStringLiteral("fix it\u00e9"));
    runTask(w.service.loadChangeset());
    EXPECT_FALSE(w.service.csError()) << w.service.csError().value_or(QString()).toStdString() << " "
                                      << w.bitbucketServer.requests().last().target.toStdString();
    EXPECT_EQ(w.service.csStats(), (ChangesetStats{1, 1, 1}));
    EXPECT_EQ(w.service.csTitle().toStdString(), "main...fix it\u00e9 (Bitbucket)");

    w.service.setCsHeadRef(QStringLiteral("gone"));
    w.bitbucketServer.on("/2.0/repositories/team/app/diff/main..gone", FakeHttpServer::Response::json(401, "{}"));
    runTask(w.service.loadChangeset());
    EXPECT_EQ(w.service.csError().value_or(QString()).toStdString(), "Bitbucket API error: Invalid Bitbucket credentials.");
    EXPECT_EQ(w.service.csTitle().toStdString(), "main...fix it\u00e9 (Bitbucket)");
}

TEST(DiffMergeHosted, FileDiffFromGitHubAndBitbucket)
{
    HostedWorld w;
    w.world.github.on("/repos/octo/app/compare/v1...v2", FakeHttpServer::Response::json(200, R"({"files":[
        {"filename":"a.txt","status":"added","additions":2,"deletions":0,"patch":"@@ -0,0 +1,2 @@\n+x\n+y"}]})"));
    w.service.useGitHubRepository(QStringLiteral("octo"), QStringLiteral("app"), std::nullopt);
    w.service.fdLeftRef = QStringLiteral("v1");
    w.service.fdRightRef = QStringLiteral("v2");
    runTask(w.service.loadFileDiff());
    EXPECT_FALSE(w.service.fdError());
    EXPECT_EQ(w.service.fdStats(), (FileDiffStats{2, 0, 2}));
    EXPECT_EQ(w.service.fdTitle().toStdString(), "v1 \u2194 v2 (GitHub)");

    w.bitbucketServer.on("/2.0/repositories/team/app/diff/v1..v2", FakeHttpServer::Response::json(500, "{}"));
    w.service.useBitbucketRepository(QStringLiteral("team"), QStringLiteral("app"), std::nullopt);
    runTask(w.service.loadFileDiff());
    EXPECT_TRUE(w.service.fdError().value_or(QString()).startsWith(QStringLiteral("Bitbucket API error: ")));
    EXPECT_EQ(w.service.fdTitle().toStdString(), "v1 \u2194 v2 (GitHub)");
    EXPECT_EQ(w.service.recentComparisons().size(), 1);
}

TEST(DiffMergeHosted, FileHistoryFromGitHub)
{
    HostedWorld w;
    const QByteArray sha1(40, 'a');
    const QByteArray sha2(40, 'b');
    w.world.github.on("/repos/octo/app/commits", FakeHttpServer::Response::json(200, "[{\"sha\":\"" + sha1
        + "\",\"commit\":{\"message\":\"Second\\n\\nbody\",\"author\":{\"name\":\"Ada\",\"date\":\"2024-02-01T00:00:00Z\"}}},"
          "{\"sha\":\"" + sha2 + "\",\"commit\":{\"message\":\"First\",\"author\":{\"name\":\"Bo\"}}}]"));
    w.world.github.on("/repos/octo/app/contents/src/a.txt", [&](const FakeHttpServer::Request& request) {
        const QByteArray text = request.query().contains(sha1) ? "one\ntwo\n" : "one\n";
        return FakeHttpServer::Response::json(200, "{\"content\":\"" + text.toBase64() + "\",\"encoding\":\"base64\"}");
    });
    w.service.useGitHubRepository(QStringLiteral("octo"), QStringLiteral("app"), std::nullopt);
    w.service.fhFilePath = QStringLiteral("src/a.txt");
    runTask(w.service.loadFileHistory());

    EXPECT_FALSE(w.service.fhError()) << w.service.fhError().value_or(QString()).toStdString();
    ASSERT_EQ(w.service.fhRevisions().size(), 2);
    EXPECT_EQ(w.service.fhRevisions()[0].message.toStdString(), "Second");
    EXPECT_EQ(w.service.fhRevisions()[0].authorName.toStdString(), "Ada");
    EXPECT_EQ(w.service.fhRevisionContent().toStdString(), "one\ntwo\n");
    EXPECT_EQ(w.service.recentComparisons().value(0).source, DiffRepoSource::Github);

    runTask(w.service.compareRevisions(QString::fromLatin1(sha2), QString::fromLatin1(sha1)));
    ASSERT_TRUE(w.service.fhComparisonDiff());
    EXPECT_EQ(w.service.fhComparisonDiff()->additions, 1);
}

TEST(DiffMergeHosted, FileHistoryFromBitbucket)
{
    HostedWorld w;
    const QByteArray sha1(40, 'c');
    w.bitbucketServer.on("/2.0/repositories/team/app/commits", FakeHttpServer::Response::json(200, "{\"values\":[{\"hash\":\"" + sha1
        + "\",\"message\":\"Fix it\\nmore\",\"date\":\"2024-02-01T00:00:00+00:00\",\"author\":{\"raw\":\"Cy <cy@x.invalid>\"}}]}"));
    w.bitbucketServer.on("/2.0/repositories/team/app/src/" + sha1 + "/src/a%20b.txt", FakeHttpServer::Response::text(200, "text\n"));
    w.service.useBitbucketRepository(QStringLiteral("team"), QStringLiteral("app"), std::nullopt);
    w.service.fhFilePath = QStringLiteral("src/a b.txt");
    runTask(w.service.loadFileHistory());
    EXPECT_FALSE(w.service.fhError()) << w.service.fhError().value_or(QString()).toStdString();
    ASSERT_EQ(w.service.fhRevisions().size(), 1);
    EXPECT_EQ(w.service.fhRevisions()[0].message.toStdString(), "Fix it");
    EXPECT_EQ(w.service.fhRevisions()[0].authorEmail.toStdString(), "cy@x.invalid");
    EXPECT_EQ(w.service.fhRevisionContent().toStdString(), "text\n");
    const auto& requests = w.bitbucketServer.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) {
        return request.path() == "/2.0/repositories/team/app/commits" && request.query().contains("a%20b.txt");
    }));

    const QByteArray sha0(40, 'd');
    w.bitbucketServer.on("/2.0/repositories/team/app/src/" + sha0 + "/src/a%20b.txt", FakeHttpServer::Response::text(200, "old\ntext\n"));
    runTask(w.service.compareRevisions(QString::fromLatin1(sha0), QString::fromLatin1(sha1)));
    ASSERT_TRUE(w.service.fhComparisonDiff());
    EXPECT_EQ(w.service.fhComparisonDiff()->additions, 0);
    EXPECT_EQ(w.service.fhComparisonDiff()->deletions, 1);

    runTask(w.service.loadRevisionContent(QStringLiteral("missing")));
    EXPECT_TRUE(w.service.fhError().value_or(QString()).startsWith(QStringLiteral("Bitbucket API error loading revision: ")));
    runTask(w.service.compareRevisions(QStringLiteral("missing"), QString::fromLatin1(sha1)));
    EXPECT_TRUE(w.service.fhError().value_or(QString()).startsWith(QStringLiteral("Bitbucket API error comparing revisions: ")));
}

// Refs a user can type that mean something in an address: each must reach the
// server inside its own path segment, never raw.
TEST(DiffMergeHosted, AwkwardRefsReachGitHubAndBitbucketEscaped)
{
    struct Case {
        QString ref;
        QByteArray github;    // the head as GitHub's compare path carries it ("/" kept)
        QByteArray bitbucket; // as one Bitbucket segment
    };
    const Case cases[] = {
        {QStringLiteral("a;b"), "a%3Bb", "a%3Bb"},
        {QStringLiteral("a?b"), "a%3Fb", "a%3Fb"},
        {QStringLiteral("a#b"), "a%23b", "a%23b"},
        {QStringLiteral("a b"), "a%20b", "a%20b"},
        {QStringLiteral("feature/x"), "feature/x", "feature%2Fx"},
        {QStringLiteral("\u00e4"), "%C3%A4", "%C3%A4"},
    };
    const QByteArray patch = "diff --git a/a.txt b/a.txt\n--- a/a.txt\n+++ b/a.txt\n@@ -1 +1 @@\n-y\n+z\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref.toStdString());
        HostedWorld w;
        w.world.github.on("/repos/octo/app/compare/main..." + c.github, FakeHttpServer::Response::json(200, R"({"files":[
            {"filename":"a.txt","status":"modified","additions":1,"deletions":1,"patch":"@@ -1 +1 @@\n-y\n+z"}]})"));
        w.service.useGitHubRepository(QStringLiteral("octo"), QStringLiteral("app"), std::nullopt);
        w.service.setCsHeadRef(c.ref);
        runTask(w.service.loadChangeset());
        EXPECT_FALSE(w.service.csError()) << w.service.csError().value_or(QString()).toStdString();
        EXPECT_EQ(w.service.csStats(), (ChangesetStats{1, 1, 1}));

        w.bitbucketServer.on("/2.0/repositories/team/app/diff/main.." + c.bitbucket, FakeHttpServer::Response::text(200, patch));
        w.bitbucketServer.on("/2.0/repositories/team/app/src/" + c.bitbucket + "/docs/a%3Bb.txt",
                             FakeHttpServer::Response::text(200, "text\n"));
        w.service.useBitbucketRepository(QStringLiteral("team"), QStringLiteral("app"), std::nullopt);
        runTask(w.service.loadChangeset());
        EXPECT_FALSE(w.service.csError()) << w.service.csError().value_or(QString()).toStdString();
        EXPECT_EQ(w.service.csStats(), (ChangesetStats{1, 1, 1}));
        EXPECT_TRUE(w.bitbucketServer.requests().last().query().isEmpty());

        w.service.fhFilePath = QStringLiteral("docs/a;b.txt");
        runTask(w.service.loadRevisionContent(c.ref));
        EXPECT_FALSE(w.service.fhError()) << w.service.fhError().value_or(QString()).toStdString();
        EXPECT_EQ(w.service.fhRevisionContent().toStdString(), "text\n");

        for (const auto* server : {&w.world.github, &w.bitbucketServer})
            for (const FakeHttpServer::Request& request : server->requests())
                EXPECT_FALSE(request.path().contains(';') || request.path().contains(' ')) << request.target.toStdString();
    }
}

} // namespace
