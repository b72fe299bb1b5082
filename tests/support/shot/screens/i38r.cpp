// Screens of the Railway components and detail screen for pellory-shot, fed
// through the real client by the loopback Railway fake, on a pinned clock.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/railway/RailwayCards.h"
#include "integrations/railway/RailwayService.h"
#include "support/FakeRailway.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>
#include <memory>

namespace {

using pellory::railway::RailwayService;
using pellory::test::FakeRailway;

const QDateTime kNow(QDate(2024, 6, 1), QTime(15, 0), Qt::UTC);

QString ago(qint64 seconds) { return kNow.addSecs(-seconds).toString(Qt::ISODate); }

QJsonObject project(const QString& id, const QString& name, int services, int environments)
{
    QList<QJsonObject> serviceNodes;
    for (int i = 0; i < services; ++i)
        serviceNodes.append(FakeRailway::named(id + "-s" + QString::number(i), "s"));
    QList<QJsonObject> environmentNodes;
    for (int i = 0; i < environments; ++i)
        environmentNodes.append(FakeRailway::named(id + "-e" + QString::number(i), i == 0 ? "production" : "staging"));
    QJsonObject node = FakeRailway::named(id, name);
    node.insert("services", FakeRailway::edges(serviceNodes));
    node.insert("environments", FakeRailway::edges(environmentNodes));
    return node;
}

QJsonObject deployment(const QString& id, const QString& status, const QString& createdAt, const QString& url = {},
                       const QString& staticUrl = {})
{
    QJsonObject node{{"id", id}, {"status", status}, {"createdAt", createdAt}};
    if (!url.isEmpty())
        node.insert("url", url);
    if (!staticUrl.isEmpty())
        node.insert("staticUrl", staticUrl);
    return node;
}

struct RailwayShotWorld {
    RailwayShotWorld(const QString& home, bool connected)
        : settings(home + QStringLiteral("/railway-settings.ini"))
        , keychain(pellory::data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"),
                                                           QStringLiteral("app.shot.Former"), &settings,
                                                           [](const QString&) {}})
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fake.script(RailwayService::projectsDocument,
                    FakeRailway::data({{"projects", FakeRailway::edges({project("p1", "storefront", 3, 2),
                                                                        project("p2", "analytics-pipeline", 2, 1),
                                                                        project("p3", "internal-tools-with-a-rather-long-name", 1, 1),
                                                                        project("p4", "marketing", 0, 1),
                                                                        project("p5", "sandbox", 1, 1),
                                                                        project("p6", "archive", 0, 1)})}}));
        const auto deployments = [](const QList<QJsonObject>& nodes) {
            return FakeRailway::data({{"deployments", FakeRailway::edges(nodes)}});
        };
        const auto input = [](const QString& id) { return QJsonObject{{"input", QJsonObject{{"projectId", id}}}}; };
        fake.script(RailwayService::deploymentsDocument, deployments({}));
        fake.script(RailwayService::deploymentsDocument, input("p1"),
                    deployments({deployment("d1", "SUCCESS", ago(720), "storefront-production.up.railway.app"),
                                 deployment("d4", "FAILED", ago(26000), "storefront-production.up.railway.app"),
                                 deployment("d6", "REMOVED", ago(200000))}));
        fake.script(RailwayService::deploymentsDocument, input("p2"),
                    deployments({deployment("d2", "BUILDING", ago(180)),
                                 deployment("d5", "SUCCESS", ago(90000), {}, "analytics.railway.app")}));
        fake.script(RailwayService::deploymentsDocument, input("p3"),
                    deployments({deployment("d3", "CRASHED", ago(5400), "tools.up.railway.app")}));

        const auto detail = [](const QList<QJsonObject>& services) {
            return FakeRailway::data({{"project", QJsonObject{{"services", FakeRailway::edges(services)},
                                                             {"environments", FakeRailway::edges({FakeRailway::named("env-prod", "production")})}}}});
        };
        fake.script(RailwayService::projectDocument, detail({}));
        fake.script(RailwayService::projectDocument, QJsonObject{{"projectId", "p1"}},
                    detail({FakeRailway::named("s-web", "web"), FakeRailway::named("s-api", "api"), FakeRailway::named("s-worker", "worker")}));
        fake.script(RailwayService::projectDocument, QJsonObject{{"projectId", "p2"}},
                    detail({FakeRailway::named("s-ingest", "ingest"), FakeRailway::named("s-db", "postgres")}));
        const auto instance = [this](const QString& serviceId, QJsonObject body) {
            fake.script(RailwayService::serviceInstanceDocument, QJsonObject{{"environmentId", "env-prod"}, {"serviceId", serviceId}},
                        FakeRailway::data({{"serviceInstance", body}}));
        };
        const auto latest = [](const QString& status) { return QJsonObject{{"status", status}, {"createdAt", ago(600)}}; };
        instance("s-web", {{"id", "si-web"}, {"region", "us-west1"}, {"numReplicas", 2}, {"latestDeployment", latest("SUCCESS")}});
        instance("s-api", {{"id", "si-api"}, {"region", "us-west1"}, {"numReplicas", 1}, {"latestDeployment", latest("SUCCESS")}});
        instance("s-worker", {{"id", "si-worker"}, {"region", "europe-west4"}, {"latestDeployment", latest("QUEUED")}});
        instance("s-ingest", {{"id", "si-ingest"}, {"numReplicas", 3}, {"latestDeployment", latest("SUCCESS")}});
        instance("s-db", {{"id", "si-db"}, {"region", "us-east4"}, {"numReplicas", 1}});

        pellory::data::IntegrationConnection c;
        c.id = QStringLiteral("0F0F0F0F-0000-0000-0000-000000000038");
        c.type = pellory::data::IntegrationType::railway;
        c.displayName = pellory::data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = connected;
        c.status = connected ? pellory::data::IntegrationStatus::connected : pellory::data::IntegrationStatus::disconnected;
        store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.") + c.id + QStringLiteral(".apiToken"), "rw_shot");
        settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});

        pellory::data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.railway = fake.server.baseUrl().toString();
        registry = std::make_unique<pellory::data::IntegrationsService>(std::move(options));
        railway = std::make_unique<RailwayService>(RailwayService::Options{registry.get(), &errors, {}});
        pellory::railway::RailwayCards::setService(railway.get());
    }

    void load()
    {
        bool done = false;
        auto wrapper = [](QCoro::Task<> inner, bool* finished) -> QCoro::Task<> {
            co_await std::move(inner);
            *finished = true;
        }(railway->refreshAll(), &done);
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::shared_ptr<pellory::data::InMemoryKeychainStore> store = std::make_shared<pellory::data::InMemoryKeychainStore>();
    pellory::Settings settings;
    pellory::data::KeychainService keychain;
    FakeRailway fake;
    pellory::ErrorNotificationService errors;
    std::unique_ptr<pellory::data::IntegrationsService> registry;
    std::unique_ptr<RailwayService> railway;
};

void pinClock()
{
    static const pellory::time::ManualClock clock(kNow);
    static const pellory::time::ClockOverride pinned(clock);
}

RailwayShotWorld& world(pellory::shot::ShotContext& ctx, bool connected)
{
    pinClock();
    static RailwayShotWorld shared(ctx.homeDir, connected);
    if (connected)
        shared.load();
    return shared;
}

QObject* card(pellory::shot::ShotContext& ctx, const QString& type, int width, int height)
{
    const QString qml = QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Railway
Rectangle {
    color: Theme.hvBackground
    %1 { x: 16; y: 16; width: %2; height: %3 }
}
)qml").arg(type).arg(width).arg(height);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(type)));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("railway-deploy-card", "The Railway deploy card: the newest deployment, succeeded 12 minutes ago")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RailwayDeployCard"), 320, 170);
}

PELLORY_SHOT("railway-deploy-card-not-connected", "The Railway deploy card without a Railway connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RailwayDeployCard"), 320, 170);
}

PELLORY_SHOT("railway-status-badge", "The Railway status badge while connected")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RailwayStatusBadge"), 120, 30);
}

PELLORY_SHOT("railway-status-badge-not-connected", "The Railway status badge without a Railway connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RailwayStatusBadge"), 120, 30);
}

PELLORY_SHOT("railway-deploy-timeline", "The Railway deploy timeline: six deployments of three projects")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RailwayDeployTimelineWidget"), 420, 380);
}

PELLORY_SHOT("railway-deploy-timeline-not-connected", "The Railway deploy timeline without a Railway connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RailwayDeployTimelineWidget"), 420, 380);
}

PELLORY_SHOT("railway-projects-card", "The Railway projects card: four of six projects and +2 more")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RailwayProjectsCard"), 320, 220);
}

PELLORY_SHOT("railway-projects-card-not-connected", "The Railway projects card without a Railway connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RailwayProjectsCard"), 320, 220);
}

PELLORY_SHOT("railway-service-health-card", "The Railway service health card: 3/5 healthy")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RailwayServiceHealthCard"), 320, 260);
}

PELLORY_SHOT("railway-service-health-card-not-connected", "The Railway service health card without a Railway connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RailwayServiceHealthCard"), 320, 260);
}

PELLORY_SHOT("railway-services-widget", "The Railway services widget: five services with region and replicas")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RailwayServicesWidget"), 420, 320);
}

PELLORY_SHOT("railway-services-widget-not-connected", "The Railway services widget without a Railway connection")
{
    world(ctx, false);
    return card(ctx, QStringLiteral("RailwayServicesWidget"), 420, 320);
}

PELLORY_SHOT("railway-detail", "The Railway detail screen of the integrations hub")
{
    world(ctx, true);
    return card(ctx, QStringLiteral("RailwayDetailView"), 560, 360);
}
