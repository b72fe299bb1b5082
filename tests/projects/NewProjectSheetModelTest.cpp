// The new project sheet's creation flow with real git, a real project table
// and a loopback engine that records what it is sent; and the form's
// derived values.
#include "../data/DataTestSupport.h"

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "data/projects/ProjectStore.h"
#include "engine/client/MarrowbyAPI.h"
#include "projects/NewProjectSheetModel.h"
#include "projects/ProjectManifest.h"
#include "state/AppState.h"
#include "support/FakeHttpServer.h"
#include "support/GitFixture.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "tools/diff/service/FilePicker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QQuickItem>
#include <QUrl>

using namespace pellory;
using namespace pellory::projects;
using namespace Qt::StringLiterals;
using pellory::test::FakeHttpServer;
using Response = FakeHttpServer::Response;

namespace {

class NoKeychain : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

// The open panel as a script: the next answers, in order.
class ScriptedPicker : public diff::FilePicker {
public:
    QList<std::optional<QString>> answers;
    QCoro::Task<std::optional<QString>> choose(diff::FilePickerRequest request) override
    {
        lastRequest = request;
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    diff::FilePickerRequest lastRequest;
};

github::GitHubRepo repo(qint64 id, const QString& name, const QString& url, const QString& description = {})
{
    github::GitHubRepo r;
    r.id = id;
    r.name = name;
    r.fullName = u"octo/"_s + name;
    r.owner.login = u"octo"_s;
    if (!url.isEmpty())
        r.htmlURL = QUrl(url);
    if (!description.isEmpty())
        r.description = description;
    return r;
}

struct World {
    World()
        : settings(home.filePath(u"pellory.ini"_s))
        , appState(settings, std::make_shared<NoKeychain>())
    {
        state.createEngineTables();
        database = state.open();
        store = std::make_unique<ProjectStore>(database.get());
        engine.on("POST", "/api/projects", Response::json(201, R"({"ok":true,"project_id":"p1"})"));
        engine.on("GET", "/api/agents", Response::json(200, R"([{"id":"a1","name":"Zeus"}])"));
        engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), u"t"_s);
    }
    ~World() { engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt); }

    std::unique_ptr<NewProjectSheetModel> model()
    {
        return std::make_unique<NewProjectSheetModel>(NewProjectSheetModel::Dependencies{
            store.get(), &appState, nullptr, &picker, nullptr, nullptr, std::chrono::milliseconds(800)});
    }
    // The rows of the projects table once the store's write landed.
    QList<QStringList> projectRows(int expected)
    {
        QList<QStringList> rows;
        pellory::test::pollUntil([&] {
            rows = pellory::test::queryRows(state.databasePath(),
                                            u"SELECT name, description, folder_path, git_enabled, source, remote_url "
                                            "FROM projects ORDER BY name"_s);
            return rows.size() >= expected;
        });
        return rows;
    }
    QList<QJsonObject> registrations()
    {
        QList<QJsonObject> bodies;
        for (const auto& r : engine.requests())
            if (r.method == "POST" && r.path() == "/api/projects")
                bodies << QJsonDocument::fromJson(r.body).object();
        return bodies;
    }

    pellory::test::ScratchDir home;
    pellory::test::StateFolder state;
    std::unique_ptr<data::HVDatabase> database;
    std::unique_ptr<ProjectStore> store;
    FakeHttpServer engine;
    Settings settings;
    AppState appState;
    ScriptedPicker picker;
    pellory::test::GitFixture git;
};

void runCreate(NewProjectSheetModel& model)
{
    pellory::test::runTask(model.createProject(), std::chrono::seconds(20));
}

} // namespace

// ---- Local folder ----

struct LocalCase {
    const char* name;
    bool hasGit;
    bool enableGit;
    bool expectGitEnabled;
    bool expectInit;
};
void PrintTo(const LocalCase& c, std::ostream* out) { *out << c.name; }
class NewProjectLocal : public ::testing::TestWithParam<LocalCase> {};

TEST_P(NewProjectLocal, GitStepFollowsTheFolderAndTheSwitch)
{
    const LocalCase c = GetParam();
    World world;
    const QString folder = world.git.path(u"my folder"_s);
    QDir().mkpath(folder);
    if (c.hasGit)
        world.git.git(folder, {u"init"_s, u"-q"_s});
    auto model = world.model();
    world.picker.answers = {folder};
    pellory::test::runTask(model->chooseProjectFolder());
    EXPECT_TRUE(world.picker.lastRequest.folders);
    EXPECT_EQ(world.picker.lastRequest.prompt, u"Select"_s);
    EXPECT_EQ(model->projectName(), u"my folder"_s); // the folder's name fills an empty name
    EXPECT_EQ(model->folderHasGit(), c.hasGit);
    model->setEnableGit(c.enableGit);
    ASSERT_TRUE(model->canCreate());
    runCreate(*model);
    EXPECT_EQ(model->errorText(), QString());
    EXPECT_TRUE(model->didSucceed());
    EXPECT_EQ(model->workingMessage(), c.expectInit ? u"Initialising git…"_s : QString());
    EXPECT_EQ(QFileInfo::exists(folder + u"/.git"_s), c.hasGit || c.enableGit);
    const auto rows = world.projectRows(1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], u"my folder"_s);
    EXPECT_EQ(rows[0][1], QString()); // empty description stored as empty
    EXPECT_EQ(rows[0][2], folder);
    EXPECT_EQ(rows[0][3], c.expectGitEnabled ? u"1"_s : u"0"_s);
    EXPECT_EQ(rows[0][4], u"local"_s);
    EXPECT_EQ(rows[0][5], u"<null>"_s);
    const auto manifest = ProjectManifest::decode(world.git.readFile(folder, u".marrowby/project.json"_s));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->title, u"my folder"_s);
    EXPECT_EQ(manifest->description, QString());
    EXPECT_FALSE(manifest->repoURL);
    EXPECT_FALSE(manifest->vercelProjectId);
    pellory::test::pollUntil([&] { return world.registrations().size() == 1; });
    // No description, no address, never an owner.
    EXPECT_EQ(world.registrations().value(0), (QJsonObject{{u"name"_s, u"my folder"_s}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NewProjectLocal, ::testing::Values(
    LocalCase{"git_folder_switch_on", true, true, true, false},
    LocalCase{"git_folder_switch_off", true, false, true, false},
    LocalCase{"plain_folder_switch_off", false, false, false, false},
    LocalCase{"plain_folder_switch_on", false, true, true, true}));

TEST(NewProjectSheet, ATypedNameStaysAndLinkedIdsAreKeptAsTyped)
{
    World world;
    const QString folder = world.git.path(u"site"_s);
    QDir().mkpath(folder);
    auto model = world.model();
    model->setProjectName(u"  Shop "_s);
    model->setProjectDescription(u"Sells things"_s);
    model->takeProjectFolder(folder);
    EXPECT_EQ(model->projectName(), u"  Shop "_s);
    model->setLinkedRailwayId(u" "_s);
    model->setLinkedVercelId(u"prj_unknown"_s);
    const data::HVProject record = model->projectRecord(folder, false);
    EXPECT_EQ(record.railwayProjectId, u" "_s);
    EXPECT_EQ(record.vercelProjectId, u"prj_unknown"_s);
    EXPECT_FALSE(record.vercelConnectionId);
    EXPECT_FALSE(record.netlifyProjectId);
    EXPECT_EQ(record.colorHex, u"#7C6FF7"_s);
    EXPECT_EQ(record.id.size(), 36);
    EXPECT_EQ(record.id, record.id.toUpper());
    runCreate(*model);
    pellory::test::pollUntil([&] { return world.registrations().size() == 1; });
    EXPECT_EQ(world.registrations().value(0),
              (QJsonObject{{u"name"_s, u"  Shop "_s}, {u"description"_s, u"Sells things"_s}}));
}

// ---- Git import ----

TEST(NewProjectSheet, CloneLandsInTheNamedFolderWithItsManifestAndSource)
{
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "picked" : "typed");
        World world;
        const QString upstream = world.git.initRepo(u"up"_s);
        const QString url = QUrl::fromLocalFile(upstream).toString();
        const QString dest = world.git.path(u"dest"_s);
        QDir().mkpath(dest + u"/.hidden"_s);
        auto model = world.model();
        model->setMode(u"git"_s);
        if (picked) {
            model->setRepos({repo(1, u"up"_s, url, u"Upstream"_s)});
            model->setSelectedRepoIndex(0);
            EXPECT_EQ(model->gitURL(), url);
            EXPECT_EQ(model->projectName(), u"up"_s);
            EXPECT_EQ(model->projectDescription(), u"Upstream"_s);
        } else {
            model->setGitURL(url);
            EXPECT_EQ(model->projectName(), u"up"_s);
        }
        model->setProjectName(u"my app"_s);
        EXPECT_FALSE(model->canCreate());
        world.picker.answers = {dest};
        pellory::test::runTask(model->chooseCloneDestination());
        EXPECT_TRUE(model->cloneDestIsEmpty()); // only a hidden entry
        ASSERT_TRUE(model->canCreate());
        QStringList messages{QString()};
        QObject::connect(model.get(), &NewProjectSheetModel::changed, [&] {
            if (messages.isEmpty() || messages.last() != model->workingMessage())
                messages << model->workingMessage();
        });
        runCreate(*model);
        EXPECT_EQ(model->errorText(), QString());
        EXPECT_EQ(messages, (QStringList{QString(), u"Cloning repository…"_s, u"Saving project…"_s, QString()}));
        const QString clone = dest + u"/my app"_s;
        EXPECT_TRUE(QFileInfo::exists(clone + u"/README.md"_s));
        const auto manifest = ProjectManifest::decode(world.git.readFile(clone, u".marrowby/project.json"_s));
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->repoURL, url);
        const auto rows = world.projectRows(1);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][2], clone);
        EXPECT_EQ(rows[0][3], u"1"_s);
        EXPECT_EQ(rows[0][4], picked ? u"github"_s : u"local"_s);
        EXPECT_EQ(rows[0][5], url);
        pellory::test::pollUntil([&] { return world.registrations().size() == 1; });
        const QJsonObject body = world.registrations().value(0);
        EXPECT_EQ(body.value(u"repo_url"_s).toString(), url);
        EXPECT_FALSE(body.contains(u"owner"_s));
        EXPECT_EQ(body.contains(u"description"_s), picked);
    }
}

TEST(NewProjectSheet, RefusedInputsAndAFailedCloneSaveNothingAndKeepTheInputs)
{
    struct Case {
        const char* name;
        QString url; // "<up>" stands for the upstream's address
        QString projectName;
        QString expected; // the error line starts with it
    };
    const Case cases[] = {
        {"option-like address", u"-x"_s, u"app"_s, u"\"-x\" was refused"_s},
        {"name with a slash", u"<up>"_s, u"a/b"_s, u"The project name names the clone's folder"_s},
        {"dot dot", u"<up>"_s, u".."_s, u"The project name names the clone's folder"_s},
        {"dot", u"<up>"_s, u"."_s, u"The project name names the clone's folder"_s},
        {"missing upstream", u"/nowhere/at/all"_s, u"app"_s, u"git exited 128: "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        const QString upstream = world.git.initRepo(u"up"_s);
        const QString dest = world.git.path(u"dest"_s);
        QDir().mkpath(dest);
        auto model = world.model();
        model->setMode(u"git"_s);
        model->setGitURL(c.url == u"<up>"_s ? upstream : c.url);
        model->setProjectName(c.projectName);
        model->takeCloneDestination(dest);
        runCreate(*model);
        EXPECT_TRUE(model->errorText().startsWith(c.expected)) << model->errorText().toStdString();
        EXPECT_FALSE(model->isWorking());
        EXPECT_FALSE(model->didSucceed());
        EXPECT_EQ(model->projectName(), c.projectName);
        EXPECT_TRUE(QDir(dest).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        EXPECT_TRUE(world.store->projects().isEmpty());
        EXPECT_TRUE(world.registrations().isEmpty());
        if (QString(c.name) == u"missing upstream"_s) {
            // Pressing again clears the line and retries.
            model->setGitURL(upstream);
            QSignalSpy changes(model.get(), &NewProjectSheetModel::changed);
            runCreate(*model);
            EXPECT_EQ(model->errorText(), QString());
            EXPECT_TRUE(model->didSucceed());
        }
    }
}

TEST(NewProjectSheet, TheSheetClosesAfterTheSuccessLineHasShown)
{
    World world;
    const QString folder = world.git.path(u"f"_s);
    QDir().mkpath(folder);
    auto model = world.model();
    model->takeProjectFolder(folder);
    QElapsedTimer sinceSuccess;
    qint64 closedAfter = -1;
    QObject::connect(model.get(), &NewProjectSheetModel::changed, [&] {
        if (model->didSucceed() && !sinceSuccess.isValid())
            sinceSuccess.start();
    });
    QObject::connect(model.get(), &NewProjectSheetModel::closeRequested,
                     [&] { closedAfter = sinceSuccess.elapsed(); });
    runCreate(*model);
    EXPECT_GE(closedAfter, 750);
    EXPECT_FALSE(model->isWorking());
}

TEST(NewProjectSheet, ACreationOutlivesItsSheet)
{
    World world;
    const QString upstream = world.git.initRepo(u"up"_s);
    const QString dest = world.git.path(u"dest"_s);
    QDir().mkpath(dest);
    auto model = world.model();
    model->setMode(u"git"_s);
    model->setGitURL(upstream);
    model->takeCloneDestination(dest);
    auto creation = model->createProject();
    model.reset(); // "Cancel" while cloning
    pellory::test::runTask(std::move(creation), std::chrono::seconds(20));
    EXPECT_EQ(world.projectRows(1).size(), 1);
    pellory::test::pollUntil([&] { return world.registrations().size() == 1; });
    EXPECT_TRUE(QFileInfo::exists(dest + u"/up/.marrowby/project.json"_s));
}

// ---- Form rules ----

TEST(NewProjectSheet, CreateNeedsANameAndTheModesInputs)
{
    World world;
    const QString dest = world.git.path(u"full"_s);
    world.git.writeFile(dest, u"file.txt"_s, "x");
    auto model = world.model();
    model->takeProjectFolder(world.git.root());
    model->setProjectName({});
    EXPECT_FALSE(model->canCreate());
    model->setProjectName(u" "_s);
    EXPECT_TRUE(model->canCreate());
    model->setMode(u"git"_s);
    EXPECT_FALSE(model->canCreate());
    model->setGitURL(u"https://github.com/octo/app.git"_s);
    model->takeCloneDestination(dest);
    EXPECT_FALSE(model->cloneDestIsEmpty());
    EXPECT_FALSE(model->canCreate());
    EXPECT_TRUE(NewProjectSheetModel::isDirectoryEmpty(world.git.path(u"does-not-exist"_s)));
}

TEST(NewProjectSheet, RepositoryAndAddressFollowEachOther)
{
    World world;
    auto model = world.model();
    model->setMode(u"git"_s);
    model->setGitURL(u"https://github.com/octo/my-app.git"_s);
    EXPECT_EQ(model->projectName(), u"my-app"_s);
    model->setGitURL(u"https://github.com/octo/other.git"_s);
    EXPECT_EQ(model->projectName(), u"my-app"_s); // a filled name stays

    World second;
    auto m = second.model();
    m->setRepos({repo(1, u"web"_s, u"https://github.com/octo/web"_s, u"The site"_s),
                 repo(2, u"api"_s, u"https://github.com/octo/api"_s)});
    m->setSelectedRepoIndex(0);
    EXPECT_EQ(m->projectName(), u"web"_s);
    EXPECT_EQ(m->projectDescription(), u"The site"_s);
    // A second pick: its address ends in a listed repository's name, so the name follows.
    m->setSelectedRepoIndex(1);
    EXPECT_EQ(m->gitURL(), u"https://github.com/octo/api"_s);
    EXPECT_EQ(m->projectName(), u"api"_s);
    EXPECT_EQ(m->projectDescription(), u"The site"_s);
    EXPECT_EQ(m->selectedRepoIndex(), 1);
    // Editing the address by hand drops the pick.
    m->setGitURL(u"https://github.com/octo/api2"_s);
    EXPECT_EQ(m->selectedRepoIndex(), -1);
}

TEST(NewProjectSheet, DiscordRequestAndStep)
{
    World world;
    auto model = world.model();
    model->setProjectName(u"My Cool App!"_s);
    EXPECT_EQ(model->discordDisplayName(), u"#my-cool-app"_s);
    model->setDiscordChannelName(u" \t "_s);
    EXPECT_FALSE(model->discordRequest().channelNameOverride);
    model->setDiscordChannelName(u" ops "_s);
    EXPECT_EQ(model->discordRequest().channelNameOverride, u"ops"_s);
    EXPECT_EQ(model->discordRequest().groupPolicyOverride, u"all"_s);
    world.appState.setDiscordAutoLinkEnabled(false);
    EXPECT_FALSE(model->runsDiscordStep());
    world.appState.setDiscordAutoLinkEnabled(true);
    EXPECT_TRUE(model->runsDiscordStep());
    model->setDiscordCreateChannel(false);
    EXPECT_FALSE(model->runsDiscordStep());
    EXPECT_FALSE(model->showsDiscordBlock());
}

TEST(NewProjectSheet, LoadingReadsAgentsAndDefaultsWithoutATokenSendsNoGitHubRequest)
{
    World world;
    world.appState.setDiscordAutoLinkDefaults(DiscordAutoLinkConfig{u"{project-name}"_s, u"a1"_s, u"mention_only"_s});
    auto model = world.model();
    pellory::test::runTask(model->loadInitialData());
    EXPECT_FALSE(model->hasGitHubToken());
    EXPECT_TRUE(model->repos().isEmpty());
    ASSERT_EQ(model->availableAgents().size(), 1);
    EXPECT_EQ(model->availableAgents()[0].name, u"Zeus"_s);
    EXPECT_EQ(model->discordAgentId(), u"a1"_s);
    EXPECT_EQ(model->discordGroupPolicy(), u"mention_only"_s);
}

// ---- The form ----

namespace {

QQuickItem* formItem(const pellory::test::QmlScene& scene, const char* name)
{
    auto* found = scene.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no item " << name;
    return found;
}

} // namespace

TEST(NewProjectForm, ShowsWhatTheModeAndInputsCallFor)
{
    World world;
    auto model = world.model();
    pellory::test::QmlScene scene(QSize(560, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/NewProjectSheetForm.qml"_s),
                                {{u"model"_s, QVariant::fromValue(model.get())}}));
    QQuickItem* create = formItem(scene, "createButton");
    EXPECT_TRUE(formItem(scene, "localSection")->isVisible());
    EXPECT_FALSE(formItem(scene, "gitDetected")->isVisible());
    EXPECT_FALSE(formItem(scene, "enableGitSwitch")->isVisible());
    EXPECT_FALSE(formItem(scene, "deploymentGroup")->isVisible()); // nothing connected

    const QString folder = world.git.initRepo(u"has-git"_s);
    model->takeProjectFolder(folder);
    EXPECT_TRUE(formItem(scene, "gitDetected")->isVisible());
    EXPECT_FALSE(formItem(scene, "enableGitSwitch")->isVisible());
    EXPECT_TRUE(create->isEnabled());
    model->setProjectName({});
    EXPECT_FALSE(create->isEnabled());

    // Git mode without a token: no picker; the import switches once an address is typed.
    model->setMode(u"git"_s);
    EXPECT_TRUE(formItem(scene, "gitSection")->isVisible());
    EXPECT_FALSE(formItem(scene, "repoPicker")->isVisible());
    EXPECT_FALSE(formItem(scene, "issueImport")->isVisible());
    model->setGitURL(u"https://github.com/octo/my-app.git"_s);
    EXPECT_TRUE(formItem(scene, "issueImport")->isVisible());
    EXPECT_EQ(formItem(scene, "nameField")->property("text").toString(), u"my-app"_s);
    const QString full = world.git.path(u"full"_s);
    world.git.writeFile(full, u"a.txt"_s, "x");
    model->takeCloneDestination(full);
    EXPECT_TRUE(formItem(scene, "destinationWarning")->isVisible());
    EXPECT_FALSE(create->isEnabled());

    world.appState.setGithubToken(u"t"_s);
    model->setMode(u"local"_s);
    model->setMode(u"git"_s);
    EXPECT_TRUE(formItem(scene, "repoPicker")->isVisible());
    EXPECT_TRUE(formItem(scene, "noReposText")->isVisible());
    scene.expectNoWarnings();
}

TEST(NewProjectForm, AFailedCloneShowsItsLineAndKeepsTheSheet)
{
    World world;
    auto model = world.model();
    pellory::test::QmlScene scene(QSize(560, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/NewProjectSheetForm.qml"_s),
                                {{u"model"_s, QVariant::fromValue(model.get())}}));
    QSignalSpy closes(scene.rootObject(), SIGNAL(closeRequested()));
    const QString dest = world.git.path(u"dest"_s);
    QDir().mkpath(dest);
    model->setMode(u"git"_s);
    model->setGitURL(u"/nowhere/at/all"_s);
    model->setProjectName(u"app"_s);
    model->takeCloneDestination(dest);
    runCreate(*model);
    EXPECT_TRUE(formItem(scene, "errorLine")->isVisible());
    EXPECT_TRUE(formItem(scene, "errorText")->property("text").toString().startsWith(u"git exited 128: "_s));
    EXPECT_FALSE(formItem(scene, "successLine")->isVisible());
    EXPECT_TRUE(formItem(scene, "createButton")->isEnabled());
    EXPECT_EQ(closes.count(), 0);
    scene.expectNoWarnings();
}

TEST(NewProjectForm, DeploymentRowsFollowTheConnectedPlatforms)
{
    World world;
    const auto connection = [](const char* id, data::IntegrationType type, bool connected) {
        data::IntegrationConnection c;
        c.id = QString::fromLatin1(id);
        c.type = type;
        c.displayName = data::displayName(type);
        c.label = c.displayName;
        c.isConnected = connected;
        c.status = connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
        return c.toJson();
    };
    Settings registrySettings(world.home.filePath(u"registry.ini"_s));
    registrySettings.setValue(u"integrations.v2"_s,
                              QJsonArray{connection("r1", data::IntegrationType::railway, true),
                                         connection("n1", data::IntegrationType::netlify, false)});
    auto store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain(data::KeychainService::Options{store, u"app.test.Pellory"_s, u"app.test.Former"_s,
                                                                  &registrySettings, [](const QString&) {}});
    data::IntegrationsService::Options options;
    options.keychain = &keychain;
    options.defaults = &registrySettings;
    data::IntegrationsService registry(std::move(options));
    NewProjectSheetModel model(NewProjectSheetModel::Dependencies{world.store.get(), &world.appState, nullptr,
                                                                  &world.picker, &registry, nullptr});
    EXPECT_EQ(model.connectedDeploymentPlatforms(), QStringList{u"railway"_s});
    pellory::test::QmlScene scene(QSize(560, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/NewProjectSheetForm.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_TRUE(formItem(scene, "deploymentGroup")->isVisible());
    EXPECT_FALSE(formItem(scene, "railwayRow")->isVisible()); // collapsed at first
    model.setShowDeploymentSection(true);
    EXPECT_TRUE(formItem(scene, "railwayRow")->isVisible());
    EXPECT_FALSE(formItem(scene, "netlifyRow")->isVisible());
    EXPECT_FALSE(formItem(scene, "vercelRow")->isVisible());
    EXPECT_FALSE(formItem(scene, "firebaseRow")->isVisible());
    scene.expectNoWarnings();
}
