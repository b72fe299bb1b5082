// The brain screen over the real brain service: the adapter's reads, writes
// and signals, and the screen's panes showing the service's own views, with
// GitHub played by the loopback fake.

#include "projects/brain/ProjectBrainScreenService.h"
#include "projects/brain/RepoBrainPickerModel.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "integrations/github/GitHubService.h"
#include "projects/ContextExportModel.h"
#include "projects/MultiRepoSelectorModel.h"
#include "projects/ProjectBrainOverviewModel.h"
#include "projects/ProjectBrainService.h"
#include "state/AppState.h"
#include "support/FakeGitHubBrain.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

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

github::GitHubRepo webRepo()
{
    github::GitHubRepo repo;
    repo.id = 1;
    repo.name = u"web"_s;
    repo.fullName = u"acme/web"_s;
    repo.owner.login = u"acme"_s;
    repo.owner.id = 7;
    return repo;
}

struct RealWorld {
    RealWorld()
        : settings(home.filePath(u"pellory.ini"_s))
        , appState(settings, std::make_shared<NoKeychain>())
        , githubService({&appState, nullptr, github.baseUrl()})
        , brain({&settings, &appState, github.baseUrl()})
        , screen(&brain)
    {
        appState.setGithubToken(u"tok"_s);
        screen.pickerAppState = &appState;
        screen.pickerGitHub = &githubService;
        github.addRepo({1, "acme", "web", QByteArray("Shop front in React")});
        github.addRepo({2, "acme", "api", std::nullopt});
        github.readme("acme", "web", FakeHttpServer::Response::text(200, "# Web\nBuilt with React and TypeScript."));
        github.commits("acme", "web", FakeHttpServer::Response::json(200, FakeGitHubBrain::commitsJson(
            {{"a1", "feat: checkout page", "Ada", "2026-12-16T10:00:00Z"}})));
        github.pulls("acme", "web", FakeHttpServer::Response::json(200, FakeGitHubBrain::pullsJson(1)));
    }

    bool load()
    {
        return scene.loadClean(QUrl(u"qrc:/Pellory/Projects/Brain/ProjectBrainScreen.qml"_s),
                               {{u"service"_s, QVariant::fromValue(static_cast<BrainScreenService*>(&screen))}});
    }
    static QQuickItem* find(QQuickItem* root, const QString& name)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = find(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(scene.rootItem(), name); }
    RepoBrainPickerModel* picker() const
    {
        QQuickItem* left = item(u"leftPane"_s);
        QObject* pane = left ? left->property("item").value<QObject*>() : nullptr;
        return pane ? qobject_cast<RepoBrainPickerModel*>(pane->property("picker").value<QObject*>()) : nullptr;
    }
    void waitListed()
    {
        runTask([this]() -> QCoro::Task<> {
            co_await waitUntil(&github.server, &FakeHttpServer::requestReceived,
                               [this] { return !github.requestsTo("/user/repos").isEmpty(); });
        }());
        runTask([this]() -> QCoro::Task<> {
            co_await waitUntil(picker(), &RepoBrainPickerModel::reposChanged,
                               [this] { return !picker()->isLoading() && !picker()->repos().isEmpty(); });
        }());
    }
    template <class Model>
    Model* paneModel(const QString& name) const
    {
        QQuickItem* pane = item(name);
        return pane ? qobject_cast<Model*>(pane->property("model").value<QObject*>()) : nullptr;
    }

    ScratchDir home;
    FakeGitHubBrain github;
    Settings settings;
    AppState appState;
    github::GitHubService githubService;
    ProjectBrainService brain;
    ProjectBrainScreenService screen;
    time::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC)};
    time::ClockOverride clockOverride{clock};
    QmlScene scene{QSize(1000, 700)};
};

} // namespace

TEST(ProjectBrainScreenService, ReadsWritesAndSignalsGoToTheBrainService)
{
    RealWorld world;
    QSignalSpy selected(&world.screen, &BrainScreenService::selectedRepoChanged);
    QSignalSpy multi(&world.screen, &BrainScreenService::multiRepoEnabledChanged);
    QSignalSpy analyzing(&world.screen, &BrainScreenService::isAnalyzingChanged);

    world.screen.setSelectedRepo(webRepo());
    ASSERT_TRUE(world.brain.selectedRepo());
    EXPECT_EQ(world.brain.selectedRepo()->fullName, u"acme/web"_s);
    EXPECT_EQ(world.screen.selectedRepoJson().value(u"full_name"_s).toString(), u"acme/web"_s);
    EXPECT_EQ(selected.size(), 1);

    world.brain.setMultiRepoEnabled(true);
    EXPECT_TRUE(world.screen.multiRepoEnabled());
    world.screen.setMultiRepoEnabled(false);
    EXPECT_FALSE(world.brain.multiRepoEnabled());
    EXPECT_EQ(multi.size(), 2);

    EXPECT_FALSE(world.screen.hasBrain(u"acme/web"_s));
    runTask(world.screen.analyze(webRepo()));
    EXPECT_TRUE(world.screen.hasBrain(u"acme/web"_s));
    EXPECT_FALSE(world.screen.hasBrain(u"acme/api"_s));
    EXPECT_EQ(analyzing.size(), 2); // on, then off
    EXPECT_FALSE(world.screen.isAnalyzing());
}

TEST(ProjectBrainScreenService, ChoosingARepositoryAnalysesItAndTheOverviewShowsTheBrain)
{
    RealWorld world;
    ASSERT_TRUE(world.load());
    world.waitListed();
    world.picker()->selectRepo(1);
    EXPECT_EQ(world.brain.analysesStarted(), 1);
    runTask([&world]() -> QCoro::Task<> {
        co_await waitUntil(&world.brain, &ProjectBrainService::brainsChanged,
                           [&world] { return world.brain.brain(u"acme/web"_s).has_value(); });
    }());
    auto* overview = world.paneModel<ProjectBrainOverviewModel>(u"overviewPane"_s);
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->service(), &world.brain);
    EXPECT_EQ(overview->repoName(), u"web"_s);
    EXPECT_EQ(overview->content(), u"brain"_s);
    EXPECT_EQ(overview->stateText(), u"In Progress"_s);

    // Choosing it again analyses nothing more: it has a brain now.
    world.picker()->selectRepo(2);
    world.picker()->selectRepo(1);
    EXPECT_EQ(world.brain.analysesStarted(), 2); // only "api", which has none
    world.scene.expectNoWarnings();
}

TEST(ProjectBrainScreenService, ExportAndMultiRepoPanesHostTheServiceViews)
{
    RealWorld world;
    world.brain.setSelectedRepo(webRepo());
    runTask(world.brain.analyze(webRepo()));
    ASSERT_TRUE(world.load());
    world.waitListed();

    world.scene.rootObject()->setProperty("selectedTab", u"Export"_s);
    auto* exporter = world.paneModel<ContextExportModel>(u"exportPane"_s);
    ASSERT_TRUE(exporter);
    EXPECT_EQ(exporter->service(), &world.brain);
    EXPECT_TRUE(exporter->markdown().startsWith(u"# Project Context: web"_s)) << exporter->markdown().toStdString();
    EXPECT_EQ(world.item(u"overviewPane"_s), nullptr);

    for (const QString& tab : {u"Architecture"_s, u"Files"_s}) {
        world.scene.rootObject()->setProperty("selectedTab", tab);
        EXPECT_EQ(world.item(u"exportPane"_s), nullptr) << tab.toStdString();
    }

    world.screen.setMultiRepoEnabled(true);
    auto* selector = world.paneModel<MultiRepoSelectorModel>(u"multiRepoPane"_s);
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->service(), &world.brain);
    runTask([&world, selector]() -> QCoro::Task<> {
        co_await waitUntil(selector, &MultiRepoSelectorModel::changed,
                           [selector] { return !selector->isLoading() && selector->repos().size() == 2; });
    }());
    selector->toggleRow(0);
    EXPECT_EQ(world.brain.selectedRepos().size(), 1);
    world.scene.expectNoWarnings();
}
