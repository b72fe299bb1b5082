// The brain service: its stored brains in a real INI file, the selection,
// the file-listing order, and the analyses against a loopback GitHub fake.
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "projects/ProjectBrainService.h"
#include "state/AppState.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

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

github::GitHubRepo repo(qint64 id, const QString& name, const QString& owner = u"octo"_s)
{
    github::GitHubRepo r;
    r.id = id;
    r.name = name;
    r.fullName = owner + u'/' + name;
    r.owner.login = owner;
    r.owner.id = 1;
    return r;
}

ArchitectureNode node(const QString& name, ArchitectureNode::NodeType type = ArchitectureNode::NodeType::frontend)
{
    return {u"x"_s, name, type, name + u" layer"_s, {}};
}

ProjectBrain brainWith(const QString& key, QStringList stack, int nodes, const QString& summary = u"s"_s)
{
    ProjectBrain b;
    b.repoFullName = key;
    b.summary = summary;
    b.techStack = std::move(stack);
    for (int i = 0; i < nodes; ++i)
        b.architectureNodes.append(node(u"n%1"_s.arg(i + 1)));
    return b;
}

const QByteArray kCommits = R"([
  {"sha":"abc123","commit":{"message":"feat: add login\n\nbody","author":{"name":"Ada","date":"2026-12-01T10:00:00Z"}}},
  {"sha":"def456","commit":{"message":"Tidy up","author":{"name":"Bob"}}}
])";
const QByteArray kOnePull = R"([{"id":7,"number":3,"title":"WIP","state":"open","user":{"id":2,"login":"u"},
  "labels":[],"created_at":"2026-12-01T10:00:00Z","updated_at":"2026-12-01T10:00:00Z","draft":false}])";

struct World {
    World()
        : settings(home.filePath(u"pellory.ini"_s))
        , appState(settings, std::make_shared<NoKeychain>())
    {
        appState.setGithubToken(u"t0ken"_s);
    }
    std::unique_ptr<ProjectBrainService> service()
    {
        return std::make_unique<ProjectBrainService>(
            ProjectBrainService::Dependencies{&settings, &appState, github.baseUrl()});
    }
    void serveRepo(const QByteArray& path, const QByteArray& readme, const QByteArray& pulls = "[]")
    {
        github.on(path + "/readme", Response::text(200, readme));
        github.on(path + "/commits", Response::json(200, kCommits));
        github.on(path + "/pulls", Response::json(200, pulls));
    }
    [[nodiscard]] int requestsTo(const QByteArray& prefix) const
    {
        int n = 0;
        for (const auto& r : github.requests())
            n += r.path().startsWith(prefix) ? 1 : 0;
        return n;
    }

    pellory::test::ScratchDir home;
    FakeHttpServer github;
    Settings settings;
    AppState appState;
    time::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC)};
    time::ClockOverride clockOverride{clock};
};

} // namespace

// ---- Storage ----

TEST(ProjectBrainStore, FirstLaunchHasNoBrainsEvenWithASelection)
{
    World world;
    auto service = world.service();
    EXPECT_TRUE(service->brains().isEmpty());
    service->setSelectedRepo(repo(1, u"app"_s));
    EXPECT_FALSE(service->currentBrain());
}

TEST(ProjectBrainStore, SavedBrainsComeBackInTheNextRun)
{
    World world;
    ProjectBrain stored = brainWith(u"octo/app"_s, {u"React"_s}, 1, u"An app."_s);
    stored.lastAnalyzed = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 250), Qt::UTC);
    stored.recentActivity.append({u"abc"_s, u"Added x"_s, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC), u"Ada"_s,
                                  RecentActivityItem::ActivityType::commit});
    {
        auto service = world.service();
        service->setBrain(u"octo/app"_s, stored);
        service->saveBrains();
    }
    // Dates are seconds since 2001 with their fraction.
    const QJsonObject saved = world.settings.value<QJsonObject>(ProjectBrainService::storageKey, {});
    EXPECT_DOUBLE_EQ(saved[u"octo/app"_s][u"lastAnalyzed"_s].toDouble(),
                     double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(*stored.lastAnalyzed)) / 1000);
    auto again = world.service();
    ASSERT_TRUE(again->brain(u"octo/app"_s));
    EXPECT_EQ(*again->brain(u"octo/app"_s), stored);
    again->setSelectedRepo(repo(1, u"app"_s));
    EXPECT_TRUE(again->currentBrain());
    again->setSelectedRepo(repo(2, u"other"_s));
    EXPECT_FALSE(again->currentBrain());
}

TEST(ProjectBrainStore, AStoredBrainWithoutOptionalFieldsReads)
{
    World world;
    world.settings.setValue(ProjectBrainService::storageKey, QJsonObject{{u"o/r"_s, QJsonObject{
        {u"repoFullName"_s, u"o/r"_s}, {u"summary"_s, u""_s}, {u"techStack"_s, QJsonArray{}},
        {u"architectureNodes"_s, QJsonArray{}}, {u"recentActivity"_s, QJsonArray{}},
        {u"stateOfCodebase"_s, u"needsAttention"_s}, {u"knownIssues"_s, QJsonArray{u"slow"_s}}}}});
    auto service = world.service();
    ASSERT_TRUE(service->brain(u"o/r"_s));
    EXPECT_FALSE(service->brain(u"o/r"_s)->lastAnalyzed);
    EXPECT_FALSE(service->brain(u"o/r"_s)->readme);
    EXPECT_EQ(service->brain(u"o/r"_s)->stateOfCodebase, CodebaseState::needsAttention);
}

TEST(ProjectBrainStore, UnreadableBytesLeaveNoBrainsAndAreKeptAsideBeforeTheFirstWrite)
{
    const QJsonObject good{{u"repoFullName"_s, u"o/r"_s}, {u"summary"_s, u""_s}, {u"techStack"_s, QJsonArray{}},
                           {u"architectureNodes"_s, QJsonArray{}}, {u"recentActivity"_s, QJsonArray{}},
                           {u"stateOfCodebase"_s, u"unknown"_s}, {u"knownIssues"_s, QJsonArray{}}};
    QJsonObject noIssues = good;
    noIssues.remove(u"knownIssues"_s);
    QJsonObject oddNode = good;
    oddNode[u"architectureNodes"_s] = QJsonArray{QJsonObject{{u"id"_s, u"1"_s}, {u"name"_s, u"n"_s},
        {u"type"_s, u"frontend2"_s}, {u"description"_s, u""_s}, {u"relatedFiles"_s, QJsonArray{}}}};
    QJsonObject badState = good;
    badState[u"stateOfCodebase"_s] = u"broken"_s;
    for (const QJsonObject& broken : {noIssues, oddNode, badState}) {
        World world;
        // A good brain beside the broken one is lost with it.
        world.settings.setValue(ProjectBrainService::storageKey, QJsonObject{{u"o/r"_s, broken}, {u"a/b"_s, good}});
        const QString before = *world.settings.storedText(ProjectBrainService::storageKey);
        auto service = world.service();
        EXPECT_TRUE(service->brains().isEmpty());
        EXPECT_EQ(world.settings.storedText(ProjectBrainService::storageKey), before); // untouched until a save
        service->setBrain(u"x/y"_s, brainWith(u"x/y"_s, {}, 0));
        service->saveBrains();
        EXPECT_EQ(world.settings.storedText(ProjectBrainService::unreadableKey), before);
        auto again = world.service();
        EXPECT_EQ(again->brains().keys(), QStringList{u"x/y"_s});
    }
}

// ---- Selection and order ----

TEST(ProjectBrainSelection, ToggleAddsRemovesByIdAndStopsAtFive)
{
    World world;
    auto service = world.service();
    QSignalSpy changes(service.get(), &ProjectBrainService::selectedReposChanged);
    for (int i = 1; i <= 5; ++i)
        service->toggleRepo(repo(i, u"r%1"_s.arg(i)));
    EXPECT_EQ(service->selectedRepoCount(), 5);
    service->toggleRepo(repo(6, u"r6"_s));
    EXPECT_EQ(service->selectedRepoCount(), 5);
    EXPECT_FALSE(service->isRepoSelected(repo(6, u"r6"_s)));
    EXPECT_EQ(changes.count(), 5);
    // Same id, other name: the selected one goes; the order of the rest stays.
    service->toggleRepo(repo(3, u"renamed"_s));
    ASSERT_EQ(service->selectedRepoCount(), 4);
    QList<qint64> ids;
    for (const auto& r : service->selectedRepos())
        ids << r.id;
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 4, 5}));
    service->toggleRepo(repo(6, u"r6"_s));
    EXPECT_EQ(service->selectedRepos().last().id, 6);
}

TEST(ProjectBrainSelection, EqualWritesDoNotNotify)
{
    World world;
    auto service = world.service();
    QSignalSpy repoSpy(service.get(), &ProjectBrainService::selectedRepoChanged);
    QSignalSpy brainsSpy(service.get(), &ProjectBrainService::brainsChanged);
    service->setSelectedRepo(repo(1, u"a"_s));
    service->setSelectedRepo(repo(1, u"a"_s));
    service->setMultiRepoEnabled(false);
    service->setAnalyzeError(std::nullopt);
    EXPECT_EQ(repoSpy.count(), 1);
    service->setBrains(service->brains());
    service->setBrains(service->brains());
    EXPECT_EQ(brainsSpy.count(), 2);
}

TEST(ProjectBrainSelection, TreeNodesListFoldersFirstThenByCodePoint)
{
    const auto n = [](const QString& name, GitHubTreeNode::NodeKind kind) {
        GitHubTreeNode node;
        node.name = name;
        node.id = name;
        node.type = kind;
        return node;
    };
    using K = GitHubTreeNode::NodeKind;
    QList<GitHubTreeNode> nodes{n(u"b.txt"_s, K::blob), n(u"src"_s, K::tree), n(u"a.txt"_s, K::blob),
                                n(u"Docs"_s, K::tree), n(u"B.txt"_s, K::blob),
                                // "é" decomposed sorts where the composed one does.
                                n(u"e\u0301.txt"_s, K::blob), n(u"f.txt"_s, K::blob), n(u"\U0001F600.txt"_s, K::blob),
                                n(u"\uFF21.txt"_s, K::blob)};
    ProjectBrainService::sortTreeNodes(nodes);
    QStringList names;
    for (const auto& node : nodes)
        names << node.name;
    EXPECT_EQ(names, (QStringList{u"Docs"_s, u"src"_s, u"B.txt"_s, u"a.txt"_s, u"b.txt"_s, u"f.txt"_s,
                                  u"e\u0301.txt"_s, u"\uFF21.txt"_s, u"\U0001F600.txt"_s}));
}

TEST(ProjectBrainSelection, NodeTypesUseTheirPaletteNames)
{
    using T = ArchitectureNode::NodeType;
    EXPECT_EQ(ProjectBrainService::nodeTypeColor(T::frontend), u"hvPrimary"_s);
    EXPECT_EQ(ProjectBrainService::nodeTypeColor(T::api), u"hvSecondary"_s);
    EXPECT_EQ(ProjectBrainService::nodeTypeColor(T::database), u"hvWarning"_s);
    EXPECT_EQ(ProjectBrainService::nodeTypeColor(T::service), u"#9966FF"_s);
    EXPECT_EQ(ProjectBrainService::nodeTypeColor(T::auth), u"hvDanger"_s);
    EXPECT_EQ(ProjectBrainService::nodeTypeColor(T::storage), u"hvSuccess"_s);
    EXPECT_EQ(ProjectBrainService::nodeTypeColor(T::other), u"secondaryLabel"_s);
}

// ---- Analysis ----

TEST(ProjectBrainAnalysis, ASuccessfulAnalysisFillsSavesAndSendsTheReadersRequests)
{
    World world;
    world.serveRepo("/repos/octo/app", "# App\nBuilt with React and Next.js", kOnePull);
    auto service = world.service();
    pellory::test::runTask(service->analyze(repo(1, u"app"_s)));
    EXPECT_FALSE(service->isAnalyzing());
    EXPECT_EQ(service->analyzeErrorText(), QString());
    const auto brain = service->brain(u"octo/app"_s);
    ASSERT_TRUE(brain);
    EXPECT_EQ(brain->readme, u"# App\nBuilt with React and Next.js"_s);
    EXPECT_EQ(brain->stateOfCodebase, CodebaseState::inProgress);
    ASSERT_EQ(brain->recentActivity.size(), 2);
    EXPECT_EQ(brain->recentActivity[0].id, u"abc123"_s);
    EXPECT_EQ(brain->recentActivity[0].author, u"Ada"_s);
    // No author date: the time of the analysis.
    EXPECT_EQ(brain->recentActivity[1].date, world.clock.now());
    EXPECT_EQ(brain->recentActivity[1].plainEnglish, u"Tidy up"_s);
    EXPECT_TRUE(brain->techStack.contains(u"React/Next.js"_s));
    EXPECT_FALSE(brain->architectureNodes.isEmpty());
    EXPECT_EQ(brain->architectureNodes[0].id, u"1"_s);
    EXPECT_TRUE(brain->summary.startsWith(u"app"_s)) << brain->summary.toStdString();
    EXPECT_EQ(brain->lastAnalyzed, world.clock.now());
    EXPECT_TRUE(world.settings.contains(ProjectBrainService::storageKey));

    QMap<QByteArray, FakeHttpServer::Request> byPath;
    for (const auto& r : world.github.requests())
        byPath.insert(r.path(), r);
    EXPECT_EQ(byPath["/repos/octo/app/readme"].header("Accept"), "application/vnd.github.raw+json");
    EXPECT_EQ(byPath["/repos/octo/app/commits"].query(), "per_page=10");
    EXPECT_EQ(byPath["/repos/octo/app/commits"].header("Accept"), "application/vnd.github+json");
    EXPECT_EQ(byPath["/repos/octo/app/pulls"].query(), "state=open&per_page=5");
    EXPECT_EQ(byPath["/repos/octo/app/pulls"].header("Authorization"), "Bearer t0ken");
}

TEST(ProjectBrainAnalysis, ReAnalysisKeepsKnownIssuesAndTheEarlierReadme)
{
    World world;
    ProjectBrain earlier = brainWith(u"octo/app"_s, {}, 0);
    earlier.knownIssues = {u"Flaky login"_s};
    earlier.readme = u"Uses Django"_s;
    world.settings.setValue(ProjectBrainService::storageKey,
                            json::toJsonValue(QMap<QString, ProjectBrain>{{u"octo/app"_s, earlier}},
                                              json::DateRule::secondsSince2001()).toObject());
    world.github.on("/repos/octo/app/readme", Response::json(404, R"({"message":"Not Found"})"));
    world.github.on("/repos/octo/app/commits", Response::json(200, kCommits));
    world.github.on("/repos/octo/app/pulls", Response::json(200, "[]"));
    auto service = world.service();
    pellory::test::runTask(service->analyze(repo(1, u"app"_s)));
    const auto brain = service->brain(u"octo/app"_s);
    ASSERT_TRUE(brain);
    EXPECT_EQ(brain->knownIssues, QStringList{u"Flaky login"_s});
    EXPECT_EQ(brain->readme, u"Uses Django"_s);
    EXPECT_TRUE(brain->techStack.contains(u"Python"_s)) << brain->techStack.join(u", "_s).toStdString();
    EXPECT_EQ(brain->stateOfCodebase, CodebaseState::healthy);
}

TEST(ProjectBrainAnalysis, FailuresNameTheCauseAndLeaveTheEarlierBrain)
{
    struct Case {
        const char* name;
        std::function<void(World&)> setup;
        QString expected; // the message starts with it
        int requests;
    };
    const Case cases[] = {
        {"no token", [](World& w) { w.appState.setGithubToken({}); }, u"Analysis failed: "_s, 0},
        {"empty repository", [](World& w) {
             w.github.on("/repos/octo/app/readme", Response(404));
             w.github.on("/repos/octo/app/commits", Response::json(409, R"({"message":"Git Repository is empty."})"));
         }, u"Analysis failed: GitHub answered 409: Git Repository is empty."_s, 2},
        {"bad credentials", [](World& w) {
             w.github.on("/repos/octo/app/readme", Response(401));
             w.github.on("/repos/octo/app/commits", Response::json(200, kCommits));
             w.github.on("/repos/octo/app/pulls", Response::json(401, R"({"message":"Bad credentials"})"));
         }, u"Analysis failed: GitHub answered 401: Bad credentials"_s, 3},
        {"not json", [](World& w) {
             w.github.on("/repos/octo/app/readme", Response(404));
             w.github.on("/repos/octo/app/commits", Response::text(502, "<html>bad gateway</html>"));
         }, u"Analysis failed: "_s, 2},
        {"dropped", [](World& w) {
             w.github.on("/repos/octo/app/readme", Response(404));
             w.github.on("/repos/octo/app/commits", Response::drop());
         }, u"Analysis failed: "_s, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        ProjectBrain earlier = brainWith(u"octo/app"_s, {u"Go"_s}, 1, u"Before."_s);
        earlier.lastAnalyzed = QDateTime(QDate(2025, 5, 5), QTime(5, 5), Qt::UTC);
        c.setup(world);
        auto service = world.service();
        service->setBrain(u"octo/app"_s, earlier);
        pellory::test::runTask(service->analyze(repo(1, u"app"_s)));
        EXPECT_FALSE(service->isAnalyzing());
        EXPECT_TRUE(service->analyzeErrorText().startsWith(c.expected)) << service->analyzeErrorText().toStdString();
        EXPECT_GT(service->analyzeErrorText().size(), u"Analysis failed: "_s.size());
        EXPECT_EQ(service->brain(u"octo/app"_s), earlier);
        EXPECT_FALSE(world.settings.contains(ProjectBrainService::storageKey));
        if (c.requests >= 0)
            EXPECT_EQ(world.github.requests().size(), c.requests);
    }
}

TEST(ProjectBrainAnalysis, ASecondAnalysisOfTheSameRepositoryWhileOneRunsSendsNothing)
{
    World world;
    world.github.on("/repos/octo/app/readme", Response(200).pause(std::chrono::milliseconds(300)).body("r"));
    world.github.on("/repos/octo/app/commits", Response::json(200, kCommits));
    world.github.on("/repos/octo/app/pulls", Response::json(200, "[]"));
    world.serveRepo("/repos/octo/api", "api");
    auto service = world.service();
    auto first = service->analyze(repo(1, u"app"_s));
    pellory::test::runTask(service->analyze(repo(1, u"app"_s)));
    EXPECT_TRUE(service->isAnalyzing());
    // Another repository still runs alongside.
    pellory::test::runTask(service->analyze(repo(2, u"api"_s)));
    pellory::test::runTask(std::move(first));
    EXPECT_EQ(world.requestsTo("/repos/octo/app/"), 3);
    EXPECT_EQ(service->analysesStarted(), 2);
    EXPECT_TRUE(service->brain(u"octo/app"_s));
    EXPECT_TRUE(service->brain(u"octo/api"_s));
}

TEST(ProjectBrainAnalysis, AnalyzeAllWithoutSelectionChangesNothing)
{
    World world;
    auto service = world.service();
    QSignalSpy flag(service.get(), &ProjectBrainService::isAnalyzingAllChanged);
    pellory::test::runTask(service->analyzeAll());
    EXPECT_EQ(flag.count(), 0);
    EXPECT_FALSE(service->hasCombinedBrain());
    EXPECT_TRUE(world.github.requests().isEmpty());
}

TEST(ProjectBrainAnalysis, AnalyzeAllMergesWebAndApiAndListsAFailedOneByName)
{
    World world;
    world.serveRepo("/repos/octo/web", "A React frontend");
    world.serveRepo("/repos/octo/api", "An Express API in React land with PostgreSQL");
    world.github.on("/repos/octo/gone/readme", Response(404));
    world.github.on("/repos/octo/gone/commits", Response::json(404, R"({"message":"Not Found"})"));
    auto service = world.service();
    service->toggleRepo(repo(1, u"web"_s));
    service->toggleRepo(repo(2, u"api"_s));
    service->toggleRepo(repo(3, u"gone"_s));
    QSignalSpy flag(service.get(), &ProjectBrainService::isAnalyzingAllChanged);
    pellory::test::runTask(service->analyzeAll());
    EXPECT_EQ(flag.count(), 2);
    EXPECT_FALSE(service->isAnalyzingAll());
    ASSERT_TRUE(service->combinedBrain());
    const CombinedProjectBrain& c = *service->combinedBrain();
    EXPECT_EQ(c.repos.size(), 3);
    EXPECT_EQ(c.mergedTechStack.count(u"React/Next.js"_s), 1);
    EXPECT_TRUE(std::is_sorted(c.mergedTechStack.cbegin(), c.mergedTechStack.cend()));
    EXPECT_EQ(c.repoSummaries.value(u"octo/gone"_s), u"gone"_s);
    EXPECT_EQ(c.repoSummaries.value(u"octo/web"_s), service->brain(u"octo/web"_s)->summary);
    ASSERT_FALSE(c.mergedArchitectureNodes.isEmpty());
    EXPECT_TRUE(c.mergedArchitectureNodes[0].name.startsWith(u"web/"_s));
    for (int i = 0; i < c.mergedArchitectureNodes.size(); ++i)
        EXPECT_EQ(c.mergedArchitectureNodes[i].id, QString::number(i + 1));
    EXPECT_EQ(c.lastAnalyzed, world.clock.now());
    EXPECT_TRUE(service->analyzeErrorText().startsWith(u"Analysis failed: "_s));
}

TEST(ProjectBrainMerge, NodesAreTheFirstThreeOfEachUpToEight)
{
    struct Case {
        QList<int> nodeCounts;
        QStringList expectedNames;
    };
    const Case cases[] = {
        {{3, 2}, {u"r1/n1"_s, u"r1/n2"_s, u"r1/n3"_s, u"r2/n1"_s, u"r2/n2"_s}},
        {{5, 4, 3, 3, 3}, {u"r1/n1"_s, u"r1/n2"_s, u"r1/n3"_s, u"r2/n1"_s, u"r2/n2"_s, u"r2/n3"_s, u"r3/n1"_s,
                           u"r3/n2"_s}},
        {{0, 1}, {u"r2/n1"_s}},
    };
    for (const Case& c : cases) {
        World world;
        auto service = world.service();
        for (int i = 0; i < c.nodeCounts.size(); ++i) {
            const auto r = repo(i + 1, u"r%1"_s.arg(i + 1));
            service->toggleRepo(r);
            service->setBrain(r.fullName, brainWith(r.fullName, {u"React"_s, u"T%1"_s.arg(i)}, c.nodeCounts[i]));
        }
        const CombinedProjectBrain merged = service->mergeSelection(world.clock.now());
        QStringList names, ids;
        for (const auto& n : merged.mergedArchitectureNodes)
            names << n.name, ids << n.id;
        EXPECT_EQ(names, c.expectedNames);
        EXPECT_EQ(ids.first(), u"1"_s);
        EXPECT_EQ(ids.last(), QString::number(c.expectedNames.size()));
        EXPECT_EQ(merged.mergedTechStack.first(), u"React"_s);
        EXPECT_EQ(merged.mergedTechStack.size(), c.nodeCounts.size() + 1);
    }
}
