// Deployment monitoring for pellory-shot: the deployment cards, the two
// dashboard cards and the Deployment Radar.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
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
