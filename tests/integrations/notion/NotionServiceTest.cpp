// The Notion client against the loopback fake.
#include "NotionTestWorld.h"

#include "core/time/Clock.h"
#include "integrations/notion/NotionSnapshot.h"
#include "support/ClosedPort.h"
#include "support/PollUntil.h"
#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <QJsonDocument>

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;
using Route = FakeNotion::Route;

namespace {

QList<QByteArray> pagesNamed(int count)
{
    QList<QByteArray> pages;
    for (int i = 0; i < count; ++i)
        pages.append(FakeNotion::page("p" + QByteArray::number(i), "Page " + QByteArray::number(i), "2024-05-01T10:20:30.000Z"));
    return pages;
}

} // namespace

TEST_F(NotionWorld, WithoutAKeyNothingIsSentOrChanged)
{
    storeConnection(std::nullopt);
    runTask(service().refreshAll());
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_FALSE(service().lastError());
    EXPECT_FALSE(service().isLoading());
}

TEST_F(NotionWorld, AnEmptyKeyCountsAsNone)
{
    storeConnection(QString());
    runTask(service().refreshAll());
    EXPECT_TRUE(fake.requests().isEmpty());
}

TEST_F(NotionWorld, OneRefreshSendsThreeRequestsWithTheHeadersAndBodies)
{
    storeConnection(QStringLiteral("secret_abc"), false); // a key on a connection not marked connected still counts
    fake.pages = pagesNamed(11);
    fake.users = {R"({"object":"user","id":"b0","type":"bot","bot":{}})", R"({"id":"b1","type":"bot","name":"Acme"})",
                  R"({"id":"u1","name":"Ada","person":{"email":"a@x.io"}})"};
    runTask(service().refreshAll());
    ASSERT_EQ(fake.requests().size(), 3);
    for (const auto& request : fake.requests()) {
        EXPECT_EQ(request.header("Notion-Version"), "2022-06-28");
        EXPECT_EQ(request.header("Authorization"), "Bearer secret_abc");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
    }
    const QJsonObject pageSearch = QJsonDocument::fromJson(fake.requestsTo(Route::pages).value(0).body).object();
    EXPECT_EQ(pageSearch.value("page_size").toInt(), 50);
    EXPECT_EQ(pageSearch.value("sort").toObject().value("timestamp").toString(), "last_edited_time");
    EXPECT_EQ(pageSearch.value("sort").toObject().value("direction").toString(), "descending");
    const QJsonObject databaseSearch = QJsonDocument::fromJson(fake.requestsTo(Route::databases).value(0).body).object();
    EXPECT_FALSE(databaseSearch.contains("sort"));
    EXPECT_EQ(fake.requestsTo(Route::users).value(0).method, "GET");

    EXPECT_EQ(service().pages().size(), 11);
    EXPECT_EQ(service().recentPages().size(), 10);
    EXPECT_EQ(service().totalPageCount(), 11);
    EXPECT_EQ(service().users().size(), 3);
    // The first bot has no name: the workspace stays unnamed until a later listing.
    EXPECT_FALSE(service().workspaceName());
    fake.users = {R"({"id":"b1","type":"bot","name":"Acme"})"};
    runTask(service().refreshAll());
    EXPECT_EQ(service().workspaceName(), "Acme");
    fake.users = {R"({"id":"b2","type":"bot","name":"Other"})"};
    runTask(service().refreshAll());
    EXPECT_EQ(service().workspaceName(), "Acme");
    EXPECT_FALSE(service().lastError());
}

TEST_F(NotionWorld, TotalsAndElementsWithoutAnId)
{
    storeConnection(QStringLiteral("k"));
    fake.pages = pagesNamed(10);
    runTask(service().refreshAll());
    EXPECT_EQ(service().recentPages().size(), 10);
    EXPECT_EQ(service().totalPageCount(), 10);

    fake.pages.insert(3, R"({"object":"page","id":42})");
    fake.pages.insert(5, R"({"object":"page"})");
    runTask(service().refreshAll());
    EXPECT_EQ(service().pages().size(), 10);
    EXPECT_EQ(service().pages().at(3).id, "p3");
    EXPECT_EQ(service().totalPageCount(), 10);

    fake.pageTotal = 300;
    runTask(service().refreshAll());
    EXPECT_EQ(service().totalPageCount(), 300);
}

TEST_F(NotionWorld, AFailedDatabaseSearchKeepsItsListAndStoresTheOthers)
{
    storeConnection(QStringLiteral("k"));
    fake.databases = {R"({"id":"d1","title":[{"plain_text":"Tasks"}]})"};
    runTask(service().refreshAll());
    ASSERT_EQ(service().databases().size(), 1);

    fake.status(Route::databases, 401);
    fake.pages = pagesNamed(2);
    fake.users = {R"({"id":"u1","name":"Ada"})"};
    runTask(service().refreshAll());
    EXPECT_EQ(service().lastError(), "Notion API returned HTTP 401.");
    EXPECT_EQ(service().databases().size(), 1);
    EXPECT_EQ(service().pages().size(), 2);
    EXPECT_EQ(service().users().size(), 1);
    EXPECT_FALSE(service().isLoadingDatabases());
    EXPECT_EQ(presenter->toasts, QStringList{"Notion authentication failed — please reconnect."});
}

struct BadBody {
    Route route;
    QByteArray body;
    const char* message;
};

class NotionBadBodies : public NotionWorld, public ::testing::WithParamInterface<BadBody> {};

TEST_P(NotionBadBodies, ParseFailuresKeepTheLists)
{
    storeConnection(QStringLiteral("k"));
    fake.pages = pagesNamed(1);
    fake.databases = {R"({"id":"d1"})"};
    fake.users = {R"({"id":"u1"})"};
    runTask(service().refreshAll());
    fake.pages = pagesNamed(3);
    fake.databases.clear();
    fake.users.clear();
    fake.rawBody(GetParam().route, GetParam().body);
    runTask(service().refreshAll());
    EXPECT_EQ(service().lastError(), QString::fromUtf8(GetParam().message));
    const Route route = GetParam().route;
    EXPECT_EQ(service().pages().size(), route == Route::pages ? 1 : 3);
    EXPECT_EQ(service().databases().size(), route == Route::databases ? 1 : 0);
    EXPECT_EQ(service().users().size(), route == Route::users ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, NotionBadBodies,
    ::testing::Values(BadBody{Route::pages, "<html>", "Failed to parse Notion pages response."},
                      BadBody{Route::pages, R"({"object":"list"})", "Failed to parse Notion pages response."},
                      BadBody{Route::databases, R"([1,2])", "Failed to parse Notion databases response."},
                      BadBody{Route::databases, R"({"results":[{"id":"d"},3]})", "Failed to parse Notion databases response."},
                      BadBody{Route::users, R"({"results":{}})", "Failed to parse Notion users response."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(NotionWorld, StatusesAreWordedWithTheirCode)
{
    storeConnection(QStringLiteral("k"));
    for (int code : {429, 500}) {
        fake.status(Route::users, code);
        runTask(service().refreshAll());
        EXPECT_EQ(service().lastError(), "Notion API returned HTTP " + QString::number(code) + ".");
    }
    EXPECT_EQ(presenter->toasts, QStringList{"Notion rate limit reached — retrying shortly."});
}

TEST_F(NotionWorld, TwoRefreshesAtOnceSendSixRequests)
{
    storeConnection(QStringLiteral("k"));
    fake.delay(Route::pages, 200ms);
    auto first = service().refreshAll();
    auto second = service().refreshAll();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(fake.requests().size(), 6);
    EXPECT_FALSE(service().isLoading());
}

TEST_F(NotionWorld, ARemovedConnectionDropsTheCachedKey)
{
    storeConnection(QStringLiteral("k"));
    runTask(service().refreshAll());
    ASSERT_EQ(fake.requests().size(), 3);
    registry().disconnect(QStringLiteral("conn-notion"));
    runTask(service().refreshAll());
    EXPECT_EQ(fake.requests().size(), 3);
    EXPECT_FALSE(service().apiKey());
}

TEST_F(NotionWorld, AChangedKeyIsReadAgain)
{
    storeConnection(QStringLiteral("first"));
    runTask(service().refreshAll());
    ASSERT_EQ(fake.requests().size(), 3);
    EXPECT_EQ(fake.requests().first().header("Authorization"), "Bearer first");
    runTask(registry().updateCredentials(QStringLiteral("conn-notion"), QStringLiteral("Notion"), {{"apiKey", "second"}}));
    const qsizetype before = fake.requests().size();
    runTask(service().refreshAll());
    ASSERT_EQ(fake.requests().size(), before + 3);
    EXPECT_EQ(fake.requests().last().header("Authorization"), "Bearer second");
}

TEST_F(NotionWorld, ATransportFailureIsReportedQuietly)
{
    storeConnection(QStringLiteral("k"));
    ClosedPort closed;
    notion::NotionService client({&registry(), &errors, QUrl("http://127.0.0.1:" + QString::number(closed.port()))});
    runTask(client.refreshAll());
    ASSERT_TRUE(client.lastError());
    EXPECT_FALSE(client.lastError()->isEmpty());
    EXPECT_TRUE(errors.recentErrors().contains("notion.0"));
    EXPECT_TRUE(presenter->toasts.isEmpty());
}

TEST_F(NotionWorld, BaseAddressComesFromTheSettings)
{
    ScratchDir dir;
    Settings::setAppFilePath(dir.filePath("app.ini"));
    EXPECT_EQ(notion::NotionService::defaultBaseUrl(), QUrl("https://api.notion.com"));
    Settings::app().setValue(notion::NotionService::baseUrlSetting, fake.baseUrl().toString());
    storeConnection(QStringLiteral("k"));
    notion::NotionService client({&registry(), &errors, std::nullopt});
    EXPECT_EQ(client.baseUrl(), fake.baseUrl());
    runTask(client.refreshAll());
    EXPECT_EQ(fake.requests().size(), 3);
    Settings::setAppFilePath({});
}

TEST_F(NotionWorld, PagesEditedThisWeekIncludeTheSevenDayEdgeAndSkipArchived)
{
    time::ManualClock clock(QDateTime(QDate(2024, 6, 10), QTime(9, 30), Qt::UTC));
    time::ClockOverride pinned(clock);
    storeConnection(QStringLiteral("k"));
    fake.pages = {FakeNotion::page("edge", "Edge", "2024-06-03T09:30:00Z"),
                  FakeNotion::page("old", "Old", "2024-06-03T09:29:59Z"),
                  FakeNotion::page("arch", "Archived", "2024-06-10T08:30:00Z", {}, true)};
    runTask(service().refreshAll());
    const auto week = service().pagesEditedThisWeek();
    ASSERT_EQ(week.size(), 1);
    EXPECT_EQ(week.front().id, "edge");
}

TEST_F(NotionWorld, SnapshotKeepsFivePagesWithTitleAndEmoji)
{
    storeConnection(QStringLiteral("k"));
    fake.pages = pagesNamed(10);
    fake.pages[0] = FakeNotion::page("first", "Meeting Notes — Apr 3", "2024-05-01T10:20:30Z", "📝");
    fake.users = {R"({"id":"b1","type":"bot","name":"Acme"})"};
    runTask(service().refreshAll());
    const QDateTime now(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
    const auto snapshot = notion::buildNotionSnapshot(service(), true, now);
    ASSERT_EQ(snapshot.recentPages.size(), 5);
    EXPECT_EQ(snapshot.recentPages[0].workspaceName, "Acme");
    EXPECT_EQ(snapshot.recentPages[0].pageURL, "https://www.notion.so/first");
    const auto decoded = widgets::decodeSnapshot<widgets::NotionRecentPagesSnapshot>(*widgets::encodeSnapshot(snapshot));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->recentPages[0].title, "Meeting Notes — Apr 3");
    EXPECT_EQ(decoded->recentPages[0].emoji, "📝");
    EXPECT_EQ(decoded->recentPages[1].displayEmoji(), "📄");
    EXPECT_EQ(*decoded, snapshot);
    EXPECT_TRUE(notion::buildNotionSnapshot(service(), false, now).recentPages.isEmpty());
}

TEST_F(NotionWorld, TheSnapshotIsStoredForTheWidgetHost)
{
    ScratchDir suite;
    widgets::WidgetSnapshotStore::setSuiteFilePath(suite.filePath("widgets.ini"));
    storeConnection(QStringLiteral("k"));
    fake.pages = {FakeNotion::page("p1", "Roadmap", "2024-05-01T10:20:30Z", "🗺")};
    runTask(service().refreshAll());
    notion::saveNotionSnapshot(service(), registry());
    const auto stored = widgets::WidgetSnapshotStore::read<widgets::NotionRecentPagesSnapshot>(
        QString(widgets::SnapshotKey::notionPages));
    widgets::WidgetSnapshotStore::setSuiteFilePath({});
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isConnected);
    ASSERT_EQ(stored->recentPages.size(), 1);
    EXPECT_EQ(stored->recentPages[0].title, "Roadmap");
    EXPECT_EQ(stored->recentPages[0].emoji, "🗺");
}
