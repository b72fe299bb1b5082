// Screens of the Render dashboard cards for pellory-shot, fed by the loopback
// Render fake through the real client, on a pinned clock.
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
            FakeRender::deploy("dep-1", "live", iso(kNow.addSecs(-2040)))})));
        fake.script("GET", "/v1/services/srv-dash/deploys", FakeRender::json(FakeRender::page("deploy", {
            FakeRender::deploy("dep-2", "build_failed", iso(kNow.addSecs(-7200)))})));
        fake.script("GET", "/v1/env-groups", FakeRender::json(FakeRender::page("envGroup", {
            R"({"id":"eg-1","name":"shared-secrets","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"a","name":"a","type":"web_service"},{"id":"b","name":"b","type":"web_service"},{"id":"c","name":"c","type":"web_service"},{"id":"d","name":"d","type":"web_service"},{"id":"e","name":"e","type":"web_service"}]})",
            R"({"id":"eg-2","name":"production","ownerId":"o","createdAt":"t","updatedAt":"t","serviceLinks":[{"id":"a","name":"a","type":"web_service"}]})",
            R"({"id":"eg-3","name":"staging","ownerId":"o","createdAt":"t","updatedAt":"t"})"})));
        fake.script("GET", "/v1/postgres", FakeRender::json("[]"));
        fake.script("GET", "/v1/kv", FakeRender::json("[]"));
        fake.script("GET", "/v1/metrics/cpu", FakeRender::json(metric(22, 9, 1)));
        fake.script("GET", "/v1/metrics/memory", FakeRender::json(metric(300, 40, 1048576)));
        for (const QByteArray name : {QByteArray("http-requests"), QByteArray("http-latency"), QByteArray("bandwidth")})
            fake.script("GET", "/v1/metrics/" + name, FakeRender::json("[]"));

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
