// The Notion dashboard components over the client and the loopback fake:
// the load-once rule, what each one shows, and their views offscreen.
#include "NotionTestWorld.h"

#include "core/time/Clock.h"
#include "dashboard/ComponentFactory.h"
#include "integrations/notion/NotionCards.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QQuickItem>

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;
using notion::NotionCardModel;

namespace {

notion::NotionPage page(const QString& id, const QDateTime& edited, bool archived = false)
{
    notion::NotionPage p;
    p.id = id;
    p.title = "Page " + id;
    p.lastEditedTime = edited;
    p.archived = archived;
    return p;
}

notion::NotionDatabase database(const QString& id, const QList<QString>& types)
{
    notion::NotionDatabase d;
    d.id = id;
    d.title = "DB " + id;
    for (const QString& type : types)
        d.properties.append({QUuid::createUuid().toString(), type + id, type, std::nullopt, std::nullopt});
    d.propertyCount = d.properties.size();
    return d;
}

} // namespace

TEST_F(NotionWorld, ACardLoadsOnceWhenItsListIsEmpty)
{
    storeConnection(QStringLiteral("k"));
    fake.pages = {FakeNotion::page("p1", "One", "2024-05-01T10:00:00Z")};
    NotionCardModel first(&service(), nullptr);
    first.setConnected(true);
    first.setList("pages");
    first.setActive(true);
    ASSERT_TRUE(pollUntil([&] { return fake.requests().size() == 3 && !service().isLoading(); }, 10s));
    // Pages held: another card shows them and sends nothing.
    NotionCardModel second(&service(), nullptr);
    second.setConnected(true);
    second.setList("pages");
    second.setActive(true);
    pollUntil([] { return false; }, 200ms);
    EXPECT_EQ(fake.requests().size(), 3);
    // No databases held: a database card refreshes again.
    NotionCardModel databases(&service(), nullptr);
    databases.setConnected(true);
    databases.setList("databases");
    databases.setActive(true);
    ASSERT_TRUE(pollUntil([&] { return fake.requests().size() == 6; }, 10s));
}

TEST_F(NotionWorld, TwoCardsOnAnEmptyClientSendSixRequests)
{
    storeConnection(QStringLiteral("k"));
    fake.delay(FakeNotion::Route::pages, 200ms);
    NotionCardModel a(&service(), nullptr);
    NotionCardModel b(&service(), nullptr);
    for (NotionCardModel* card : {&a, &b}) {
        card->setConnected(true);
        card->setList("pages");
        card->setActive(true);
    }
    ASSERT_TRUE(pollUntil([&] { return fake.requests().size() == 6 && !service().isLoading(); }, 10s));
}

TEST_F(NotionWorld, ConnectingWhileShownLoadsAtOnceAndNotConnectedLoadsNothing)
{
    storeConnection(QStringLiteral("k"));
    NotionCardModel card(&service(), nullptr);
    card.setList("pages");
    card.setActive(true);
    pollUntil([] { return false; }, 200ms);
    EXPECT_TRUE(fake.requests().isEmpty());
    card.setConnected(true);
    ASSERT_TRUE(pollUntil([&] { return fake.requests().size() == 3; }, 10s));
}

TEST(NotionCards, WeekRecentAndDatabaseRows)
{
    time::ManualClock clock(QDateTime(QDate(2024, 6, 10), QTime(12, 0), Qt::UTC));
    time::ClockOverride pinned(clock);
    notion::NotionService service({nullptr, nullptr, QUrl("http://127.0.0.1:9")});
    NotionCardModel card(&service, nullptr);
    card.setConnected(true);
    QList<notion::NotionPage> pages;
    for (int i = 0; i < 12; ++i)
        pages.append(page(QString::number(i), clock.now().addDays(i < 5 ? -1 : -20), i == 2));
    pages[0].icon = "🚀";
    pages[1].parentName = "Workspace";
    pages[1].lastEditorName = "Ada";
    service.setPages(pages, 300);
    EXPECT_EQ(card.weekCount(), 4);
    const QVariantList week = card.weekRows();
    ASSERT_EQ(week.size(), 3);
    EXPECT_EQ(week[0].toMap().value("icon"), "🚀");
    EXPECT_EQ(week[1].toMap().value("icon"), "");
    EXPECT_EQ(week[2].toMap().value("id"), "3");
    const QVariantList recent = card.recentRows();
    EXPECT_EQ(recent.size(), 8);
    EXPECT_EQ(recent[1].toMap().value("icon"), QStringLiteral("\U0001F4C4"));
    EXPECT_EQ(recent[1].toMap().value("editor"), "Ada");
    EXPECT_EQ(card.totalPageCountText(), "300");

    QList<notion::NotionDatabase> databases;
    databases.append(database("a", {"title", "rich_text", "rich_text", "rich_text", "select", "select", "date"}));
    for (int i = 0; i < 5; ++i)
        databases.append(database(QString::number(i), {}));
    databases[1].icon = "📚";
    service.setDatabases(databases);
    EXPECT_EQ(card.databaseCount(), 6);
    const QVariantList rows = card.databaseRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap().value("icon"), QStringLiteral("\U0001F4CA"));
    EXPECT_EQ(rows[0].toMap().value("pages"), "0 pg");
    EXPECT_EQ(rows[0].toMap().value("columns"), "7 cols");
    EXPECT_EQ(card.firstDatabase().value("pages"), "0 pages");
    const QVariantList counts = card.typeCounts();
    ASSERT_EQ(counts.size(), 4);
    EXPECT_EQ(counts[0].toMap().value("type"), "rich_text");
    EXPECT_EQ(counts[0].toMap().value("count").toLongLong(), 3);
    EXPECT_EQ(counts[1].toMap().value("type"), "select");
    EXPECT_EQ(card.typeTotal(), 7);
    EXPECT_EQ(NotionCardModel::propertyTypeColor("title"), "hvPrimary");
    EXPECT_EQ(NotionCardModel::propertyTypeColor("status"), "hvSuccess");
    EXPECT_EQ(NotionCardModel::propertyTypeColor("unknown"), "secondary");
    EXPECT_TRUE(NotionCardModel::propertyTypeCounts({}).isEmpty());
}

TEST(NotionCards, ViewsLoadWithoutWarnings)
{
    notion::NotionService service({nullptr, nullptr, QUrl("http://127.0.0.1:9")});
    service.setPages({page("1", QDateTime::currentDateTimeUtc())});
    service.setDatabases({database("a", {"title", "status"})});
    for (bool connected : {false, true}) {
        for (const char* name : {"NotionActiveDocsCard", "NotionRecentPagesWidget", "NotionPageCountBadge", "NotionDatabaseCard",
                                 "NotionDatabaseStatusCard"}) {
            QObject holder;
            auto* model = new NotionCardModel(&service, nullptr, &holder);
            model->setConnected(connected);
            QmlScene scene(QSize(420, 320));
            ASSERT_TRUE(scene.loadClean(QUrl(QString("qrc:/Pellory/Integrations/Notion/%1.qml").arg(name)),
                                        {{"viewModel", QVariant::fromValue(model)}}))
                << name;
            scene.expectNoWarnings();
            auto* overlay = scene.rootItem()->findChild<QQuickItem*>("frameOverlay");
            ASSERT_TRUE(overlay) << name;
            EXPECT_EQ(overlay->isVisible(), !connected) << name;
        }
    }
    QmlScene scene(QSize(420, 320));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Integrations/Notion/NotionDetailView.qml")));
}

TEST(NotionCards, EveryFactoryTypeHasItsView)
{
    dashboard::addViewModule("Pellory/Integrations/Notion");
    for (const char* type : {"NotionActiveDocsCard", "NotionRecentPagesWidget", "NotionPageCountBadge", "NotionDatabaseCard",
                             "NotionDatabaseStatusCard"})
        EXPECT_EQ(dashboard::viewUrl(type), QUrl(QString("qrc:/Pellory/Integrations/Notion/%1.qml").arg(type))) << type;
}
