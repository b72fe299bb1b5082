// The brain screens offscreen over a real brain service (settings in a
// temporary INI file): overview, export, combined brain and selector.
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "projects/CombinedBrainModel.h"
#include "projects/ContextExportModel.h"
#include "projects/MultiRepoSelectorModel.h"
#include "integrations/github/GitHubService.h"
#include "projects/ProjectBrainOverviewModel.h"
#include "projects/ProjectBrainService.h"
#include "state/AppState.h"
#include "support/FakeHttpServer.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QElapsedTimer>

using namespace pellory;
using namespace pellory::projects;
using namespace Qt::StringLiterals;

namespace {

github::GitHubRepo repo(qint64 id, const QString& name)
{
    github::GitHubRepo r;
    r.id = id;
    r.name = name;
    r.fullName = u"octo/"_s + name;
    r.owner.login = u"octo"_s;
    r.owner.id = 1;
    r.defaultBranch = u"main"_s;
    return r;
}

ProjectBrain sampleBrain(const QString& key, int recent)
{
    ProjectBrain b;
    b.repoFullName = key;
    b.summary = u"app is a shop. It uses React."_s;
    b.techStack = {u"React/Next.js"_s, u"TypeScript"_s};
    b.stateOfCodebase = CodebaseState::healthy;
    for (int i = 0; i < recent; ++i)
        b.recentActivity.append({u"sha%1"_s.arg(i), u"Change %1"_s.arg(i + 1),
                                 QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC), u"Ada"_s,
                                 RecentActivityItem::ActivityType::commit});
    b.knownIssues = {u"Slow checkout"_s};
    b.lastAnalyzed = QDateTime(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
    return b;
}

class NoKeychain : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

// GitHub answers 404 to everything not scripted, so an analysis fails fast.
struct BrainWorld {
    BrainWorld()
        : settings(home.filePath(u"pellory.ini"_s))
        , appState(settings, std::make_shared<NoKeychain>())
        , service({&settings, &appState, github.baseUrl()})
    {
        appState.setGithubToken(u"t0ken"_s);
    }
    pellory::test::ScratchDir home;
    pellory::test::FakeHttpServer github;
    Settings settings;
    AppState appState;
    ProjectBrainService service;
    time::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC)};
    time::ClockOverride clockOverride{clock};
};

QQuickItem* item(const pellory::test::QmlScene& scene, const char* name)
{
    auto* found = scene.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no item " << name;
    return found;
}

QString text(const pellory::test::QmlScene& scene, const char* name)
{
    QQuickItem* found = item(scene, name);
    return found ? found->property("text").toString() : QString();
}

} // namespace

// ---- Overview ----

TEST(BrainOverview, ChoosesPlaceholderCallToActionOrBrain)
{
    BrainWorld world;
    ProjectBrainOverviewModel model;
    model.setService(&world.service);
    model.setRepo(repo(1, u"app"_s));
    pellory::test::QmlScene scene(QSize(720, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/ProjectBrainOverviewView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(model.content(), u"empty"_s);
    EXPECT_TRUE(item(scene, "callToAction")->isVisible());
    EXPECT_EQ(text(scene, "ctaTitle"), u"Ready to analyze app"_s);
    EXPECT_FALSE(item(scene, "summaryCard")->isVisible());

    world.service.setBrain(u"octo/app"_s, sampleBrain(u"octo/app"_s, 5));
    EXPECT_TRUE(item(scene, "summaryCard")->isVisible());
    EXPECT_FALSE(item(scene, "callToAction")->isVisible());
    EXPECT_EQ(model.recentItems().size(), 3);
    EXPECT_EQ(model.recentItems()[0].toMap()[u"text"_s], u"Change 1"_s);
    EXPECT_EQ(model.recentItems()[2].toMap()[u"text"_s], u"Change 3"_s);
    EXPECT_EQ(model.recentItems()[0].toMap()[u"when"_s], u"yesterday"_s);
    EXPECT_EQ(text(scene, "stateText"), u"All good"_s);
    EXPECT_EQ(text(scene, "lastAnalyzedText"), u"Last analyzed 3 hours ago"_s);

    // One flag for the whole service: another repository's analysis hides this brain too.
    world.github.on("/repos/octo/other/readme", pellory::test::FakeHttpServer::Response(404)
                                                    .pause(std::chrono::milliseconds(200)));
    auto other = world.service.analyze(repo(2, u"other"_s));
    EXPECT_TRUE(world.service.isAnalyzing());
    EXPECT_TRUE(item(scene, "loadingPlaceholder")->isVisible());
    EXPECT_FALSE(item(scene, "summaryCard")->isVisible());
    pellory::test::runTask(std::move(other));
    EXPECT_TRUE(item(scene, "summaryCard")->isVisible());
    scene.expectNoWarnings();
}

TEST(BrainOverview, EmptyPartsShowTheirOwnTexts)
{
    BrainWorld world;
    ProjectBrain brain = sampleBrain(u"octo/app"_s, 0);
    brain.summary.clear();
    brain.techStack.clear();
    brain.knownIssues.clear();
    brain.lastAnalyzed.reset();
    brain.stateOfCodebase = CodebaseState::unknown;
    world.service.setBrain(u"octo/app"_s, brain);
    ProjectBrainOverviewModel model;
    model.setService(&world.service);
    model.setRepo(repo(1, u"app"_s));
    pellory::test::QmlScene scene(QSize(720, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/ProjectBrainOverviewView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(text(scene, "summaryText"), u"No summary yet. Click Re-Analyze to generate one."_s);
    EXPECT_FALSE(item(scene, "recentBlock")->isVisible());
    EXPECT_FALSE(item(scene, "issuesBlock")->isVisible());
    EXPECT_TRUE(item(scene, "noStackText")->isVisible());
    EXPECT_FALSE(item(scene, "lastAnalyzedRow")->isVisible());
    EXPECT_EQ(text(scene, "stateText"), u"Unknown"_s);
    EXPECT_EQ(model.stateColor(), u"secondaryLabel"_s);
    scene.expectNoWarnings();
}

TEST(BrainOverview, EditThenSaveKeepsTheSummaryAcrossARestart)
{
    BrainWorld world;
    world.service.setBrain(u"octo/app"_s, sampleBrain(u"octo/app"_s, 1));
    ProjectBrainOverviewModel model;
    model.setService(&world.service);
    model.setRepo(repo(1, u"app"_s));
    pellory::test::QmlScene scene(QSize(720, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/ProjectBrainOverviewView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    QQuickItem* edit = item(scene, "editSummaryButton");
    QMetaObject::invokeMethod(edit, "clicked");
    EXPECT_TRUE(item(scene, "summaryEditor")->isVisible());
    EXPECT_EQ(item(scene, "summaryEditor")->property("text").toString(), u"app is a shop. It uses React."_s);
    item(scene, "summaryEditor")->setProperty("text", u"Hand-written."_s);
    QMetaObject::invokeMethod(edit, "clicked");
    EXPECT_FALSE(item(scene, "summaryEditor")->isVisible());
    EXPECT_EQ(text(scene, "summaryText"), u"Hand-written."_s);
    ProjectBrainService again({&world.settings, nullptr, {}});
    ASSERT_TRUE(again.brain(u"octo/app"_s));
    EXPECT_EQ(again.brain(u"octo/app"_s)->summary, u"Hand-written."_s);
    // Saving an empty editor gives the empty-summary text.
    QMetaObject::invokeMethod(edit, "clicked");
    item(scene, "summaryEditor")->setProperty("text", QString());
    QMetaObject::invokeMethod(edit, "clicked");
    EXPECT_EQ(text(scene, "summaryText"), u"No summary yet. Click Re-Analyze to generate one."_s);
    scene.expectNoWarnings();
}

TEST(BrainOverview, AnalyzeButtonStartsOneAnalysisAndShowingStartsNone)
{
    BrainWorld world;
    ProjectBrainOverviewModel model;
    model.setService(&world.service);
    model.setRepo(repo(1, u"app"_s));
    pellory::test::QmlScene scene(QSize(720, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/ProjectBrainOverviewView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(world.service.analysesStarted(), 0);
    QMetaObject::invokeMethod(item(scene, "analyzeButton"), "clicked");
    EXPECT_EQ(world.service.analysesStarted(), 1);
    pellory::test::pollUntil([&] { return !world.service.isAnalyzing(); });
    EXPECT_TRUE(world.service.analyzeErrorText().startsWith(u"Analysis failed: "_s));
    EXPECT_TRUE(item(scene, "callToAction")->isVisible());
}

// ---- Export ----

TEST(BrainExport, PreviewFollowsTheSwitchesAndCountsCharacters)
{
    BrainWorld world;
    ContextExportModel model;
    model.setService(&world.service);
    pellory::test::QmlScene scene(QSize(720, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/ContextExportView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_EQ(text(scene, "preview"), u"No project selected."_s);
    EXPECT_EQ(text(scene, "lengthLabel"), u"20 chars"_s);

    ProjectBrain brain = sampleBrain(u"octo/app"_s, 12);
    brain.architectureNodes = {{u"1"_s, u"Web"_s, ArchitectureNode::NodeType::frontend, QString(), {}}};
    world.service.setBrain(u"octo/app"_s, brain);
    world.service.setSelectedRepo(repo(1, u"app"_s));
    const QString all = text(scene, "preview");
    EXPECT_TRUE(all.startsWith(u"# Project Context: app\n*Generated by Tollan on "_s)) << all.toStdString();
    EXPECT_EQ(all.count(u"\n- Change "_s), 10);
    EXPECT_TRUE(all.contains(u"### Web (frontend)\n\n"_s));
    EXPECT_FALSE(all.endsWith(u'\n'));
    EXPECT_EQ(text(scene, "lengthLabel"), QString::number(all.size()) + u" chars"_s);

    for (const char* toggle : {"architectureToggle", "recentToggle", "stackToggle"})
        QMetaObject::invokeMethod(item(scene, toggle), "toggle"), QMetaObject::invokeMethod(item(scene, toggle), "toggled");
    const QString bare = text(scene, "preview");
    EXPECT_FALSE(bare.contains(u"## Tech Stack"_s));
    EXPECT_FALSE(bare.contains(u"## Architecture"_s));
    EXPECT_FALSE(bare.contains(u"## Recent Activity"_s));
    EXPECT_TRUE(bare.endsWith(u"## Current State\nAll good\n\nKnown issues:\n- Slow checkout"_s)) << bare.toStdString();
    scene.expectNoWarnings();
}

TEST(BrainExport, CharactersAreWhatAPersonCounts)
{
    EXPECT_EQ(ContextExportModel::characterCount(u"e\u0301"_s), 1);
    EXPECT_EQ(ContextExportModel::characterCount(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s), 1);
    EXPECT_EQ(ContextExportModel::characterCount(u"ab"_s), 2);
}

TEST(BrainExport, EachCopyPressResetsAfterItsOwnDelay)
{
    BrainWorld world;
    ContextExportModel model;
    model.setService(&world.service);
    model.setResetDelay(std::chrono::milliseconds(400));
    pellory::test::QmlScene scene(QSize(720, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/ContextExportView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    QGuiApplication::clipboard()->setText(u"before"_s);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(item(scene, "copyButton"), "clicked");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"No project selected."_s);
    EXPECT_EQ(text(scene, "copyTitle"), u"✓ Copied!"_s);
    pellory::test::pollUntil([&] { return clock.elapsed() >= 300; });
    QMetaObject::invokeMethod(item(scene, "copyButton"), "clicked");
    // The first press's reset comes first, though the second was later.
    pellory::test::pollUntil([&] { return !model.copied(); });
    EXPECT_LT(clock.elapsed(), 650);
    EXPECT_EQ(text(scene, "copyTitle"), u"Copy to Clipboard"_s);
    scene.expectNoWarnings();
}

// ---- Combined brain ----

namespace {

CombinedProjectBrain combinedOf(const QList<github::GitHubRepo>& repos, QStringList stack, QList<ArchitectureNode> nodes)
{
    CombinedProjectBrain c;
    c.repos = repos;
    c.mergedTechStack = std::move(stack);
    c.mergedArchitectureNodes = std::move(nodes);
    c.lastAnalyzed = QDateTime(QDate(2026, 12, 17), QTime(11, 0), Qt::UTC);
    return c;
}

} // namespace

TEST(CombinedBrain, SummariesTabsAndArchitecture)
{
    BrainWorld world;
    CombinedProjectBrain c = combinedOf({repo(1, u"web"_s), repo(2, u"api"_s)}, {}, {});
    c.repoSummaries.insert(u"octo/api"_s, QString());
    world.service.setCombinedBrain(c);
    CombinedBrainModel model;
    model.setService(&world.service);
    pellory::test::QmlScene scene(QSize(800, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/CombinedBrainView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    EXPECT_FALSE(item(scene, "sharedStack")->isVisible());
    EXPECT_TRUE(text(scene, "headerText").startsWith(u"2 repositories \u00B7 analyzed "_s)) << text(scene, "headerText").toStdString();
    ASSERT_EQ(model.summaries().size(), 2);
    EXPECT_EQ(model.summaries()[0].toMap()[u"summary"_s], u"No summary available."_s);
    EXPECT_EQ(model.summaries()[1].toMap()[u"summary"_s], QString());

    scene.rootObject()->setProperty("selectedTab", u"architecture"_s);
    EXPECT_TRUE(item(scene, "architectureTab")->isVisible());
    EXPECT_FALSE(item(scene, "summaryTab")->isVisible());
    EXPECT_TRUE(item(scene, "noArchitecture")->isVisible());

    world.service.setCombinedBrain(combinedOf({repo(1, u"web"_s)}, {u"React"_s},
        {{u"1"_s, u"web/API"_s, ArchitectureNode::NodeType::api, u"Routes"_s, {}}}));
    EXPECT_FALSE(item(scene, "noArchitecture")->isVisible());
    ASSERT_EQ(model.nodes().size(), 1);
    EXPECT_EQ(model.nodes()[0].toMap()[u"typeText"_s], u"Api"_s);
    EXPECT_EQ(model.nodes()[0].toMap()[u"symbol"_s], u"arrow.left.arrow.right"_s);
    EXPECT_EQ(CombinedBrainModel::nodeTypeText(ArchitectureNode::NodeType::storage), u"Storage"_s);

    scene.rootObject()->setProperty("selectedTab", u"export"_s);
    EXPECT_TRUE(text(scene, "combinedPreview").startsWith(u"# Multi-Repo Context: web"_s));
    QGuiApplication::clipboard()->setText(model.exportText());
    QMetaObject::invokeMethod(item(scene, "copyCombined"), "activated");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), model.exportText());
    scene.expectNoWarnings();
}

TEST(CombinedBrain, ReAnalyzeShowsProgressAndIgnoresPresses)
{
    BrainWorld world;
    world.github.on("/repos/octo/web/readme", pellory::test::FakeHttpServer::Response(404)
                                                  .pause(std::chrono::milliseconds(300)));
    world.service.toggleRepo(repo(1, u"web"_s));
    world.service.setCombinedBrain(combinedOf({repo(1, u"web"_s)}, {}, {}));
    CombinedBrainModel model;
    model.setService(&world.service);
    pellory::test::QmlScene scene(QSize(800, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/CombinedBrainView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    model.reanalyze();
    EXPECT_EQ(text(scene, "reanalyzeText"), u"Analyzing…"_s);
    EXPECT_FALSE(item(scene, "reanalyzeButton")->isEnabled());
    model.reanalyze();
    EXPECT_EQ(world.service.analysesStarted(), 1);
    pellory::test::pollUntil([&] { return !world.service.isAnalyzingAll(); });
    EXPECT_EQ(text(scene, "reanalyzeText"), u"Re-Analyze All"_s);
    scene.expectNoWarnings();
}

// ---- Selector ----

namespace {

QByteArray repoJson(int id, const char* name, const char* description = nullptr)
{
    QByteArray json = "{\"id\":" + QByteArray::number(id) + ",\"name\":\"" + name + "\",\"full_name\":\"octo/" + name
        + "\",\"private\":false,\"stargazers_count\":0,\"default_branch\":\"main\",\"owner\":{\"id\":1,\"login\":\"octo\"}";
    if (description)
        json += ",\"description\":\"" + QByteArray(description) + "\"";
    return json + "}";
}

} // namespace

TEST(MultiRepoSelector, LoadsFiltersAndStopsAtFive)
{
    BrainWorld world;
    github::GitHubService gh({&world.appState, nullptr, world.github.baseUrl()});
    QByteArray list = "[";
    const char* names[] = {"web", "api", "docs", "infra", "mobile", "Website-2"};
    for (int i = 0; i < 6; ++i)
        list += (i ? "," : "") + repoJson(i + 1, names[i], i == 0 ? "The site" : nullptr);
    world.github.on("/user/repos", pellory::test::FakeHttpServer::Response::json(200, list + "]"));
    MultiRepoSelectorModel model(&world.service, &gh);
    pellory::test::QmlScene scene(QSize(1000, 640));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/MultiRepoSelectorView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    pellory::test::pollUntil([&] { return model.repos().size() == 6; });
    EXPECT_EQ(world.github.requests().value(0).query(), "per_page=100&sort=updated&affiliation=owner,collaborator");
    EXPECT_TRUE(item(scene, "selectPane")->isVisible());
    EXPECT_FALSE(item(scene, "analyzeAllButton")->isEnabled());

    model.setSearchText(u"WEB"_s);
    ASSERT_EQ(model.rows().size(), 2); // web and Website-2
    model.toggleRow(0);
    model.setSearchText({});
    EXPECT_EQ(text(scene, "countText"), u"1/5"_s);
    EXPECT_TRUE(item(scene, "readyPane")->isVisible());
    for (int row = 1; row <= 5; ++row)
        model.toggleRow(row);
    EXPECT_EQ(model.selectedCount(), 5);
    EXPECT_FALSE(model.rows()[5].toMap()[u"canSelect"_s].toBool());
    EXPECT_TRUE(model.rows()[0].toMap()[u"canSelect"_s].toBool());
    // Hidden by the filter, still chosen and counted.
    model.setSearchText(u"zzz"_s);
    EXPECT_TRUE(item(scene, "noRepos")->isVisible());
    EXPECT_EQ(model.chips().size(), 5);
    EXPECT_EQ(item(scene, "analyzeAllButton")->property("title").toString(), u"Analyze All (5)"_s);
    model.setSearchText({});
    model.toggleRow(0);
    EXPECT_EQ(model.selectedCount(), 4);
    for (int i = 3; i >= 0; --i)
        model.removeChip(i);
    EXPECT_TRUE(item(scene, "selectPane")->isVisible());
    scene.expectNoWarnings();
}

TEST(MultiRepoSelector, AFailedLoadShowsNoReposAndACombinedBrainStaysOnTheRight)
{
    BrainWorld world;
    github::GitHubService gh({&world.appState, nullptr, world.github.baseUrl()});
    world.github.on("/user/repos", pellory::test::FakeHttpServer::Response::json(401, R"({"message":"Bad credentials"})"));
    world.service.setCombinedBrain(combinedOf({repo(1, u"web"_s)}, {}, {}));
    MultiRepoSelectorModel model(&world.service, &gh);
    pellory::test::QmlScene scene(QSize(1000, 640));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Projects/MultiRepoSelectorView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    pellory::test::pollUntil([&] { return !world.github.requests().isEmpty() && !model.isLoading(); });
    EXPECT_TRUE(item(scene, "noRepos")->isVisible());
    EXPECT_EQ(model.rightPane(), u"combined"_s);
    EXPECT_TRUE(item(scene, "combinedLoader")->property("item").value<QObject*>());
    scene.expectNoWarnings();
}
