// The vault service against the engine stand-in: paging, debounced search,
// a reset during a load, failures into lastError, status, setup, disconnect,
// polling and the obsidian:// links with their delayed re-index.
#include "VaultTestSupport.h"

#include <QSignalSpy>

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

QString paddedTitle(int i)
{
    return QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

TEST_F(VaultStandIn, NotesPageBy50AndEndWithTheTotal)
{
    for (int i = 1; i <= 120; ++i)
        addNote("A", paddedTitle(i));
    auto service = makeService();
    runTask(service->loadNotes(std::nullopt, std::nullopt, true));
    ASSERT_TRUE(service->notesPage());
    EXPECT_EQ(service->notesPage()->notes.size(), 50);
    EXPECT_EQ(service->notesCurrentOffset(), 50);
    EXPECT_TRUE(service->notesPage()->hasMore());
    runTask(service->loadMoreNotes());
    EXPECT_EQ(service->notesCurrentOffset(), 100);
    EXPECT_TRUE(service->notesPage()->hasMore());
    runTask(service->loadMoreNotes());
    EXPECT_EQ(service->notesCurrentOffset(), 120);
    EXPECT_FALSE(service->notesPage()->hasMore());
    EXPECT_EQ(service->notesPage()->total, 120);
    EXPECT_EQ(service->notesPage()->offset, 0);
    // Each request started where the held notes ended: all 120, in order.
    for (int i = 0; i < 120; ++i)
        ASSERT_EQ(service->notesPage()->notes.at(i).path, "A/" + paddedTitle(i + 1) + ".md");
    // Nothing more to load: no request, nothing changes.
    QSignalSpy pages(service.get(), &vault::ObsidianVaultService::notesPageChanged);
    runTask(service->loadMoreNotes());
    EXPECT_EQ(pages.count(), 0);
}

TEST_F(VaultStandIn, ResetForAnotherFolderDuringALoadEndsWithIt)
{
    addNote("A", "a1");
    addNote("A", "a2");
    addNote("B", "b1");
    ASSERT_EQ(fault({{"method", "GET"}, {"path", "/api/vault/notes"}, {"delay", 600}}), 201);
    auto service = makeService();
    bool showedA = false;
    QObject::connect(service.get(), &vault::ObsidianVaultService::notesPageChanged, [&] {
        if (service->notesPage() && !service->notesPage()->notes.isEmpty()
            && service->notesPage()->notes.first().path.startsWith("A/"))
            showedA = true;
    });
    service->startLoadNotes(QStringLiteral("A"), QVariant(), true);
    ASSERT_TRUE(service->isLoadingNotes());
    runTask(service->loadNotes(QStringLiteral("B"), std::nullopt, true)); // returns at once
    ASSERT_TRUE(waitFor([&] { return !service->isLoadingNotes() && service->notesPage(); }));
    ASSERT_EQ(service->notesPage()->notes.size(), 1);
    EXPECT_EQ(service->notesPage()->notes.first().path, "B/b1.md");
    EXPECT_FALSE(showedA);
}

TEST_F(VaultStandIn, SameRequestDuringALoadSendsNothing)
{
    addNote("A", "a1");
    ASSERT_EQ(fault({{"method", "GET"}, {"path", "/api/vault/notes"}, {"delay", 300}}), 201);
    auto service = makeService();
    QSignalSpy loading(service.get(), &vault::ObsidianVaultService::isLoadingNotesChanged);
    service->startLoadNotes(QStringLiteral("A"), QVariant(), true);
    service->startLoadNotes(QStringLiteral("A"), QVariant(), true);
    ASSERT_TRUE(waitFor([&] { return !service->isLoadingNotes(); }));
    EXPECT_EQ(loading.count(), 2); // one load: on, then off
    EXPECT_EQ(service->notesPage()->notes.size(), 1);
}

TEST_F(VaultStandIn, TypingQuicklySendsOneSearchForTheLastText)
{
    addNote("A", "alpha", "abc here");
    addNote("A", "beta", "ab only");
    auto service = makeService();
    int searches = 0;
    QObject::connect(service.get(), &vault::ObsidianVaultService::isSearchingChanged, [&] {
        if (service->isSearching())
            ++searches;
    });
    service->scheduleSearch("a");
    service->scheduleSearch("ab");
    service->scheduleSearch("abc");
    ASSERT_TRUE(waitFor([&] { return searches == 1 && !service->isSearching(); }));
    ASSERT_EQ(service->searchResults().size(), 1);
    EXPECT_EQ(service->searchResults().first().relPath, "A/alpha.md");
    waitFor([] { return false; }, 500ms);
    EXPECT_EQ(searches, 1);

    // Blank text empties the results and sends nothing.
    service->scheduleSearch("  \n ");
    EXPECT_TRUE(service->searchResults().isEmpty());
    waitFor([] { return false; }, 500ms);
    EXPECT_EQ(searches, 1);
}

TEST_F(VaultStandIn, SearchIsSentUntrimmed)
{
    addNote("A", "gap", "x ab y");
    addNote("A", "tight", "xaby");
    auto service = makeService();
    service->scheduleSearch(" ab ");
    ASSERT_TRUE(waitFor([&] { return !service->searchResults().isEmpty(); }));
    ASSERT_EQ(service->searchResults().size(), 1);
    EXPECT_EQ(service->searchResults().first().relPath, "A/gap.md");
}

TEST_F(VaultStandIn, FailuresLandInLastError)
{
    auto service = makeService();
    runTask(service->loadStats());
    ASSERT_TRUE(service->stats());
    EXPECT_FALSE(service->lastError());

    // A 500 (on every retry) keeps the old statistics and shows the engine's message.
    ASSERT_EQ(fault({{"path", "/api/vault/stats"}, {"status", 500}, {"body", "Index is rebuilding"}, {"count", 3}}), 201);
    runTask(service->loadStats());
    ASSERT_TRUE(service->lastError());
    EXPECT_TRUE(service->lastError()->contains("Index is rebuilding")) << service->lastError()->toStdString();
    EXPECT_TRUE(service->stats());
    EXPECT_FALSE(service->isLoadingStats());

    // A malformed answer: no graph, an error.
    ASSERT_EQ(fault({{"path", "/api/vault/graph"}, {"status", 200}, {"raw", "{\"nodes\": [tru"}}), 201);
    service->setLastError(std::nullopt);
    runTask(service->loadGraph());
    EXPECT_FALSE(service->graph());
    EXPECT_TRUE(service->lastError());
    EXPECT_FALSE(service->isLoadingGraph());

    // A failed search empties the results.
    service->setSearchResults({engine::VaultSearchResult{"x.md", {}, {}, {}}});
    ASSERT_EQ(fault({{"path", "/api/vault/search"}, {"status", 503}, {"count", 3}}), 201);
    runTask(service->search("x"));
    EXPECT_TRUE(service->searchResults().isEmpty());

    // A successful statistics load clears the error.
    runTask(service->loadStats());
    EXPECT_FALSE(service->lastError());
}

TEST_F(VaultStandIn, EngineDown)
{
    auto service = makeService();
    runTask(service->checkStatus());
    EXPECT_TRUE(service->marrowbyConnected());
    EXPECT_EQ(service->vaultPath(), "/home/u/My Vault");
    ASSERT_EQ(engine.stop(), 0);

    // The status call fails quietly; refresh stops there.
    runTask(service->refresh());
    EXPECT_FALSE(service->marrowbyConnected());
    EXPECT_FALSE(service->lastError());
    EXPECT_FALSE(service->stats());
    // Any other call records its failure.
    runTask(service->loadStats());
    EXPECT_TRUE(service->lastError());
    runTask(service->loadFolderTree());
    EXPECT_FALSE(service->folderTree());
    EXPECT_TRUE(service->lastError());
}

TEST_F(VaultStandIn, RefreshLoadsStatsTreeAndDailyNote)
{
    addNote("02_knowledge", "Graphs", "see [[Trees]]", {"cs", "math"});
    addNote("02_knowledge", "Trees", "", {"cs"});
    auto service = makeService();
    runTask(service->refresh());
    ASSERT_TRUE(service->stats());
    EXPECT_EQ(service->stats()->noteCount, 2);
    EXPECT_EQ(service->stats()->linkCount, 1);
    ASSERT_FALSE(service->stats()->topTags.isEmpty());
    EXPECT_EQ(service->stats()->topTags.first().tag, "cs");
    ASSERT_TRUE(service->folderTree());
    EXPECT_EQ(service->folderTree()->folders.value("02_knowledge"), 2);
    ASSERT_TRUE(service->dailyNote());
    EXPECT_TRUE(service->dailyNote()->created);
    EXPECT_FALSE(service->graph());      // not part of a refresh
    EXPECT_FALSE(service->notesPage());

    runTask(service->loadGraph());
    ASSERT_TRUE(service->graph());
    EXPECT_EQ(service->graph()->edges.size(), 1);
    EXPECT_EQ(service->graph()->edges.first().source, "02_knowledge/Graphs.md");
    EXPECT_EQ(service->graph()->edges.first().target, "02_knowledge/Trees.md");
    ASSERT_EQ(service->graph()->nodes.size(), 3); // and today's note
    EXPECT_EQ(runTask(engine::MarrowbyAPI::Vault::rescan()).noteCount, 3);
    EXPECT_EQ(service->graph()->nodes.first().group, QStringLiteral("02_knowledge"));
}

TEST_F(VaultStandIn, SetupDisconnectAndConfigure)
{
    auto service = makeService();
    EXPECT_TRUE(runTask(service->setupVault("/vaults/Work", false)));
    EXPECT_TRUE(service->marrowbyConnected());
    EXPECT_EQ(service->vaultPath(), "/vaults/Work");
    EXPECT_FALSE(service->isLoadingStats());
    // The refresh inside the setup skips statistics (the setup holds the flag).
    EXPECT_FALSE(service->stats());
    EXPECT_TRUE(service->folderTree());
    EXPECT_TRUE(service->dailyNote());

    service->setSelectedFolder(QStringLiteral("A"));
    runTask(service->disconnectVault());
    EXPECT_FALSE(service->marrowbyConnected());
    EXPECT_TRUE(service->vaultPath().isEmpty());
    EXPECT_FALSE(service->folderTree());
    EXPECT_FALSE(service->dailyNote());
    EXPECT_EQ(service->selectedFolder(), QStringLiteral("A"));

    // A setup the engine refuses returns false with its message.
    EXPECT_FALSE(runTask(service->setupVault("", false)));
    EXPECT_TRUE(service->lastError());

    service->configure(); // no integration: nothing
    EXPECT_TRUE(service->vaultPath().isEmpty());
    settings = QMap<QString, QString>{{"other", "x"}};
    service->setVaultPath("/kept");
    service->configure();
    EXPECT_EQ(service->vaultPath(), "/kept");
    settings = QMap<QString, QString>{{"vaultPath", ""}};
    service->configure();
    EXPECT_TRUE(service->vaultPath().isEmpty());
}

TEST_F(VaultStandIn, PollingChecksStatusUntilStopped)
{
    auto service = makeService();
    service->startPolling(50ms);
    EXPECT_TRUE(service->isPolling());
    ASSERT_TRUE(waitFor([&] { return service->marrowbyConnected() && service->stats(); }));
    service->stopPolling();
    EXPECT_FALSE(service->isPolling());
}

TEST_F(VaultStandIn, ObsidianLinksAndDelayedReindex)
{
    auto service = makeService();
    service->setVaultPath("/home/u/My Vault");
    const QUrl link = service->obsidianLink(QStringLiteral("Ideas/Café notes.md"));
    ASSERT_TRUE(link.isValid());
    EXPECT_EQ(link.toString(QUrl::EncodeSpaces).toStdString(), "obsidian://open?vault=My%20Vault&file=Ideas/Café%20notes");
    EXPECT_EQ(service->obsidianLink(std::nullopt).toString(QUrl::EncodeSpaces), "obsidian://open?vault=My%20Vault");
    EXPECT_EQ(service->obsidianLink(QStringLiteral("a&b=c#d?.md")).toString(QUrl::FullyEncoded),
              "obsidian://open?vault=My%20Vault&file=a%26b%3Dc%23d%3F");

    service->openNoteInObsidian("/home/u/My Vault/Ideas/Café notes.md");
    ASSERT_EQ(obsidian->opened.size(), 1);
    EXPECT_EQ(obsidian->opened.first(), link);
    // The engine re-indexes a moment later, and the service refreshes.
    ASSERT_TRUE(waitFor([&] { return service->marrowbyConnected() && service->stats(); }));

    // A path that cannot be encoded opens nothing and schedules nothing.
    const QString broken = QStringLiteral("bad") + QChar(0xD800) + QStringLiteral(".md");
    EXPECT_FALSE(service->obsidianLink(broken).isValid());
    QSignalSpy connected(service.get(), &vault::ObsidianVaultService::statsChanged);
    service->openNoteInObsidian(broken);
    EXPECT_EQ(obsidian->opened.size(), 1);
    waitFor([] { return false; }, 300ms);
    EXPECT_EQ(connected.count(), 0);

    // Without a configured vault the name is empty; not installed still opens.
    auto fresh = makeService();
    obsidian->installed = false;
    EXPECT_FALSE(fresh->isObsidianInstalled());
    fresh->openInObsidian();
    EXPECT_EQ(obsidian->opened.last().toString(), "obsidian://open?vault=");
    waitFor([&] { return fresh->stats().has_value(); });
}

TEST(VaultService, ObsidianFilePath)
{
    vault::ObsidianVaultService::Options options;
    options.app = std::make_shared<RecordingObsidian>();
    vault::ObsidianVaultService service(options);
    struct Case {
        const char* vault;
        const char* note;
        const char* expected;
    };
    const Case cases[] = {
        {"/Users/a/Vault", "/Users/a/Vault/Projects/Plan.md", "Projects/Plan"},
        {"/Users/a/Vault", "Projects/Plan.md", "Projects/Plan"},
        {"/Users/a/Vault/", "/Users/a/Vault/Projects/Plan.md", "Projects/Plan"},
        {"/Users/a/Vault", "/Users/a/Vaulted/x.md", "Users/a/Vaulted/x"},
        {"", "/Plan.markdown", "Plan.markdown"},
    };
    for (const Case& c : cases) {
        service.setVaultPath(c.vault);
        EXPECT_EQ(service.obsidianFilePath(c.note), c.expected) << c.note;
    }
}
