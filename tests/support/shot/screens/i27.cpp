// Screens of the Render dashboard cards and the Sentry detail screen for
// pellory-shot, fed by the loopback Render and Sentry fakes through the real
// clients, on a pinned clock.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/render/RenderCards.h"
#include "integrations/render/RenderService.h"
#include "integrations/sentry/SentryDetailFigures.h"
#include "integrations/sentry/SentryService.h"
#include "support/FakeRender.h"
#include "support/FakeSentry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using pellory::test::FakeHttpServer;
using pellory::test::FakeRender;

const QDateTime kNow(QDate(2024, 6, 1), QTime(15, 0), Qt::UTC);

QByteArray iso(const QDateTime& moment) { return moment.toUTC().toString(Qt::ISODate).toUtf8(); }

QByteArray metric(double base, double swing, double scale)
{
    QList<std::pair<QByteArray, double>> points;
    for (int i = 0; i <= 72; ++i)
        points.append({iso(kNow.addSecs(-21600 + i * 300)), (base + swing * std::sin(i / 6.0) + (i % 7) * swing / 10) * scale});
    return '[' + FakeRender::series(points) + ']';
}

// One world per picture; it lives until the tool exits.
struct RenderShotWorld {
    explicit RenderShotWorld(const QString& home, bool connected)
        : settings(home + QStringLiteral("/render-settings.ini"))
        , keychain(pellory::data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"),
                                                           QStringLiteral("app.shot.Former"), &settings,
                                                           [](const QString&) {}})
    {
        fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {
            FakeRender::service("srv-api", "api-server", "web_service", "not_suspended", R"("url":"https://api-server.onrender.com","region":"oregon","plan":"starter")"),
            FakeRender::service("srv-web", "marketing-site", "static_site", "not_suspended", R"("url":"https://marketing.example.com","plan":"free")"),
            FakeRender::service("srv-dash", "dashboard", "web_service", "not_suspended", R"("url":"https://dashboard-7kq.onrender.com","region":"frankfurt","plan":"STANDARD")"),
            FakeRender::service("srv-work", "queue-worker", "background_worker", "not_suspended", R"("region":"oregon","plan":"pro")"),
            FakeRender::service("srv-cron", "nightly-report", "cron_job", "not_suspended", R"("region":"oregon","schedule":"0 3 * * *")"),
            FakeRender::service("srv-old", "legacy-api", "web_service", "suspended", R"("url":"https://legacy.onrender.com","region":"ohio","plan":"starter")"),
            FakeRender::service("srv-priv", "internal-grpc", "private_service", "not_suspended", R"("region":"oregon")")})));
        fake.script("GET", "/v1/services/srv-api/deploys", FakeRender::json(FakeRender::page("deploy", {
            FakeRender::deploy("dep-1", "live", iso(kNow.addSecs(-2040)),
                               R"("finishedAt":")" + iso(kNow.addSecs(-1915)) + R"(","trigger":"new_commit","commit":{"id":"8f3c2a91d0b7e4","message":"Cache the session lookup\n\nCuts a query per request."})"),
            FakeRender::deploy("dep-3", "build_in_progress", iso(kNow.addSecs(-120)), R"("trigger":"manual","commit":{"id":"a1b2c3d4e5f6","message":"Raise the worker pool"})")})));
        fake.script("GET", "/v1/services/srv-dash/deploys", FakeRender::json(FakeRender::page("deploy", {
            FakeRender::deploy("dep-2", "build_failed", iso(kNow.addSecs(-7200)))})));
        fake.script("GET", "/v1/env-groups", FakeRender::json(FakeRender::page("envGroup", {
            R"({"id":"eg-1","name":"shared-secrets","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"a","name":"a","type":"web_service"},{"id":"b","name":"b","type":"web_service"},{"id":"c","name":"c","type":"web_service"},{"id":"d","name":"d","type":"web_service"},{"id":"e","name":"e","type":"web_service"}]})",
            R"({"id":"eg-2","name":"production","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"a","name":"a","type":"web_service"}]})",
            R"({"id":"eg-3","name":"staging","ownerId":"o","createdAt":"t","updatedAt":"t"})"})));
        fake.script("GET", "/v1/postgres", FakeRender::json(FakeRender::page("postgres", {
            R"({"id":"pg-1","name":"main-db","status":"available","plan":"standard","region":"oregon","version":"16","createdAt":"t","updatedAt":"t","databaseName":"app_production"})",
            R"({"id":"pg-2","name":"analytics","status":"updating","plan":"starter","region":"frankfurt","createdAt":"t","updatedAt":"t"})"})));
        fake.script("GET", "/v1/kv", FakeRender::json(FakeRender::page("keyvalue", {
            R"({"id":"kv-1","name":"session-cache","status":"available","plan":"starter","region":"oregon","createdAt":"t","updatedAt":"t"})",
            R"({"id":"kv-2","name":"queue","status":"config_error","plan":"free","region":"ohio","createdAt":"t","updatedAt":"t"})"})));
        fake.script("GET", "/v1/metrics/cpu", FakeRender::json(metric(22, 9, 1)));
        fake.script("GET", "/v1/metrics/memory", FakeRender::json(metric(300, 40, 1048576)));
        fake.script("GET", "/v1/metrics/http-requests", FakeRender::json(metric(120, 60, 1)));
        fake.script("GET", "/v1/metrics/http-latency", FakeRender::json("[]"));
        fake.script("GET", "/v1/metrics/bandwidth", FakeRender::json("[]"));

        pellory::data::IntegrationConnection c;
        c.id = QStringLiteral("0F0F0F0F-0000-0000-0000-000000000027");
        c.type = pellory::data::IntegrationType::render;
        c.displayName = pellory::data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = connected;
        c.status = connected ? pellory::data::IntegrationStatus::connected : pellory::data::IntegrationStatus::disconnected;
        store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.") + c.id + QStringLiteral(".apiToken"), "rnd_shot");
        settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});

        pellory::data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.render = fake.server.baseUrl().toString();
        registry = std::make_unique<pellory::data::IntegrationsService>(std::move(options));
        render = std::make_unique<pellory::render::RenderService>(
            pellory::render::RenderService::Options{registry.get(), &errors, {}});
        pellory::render::RenderCards::setService(render.get());
    }

    // Runs `task` to its end.
    void run(QCoro::Task<> task)
    {
        bool done = false;
        auto wrapper = [](QCoro::Task<> inner, bool* finished) -> QCoro::Task<> {
            co_await std::move(inner);
            *finished = true;
        }(std::move(task), &done);
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void loadAll()
    {
        run(render->fetchServices());
        run(render->fetchRecentDeploys());
        run(render->fetchEnvGroups());
        run(render->fetchDatabases());
    }

    std::shared_ptr<pellory::data::InMemoryKeychainStore> store = std::make_shared<pellory::data::InMemoryKeychainStore>();
    pellory::Settings settings;
    pellory::data::KeychainService keychain;
    FakeRender fake;
    pellory::ErrorNotificationService errors;
    std::unique_ptr<pellory::data::IntegrationsService> registry;
    std::unique_ptr<pellory::render::RenderService> render;
};

void pinClock()
{
    static const pellory::time::ManualClock clock(kNow);
    static const pellory::time::ClockOverride pinned(clock);
}

QObject* card(pellory::shot::ShotContext& ctx, const QString& type, int width, int height, const QString& extra = {})
{
    const QString qml = QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Render
Rectangle {
    color: Theme.hvBackground
    Rectangle {
        x: 16; y: 16; width: %2; height: %3
        radius: 12
        color: Theme.sheetBackground
        border.color: Theme.hairline
        %1 { anchors.fill: parent; anchors.margins: 12; %4 }
    }
}
)qml").arg(type).arg(width).arg(height).arg(extra);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(type)));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

RenderShotWorld& world(pellory::shot::ShotContext& ctx, bool connected)
{
    pinClock();
    static RenderShotWorld shared(ctx.homeDir, connected);
    if (connected)
        shared.loadAll();
    return shared;
}

} // namespace

PELLORY_SHOT("render-services-widget", "The Render services widget with seven services of every type")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderServicesWidget"), 420, 380);
}

PELLORY_SHOT("render-services-widget-not-connected", "The Render services widget without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderServicesWidget"), 420, 380);
}

PELLORY_SHOT("render-status-badge", "The Render status badge: one failed service")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderStatusBadge"), 200, 70);
}

PELLORY_SHOT("render-status-badge-not-connected", "The Render status badge without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderStatusBadge"), 200, 70);
}

PELLORY_SHOT("render-domains-card", "The Render domains card: live services with their addresses")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderDomainsCard"), 360, 260);
}

PELLORY_SHOT("render-domains-card-not-connected", "The Render domains card without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderDomainsCard"), 360, 260);
}

PELLORY_SHOT("render-metrics-widget", "The Render metrics widget charting the first web service")
{
    RenderShotWorld& shared = world(ctx, true);
    shared.run(shared.render->fetchMetrics(QStringLiteral("srv-api")));
    return card(ctx, QStringLiteral("RenderMetricsWidget"), 420, 360, QStringLiteral("selectedServiceId: \"srv-api\""));
}

PELLORY_SHOT("render-metrics-widget-not-connected", "The Render metrics widget without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderMetricsWidget"), 420, 360);
}

PELLORY_SHOT("render-env-groups-card", "The Render env groups card with three groups")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderEnvGroupsCard"), 360, 240);
}

PELLORY_SHOT("render-env-groups-card-not-connected", "The Render env groups card without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderEnvGroupsCard"), 360, 240);
}

// ---- Sentry ----

namespace {

using pellory::test::FakeSentry;

enum class SentryAnswers { full, empty, silent };

struct SentryShotWorld {
    SentryShotWorld(const QString& home, SentryAnswers answers)
        : settings(home + QStringLiteral("/sentry-settings.ini"))
        , keychain(pellory::data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"),
                                                           QStringLiteral("app.shot.Former"), &settings,
                                                           [](const QString&) {}})
    {
        if (answers == SentryAnswers::silent) {
            for (const QByteArray endpoint : {QByteArray("issues/"), QByteArray("sessions/"), QByteArray("releases/"),
                                              QByteArray("monitors/"), QByteArray("alert-rules/"), QByteArray("stats_v2/"),
                                              QByteArray("events/"), QByteArray("events-timeseries/")})
                fake.script(endpoint, FakeHttpServer::Response::never());
        } else {
            fake.scriptEmptyAnswers();
        }
        if (answers == SentryAnswers::full)
            scriptFull();

        pellory::data::IntegrationConnection c;
        c.id = QStringLiteral("0F0F0F0F-0000-0000-0000-000000000065");
        c.type = pellory::data::IntegrationType::sentry;
        c.displayName = pellory::data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = true;
        c.status = pellory::data::IntegrationStatus::connected;
        const QString prefix = QStringLiteral("integration.") + c.id + u'.';
        store->put(QStringLiteral("app.shot.Pellory"), prefix + QStringLiteral("authToken"), "sntrys_shot");
        store->put(QStringLiteral("app.shot.Pellory"), prefix + QStringLiteral("org"), "acme");
        store->put(QStringLiteral("app.shot.Pellory"), prefix + QStringLiteral("host"), fake.host().toUtf8());
        settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});

        pellory::data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        registry = std::make_unique<pellory::data::IntegrationsService>(std::move(options));
        sentry = std::make_unique<pellory::sentry::SentryService>(
            pellory::sentry::SentryService::Options{registry.get(), &errors, {}});
        pellory::sentry::SentryDetailFigures::setService(sentry.get());
    }

    void scriptFull()
    {
        auto stats = [](std::initializer_list<int> counts) {
            QByteArrayList pairs;
            qint64 at = kNow.addSecs(-86400).toSecsSinceEpoch();
            for (int count : counts) {
                pairs.append('[' + QByteArray::number(at) + ',' + QByteArray::number(count) + ']');
                at += 3600;
            }
            return R"("stats":{"24h":[)" + pairs.join(',') + "]}";
        };
        const QByteArray seen = iso(kNow.addSecs(-7200));
        fake.script("issues/", FakeSentry::json('[' +
            FakeSentry::issue("101", "error", "unresolved", "\"999\"", stats({3, 5, 2, 8, 13, 9, 4, 6})) + ',' +
            FakeSentry::issue("102", "fatal", "unresolved", "\"1000\"", stats({1, 1, 2, 1, 7, 3}) + R"(,"assignedTo":{"type":"user","id":"u1","name":"Ada Park"})") + ',' +
            FakeSentry::issue("103", "warning", "unresolved", "\"42\"") + ',' +
            FakeSentry::issue("104", "info", "unresolved", "\"7\"") + ',' +
            FakeSentry::issue("105", "error", "resolved", "\"5000\"") + ']'));
        fake.script("sessions/", FakeSentry::json(R"J({"groups":[{"totals":{"crash_free_rate(session)":0.99953,"crash_free_rate(user)":0.9991,"sum(session)":48210}}]})J"));
        fake.script("releases/", FakeSentry::json('[' +
            FakeSentry::release("web@2.4.1+8f3c2", 3, R"("shortVersion":"2.4.1","dateReleased":")" + iso(kNow.addSecs(-5400)) + R"(","lastDeploy":{"id":"d1","environment":"production"})") + ',' +
            FakeSentry::release("web@2.4.0", 0, R"("dateReleased":")" + iso(kNow.addDays(-3)) + R"(")") + ',' +
            FakeSentry::release("web@2.3.9", 1) + ']'));
        fake.script("monitors/", FakeSentry::json(R"J([
            {"id":"m1","slug":"nightly-billing","name":"Nightly billing","status":"ok","project":{"id":"1","name":"Web","slug":"web"}},
            {"id":"m2","slug":"hourly-sync","name":"Hourly sync","status":"missed"},
            {"id":"m3","slug":"cache-warmup","name":"Cache warm-up","status":"error","project":{"id":"1","name":"Web","slug":"web"}},
            {"id":"m4","slug":"weekly-report","name":"Weekly report","status":"active"}])J"));
        fake.script("events/", FakeSentry::json(R"J({"data":[
            {"transaction":"GET /api/users","count()":12840,"p50(transaction.duration)":85.4,"p95(transaction.duration)":420,"p99(transaction.duration)":1240,"failure_rate()":0.004},
            {"transaction":"POST /api/checkout","count()":1240,"p50(transaction.duration)":310,"p95(transaction.duration)":1850,"p99(transaction.duration)":4200.5,"failure_rate()":0.021},
            {"transaction":"GET /dashboard","count()":860,"p50(transaction.duration)":640,"p95(transaction.duration)":2200,"p99(transaction.duration)":3900,"failure_rate()":0.0501}]})J"));
        QByteArrayList trend;
        for (int day = 13; day >= 0; --day)
            trend.append('[' + QByteArray::number(kNow.addDays(-day).toSecsSinceEpoch()) + R"(,[{"count":)" +
                         QByteArray::number(20 + (day * 37) % 45) + "}]]");
        fake.script("events-timeseries/", FakeSentry::json(R"({"data":[)" + trend.join(',') + "]}"));
    }

    void run(QCoro::Task<> task)
    {
        bool done = false;
        auto wrapper = [](QCoro::Task<> inner, bool* finished) -> QCoro::Task<> {
            co_await std::move(inner);
            *finished = true;
        }(std::move(task), &done);
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::shared_ptr<pellory::data::InMemoryKeychainStore> store = std::make_shared<pellory::data::InMemoryKeychainStore>();
    pellory::Settings settings;
    pellory::data::KeychainService keychain;
    FakeSentry fake;
    pellory::ErrorNotificationService errors;
    std::unique_ptr<pellory::data::IntegrationsService> registry;
    std::unique_ptr<pellory::sentry::SentryService> sentry;
};

QObject* sentryScreen(pellory::shot::ShotContext& ctx, SentryAnswers answers, const char* tab)
{
    pinClock();
    static SentryShotWorld shared(ctx.homeDir, answers);
    if (answers != SentryAnswers::silent)
        shared.run(shared.sentry->loadAll());
    const QString qml = QStringLiteral(R"qml(
import QtQuick
import Pellory.Integrations.Sentry
SentryDetailView { selectedTab: "%1" }
)qml").arg(QLatin1String(tab));
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/SentryDetail.qml")));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("sentry-detail-issues", "The Sentry screen, Issues tab: cards, 14-day error volume, level chips and issues")
{
    return sentryScreen(ctx, SentryAnswers::full, "Issues");
}

PELLORY_SHOT("sentry-detail-performance", "The Sentry screen, Performance tab: the transaction table")
{
    return sentryScreen(ctx, SentryAnswers::full, "Performance");
}

PELLORY_SHOT("sentry-detail-releases", "The Sentry screen, Releases tab: the release timeline")
{
    return sentryScreen(ctx, SentryAnswers::full, "Releases");
}

PELLORY_SHOT("sentry-detail-monitors", "The Sentry screen, Monitors tab: summary cards and cron monitors")
{
    return sentryScreen(ctx, SentryAnswers::full, "Monitors");
}

PELLORY_SHOT("sentry-detail-loading", "The Sentry screen while its first load is still waiting for Sentry")
{
    return sentryScreen(ctx, SentryAnswers::silent, "Issues");
}

PELLORY_SHOT("sentry-detail-empty", "The Sentry screen of an account with nothing to show")
{
    return sentryScreen(ctx, SentryAnswers::empty, "Issues");
}
