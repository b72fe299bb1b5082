// Deployment monitoring for pellory-shot: the deployment cards, the two
// dashboard cards and the Deployment Radar.
#include "../ShotRegistry.h"

#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/vercel/VercelService.h"
#include "state/AppState.h"
#include "tools/deployments/DeploymentRadarViewModel.h"
#include "tools/deployments/DeploymentBoard.h"
#include "tools/deployments/DeploymentPresentation.h"
#include "tools/deployments/DeploymentService.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <cstdio>

using namespace pellory;
using namespace pellory::deployments;
using namespace Qt::StringLiterals;

namespace {

QList<ConnectedDeployment> sampleDeployments()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ConnectedDeployment shop{u"d1"_s, DeploymentPlatform::railway, u"shop-api"_s, u"https://shop-api.up.example.test"_s,
                             now.addSecs(-3 * 3600), DeploymentStatus::live, DeploymentStatus::live, 99.98, {}, true};
    ConnectedDeployment worker{u"d2"_s, DeploymentPlatform::render, u"billing-worker"_s,
                               u"https://billing-worker.example.test"_s, now.addDays(-1), DeploymentStatus::live,
                               DeploymentStatus::down, 97.2,
                               {u"502 Bad Gateway on GET /health"_s, u"Upstream timed out after 30 s"_s}, true};
    ConnectedDeployment docs{u"d3"_s, DeploymentPlatform::netlify, u"docs-site"_s, u"https://docs.example.test"_s,
                             std::nullopt, DeploymentStatus::unknown, DeploymentStatus::unknown, 0, {}, true};
    ConnectedDeployment web{u"d4"_s, DeploymentPlatform::vercel, u"marketing-web"_s, u"https://www.example.test"_s,
                            now.addDays(-4), DeploymentStatus::live, DeploymentStatus::live, 99.46, {}, true};
    ConnectedDeployment box{u"d5"_s, DeploymentPlatform::other, u"legacy-box"_s, u"http://legacy.example.test"_s,
                            now.addDays(-30), DeploymentStatus::live, DeploymentStatus::deploying, 99.7, {}, true};
    return {shop, worker, docs, web, box};
}

// A service on a settings file in the shot's home, holding `list`, that QML reads.
DeploymentService& serviceWith(shot::ShotContext& ctx, const QList<ConnectedDeployment>& list)
{
    auto* settings = new Settings(ctx.homeDir + u"/deployments.ini"_s);
    DeploymentService::Dependencies deps;
    deps.settings = settings;
    deps.startPolling = false;
    auto* service = new DeploymentService(deps);
    service->setDeployments(list);
    DeploymentBoard::setService(service);
    return *service;
}

QObject* inline_(shot::ShotContext& ctx, const char* name, const QByteArray& qml)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml, QUrl(u"qrc:/shot/%1.qml"_s.arg(QLatin1String(name))));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("deployment-card", "A tracked deployment that is down, with its recent errors open")
{
    serviceWith(ctx, sampleDeployments());
    return inline_(ctx, "deployment-card", R"qml(
import QtQuick
import Pellory.Design
import Pellory.Deployments
Rectangle {
    color: Theme.hvBackground
    Row {
        anchors.centerIn: parent
        spacing: 16
        DeploymentCard { width: 330; height: implicitHeight; deployment: Deployments.rows[1]; showErrors: true }
        DeploymentCard { width: 330; height: implicitHeight; deployment: Deployments.rows[0] }
    }
}
)qml");
}

PELLORY_SHOT("deployment-remove-confirm", "The question before a tracked deployment stops being monitored")
{
    serviceWith(ctx, sampleDeployments());
    QObject* object = inline_(ctx, "deployment-remove-confirm", R"qml(
import QtQuick
import Pellory.Design
import Pellory.Deployments
Rectangle {
    color: Theme.hvBackground
    property alias section: section
    OtherPlatformsSection {
        id: section
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
    }
    // Asked once the window hosts the scene.
    Timer { running: true; interval: 50; onTriggered: section.askRemove(Deployments.rows[1]) }
}
)qml");
    return object;
}

PELLORY_SHOT("deployment-overview-widget", "The dashboard's deployment overview with five tracked deployments")
{
    serviceWith(ctx, sampleDeployments());
    return inline_(ctx, "deployment-overview-widget", R"qml(
import QtQuick
import Pellory.Design
import Pellory.Deployments
Rectangle {
    color: Theme.hvBackground
    DeploymentOverviewWidget { anchors.centerIn: parent; width: 560; height: 440 }
}
)qml");
}

PELLORY_SHOT("cross-platform-deploy-card", "The dashboard's cross-platform deploy card, with and without deployments")
{
    serviceWith(ctx, sampleDeployments());
    return inline_(ctx, "cross-platform-deploy-card", R"qml(
import QtQuick
import Pellory.Design
import Pellory.Deployments
Rectangle {
    color: Theme.hvBackground
    CrossPlatformDeployCard { anchors.centerIn: parent; width: 380 }
}
)qml");
}

namespace {

// The Vercel client, app state and registry of a shot: a settings file in
// the shot's home, no connected accounts, the app-wide token as given.
struct RadarWorld {
    explicit RadarWorld(shot::ShotContext& ctx, const QString& token)
        : settings(ctx.homeDir + u"/radar.ini"_s)
        , appState(settings, std::make_shared<ShotCredentials>())
        , keychain(data::KeychainService::Options{store, u"app.shot.Pellory"_s, u"app.shot.Former"_s, &settings,
                                                  [](const QString&) {}})
    {
        appState.setVercelToken(token);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        vercel::VercelService::Dependencies deps;
        deps.appState = &appState;
        deps.integrations = integrations.get();
        // Nothing answers here: the shot shows what the client holds.
        deps.baseUrl = QUrl(u"http://127.0.0.1:9/"_s);
        deps.streamBaseUrl = deps.baseUrl;
        service = std::make_unique<vercel::VercelService>(deps);
        DeploymentRadarViewModel::setDefaultDependencies({service.get(), &appState, integrations.get()});
    }

    struct ShotCredentials : CredentialAccess {
        std::optional<QString> load(const QString&) override { return std::nullopt; }
        bool save(const QString&, const QString&) override { return true; }
    };

    Settings settings;
    AppState appState;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    std::unique_ptr<data::IntegrationsService> integrations;
    std::unique_ptr<vercel::VercelService> service;
};

vercel::VercelProject sampleProject(const QByteArray& json)
{
    return json::decode<vercel::VercelProject>(json);
}

QObject* radarScreen(shot::ShotContext& ctx, const char* name)
{
    return inline_(ctx, name, R"qml(
import QtQuick
import Pellory.Design
import Pellory.Deployments
Rectangle {
    color: Theme.hvBackground
    DeploymentRadarView { anchors.fill: parent }
}
)qml");
}

} // namespace

PELLORY_SHOT("deployment-radar", "The Deployment Radar with Vercel projects and tracked deployments")
{
    auto* world = new RadarWorld(ctx, u"shot-token"_s);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QByteArray ago2h = QByteArray::number(now - 2 * 3600 * 1000);
    const QByteArray ago3d = QByteArray::number(now - 3 * 86400 * 1000LL);
    world->service->setProjectsByConnection(
        {{u"legacy"_s,
          {sampleProject(R"({"id":"p1","name":"marketing-web","framework":"nextjs","link":{"repo":"acme/marketing-web"},)"
                         R"("targets":{"production":{"id":"d1","url":"marketing-web.example.test","readyState":"READY","createdAt":)"
                         + ago2h + "}}}"),
           sampleProject(R"({"id":"p2","name":"docs","framework":"astro",)"
                         R"("targets":{"production":{"id":"d2","url":"docs.example.test","readyState":"BUILDING","state":"READY","createdAt":)"
                         + ago3d + "}}}"),
           sampleProject(R"({"id":"p3","name":"admin-dashboard","framework":"vite","link":{"repo":"acme/admin"},)"
                         R"("targets":{"production":{"id":"d3","url":"https://admin.example.test/login","readyState":"ERROR","createdAt":)"
                         + ago3d + "}}}"),
           sampleProject(R"({"id":"p4","name":"playground"})")}}});
    world->service->setCurrentUser(json::decode<vercel::VercelUser>(QByteArray(R"({"name":"Acme Deploy Bot"})")));
    world->service->setIsConnected(true);
    serviceWith(ctx, sampleDeployments().mid(0, 3));
    return radarScreen(ctx, "deployment-radar");
}

PELLORY_SHOT("deployment-radar-token", "The Deployment Radar before Vercel is set up: the token entry")
{
    new RadarWorld(ctx, QString());
    serviceWith(ctx, {});
    return radarScreen(ctx, "deployment-radar-token");
}
