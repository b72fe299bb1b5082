// The Obsidian dashboard cards and detail panel: the frame's gate and refresh
// loop against the engine stand-in, what each card shows, and the views
// loaded offscreen without a QML warning.
#include "VaultTestSupport.h"

#include "dashboard/ComponentFactory.h"
#include "support/QmlScene.h"
#include "tools/vault/ObsidianCards.h"

#include <QQuickItem>
#include <QUrlQuery>

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;
using vault::ObsidianCardModel;

namespace {

class VaultCards : public VaultStandIn {
protected:
    int requestCount(const QString& path)
    {
        QNetworkAccessManager network;
        QUrl url = engine.url("/api/test/requests");
        url.setQuery(QUrlQuery{{"method", "GET"}, {"path", path}});
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", "Bearer " + engine.token());
        QNetworkReply* reply = network.get(request);
        waitFor([reply] { return reply->isFinished(); });
        const int count = QJsonDocument::fromJson(reply->readAll()).object().value("count").toInt(-1);
        reply->deleteLater();
        return count;
    }

    std::unique_ptr<vault::ObsidianVaultService> service = makeService();
};

engine::VaultGraph graphOf(int nodes, const QList<std::pair<int, int>>& links)
{
    engine::VaultGraph graph;
    for (int i = 0; i < nodes; ++i)
        graph.nodes.append(engine::VaultGraphNode{QString("n%1").arg(i), {}, {}, {}});
    for (const auto& [a, b] : links)
        graph.edges.append(engine::VaultGraphEdge{QString("n%1").arg(a), QString("n%1").arg(b)});
    return graph;
}

engine::NoteEntry note(const QString& path, std::optional<QString> title = std::nullopt, QList<QString> tags = {})
{
    engine::NoteEntry entry;
    entry.path = path;
    entry.title = std::move(title);
    entry.tags = std::move(tags);
    return entry;
}

} // namespace

TEST_F(VaultCards, TwoBadgesMakeOneStatsRequestAtATime)
{
    addNote("02_knowledge", "One");
    ASSERT_EQ(fault({{"method", "GET"}, {"path", "/api/vault/stats"}, {"status", 0}, {"delay", 300}}), 201);
    ObsidianCardModel first(service.get(), nullptr);
    ObsidianCardModel second(service.get(), nullptr);
    for (ObsidianCardModel* badge : {&first, &second}) {
        badge->setConnected(true);
        badge->setLoader("stats");
        badge->setActive(true);
    }
    ASSERT_TRUE(waitFor([&] { return service->stats().has_value() && !service->isLoadingStats(); }));
    EXPECT_EQ(requestCount("/api/vault/stats"), 1);
    EXPECT_TRUE(first.showsNoteCount());
    EXPECT_EQ(first.noteCountText(), "1");
    EXPECT_EQ(second.noteCountText(), "1");
    // Disconnected: the name again, though the count is still held.
    first.setConnected(false);
    EXPECT_FALSE(first.showsNoteCount());
}

TEST_F(VaultCards, AnEmptyVaultShowsTheNameNotZero)
{
    ObsidianCardModel badge(service.get(), nullptr);
    badge.setConnected(true);
    runTask(service->loadStats());
    ASSERT_TRUE(service->stats());
    EXPECT_EQ(service->stats()->noteCount, 0);
    EXPECT_FALSE(badge.showsNoteCount());
}

TEST_F(VaultCards, ConnectingWhileShownLoadsAtOnce)
{
    ObsidianCardModel card(service.get(), nullptr);
    card.setLoader("stats");
    card.setRefreshPeriod(60s);
    card.setActive(true);
    waitFor([] { return false; }, 300ms);
    EXPECT_EQ(requestCount("/api/vault/stats"), 0);
    card.setConnected(true);
    ASSERT_TRUE(waitFor([&] { return requestCount("/api/vault/stats") == 1; }, 3s));
    card.setActive(false);
}

TEST(VaultCardGraph, LayoutHeaderAndDrawing)
{
    const auto single = ObsidianCardModel::forceLayout(graphOf(1, {}).nodes, {});
    ASSERT_EQ(single.size(), 1);
    EXPECT_NEAR(single.value("n0").x(), 240.0, 1e-9);
    EXPECT_NEAR(single.value("n0").y(), 0.0, 1e-9);

    const auto pair = ObsidianCardModel::forceLayout(graphOf(2, {{0, 1}}).nodes, graphOf(2, {{0, 1}}).edges);
    EXPECT_NEAR(pair.value("n0").x(), -pair.value("n1").x(), 1e-6);
    EXPECT_NEAR(pair.value("n0").y(), -pair.value("n1").y(), 1e-6);

    vault::ObsidianVaultService service({});
    ObsidianCardModel card(&service, nullptr);
    card.setConnected(true);
    EXPECT_EQ(card.graphState(), "button");
    EXPECT_EQ(card.graphCounts(), "");
    QList<std::pair<int, int>> links;
    for (int i = 0; i < 30; ++i)
        links.append({i % 12, (i * 5 + 1) % 12});
    service.setGraph(graphOf(12, links));
    EXPECT_EQ(card.graphCounts(), "12n · 30e");

    engine::VaultGraph withStray = graphOf(3, {{0, 1}, {1, 2}});
    withStray.edges.append(engine::VaultGraphEdge{"n0", "missing"});
    service.setGraph(withStray);
    runTask(card.computeLayout());
    EXPECT_EQ(card.graphState(), "canvas");
    const QVariantMap picture = card.drawing(300, 100);
    EXPECT_EQ(picture.value("lines").toList().size(), 2);
    EXPECT_EQ(picture.value("dots").toList().size(), 3);

    service.setGraph(graphOf(0, {}));
    EXPECT_EQ(card.graphState(), "empty");
    EXPECT_EQ(card.graphCounts(), "0n · 0e");
}

TEST(VaultCardDaily, PreviewKeepsEightLines)
{
    EXPECT_EQ(ObsidianCardModel::previewOf("1\n2\n3\n4\n5\n6\n7\n8\n9"), "1\n2\n3\n4\n5\n6\n7\n8");
    EXPECT_EQ(ObsidianCardModel::previewOf(""), "_No content yet._");
    EXPECT_EQ(ObsidianCardModel::previewOf("# Heading"), "# Heading");
}

TEST(VaultCardStats, RecentNotesTagsAndFigures)
{
    vault::ObsidianVaultService service({});
    ObsidianCardModel card(&service, nullptr);
    card.setConnected(true);
    engine::VaultStats stats;
    stats.noteCount = 1234;
    stats.linkCount = 0;
    stats.tagCount = 15;
    for (int i = 0; i < 12; ++i)
        stats.topTags.append(engine::TagStat{QString("t%1").arg(i), i});
    stats.recentNotes = {note("Projects/Plan.md"), note("a/Empty.md", ""), note("b.md", "Titled", {"alpha", "beta"})};
    for (int i = 0; i < 4; ++i)
        stats.recentNotes.append(note(QString("more/%1.md").arg(i), "More"));
    service.setStats(stats);

    EXPECT_EQ(card.noteCountText(), "1234");
    EXPECT_EQ(card.linkCountText(), "0");
    EXPECT_EQ(card.topTags().size(), 12);
    const QVariantList rows = card.recentNotes();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].toMap().value("title"), "Plan");
    EXPECT_EQ(rows[1].toMap().value("title"), "Empty");
    EXPECT_EQ(rows[2].toMap().value("firstTag"), "#alpha");
    EXPECT_EQ(rows[0].toMap().value("relativeTime"), "");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(rows[i].toMap().value("showDivider").toBool()) << i;
    EXPECT_FALSE(rows[4].toMap().value("showDivider").toBool());
}

TEST_F(VaultCards, SearchSendsTheQueryAsTyped)
{
    addNote("02_knowledge", "Vector clocks", "Partial ordering");
    ObsidianCardModel card(service.get(), nullptr);
    card.setConnected(true);
    EXPECT_EQ(card.searchState(), "idle");
    card.setQuery("  ");
    EXPECT_EQ(card.searchState(), "none");
    card.setQuery("clocks");
    ASSERT_TRUE(waitFor([&] { return card.searchState() == "results"; }));
    ASSERT_EQ(card.searchRows().size(), 1);
    EXPECT_EQ(card.searchRows()[0].toMap().value("title"), "Vector clocks");
    card.setQuery("");
    ASSERT_TRUE(waitFor([&] { return card.searchState() == "idle"; }));
}

TEST_F(VaultCards, DetailPanelNamesTheVaultAndReadsItsState)
{
    vault::ObsidianDetailModel detail(service.get(), "/home/u");
    detail.setVaultPath("/home/u/Documents/Notes");
    EXPECT_EQ(detail.vaultName(), "Notes");
    EXPECT_EQ(detail.displayedPath(), "~/Documents/Notes");
    detail.setVaultPath("");
    EXPECT_EQ(detail.vaultName(), "Vault");
    EXPECT_EQ(detail.statsState(), "dash");
    EXPECT_EQ(detail.noteCount(), "—");

    // The stand-in serves the vault: status, then statistics; a 0 is "0".
    runTask(detail.appearTask());
    EXPECT_TRUE(detail.marrowbyConnected());
    EXPECT_EQ(detail.statsState(), "stats");
    EXPECT_EQ(detail.noteCount(), "0");
    // Loaded already: no second request.
    const int before = requestCount("/api/vault/stats");
    runTask(detail.appearTask());
    EXPECT_EQ(requestCount("/api/vault/stats"), before);

    ASSERT_EQ(fault({{"method", "POST"}, {"path", "/api/vault/rescan"}, {"status", 500}, {"body", "Index busy"}}), 201);
    runTask(detail.rescan());
    EXPECT_TRUE(service->lastErrorText().contains("Index busy")) << service->lastErrorText().toStdString();
}

TEST_F(VaultCards, CardViewsLoadWithoutWarnings)
{
    addNote("02_knowledge", "Plan", "[[Other]]", {"a"});
    for (bool connected : {false, true}) {
        for (const char* name : {"ObsidianNoteCountBadge", "ObsidianDailyNoteWidget", "ObsidianRecentNotesWidget",
                                 "ObsidianSearchCard", "ObsidianTopTagsCard", "ObsidianVaultStatsCard",
                                 "ObsidianGraphPreviewCard"}) {
            auto* model = new ObsidianCardModel(service.get(), nullptr);
            model->setConnected(connected);
            QmlScene scene(QSize(420, 320));
            QObject holder;
            model->setParent(&holder);
            ASSERT_TRUE(scene.loadClean(QUrl(QString("qrc:/Pellory/Vault/%1.qml").arg(name)),
                                        {{"viewModel", QVariant::fromValue(model)}}))
                << name;
            waitFor([] { return false; }, 150ms);
            scene.expectNoWarnings();
            auto* overlay = scene.rootItem()->findChild<QQuickItem*>("frameOverlay");
            ASSERT_TRUE(overlay) << name;
            EXPECT_EQ(overlay->isVisible(), !connected) << name;
        }
    }
    vault::ObsidianDetailModel detail(service.get(), "/home/u");
    QmlScene scene(QSize(560, 400));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Vault/ObsidianDetailView.qml"), {{"viewModel", QVariant::fromValue(&detail)}}));
    waitFor([] { return false; }, 150ms);
    scene.expectNoWarnings();
}

TEST_F(VaultCards, OpenInObsidianFollowsTheInstalledCheck)
{
    ObsidianCardModel card(service.get(), nullptr);
    EXPECT_TRUE(card.isObsidianInstalled());
    service->setVaultPath("/home/u/My Vault");
    card.openNote("Daily/2024-05-01.md");
    ASSERT_EQ(obsidian->opened.size(), 1);
    EXPECT_TRUE(obsidian->opened.first().toString().contains("file=Daily/2024-05-01")) << obsidian->opened.first().toString().toStdString();
    obsidian->installed = false;
    EXPECT_FALSE(card.isObsidianInstalled());

    // The daily card's button is disabled without the application.
    service->setDailyNote(engine::DailyNoteResult{"Daily/2024-05-01.md", "2024-05-01", "line", false});
    card.setConnected(true);
    QmlScene scene(QSize(420, 320));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Vault/ObsidianDailyNoteWidget.qml"), {{"viewModel", QVariant::fromValue(&card)}}));
    card.setActive(false);
    QQuickItem* button = nullptr;
    std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
        if (item->objectName() == "openDailyNote")
            button = item;
        for (QQuickItem* child : item->childItems())
            find(child);
    };
    find(scene.rootItem());
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    scene.expectNoWarnings();
}

TEST(VaultCardViews, EveryFactoryTypeHasItsView)
{
    dashboard::addViewModule("Pellory/Vault");
    for (const char* type : {"ObsidianNoteCountBadge", "ObsidianDailyNoteWidget", "ObsidianRecentNotesWidget", "ObsidianSearchCard",
                             "ObsidianTopTagsCard", "ObsidianVaultStatsCard", "ObsidianGraphPreviewCard"})
        EXPECT_EQ(dashboard::viewUrl(type), QUrl(QString("qrc:/Pellory/Vault/%1.qml").arg(type))) << type;
}
