#include "tools/deployments/DeploymentBoard.h"
#include "tools/deployments/DeploymentRadarViewModel.h"

#include "core/json/Json.h"
#include "core/time/Clock.h"
#include "integrations/vercel/VercelTestWorld.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "ui/design/UrlOpener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::deployments;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using vercel::VercelProject;

namespace {

VercelProject project(const QByteArray& json)
{
    return json::decode<VercelProject>(json);
}

QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

TEST(VercelProjectCard, StatusFollowsTheProductionDeployment)
{
    struct Case {
        const char* json;
        const char* label;
        const char* color;
    };
    const Case cases[] = {
        {R"({"id":"p","name":"a"})", "—", "secondaryLabel"},
        {R"({"id":"p","name":"a","targets":{}})", "—", "secondaryLabel"},
        {R"({"id":"p","name":"a","targets":{"preview":{"id":"d","readyState":"READY"}}})", "—", "secondaryLabel"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d","readyState":"BUILDING","state":"READY"}}})", "Building", "hvWarning"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d"}}})", "Unknown", "secondaryLabel"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d","state":"ready"}}})", "Ready", "secondaryLabel"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d","state":"READY"}}})", "Ready", "hvSuccess"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d","readyState":"CANCELED"}}})", "Canceled", "hvDanger"},
    };
    for (const Case& c : cases) {
        const VercelProject p = project(c.json);
        EXPECT_EQ(vercelCardStatusLabel(p), QString::fromUtf8(c.label)) << c.json;
        EXPECT_EQ(vercelCardStatusColor(p), QString::fromLatin1(c.color)) << c.json;
    }
}

TEST(VercelProjectCard, CellsShowTheHostAndTheLastDeployOrADash)
{
    // createdAt 1,700,000,000,000 ms is 2023-11-14 22:13:20 UTC, read as seconds.
    time::ManualClock clock(QDateTime(QDate(2023, 11, 14), QTime(23, 13, 20), Qt::UTC));
    time::ClockOverride pinned(clock);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"({"id":"p","name":"a"})", "—", "—"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d","url":"app-x.example.test","createdAt":1700000000000}}})",
         "app-x.example.test", "1 hour ago"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d","url":"https://app.example.test/some/path"}}})",
         "app.example.test", "—"},
        {R"({"id":"p","name":"a","targets":{"production":{"id":"d","url":"http://"}}})", "—", "—"},
    };
    for (const auto& [json, host, last] : cases) {
        const VercelProject p = project(json);
        EXPECT_EQ(vercelCardHost(p), QString::fromUtf8(host)) << json;
        EXPECT_EQ(vercelCardLastDeploy(p), QString::fromUtf8(last)) << json;
    }
}

TEST(VercelProjectCard, FrameworkIsCapitalisedAndARepoRowNeedsARepo)
{
    const QVariantMap card = vercelProjectCard(project(R"({"id":"p","name":"a","framework":"nextjs","link":{"type":"github"}})"));
    EXPECT_EQ(card.value(u"framework"_s), u"Nextjs"_s);
    EXPECT_EQ(card.value(u"repo"_s), QString());
    EXPECT_EQ(vercelProjectCard(project(R"({"id":"p","name":"a","link":{"repo":"octo/web"}})")).value(u"repo"_s), u"octo/web"_s);
    EXPECT_EQ(vercelProjectCard(project(R"({"id":"p","name":"a"})")).value(u"framework"_s), QString());
}

TEST(VercelTokenEntry, TrimsSpacesAndTabsOnly)
{
    EXPECT_EQ(trimmedToken(u" \ttok en\t "_s), u"tok en"_s);
    EXPECT_EQ(trimmedToken(u"\ntok\n"_s), u"\ntok\n"_s);
    EXPECT_EQ(trimmedToken(u"   "_s), QString());
}

namespace {

class Radar : public ::testing::Test {
protected:
    DeploymentRadarViewModel& make()
    {
        model = std::make_unique<DeploymentRadarViewModel>(
            DeploymentRadarViewModel::Dependencies{world.service.get(), &world.appState, world.integrations.get()});
        return *model;
    }
    void loadProjects()
    {
        world.service->setProjectsByConnection(
            {{u"legacy"_s,
              {project(R"({"id":"p1","name":"web","updatedAt":2})"), project(R"({"id":"p2","name":"api","updatedAt":1})")}}});
    }

    test::VercelWorld world;
    std::unique_ptr<DeploymentRadarViewModel> model;
};

} // namespace

TEST_F(Radar, WithoutATokenTheTokenEntryShowsAndATrimmedTokenIsStored)
{
    world.fake.user("tok", R"({"id":"u","username":"octo"})");
    world.fake.projects("tok", "", "[]");
    auto& radar = make();
    EXPECT_FALSE(radar.hasVercelAccess());
    EXPECT_FALSE(radar.canConnect(u"  \t "_s));
    radar.connectToken(u"   "_s);
    EXPECT_TRUE(world.appState.vercelToken().isEmpty());

    radar.connectToken(u"  tok\t"_s);
    EXPECT_EQ(world.appState.vercelToken(), u"tok"_s);
    EXPECT_TRUE(radar.hasVercelAccess());
    ASSERT_TRUE(test::pollUntil([&] { return radar.isConnected(); }, 5s));
    EXPECT_EQ(radar.accountName(), u"octo"_s);
    ASSERT_FALSE(world.fake.requestsTo("/v2/user").isEmpty());
    EXPECT_EQ(test::FakeVercel::tokenOf(world.fake.requestsTo("/v2/user").first()), "tok");
}

TEST_F(Radar, APinnedProjectFiltersTheGridButNotTheCount)
{
    world.appState.setVercelToken(u"tok"_s);
    auto& radar = make();
    loadProjects();
    EXPECT_EQ(radar.projectCards().size(), 2);
    EXPECT_FALSE(radar.hasPins());

    radar.togglePin(u"p2"_s);
    ASSERT_EQ(radar.projectCards().size(), 1);
    EXPECT_EQ(radar.projectCards().first().toMap().value(u"name"_s), u"api"_s);
    EXPECT_TRUE(radar.projectCards().first().toMap().value(u"pinned"_s).toBool());
    EXPECT_EQ(radar.projectCount(), 2);
    EXPECT_TRUE(radar.hasPins());

    radar.togglePin(u"p2"_s);
    radar.togglePin(u"gone"_s); // matches no loaded project
    EXPECT_TRUE(radar.projectCards().isEmpty());
    EXPECT_FALSE(radar.showEmptyState());
}

TEST_F(Radar, NoProjectsShowsTheEmptyStateOnlyOnceLoadingEnds)
{
    world.appState.setVercelToken(u"tok"_s);
    auto& radar = make();
    EXPECT_TRUE(radar.showEmptyState());
    loadProjects();
    EXPECT_FALSE(radar.showEmptyState());
}

TEST_F(Radar, DisconnectReturnsToTheTokenEntry)
{
    world.appState.setVercelToken(u"tok"_s);
    auto& radar = make();
    loadProjects();
    radar.disconnect();
    EXPECT_FALSE(radar.hasVercelAccess());
    EXPECT_TRUE(world.appState.vercelToken().isEmpty());
    EXPECT_EQ(radar.projectCount(), 0);
    EXPECT_FALSE(radar.isConnected());
}

TEST_F(Radar, AccountNamePrefersNameThenUsernameThenEmail)
{
    auto& radar = make();
    EXPECT_EQ(radar.accountName(), u"Vercel"_s);
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name":"Octo Cat","username":"octo","email":"o@example.test"})", "Octo Cat"},
        {R"({"username":"octo","email":"o@example.test"})", "octo"},
        {R"({"email":"o@example.test"})", "o@example.test"},
        {R"({})", "Vercel User"},
    };
    for (const auto& [json, name] : cases) {
        world.service->setCurrentUser(json::decode<vercel::VercelUser>(QByteArray(json)));
        EXPECT_EQ(radar.accountName(), QString::fromLatin1(name)) << json;
    }
}

TEST_F(Radar, TheScreenShowsTheTokenEntryOrTheProjects)
{
    DeploymentRadarViewModel::setDefaultDependencies({world.service.get(), &world.appState, world.integrations.get()});
    DeploymentService::Dependencies deps;
    deps.settings = &world.settings;
    deps.startPolling = false;
    DeploymentService deployments(deps);
    DeploymentBoard::setService(&deployments);

    {
        test::QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Deployments/DeploymentRadarView.qml"_s)));
        EXPECT_TRUE(findItem(scene.rootItem(), u"tokenSection"_s)->isVisible());
        EXPECT_FALSE(findItem(scene.rootItem(), u"projectsSection"_s)->isVisible());
        EXPECT_FALSE(findItem(scene.rootItem(), u"otherPlatforms"_s)->isVisible());
        EXPECT_FALSE(findItem(scene.rootItem(), u"refreshButton"_s)->isVisible());
        EXPECT_EQ(findItem(scene.rootItem(), u"integrationsButton"_s)->property("text").toString(), u"Connect"_s);
    }

    world.appState.setVercelToken(u"tok"_s);
    loadProjects();
    ConnectedDeployment down;
    down.id = u"d"_s;
    down.projectName = u"api"_s;
    down.currentStatus = DeploymentStatus::down;
    deployments.setDeployments({down});
    {
        test::QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Deployments/DeploymentRadarView.qml"_s)));
        EXPECT_TRUE(findItem(scene.rootItem(), u"projectsSection"_s)->isVisible());
        EXPECT_EQ(findItem(scene.rootItem(), u"projectCount"_s)->property("text").toString(), u"2"_s);
        EXPECT_TRUE(findItem(scene.rootItem(), u"otherPlatforms"_s)->isVisible());
        EXPECT_EQ(findItem(scene.rootItem(), u"summary"_s)->property("text").toString(), u"1 issue detected"_s);
    }
    DeploymentBoard::setService(nullptr);
    DeploymentRadarViewModel::setDefaultDependencies({});
}

TEST(RadarToken, TheTrimmedTokenIsStoredUnderVercelToken)
{
    test::ScratchDir home;
    Settings settings(home.filePath(u"app.ini"_s));
    auto credentials = std::make_shared<test::VercelMemoryCredentials>();
    AppState appState(settings, credentials);
    test::FakeVercel fake;
    fake.user("tok en", R"({"id":"u","name":"Ada"})");
    fake.projects("tok en", "", "[]");
    data::KeychainService keychain(data::KeychainService::Options{std::make_shared<data::InMemoryKeychainStore>(),
                                                                  u"app.test.Pellory"_s, u"app.test.Former"_s, &settings,
                                                                  [](const QString&) {}});
    data::IntegrationsService::Options options;
    options.keychain = &keychain;
    options.defaults = &settings;
    data::IntegrationsService integrations(std::move(options));
    vercel::VercelService client({&appState, &integrations, nullptr, fake.baseUrl(), fake.baseUrl()});
    DeploymentRadarViewModel radar({&client, &appState, &integrations});

    radar.connectToken(u" \ttok en \t"_s);
    EXPECT_EQ(credentials->items.value(u"vercel.token"_s), u"tok en"_s);
    ASSERT_TRUE(test::pollUntil([&] { return radar.isConnected(); }, 5s));
    EXPECT_EQ(radar.accountName(), u"Ada"_s);
}

TEST_F(Radar, ConnectAndTheEmptyCardsLeadToTheirSections)
{
    auto& radar = make();
    radar.openIntegrations();
    EXPECT_EQ(world.appState.selectedSectionRaw(), u"integrationsHub"_s);

    DeploymentService::Dependencies deps;
    deps.settings = &world.settings;
    deps.startPolling = false;
    DeploymentService deployments(deps);
    DeploymentBoard board(deployments);
    DeploymentBoard::setAppState(&world.appState);
    board.openRadar();
    DeploymentBoard::setAppState(nullptr);
    EXPECT_EQ(world.appState.selectedSectionRaw(), u"deploymentRadar"_s);
}

TEST_F(Radar, OpenInVercelOpensTheProjectPageOrNothing)
{
    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    auto& radar = make();
    EXPECT_TRUE(radar.openInVercel(u"marketing-web"_s));
    EXPECT_FALSE(radar.openInVercel(u"two words"_s));
    UrlOpener::shared().setBrowser({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().path(), u"/marketing-web"_s);
    EXPECT_EQ(opened.first().scheme(), u"https"_s);
}

TEST_F(Radar, AppearingWithAccessConnectsAndLosingAccessResets)
{
    world.fake.user("tok", R"({"id":"u","email":"o@example.test"})");
    world.fake.projects("tok", "", R"([{"id":"p1","name":"web"}])");
    world.appState.setVercelToken(u"tok"_s);
    auto& radar = make();
    radar.start();
    ASSERT_TRUE(test::pollUntil([&] { return radar.isConnected() && radar.projectCount() == 1; }, 5s));
    EXPECT_EQ(radar.accountName(), u"o@example.test"_s);

    world.appState.setVercelToken(QString()); // access gone, no account connected
    EXPECT_FALSE(radar.isConnected());
    EXPECT_EQ(radar.projectCount(), 0);
}

TEST_F(Radar, AppearingWithoutAccessAsksNothing)
{
    auto& radar = make();
    radar.start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.fake.requests().isEmpty());
}
