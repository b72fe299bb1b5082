// The GitHub screen rendered offscreen over the loopback fake: the connect
// prompt, the picker area, disabled tabs, every tab's screen and the pull
// request detail, each loading without a QML warning.
#include "GitHubTestWorld.h"

#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/workspace/GitHubViewModel.h"
#include "state/AppNotifications.h"
#include "support/FakeGitHub.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace pellory::github;
using namespace Qt::StringLiterals;
using pellory::test::FakeGitHub;

namespace {

// Items named `name` anywhere in the window, delegates and popups included.
QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found.append(root);
    for (auto* child : root->childItems())
        found += itemsNamed(child, name);
    return found;
}

const QUrl kScreen(u"qrc:/Pellory/Integrations/GitHub/Workspace/GitHubView.qml"_s);

struct ScreenWorld {
    pellory::test::GitHubWorld world;
    FakeGitHub gh{world.github};
    GitHubRepoCache cache{world.service, world.appState};
    GitHubViewModel model{{&world.service, &world.appState, &cache, {}}};
    pellory::test::QmlScene scene{QSize(1000, 700)};

    ScreenWorld()
    {
        gh.repos({{"octo", "app"}, {"octo", "web"}});
        gh.user("octocat");
    }
    bool load() { return scene.loadClean(kScreen, {{u"viewModel"_s, QVariant::fromValue(&model)}}); }
    QQuickItem* find(const QString& name) const
    {
        const auto items = itemsNamed(scene.window()->contentItem(), name);
        return items.isEmpty() ? nullptr : items.first();
    }
    qsizetype count(const QString& name) const { return itemsNamed(scene.window()->contentItem(), name).size(); }
    bool settled()
    {
        return pellory::test::pollUntil([&] { return !model.isLoading() && !model.repos().isEmpty(); });
    }
};

} // namespace

TEST(GitHubScreen, WithoutATokenShowsTheConnectPromptAndSendsNothing)
{
    ScreenWorld w;
    w.world.appState.setGithubToken(QString());
    ASSERT_TRUE(w.load());
    EXPECT_TRUE(w.find(u"connectPrompt"_s)->isVisible());
    EXPECT_FALSE(w.find(u"tabBar"_s)->isVisible());
    EXPECT_EQ(w.find(u"header"_s)->property("subtitle").toString(), u"Not connected"_s);
    QTest::qWait(50);
    EXPECT_TRUE(w.world.github.requests().isEmpty());
    QStringList posted;
    QObject listening; // ends the connection with the test
    QObject::connect(pellory::AppNotifications::shared(), &pellory::AppNotifications::posted, &listening,
                     [&](const QString& name, const QVariant&) { posted.append(name); });
    auto* prompt = w.find(u"connectPrompt"_s);
    QMetaObject::invokeMethod(prompt, [prompt] {
        const QJSValue action = prompt->property("action").value<QJSValue>();
        QJSValue(action).call();
    });
    EXPECT_EQ(posted, QStringList{u"openGatewaySettings"_s});
    w.scene.expectNoWarnings();
}

TEST(GitHubScreen, ThePickerAreaTheDisabledTabsAndTheRefreshHelp)
{
    ScreenWorld w;
    w.gh.delay("octo", "app", std::chrono::milliseconds(0));
    ASSERT_TRUE(w.load());
    // Until the list arrives the picker area says so.
    EXPECT_TRUE(w.find(u"noReposText"_s)->isVisible());
    ASSERT_TRUE(w.settled());
    EXPECT_FALSE(w.find(u"noReposText"_s)->isVisible());
    auto* picker = w.find(u"repoPicker"_s);
    EXPECT_EQ(picker->property("count").toInt(), 3);
    EXPECT_EQ(picker->property("currentText").toString(), u"All Repositories"_s);
    EXPECT_EQ(w.find(u"header"_s)->property("subtitle").toString(), u"octocat"_s);
    for (const char* tab : {"PRs", "Issues", "Commits", "History", "Actions"}) {
        auto* button = w.find(u"tab_"_s + QLatin1String(tab));
        ASSERT_TRUE(button) << tab;
        EXPECT_FALSE(button->isEnabled()) << tab;
        EXPECT_DOUBLE_EQ(button->opacity(), 0.4) << tab;
    }
    for (const char* tab : {"Dashboard", "Notifications"}) {
        EXPECT_TRUE(w.find(u"tab_"_s + QLatin1String(tab))->isEnabled()) << tab;
        EXPECT_DOUBLE_EQ(w.find(u"tab_"_s + QLatin1String(tab))->opacity(), 1.0) << tab;
    }
    auto* help = w.find(u"tab_PRs"_s)->findChild<QObject*>(u"tabHelp"_s);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->property("text").toString(), u"Select a repository"_s);
    EXPECT_EQ(w.model.lastUpdatedText().startsWith(u"Last updated "_s), true); // the first load refreshed
    w.model.setSelectedTab(GitHubTab::notifications);
    EXPECT_FALSE(w.find(u"pickerArea"_s)->isVisible());
    w.scene.expectNoWarnings();
}

TEST(GitHubScreen, TheTokenClearedWhileShown)
{
    ScreenWorld w;
    ASSERT_TRUE(w.load());
    ASSERT_TRUE(w.settled());
    w.model.selectRepoAt(0);
    w.model.setSelectedTab(GitHubTab::issues);
    w.world.appState.setGithubToken(QString());
    EXPECT_TRUE(w.find(u"connectPrompt"_s)->isVisible());
    pellory::test::runTask(w.model.loadRepositories()); // what the credentials notice starts
    EXPECT_TRUE(w.model.repos().isEmpty());
    EXPECT_FALSE(w.model.selectedRepo());
    EXPECT_EQ(w.model.selectedTab(), GitHubTab::dashboard);
    w.scene.expectNoWarnings();
}

TEST(GitHubScreen, EveryTabLoadsItsScreenAndAnotherRepositoryKeepsTheTab)
{
    ScreenWorld w;
    for (const char* repo : {"app", "web"}) {
        w.gh.pulls("octo", repo, 3);
        w.gh.issues("octo", repo, 4);
        w.gh.commits("octo", repo, 5);
        w.gh.runs("octo", repo, 7);
    }
    w.gh.notifications(FakeGitHub::array({FakeGitHub::notificationJson("1", "octo/app", "One", "Issue")}));
    ASSERT_TRUE(w.load());
    ASSERT_TRUE(w.settled());
    w.model.selectRepoAt(0);
    const struct {
        GitHubTab tab;
        const char* rowName;
        int rows;
    } cases[] = {{GitHubTab::prs, "prRow", 3},          {GitHubTab::issues, "issueRow", 4},
                 {GitHubTab::commits, "commitRow", 5},   {GitHubTab::history, "timelineRow", 5},
                 {GitHubTab::actions, "runRow_0", 1},    {GitHubTab::notifications, "notificationRow", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(githubtab::rawValue(c.tab).toStdString());
        w.model.setSelectedTab(c.tab);
        ASSERT_TRUE(pellory::test::pollUntil([&] {
            return w.count(QString::fromLatin1(c.rowName)) >= c.rows;
        }));
    }
    // Another repository keeps the Issues tab and shows its issues.
    w.model.setSelectedTab(GitHubTab::issues);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.count(u"issueRow"_s) > 0; }));
    w.model.selectRepoAt(1);
    EXPECT_EQ(w.model.selectedTab(), GitHubTab::issues);
    ASSERT_TRUE(pellory::test::pollUntil([&] {
        const auto rows = itemsNamed(w.scene.window()->contentItem(), u"issueRow"_s);
        return !rows.isEmpty() && rows.first()->property("modelData").toMap().value(u"titleLine"_s).toString().contains(u"web"_s);
    }));
    w.scene.expectNoWarnings();
}

TEST(GitHubScreen, ARepositoryWithoutANameShowsSelectARepository)
{
    ScreenWorld w;
    ASSERT_TRUE(w.load());
    ASSERT_TRUE(w.settled());
    GitHubRepo nameless = w.model.repos().first();
    nameless.name.clear();
    w.model.setSelectedRepo(nameless);
    w.model.setSelectedTab(GitHubTab::commits);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.find(u"selectRepository"_s) != nullptr; }));
    EXPECT_EQ(w.find(u"selectRepository"_s)->property("subtitle").toString(),
              u"Choose a repo above to view its Commits."_s);
    w.scene.expectNoWarnings();
}

TEST(GitHubScreen, APullRequestOpensOnDetailsAndEveryTabLoadsClean)
{
    ScreenWorld w;
    w.world.github.on("/repos/octo/app/pulls",
                      pellory::test::FakeHttpServer::Response::json(
                          200, FakeGitHub::array({FakeGitHub::prJson(8957, "Big change", false)})));
    w.gh.pullFiles("octo", "app", 8957,
                   R"([{"filename":"a.txt","status":"modified","additions":1,"deletions":1,"patch":"@@ -1 +1 @@\n-x\n+y"}])");
    ASSERT_TRUE(w.load());
    ASSERT_TRUE(w.settled());
    w.model.selectRepoAt(0);
    w.model.setSelectedTab(GitHubTab::prs);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.count(u"prRow"_s) == 1; }));
    QMetaObject::invokeMethod(w.find(u"prRow"_s), "clicked");
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.find(u"stateLabel"_s) != nullptr; }));
    EXPECT_EQ(w.find(u"stateLabel"_s)->property("text").toString(), u"Open"_s);
    EXPECT_EQ(w.find(u"prTitle"_s)->property("text").toString(), u"Big change"_s);
    auto* detail = w.find(u"detailTabs"_s)->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(detail);
    detail->setProperty("selectedTab", u"filesChanged"_s);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.count(u"fileHeader"_s) == 1; }));
    EXPECT_EQ(w.find(u"countText"_s)->property("text").toString(), u"1 file"_s);
    detail->setProperty("selectedTab", u"codeReview"_s);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.find(u"codeReviewPlaceholder"_s) != nullptr; }));
    detail->setProperty("selectedTab", u"health"_s);
    QTest::qWait(100);
    w.scene.expectNoWarnings();
}

TEST(GitHubScreen, AFailedRunUnfoldsItsFixAndAPassedOneHasNoButton)
{
    ScreenWorld w;
    w.gh.runs("octo", "app",
              FakeGitHub::array({FakeGitHub::runJson(1, "completed", "failure"), FakeGitHub::runJson(2, "completed", "success")}));
    ASSERT_TRUE(w.load());
    ASSERT_TRUE(w.settled());
    w.model.selectRepoAt(0);
    w.model.setSelectedTab(GitHubTab::actions);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.find(u"runRow_1"_s) != nullptr; }));
    auto* failed = w.find(u"runRow_0"_s);
    auto* passed = w.find(u"runRow_1"_s);
    auto* button = itemsNamed(failed, u"whatWentWrong"_s).value(0);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(itemsNamed(passed, u"whatWentWrong"_s).value(0)->isVisible());
    auto* fix = itemsNamed(failed, u"suggestedFix"_s).value(0);
    EXPECT_FALSE(fix->isVisible());
    auto label = [&] { return button->property("contentItem").value<QQuickItem*>()->property("text").toString(); };
    EXPECT_EQ(label(), u"What went wrong?"_s);
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_TRUE(fix->isVisible());
    EXPECT_EQ(label(), u"Hide"_s);
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_FALSE(fix->isVisible());
    // The branch-safety indicator sits above the runs.
    EXPECT_NE(w.find(u"branchSafety"_s), nullptr);
    w.scene.expectNoWarnings();
}

TEST(GitHubScreen, ARowBeingMarkedShowsACheckmarkAndCannotBePressedAgain)
{
    ScreenWorld w;
    // The mark request answers late, so the row's state can be seen (the
    // first route for a path wins).
    w.world.github.on("PATCH", "/notifications/threads/1",
                      pellory::test::FakeHttpServer::Response(205).pause(std::chrono::milliseconds(400)));
    w.gh.notifications(FakeGitHub::array({FakeGitHub::notificationJson("1", "octo/a", "One", "Issue"),
                                          FakeGitHub::notificationJson("2", "octo/a", "Two", "Issue")}));
    ASSERT_TRUE(w.load());
    w.model.setSelectedTab(GitHubTab::notifications);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.count(u"notificationRow"_s) == 2; }));
    auto* header = w.find(u"notificationsHeader"_s);
    EXPECT_EQ(header->property("subtitle").toString(), u"2 unread"_s);
    QMetaObject::invokeMethod(w.find(u"markRead"_s), "clicked");
    ASSERT_TRUE(pellory::test::pollUntil([&] {
        auto* mark = w.find(u"markRead"_s);
        return mark && !mark->isEnabled();
    }));
    ASSERT_TRUE(pellory::test::pollUntil([&] { return w.count(u"notificationRow"_s) == 1; }));
    EXPECT_EQ(w.find(u"notificationsHeader"_s)->property("subtitle").toString(), u"1 unread"_s);
    w.scene.expectNoWarnings();
}
