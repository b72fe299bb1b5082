// Screens of the Vercel management tabs and the project detail view for
// pellory-shot: a client over a loopback stand-in that answers each path with
// a scripted body, two connected accounts and a handful of projects.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/vercel/VercelService.h"
#include "integrations/vercel/project/VercelProjectDetailModels.h"
#include "integrations/vercel/tabs/VercelAnalyticsTabModel.h"
#include "integrations/vercel/tabs/VercelDeploymentsTabModel.h"
#include "integrations/vercel/tabs/VercelDomainsTabModel.h"
#include "integrations/vercel/tabs/VercelEnvVarsTabModel.h"
#include "state/AppState.h"

#include <QDateTime>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

using namespace pellory;
using namespace pellory::vercel;
using shot::ShotContext;

namespace {

// Answers each request with the body scripted for its method and path.
class TabsVercel : public QTcpServer {
public:
    QHash<QByteArray, std::pair<int, QByteArray>> answers; // "GET /v6/deployments", or with "?projectId=<id>"
    // Every second request to a key answers this instead (the previous period).
    QHash<QByteArray, std::pair<int, QByteArray>> alternates;
    QHash<QByteArray, int> hits;

    TabsVercel()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QList<QByteArray> head = socket->readAll().split(' ');
                    QByteArray key = head.value(0) + ' ' + head.value(1).split('?').value(0);
                    const QByteArray withProject = key + '?' + head.value(1).split('?').value(1).split('&').value(0);
                    if (answers.contains(withProject))
                        key = withProject;
                    auto found = answers.constFind(key);
                    if (alternates.contains(key) && hits[key]++ % 2 == 1)
                        found = alternates.constFind(key);
                    const int status = found == answers.constEnd() ? 404 : found->first;
                    const QByteArray body = found == answers.constEnd() ? QByteArray(R"({"error":{"message":"Not found"}})") : found->second;
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\n"
                                  "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    [[nodiscard]] QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }
};

class NoCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};

qint64 minutesAgo(double minutes)
{
    return QDateTime::currentMSecsSinceEpoch() - qint64(minutes * 60000.0);
}

QByteArray deploymentJson(const char* id, const char* name, const char* state, double minutes, const char* branch,
                          const char* message, const char* creator, double buildSeconds = 0)
{
    const qint64 created = minutesAgo(minutes);
    QByteArray out = QByteArray(R"({"uid":")") + id + R"(","name":")" + name + R"(","url":")" + id + R"(.vercel.app","readyState":")"
        + state + R"(","target":"production","createdAt":)" + QByteArray::number(created) + R"(,"meta":{"githubCommitRef":")"
        + branch + R"(","githubCommitMessage":")" + message + R"("},"creator":{"username":")" + creator + "\"}";
    if (buildSeconds > 0)
        out += R"(,"buildingAt":)" + QByteArray::number(created + 4000) + R"(,"ready":)"
            + QByteArray::number(created + 4000 + qint64(buildSeconds * 1000));
    return out + '}';
}

VercelProject project(const char* id, const char* name, const char* framework, double updatedMinutesAgo,
                      std::optional<const char*> productionState, const char* repo)
{
    VercelProject p;
    p.id = QString::fromLatin1(id);
    p.name = QString::fromLatin1(name);
    p.framework = QString::fromLatin1(framework);
    p.updatedAt = double(minutesAgo(updatedMinutesAgo));
    if (productionState) {
        VercelDeployment d;
        d.id = p.id + QStringLiteral("_prod");
        d.name = p.name;
        d.readyState = QString::fromLatin1(*productionState);
        d.target = QStringLiteral("production");
        d.url = p.name + QStringLiteral(".vercel.app");
        d.createdAt = double(minutesAgo(updatedMinutesAgo + 3));
        d.meta = QMap<QString, QString>{{QStringLiteral("githubCommitRef"), QStringLiteral("main")}};
        p.targets = QMap<QString, VercelDeployment>{{QStringLiteral("production"), d}};
    }
    if (repo)
        p.link = VercelProjectLink{QStringLiteral("github"), QString::fromLatin1(repo), QStringLiteral("acme"), 4242};
    return p;
}

struct TabsWorld {
    explicit TabsWorld(ShotContext& ctx)
        : settings(ctx.homeDir + QStringLiteral("/pellory.ini"))
        , appState(settings, std::make_shared<NoCredentials>())
        , keychain(data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"), QStringLiteral("app.shot.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        for (const auto& [id, label] : QList<std::pair<QString, QString>>{{QStringLiteral("acc-work"), QStringLiteral("Acme Work")},
                                                                          {QStringLiteral("acc-home"), QStringLiteral("Side Projects")}}) {
            data::IntegrationConnection c;
            c.id = id;
            c.type = data::IntegrationType::vercel;
            c.displayName = QStringLiteral("Vercel");
            c.label = label;
            c.isConnected = true;
            c.status = data::IntegrationStatus::connected;
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.") + id + QStringLiteral(".apiToken"), "vcp_shot");
            stored.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), stored);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        service = std::make_unique<VercelService>(
            VercelService::Dependencies{&appState, integrations.get(), &errors, server.base(), server.base()});
        service->setProjectsByConnection(
            {{QStringLiteral("acc-work"),
              {project("prj_web", "storefront", "nextjs", 5, "READY", "storefront"),
               project("prj_api", "orders-api", "express", 30, "ERROR", "orders-service"),
               project("prj_docs", "docs", "nuxt", 90, "BUILDING", "docs-site")}},
             {QStringLiteral("acc-home"),
              {project("prj_blog", "blog", "hugo", 60, "READY", nullptr), project("prj_lab", "lab", "vite", 4000, std::nullopt, nullptr)}}});
        service->setIsConnected(true);

        server.answers.insert("GET /v6/deployments", {200, "{\"deployments\":["
            + deploymentJson("dpl_9fA2kLmN4qRs", "storefront", "READY", 12, "main", "Tighten checkout validation", "ada", 41) + ","
            + deploymentJson("dpl_5kL1mN2oP3qR", "docs", "BUILDING", 2, "docs/rollout", "Add rollout guide", "grace") + ","
            + deploymentJson("dpl_3bC7dEfG8hIj", "orders-api", "ERROR", 48, "payments-v5", "Bump payment SDK to v5", "linus", 73) + ","
            + deploymentJson("dpl_7sT8uV9wX0yZ", "storefront", "READY", 300, "feature/cart", "Cart drawer animation", "ada", 192) + ","
            + deploymentJson("dpl_1aB2cD3eF4gH", "blog", "CANCELED", 600, "main", "New post: cold starts", "margaret") + "]}"});
        server.answers.insert("GET /v9/projects/prj_web/env", {200, R"({"envs":[
            {"id":"e1","key":"DATABASE_URL","type":"encrypted","value":"postgres://x","target":["production","preview"]},
            {"id":"e2","key":"NEXT_PUBLIC_SITE","type":"plain","value":"https://acme.shop","target":["production"]},
            {"id":"e3","key":"NEXT_PUBLIC_PREVIEW_BANNER","type":"plain","value":"on","target":["preview","development"]},
            {"id":"e4","key":"STRIPE_KEY","type":"secret","target":["production"]},
            {"id":"e5","key":"LOG_LEVEL","type":"plain"}]})"});
        server.answers.insert("GET /v9/projects/prj_web/domains", {200, R"({"domains":[
            {"name":"acme.shop","verified":true},{"name":"www.acme.shop","verified":true,"redirect":"acme.shop"},
            {"name":"beta.acme.shop","verified":false},{"name":"shop.acme.dev"}]})"});
        server.answers.insert("GET /v1/web-analytics/timeseries?projectId=prj_web", {200, R"({"points":[
            {"date":1,"lcp":2310,"fcp":1320,"cls":0.042,"tbt":180,"inp":140,"pageviews":1840},
            {"date":2,"lcp":2480,"fcp":1410,"cls":0.061,"tbt":240,"inp":180,"pageviews":2215},
            {"date":3,"lcp":2190,"fcp":1250,"cls":0.038,"tbt":150,"inp":120,"pageviews":1990}]})"});
        server.alternates.insert("GET /v1/web-analytics/timeseries?projectId=prj_web", {200, R"({"data":[
            {"date":0,"lcp":2600,"fcp":1200,"cls":0.05,"tbt":260,"inp":150}]})"});
        server.answers.insert("GET /v1/web-analytics/timeseries?projectId=prj_api",
                              {402, R"({"error":{"message":"Payment required"}})"});
        QList<VercelDeployment> recent;
        const double builds[] = {62, 48, 75, 131, 95, 58, 184, 77, 66, 102};
        for (int i = 0; i < 10; ++i) {
            VercelDeployment d;
            d.id = QStringLiteral("b%1").arg(i);
            d.createdAt = double(minutesAgo((10 - i) * 600.0));
            d.buildingAt = *d.createdAt + 3000;
            d.ready = *d.buildingAt + builds[i] * 1000;
            recent.append(d);
        }
        service->setCachedAllDeployments(recent);
        server.answers.insert("GET /v6/deployments?projectId=prj_web", {200, "{\"deployments\":["
            + deploymentJson("dpl_new0000001", "storefront", "BUILDING", 1, "main", "Speed up product grid", "ada") + ","
            + deploymentJson("dpl_9fA2kLmN4qRs", "storefront", "READY", 12, "main", "Tighten checkout validation", "ada", 41) + ","
            + deploymentJson("dpl_prev0000001", "storefront", "CANCELED", 40, "feature/cart", "Cart drawer animation", "grace") + ","
            + deploymentJson("dpl_err00000001", "storefront", "ERROR", 400, "main", "Upgrade runtime", "linus") + "]}"});
    }

    TabsVercel server;
    Settings settings;
    AppState appState;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    std::unique_ptr<data::IntegrationsService> integrations;
    ErrorNotificationService errors;
    std::unique_ptr<VercelService> service;
};

TabsWorld& world(ShotContext& ctx)
{
    static TabsWorld* instance = new TabsWorld(ctx);
    return *instance;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QObject* tab(ShotContext& ctx, const char* file, const QString& connectionId = QStringLiteral("acc-work"))
{
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Vercel/%1.qml").arg(QLatin1String(file)),
                           {{QStringLiteral("connectionId"), connectionId},
                            {QStringLiteral("service"), QVariant::fromValue(world(ctx).service.get())}});
}

template <class Model>
Model* modelOf(QObject* view)
{
    return view ? qobject_cast<Model*>(view->property("viewModel").value<QObject*>()) : nullptr;
}

} // namespace

PELLORY_SHOT("vercel-deployments-tab", "The account's deployments with one row open")
{
    QObject* view = tab(ctx, "tabs/VercelDeploymentsTabView");
    settle(500);
    if (auto* model = modelOf<VercelDeploymentsTabModel>(view)) {
        model->setDateRange(QStringLiteral("30d"));
        model->toggleExpanded(QStringLiteral("dpl_3bC7dEfG8hIj"));
    }
    settle(100);
    return view;
}

PELLORY_SHOT("vercel-redeploy-confirm", "The redeploy confirmation naming the deployment, its branch and production")
{
    QObject* view = tab(ctx, "tabs/VercelDeploymentsTabView");
    settle(500);
    if (auto* model = modelOf<VercelDeploymentsTabModel>(view)) {
        model->toggleExpanded(QStringLiteral("dpl_9fA2kLmN4qRs"));
        model->requestRedeploy(QStringLiteral("dpl_9fA2kLmN4qRs"));
    }
    settle(300);
    return view;
}

PELLORY_SHOT("vercel-env-tab", "A project's environment variables with secrets masked")
{
    QObject* view = tab(ctx, "tabs/VercelEnvVarsTabView");
    settle(500);
    return view;
}

PELLORY_SHOT("vercel-env-add", "The add-variable form, marked secret, over the Env Vars tab")
{
    QObject* view = tab(ctx, "tabs/VercelEnvVarsTabView");
    settle(500);
    if (auto* model = modelOf<VercelEnvVarsTabModel>(view)) {
        model->setNewKey(QStringLiteral("SENTRY_DSN"));
        model->setNewValue(QStringLiteral("https://key@o1.ingest.sentry.io/2"));
        model->setNewIsSecret(true);
        model->setTarget(QStringLiteral("development"), false);
        model->setShowAddSheet(true);
    }
    settle(300);
    return view;
}

PELLORY_SHOT("vercel-env-edit", "Editing a secret variable: the field starts empty and Save waits")
{
    QObject* view = tab(ctx, "tabs/VercelEnvVarsTabView");
    settle(500);
    if (auto* model = modelOf<VercelEnvVarsTabModel>(view))
        model->startEdit(QStringLiteral("e4"));
    settle(300);
    return view;
}

PELLORY_SHOT("vercel-domains-tab", "A project's domains with verification state, redirect and Verify")
{
    QObject* view = tab(ctx, "tabs/VercelDomainsTabView");
    settle(500);
    return view;
}

PELLORY_SHOT("vercel-domains-add", "The add-domain sheet over the Domains tab")
{
    QObject* view = tab(ctx, "tabs/VercelDomainsTabView");
    settle(500);
    if (auto* model = modelOf<VercelDomainsTabModel>(view)) {
        model->setNewDomainName(QStringLiteral("shop.acme.com"));
        model->setShowAddDomain(true);
    }
    settle(300);
    return view;
}

PELLORY_SHOT("vercel-analytics-tab", "Core Web Vitals against the previous week, pageviews and build times")
{
    QObject* view = tab(ctx, "tabs/VercelAnalyticsTab");
    settle(700);
    return view;
}

PELLORY_SHOT("vercel-analytics-unavailable", "Web analytics refused for the project's plan")
{
    QObject* view = tab(ctx, "tabs/VercelAnalyticsTab");
    if (auto* model = modelOf<VercelAnalyticsTabModel>(view))
        model->selectProject(QStringLiteral("prj_api"));
    settle(500);
    return view;
}

PELLORY_SHOT("vercel-projects-tab", "Every connected account's projects with status chips and search")
{
    return tab(ctx, "tabs/VercelProjectsTab");
}

namespace {

QObject* projectDetail(ShotContext& ctx, const QString& tab)
{
    TabsWorld& w = world(ctx);
    auto* model = new VercelProjectViewModel;
    model->setService(w.service.get());
    model->setProject(w.service->allProjects().first());
    model->setSelectedTab(tab);
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Vercel/project/VercelProjectDetailView.qml"),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue(model)}});
    if (view)
        model->setParent(view);
    settle(500);
    return view;
}

} // namespace

PELLORY_SHOT("vercel-project-detail-deployments", "A project's detail view on its deployments")
{
    return projectDetail(ctx, QStringLiteral("Deployments"));
}

PELLORY_SHOT("vercel-project-detail-env", "A project's detail view on its variables, secrets masked")
{
    return projectDetail(ctx, QStringLiteral("Env Vars"));
}

PELLORY_SHOT("vercel-project-detail-domains", "A project's detail view on its domains")
{
    return projectDetail(ctx, QStringLiteral("Domains"));
}

PELLORY_SHOT("vercel-project-add-variable", "The add-variable sheet of a project's detail view")
{
    QObject* view = projectDetail(ctx, QStringLiteral("Env Vars"));
    // The tab's model is owned by the QML engine, so it is found through the loader's item.
    if (view)
        if (auto* loader = view->findChild<QQuickItem*>(QStringLiteral("tabContent")))
            if (QObject* item = loader->property("item").value<QObject*>())
                if (auto* tab = qobject_cast<VercelProjectEnvVarsModel*>(item->property("viewModel").value<QObject*>()))
                    tab->setShowAddSheet(true);
    settle(300);
    return view;
}
