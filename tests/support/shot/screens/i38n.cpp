// The Netlify dashboard components and screen, for pellory-shot. The client
// loads a small account from the loopback Netlify fake before the component
// appears, so nothing leaves the machine.
#include "../ShotRegistry.h"

#include "core/async/TaskHandle.h"
#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/netlify/NetlifyCardModel.h"
#include "integrations/netlify/NetlifyService.h"
#include "support/FakeNetlify.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

using namespace pellory;
using pellory::shot::ShotContext;
using pellory::test::FakeNetlify;

namespace {

QByteArray ago(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toUtf8();
}

QByteArray published(const QByteArray& id, const QByteArray& state, qint64 secondsAgo, const QByteArray& branch)
{
    return R"("published_deploy":)" + FakeNetlify::deploy(id, state, ago(secondsAgo), R"("branch":")" + branch + '"');
}

// The services of one screenshot, alive until the tool exits.
struct NetlifyShotWorld {
    NetlifyShotWorld(ShotContext& ctx, bool connected)
        : settings(ctx.homeDir + QStringLiteral("/netlify-cards.ini"))
        , keychain(data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"), QStringLiteral("app.shot.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray list;
        if (connected) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("netlify-shot");
            c.type = data::IntegrationType::netlify;
            c.displayName = c.label = QStringLiteral("Netlify");
            c.isConnected = true;
            c.status = data::IntegrationStatus::connected;
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.netlify-shot.apiToken"), "nfp_shot");
            list.append(c.toJson());
            account();
        }
        settings.setValue(QStringLiteral("integrations.v2"), list);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.netlify = fake.server.baseUrl().toString();
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        service = std::make_unique<netlify::NetlifyService>(netlify::NetlifyService::Options{integrations.get(), nullptr, {}});
        netlify::NetlifyCardModel::setService(service.get());
        if (connected) {
            startDetached("shotNetlifyRefresh", service->refreshAll());
            QElapsedTimer timer;
            timer.start();
            while ((service->sites().isEmpty() || service->isLoading()) && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Nothing loads forms or functions; show what the cards do with some.
            QList<netlify::NetlifyForm> forms;
            const char* names[] = {"contact", "newsletter", "beta-signup", "feedback", "support", "careers", "press"};
            qint64 counts[] = {128, 2417, 36, 9, 0, 4, 1};
            for (int i = 0; i < 7; ++i)
                forms.append({QStringLiteral("form-%1").arg(i), QString::fromLatin1(names[i]), counts[i], {}, {}});
            service->setFormsForTest(forms);
            service->setFunctionsForTest({{QStringLiteral("nightly-digest"), true, QStringLiteral("0 3 * * *")},
                                          {QStringLiteral("webhook-relay"), false, std::nullopt},
                                          {QStringLiteral("purge-cache"), true, std::nullopt},
                                          {QStringLiteral("og-image"), false, std::nullopt}});
        }
    }

    void account()
    {
        fake.script("/api/v1/sites", FakeNetlify::json(FakeNetlify::list({
            FakeNetlify::site("s1", "aster-docs", "aster-team", R"("custom_domain":"docs.aster.test",)" + published("p1", "ready", 120, "main")),
            FakeNetlify::site("s2", "aster-marketing", "aster-team", published("p2", "building", 240, "redesign")),
            FakeNetlify::site("s3", "status-page", "aster-team", published("p3", "error", 3 * 86400, "main")),
            FakeNetlify::site("s4", "playground", "aster-team"),
            FakeNetlify::site("s5", "blog", "aster-team", R"("custom_domain":"blog.aster.test",)" + published("p5", "ready", 26 * 3600, "main"))})));
        fake.script("/api/v1/aster-team/builds/status", FakeNetlify::json(FakeNetlify::buildStatus(1, 2)));
        fake.script("/api/v1/accounts/aster-team/bandwidth",
                    FakeNetlify::json(FakeNetlify::bandwidth(Q_INT64_C(82678120448), Q_INT64_C(107374182400),
                                                             R"("period_start_date":"2026-12-01","period_end_date":"2026-12-31")")));
        fake.script("/api/v1/sites/s1/deploys", FakeNetlify::json(FakeNetlify::list({
            FakeNetlify::deploy("d1a", "ready", ago(120), R"("name":"aster-docs","branch":"main","commit_ref":"9f3c2e1a7b6d5c4e3f2a1b0c9d8e7f6a5b4c3d2e","context":"production","deploy_time":42)"),
            FakeNetlify::deploy("d1b", "ready", ago(30 * 3600), R"("name":"aster-docs","branch":"main","deploy_time":39)")})));
        fake.script("/api/v1/sites/s2/deploys", FakeNetlify::json(FakeNetlify::list({
            FakeNetlify::deploy("d2a", "building", ago(240), R"("name":"aster-marketing","branch":"redesign","commit_ref":"4b1d0c9","context":"deploy-preview")"),
            FakeNetlify::deploy("d2b", "enqueued", ago(600), R"("name":"aster-marketing","branch":"copy-fixes")")})));
        fake.script("/api/v1/sites/s3/deploys", FakeNetlify::json(FakeNetlify::list({
            FakeNetlify::deploy("d3a", "error", ago(3 * 86400), R"("name":"status-page","branch":"main","error_message":"Build script returned non-zero exit code: 2")")})));
        fake.script("/api/v1/sites/s4/deploys", FakeNetlify::json("[]"));
        fake.script("/api/v1/sites/s5/deploys", FakeNetlify::json(FakeNetlify::list({
            FakeNetlify::deploy("d5a", "ready", ago(26 * 3600), R"("name":"blog","branch":"main","deploy_time":18)")})));
    }

    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakeNetlify fake;
    std::unique_ptr<data::IntegrationsService> integrations;
    std::unique_ptr<netlify::NetlifyService> service;
};

// The component on the app's background at a dashboard cell's size.
QObject* hosted(ShotContext& ctx, bool connected, const char* type, int width, int height)
{
    new NetlifyShotWorld(ctx, connected); // lives until the tool exits, like the window it feeds
    const QByteArray source = QByteArray("import QtQuick\nimport Pellory.Design\nimport Pellory.Integrations.Netlify\n"
                                         "Rectangle { color: Theme.hvBackground\n  Rectangle { x: 28; y: 28; width: ")
        + QByteArray::number(width + 24) + "; height: " + QByteArray::number(height + 24)
        + "; radius: 12; color: Theme.regularMaterial; border.color: Theme.hairline\n  "
        + type + " { objectName: \"component\"; x: 12; y: 12; width: " + QByteArray::number(width)
        + "; height: " + QByteArray::number(height) + " }\n}\n}\n";
    QQmlComponent component(ctx.engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/netlify-cards-shot.qml")));
    QObject* object = component.create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("netlify-overview-card", "The Netlify overview card: sites, builds, bandwidth bar and newest deploy")
{
    return hosted(ctx, true, "NetlifyOverviewCard", 340, 190);
}
PELLORY_SHOT("netlify-overview-card-not-connected", "The Netlify overview card while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifyOverviewCard", 340, 190);
}
PELLORY_SHOT("netlify-status-badge", "The Netlify status badge, connected")
{
    return hosted(ctx, true, "NetlifyStatusBadge", 120, 28);
}
PELLORY_SHOT("netlify-status-badge-not-connected", "The Netlify status badge while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifyStatusBadge", 120, 28);
}
PELLORY_SHOT("netlify-deploy-card", "The Netlify deploy card: the newest deploy in detail")
{
    return hosted(ctx, true, "NetlifyDeployCard", 340, 150);
}
PELLORY_SHOT("netlify-deploy-card-not-connected", "The Netlify deploy card while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifyDeployCard", 340, 150);
}
PELLORY_SHOT("netlify-deploy-feed", "The Netlify deploy feed widget: every held deploy, newest first")
{
    return hosted(ctx, true, "NetlifyDeployFeedWidget", 400, 360);
}
PELLORY_SHOT("netlify-deploy-feed-not-connected", "The Netlify deploy feed widget while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifyDeployFeedWidget", 400, 360);
}
PELLORY_SHOT("netlify-bandwidth-card", "The Netlify bandwidth card: ring, amounts and period")
{
    return hosted(ctx, true, "NetlifyBandwidthCard", 340, 130);
}
PELLORY_SHOT("netlify-bandwidth-card-not-connected", "The Netlify bandwidth card while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifyBandwidthCard", 340, 130);
}
PELLORY_SHOT("netlify-forms-card", "The Netlify forms card with seven forms held: five rows and +2 more")
{
    return hosted(ctx, true, "NetlifyFormsCard", 340, 210);
}
PELLORY_SHOT("netlify-forms-card-not-connected", "The Netlify forms card while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifyFormsCard", 340, 210);
}
PELLORY_SHOT("netlify-functions-card", "The Netlify functions card, scheduled functions marked")
{
    return hosted(ctx, true, "NetlifyFunctionsCard", 340, 170);
}
PELLORY_SHOT("netlify-functions-card-not-connected", "The Netlify functions card while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifyFunctionsCard", 340, 170);
}
PELLORY_SHOT("netlify-sites-widget", "The Netlify sites widget: every site with its deploy dot and age")
{
    return hosted(ctx, true, "NetlifySitesWidget", 400, 300);
}
PELLORY_SHOT("netlify-sites-widget-not-connected", "The Netlify sites widget while Netlify is not connected")
{
    return hosted(ctx, false, "NetlifySitesWidget", 400, 300);
}
PELLORY_SHOT("netlify-detail", "The Netlify screen of the integrations hub")
{
    new NetlifyShotWorld(ctx, true);
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Integrations/Netlify/NetlifyDetailView.qml"));
}
