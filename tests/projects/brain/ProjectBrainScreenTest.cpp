// The project brain screen offscreen against the loopback GitHub fake: the
// token rule, the repository filter, which selections analyse, the analysis
// button and the multi-repository switch.

#include "projects/brain/BrainScreenService.h"
#include "projects/brain/RepoBrainPickerModel.h"

#include "core/settings/Settings.h"
#include "integrations/github/GitHubService.h"
#include "state/AppNotifications.h"
#include "state/AppState.h"
#include "support/FakeGitHubBrain.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSet>

using namespace pellory;
using namespace pellory::projects;
using namespace pellory::test;
using namespace Qt::StringLiterals;

namespace {

class NoKeychain : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

class FakeBrainService final : public BrainScreenService {
public:
    std::optional<github::GitHubRepo> selectedRepo() const override { return m_selected; }
    void setSelectedRepo(const github::GitHubRepo& repo) override
    {
        m_selected = repo;
        emit selectedRepoChanged();
    }
    bool multiRepoEnabled() const override { return m_multi; }
    void setMultiRepoEnabled(bool enabled) override
    {
        m_multi = enabled;
        emit multiRepoEnabledChanged();
    }
    bool isAnalyzing() const override { return m_analyzing; }
    void setAnalyzing(bool analyzing)
    {
        m_analyzing = analyzing;
        emit isAnalyzingChanged();
    }
    bool hasBrain(const QString& fullName) const override { return brains.contains(fullName); }
    QCoro::Task<> analyze(github::GitHubRepo repo) override
    {
        analyzed.append(repo.fullName);
        co_return;
    }

    QSet<QString> brains;
    QStringList analyzed;

private:
    std::optional<github::GitHubRepo> m_selected;
    bool m_multi = false;
    bool m_analyzing = false;
};

struct ScreenWorld {
    ScreenWorld()
        : settings(home.filePath(u"pellory.ini"_s))
        , appState(settings, std::make_shared<NoKeychain>())
        , githubService({&appState, nullptr, github.baseUrl()})
    {
        appState.setGithubToken(u"tok"_s);
        service.pickerAppState = &appState;
        service.pickerGitHub = &githubService;
        github.addRepo({1, "acme", "web", QByteArray("Shop front")});
        github.addRepo({2, "acme", "api", QByteArray("Serves the WEB app")});
        github.addRepo({3, "web-org", "tools", std::nullopt});
    }

    bool load()
    {
        return scene.loadClean(QUrl(u"qrc:/Pellory/Projects/Brain/ProjectBrainView.qml"_s),
                               {{u"service"_s, QVariant::fromValue(static_cast<BrainScreenService*>(&service))}});
    }
    QQuickItem* item(const QString& name) const
    {
        return visualChild(scene.rootItem(), name);
    }
    static QQuickItem* visualChild(QQuickItem* root, const QString& name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = visualChild(child, name))
                return found;
        }
        return nullptr;
    }
    bool visible(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    RepoBrainPickerModel* picker() const
    {
        QQuickItem* left = item(u"leftPane"_s);
        QObject* pane = left ? left->property("item").value<QObject*>() : nullptr;
        return pane ? qobject_cast<RepoBrainPickerModel*>(pane->property("picker").value<QObject*>()) : nullptr;
    }
    void waitLoaded()
    {
        runTask([this]() -> QCoro::Task<> {
            co_await waitUntil(&github.server, &FakeHttpServer::requestReceived, [] { return true; });
        }());
        runTask([this]() -> QCoro::Task<> {
            co_await waitUntil(picker(), &RepoBrainPickerModel::reposChanged, [this] { return !picker()->isLoading(); });
        }());
    }

    ScratchDir home;
    FakeGitHubBrain github;
    Settings settings;
    AppState appState;
    github::GitHubService githubService;
    FakeBrainService service;
    QmlScene scene{QSize(1000, 700)};
};

} // namespace

TEST(ProjectBrainScreen, WithoutTokenAsksToConnectAndSendsNothing)
{
    ScreenWorld world;
    world.appState.setGithubToken(QString());
    ASSERT_TRUE(world.load());
    EXPECT_TRUE(world.visible(u"connectGitHub"_s));
    EXPECT_FALSE(world.visible(u"repoPicker"_s));
    EXPECT_TRUE(world.visible(u"selectRepository"_s));
    QCoreApplication::processEvents();
    EXPECT_EQ(world.github.server.connectionCount(), 0);
    world.scene.expectNoWarnings();
}

TEST(ProjectBrainScreen, ListsFiltersAndShowsNoReposForNoMatch)
{
    ScreenWorld world;
    ASSERT_TRUE(world.load());
    EXPECT_TRUE(world.visible(u"repoLoading"_s));
    EXPECT_TRUE(world.visible(u"selectRepository"_s)); // also while loading
    world.waitLoaded();
    ASSERT_EQ(world.github.requestsTo("/user/repos").size(), 1);
    EXPECT_EQ(world.github.requestsTo("/user/repos")[0].target,
              "/user/repos?per_page=100&sort=updated&affiliation=owner,collaborator");
    RepoBrainPickerModel* picker = world.picker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->filteredRepos().size(), 3);
    picker->setSearchText(u"web"_s);
    QStringList names;
    for (const github::GitHubRepo& repo : picker->filteredRepos())
        names.append(repo.name);
    EXPECT_EQ(names, (QStringList{u"web"_s, u"api"_s})); // the owner "web-org" alone does not count
    picker->setSearchText(u"nothing"_s);
    EXPECT_TRUE(world.visible(u"noRepos"_s));
    EXPECT_FALSE(world.visible(u"repoLoading"_s));
    EXPECT_EQ(world.item(u"noRepos"_s)->property("subtitle").toString(), QString());
    world.scene.expectNoWarnings();
}

TEST(ProjectBrainScreen, SelectionAnalysesOnlyRepositoriesWithoutABrain)
{
    ScreenWorld world;
    world.service.brains.insert(u"acme/web"_s);
    ASSERT_TRUE(world.load());
    world.waitLoaded();
    RepoBrainPickerModel* picker = world.picker();
    picker->selectRepo(1);
    EXPECT_TRUE(world.service.analyzed.isEmpty());
    EXPECT_TRUE(world.visible(u"detailTabs"_s));
    world.scene.rootObject()->setProperty("selectedTab", u"Export"_s);
    picker->selectRepo(2);
    EXPECT_EQ(world.service.analyzed, QStringList{u"acme/api"_s});
    EXPECT_EQ(world.scene.rootObject()->property("selectedTab").toString(), u"Export"_s);
    picker->selectRepo(99); // not in the list: nothing changes
    EXPECT_EQ(world.service.selectedRepo()->id, 2);

    // A filter that hides the selected repository keeps it and its tabs.
    picker->setSearchText(u"tools"_s);
    EXPECT_EQ(world.service.selectedRepo()->id, 2);
    EXPECT_TRUE(world.visible(u"detailTabs"_s));
    world.scene.expectNoWarnings();
}

TEST(ProjectBrainScreen, AnalysisButtonFollowsTheFlagAndTabsStillSwitch)
{
    ScreenWorld world;
    ASSERT_TRUE(world.load());
    world.waitLoaded();
    world.service.brains.insert(u"acme/web"_s);
    world.picker()->selectRepo(1);
    QQuickItem* button = world.item(u"analyzeButton"_s);
    EXPECT_EQ(world.item(u"analyzeText"_s)->property("text").toString(), u"Re-Analyze"_s);
    world.service.setAnalyzing(true);
    EXPECT_EQ(world.item(u"analyzeText"_s)->property("text").toString(), u"Analyzing\u2026"_s);
    EXPECT_FALSE(button->isEnabled());
    QMetaObject::invokeMethod(world.item(u"tab_Files"_s), "clicked");
    EXPECT_EQ(world.scene.rootObject()->property("selectedTab").toString(), u"Files"_s);
    world.service.setAnalyzing(false);
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(world.service.analyzed, QStringList{u"acme/web"_s});
    world.scene.expectNoWarnings();
}

TEST(ProjectBrainScreen, MultiRepoModeReplacesTheSplitAndReloadsTheListAfter)
{
    ScreenWorld world;
    ASSERT_TRUE(world.load());
    world.waitLoaded();
    world.service.setMultiRepoEnabled(true);
    EXPECT_TRUE(world.visible(u"multiRepoArea"_s));
    EXPECT_FALSE(world.visible(u"splitArea"_s));
    world.service.setMultiRepoEnabled(false);
    world.waitLoaded();
    EXPECT_EQ(world.github.requestsTo("/user/repos").size(), 2);
    world.scene.expectNoWarnings();
}

TEST(ProjectBrainScreen, NewCredentialsLoadTheListAgain)
{
    ScreenWorld world;
    ASSERT_TRUE(world.load());
    world.waitLoaded();
    world.github.addRepo({4, "acme", "docs", std::nullopt});
    AppNotifications::shared()->post(u"githubCredentialsChanged"_s);
    world.waitLoaded();
    EXPECT_EQ(world.github.requestsTo("/user/repos").size(), 2);
    EXPECT_EQ(world.picker()->repos().size(), 4);
    world.scene.expectNoWarnings();
}
