// The Sentry dashboard components: the frame's forms and load rules counted
// at the loopback fake, the figures of each component, and the views
// offscreen over the real client. Any QML warning fails.
#include "SentryTestWorld.h"

#include "core/time/Clock.h"
#include "dashboard/ComponentFactory.h"
#include "dashboard/layouts/DashboardLayout.h"
#include "integrations/sentry/cards/SentryCardModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <clocale>

using namespace pellory;
using namespace pellory::sentry;
using pellory::test::FakeSentry;
using pellory::test::QmlScene;
using pellory::test::SentryConnectionSpec;
using pellory::test::SentryWorld;
using pellory::test::pollUntil;
using pellory::test::runTask;
using Form = SentryCardModel::Form;

namespace {

struct GermanNumbers {
    GermanNumbers() { previous = std::setlocale(LC_ALL, nullptr); std::setlocale(LC_ALL, "de_DE.UTF-8"); }
    ~GermanNumbers() { std::setlocale(LC_ALL, previous.c_str()); }
    std::string previous;
};

void settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// Points the QML-made models at a test's client for the scope.
struct ModelSource {
    explicit ModelSource(SentryService* service) { SentryCardModel::setSource(service); }
    ~ModelSource() { SentryCardModel::setSource(nullptr); }
};

QByteArray rule(int n, const QByteArray& triggers = "[]", qint64 window = 60)
{
    const QByteArray id = QByteArray::number(n);
    return "{\"id\":\"r" + id + "\",\"name\":\"Rule " + id + "\",\"aggregate\":\"count()\",\"timeWindow\":" +
           QByteArray::number(window) + ",\"triggers\":" + triggers +
           ",\"projects\":[\"web\"],\"dateCreated\":\"2024-05-01T00:00:00Z\"}";
}

QByteArray trigger(const QByteArray& label)
{
    return "{\"id\":\"t\",\"label\":\"" + label + "\",\"alertThreshold\":10}";
}

QByteArray sessions(const QByteArray& session, const QByteArray& user, const QByteArray& total)
{
    return "{\"groups\":[{\"totals\":{\"crash_free_rate(session)\":" + session + ",\"crash_free_rate(user)\":" + user +
           ",\"sum(session)\":" + total + "}}]}";
}

std::unique_ptr<SentryCardModel> shown(SentryWorld& world, const char* component)
{
    auto model = std::make_unique<SentryCardModel>(world.client.get());
    model->setComponent(QString::fromLatin1(component));
    model->setActive(true);
    return model;
}

QQuickItem* child(QmlScene& scene, const char* name)
{
    auto* item = scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_TRUE(item) << name;
    return item;
}

QString textOf(QmlScene& scene, const char* name)
{
    QQuickItem* item = child(scene, name);
    return item ? item->property("text").toString() : QString();
}

// Items by object name through the visual tree (delegates have no object parent).
QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : root->childItems()) {
        if (item->objectName() == name)
            found << item;
        found << itemsNamed(item, name);
    }
    return found;
}

const QUrl kCards(QStringLiteral("qrc:/Pellory/Integrations/Sentry/Cards/"));

} // namespace

// ---- frame ----

TEST(SentryCardFrame, sixteenIdentifiersWithTheirForms)
{
    const QStringList& ids = SentryCardModel::components();
    ASSERT_EQ(ids.size(), 16);
    int overlay = 0, own = 0, figure = 0;
    for (const QString& id : ids) {
        switch (SentryCardModel::formOf(id)) {
        case Form::overlay: ++overlay; break;
        case Form::ownTexts: ++own; break;
        case Form::figureOnly: ++figure; break;
        }
    }
    EXPECT_EQ(overlay, 8);
    EXPECT_EQ(own, 7);
    EXPECT_EQ(figure, 1);
    EXPECT_EQ(SentryCardModel::formOf(QStringLiteral("sentry-errors-stat")), Form::figureOnly);
    EXPECT_EQ(SentryCardModel::formOf(QStringLiteral("sentry-crash-free-badge")), Form::overlay);
}

TEST(SentryCardFrame, factoryBuildsEachIdentifierFromTheCardsModuleAndNoNearMiss)
{
    dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Sentry/Cards"));
    int built = 0;
    for (const QString& id : SentryCardModel::components()) {
        dashboard::DashboardLayoutItem item;
        item.componentId = id;
        item.connectionId = QStringLiteral("s-2");
        const dashboard::ComponentView view = dashboard::componentView(item);
        ASSERT_FALSE(view.isPlaceholder()) << qPrintable(id);
        EXPECT_EQ(view.connectionId, QStringLiteral("s-2"));
        if (!dashboard::viewUrl(view.viewType).isEmpty())
            ++built;
    }
    EXPECT_EQ(built, 16);
    dashboard::DashboardLayoutItem nearMiss;
    nearMiss.componentId = QStringLiteral("Sentry-Error-Badge");
    const dashboard::ComponentView view = dashboard::componentView(nearMiss);
    EXPECT_TRUE(view.isPlaceholder());
    EXPECT_EQ(view.title, QStringLiteral("Unknown Component"));
}

TEST(SentryCardFrame, notConnectedComponentsSendNothing)
{
    SentryWorld world({{QStringLiteral("s-1"), false, SentryWorld::usual()}});
    world.fake.scriptEmptyAnswers();
    std::vector<std::unique_ptr<SentryCardModel>> models;
    for (const QString& id : SentryCardModel::components()) {
        models.push_back(shown(world, id.toLatin1().constData()));
        EXPECT_FALSE(models.back()->connected());
    }
    settle();
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

TEST(SentryCardFrame, connectingLoadsTheBadgeAtOnceAndTheCardOnItsNextAppearance)
{
    SentryWorld world({}, false);
    world.fake.script("", FakeSentry::json("{}"));
    world.fake.script("sessions/", FakeSentry::json(sessions("0.9995", "0.999", "1500")));
    auto badge = shown(world, "sentry-crash-free-badge");
    settle();
    ASSERT_TRUE(world.fake.requests().isEmpty());

    QMap<QString, QString> config = SentryWorld::usual();
    config[QStringLiteral("host")] = world.fake.host();
    ASSERT_TRUE(runTask(world.registry->connect(data::IntegrationType::sentry, QStringLiteral("Sentry"), config)));
    auto card = shown(world, "sentry-crash-free-card"); // loads nothing: the badge's rate comes first
    card->setActive(false);
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("sessions/").size() == 1; }));
    EXPECT_TRUE(badge->connected());
    EXPECT_TRUE(card->connected());
    ASSERT_TRUE(pollUntil([&] { return badge->hasSessionRate(); }));
    settle();
    EXPECT_EQ(world.fake.requestsTo("sessions/").size(), 1);
    EXPECT_EQ(card->crashFreeBadgeText(), QStringLiteral("99.95% crash-free"));
}

TEST(SentryCardFrame, aCardShownWhileSentryConnectsWaitsForItsNextAppearance)
{
    SentryWorld world({}, false);
    world.fake.script("", FakeSentry::json("{}"));
    world.fake.script("alert-rules/", FakeSentry::json("[" + rule(1) + "]"));
    auto card = shown(world, "sentry-alert-status-card");
    QMap<QString, QString> config = SentryWorld::usual();
    config[QStringLiteral("host")] = world.fake.host();
    ASSERT_TRUE(runTask(world.registry->connect(data::IntegrationType::sentry, QStringLiteral("Sentry"), config)));
    settle();
    EXPECT_TRUE(card->connected());
    EXPECT_TRUE(world.fake.requestsTo("alert-rules/").isEmpty());
    card->setActive(false);
    card->setActive(true);
    ASSERT_TRUE(pollUntil([&] { return card->alertRuleCount() == 1; }));
    EXPECT_EQ(world.fake.requestsTo("alert-rules/").size(), 1);
}

TEST(SentryCardFrame, twoReadersOfEmptyIssuesBothLoad)
{
    SentryWorld world;
    world.fake.script("issues/", FakeSentry::json("[]"));
    auto list = shown(world, "sentry-issue-list-widget");
    auto recent = shown(world, "sentry-recent-error-card");
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("issues/").size() == 2; }));
    settle();
    EXPECT_EQ(world.fake.requestsTo("issues/").size(), 2);
    EXPECT_TRUE(world.fake.requestsTo("sessions/").isEmpty());
}

TEST(SentryCardFrame, theFirstConnectedConnectionServesWhateverTheItemNames)
{
    QMap<QString, QString> other = SentryWorld::usual();
    other[QStringLiteral("org")] = QStringLiteral("other");
    SentryWorld world({{QStringLiteral("s-1"), false, other}, {QStringLiteral("s-2"), true, SentryWorld::usual()},
                       {QStringLiteral("s-3"), true, other}});
    world.fake.script("monitors/", FakeSentry::json("[]"));
    ModelSource source(world.client.get());
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCrashFreeBadge.qml"))),
                                {{QStringLiteral("connectionId"), QStringLiteral("s-3")}}));
    ASSERT_TRUE(pollUntil([&] { return !world.fake.requests().isEmpty(); }));
    for (const auto& request : world.fake.requests())
        EXPECT_TRUE(request.path().startsWith(world.fake.pathOf(""))) << request.target.constData();
    scene.expectNoWarnings();
}

TEST(SentryCardFrame, leavingTheScreenCutsTheLoadShortAndKeepsWhatWasHeld)
{
    SentryWorld world;
    world.fake.script("monitors/", pellory::test::FakeHttpServer::Response::never());
    auto badge = shown(world, "sentry-cron-badge");
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("monitors/").size() == 1; }));
    EXPECT_TRUE(world.client->isLoadingMonitors());
    badge->setActive(false);
    ASSERT_TRUE(pollUntil([&] { return !world.client->isLoadingMonitors(); }));
    EXPECT_TRUE(world.client->monitors().isEmpty());
    EXPECT_TRUE(world.presenter->toasts.isEmpty());
}

// ---- alert status card ----

TEST(SentryAlertCard, fiveRowsTheSummaryAndTheHeaderOfAllRules)
{
    SentryWorld world;
    QByteArrayList rules;
    for (int n = 1; n <= 5; ++n)
        rules << rule(n, n == 2 ? "[" + trigger("Warning") + "]" : QByteArray("[]"));
    rules << rule(6, "[" + trigger("CRITICAL") + "]");
    world.fake.script("alert-rules/", FakeSentry::json("[" + rules.join(',') + "]"));
    auto card = shown(world, "sentry-alert-status-card");
    ASSERT_TRUE(pollUntil([&] { return card->alertRuleCount() == 6; }));
    const QVariantList rows = card->alertRows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(card->alertMoreText(), QStringLiteral("+ 1 more rules"));
    EXPECT_EQ(card->alertHeaderTone(), QStringLiteral("hvDanger")); // the sixth rule's, not listed
    for (const QVariant& row : rows)
        EXPECT_NE(row.toMap().value(QStringLiteral("tone")), QStringLiteral("hvDanger"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("tone")), QStringLiteral("hvWarning"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("windowText")), QStringLiteral("60m"));
}

TEST(SentryAlertCard, triggerLabelsAndWindow)
{
    GermanNumbers german;
    struct Case {
        QByteArray triggers;
        const char* tone;
        bool critical;
        bool warning;
    };
    const Case cases[] = {
        {"[" + trigger("CRITICAL") + "]", "hvDanger", true, false},
        {"[" + trigger("critical ") + "]", "hvSuccess", false, false},
        {"[" + trigger("crit") + "]", "hvSuccess", false, false},
        {"[" + trigger("warning") + "," + trigger("Critical") + "]", "hvDanger", true, true},
        {"[" + trigger("Warning") + "]", "hvWarning", false, true},
        {"[]", "hvSuccess", false, false},
    };
    for (const Case& c : cases) {
        SentryWorld world;
        world.fake.script("alert-rules/", FakeSentry::json("[" + rule(1, c.triggers, 1440) + "]"));
        runTask(world.client->fetchAlertRules());
        SentryCardModel model(world.client.get());
        ASSERT_EQ(model.alertRows().size(), 1);
        const QVariantMap row = model.alertRows().first().toMap();
        EXPECT_EQ(row.value(QStringLiteral("tone")).toString(), QString::fromLatin1(c.tone)) << c.triggers.constData();
        EXPECT_EQ(row.value(QStringLiteral("critical")).toBool(), c.critical) << c.triggers.constData();
        EXPECT_EQ(row.value(QStringLiteral("warning")).toBool(), c.warning) << c.triggers.constData();
        EXPECT_EQ(row.value(QStringLiteral("windowText")).toString(), QStringLiteral("1440m"));
        EXPECT_EQ(model.alertMoreText(), QString());
        EXPECT_EQ(model.alertHeaderTone(), QString::fromLatin1(c.critical ? "hvDanger" : "hvSuccess"));
    }
}

TEST(SentryAlertCard, viewStates)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    QByteArrayList rules;
    for (int n = 1; n <= 6; ++n)
        rules << rule(n, n == 1 ? "[" + trigger("critical") + "," + trigger("warning") + "]" : QByteArray("[]"));
    world.fake.script("alert-rules/", {FakeSentry::json("[" + rules.join(',') + "]")});
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryAlertStatusCard.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->alertRules().size() == 6; }));
        settle();
        EXPECT_TRUE(child(scene, "rows")->isVisible());
        EXPECT_EQ(textOf(scene, "count"), QStringLiteral("6"));
        EXPECT_EQ(textOf(scene, "more"), QStringLiteral("+ 1 more rules"));
        QStringList marks;
        for (auto* mark : itemsNamed(scene.rootItem(), QStringLiteral("mark")))
            marks << mark->property("text").toString();
        EXPECT_EQ(marks, (QStringList{QStringLiteral("CRIT"), QStringLiteral("WARN")}));
        EXPECT_FALSE(child(scene, "notConnected")->isVisible());
        EXPECT_FALSE(child(scene, "empty")->isVisible());
        scene.expectNoWarnings();
    }
    // Disconnected with rules held: header colour stays, no count, own texts.
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryAlertStatusCard.qml")))));
        settle();
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_FALSE(child(scene, "count")->isVisible());
        EXPECT_FALSE(child(scene, "rows")->isVisible());
        scene.expectNoWarnings();
    }
}

TEST(SentryAlertCard, aFailedLoadShowsNoAlertRules)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("alert-rules/", FakeSentry::json(R"({"detail":"no"})", 400));
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryAlertStatusCard.qml")))));
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("alert-rules/").size() == 1 && !world.client->isLoadingAlerts(); }));
    settle();
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "loading")->isVisible());
    scene.expectNoWarnings();
}

// ---- crash-free badge and card ----

TEST(SentryCrashFree, rateTextsAndTones)
{
    GermanNumbers german;
    struct Case {
        double rate;
        const char* text;
        const char* tone;
        double fraction;
    };
    const Case cases[] = {{0.9995, "99.95%", "hvSuccess", 0.9995}, {0.999, "99.90%", "hvSuccess", 0.999},
                          {0.99899, "99.90%", "hvWarning", 0.99899}, {0.995, "99.50%", "hvWarning", 0.995},
                          {0.99499, "99.50%", "hvDanger", 0.99499}, {1.0, "100.00%", "hvSuccess", 1.0},
                          {1.2, "120.00%", "hvSuccess", 1.0}};
    for (const Case& c : cases) {
        const QVariantMap ring = SentryCardModel::ring(c.rate);
        EXPECT_EQ(ring.value(QStringLiteral("valueText")).toString(), QString::fromLatin1(c.text)) << c.rate;
        EXPECT_EQ(ring.value(QStringLiteral("tone")).toString(), QString::fromLatin1(c.tone)) << c.rate;
        EXPECT_DOUBLE_EQ(ring.value(QStringLiteral("fraction")).toDouble(), c.fraction) << c.rate;
    }
    const QVariantMap absent = SentryCardModel::ring(std::nullopt);
    EXPECT_EQ(absent.value(QStringLiteral("valueText")).toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(absent.value(QStringLiteral("tone")).toString(), QStringLiteral("secondary"));
}

TEST(SentryCrashFree, badgeAndSessionCountFromTheAnswer)
{
    GermanNumbers german;
    struct Case {
        QByteArray total;
        const char* sessions;
    };
    const Case cases[] = {{"1500", "1.5K"}, {"2500000", "2.5M"}, {"999.5", "1000"}, {"0", ""}};
    for (const Case& c : cases) {
        SentryWorld world;
        world.fake.script("sessions/", FakeSentry::json(sessions("0.99899", "0.98", c.total)));
        auto badge = shown(world, "sentry-crash-free-badge");
        ASSERT_TRUE(pollUntil([&] { return badge->hasSessionRate() && !badge->isLoadingSession(); }));
        EXPECT_EQ(badge->crashFreeBadgeText(), QStringLiteral("99.90% crash-free"));
        EXPECT_EQ(badge->crashFreeBadgeTone(), QStringLiteral("hvWarning"));
        EXPECT_EQ(badge->sessionsText(), QString::fromLatin1(c.sessions)) << c.total.constData();
        EXPECT_EQ(badge->userRing().value(QStringLiteral("tone")).toString(), QStringLiteral("hvDanger"));
        // Present: another appearance loads nothing.
        badge->setActive(false);
        badge->setActive(true);
        settle();
        EXPECT_EQ(world.fake.requestsTo("sessions/").size(), 1);
    }
}

TEST(SentryCrashFree, badgeWithoutARateOrConnection)
{
    SentryWorld world;
    world.fake.script("sessions/", FakeSentry::json(R"({"groups":[]})"));
    auto badge = shown(world, "sentry-crash-free-badge");
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("sessions/").size() == 1 && !badge->isLoadingSession(); }));
    EXPECT_EQ(badge->crashFreeBadgeText(), QStringLiteral("\u2014"));
    EXPECT_EQ(badge->crashFreeBadgeTone(), QStringLiteral("dim"));
    // A later appearance tries again: the rate is still missing.
    badge->setActive(false);
    badge->setActive(true);
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("sessions/").size() == 2; }));

    SentryWorld off({{QStringLiteral("s-1"), false, SentryWorld::usual()}});
    SentryCardModel model(off.client.get());
    EXPECT_EQ(model.crashFreeBadgeText(), QStringLiteral("Sentry Crash-Free"));
    EXPECT_EQ(model.crashFreeBadgeTone(), QStringLiteral("dim"));
}

TEST(SentryCrashFree, viewsConnectedAndNot)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("sessions/", FakeSentry::json(sessions("0.9995", "null", "2500000")));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCrashFreeCard.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->crashFreeSession().has_value(); }));
        settle();
        EXPECT_TRUE(child(scene, "figures")->isVisible());
        EXPECT_EQ(textOf(scene, "sessions"), QStringLiteral("2.5M"));
        auto rates = scene.rootItem()->findChildren<QQuickItem*>(QStringLiteral("rate"));
        ASSERT_EQ(rates.size(), 2);
        QStringList texts;
        for (auto* rate : rates)
            texts << rate->property("text").toString();
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("99.95%"), QStringLiteral("\u2014")}));
        scene.expectNoWarnings();
    }
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCrashFreeBadge.qml")))));
        EXPECT_EQ(textOf(scene, "figure"), QStringLiteral("99.95% crash-free"));
        EXPECT_FALSE(child(scene, "frameOverlay")->isVisible());
        scene.expectNoWarnings();
    }
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCrashFreeBadge.qml")))));
        EXPECT_EQ(textOf(scene, "figure"), QStringLiteral("Sentry Crash-Free"));
        EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
        scene.expectNoWarnings();
    }
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCrashFreeCard.qml")))));
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_FALSE(child(scene, "figures")->isVisible());
        scene.expectNoWarnings();
    }
    EXPECT_EQ(world.fake.requestsTo("sessions/").size(), 1);
}

// ---- cron badge and cron health card ----

namespace {

QByteArray monitors(const QList<const char*>& statuses)
{
    QByteArrayList items;
    int n = 0;
    for (const char* status : statuses) {
        const QByteArray id = QByteArray::number(++n);
        items << "{\"id\":\"m" + id + "\",\"slug\":\"job-" + id + "\",\"name\":\"Job " + id + "\",\"status\":\"" +
                     QByteArray(status) + "\"}";
    }
    return "[" + items.join(',') + "]";
}

} // namespace

TEST(SentryCrons, countsTonesCellsAndSummary)
{
    GermanNumbers german;
    struct Case {
        QList<const char*> statuses;
        const char* badge;
        const char* tone;
        int healthy;
        int unhealthy;
        int cells;
        const char* more;
    };
    const Case cases[] = {
        {{"ok", "active", "missed", "error", "disabled"}, "2/5 crons OK", "hvDanger", 2, 3, 5, ""},
        {{"ok", "active"}, "2/2 crons OK", "hvSuccess", 2, 0, 2, ""},
        {{"OK"}, "0/1 crons OK", "hvDanger", 0, 1, 1, ""},
        {{"ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok"}, "8/8 crons OK", "hvSuccess", 8, 0, 8, ""},
        {{"ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "timeout"}, "8/9 crons OK", "hvDanger", 8, 1, 8, "+ 1 more monitors"},
    };
    for (const Case& c : cases) {
        SentryWorld world;
        world.fake.script("monitors/", FakeSentry::json(monitors(c.statuses)));
        auto badge = shown(world, "sentry-cron-badge");
        ASSERT_TRUE(pollUntil([&] { return badge->monitorCount() == c.statuses.size(); }));
        EXPECT_EQ(badge->cronBadgeText(), QString::fromLatin1(c.badge));
        EXPECT_EQ(badge->cronBadgeTone(), QString::fromLatin1(c.tone));
        EXPECT_EQ(badge->cronHeaderTone(), QString::fromLatin1(c.tone));
        EXPECT_EQ(badge->cronHealthyCount(), c.healthy);
        EXPECT_EQ(badge->cronUnhealthyCount(), c.unhealthy);
        EXPECT_EQ(badge->cronCells().size(), c.cells);
        EXPECT_EQ(badge->cronMoreText(), QString::fromLatin1(c.more));
    }
}

TEST(SentryCrons, anUppercaseStatusIsAnUnknownCell)
{
    SentryWorld world;
    world.fake.script("monitors/", FakeSentry::json(monitors({"OK"})));
    runTask(world.client->fetchMonitors());
    SentryCardModel model(world.client.get());
    const QVariantMap cell = model.cronCells().first().toMap();
    EXPECT_EQ(cell.value(QStringLiteral("icon")).toString(), QStringLiteral("circle"));
    EXPECT_EQ(cell.value(QStringLiteral("tone")).toString(), QStringLiteral("secondary"));
}

TEST(SentryCrons, badgeTextsWithoutMonitorsOrConnection)
{
    SentryWorld world;
    world.fake.script("monitors/", FakeSentry::json("[]"));
    auto badge = shown(world, "sentry-cron-badge");
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("monitors/").size() == 1 && !badge->isLoadingMonitors(); }));
    EXPECT_EQ(badge->cronBadgeText(), QStringLiteral("no crons"));
    EXPECT_EQ(badge->cronBadgeTone(), QStringLiteral("dim"));

    SentryWorld off({{QStringLiteral("s-1"), false, SentryWorld::usual()}});
    SentryCardModel model(off.client.get());
    EXPECT_EQ(model.cronBadgeText(), QStringLiteral("Sentry Crons"));
    EXPECT_EQ(model.cronBadgeTone(), QStringLiteral("dim"));
}

TEST(SentryCrons, cardViewStates)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("monitors/", FakeSentry::json(monitors({"ok", "ok", "ok", "ok", "ok", "ok", "error"})));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCronHealthCard.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->monitors().size() == 7; }));
        settle();
        EXPECT_TRUE(child(scene, "grid")->isVisible());
        const QList<QQuickItem*> cells = itemsNamed(scene.rootItem(), QStringLiteral("cell"));
        ASSERT_EQ(cells.size(), 7);
        // Two equal columns; the seventh cell alone in the left one.
        EXPECT_NEAR(cells.at(0)->width(), cells.at(1)->width(), 1.0);
        EXPECT_EQ(cells.at(6)->x(), cells.at(0)->x());
        EXPECT_EQ(textOf(scene, "healthyCount"), QStringLiteral("6"));
        EXPECT_EQ(textOf(scene, "unhealthyCount"), QStringLiteral("1"));
        EXPECT_FALSE(child(scene, "more")->isVisible());
        scene.expectNoWarnings();
    }
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCronHealthCard.qml")))));
        settle();
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_FALSE(child(scene, "healthy")->isVisible());
        EXPECT_FALSE(child(scene, "grid")->isVisible());
        scene.expectNoWarnings();
    }
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryCronBadge.qml")))));
        EXPECT_EQ(textOf(scene, "figure"), QStringLiteral("Sentry Crons"));
        EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
        scene.expectNoWarnings();
    }
    EXPECT_EQ(world.fake.requestsTo("monitors/").size(), 1);
}

// ---- error badge and errors stat card ----

TEST(SentryErrors, labelsAndSeverity)
{
    GermanNumbers german;
    struct Case {
        QList<std::pair<const char*, const char*>> issues; // level, status
        const char* badge;
        const char* badgeTone;
        const char* figure;
        const char* figureTone;
        const char* status;
    };
    const char* orange = "#E6661A";
    const Case cases[] = {
        {{}, "0 errors", "hvSuccess", "0", "hvSuccess", "no open issues"},
        {{{"warning", "unresolved"}}, "1 error", "hvWarning", "1", "hvWarning", "1 unresolved"},
        {{{"warning", "unresolved"}, {"error", "unresolved"}}, "2 errors", orange, "2", orange, "2 unresolved"},
        {{{"warning", "unresolved"}, {"error", "unresolved"}, {"fatal", "unresolved"}}, "3 errors", "hvDanger", "3",
         "hvDanger", "3 unresolved"},
        {{{"Fatal", "unresolved"}, {"info", "unresolved"}}, "2 errors", "hvWarning", "2", "hvWarning", "2 unresolved"},
        {{{"fatal", "resolved"}}, "0 errors", "hvSuccess", "0", "hvSuccess", "no open issues"},
    };
    for (const Case& c : cases) {
        SentryWorld world;
        QByteArrayList items;
        int n = 0;
        for (const auto& [level, status] : c.issues)
            items << FakeSentry::issue(QByteArray::number(++n), level, status);
        world.fake.script("issues/", FakeSentry::json("[" + items.join(',') + "]"));
        auto badge = shown(world, "sentry-error-badge");
        ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("issues/").size() == 1 && !badge->isLoadingIssues(); }));
        EXPECT_EQ(badge->errorBadgeText(), QString::fromLatin1(c.badge)) << c.badge;
        EXPECT_EQ(badge->errorBadgeTone(), QString::fromLatin1(c.badgeTone)) << c.badge;
        EXPECT_EQ(badge->statFigureText(), QString::fromLatin1(c.figure)) << c.badge;
        EXPECT_EQ(badge->statFigureTone(), QString::fromLatin1(c.figureTone)) << c.badge;
        EXPECT_EQ(badge->statStatusText(), QString::fromLatin1(c.status)) << c.badge;
    }
}

TEST(SentryErrors, notConnectedAndFirstLoad)
{
    SentryWorld off({{QStringLiteral("s-1"), false, SentryWorld::usual()}});
    SentryCardModel model(off.client.get());
    EXPECT_EQ(model.errorBadgeText(), QStringLiteral("Sentry Errors"));
    EXPECT_EQ(model.errorBadgeTone(), QStringLiteral("dim"));
    EXPECT_EQ(model.statFigureText(), QStringLiteral("\u2014"));
    EXPECT_EQ(model.statFigureTone(), QStringLiteral("tertiary"));
    EXPECT_FALSE(model.statPlaceholder());
    EXPECT_EQ(model.statStatusText(), QStringLiteral("not connected"));

    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("issues/", pellory::test::FakeHttpServer::Response::never());
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryErrorsStatCard.qml")))));
    ASSERT_TRUE(pollUntil([&] { return world.client->isLoadingIssues(); }));
    settle();
    EXPECT_TRUE(child(scene, "placeholder")->isVisible());
    EXPECT_EQ(textOf(scene, "figure"), QStringLiteral("\u2014"));
    EXPECT_EQ(textOf(scene, "status"), QStringLiteral("no open issues"));
    scene.expectNoWarnings();
}

TEST(SentryErrors, viewsConnectedAndNot)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("issues/", FakeSentry::json("[" + FakeSentry::issue("1", "fatal") + "]"));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryErrorBadge.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->unresolvedCount() == 1; }));
        settle();
        EXPECT_EQ(textOf(scene, "figure"), QStringLiteral("1 error"));
        EXPECT_FALSE(child(scene, "frameOverlay")->isVisible());
        scene.expectNoWarnings();
    }
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryErrorsStatCard.qml")))));
        EXPECT_EQ(textOf(scene, "figure"), QStringLiteral("1"));
        EXPECT_EQ(textOf(scene, "status"), QStringLiteral("1 unresolved"));
        EXPECT_FALSE(child(scene, "placeholder")->isVisible());
        scene.expectNoWarnings();
    }
    // Held issues load nothing on another appearance.
    EXPECT_EQ(world.fake.requestsTo("issues/").size(), 1);
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryErrorBadge.qml")))));
        EXPECT_EQ(textOf(scene, "figure"), QStringLiteral("Sentry Errors"));
        EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
        scene.expectNoWarnings();
    }
}

// ---- quota usage card ----

namespace {

QByteArray quota(const QList<std::pair<const char*, qint64>>& accepted)
{
    QByteArrayList groups;
    for (const auto& [category, count] : accepted)
        groups << "{\"by\":{\"category\":\"" + QByteArray(category) + "\",\"outcome\":\"accepted\"},\"totals\":{\"sum(quantity)\":" +
                      QByteArray::number(count) + "}}";
    return "{\"groups\":[" + groups.join(',') + "]}";
}

} // namespace

TEST(SentryQuota, totalBarsColoursAndLabels)
{
    GermanNumbers german;
    SentryWorld world;
    world.fake.script("stats_v2/", FakeSentry::json(quota({{"transaction", 300}, {"error", 1200}, {"attachment", 0}, {"replay", 60}})));
    auto card = shown(world, "sentry-quota-usage-card");
    ASSERT_TRUE(pollUntil([&] { return card->quotaCategoryCount() == 4; }));
    EXPECT_EQ(card->quotaTotalText(), QStringLiteral("1.6K"));
    const QVariantList rows = card->quotaRows();
    const QVariantMap error = rows.at(0).toMap();
    EXPECT_EQ(error.value(QStringLiteral("label")).toString(), QStringLiteral("Error"));
    EXPECT_EQ(error.value(QStringLiteral("tone")).toString(), QStringLiteral("hvDanger"));
    EXPECT_DOUBLE_EQ(error.value(QStringLiteral("fraction")).toDouble(), 1.0);
    EXPECT_EQ(error.value(QStringLiteral("countText")).toString(), QStringLiteral("1.2K"));
    const QVariantMap transaction = rows.at(1).toMap();
    EXPECT_EQ(transaction.value(QStringLiteral("tone")).toString(), QStringLiteral("hvPrimary"));
    EXPECT_DOUBLE_EQ(transaction.value(QStringLiteral("fraction")).toDouble(), 0.25);
    EXPECT_EQ(transaction.value(QStringLiteral("countText")).toString(), QStringLiteral("300"));
    EXPECT_EQ(rows.at(2).toMap().value(QStringLiteral("tone")).toString(), QStringLiteral("#B34DE6"));
    const QVariantMap attachment = rows.at(3).toMap();
    EXPECT_EQ(attachment.value(QStringLiteral("label")).toString(), QStringLiteral("Attachment"));
    EXPECT_EQ(attachment.value(QStringLiteral("tone")).toString(), QStringLiteral("secondary"));
    EXPECT_EQ(attachment.value(QStringLiteral("countText")).toString(), QStringLiteral("0"));
}

TEST(SentryQuota, viewBarsAndStates)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("stats_v2/", {FakeSentry::json(quota({{"error", 1200}, {"transaction", 300}, {"profile", 0}}))});
    {
        QmlScene scene(QSize(400, 300));
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryQuotaUsageCard.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->quotaCategories().size() == 3; }));
        QTest::qWait(700); // the bars' ease-out
        EXPECT_EQ(textOf(scene, "totalText"), QStringLiteral("1.5K"));
        const QList<QQuickItem*> fills = itemsNamed(scene.rootItem(), QStringLiteral("fill"));
        ASSERT_EQ(fills.size(), 3);
        const double full = fills.at(0)->width();
        EXPECT_GT(full, 40.0);
        EXPECT_NEAR(fills.at(1)->width(), full / 4, 1.0);
        EXPECT_DOUBLE_EQ(fills.at(2)->width(), 4.0);
        scene.expectNoWarnings();
    }
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryQuotaUsageCard.qml")))));
        settle();
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_FALSE(child(scene, "total")->isVisible());
        EXPECT_FALSE(child(scene, "rows")->isVisible());
        scene.expectNoWarnings();
    }
    EXPECT_EQ(world.fake.requestsTo("stats_v2/").size(), 1);
}

TEST(SentryQuota, nothingAcceptedAndAFailedLoad)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("stats_v2/", {FakeSentry::json(quota({{"error", 0}}))});
    auto card = shown(world, "sentry-quota-usage-card");
    ASSERT_TRUE(pollUntil([&] { return card->quotaCategoryCount() == 1; }));
    EXPECT_EQ(card->quotaTotalText(), QString());
    EXPECT_DOUBLE_EQ(card->quotaRows().first().toMap().value(QStringLiteral("fraction")).toDouble(), 0.0);

    SentryWorld failing;
    ModelSource failingSource(failing.client.get());
    failing.fake.script("stats_v2/", FakeSentry::json("{}", 500));
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryQuotaUsageCard.qml")))));
    ASSERT_TRUE(pollUntil([&] { return failing.fake.requestsTo("stats_v2/").size() == 1 && !failing.client->isLoadingStats(); }));
    settle();
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    scene.expectNoWarnings();
}

// ---- error trend widget ----

namespace {

QByteArray trend(const QList<qint64>& counts)
{
    QByteArrayList points;
    qint64 at = QDateTime(QDate(2024, 5, 18), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    for (const qint64 count : counts) {
        points << "[" + QByteArray::number(at) + ",[{\"count\":" + QByteArray::number(count) + "}]]";
        at += 86400;
    }
    return "{\"data\":[" + points.join(',') + "]}";
}

} // namespace

TEST(SentryTrend, figures)
{
    GermanNumbers german;
    struct Case {
        QList<qint64> counts;
        const char* total;
        const char* peak;
        const char* average;
    };
    const Case cases[] = {{{3, 0, 4}, "7", "4", "2"}, {{7}, "7", "7", "7"}, {{0, 0, 0}, "0", "0", "0"},
                          {{1234, 999, 0}, "2.2K", "1.2K", "744"}, {{1000000, 0}, "1.0M", "1.0M", "500.0K"}};
    for (const Case& c : cases) {
        SentryWorld world;
        world.fake.script("events-timeseries/", FakeSentry::json(trend(c.counts)));
        runTask(world.client->fetchErrorTrend());
        SentryCardModel model(world.client.get());
        ASSERT_EQ(model.trendPointCount(), c.counts.size());
        EXPECT_EQ(model.trendTotalText(), QString::fromLatin1(c.total));
        EXPECT_EQ(model.trendPeakText(), QString::fromLatin1(c.peak));
        EXPECT_EQ(model.trendAverageText(), QString::fromLatin1(c.average));
    }
}

TEST(SentryTrend, axisMarks)
{
    EXPECT_EQ(SentryCardModel::valueMarks(0), (QList<qint64>{0, 1}));
    EXPECT_EQ(SentryCardModel::valueMarks(4), (QList<qint64>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SentryCardModel::valueMarks(7), (QList<qint64>{0, 2, 4, 6, 8}));
    EXPECT_EQ(SentryCardModel::valueMarks(1234), (QList<qint64>{0, 500, 1000, 1500}));

    SentryWorld world;
    world.fake.script("events-timeseries/", FakeSentry::json(trend({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})));
    runTask(world.client->fetchErrorTrend());
    SentryCardModel model(world.client.get());
    QStringList days;
    for (const QVariant& mark : model.trendDayMarks())
        days << mark.toMap().value(QStringLiteral("label")).toString();
    EXPECT_EQ(days, (QStringList{QStringLiteral("May 18"), QStringLiteral("May 21"), QStringLiteral("May 24"),
                                 QStringLiteral("May 27"), QStringLiteral("May 30")}));
}

TEST(SentryTrend, refreshAlwaysFetchesAlsoMidFetch)
{
    SentryWorld world;
    world.fake.script("events-timeseries/", {FakeSentry::json(trend({1})),
                                             pellory::test::FakeHttpServer::Response::never()});
    auto widget = shown(world, "sentry-error-trend-widget");
    ASSERT_TRUE(pollUntil([&] { return widget->trendPointCount() == 1; }));
    widget->setActive(false);
    widget->setActive(true);
    settle();
    EXPECT_EQ(world.fake.requestsTo("events-timeseries/").size(), 1);
    widget->refreshTrend();
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("events-timeseries/").size() == 2; }));
    EXPECT_TRUE(world.client->isLoadingTrend());
    widget->refreshTrend();
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("events-timeseries/").size() == 3; }));
    EXPECT_EQ(widget->trendPointCount(), 1); // held while the new ones run
}

TEST(SentryTrend, viewStates)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("events-timeseries/", {FakeSentry::json(trend({3, 0, 4}))});
    {
        QmlScene scene(QSize(420, 320));
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryErrorTrendWidget.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->errorTrend().size() == 3; }));
        settle();
        EXPECT_TRUE(child(scene, "figures")->isVisible());
        EXPECT_TRUE(child(scene, "period")->isVisible());
        EXPECT_TRUE(child(scene, "refresh")->isVisible());
        EXPECT_FALSE(child(scene, "frameOverlay")->isVisible());
        QStringList values;
        for (auto* value : itemsNamed(scene.rootItem(), QStringLiteral("value")))
            values << value->property("text").toString();
        EXPECT_EQ(values, (QStringList{QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("2")}));
        scene.expectNoWarnings();
    }
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene(QSize(420, 320));
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryErrorTrendWidget.qml")))));
        settle();
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
        EXPECT_FALSE(child(scene, "period")->isVisible());
        EXPECT_FALSE(child(scene, "refresh")->isVisible());
        EXPECT_FALSE(child(scene, "figures")->isVisible());
        scene.expectNoWarnings();
    }
    EXPECT_EQ(world.fake.requestsTo("events-timeseries/").size(), 1);
}

TEST(SentryTrend, noPointsAfterTheLoad)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("events-timeseries/", FakeSentry::json("{\"data\":[]}"));
    QmlScene scene(QSize(420, 320));
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryErrorTrendWidget.qml")))));
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("events-timeseries/").size() == 1 && !world.client->isLoadingTrend(); }));
    settle();
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "period")->isVisible());
    scene.expectNoWarnings();
}

// ---- issue list widget ----

namespace {

QByteArray listedIssue(const QByteArray& id, const QByteArray& level, const QByteArray& count,
                       const QByteArray& lastSeen = "2024-06-01T11:00:00Z", const QByteArray& status = "unresolved")
{
    return "{\"id\":\"" + id + "\",\"shortId\":\"APP-" + id + "\",\"title\":\"Error " + id +
           "\",\"culprit\":\"app/main.py\",\"level\":\"" + level + "\",\"status\":\"" + status + "\",\"count\":\"" + count +
           "\",\"userCount\":3,\"firstSeen\":\"2024-05-01T00:00:00Z\",\"lastSeen\":\"" + lastSeen +
           "\",\"permalink\":\"https://sentry.example.org/issues/" + id + "/\",\"project\":{\"id\":\"1\",\"name\":\"Web\",\"slug\":\"web\"}}";
}

QStringList ids(const SentryCardModel& model)
{
    QStringList out;
    for (const SentryIssue& issue : model.shownIssues())
        out << issue.id;
    return out;
}

QStringList chipLabels(const SentryCardModel& model)
{
    QStringList out;
    for (const QVariant& chip : model.levelChips())
        out << chip.toMap().value(QStringLiteral("label")).toString();
    return out;
}

} // namespace

TEST(SentryIssueList, chipsFilterAndVanishedLevel)
{
    SentryWorld world;
    world.fake.script("issues/", {FakeSentry::json("[" + listedIssue("1", "error", "5") + "," + listedIssue("2", "warning", "9") +
                                                   "," + listedIssue("3", "error", "7") + "," + listedIssue("4", "error", "1") +
                                                   "," + listedIssue("5", "fatal", "2", "2024-06-01T11:00:00Z", "resolved") + "]"),
                                  FakeSentry::json("[" + listedIssue("2", "warning", "9") + "]")});
    auto widget = shown(world, "sentry-issue-list-widget");
    ASSERT_TRUE(pollUntil([&] { return widget->issueCount() == 5; }));
    EXPECT_EQ(chipLabels(*widget), (QStringList{QStringLiteral("All"), QStringLiteral("Error (3)"), QStringLiteral("Warning (1)")}));
    EXPECT_EQ(widget->shownIssueCount(), 4);
    widget->pressLevel(QStringLiteral("error"));
    EXPECT_EQ(ids(*widget), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_TRUE(widget->levelChips().at(1).toMap().value(QStringLiteral("selected")).toBool());
    EXPECT_FALSE(widget->levelChips().at(0).toMap().value(QStringLiteral("selected")).toBool());
    widget->pressLevel(QStringLiteral("error"));
    EXPECT_EQ(widget->shownIssueCount(), 4);
    EXPECT_TRUE(widget->levelChips().at(0).toMap().value(QStringLiteral("selected")).toBool());

    // A refresh takes the errors away while their filter is on.
    widget->pressLevel(QStringLiteral("error"));
    widget->refreshIssues();
    ASSERT_TRUE(pollUntil([&] { return widget->issueCount() == 1; }));
    EXPECT_EQ(widget->shownIssueCount(), 0);
    EXPECT_EQ(chipLabels(*widget), (QStringList{QStringLiteral("All"), QStringLiteral("Warning (1)")}));
    EXPECT_FALSE(widget->levelChips().at(0).toMap().value(QStringLiteral("selected")).toBool());
    widget->setLevelFilter(QString());
    EXPECT_EQ(widget->shownIssueCount(), 1);
}

TEST(SentryIssueList, frequencyAndRecencyOrders)
{
    SentryWorld world;
    world.fake.script("issues/", FakeSentry::json(
        "[" + listedIssue("a", "error", "5", "2024-06-01T09:00:00Z") + "," +
        listedIssue("b", "error", "120", "yesterday") + "," +
        listedIssue("c", "debug", "5", "2024-06-01T10:30:00.250Z") + "," +
        listedIssue("d", "info", "x1", "2024-06-01T10:00:00Z") + "]"));
    runTask(world.client->fetchIssues());
    SentryCardModel model(world.client.get());
    EXPECT_EQ(ids(model), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
    model.setSortByCount(false);
    EXPECT_EQ(ids(model), (QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b")}));
    const QVariantList rows = model.issueRows();
    EXPECT_EQ(rows.last().toMap().value(QStringLiteral("lastSeen")).toString(), QString());
    EXPECT_FALSE(rows.first().toMap().value(QStringLiteral("lastSeen")).toString().isEmpty());
    EXPECT_TRUE(rows.last().toMap().value(QStringLiteral("last")).toBool());
    EXPECT_FALSE(rows.first().toMap().value(QStringLiteral("last")).toBool());
    // No chip counts a level outside the four.
    EXPECT_EQ(chipLabels(model), (QStringList{QStringLiteral("All"), QStringLiteral("Error (2)"), QStringLiteral("Info (1)")}));
}

TEST(SentryIssueList, sparklinePoints)
{
    auto points = [](QVariantList values) {
        QList<QPointF> out;
        for (const QVariant& point : SentryCardModel::sparklinePoints(values, 60, 16))
            out << point.toPointF();
        return out;
    };
    EXPECT_EQ(points({2.0, 2.0, 2.0}), (QList<QPointF>{{0, 16}, {30, 16}, {60, 16}}));
    EXPECT_EQ(points({0.0, 10.0}), (QList<QPointF>{{0, 16}, {60, 0}}));
    EXPECT_EQ(points({0.2, 0.7}), (QList<QPointF>{{0, 16}, {60, 8}}));
    EXPECT_EQ(points({5.0}), (QList<QPointF>{{0, 16}}));
    EXPECT_TRUE(points({}).isEmpty());
}

TEST(SentryIssueList, viewStates)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("issues/", {FakeSentry::json("[" + listedIssue("1", "error", "5") + "," + listedIssue("2", "warning", "9") + "," +
                                                   FakeSentry::issue("3", "fatal", "unresolved", "\"2\"",
                                                                     R"("assignedTo":{"type":"user","id":"u1","name":"Ada <b>Park</b>"})") +
                                                   "]")});
    {
        QmlScene scene(QSize(440, 480));
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryIssueListWidget.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->issues().size() == 3; }));
        settle();
        EXPECT_EQ(textOf(scene, "count"), QStringLiteral("(3)"));
        EXPECT_EQ(child(scene, "sort")->property("text").toString(), QStringLiteral("Frequency"));
        EXPECT_TRUE(child(scene, "chips")->isVisible());
        EXPECT_EQ(itemsNamed(scene.rootItem(), QStringLiteral("chip")).size(), 4);
        EXPECT_TRUE(child(scene, "list")->isVisible());
        const QList<QQuickItem*> dividers = itemsNamed(scene.rootItem(), QStringLiteral("divider"));
        ASSERT_EQ(dividers.size(), 3);
        EXPECT_TRUE(dividers.at(0)->isVisible());
        EXPECT_FALSE(dividers.at(2)->isVisible());
        QStringList titles;
        for (auto* title : itemsNamed(scene.rootItem(), QStringLiteral("title")))
            titles << title->property("text").toString();
        EXPECT_EQ(titles, (QStringList{QStringLiteral("Error 2"), QStringLiteral("Error 1"), QStringLiteral("Error 3")}));
        QQuickItem* sort = child(scene, "sort");
        QTest::mouseClick(scene.window(), Qt::LeftButton, {},
                          sort->mapToScene(QPointF(sort->width() / 2, sort->height() / 2)).toPoint());
        EXPECT_EQ(sort->property("text").toString(), QStringLiteral("Recency"));
        scene.expectNoWarnings();
    }
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene(QSize(440, 480));
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryIssueListWidget.qml")))));
        settle();
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
        EXPECT_FALSE(child(scene, "count")->isVisible());
        EXPECT_FALSE(child(scene, "chips")->isVisible());
        EXPECT_FALSE(child(scene, "sort")->isVisible());
        EXPECT_FALSE(child(scene, "refresh")->isVisible());
        scene.expectNoWarnings();
    }
    EXPECT_EQ(world.fake.requestsTo("issues/").size(), 1);
}

// ---- recent error card ----

TEST(SentryRecentErrors, fiveLatestUnresolvedTiesInOrder)
{
    SentryWorld world;
    world.fake.script("issues/", FakeSentry::json(
        "[" + listedIssue("1", "error", "1", "2024-06-01T08:00:00Z") + "," +
        listedIssue("2", "error", "1", "2024-06-01T10:00:00.500Z") + "," +
        listedIssue("3", "fatal", "1", "not a date") + "," +
        listedIssue("4", "error", "1", "2024-06-01T09:00:00Z") + "," +
        listedIssue("5", "warning", "1", "2024-06-01T10:00:00.500Z") + "," +
        listedIssue("6", "error", "1", "2024-06-01T11:00:00Z", "resolved") + "," +
        listedIssue("7", "error", "1", "2024-06-01T07:00:00Z") + "," +
        listedIssue("8", "info", "1", "2024-06-01T11:30:00Z") + "]"));
    auto card = shown(world, "sentry-recent-error-card");
    ASSERT_TRUE(pollUntil([&] { return card->issueCount() == 8; }));
    QStringList recent;
    for (const SentryIssue& issue : card->recentIssues())
        recent << issue.id;
    EXPECT_EQ(recent, (QStringList{QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("4"),
                                   QStringLiteral("1")}));
    EXPECT_EQ(card->recentRows().size(), 5);
}

TEST(SentryRecentErrors, anUndatedIssueComesLastWithoutATime)
{
    SentryWorld world;
    world.fake.script("issues/", FakeSentry::json("[" + listedIssue("1", "fatal", "4", "not a date") + "," +
                                                  listedIssue("2", "error", "9", "2024-06-01T08:00:00Z") + "]"));
    runTask(world.client->fetchIssues());
    SentryCardModel model(world.client.get());
    const QVariantList rows = model.recentRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("id")).toString(), QStringLiteral("1"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("lastSeen")).toString(), QString());
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("countText")).toString(), QStringLiteral("4"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("levelTone")).toString(), QStringLiteral("hvDanger"));
}

TEST(SentryRecentErrors, viewStates)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("issues/", {FakeSentry::json("[]"), FakeSentry::json("[" + listedIssue("1", "error", "3") + "]")});
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryRecentErrorCard.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("issues/").size() == 1 && !world.client->isLoadingIssues(); }));
        settle();
        EXPECT_TRUE(child(scene, "empty")->isVisible());
        EXPECT_FALSE(child(scene, "refresh")->isVisible());
        scene.expectNoWarnings();
    }
    {
        // Still empty: the next appearance loads again.
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryRecentErrorCard.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->issues().size() == 1; }));
        settle();
        EXPECT_TRUE(child(scene, "rows")->isVisible());
        EXPECT_TRUE(child(scene, "refresh")->isVisible());
        EXPECT_EQ(itemsNamed(scene.rootItem(), QStringLiteral("row")).size(), 1);
        scene.expectNoWarnings();
    }
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene;
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryRecentErrorCard.qml")))));
        settle();
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_FALSE(child(scene, "refresh")->isVisible());
        EXPECT_FALSE(child(scene, "rows")->isVisible());
        scene.expectNoWarnings();
    }
    EXPECT_EQ(world.fake.requestsTo("issues/").size(), 2);
}

// ---- performance widget ----

namespace {

struct Perf {
    const char* transaction;
    qint64 count;
    double p50;
    double p95;
    double failure;
};

QByteArray perfAnswer(const QList<Perf>& rows)
{
    QByteArrayList items;
    for (const Perf& p : rows)
        items << "{\"transaction\":\"" + QByteArray(p.transaction) + "\",\"count()\":" + QByteArray::number(p.count) +
                     ",\"p50(transaction.duration)\":" + QByteArray::number(p.p50, 'g', 17) +
                     ",\"p95(transaction.duration)\":" + QByteArray::number(p.p95, 'g', 17) +
                     ",\"p99(transaction.duration)\":" + QByteArray::number(p.p95 * 2, 'g', 17) +
                     ",\"failure_rate()\":" + QByteArray::number(p.failure, 'g', 17) + "}";
    return "{\"data\":[" + items.join(',') + "]}";
}

} // namespace

TEST(SentryPerformance, rowTextsAndTones)
{
    GermanNumbers german;
    SentryWorld world;
    world.fake.script("events/", FakeSentry::json(perfAnswer({{"GET /a", 999, 250.4, 1000, 0.01},
                                                              {"GET /b", 1000, 1234, 1000.5, 0.05},
                                                              {"GET /c", 1000000, 80, 4000, 0.0501},
                                                              {"GET /d", 5, 80, 4001, 0.0},
                                                              {"GET /d", 5, 80, 10, 0.0}})));
    auto widget = shown(world, "sentry-performance-widget");
    ASSERT_TRUE(pollUntil([&] { return widget->perfRowCount() == 5; }));
    const QVariantList rows = widget->perfRows();
    auto field = [&rows](int row, const char* name) { return rows.at(row).toMap().value(QString::fromLatin1(name)).toString(); };
    EXPECT_EQ(field(0, "countText"), QStringLiteral("999"));
    EXPECT_EQ(field(1, "countText"), QStringLiteral("1.0K"));
    EXPECT_EQ(field(2, "countText"), QStringLiteral("1.0M"));
    EXPECT_EQ(field(0, "p50Text"), QStringLiteral("250ms"));
    EXPECT_EQ(field(1, "p50Text"), QStringLiteral("1.2s"));
    EXPECT_EQ(field(0, "p95Text"), QStringLiteral("1.0s"));
    EXPECT_EQ(field(0, "p95Tone"), QStringLiteral("hvSuccess"));
    EXPECT_EQ(field(1, "p95Tone"), QStringLiteral("hvWarning"));
    EXPECT_EQ(field(2, "p95Tone"), QStringLiteral("hvWarning"));
    EXPECT_EQ(field(2, "p95Text"), QStringLiteral("4.0s"));
    EXPECT_EQ(field(3, "p95Tone"), QStringLiteral("hvDanger"));
    EXPECT_EQ(field(0, "failText"), QStringLiteral("1.0%"));
    EXPECT_EQ(field(0, "failTone"), QStringLiteral("secondary"));
    EXPECT_EQ(field(1, "failTone"), QStringLiteral("hvWarning"));
    EXPECT_EQ(field(2, "failTone"), QStringLiteral("hvDanger"));
    EXPECT_EQ(field(2, "failText"), QStringLiteral("5.0%"));
    // Both rows named like the last one go without a divider.
    EXPECT_TRUE(rows.at(3).toMap().value(QStringLiteral("last")).toBool());
    EXPECT_TRUE(rows.at(4).toMap().value(QStringLiteral("last")).toBool());
    EXPECT_FALSE(rows.at(2).toMap().value(QStringLiteral("last")).toBool());
}

TEST(SentryPerformance, refreshAndReappearance)
{
    SentryWorld world;
    world.fake.script("events/", {FakeSentry::json(perfAnswer({{"GET /a", 1, 1, 1, 0}})),
                                  pellory::test::FakeHttpServer::Response::never()});
    auto widget = shown(world, "sentry-performance-widget");
    ASSERT_TRUE(pollUntil([&] { return widget->perfRowCount() == 1; }));
    auto vitals = shown(world, "sentry-web-vitals-widget"); // rows held: no request
    widget->setActive(false);
    widget->setActive(true);
    settle();
    EXPECT_EQ(world.fake.requestsTo("events/").size(), 1);
    widget->refreshPerformance();
    widget->refreshPerformance();
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("events/").size() == 3; }));
    EXPECT_EQ(widget->perfRowCount(), 1);
}

TEST(SentryPerformance, viewStates)
{
    SentryWorld world({}, false);
    ModelSource source(world.client.get());
    world.fake.script("", FakeSentry::json("{}"));
    world.fake.script("events/", {FakeSentry::json(perfAnswer({{"GET /api/users", 12840, 85.4, 420, 0.004},
                                                               {"POST /api/checkout", 1240, 310, 1850, 0.021}}))});
    QmlScene scene(QSize(440, 360));
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryPerformanceWidget.qml")))));
    settle();
    EXPECT_TRUE(child(scene, "notConnected")->isVisible());
    EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
    EXPECT_FALSE(child(scene, "refresh")->isVisible());
    EXPECT_TRUE(world.fake.requests().isEmpty());

    // Connecting while shown loads at once.
    QMap<QString, QString> config = SentryWorld::usual();
    config[QStringLiteral("host")] = world.fake.host();
    ASSERT_TRUE(runTask(world.registry->connect(data::IntegrationType::sentry, QStringLiteral("Sentry"), config)));
    ASSERT_TRUE(pollUntil([&] { return world.client->performanceRows().size() == 2; }));
    settle();
    EXPECT_TRUE(child(scene, "table")->isVisible());
    EXPECT_FALSE(child(scene, "frameOverlay")->isVisible());
    const QList<QQuickItem*> dividers = itemsNamed(scene.rootItem(), QStringLiteral("divider"));
    ASSERT_EQ(dividers.size(), 2);
    EXPECT_TRUE(dividers.at(0)->isVisible());
    EXPECT_FALSE(dividers.at(1)->isVisible());
    EXPECT_EQ(world.fake.requestsTo("events/").size(), 1);
    scene.expectNoWarnings();
}

// ---- web vitals widget ----

TEST(SentryWebVitals, pageLoadsFirstEightAndRatings)
{
    GermanNumbers german;
    struct Case {
        QList<Perf> rows;
        QStringList shown;
    };
    const Case cases[] = {
        {{{"GET /a", 1, 100, 200, 0}, {"db.query", 1, 100, 200, 0}}, {QStringLiteral("GET /a")}},
        {{{"db.query", 1, 100, 200, 0}, {"cache.get", 1, 100, 200, 0}}, {QStringLiteral("db.query"), QStringLiteral("cache.get")}},
        {{{"postMessage", 1, 1, 1, 0}, {"Get-user", 1, 1, 1, 0}, {"a.b", 1, 1, 1, 0}, {"/checkout", 1, 1, 1, 0}},
         {QStringLiteral("postMessage"), QStringLiteral("Get-user"), QStringLiteral("/checkout")}},
    };
    for (const Case& c : cases) {
        SentryWorld world;
        world.fake.script("events/", FakeSentry::json(perfAnswer(c.rows)));
        runTask(world.client->fetchPerformance());
        SentryCardModel model(world.client.get());
        QStringList shown;
        for (const SentryPerfRow& row : model.vitalsShown())
            shown << row.transaction;
        EXPECT_EQ(shown, c.shown);
    }

    SentryWorld world;
    QList<Perf> ten;
    static const char* names[] = {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"};
    const double p50s[] = {200, 200.5, 500, 500.5, 10, 10, 10, 10, 10, 10};
    for (int i = 0; i < 10; ++i)
        ten.append({names[i], 1, p50s[i], 300, 0});
    world.fake.script("events/", FakeSentry::json(perfAnswer(ten)));
    runTask(world.client->fetchPerformance());
    SentryCardModel model(world.client.get());
    const QVariantList rows = model.vitalsRows();
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("rating")).toString(), QStringLiteral("Good"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("rating")).toString(), QStringLiteral("Needs Improvement"));
    EXPECT_EQ(rows.at(2).toMap().value(QStringLiteral("rating")).toString(), QStringLiteral("Needs Improvement"));
    EXPECT_EQ(rows.at(3).toMap().value(QStringLiteral("rating")).toString(), QStringLiteral("Poor"));
    const QVariantList pills = model.vitalsPills();
    EXPECT_EQ(pills.at(0).toMap().value(QStringLiteral("count")).toInt(), 5);
    EXPECT_EQ(pills.at(1).toMap().value(QStringLiteral("count")).toInt(), 2);
    EXPECT_EQ(pills.at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Needs Work"));
    EXPECT_EQ(pills.at(2).toMap().value(QStringLiteral("count")).toInt(), 1);
}

TEST(SentryWebVitals, durationsAndColours)
{
    GermanNumbers german;
    SentryWorld world;
    world.fake.script("events/", FakeSentry::json(perfAnswer({{"GET /a", 1, 100, 4900, 0}})));
    runTask(world.client->fetchPerformance());
    SentryCardModel model(world.client.get());
    const QVariantMap row = model.vitalsRows().first().toMap();
    EXPECT_EQ(row.value(QStringLiteral("ratingTone")).toString(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(row.value(QStringLiteral("p50Text")).toString(), QStringLiteral("100ms"));
    EXPECT_EQ(row.value(QStringLiteral("p75Text")).toString(), QStringLiteral("2.5s"));
    EXPECT_EQ(row.value(QStringLiteral("p95Text")).toString(), QStringLiteral("4.9s"));
    EXPECT_EQ(row.value(QStringLiteral("p95Tone")).toString(), QStringLiteral("hvDanger"));
}

TEST(SentryWebVitals, viewStates)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("events/", {FakeSentry::json(perfAnswer({{"GET /a", 1, 100, 300, 0}, {"GET /b", 1, 900, 1300, 0}}))});
    {
        QmlScene scene(QSize(440, 360));
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryWebVitalsWidget.qml")))));
        ASSERT_TRUE(pollUntil([&] { return world.client->performanceRows().size() == 2; }));
        settle();
        EXPECT_TRUE(child(scene, "vitals")->isVisible());
        QStringList pills;
        for (auto* pill : itemsNamed(scene.rootItem(), QStringLiteral("pillText")))
            pills << pill->property("text").toString();
        EXPECT_EQ(pills, (QStringList{QStringLiteral("1 Good"), QStringLiteral("0 Needs Work"), QStringLiteral("1 Poor")}));
        EXPECT_EQ(itemsNamed(scene.rootItem(), QStringLiteral("row")).size(), 2);
        scene.expectNoWarnings();
    }
    world.registry->disconnect(QStringLiteral("s-1"));
    {
        QmlScene scene(QSize(440, 360));
        ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryWebVitalsWidget.qml")))));
        settle();
        EXPECT_TRUE(child(scene, "notConnected")->isVisible());
        EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
        EXPECT_FALSE(child(scene, "refresh")->isVisible());
        scene.expectNoWarnings();
    }
    EXPECT_EQ(world.fake.requestsTo("events/").size(), 1);
}

// ---- release card ----

namespace {

QByteArray releaseJson(const QByteArray& version, const QByteArray& extra, const QByteArray& dateCreated = "2024-05-31T12:00:00Z",
                       const QByteArray& projects = "[{\"id\":\"1\",\"name\":\"web\",\"slug\":\"web\"}]", qint64 newGroups = 0)
{
    return "{\"id\":1,\"version\":\"" + version + "\",\"dateCreated\":\"" + dateCreated +
           "\",\"commitCount\":1234,\"deployCount\":2,\"newGroups\":" + QByteArray::number(newGroups) +
           ",\"projects\":" + projects + (extra.isEmpty() ? QByteArray() : "," + extra) + "}";
}

QVariantMap latestOf(const QByteArray& release)
{
    SentryWorld world;
    world.fake.script("releases/", FakeSentry::json("[" + release + "]"));
    runTask(world.client->fetchReleases());
    return SentryCardModel(world.client.get()).latestRelease();
}

} // namespace

TEST(SentryReleaseCard, versionDatesAndFigures)
{
    GermanNumbers german;
    const pellory::time::ManualClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    const pellory::time::ClockOverride pinned(clock);

    QVariantMap r = latestOf(releaseJson("web-1.2.0+45", "\"shortVersion\":\"1.2.0\",\"dateReleased\":\"2024-06-01T08:59:00.123Z\""));
    EXPECT_EQ(r.value(QStringLiteral("version")).toString(), QStringLiteral("1.2.0"));
    EXPECT_EQ(r.value(QStringLiteral("dateText")).toString(), QStringLiteral("3 hours ago"));
    EXPECT_EQ(r.value(QStringLiteral("commits")).toString(), QStringLiteral("1234"));
    EXPECT_EQ(r.value(QStringLiteral("deployedTo")).toString(), QString());

    r = latestOf(releaseJson("web-1.2.0+45", "\"dateReleased\":\"2024-06-01T10:00:00Z\""));
    EXPECT_EQ(r.value(QStringLiteral("version")).toString(), QStringLiteral("web-1.2.0+45"));
    EXPECT_EQ(r.value(QStringLiteral("dateText")).toString(), QStringLiteral("2 hours ago"));

    r = latestOf(releaseJson("v1", {}, "2024-05-31T12:00:00Z"));
    EXPECT_FALSE(r.value(QStringLiteral("dateText")).toString().isEmpty());
    r = latestOf(releaseJson("v1", "\"dateReleased\":\"soon\"", "2024-05-31T12:00:00.500Z"));
    EXPECT_EQ(r.value(QStringLiteral("dateText")).toString(), QString());

    r = latestOf(releaseJson("v1", "\"lastDeploy\":{\"id\":\"d1\",\"environment\":\"production\"}", "2024-05-31T12:00:00Z",
                             "[{\"id\":\"1\",\"name\":\"web\",\"slug\":\"web\"},{\"id\":\"2\",\"name\":\"api\",\"slug\":\"api\"}]", 1));
    EXPECT_EQ(r.value(QStringLiteral("projects")).toString(), QStringLiteral("web, api"));
    EXPECT_EQ(r.value(QStringLiteral("deployedTo")).toString(), QStringLiteral("Deployed to production"));
    EXPECT_EQ(r.value(QStringLiteral("newIssuesTone")).toString(), QStringLiteral("hvWarning"));

    for (const qint64 groups : {0, -1}) {
        r = latestOf(releaseJson("v1", {}, "2024-05-31T12:00:00Z", "[]", groups));
        EXPECT_EQ(r.value(QStringLiteral("newIssuesTone")).toString(), QStringLiteral("hvSuccess")) << groups;
        EXPECT_EQ(r.value(QStringLiteral("newIssues")).toString(), QString::number(groups));
        EXPECT_EQ(r.value(QStringLiteral("projects")).toString(), QString());
    }
}

TEST(SentryReleaseCard, viewStates)
{
    SentryWorld world({}, false);
    ModelSource source(world.client.get());
    world.fake.script("", FakeSentry::json("{}"));
    world.fake.script("releases/", {FakeSentry::json("[" + releaseJson("web@2.4.1", "\"lastDeploy\":{\"id\":\"d1\",\"environment\":\"<b>prod</b>\"}") + "]")});
    QmlScene scene;
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryReleaseCard.qml")))));
    settle();
    EXPECT_TRUE(child(scene, "notConnected")->isVisible());

    // Connecting switches the state area at once, but the card loads on its next appearance.
    QMap<QString, QString> config = SentryWorld::usual();
    config[QStringLiteral("host")] = world.fake.host();
    ASSERT_TRUE(runTask(world.registry->connect(data::IntegrationType::sentry, QStringLiteral("Sentry"), config)));
    settle();
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    EXPECT_TRUE(world.fake.requestsTo("releases/").isEmpty());
    scene.rootItem()->setVisible(false);
    scene.rootItem()->setVisible(true);
    ASSERT_TRUE(pollUntil([&] { return world.client->releases().size() == 1; }));
    settle();
    EXPECT_TRUE(child(scene, "release")->isVisible());
    EXPECT_EQ(textOf(scene, "version"), QStringLiteral("web@2.4.1"));
    EXPECT_EQ(textOf(scene, "deployedText"), QStringLiteral("Deployed to <b>prod</b>"));
    EXPECT_EQ(child(scene, "deployedText")->property("textFormat").toInt(), int(Qt::PlainText));
    scene.expectNoWarnings();
}

// ---- release timeline widget ----

TEST(SentryReleaseTimeline, tenRowsLatestFirstAndLabels)
{
    GermanNumbers german;
    SentryWorld world;
    QByteArrayList releases;
    for (int i = 0; i < 12; ++i)
        releases << FakeSentry::release("web@" + QByteArray::number(100 - i), i == 0 ? 3 : i == 1 ? 0 : -1);
    world.fake.script("releases/", FakeSentry::json("[" + releases.join(',') + "]"));
    auto widget = shown(world, "sentry-release-timeline-widget");
    ASSERT_TRUE(pollUntil([&] { return widget->releaseCount() == 12; }));
    const QVariantList rows = widget->timelineRows();
    ASSERT_EQ(rows.size(), 10);
    int firsts = 0, dividers = 0;
    for (const QVariant& row : rows) {
        firsts += row.toMap().value(QStringLiteral("isFirst")).toBool() ? 1 : 0;
        dividers += row.toMap().value(QStringLiteral("last")).toBool() ? 0 : 1;
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_TRUE(rows.first().toMap().value(QStringLiteral("isFirst")).toBool());
    EXPECT_EQ(dividers, 9);
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("issuesText")).toString(), QStringLiteral("3 new issues"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("issuesTone")).toString(), QStringLiteral("hvWarning"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("issuesText")).toString(), QStringLiteral("No new issues"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("issuesTone")).toString(), QStringLiteral("hvSuccess"));
    EXPECT_EQ(rows.at(2).toMap().value(QStringLiteral("issuesText")).toString(), QString());
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("commitsText")).toString(), QStringLiteral("4 commits"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("deploysText")).toString(), QStringLiteral("1 deploys"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("projects")).toString(), QStringLiteral("Web"));
}

TEST(SentryReleaseTimeline, zeroFiguresAndOneRelease)
{
    SentryWorld world;
    world.fake.script("releases/", FakeSentry::json("[" + releaseJson("v1", "\"lastDeploy\":{\"id\":\"d\",\"environment\":\"staging\"}",
                                                                      "2024-05-31T12:00:00Z", "[]", 0)
                                                    .replace("\"commitCount\":1234,\"deployCount\":2", "\"commitCount\":0,\"deployCount\":0") + "]"));
    runTask(world.client->fetchReleases());
    SentryCardModel model(world.client.get());
    const QVariantMap row = model.timelineRows().first().toMap();
    EXPECT_EQ(row.value(QStringLiteral("commitsText")).toString(), QString());
    EXPECT_EQ(row.value(QStringLiteral("deploysText")).toString(), QString());
    EXPECT_EQ(row.value(QStringLiteral("issuesText")).toString(), QStringLiteral("No new issues"));
    EXPECT_EQ(row.value(QStringLiteral("environment")).toString(), QStringLiteral("staging"));
    EXPECT_TRUE(row.value(QStringLiteral("isFirst")).toBool());
    EXPECT_TRUE(row.value(QStringLiteral("last")).toBool());
}

TEST(SentryReleaseTimeline, connectingWhileShownLoadsOnceAndRefreshAlwaysFetches)
{
    SentryWorld world({}, false);
    ModelSource source(world.client.get());
    world.fake.script("", FakeSentry::json("{}"));
    world.fake.script("releases/", {FakeSentry::json("[" + FakeSentry::release("web@1", 3) + "," + FakeSentry::release("web@0") + "]")});
    QmlScene scene(QSize(440, 480));
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryReleaseTimelineWidget.qml")))));
    settle();
    EXPECT_TRUE(child(scene, "frameOverlay")->isVisible());
    EXPECT_FALSE(child(scene, "refresh")->isVisible());
    QMap<QString, QString> config = SentryWorld::usual();
    config[QStringLiteral("host")] = world.fake.host();
    ASSERT_TRUE(runTask(world.registry->connect(data::IntegrationType::sentry, QStringLiteral("Sentry"), config)));
    ASSERT_TRUE(pollUntil([&] { return world.client->releases().size() == 2; }));
    settle();
    EXPECT_FALSE(child(scene, "frameOverlay")->isVisible());
    EXPECT_TRUE(child(scene, "refresh")->isVisible());
    EXPECT_EQ(world.fake.requestsTo("releases/").size(), 1);
    const QList<QQuickItem*> latest = itemsNamed(scene.rootItem(), QStringLiteral("latest"));
    ASSERT_EQ(latest.size(), 2);
    EXPECT_TRUE(latest.at(0)->isVisible());
    EXPECT_FALSE(latest.at(1)->isVisible());
    QMetaObject::invokeMethod(child(scene, "refresh"), "activated");
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("releases/").size() == 2; }));
    scene.expectNoWarnings();
}

// ---- unresolved issues card ----

namespace {

QByteArray levels(const QList<std::pair<const char*, int>>& counts, const char* status = "unresolved")
{
    QByteArrayList items;
    int n = 0;
    for (const auto& [level, count] : counts)
        for (int i = 0; i < count; ++i)
            items << FakeSentry::issue(QByteArray::number(++n), level, status);
    return "[" + items.join(',') + "]";
}

} // namespace

TEST(SentryUnresolved, barsAgainstTheFourLevels)
{
    GermanNumbers german;
    struct Case {
        QByteArray issues;
        QList<double> fractions;
        QStringList counts;
        const char* header;
        const char* tone;
    };
    const Case cases[] = {
        {levels({{"fatal", 2}, {"error", 3}, {"info", 5}}), {0.2, 0.3, 0.0, 0.5},
         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("5")}, "10", "hvDanger"},
        {levels({{"debug", 1}, {"Fatal", 1}}), {0, 0, 0, 0},
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, "2", "hvDanger"},
        {levels({{"fatal", 2}}, "resolved"), {0, 0, 0, 0},
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}, "0", "hvSuccess"},
    };
    for (const Case& c : cases) {
        SentryWorld world;
        world.fake.script("issues/", FakeSentry::json(c.issues));
        auto card = shown(world, "sentry-unresolved-card");
        ASSERT_TRUE(pollUntil([&] { return card->issueCount() > 0; }));
        const QVariantList bars = card->levelBars();
        ASSERT_EQ(bars.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(bars.at(i).toMap().value(QStringLiteral("fraction")).toDouble(), c.fractions.at(i)) << c.header << i;
            EXPECT_EQ(bars.at(i).toMap().value(QStringLiteral("countText")).toString(), c.counts.at(i)) << c.header << i;
        }
        EXPECT_EQ(card->unresolvedText(), QString::fromLatin1(c.header));
        EXPECT_EQ(card->unresolvedTone(), QString::fromLatin1(c.tone));
    }
}

TEST(SentryUnresolved, viewBarsAndTheEmptyRefresh)
{
    SentryWorld world;
    ModelSource source(world.client.get());
    world.fake.script("issues/", {FakeSentry::json("[]"), pellory::test::FakeHttpServer::Response::never()});
    QmlScene scene(QSize(360, 320));
    ASSERT_TRUE(scene.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryUnresolvedCard.qml")))));
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("issues/").size() == 1 && !world.client->isLoadingIssues(); }));
    settle();
    EXPECT_TRUE(child(scene, "empty")->isVisible());
    EXPECT_FALSE(child(scene, "count")->isVisible());
    // Refresh fetches whatever runs already.
    QMetaObject::invokeMethod(child(scene, "refresh"), "activated");
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("issues/").size() == 2; }));
    QMetaObject::invokeMethod(child(scene, "refresh"), "activated");
    ASSERT_TRUE(pollUntil([&] { return world.fake.requestsTo("issues/").size() == 3; }));
    scene.expectNoWarnings();

    SentryWorld filled;
    ModelSource filledSource(filled.client.get());
    filled.fake.script("issues/", FakeSentry::json(levels({{"fatal", 2}, {"error", 3}, {"info", 5}})));
    QmlScene bars(QSize(360, 320));
    ASSERT_TRUE(bars.loadClean(kCards.resolved(QUrl(QStringLiteral("SentryUnresolvedCard.qml")))));
    ASSERT_TRUE(pollUntil([&] { return filled.client->issues().size() == 10; }));
    QTest::qWait(600); // the bars' ease-out
    EXPECT_EQ(textOf(bars, "count"), QStringLiteral("10"));
    const QList<QQuickItem*> fills = itemsNamed(bars.rootItem(), QStringLiteral("fill"));
    ASSERT_EQ(fills.size(), 4);
    const double width = fills.at(0)->parentItem()->width();
    EXPECT_NEAR(fills.at(0)->width(), width * 0.2, 0.5);
    EXPECT_NEAR(fills.at(1)->width(), width * 0.3, 0.5);
    EXPECT_DOUBLE_EQ(fills.at(2)->width(), 4.0);
    EXPECT_NEAR(fills.at(3)->width(), width * 0.5, 0.5);
    bars.expectNoWarnings();
}
