// The Supabase screen (tab bar, tables tab, schema panel, auth tab) and the
// auth widget as real offscreen scenes over a registry whose Supabase
// connection points at a loopback fake project: what each shows, which loads
// each starts (counted at the fake), and no QML warning anywhere.

#include "core/time/Clock.h"
#include "dashboard/ComponentFactory.h"
#include "integrations/supabase/SupabaseFormats.h"
#include "integrations/supabase/SupabaseViews.h"
#include "state/AppState.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "support/supabase/SupabaseWorld.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <ctime>

using namespace pellory;
using namespace pellory::test;
using supabase::SupabaseLoad;
using supabase::SupabaseViews;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

QUrl viewUrl(const char* type)
{
    return QUrl(QStringLiteral("qrc:/Pellory/Integrations/Supabase/%1.qml").arg(QLatin1String(type)));
}

struct User {
    QString id;
    QString provider; // "" for no app metadata
    qint64 secondsAgo = 3600;
    bool withEmail = true;
};

QByteArray usersJson(const QList<User>& users)
{
    QJsonArray array;
    for (const User& user : users) {
        QJsonObject object{{"id", user.id},
                           {"created_at", kNow.addSecs(-user.secondsAgo).toString(Qt::ISODate)}};
        if (user.withEmail)
            object.insert("email", user.id + QStringLiteral("@example.com"));
        if (!user.provider.isEmpty())
            object.insert("app_metadata", QJsonObject{{"provider", user.provider}});
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// `counts` users of each provider, all created an hour ago.
QList<User> byProvider(const QList<QPair<QString, int>>& counts)
{
    QList<User> users;
    for (const auto& [provider, count] : counts)
        for (int i = 0; i < count; ++i)
            users.append({provider + QString::number(i), provider});
    return users;
}

// A scene that fails the test for any QML warning seen up to its end, clicks included.
struct CheckedScene : QmlScene {
    using QmlScene::QmlScene;
    ~CheckedScene() { expectNoWarnings(); }
};

class SupabaseScreen : public ::testing::Test {
protected:
    explicit SupabaseScreen(SupabaseWorld::Setup setup = {}) : world(dir.path(), setup)
    {
        SupabaseViews::setRegistry(&world.registry());
    }
    ~SupabaseScreen() override { SupabaseViews::setRegistry(nullptr); }

    std::unique_ptr<CheckedScene> show(const char* type, QSize size = QSize(720, 560), const QVariantMap& properties = {})
    {
        auto scene = std::make_unique<CheckedScene>(size);
        EXPECT_TRUE(scene->loadClean(viewUrl(type), properties)) << type;
        settle();
        return scene;
    }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto& r = world.registry();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000
               && (SupabaseLoad::runningCount() > 0 || r.isLoadingSupabase() || r.isLoadingSupabaseAuth()
                   || r.isLoadingSupabaseBuckets() || r.isLoadingSupabaseEdgeFunctions() || r.isLoadingSupabaseHealth()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static QList<QQuickItem*> items(QQuickItem* root, const QString& name)
    {
        QList<QQuickItem*> found;
        if (root->objectName() == name)
            found.append(root);
        for (QQuickItem* child : root->childItems())
            found += items(child, name);
        return found;
    }
    static QList<QQuickItem*> items(QmlScene& scene, const char* name)
    {
        return items(scene.rootItem(), QString::fromLatin1(name));
    }
    static QList<QQuickItem*> shownItems(QmlScene& scene, const char* name)
    {
        QList<QQuickItem*> shown;
        for (auto* found : items(scene, name))
            if (found->isVisible())
                shown.append(found);
        return shown;
    }
    static QQuickItem* item(QmlScene& scene, const char* name)
    {
        const auto found = shownItems(scene, name);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QString textOf(QmlScene& scene, const char* name)
    {
        auto* found = item(scene, name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    static QStringList texts(QmlScene& scene, const char* name, const char* property = "text")
    {
        QStringList out;
        for (auto* found : shownItems(scene, name))
            out.append(found->property(property).toString());
        return out;
    }
    static int shownCount(QmlScene& scene, const char* name) { return int(shownItems(scene, name).size()); }
    static QString tileValue(QmlScene& scene, const char* tile)
    {
        auto* found = item(scene, tile);
        if (!found)
            return QStringLiteral("<missing %1>").arg(QLatin1String(tile));
        const auto values = items(found, QStringLiteral("tileValue"));
        return values.isEmpty() ? found->property("value").toString() : values.first()->property("text").toString();
    }

    void click(QmlScene& scene, QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        (void)scene.grab(); // polishes the layouts, so the item is where it is drawn
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    ScratchDir dir;
    SupabaseWorld world;
};

class WithoutKey : public SupabaseScreen {
protected:
    WithoutKey() : SupabaseScreen({.serviceRoleKey = false}) {}
};

class AuthNotConnected : public SupabaseScreen {
protected:
    AuthNotConnected() : SupabaseScreen({.connection = true, .connected = false}) {}
};

// Three columns: a required uuid string, a described integer spelt with a capital I, and a boolean.
QJsonObject ordersDefinition()
{
    return QJsonObject{
        {"description", "Customer orders"},
        {"required", QJsonArray{"id"}},
        {"properties",
         QJsonObject{{"id", QJsonObject{{"type", "string"}, {"format", "uuid"}}},
                     {"paid", QJsonObject{{"type", "boolean"}}},
                     {"total", QJsonObject{{"type", "Integer"}, {"description", "Cents"}}}}}};
}

} // namespace

// ---- the screen's tab bar ----

TEST_F(SupabaseScreen, OpensOnTablesAndMovesTheHighlightWithTheChosenTab)
{
    world.serveTables({{"orders", 3}});
    auto screen = show("SupabaseDetailView", QSize(900, 600));
    const char* order[] = {"tab_tables", "tab_auth", "tab_storage", "tab_functions", "tab_health"};
    qreal lastX = -1;
    for (const char* name : order) {
        auto* button = item(*screen, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GT(button->x(), lastX) << name; // leading edge, in declaration order
        lastX = button->x();
        EXPECT_EQ(button->property("selected").toBool(), QByteArray(name) == "tab_tables") << name;
    }
    EXPECT_LT(lastX, 600); // the buttons sit at the leading edge of a wide bar
    EXPECT_NE(item(*screen, "listPane"), nullptr);

    click(*screen, item(*screen, "tab_health"));
    EXPECT_TRUE(item(*screen, "tab_health")->property("selected").toBool());
    EXPECT_FALSE(item(*screen, "tab_tables")->property("selected").toBool());
    EXPECT_EQ(item(*screen, "listPane"), nullptr);
    auto* content = item(*screen, "tabContent");
    QObject* healthTab = content->property("item").value<QObject*>();
    click(*screen, item(*screen, "tab_health")); // again: nothing changes
    EXPECT_EQ(content->property("item").value<QObject*>(), healthTab);
    screen->expectNoWarnings();
}

TEST_F(SupabaseScreen, ASelectionIsGoneAfterAuthAndBack)
{
    world.serveTables({{"orders", 3}, {"users", 2}});
    auto screen = show("SupabaseDetailView", QSize(900, 600));
    click(*screen, items(*screen, "tableRow").value(1));
    EXPECT_NE(item(*screen, "schemaPanel"), nullptr);
    click(*screen, item(*screen, "tab_auth"));
    click(*screen, item(*screen, "tab_tables"));
    EXPECT_EQ(item(*screen, "schemaPanel"), nullptr);
    EXPECT_NE(item(*screen, "overview"), nullptr);
    EXPECT_EQ(shownCount(*screen, "tableRow"), 2); // the held tables show at once
    EXPECT_EQ(world.requestsTo("/rest/v1/"), 1);    // and are not asked for again
    screen->expectNoWarnings();
}

// ---- the tables tab ----

TEST_F(SupabaseScreen, NoTablesShowTheEmptyStateAndZeroes)
{
    world.serveTables({});
    auto tab = show("SupabaseTablesTab");
    EXPECT_EQ(world.requestsTo("/rest/v1/"), 1);
    ASSERT_NE(item(*tab, "emptyState"), nullptr);
    EXPECT_EQ(item(*tab, "emptyState")->property("title").toString(), QStringLiteral("No Tables Found"));
    EXPECT_EQ(item(*tab, "emptyState")->property("subtitle").toString(), QStringLiteral("Schema will load on connection"));
    EXPECT_EQ(tileValue(*tab, "tablesStat"), QStringLiteral("0"));
    EXPECT_EQ(tileValue(*tab, "rowsStat"), QStringLiteral("0"));
    EXPECT_EQ(tileValue(*tab, "sizeStat"), QStringLiteral("0 B"));
}

TEST_F(SupabaseScreen, WhileLoadingWithNoTableTheListIsEmptyNotTheEmptyState)
{
    using namespace std::chrono_literals;
    world.project.on("GET", "/rest/v1/", FakeHttpServer::Response(200).header("Content-Type", "application/json").pause(800ms).body(R"({"definitions":{}})"));
    CheckedScene tab(QSize(720, 560));
    ASSERT_TRUE(tab.loadClean(viewUrl("SupabaseTablesTab")));
    QElapsedTimer timer;
    timer.start();
    while (!world.registry().isLoadingSupabase() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(world.registry().isLoadingSupabase());
    EXPECT_NE(item(tab, "spinner"), nullptr);
    EXPECT_EQ(item(tab, "refreshButton"), nullptr);
    EXPECT_EQ(item(tab, "emptyState"), nullptr);
    EXPECT_NE(item(tab, "tableList"), nullptr);
    settle();
    EXPECT_NE(item(tab, "emptyState"), nullptr);
    EXPECT_NE(item(tab, "refreshButton"), nullptr);
}

TEST_F(SupabaseScreen, RowsShowTheirCountFromOneRowAndTheOverviewSumsThem)
{
    struct Case {
        QList<QPair<QString, qint64>> tables;
        QStringList rowTexts;
        const char* total;
    };
    const Case cases[] = {
        {{{"a_empty", 0}, {"b_one", 1}, {"c_many", 1234}}, {"1 rows", "1234 rows"}, "1.2K"},
        {{{"a", 999}, {"b", 1}}, {"999 rows", "1 rows"}, "1000"},
        {{{"a", 1000}, {"b", 1}}, {"1000 rows", "1 rows"}, "1.0K"},
        {{{"a", 2'000'000}, {"b", 500'000}}, {"2000000 rows", "500000 rows"}, "2.5M"},
    };
    for (const Case& c : cases) {
        world.serveTables(c.tables);
        world.load("tables");
        auto tab = show("SupabaseTablesTab");
        EXPECT_EQ(texts(*tab, "rowsText"), c.rowTexts);
        EXPECT_EQ(texts(*tab, "tableName").size(), c.tables.size());
        EXPECT_EQ(tileValue(*tab, "tablesStat"), QString::number(c.tables.size()));
        EXPECT_EQ(tileValue(*tab, "rowsStat"), QString::fromLatin1(c.total));
    }
}

TEST_F(SupabaseScreen, HeldTablesAreNotLoadedAgainAndRefreshLoadsThem)
{
    world.serveTables({{"orders", 3}});
    world.load("tables");
    auto tab = show("SupabaseTablesTab");
    EXPECT_EQ(world.requestsTo("/rest/v1/"), 1);
    click(*tab, item(*tab, "refreshButton"));
    EXPECT_EQ(world.requestsTo("/rest/v1/"), 2);
    EXPECT_EQ(shownCount(*tab, "rowDivider"), 1); // the last row has its divider too
}

TEST_F(SupabaseScreen, TappingRowsMovesTheHighlightAndThePanel)
{
    world.serveSchema(QJsonObject{{"orders", ordersDefinition()}}, {{"orders", 3}, {"users", 2}});
    auto tab = show("SupabaseTablesTab");
    auto rows = items(*tab, "tableRow");
    ASSERT_EQ(rows.size(), 1); // only "orders" is in the schema document
    EXPECT_NE(item(*tab, "overview"), nullptr);
    click(*tab, rows.at(0));
    EXPECT_TRUE(rows.at(0)->property("isSelected").toBool());
    EXPECT_EQ(item(*tab, "overview"), nullptr);
    EXPECT_EQ(textOf(*tab, "columnsTitle"), QStringLiteral("COLUMNS (3)"));

    // A reload that drops the table keeps the panel, now with no schema.
    world.serveTables({{"users", 2}});
    click(*tab, item(*tab, "refreshButton"));
    rows = items(*tab, "tableRow");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows.at(0)->property("isSelected").toBool());
    ASSERT_NE(item(*tab, "schemaPanel"), nullptr);
    EXPECT_EQ(item(*tab, "columnsCard"), nullptr);
    EXPECT_EQ(textOf(*tab, "rowsValue"), QStringLiteral("3")); // the copy taken at the tap
    EXPECT_EQ(shownCount(*tab, "plainColumn"), 3);
    click(*tab, rows.at(0));
    EXPECT_TRUE(rows.at(0)->property("isSelected").toBool());
    EXPECT_EQ(textOf(*tab, "panelTableName"), QStringLiteral("users"));
}

TEST_F(SupabaseScreen, TheListPaneStaysBetween180And220)
{
    world.serveTables({{"orders", 3}});
    for (int width : {420, 720, 1600}) {
        auto tab = show("SupabaseTablesTab", QSize(width, 400));
        (void)tab->grab();
        auto* pane = item(*tab, "listPane");
        ASSERT_NE(pane, nullptr);
        EXPECT_GE(pane->width(), 180) << width;
        EXPECT_LE(pane->width(), 220) << width;
        // Dragging the divider far either way keeps the limits.
        for (int to : {40, width - 20}) {
            const QPoint handle(int(pane->width()) + 3, 200);
            auto* window = tab->window();
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, handle);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, QPoint(handle.x() + (to - handle.x()) * step / 10, 200));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(to, 200));
            (void)tab->grab();
            // Dragged to its limit, not left where it was.
            EXPECT_EQ(pane->width(), to < handle.x() ? 180 : 220) << width << " to " << to;
        }
    }
}

// ---- the schema panel ----

TEST_F(SupabaseScreen, ASchemaOfThreeColumnsListsTypesAndNullability)
{
    world.serveSchema(QJsonObject{{"orders", ordersDefinition()}}, {{"orders", 1234567}});
    world.load("tables");
    SupabaseViews views(world.registry());
    const QVariantMap table = views.tables().value(0).toMap();
    auto panel = show("SupabaseTableSchemaPanel", QSize(600, 500),
                      {{"table", table}, {"schema", views.schemaFor(QStringLiteral("orders"))}});
    EXPECT_EQ(textOf(*panel, "panelTableName"), QStringLiteral("orders"));
    EXPECT_EQ(textOf(*panel, "rowsValue"), QStringLiteral("1234567"));
    EXPECT_EQ(item(*panel, "panelSizeStat"), nullptr); // size 0
    EXPECT_EQ(textOf(*panel, "schemaDescription"), QStringLiteral("Customer orders"));
    EXPECT_EQ(textOf(*panel, "columnsTitle"), QStringLiteral("COLUMNS (3)"));
    EXPECT_EQ(texts(*panel, "columnName"), (QStringList{"id", "paid", "total"}));
    EXPECT_EQ(shownCount(*panel, "columnDivider"), 2);
    EXPECT_EQ(shownCount(*panel, "requiredMark"), 1);
    EXPECT_EQ(texts(*panel, "nullableIcon", "name"), (QStringList{"xmark", "checkmark", "checkmark"}));
    EXPECT_EQ(texts(*panel, "typeCell"), (QStringList{"uuid", "boolean", "Integer"}));
    const QColor green = QColor::fromRgbF(0.2f, 0.7f, 0.45f);
    const auto cells = shownItems(*panel, "typeCell");
    EXPECT_EQ(cells.at(0)->property("color").value<QColor>().name(), green.name()); // uuid on a string
    EXPECT_EQ(cells.at(2)->property("color").value<QColor>().name(), green.name()); // "Integer" is no integer
    EXPECT_EQ(texts(*panel, "columnDescription"), (QStringList{"Cents"}));
    EXPECT_EQ(item(*panel, "plainColumns"), nullptr);
}

TEST_F(SupabaseScreen, TypeColoursFollowTheType)
{
    QJsonObject properties;
    for (const char* type : {"integer", "number", "boolean", "array", "string"})
        properties.insert(type, QJsonObject{{"type", type}});
    world.serveSchema(QJsonObject{{"kinds", QJsonObject{{"properties", properties}}}}, {{"kinds", 0}});
    world.load("tables");
    SupabaseViews views(world.registry());
    QStringList colours;
    for (const QVariant& column : views.schemaFor(QStringLiteral("kinds")).toMap().value("columns").toList())
        colours.append(column.toMap().value("typeColor").toString());
    // Sorted by name: array, boolean, integer, number, string.
    EXPECT_EQ(colours, (QStringList{QColor::fromRgbF(0.7f, 0.3f, 0.9f).name(), "hvWarning",
                                    QColor::fromRgbF(0.3f, 0.6f, 1.0f).name(), QColor::fromRgbF(0.3f, 0.6f, 1.0f).name(),
                                    QColor::fromRgbF(0.2f, 0.7f, 0.45f).name()}));
    EXPECT_FALSE(views.schemaFor(QStringLiteral("missing")).isValid());
}

TEST_F(SupabaseScreen, WithoutASchemaThePanelListsTheNamesOrNothing)
{
    const QVariantMap twoNames{{"name", "logs"}, {"rowCount", 0}, {"sizeBytes", 2048}, {"sizeText", "2 KB"},
                               {"columns", QStringList{"at", "line"}}};
    auto panel = show("SupabaseTableSchemaPanel", QSize(600, 400), {{"table", twoNames}, {"schema", QVariant()}});
    EXPECT_EQ(texts(*panel, "plainColumn").size(), 2);
    EXPECT_EQ(item(*panel, "columnsCard"), nullptr);
    EXPECT_EQ(textOf(*panel, "sizeValue"), QStringLiteral("2 KB"));
    EXPECT_EQ(textOf(*panel, "rowsValue"), QStringLiteral("0"));

    QVariantMap bare = twoNames;
    bare.insert("columns", QStringList{});
    auto alone = show("SupabaseTableSchemaPanel", QSize(600, 400), {{"table", bare}, {"schema", QVariant()}});
    EXPECT_EQ(item(*alone, "plainColumns"), nullptr);
    EXPECT_EQ(item(*alone, "columnsCard"), nullptr);
}

// ---- the auth tab ----

TEST_F(WithoutKey, TheAuthViewsAskForTheKeyAndSendNothing)
{
    world.serveAuthUsers(usersJson(byProvider({{"google", 2}})), 2);
    auto tab = show("SupabaseAuthTab");
    ASSERT_NE(item(*tab, "keyNotice"), nullptr);
    EXPECT_EQ(item(*tab, "keyNotice")->property("title").toString(), QStringLiteral("Service Role Key Required"));
    EXPECT_EQ(item(*tab, "authContent"), nullptr);
    auto widget = show("SupabaseAuthWidget");
    ASSERT_NE(item(*widget, "keyNotice"), nullptr);
    EXPECT_EQ(item(*widget, "keyNotice")->property("subtitle").toString(),
              QStringLiteral("Add your service_role key in Integrations \u2192 Supabase to see auth data"));
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 0);

    // "Add Service Role Key" sends the user to the hub with the Supabase setup asked for.
    AppState* state = AppState::shared();
    ASSERT_NE(state, nullptr);
    state->setSelectedSection(AppSection::dashboard);
    state->setPendingIntegrationSetup(std::nullopt);
    click(*widget, item(*widget, "addKey"));
    EXPECT_EQ(state->selectedSection(), AppSection::integrationsHub);
    EXPECT_EQ(state->pendingIntegrationSetup(), std::optional<QString>(QStringLiteral("supabase")));
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 0);
}

TEST_F(SupabaseScreen, TheAuthTabLoadsTheTotalOnlyWhileItHasNone)
{
    world.serveAuthUsers("[]", 1234);
    auto tab = show("SupabaseAuthTab");
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 1);
    EXPECT_EQ(tileValue(*tab, "totalStat"), QStringLiteral("1.2K"));
    EXPECT_EQ(tileValue(*tab, "recentStat"), QStringLiteral("0"));
    EXPECT_EQ(tileValue(*tab, "providersStat"), QStringLiteral("0"));
    EXPECT_NE(item(*tab, "loadCard"), nullptr);
    auto again = show("SupabaseAuthTab");
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 1);

    // The load button reads the user list; then the card gives way to the breakdown.
    world.serveAuthUsers(usersJson(byProvider({{"google", 2}, {"github", 1}})), 1234);
    click(*again, item(*again, "loadUsers"));
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 2);
    EXPECT_EQ(item(*again, "loadCard"), nullptr);
    EXPECT_EQ(shownCount(*again, "providerRow"), 2);
    EXPECT_EQ(texts(*again, "providerIcon", "name"),
              (QStringList{"globe", "chevron.left.forwardslash.chevron.right"}));
    EXPECT_EQ(texts(*again, "providerName"), (QStringList{"Google", "Github"}));
}

TEST_F(SupabaseScreen, TheAuthTabWithATotalOfZeroShowsTheTilesAlone)
{
    world.serveAuthUsers("[]", 0);
    auto tab = show("SupabaseAuthTab");
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 1);
    EXPECT_EQ(tileValue(*tab, "totalStat"), QStringLiteral("0"));
    for (const char* card : {"loadCard", "providerCard", "recentCard"})
        EXPECT_EQ(item(*tab, card), nullptr) << card;
}

TEST_F(SupabaseScreen, FifteenRecentSignUpsListTheTenNewestWithNineDividers)
{
    QList<User> users;
    for (int i = 0; i < 15; ++i)
        users.append({QStringLiteral("u%1").arg(i, 2, 10, QLatin1Char('0')), "email", 3600 * (i + 1), i != 0});
    users.append({"old", "email", 8 * 86400});
    world.serveAuthUsers(usersJson(users), 16);
    world.load("authUsers");
    auto tab = show("SupabaseAuthTab");
    EXPECT_EQ(tileValue(*tab, "recentStat"), QStringLiteral("15"));
    EXPECT_EQ(shownCount(*tab, "signupRow"), 10);
    EXPECT_EQ(shownCount(*tab, "signupDivider"), 9);
    const QStringList addresses = texts(*tab, "signupAddress");
    EXPECT_EQ(addresses.first(), QStringLiteral("u00")); // newest first, and listed by id without an e-mail
    EXPECT_EQ(addresses.at(1), QStringLiteral("u01@example.com"));
    EXPECT_EQ(texts(*tab, "signupAge").first(), QStringLiteral("1 hour ago"));
}

TEST_F(SupabaseScreen, OneRecentSignUpHasNoDividerAndNoneHidesTheCard)
{
    world.serveAuthUsers(usersJson({{"new", "google"}, {"old", "google", 9 * 86400}}), 2);
    world.load("authUsers");
    auto tab = show("SupabaseAuthTab");
    EXPECT_EQ(shownCount(*tab, "signupRow"), 1);
    EXPECT_EQ(shownCount(*tab, "signupDivider"), 0);

    world.serveAuthUsers(usersJson({{"old", "google", 9 * 86400}}), 1);
    world.load("authUsers");
    settle();
    EXPECT_EQ(item(*tab, "recentCard"), nullptr);
    EXPECT_NE(item(*tab, "providerCard"), nullptr);
    EXPECT_EQ(tileValue(*tab, "recentStat"), QStringLiteral("0"));
}

TEST_F(SupabaseScreen, TwelveProvidersAllGetARowInTheTab)
{
    QList<QPair<QString, int>> counts;
    for (const char* name : {"email", "google", "github", "apple", "facebook", "twitter", "x", "azure", "gitlab",
                             "bitbucket", "discord", "phone"})
        counts.append({QString::fromLatin1(name), 1});
    world.serveAuthUsers(usersJson(byProvider(counts)), 12);
    world.load("authUsers");
    auto tab = show("SupabaseAuthTab", QSize(720, 900));
    EXPECT_EQ(shownCount(*tab, "providerRow"), 12);
    EXPECT_EQ(tileValue(*tab, "providersStat"), QStringLiteral("12"));
    const QStringList icons = texts(*tab, "providerIcon", "name");
    EXPECT_EQ(icons.count(QStringLiteral("envelope.fill")), 9); // facebook, twitter and x among them

    auto widget = show("SupabaseAuthWidget", QSize(460, 500));
    EXPECT_EQ(shownCount(*widget, "providerRow"), 5);
    EXPECT_EQ(tileValue(*widget, "providersTile"), QStringLiteral("12"));
}

// ---- the auth widget ----

TEST_F(AuthNotConnected, TheAuthWidgetSaysSoAndSendsNothing)
{
    auto widget = show("SupabaseAuthWidget");
    ASSERT_NE(item(*widget, "notConnected"), nullptr);
    EXPECT_EQ(item(*widget, "notConnected")->property("title").toString(), QStringLiteral("Supabase not connected"));
    EXPECT_TRUE(world.project.requests().isEmpty());
}

TEST_F(SupabaseScreen, TheWidgetCountsUsersAndOffersTheBreakdown)
{
    struct Case {
        qint64 total;
        const char* tile;
        const char* line;
    };
    for (const Case& c : {Case{1, "1", "1 registered users"}, Case{999, "999", "999 registered users"},
                          Case{999'999, "1000.0K", "1000.0K registered users"}, Case{1'000'000, "1.0M", "1.0M registered users"}}) {
        const QString folder = dir.path() + QStringLiteral("/w%1").arg(c.total);
        QDir().mkpath(folder);
        SupabaseWorld own(folder, {});
        SupabaseViews::setRegistry(&own.registry());
        own.serveAuthUsers("[]", c.total);
        auto widget = std::make_unique<CheckedScene>(QSize(460, 400));
        ASSERT_TRUE(widget->loadClean(viewUrl("SupabaseAuthWidget")));
        QElapsedTimer timer;
        timer.start();
        while (own.registry().supabaseUserCount() != c.total && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        EXPECT_EQ(tileValue(*widget, "totalTile"), QString::fromLatin1(c.tile)) << c.total;
        EXPECT_EQ(textOf(*widget, "registeredUsers"), QString::fromLatin1(c.line)) << c.total;
        EXPECT_EQ(tileValue(*widget, "recentTile"), QStringLiteral("0"));
        EXPECT_EQ(item(*widget, "noUsers"), nullptr);
        widget.reset();
        SupabaseViews::setRegistry(&world.registry());
    }
}

TEST_F(SupabaseScreen, TheWidgetWithNoUsersSaysSo)
{
    world.serveAuthUsers("[]", 0);
    auto widget = show("SupabaseAuthWidget");
    EXPECT_EQ(world.requestsTo("/auth/v1/admin/users"), 1);
    EXPECT_EQ(textOf(*widget, "noUsers"), QStringLiteral("No users found"));
    EXPECT_EQ(item(*widget, "loadPrompt"), nullptr);
}

TEST_F(SupabaseScreen, TheWidgetSharesProvidersOfTheLoadedUsers)
{
    world.serveAuthUsers(usersJson(byProvider({{"github", 3}, {"google", 6}, {"", 1}})), 10);
    auto widget = show("SupabaseAuthWidget", QSize(460, 400));
    click(*widget, item(*widget, "loadBreakdown"));
    EXPECT_EQ(shownCount(*widget, "providerRow"), 3);
    EXPECT_EQ(texts(*widget, "providerName"), (QStringList{"Google", "Github", "Email"}));
    EXPECT_EQ(texts(*widget, "providerShare"), (QStringList{"60%", "30%", "10%"}));
    EXPECT_EQ(texts(*widget, "providerCount"), (QStringList{"6", "3", "1"}));
    EXPECT_EQ(texts(*widget, "providerIcon", "name"),
              (QStringList{"g.circle.fill", "chevron.left.forwardslash.chevron.right", "envelope.fill"}));
    EXPECT_EQ(tileValue(*widget, "providersTile"), QStringLiteral("3"));
    EXPECT_EQ(tileValue(*widget, "recentTile"), QStringLiteral("10"));
}

TEST_F(SupabaseScreen, AnyLoadOfTheUserListShowsTheWidgetLoading)
{
    using namespace std::chrono_literals;
    world.serveUserCount(5);
    auto widget = show("SupabaseAuthWidget");
    world.authDelay = 600ms;
    SupabaseLoad::startLoad(world.registry(), QStringLiteral("authUsers")); // as the auth tab's button does
    QElapsedTimer timer;
    timer.start();
    while (!world.registry().isLoadingSupabaseAuth() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    EXPECT_NE(item(*widget, "loadingState"), nullptr);
    EXPECT_EQ(item(*widget, "analytics"), nullptr);
    settle();
    EXPECT_NE(item(*widget, "analytics"), nullptr);
}

TEST(SupabaseAuthFactory, TheAuthWidgetIdResolvesToItsView)
{
    dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Supabase"));
    dashboard::DashboardLayoutItem layoutItem;
    layoutItem.componentId = QStringLiteral("supabase-auth-widget");
    const dashboard::ComponentView view = dashboard::componentView(layoutItem);
    ASSERT_FALSE(view.isPlaceholder());
    EXPECT_EQ(dashboard::viewUrl(view.viewType), viewUrl("SupabaseAuthWidget"));
}

// ---- the sign-up window and the breakdown ----

TEST(SupabaseSignUps, TheWindowIsSevenCalendarDaysAcrossADaylightSavingChange)
{
    const QByteArray previous = qgetenv("TZ");
    for (const char* zone : {"UTC", "Europe/Berlin"}) {
        qputenv("TZ", zone);
        tzset();
        // Berlin moves its clocks forward on 29 March 2026: the week before
        // 1 April 12:00 CEST starts at 25 March 12:00 CET, an hour short of 7 × 24 hours.
        const QDateTime now(QDate(2026, 4, 1), QTime(10, 0), Qt::UTC);
        const QDateTime start = supabase::signUpWindowStart(now);
        const qint64 expected = QByteArray(zone) == "UTC" ? 7 * 86400 : 7 * 86400 - 3600;
        EXPECT_EQ(start.secsTo(now), expected) << zone;
        QList<data::SupabaseAuthUser> users(3);
        users[0].id = "edge";
        users[0].createdAt = start;
        users[1].id = "before";
        users[1].createdAt = start.addSecs(-1);
        users[2].id = "today";
        users[2].createdAt = now.addSecs(-60);
        QStringList recent;
        for (const auto& user : supabase::recentSignUps(users, now))
            recent.append(user.id);
        EXPECT_EQ(recent, (QStringList{"today", "edge"})) << zone;
    }
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

TEST(SupabaseSignUps, ProvidersAreCountedAsNamedAndWidgetSymbolsCoverMoreBrands)
{
    QList<data::SupabaseAuthUser> users;
    for (const char* provider : {"x", "X", "X", "", "google"}) {
        data::SupabaseAuthUser user;
        user.id = QString::fromLatin1(provider);
        if (*provider)
            user.appMetadata = data::SupabaseAppMeta{QString::fromLatin1(provider), std::nullopt};
        users.append(user);
    }
    data::SupabaseAuthUser noProvider;
    noProvider.appMetadata = data::SupabaseAppMeta{};
    users.append(noProvider);
    const auto breakdown = supabase::providerBreakdown(users);
    ASSERT_EQ(breakdown.size(), 4);
    EXPECT_EQ(breakdown.at(0), (QPair<QString, qint64>{"X", 2}));
    EXPECT_EQ(breakdown.at(1), (QPair<QString, qint64>{"email", 2}));
    EXPECT_EQ(supabase::widgetProviderIconName("X"), QStringLiteral("x.circle.fill"));
    EXPECT_EQ(supabase::widgetProviderIconName("x"), QStringLiteral("x.circle.fill"));
    EXPECT_EQ(supabase::widgetProviderIconName("Twitter"), QStringLiteral("x.circle.fill"));
    EXPECT_EQ(supabase::widgetProviderIconName("facebook"), QStringLiteral("f.circle.fill"));
    EXPECT_EQ(supabase::widgetProviderIconName("google"), QStringLiteral("g.circle.fill"));
    EXPECT_EQ(supabase::widgetProviderIconName("email"), QStringLiteral("envelope.fill"));
    EXPECT_EQ(supabase::providerIconName("facebook"), QStringLiteral("envelope.fill"));
    EXPECT_EQ(supabase::shareText(2, 3), QStringLiteral("67%"));
    EXPECT_EQ(supabase::shareText(1, 0), QStringLiteral("100%"));
}
