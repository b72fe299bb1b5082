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
    DiffMergeService service{DiffMergeService::Dependencies{&settings, nullptr, {}, &world.service}};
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

} // namespace
