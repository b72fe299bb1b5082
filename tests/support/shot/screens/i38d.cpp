// Screens of the Render cron job, database health, deploy and deploy timeline
// cards and of the four-tab Render screen for pellory-shot, fed by the
// loopback Render fake through the real client, on a pinned clock.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/render/RenderCards.h"
#include "integrations/render/RenderService.h"
#include "support/FakeRender.h"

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

using pellory::test::FakeRender;

const QDateTime kNow(QDate(2024, 6, 1), QTime(15, 0), Qt::UTC);

QByteArray iso(const QDateTime& moment) { return moment.toUTC().toString(Qt::ISODate).toUtf8(); }
QByteArray ago(int seconds) { return iso(kNow.addSecs(-seconds)); }

QByteArray finished(int startedAgo, int took, const QByteArray& rest)
{
    return R"("finishedAt":")" + ago(startedAgo - took) + R"(")" + (rest.isEmpty() ? QByteArray() : ',' + rest);
}

QByteArray metric(double base, double swing, double scale)
{
    QList<std::pair<QByteArray, double>> points;
    for (int i = 0; i <= 72; ++i)
        points.append({iso(kNow.addSecs(-21600 + i * 300)), (base + swing * std::sin(i / 6.0) + (i % 7) * swing / 10) * scale});
    return '[' + FakeRender::series(points) + ']';
}

// One world per picture; it lives until the tool exits.
struct RenderCardsShotWorld {
    RenderCardsShotWorld(const QString& home, bool connected)
        : settings(home + QStringLiteral("/render-cards-settings.ini"))
        , keychain(pellory::data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"),
                                                           QStringLiteral("app.shot.Former"), &settings,
                                                           [](const QString&) {}})
    {
        fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {
            FakeRender::service("srv-api", "api-server", "web_service", "not_suspended", R"("region":"oregon","plan":"starter","numInstances":2)"),
            FakeRender::service("srv-site", "marketing-site", "static_site", "not_suspended", R"("plan":"free")"),
            FakeRender::service("srv-work", "queue-worker", "background_worker", "not_suspended", R"("region":"oregon","plan":"pro")"),
            FakeRender::service("srv-cron", "nightly-report", "cron_job", "not_suspended", R"("schedule":"0 3 * * *","lastSuccessfulRunAt":")" + ago(43200) + R"(")"),
            FakeRender::service("srv-sync", "sync-invoices", "cron_job", "not_suspended", R"("schedule":"*/15 * * * *","lastSuccessfulRunAt":")" + ago(420) + R"(")"),
            FakeRender::service("srv-purge", "purge-sessions", "cron_job", "suspended", R"("schedule":"0 0 * * 0")"),
            FakeRender::service("srv-old", "legacy-api", "web_service", "suspended", R"("region":"ohio","plan":"starter")")})));
        fake.script("GET", "/v1/services/srv-api/deploys", FakeRender::json(FakeRender::page("deploy", {
            FakeRender::deploy("dep-a1", "build_in_progress", ago(90), R"("trigger":"new_commit","commit":{"id":"a1b2c3d4e5f6","message":"Raise the worker pool"})"),
            FakeRender::deploy("dep-a2", "live", ago(2040), finished(2040, 125, R"("trigger":"new_commit","commit":{"id":"8f3c2a91d0b7e4","message":"Cache the session lookup\n\nCuts a query per request."})")),
            FakeRender::deploy("dep-a3", "update_failed", ago(9000), finished(9000, 59, R"("trigger":"manual","commit":{"id":"77aa01","message":"Pin the runtime"})")),
            FakeRender::deploy("dep-a4", "deactivated", ago(90000), finished(90000, 60, R"("trigger":"api","commit":{"id":"0c9d8e7f6a5b4c","message":"Move health checks to /healthz"})"))})));
        fake.script("GET", "/v1/services/srv-site/deploys", FakeRender::json(FakeRender::page("deploy", {
            FakeRender::deploy("dep-s1", "live", ago(600), finished(600, 48, R"("trigger":"deploy_hook")")),
            FakeRender::deploy("dep-s2", "canceled", ago(7200), R"("trigger":"new_commit","commit":{"id":"f00dbabe1234","message":"Swap the hero image"})")})));
        fake.script("GET", "/v1/services/srv-work/deploys", FakeRender::json(FakeRender::page("deploy", {
            FakeRender::deploy("dep-w1", "build_failed", ago(3600), finished(3600, 212, R"("trigger":"new_commit","commit":{"id":"deadbeef9876","message":"Retry failed webhooks"})"))})));
        fake.script("GET", "/v1/postgres", FakeRender::json(FakeRender::page("postgres", {
            R"({"id":"pg-1","name":"main-db","status":"available","plan":"standard","region":"oregon","version":"16","createdAt":"t","updatedAt":"t"})",
            R"({"id":"pg-2","name":"analytics","status":"updating","plan":"starter","region":"frankfurt","createdAt":"t","updatedAt":"t"})"})));
        fake.script("GET", "/v1/kv", FakeRender::json(FakeRender::page("keyvalue", {
            R"({"id":"kv-1","name":"session-cache","status":"available","plan":"starter","region":"oregon","createdAt":"t","updatedAt":"t"})",
            R"({"id":"kv-2","name":"queue","status":"updating","plan":"free","region":"ohio","createdAt":"t","updatedAt":"t"})"})));
        fake.script("GET", "/v1/env-groups", FakeRender::json(FakeRender::page("envGroup", {
            R"({"id":"eg-1","name":"shared-secrets","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"a","name":"a","type":"web_service"},{"id":"b","name":"b","type":"web_service"}]})",
            R"({"id":"eg-2","name":"production","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"a","name":"a","type":"web_service"}]})"})));
        fake.script("GET", "/v1/metrics/cpu", FakeRender::json(metric(22, 9, 1)));
        fake.script("GET", "/v1/metrics/memory", FakeRender::json(metric(300, 40, 1048576)));
        fake.script("GET", "/v1/metrics/http-requests", FakeRender::json(metric(120, 60, 1)));
        fake.script("GET", "/v1/metrics/http-latency", FakeRender::json("[]"));
        fake.script("GET", "/v1/metrics/bandwidth", FakeRender::json("[]"));

        pellory::data::IntegrationConnection c;
        c.id = QStringLiteral("0F0F0F0F-0000-0000-0000-00000000038D");
        c.type = pellory::data::IntegrationType::render;
        c.displayName = pellory::data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = connected;
        c.status = connected ? pellory::data::IntegrationStatus::connected : pellory::data::IntegrationStatus::disconnected;
        if (connected)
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
    // Lets the view's own loads land.
    static void settle(int ms = 600)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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

RenderCardsShotWorld& world(pellory::shot::ShotContext& ctx, bool connected)
{
    pinClock();
    static RenderCardsShotWorld shared(ctx.homeDir, connected);
    if (connected)
        shared.loadAll();
    return shared;
}

QObject* framed(pellory::shot::ShotContext& ctx, const QString& module, const QString& type, int width, int height,
                const QString& extra = {})
{
    const QString qml = QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import %5
Rectangle {
    color: Theme.hvBackground
    Rectangle {
        x: 16; y: 16; width: %2; height: %3
        radius: 12
        color: Theme.sheetBackground
        border.color: Theme.hairline
        clip: true
        %1 { anchors.fill: parent; anchors.margins: 12; %4 }
    }
}
)qml").arg(type).arg(width).arg(height).arg(extra, module);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(type)));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

QObject* card(pellory::shot::ShotContext& ctx, const QString& type, int width, int height)
{
    QObject* object = framed(ctx, QStringLiteral("Pellory.Integrations.Render.Cards"), type, width, height);
    RenderCardsShotWorld::settle();
    return object;
}

} // namespace

PELLORY_SHOT("render-cron-job-card", "The Render cron job card: three jobs, one suspended")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderCronJobCard"), 380, 280);
}

PELLORY_SHOT("render-cron-job-card-not-connected", "The Render cron job card without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderCronJobCard"), 380, 280);
}

PELLORY_SHOT("render-database-health-card", "The Render database health card: two PostgreSQL databases and two Key-Value instances")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderDatabaseHealthCard"), 380, 280);
}

PELLORY_SHOT("render-database-health-card-not-connected", "The Render database health card without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderDatabaseHealthCard"), 380, 280);
}

PELLORY_SHOT("render-deploy-card", "The Render deploy card: the six newest of seven deploys")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderDeployCard"), 420, 400);
}

PELLORY_SHOT("render-deploy-card-not-connected", "The Render deploy card without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderDeployCard"), 420, 400);
}

PELLORY_SHOT("render-deploy-timeline-widget", "The Render deploy timeline of the default web service")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RenderDeployTimelineWidget"), 440, 440);
}

PELLORY_SHOT("render-deploy-timeline-widget-not-connected", "The Render deploy timeline without a Render connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RenderDeployTimelineWidget"), 440, 440);
}

namespace {

QObject* detail(pellory::shot::ShotContext& ctx, const QString& tab, int height)
{
    QObject* object = framed(ctx, QStringLiteral("Pellory.Integrations.Render.Detail"), QStringLiteral("RenderDetailView"),
                             900, height, QStringLiteral("Component.onCompleted: model.selectTab(\"%1\")").arg(tab));
    RenderCardsShotWorld::settle(900);
    return object;
}

} // namespace

PELLORY_SHOT("render-detail-overview", "The Render screen's Overview tab: pills, the service grid and recent deploys")
{
    world(ctx, true);
    return detail(ctx, QStringLiteral("Overview"), 760);
}

PELLORY_SHOT("render-detail-databases", "The Render screen's Databases tab: PostgreSQL, Key-Value and environment groups")
{
    world(ctx, true);
    return detail(ctx, QStringLiteral("Databases"), 760);
}

PELLORY_SHOT("render-detail-deploys", "The Render screen's Deploys tab: the first web service's history")
{
    world(ctx, true);
    return detail(ctx, QStringLiteral("Deploys"), 560);
}

PELLORY_SHOT("render-detail-metrics", "The Render screen's Metrics tab: CPU, memory and HTTP requests of the first web service")
{
    world(ctx, true);
    return detail(ctx, QStringLiteral("Metrics"), 760);
}
