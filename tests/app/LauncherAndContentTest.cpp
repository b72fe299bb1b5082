#include "AppTestSupport.h"

#include "app/launcher/QuickLauncherViewModel.h"
#include "placeholders/SettingsViewModel.h"
#include "state/AppNotifications.h"
#include "app/window/ContentViewModel.h"
#include "integrations/github/GitHubService.h"
#include "projects/ProjectBrainService.h"
#include "projects/brain/ProjectBrainScreenService.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <QSignalSpy>

using namespace pellory;
using pellory::test::runTask;

namespace {

class LauncherTest : public pellory::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        analyticsService = std::make_unique<AnalyticsService>(&Settings::app(), analytics::AnalyticsClient::shared());
        state = std::make_unique<AppState>(Settings::app(), credentials);
        state->setAnalytics(analyticsService.get());
        launcher.setAppState(state.get());
        launcher.setUrlOpener([this](const QUrl& url) { opened.append(url); });
    }

    QStringList titles() const
    {
        QStringList list;
        for (const auto& result : launcher.results())
            list << result.title;
        return list;
    }

    static QList<LauncherRepo> repos(int count)
    {
        QList<LauncherRepo> list;
        for (int i = 0; i < count; ++i)
            list.append({QStringLiteral("repo-%1").arg(i), QStringLiteral("owner/repo-%1").arg(i),
                         QUrl(QStringLiteral("https://example.invalid/owner/repo-%1").arg(i))});
        return list;
    }

    std::shared_ptr<test::InMemoryCredentials> credentials = std::make_shared<test::InMemoryCredentials>();
    std::unique_ptr<AnalyticsService> analyticsService;
    std::unique_ptr<AppState> state;
    QuickLauncherViewModel launcher;
    QList<QUrl> opened;
};

} // namespace

TEST_F(LauncherTest, QueriesMatchSectionsThenRepositories)
{
    launcher.setRepos({{"pellory", "ada/pellory", QUrl("https://example.invalid/ada/pellory")},
                       {"tools", "proj-team/tools", std::nullopt},
                       {"hubble", "ada/hubble", std::nullopt},
                       {"gitlab-mirror", "ada/gitlab-mirror", std::nullopt}});
    struct Case {
        QString query;
        QStringList titles;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"Dashboard", "Projects", "GitHub", "Bitbucket", "AI Assistant", "Agent Hub", "Focus Mode", "Team Feed",
               "Project Brain", "Deployment Radar", "Local Dev Env", "Settings"}},
        {"PROJ", {"Projects", "Project Brain", "tools"}},
        {"git", {"GitHub", "gitlab-mirror"}},
        {"hub", {"GitHub", "Agent Hub", "hubble"}},
        {"zzz", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        launcher.setQuery(c.query);
        EXPECT_EQ(titles(), c.titles) << c.query.toStdString();
    }
    launcher.setQuery("a");
    for (const auto& result : launcher.results())
        EXPECT_EQ(result.subtitle, "Navigate");
}

TEST_F(LauncherTest, AtMostTwelveEntriesNavigationFirst)
{
    launcher.setRepos(repos(30));
    launcher.setQuery("r"); // four sections and all thirty repositories match
    ASSERT_EQ(launcher.count(), 12);
    EXPECT_EQ(titles().mid(0, 5), (QStringList{"Dashboard", "Projects", "Project Brain", "Deployment Radar", "repo-0"}));
    EXPECT_EQ(titles().last(), "repo-7");
}

TEST_F(LauncherTest, KeyboardSelectionAndExecution)
{
    launcher.setQuery("proj");
    EXPECT_EQ(launcher.selectedIndex(), 0);
    launcher.moveDown();
    launcher.moveDown();
    EXPECT_EQ(launcher.selectedIndex(), 1); // stays on the last row
    launcher.moveUp();
    launcher.moveUp();
    EXPECT_EQ(launcher.selectedIndex(), 0);
    launcher.moveDown();
    EXPECT_TRUE(launcher.executeSelected());
    EXPECT_EQ(state->selectedSection(), AppSection::projectBrain);

    // Typing moves the selection back to the first row.
    launcher.setQuery("projects");
    EXPECT_EQ(launcher.selectedIndex(), 0);

    // No results: down goes to -1 and Return runs nothing; up comes back to 0.
    launcher.setQuery("zzz");
    launcher.moveDown();
    EXPECT_EQ(launcher.selectedIndex(), -1);
    EXPECT_FALSE(launcher.executeSelected());
    launcher.moveUp();
    EXPECT_EQ(launcher.selectedIndex(), 0);
}

TEST_F(LauncherTest, ARepositoryOpensGitHubAndItsPage)
{
    launcher.setRepos({{"pellory", "ada/pellory", QUrl("https://example.invalid/ada/pellory")},
                       {"offline", "ada/offline", std::nullopt}});
    launcher.setQuery("pellory");
    ASSERT_EQ(launcher.count(), 1);
    EXPECT_TRUE(launcher.activate(0));
    EXPECT_EQ(state->selectedSection(), AppSection::github);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.invalid/ada/pellory")});
    state->setSelectedSection(AppSection::dashboard);
    launcher.setQuery("offline");
    launcher.executeSelected();
    EXPECT_EQ(state->selectedSection(), AppSection::github);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(LauncherTest, RepositoriesLoadOnlyWithATokenAndShowAtTheNextKeystroke)
{
    int calls = 0;
    launcher.setRepoLoader([&](QString token) -> QCoro::Task<QList<LauncherRepo>> {
        ++calls;
        EXPECT_EQ(token, "gh-token");
        co_return QList<LauncherRepo>{{"projector", "ada/projector", std::nullopt}};
    });
    runTask(launcher.loadRepos());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(launcher.repos().isEmpty());

    launcher.setQuery("proj");
    state->setGithubToken("gh-token");
    runTask(launcher.loadRepos());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(launcher.count(), 2); // not rebuilt by the load
    launcher.setQuery("proje");
    EXPECT_EQ(titles(), (QStringList{"Projects", "Project Brain", "projector"}));

    launcher.setRepoLoader([](QString) -> QCoro::Task<QList<LauncherRepo>> {
        throw std::runtime_error("GitHub API returned HTTP 500");
        co_return QList<LauncherRepo>{};
    });
    runTask(launcher.loadRepos());
    EXPECT_TRUE(launcher.repos().isEmpty());
}

TEST_F(LauncherTest, RepositoriesComeFromTheGitHubClient)
{
    test::FakeHttpServer github;
    // The first answer lists two repositories; the next fails.
    github.enqueue(test::FakeHttpServer::Response::json(200, R"([
        {"id":1,"name":"projector","full_name":"ada/projector","private":false,"stargazers_count":3,
         "default_branch":"main","html_url":"https://example.invalid/ada/projector","owner":{"id":9,"login":"ada"}},
        {"id":2,"name":"notes","full_name":"ada/notes","private":true,"stargazers_count":0,
         "default_branch":"main","owner":{"id":9,"login":"ada"}}])"));
    github.enqueue(test::FakeHttpServer::Response::json(500, R"({"message":"boom"})"));
    github::GitHubService service({state.get(), nullptr, github.baseUrl()});
    launcher.setRepoLoader(QuickLauncherViewModel::githubRepoLoader(service));
    state->setGithubToken("gh-token");
    runTask(launcher.loadRepos());

    ASSERT_EQ(github.requests().size(), 1);
    EXPECT_EQ(github.requests()[0].target, "/user/repos?per_page=100&sort=updated&affiliation=owner,collaborator");
    EXPECT_EQ(github.requests()[0].header("Authorization"), "Bearer gh-token");
    ASSERT_EQ(launcher.repos().size(), 2);
    EXPECT_EQ(launcher.repos()[0].fullName, "ada/projector");
    EXPECT_EQ(launcher.repos()[0].htmlURL, QUrl("https://example.invalid/ada/projector"));
    EXPECT_EQ(launcher.repos()[1].name, "notes");
    EXPECT_FALSE(launcher.repos()[1].htmlURL);

    runTask(launcher.loadRepos());
    EXPECT_TRUE(launcher.repos().isEmpty());
}

TEST_F(LauncherTest, EverySectionHasAScreenAndTheLauncherToggles)
{
    ContentViewModel content;
    content.setAppState(state.get());
    for (AppSection section : appsection::allCases()) {
        state->setSelectedSection(section);
        EXPECT_TRUE(sectionscreens::hasQml(content.screenUrl())) << appsection::rawValue(section).toStdString();
    }
    state->setSelectedSection(AppSection::vuvuzeriHub);
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/Hub/MarrowbyHubView.qml"));
    state->setSelectedSection(AppSection::calendarDashboard);
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/Integrations/Google/Calendar/CalendarDashboardView.qml"));
    state->setSelectedSection(AppSection::stripeDashboard);
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/Integrations/Stripe/Screen/StripeDetailView.qml"));
    state->setSelectedSection(AppSection::weeklyInsight);
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/Weekly/WeeklyInsightView.qml"));
    state->setSelectedSection(AppSection::settings);
    // The settings section shows the Settings window's content over the same shared model.
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/Placeholders/SettingsView.qml"));
    EXPECT_EQ(content.screenProperties().value("vm").value<QObject*>(), placeholder::SettingsViewModel::shared());
    EXPECT_EQ(content.screenProperties().value("appState").value<QObject*>(), state.get());

    EXPECT_FALSE(content.showQuickLauncher());
    AppNotifications::shared()->post("quickLauncherRequested");
    EXPECT_TRUE(content.showQuickLauncher());
    AppNotifications::shared()->post("quickLauncherRequested");
    EXPECT_FALSE(content.showQuickLauncher());
}

TEST_F(LauncherTest, TheProjectBrainSectionIsTheBrainScreenOnTheSharedService)
{
    ContentViewModel content;
    content.setAppState(state.get());
    state->setSelectedSection(AppSection::projectBrain);
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/Projects/Brain/ProjectBrainScreen.qml"));
    std::unique_ptr<QObject> adapter(content.screenProperties().value("service").value<QObject*>());
    auto* screen = qobject_cast<projects::ProjectBrainScreenService*>(adapter.get());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->brain(), &projects::ProjectBrainService::shared());
}

TEST_F(LauncherTest, CustomItemsGetAFreshScreenEach)
{
    SidebarConfig config = state->sidebarConfig();
    CustomMenuItem first;
    first.id = "one";
    first.name = "One";
    first.urlString = "https://one.invalid";
    CustomMenuItem second = first;
    second.id = "two";
    config.customItems = {first, second};
    state->setSidebarConfig(config);

    ContentViewModel content;
    content.setAppState(state.get());
    QSignalSpy screens(&content, &ContentViewModel::screenChanged);
    state->setSelectedSection(AppSection::localDevEnv);
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/DevEnv/LocalDevEnvView.qml"));
    state->setSelectedSection(AppSection::browser);
    EXPECT_EQ(content.screenUrl(), QUrl("qrc:/Pellory/Browser/BrowserView.qml"));
    state->setSelectedCustomItemID(QString("one"));
    EXPECT_EQ(content.screenProperties().value("itemID"), "one");
    state->setSelectedCustomItemID(QString("two"));
    EXPECT_EQ(content.screenIdentity(), "browser:two");
    EXPECT_EQ(screens.count(), 4);
    // A built-in section drops the item; back on the browser its own screen shows.
    state->setSelectedSection(AppSection::github);
    state->setSelectedSection(AppSection::browser);
    EXPECT_EQ(content.screenIdentity(), "browser");
}
