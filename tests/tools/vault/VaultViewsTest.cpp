// The vault's view models against the stand-in, and its views loaded
// offscreen without a QML warning.
#include "VaultTestSupport.h"

#include "../../shell/FakeWebPage.h"
#include "shell/web/WebViewState.h"
#include "state/ShellState.h"
#include "support/QmlScene.h"
#include "tools/vault/NoteSheetModels.h"
#include "tools/vault/NoteWebView.h"
#include "tools/vault/ObsidianGraphViewModel.h"
#include "tools/vault/ObsidianHubViewModel.h"
#include "ui/design/UrlOpener.h"

#include <QQuickItem>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

data::IntegrationConnection obsidianConnection(bool connected, QMap<QString, QString> config = {})
{
    data::IntegrationConnection connection;
    connection.id = "o1";
    connection.type = data::IntegrationType::obsidian;
    connection.isConnected = connected;
    connection.config = std::move(config);
    return connection;
}

} // namespace

TEST_F(VaultStandIn, NoteSheetSavesAppendsAndArchives)
{
    addNote("02_knowledge", "Plan", "first", {"a", "b"});
    auto service = makeService();
    vault::ObsidianNoteDetailModel sheet(service.get(), nullptr);
    sheet.setNotePath("02_knowledge/Plan.md");
    EXPECT_EQ(sheet.title(), "Plan.md"); // before the load: the file name
    runTask(sheet.loadNote());
    EXPECT_EQ(sheet.title(), "Plan");
    EXPECT_EQ(sheet.tags(), (QVariantList{"a", "b"}));

    sheet.startEditing();
    sheet.setEditContent("replaced");
    runTask(sheet.save());
    EXPECT_FALSE(sheet.isEditing());
    EXPECT_EQ(sheet.content(), "replaced");

    sheet.setAppendContent("  more  ");
    EXPECT_TRUE(sheet.canAppend());
    runTask(sheet.appendToNote());
    EXPECT_EQ(sheet.content(), "replaced\n\n  more  ");
    EXPECT_FALSE(sheet.showAppendField());
    EXPECT_TRUE(sheet.appendContent().isEmpty());
    sheet.setAppendContent(" \n ");
    EXPECT_FALSE(sheet.canAppend());

    // A failed archive keeps the note and returns the bar.
    ASSERT_EQ(fault({{"method", "DELETE"}, {"path", "/api/vault/notes/02_knowledge/Plan.md"}, {"status", 409}, {"body", "Locked"}}), 201);
    sheet.setShowArchiveConfirm(true);
    QSignalSpy dismissed(&sheet, &vault::ObsidianNoteDetailModel::dismissRequested);
    runTask(sheet.archiveNote());
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_FALSE(sheet.showArchiveConfirm());
    EXPECT_TRUE(sheet.saveError().contains("Locked")) << sheet.saveError().toStdString();

    // Archive: statistics reload, then the sheet closes.
    bool statsBeforeDismiss = false;
    QObject::connect(&sheet, &vault::ObsidianNoteDetailModel::dismissRequested, [&] { statsBeforeDismiss = service->stats().has_value(); });
    runTask(sheet.archiveNote());
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(statsBeforeDismiss);
    EXPECT_EQ(service->stats()->noteCount, 0);
    EXPECT_FALSE(sheet.isArchiving());
}

TEST_F(VaultStandIn, NoteSheetLoadFailure)
{
    auto service = makeService();
    vault::ObsidianNoteDetailModel sheet(service.get(), nullptr);
    sheet.setNotePath("missing.md");
    runTask(sheet.loadNote());
    EXPECT_FALSE(sheet.hasNote());
    EXPECT_FALSE(sheet.loadError().isEmpty());
    EXPECT_FALSE(sheet.isLoading());
}

TEST_F(VaultStandIn, QuickCaptureCreatesTheNoteOrKeepsTheText)
{
    auto service = makeService();
    vault::ObsidianQuickCaptureModel capture(service.get(), nullptr);
    EXPECT_FALSE(capture.canCapture());
    capture.setProperty("title", " \n");
    EXPECT_FALSE(capture.canCapture());
    capture.setProperty("title", "  Offsite");
    capture.setProperty("content", "\n\n");
    capture.setProperty("tagsText", " a, ,b ,, c ");
    capture.setProperty("selectedFolder", "03_projects");
    QSignalSpy dismissed(&capture, &vault::ObsidianQuickCaptureModel::dismissRequested);
    runTask(capture.capture());
    EXPECT_EQ(dismissed.count(), 1);
    ASSERT_TRUE(service->stats());
    const engine::NoteDetail note = runTask(engine::MarrowbyAPI::Vault::getNote("03_projects/Offsite.md"));
    EXPECT_EQ(note.tags, (QList<QString>{"a", "b", "c"}));
    EXPECT_EQ(note.content, "\n\n");

    ASSERT_EQ(fault({{"method", "POST"}, {"path", "/api/vault/notes"}, {"status", 422}, {"body", "Title taken"}}), 201);
    runTask(capture.capture());
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(capture.errorMessage().contains("Title taken"));
    EXPECT_EQ(capture.property("title").toString(), "  Offsite");
    EXPECT_FALSE(capture.isCapturing());
}

TEST(VaultCapture, TagParsing)
{
    using M = vault::ObsidianQuickCaptureModel;
    EXPECT_TRUE(M::parseTags("").isEmpty());
    EXPECT_TRUE(M::parseTags(" , ,, ").isEmpty());
    EXPECT_EQ(M::parseTags("a, a,#B "), (QList<QString>{"a", "a", "#B"}));
}

TEST(VaultHub, StatusBannerAndName)
{
    vault::ObsidianVaultService::Options options;
    options.app = std::make_shared<RecordingObsidian>();
    vault::ObsidianVaultService service(options);
    ShellState state;
    vault::ObsidianHubViewModel hub(&service, nullptr);
    hub.setAppState(&state);

    hub.setConnections({});
    EXPECT_FALSE(hub.isIntegrationConnected());
    // The first Obsidian record decides, even when a later one is connected.
    hub.setConnections({obsidianConnection(false), obsidianConnection(true)});
    EXPECT_FALSE(hub.isIntegrationConnected());
    hub.setConnections({obsidianConnection(true)});
    EXPECT_TRUE(hub.isIntegrationConnected());
    EXPECT_EQ(hub.vaultDisplayName(), "Obsidian Vault");
    hub.setConnections({obsidianConnection(true, {{"vaultPath", "/home/u/Notes"}})});
    EXPECT_EQ(hub.vaultDisplayName(), "Notes");

    struct Case {
        bool engine;
        bool vault;
        const char* title;
        const char* banner;
    };
    const Case cases[] = {
        {true, false, "Vault not configured in Marrowby", "inactive"},
        {false, false, "Marrowby not running", "engineStopped"},
        {false, true, "Connected", "engineStopped"},
        {true, true, "Connected", ""},
    };
    for (const Case& c : cases) {
        state.setEngineConnected(c.engine);
        service.setMarrowbyConnected(c.vault);
        EXPECT_EQ(hub.status().value("title").toString(), c.title);
        EXPECT_EQ(hub.banner(), c.banner);
    }

    state.setSelectedSection(AppSection::vault);
    hub.goToIntegrations();
    EXPECT_EQ(state.selectedSection(), AppSection::integrationsHub);
}

TEST(VaultHub, StatsStripFromWhatIsLoaded)
{
    vault::ObsidianVaultService::Options options;
    options.app = std::make_shared<RecordingObsidian>();
    vault::ObsidianVaultService service(options);
    vault::ObsidianHubViewModel hub(&service, nullptr);
    const auto values = [&] {
        QStringList list;
        for (const QVariant& item : hub.statTiles()) {
            const QVariantMap tile = item.toMap();
            if (tile.value("kind") != "divider")
                list << tile.value("value").toString() + "|" + tile.value("label").toString();
        }
        return list;
    };
    EXPECT_EQ(values(), (QStringList{"—|Notes", "—|Links", "—|Tags", "—|Today's Note", "|"}));

    engine::VaultStats stats;
    stats.noteCount = 1200;
    stats.topTags = {{"rust", 1}};
    service.setStats(stats);
    service.setFolderTree(engine::VaultTree{});
    service.setDailyNote(engine::DailyNoteResult{"Daily/x.md", "2026-12-17", "", true});
    EXPECT_EQ(values(), (QStringList{"1200|Notes", "0|Links", "0|Tags", "Today's Note|Created just now",
                                     "#rust|Top Tag · 1 notes", "0|Folders", "|"}));
    service.setDailyNote(engine::DailyNoteResult{"Daily/x.md", "2026-12-17", "", false});
    EXPECT_TRUE(values().contains("Today's Note|2026-12-17"));
}

TEST(VaultGraph, ZoomStopsAtItsBounds)
{
    vault::ObsidianVaultService::Options options;
    options.app = std::make_shared<RecordingObsidian>();
    vault::ObsidianVaultService service(options);
    vault::ObsidianGraphViewModel graph(&service, nullptr);
    EXPECT_EQ(graph.state(), "noGraph");
    for (int i = 0; i < 6; ++i)
        graph.zoomIn();
    EXPECT_LT(graph.scale(), 5.0);
    graph.zoomIn();
    EXPECT_DOUBLE_EQ(graph.scale(), 5.0);
    graph.zoomIn();
    EXPECT_DOUBLE_EQ(graph.scale(), 5.0);
    for (int i = 0; i < 20; ++i)
        graph.zoomOut();
    EXPECT_DOUBLE_EQ(graph.scale(), 0.2);
    graph.pan(10, -4);
    graph.resetZoom();
    EXPECT_DOUBLE_EQ(graph.scale(), 1.0);
    EXPECT_DOUBLE_EQ(graph.offsetX(), 0.0);

    service.setGraph(engine::VaultGraph{});
    EXPECT_EQ(graph.state(), "noLinks");
    engine::VaultGraph one;
    one.nodes = {engine::VaultGraphNode{"a", {}, {}, {}}};
    service.setGraph(one);
    ASSERT_TRUE(waitFor([&] { return graph.state() == "graph"; }));
    EXPECT_NEAR(graph.nodePositions().value("a").x(), 300.0, 1e-9);
}

TEST(VaultNoteView, ScriptsOffLinksOutAndOneLoadPerText)
{
    auto factory = std::make_shared<FakeWebPageFactory>();
    vault::NoteWebView::setPageFactory(factory);
    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&](const QUrl& url) { opened.append(url); return true; });
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Vault/MarkdownNoteView.qml"), {{"markdown", "# Hi"}}));
        ASSERT_EQ(factory->madeWith.size(), 1u);
        EXPECT_FALSE(factory->madeWith.front().javaScriptEnabled);
        ASSERT_TRUE(factory->madeWith.front().handOffNavigation);
        factory->madeWith.front().handOffNavigation(QUrl("https://example.com/a"));
        factory->madeWith.front().handOffNavigation(QUrl("pellory://callback"));
        EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.com/a")}));
        FakeWebPage* page = factory->pages.front();
        ASSERT_EQ(page->htmlLoads.size(), 1u);
        EXPECT_TRUE(page->htmlLoads.front().contains("<h1>Hi</h1>"));
        scene.rootItem()->setProperty("markdown", "# Hi");
        EXPECT_EQ(page->htmlLoads.size(), 1u);
        scene.rootItem()->setProperty("markdown", "# Bye");
        EXPECT_EQ(page->htmlLoads.size(), 2u);
    }
    UrlOpener::shared().setBrowser({});
    vault::NoteWebView::setPageFactory({});
}

TEST(VaultViews, LoadWithoutWarnings)
{
    vault::ObsidianVaultService::Options options;
    options.app = std::make_shared<RecordingObsidian>();
    vault::ObsidianVaultService service(options);
    service.setStats(engine::VaultStats{3, 2, 1, {{"cs", 2}}, {engine::NoteEntry{"A/x.md", "X", {"t1"}, {}, 1700000000}}});
    service.setDailyNote(engine::DailyNoteResult{"Daily/d.md", "2026-12-17", "**hello**", true});
    ShellState state;
    auto* hub = new vault::ObsidianHubViewModel(&service, &state);
    hub->setAppState(&state);
    hub->setConnections({obsidianConnection(false)});
    {
        QmlScene scene(QSize(1000, 700));
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Vault/ObsidianHubView.qml"), {{"viewModel", QVariant::fromValue(hub)}}));
        auto* notConnected = scene.rootItem()->findChild<QQuickItem*>("notConnectedView");
        ASSERT_TRUE(notConnected);
        EXPECT_TRUE(notConnected->isVisible());
    }
    hub->setConnections({obsidianConnection(true, {{"vaultPath", "/v/Notes"}})});
    for (const char* tab : {"overview", "search", "daily"}) {
        hub->setSelectedTab(tab);
        QmlScene scene(QSize(1000, 700));
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Vault/ObsidianHubView.qml"), {{"viewModel", QVariant::fromValue(hub)}}))
            << tab;
        EXPECT_TRUE(scene.rootItem()->findChild<QQuickItem*>("connectedHub")) << tab;
        hub->disappear();
    }
    QmlScene capture(QSize(600, 500));
    EXPECT_TRUE(capture.loadClean(QUrl("qrc:/Pellory/Vault/ObsidianQuickCaptureSheet.qml")));
}
