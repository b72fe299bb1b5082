// The GitHub screen's model against the loopback GitHub fake: the repository
// load, the pending repository, the user fallback names, one load at a time,
// the cache hand-off, and the tabs.
#include "GitHubTestWorld.h"

#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/workspace/GitHubViewModel.h"
#include "state/AppNotifications.h"
#include "support/FakeGitHub.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace pellory::github;
using namespace Qt::StringLiterals;
using pellory::test::FakeGitHub;
using pellory::test::FakeHttpServer;

namespace {

struct ModelWorld {
    pellory::test::GitHubWorld world;
    FakeGitHub gh{world.github};
    GitHubRepoCache cache{world.service, world.appState};
    GitHubViewModel model{{&world.service, &world.appState, &cache, {}}};

    [[nodiscard]] int count(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : world.github.requests())
            n += r.path() == path;
        return n;
    }
    // Index of the first request whose path starts with `prefix` (or is
    // exactly it); -1 for none.
    [[nodiscard]] int firstIndex(const QByteArray& prefix, bool exact = false) const
    {
        const auto& requests = world.github.requests();
        for (int i = 0; i < requests.size(); ++i)
            if (exact ? requests.at(i).path() == prefix : requests.at(i).path().startsWith(prefix))
                return i;
        return -1;
    }
};

} // namespace

TEST(GitHubViewModel, WithoutATokenClearsEverythingAndSendsNothing)
{
    ModelWorld w;
    w.gh.repos({{"octo", "app"}});
    w.gh.user("octocat");
    pellory::test::runTask(w.model.loadRepositories());
    ASSERT_EQ(w.model.repos().size(), 1);
    w.model.setSelectedRepo(w.model.repos().first());
    w.model.setSelectedTab(GitHubTab::issues);
    const auto sent = w.world.github.requests().size();

    w.world.appState.setGithubToken(QString());
    pellory::test::runTask(w.model.loadRepositories());
    EXPECT_TRUE(w.model.repos().isEmpty());
    EXPECT_FALSE(w.model.selectedRepo());
    EXPECT_EQ(w.model.username(), QString());
    EXPECT_EQ(w.model.selectedTab(), GitHubTab::dashboard);
    EXPECT_FALSE(w.model.isLoading());
    EXPECT_EQ(w.world.github.requests().size(), sent);
    EXPECT_FALSE(w.model.hasToken());
}

TEST(GitHubViewModel, LoadsTheListAndTheLoginAndHandsTheListToTheCache)
{
    ModelWorld w;
    w.gh.repos({{"octo", "app"}, {"octo", "web"}});
    w.gh.user("octocat");
    pellory::test::runTask(w.model.loadRepositories());
    EXPECT_EQ(w.model.repoNames(), (QStringList{u"octo/app"_s, u"octo/web"_s}));
    EXPECT_EQ(w.model.username(), u"octocat"_s);
    EXPECT_EQ(w.cache.repos(), w.model.repos());
    EXPECT_NE(w.cache.autoRefreshTimer(), nullptr);
    int timerStarts = 0;
    QObject::connect(&w.cache, &GitHubRepoCache::autoRefreshTimerChanged, [&] { ++timerStarts; });
    // An empty cache was refreshed before the user was asked for.
    EXPECT_EQ(w.cache.snapshots().size(), 2);
    EXPECT_GE(w.firstIndex("/repos/"), 0);
    EXPECT_LT(w.firstIndex("/repos/"), w.firstIndex("/user", true));
    EXPECT_FALSE(w.model.isLoading());

    // With snapshots present the next load only restarts the timer.
    const int before = w.count("/repos/octo/app/pulls");
    pellory::test::runTask(w.model.loadRepositories());
    EXPECT_EQ(w.count("/repos/octo/app/pulls"), before);
    EXPECT_GT(timerStarts, 0); // restarted
    EXPECT_EQ(w.count("/user"), 2);
}

TEST(GitHubViewModel, APendingRepositorySelectsOnlyAnExactFullName)
{
    const struct {
        QString pending;
        bool selects;
    } cases[] = {{u"octo/web"_s, true}, {u"Octo/web"_s, false}, {u"octo/none"_s, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending.toStdString());
        ModelWorld w;
        w.gh.repos({{"octo", "app"}, {"octo", "web"}});
        w.gh.user("octocat");
        w.model.setSelectedTab(GitHubTab::notifications);
        w.world.appState.setPendingGitHubRepo(c.pending);
        pellory::test::runTask(w.model.loadRepositories());
        EXPECT_FALSE(w.world.appState.pendingGitHubRepo()); // consumed either way
        if (c.selects) {
            ASSERT_TRUE(w.model.selectedRepo());
            EXPECT_EQ(w.model.selectedRepo()->fullName, u"octo/web"_s);
            EXPECT_EQ(w.model.selectedTab(), GitHubTab::dashboard);
            EXPECT_EQ(w.model.owner(), u"octo"_s);
            EXPECT_EQ(w.model.repoName(), u"web"_s);
        } else {
            EXPECT_FALSE(w.model.selectedRepo());
            EXPECT_EQ(w.model.selectedTab(), GitHubTab::notifications);
        }
    }
}

TEST(GitHubViewModel, AFailedRepositoryLoadKeepsTheEarlierState)
{
    ModelWorld w;
    w.gh.repos({{"octo", "app"}});
    w.gh.user("octocat");
    pellory::test::runTask(w.model.loadRepositories());
    w.model.setSelectedRepo(w.model.repos().first());
    w.gh.repos({}, 500);
    pellory::test::runTask(w.model.loadRepositories());
    EXPECT_EQ(w.model.repoNames(), QStringList{u"octo/app"_s});
    EXPECT_TRUE(w.model.selectedRepo());
    EXPECT_EQ(w.model.username(), u"octocat"_s);
    EXPECT_FALSE(w.model.isLoading());
    EXPECT_FALSE(w.model.errorMessage().isEmpty());
}

TEST(GitHubViewModel, AFailedUserRequestFallsBackOnlyWhenTheNameIsEmpty)
{
    {
        ModelWorld w;
        w.gh.repos({{"first-owner", "app"}, {"other", "web"}});
        w.gh.user("x", 401);
        pellory::test::runTask(w.model.loadRepositories());
        EXPECT_EQ(w.model.username(), u"first-owner"_s);
    }
    {
        ModelWorld w;
        w.gh.repos({});
        w.gh.user("x", 500);
        pellory::test::runTask(w.model.loadRepositories());
        EXPECT_EQ(w.model.username(), u"PAT User"_s);
    }
    {
        ModelWorld w;
        w.gh.repos({{"first-owner", "app"}});
        w.gh.user("octocat");
        pellory::test::runTask(w.model.loadRepositories());
        w.gh.user("x", 500);
        pellory::test::runTask(w.model.loadRepositories());
        EXPECT_EQ(w.model.username(), u"octocat"_s);
    }
}

TEST(GitHubViewModel, TwoLoadsStartedTogetherMakeOne)
{
    ModelWorld w;
    w.gh.repos({{"octo", "app"}});
    w.gh.user("octocat");
    auto first = w.model.loadRepositories();
    EXPECT_TRUE(w.model.isLoading());
    pellory::test::runTask(w.model.loadRepositories()); // returns at once
    pellory::test::runTask(std::move(first));
    EXPECT_EQ(w.count("/user/repos"), 1);
}

TEST(GitHubViewModel, TabsComeFromTheirExactRawValues)
{
    EXPECT_EQ(githubtab::fromRawValue(u"Dashboard"_s), GitHubTab::dashboard);
    EXPECT_EQ(githubtab::fromRawValue(u"PRs"_s), GitHubTab::prs);
    EXPECT_EQ(githubtab::fromRawValue(u"Notifications"_s), GitHubTab::notifications);
    EXPECT_FALSE(githubtab::fromRawValue(u"dashboard"_s));
    EXPECT_FALSE(githubtab::fromRawValue(u"prs"_s));
    const QList<GitHubTab> scoped{GitHubTab::prs, GitHubTab::issues, GitHubTab::commits, GitHubTab::history,
                                  GitHubTab::actions};
    for (int i = 0; i < githubtab::kCount; ++i)
        EXPECT_EQ(githubtab::needsRepository(GitHubTab(i)), scoped.contains(GitHubTab(i))) << i;
}

TEST(GitHubViewModel, AllRepositoriesLeavesARepositoryTabForTheDashboardOnly)
{
    ModelWorld w;
    w.gh.repos({{"octo", "app"}, {"octo", "web"}});
    w.gh.user("octocat");
    pellory::test::runTask(w.model.loadRepositories());
    w.model.selectRepoAt(0);
    w.model.setSelectedTab(GitHubTab::issues);
    w.model.selectRepoAt(1); // another repository keeps the tab
    EXPECT_EQ(w.model.selectedTab(), GitHubTab::issues);
    EXPECT_EQ(w.model.repoName(), u"web"_s);
    w.model.selectRepoAt(-1);
    EXPECT_EQ(w.model.selectedTab(), GitHubTab::dashboard);
    EXPECT_TRUE(w.model.isTabDisabled(int(GitHubTab::prs)));
    EXPECT_FALSE(w.model.isTabDisabled(int(GitHubTab::notifications)));

    w.model.selectRepoAt(0);
    w.model.setSelectedTab(GitHubTab::notifications);
    w.model.selectRepoAt(-1);
    EXPECT_EQ(w.model.selectedTab(), GitHubTab::notifications);
}

TEST(GitHubViewModel, TheLastUpdatedTextBeforeAnyRefresh)
{
    ModelWorld w;
    EXPECT_EQ(w.model.lastUpdatedText(), u"Not yet refreshed"_s);
}

TEST(GitHubViewModel, TheDashboardsSheetsGetTheRepositorysBranchesAndDefaultBranch)
{
    ModelWorld w;
    w.gh.repos({{"octo", "app"}});
    w.gh.user("octocat");
    w.world.github.on("/repos/octo/app/branches",
                      FakeHttpServer::Response::json(200, R"([{"name":"develop","commit":{"sha":"d1"}},
                                                               {"name":"main","commit":{"sha":"m1"}}])"));
    pellory::test::runTask(w.model.loadRepositories());
    w.model.selectRepoAt(0);
    pellory::test::runTask(w.model.loadBranchesTask());
    EXPECT_EQ(w.model.branchCount(), 2);
    EXPECT_EQ(w.model.defaultBranch(), u"main"_s);

    std::unique_ptr<QObject> pr(w.model.createPRSheetModel());
    QMetaObject::invokeMethod(pr.get(), "appear"); // what the sheet does when shown
    EXPECT_EQ(pr->property("branchNames").toStringList(), (QStringList{u"develop"_s, u"main"_s}));
    EXPECT_EQ(pr->property("baseIndex").toInt(), 1); // the default branch
    EXPECT_EQ(pr->property("owner").toString(), u"octo"_s);
    std::unique_ptr<QObject> branch(w.model.createBranchSheetModel());
    EXPECT_EQ(branch->property("branchNames").toStringList(), (QStringList{u"develop"_s, u"main"_s}));
    std::unique_ptr<QObject> issue(w.model.createIssueSheetModel());
    EXPECT_EQ(issue->property("repo").toString(), u"app"_s);
}

TEST(GitHubViewModel, ACredentialsChangeReloadsTheRepositories)
{
    ModelWorld w;
    w.gh.repos({{"octo", "app"}});
    w.gh.user("octocat");
    w.model.start();
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !w.model.isLoading() && w.count("/user") == 1; }));
    w.gh.repos({{"octo", "app"}, {"octo", "web"}});
    pellory::AppNotifications::shared()->post(u"githubCredentialsChanged"_s);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !w.model.isLoading() && w.model.repos().size() == 2; }));
    EXPECT_EQ(w.count("/user/repos"), 2);
}
