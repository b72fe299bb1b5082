// Screens of the Vercel area for pellory-shot: a client over a small loopback
// stand-in that answers the project and build-log reads, two connected accounts
// and a local projects table.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "data/database/DatabaseQueue.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/vercel/VercelAccountViewModels.h"
#include "integrations/vercel/VercelPickerViewModels.h"
#include "integrations/vercel/VercelProjectViewModels.h"
#include "state/AppState.h"

#include <QDateTime>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdlib>
#include <memory>

using namespace pellory;
using namespace pellory::vercel;
using shot::ShotContext;

namespace {

// Answers each request with the body scripted for its path, then closes.
class MiniVercel : public QTcpServer {
public:
    QHash<QByteArray, std::pair<int, QByteArray>> answers;

    MiniVercel()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray head = socket->readAll();
                    QByteArray target = head.split(' ').value(1);
                    const QByteArray path = target.split('?').value(0);
                    const auto found = answers.constFind(path);
                    const int status = found == answers.constEnd() ? 404 : found->first;
                    const QByteArray body = found == answers.constEnd() ? QByteArray("{}") : found->second;
                    // A negative status promises more body than it sends: the connection breaks off.
                    const qsizetype promised = status < 0 ? body.size() + 100 : body.size();
                    socket->write("HTTP/1.1 " + QByteArray::number(std::abs(status)) + " X\r\nContent-Type: application/json\r\n"
                                  "Content-Length: " + QByteArray::number(promised) + "\r\nConnection: close\r\n\r\n" + body);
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

double minutesAgo(double minutes)
{
    return double(QDateTime::currentMSecsSinceEpoch()) - minutes * 60000.0;
}

VercelDeployment deployment(const char* id, const char* name, const char* state, double minutes, const char* message,
                            const char* branch = "main")
{
    VercelDeployment d;
    d.id = QString::fromLatin1(id);
    d.name = QString::fromLatin1(name);
    d.readyState = QString::fromLatin1(state);
    d.target = QStringLiteral("production");
    d.createdAt = minutesAgo(minutes);
    d.url = QString::fromLatin1(name) + QStringLiteral("-git.vercel.app");
    d.meta = QMap<QString, QString>{{QStringLiteral("githubCommitMessage"), QString::fromUtf8(message)},
                                    {QStringLiteral("githubCommitRef"), QString::fromLatin1(branch)}};
    return d;
}

VercelProject project(const char* id, const char* name, const char* framework, double updated,
                      std::optional<VercelDeployment> production, bool linked = true)
{
    VercelProject p;
    p.id = QString::fromLatin1(id);
    p.name = QString::fromLatin1(name);
    p.framework = QString::fromLatin1(framework);
    p.updatedAt = updated;
    if (production)
        p.targets = QMap<QString, VercelDeployment>{{QStringLiteral("production"), *production}};
    if (linked)
        p.link = VercelProjectLink{QStringLiteral("github"), QStringLiteral("acme/") + p.name, QStringLiteral("acme"), 4242};
    return p;
}

struct VercelShotWorld {
    explicit VercelShotWorld(ShotContext& ctx)
        : settings(ctx.homeDir + QStringLiteral("/pellory.ini"))
        , appState(settings, std::make_shared<NoCredentials>())
        , keychain(data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"), QStringLiteral("app.shot.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        const QList<std::pair<QString, QString>> accounts = {{QStringLiteral("acc-work"), QStringLiteral("Acme Work")},
                                                             {QStringLiteral("acc-home"), QStringLiteral("Side Projects")}};
        for (const auto& [id, label] : accounts) {
            data::IntegrationConnection c;
            c.id = id;
            c.type = data::IntegrationType::vercel;
            c.displayName = QStringLiteral("Vercel");
            c.label = label;
            c.isConnected = true;
            c.status = data::IntegrationStatus::connected;
            c.connectedAt = QDateTime(QDate(2026, 3, 14), QTime(10, 0), Qt::UTC);
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.") + id + QStringLiteral(".apiToken"),
                       "vcp_7Hk2mQ9xL4pR8sTa");
            stored.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), stored);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        integrations = std::make_unique<data::IntegrationsService>(std::move(options));
        service = std::make_unique<VercelService>(
            VercelService::Dependencies{&appState, integrations.get(), &errors, server.base(), server.base()});

        const QList<VercelProject> work = {
            project("prj_web", "storefront", "nextjs", minutesAgo(5),
                    deployment("dpl_9fA2kLmN4qRs", "storefront", "READY", 12, "Tighten checkout validation")),
            project("prj_api", "orders-api", "express", minutesAgo(30),
                    deployment("dpl_3bC7dEfG8hIj", "orders-api", "ERROR", 48, "Bump payment SDK to v5")),
            project("prj_docs", "docs", "astro", minutesAgo(90),
                    deployment("dpl_5kL1mN2oP3qR", "docs", "BUILDING", 2, "Add rollout guide")),
            project("prj_admin", "admin-console", "sveltekit", minutesAgo(200),
                    deployment("dpl_7sT8uV9wX0yZ", "admin-console", "READY", 300, "Role editor polish")),
        };
        const QList<VercelProject> home = {
            project("prj_blog", "blog", "hugo", minutesAgo(60),
                    deployment("dpl_1aB2cD3eF4gH", "blog", "READY", 600, "New post: cold starts")),
            project("prj_lab", "lab", "vite", minutesAgo(4000), std::nullopt, false),
        };
        service->setProjectsByConnection({{QStringLiteral("acc-work"), work}, {QStringLiteral("acc-home"), home}});
        service->setTeamIds({{QStringLiteral("acc-work"), QStringLiteral("team_acme")}});
        service->setTeamId(QStringLiteral("team_acme"));
        VercelUser user;
        user.name = QStringLiteral("Ada Lovelace");
        service->setCurrentUser(user);
        service->setIsConnected(true);
        const QList<VercelDeployment> recent = {
            [] { auto d = deployment("a", "x", "READY", 60, ""); d.buildingAt = 0; d.ready = 95'000; return d; }(),
            [] { auto d = deployment("b", "x", "READY", 90, ""); d.buildingAt = 0; d.ready = 67'000; return d; }(),
        };
        service->setCachedAllDeployments(recent);
        service->recomputeDeployStats(recent);

        // The project sheet's reads and the build logs.
        server.answers.insert("/v6/deployments", {200, projectDeployments()});
        server.answers.insert("/v9/projects/prj_web/env", {200, R"({"envs":[
            {"id":"e1","key":"DATABASE_URL","type":"encrypted","value":"postgres://x","target":["production","preview"]},
            {"id":"e2","key":"NEXT_PUBLIC_SITE","type":"plain","value":"https://acme.shop","target":["production"]},
            {"id":"e3","key":"STRIPE_KEY","type":"secret","target":["production"]}]})"});
        server.answers.insert("/v9/projects/prj_web/domains", {200, R"({"domains":[
            {"name":"acme.shop","verified":true},{"name":"www.acme.shop","verified":true,"redirect":"acme.shop"},
            {"name":"beta.acme.shop","verified":false}]})"});
        server.answers.insert("/v3/deployments/dpl_9fA2kLmN4qRs/events", {200, buildLog(false)});
        server.answers.insert("/v3/deployments/dpl_3bC7dEfG8hIj/events", {-200, buildLog(true)});
            }

    static QByteArray projectDeployments()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        auto row = [now](const char* id, const char* state, const char* target, int minutes, const char* branch,
                         const char* message) {
            return QByteArray(R"({"uid":")") + id + R"(","name":"storefront","url":")" + id
                + R"(.vercel.app","readyState":")" + state + R"(","target":)" + target + R"(,"createdAt":)"
                + QByteArray::number(now - qint64(minutes) * 60000) + R"(,"meta":{"githubCommitRef":")" + branch
                + R"(","githubCommitMessage":")" + message + "\"}}";
        };
        return "{\"deployments\":[" + row("dpl_9fA2kLmN4qRs", "READY", "\"production\"", 12, "main", "Tighten checkout validation")
            + "," + row("dpl_prev00000001", "READY", "null", 40, "feature/cart", "Cart drawer animation")
            + "," + row("dpl_6hJ3kL4mN5pQ", "READY", "\"production\"", 180, "main", "Cache product images")
            + "," + row("dpl_err000000001", "ERROR", "\"production\"", 400, "main", "Upgrade runtime") + "]}";
    }

    static QByteArray buildLog(bool failed)
    {
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - 120000;
        QByteArray out;
        const QList<std::pair<const char*, const char*>> lines = {
            {"stdout", "Cloning github.com/acme/storefront (Branch: main, Commit: 9f2c1ab)"},
            {"stdout", "Cloning completed: 812.442ms"},
            {"stdout", "Running \\\"vercel build\\\""},
            {"stdout", "Installing dependencies..."},
            {"stdout", "added 1204 packages in 18s"},
            {"stdout", "Running \\\"npm run build\\\""},
            {"stdout", "> next build"},
            {"stdout", "Creating an optimized production build ..."},
            {"stdout", "Compiled successfully"},
            {"stdout", "Collecting page data ..."},
        };
        int i = 0;
        for (const auto& [type, text] : lines)
            out += R"({"type":")" + QByteArray(type) + R"(","created":)" + QByteArray::number(start + 1500 * i++)
                + R"(,"payload":")" + text + "\"}\n";
        if (failed) {
            out += R"({"type":"stderr","created":)" + QByteArray::number(start + 1500 * i++)
                + R"(,"payload":"Error: Cannot find module 'payment-sdk/v5'"})" "\n";
            out += R"({"type":"stderr","created":)" + QByteArray::number(start + 1500 * i++)
                + R"(,"payload":"Command \"npm run build\" exited with 1"})" "\n";
        } else {
            out += R"({"type":"stdout","created":)" + QByteArray::number(start + 1500 * i++)
                + R"(,"payload":"Build Completed in /vercel/output [41s]"})" "\n";
        }
        return out;
    }

    MiniVercel server;
    Settings settings;
    AppState appState;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    std::unique_ptr<data::IntegrationsService> integrations;
    ErrorNotificationService errors;
    std::unique_ptr<VercelService> service;
};

VercelShotWorld& world(ShotContext& ctx)
{
    // Left for the process to end with: its database thread must not stop after the application.
    static VercelShotWorld* instance = new VercelShotWorld(ctx);
    return *instance;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QObject* view(ShotContext& ctx, const char* file, QObject* model, const QVariantMap& extra = {})
{
    QVariantMap properties = extra;
    properties.insert(QStringLiteral("viewModel"), QVariant::fromValue(model));
    QObject* object = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Vercel/%1.qml").arg(QLatin1String(file)), properties);
    if (object)
        model->setParent(object);
    return object;
}

VercelProject storefront(VercelShotWorld& w)
{
    return w.service->allProjects().first();
}

} // namespace

PELLORY_SHOT("vercel-overview", "The Vercel account overview with figures, recent deployments and two accounts")
{
    VercelShotWorld& w = world(ctx);
    auto* detail = new VercelDetailViewModel;
    detail->setService(w.service.get());
    detail->setProperty("connectionId", QStringLiteral("acc-work"));
    auto* overview = new VercelOverviewViewModel;
    overview->setService(w.service.get());
    auto* settings = new VercelSettingsViewModel;
    settings->setService(w.service.get());
    settings->setConnectionId(QStringLiteral("acc-work"));
    QObject* object = view(ctx, "VercelIntegrationDetailView", detail,
                           {{QStringLiteral("overviewModel"), QVariant::fromValue(overview)},
                            {QStringLiteral("settingsModel"), QVariant::fromValue(settings)},
                            {QStringLiteral("service"), QVariant::fromValue(w.service.get())}});
    if (object) {
        overview->setParent(object);
        settings->setParent(object);
    }
    w.service->stopPolling();
    return object;
}

PELLORY_SHOT("vercel-settings", "The Vercel settings tab of a connected account")
{
    VercelShotWorld& w = world(ctx);
    auto* model = new VercelSettingsViewModel;
    model->setService(w.service.get());
    model->setConnectionId(QStringLiteral("acc-work"));
    return view(ctx, "VercelSettingsTab", model);
}

PELLORY_SHOT("vercel-project-detail", "A Vercel project's deployments with the rollback offered")
{
    VercelShotWorld& w = world(ctx);
    auto* model = new VercelProjectDetailViewModel;
    model->setService(w.service.get());
    model->setProject(storefront(w), QStringLiteral("acc-work"));
    QObject* object = view(ctx, "VercelProjectDetailSheet", model);
    settle(600);
    return object;
}

PELLORY_SHOT("vercel-build-log", "A finished build log")
{
    VercelShotWorld& w = world(ctx);
    auto* model = new VercelBuildLogViewModel;
    model->setService(w.service.get());
    model->setDeployment(*storefront(w).productionDeployment(), QStringLiteral("acc-work"));
    QObject* object = view(ctx, "VercelBuildLogSheet", model);
    settle(600);
    return object;
}

PELLORY_SHOT("vercel-build-log-failed", "A build log with error lines and a stream that failed")
{
    VercelShotWorld& w = world(ctx);
    auto* model = new VercelBuildLogViewModel;
    model->setService(w.service.get());
    VercelDeployment d = *w.service->allProjects().at(1).productionDeployment();
    model->setDeployment(d, QStringLiteral("acc-work"));
    QObject* object = view(ctx, "VercelBuildLogSheet", model);
    settle(600);
    return object;
}

PELLORY_SHOT("vercel-deploy", "The deploy sheet of a project with a git repository")
{
    VercelShotWorld& w = world(ctx);
    auto* model = new VercelDeployViewModel;
    model->setService(w.service.get());
    model->setProject(storefront(w), QStringLiteral("acc-work"));
    model->setBranch(QStringLiteral("release/2.4"));
    return view(ctx, "VercelDeploySheet", model);
}

PELLORY_SHOT("vercel-deploy-no-git", "The deploy sheet of a project without a git repository")
{
    VercelShotWorld& w = world(ctx);
    auto* model = new VercelDeployViewModel;
    model->setService(w.service.get());
    model->setProject(w.service->allProjects().last(), QStringLiteral("acc-home"));
    return view(ctx, "VercelDeploySheet", model);
}

PELLORY_SHOT("vercel-link", "Linking a Vercel project to a local project")
{
    VercelShotWorld& w = world(ctx);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<data::HVProject> locals;
    const QList<std::pair<const char*, const char*>> names = {
        {"p1", "Storefront"}, {"p2", "Orders service"}, {"p3", "Marketing site"}, {"p4", "Design system"}};
    for (qsizetype i = 0; i < names.size(); ++i) {
        data::HVProject p;
        p.id = QString::fromLatin1(names[i].first);
        p.name = QString::fromLatin1(names[i].second);
        p.createdAt = now.addSecs(i);
        p.updatedAt = now;
        p.status = i == 3 ? data::ProjectStatus::paused : data::ProjectStatus::active;
        if (i == 0)
            p.vercelProjectId = QStringLiteral("prj_web");
        if (i == 1)
            p.vercelProjectId = QStringLiteral("prj_api");
        locals.append(p);
    }
    auto* database = new data::HVDatabase(
        data::HVDatabase::Options{ctx.homeDir + QStringLiteral("/state"), &w.settings, 5000, [](const QString&) {}});
    QEventLoop loop;
    bool done = false;
    auto write = [](data::HVDatabase* db, QList<data::HVProject> rows, bool* flag, QEventLoop* l) -> QCoro::Task<> {
        const auto insert = [rows](data::DatabaseConnection& c) {
            // The engine makes this table; the shot has no engine.
            c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS projects (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
                                     "description TEXT, folder_path TEXT, git_enabled INTEGER, source TEXT, remote_url TEXT, "
                                     "created_at TEXT, updated_at TEXT, color_hex TEXT, status TEXT, vercel_project_id TEXT, "
                                     "vercel_connection_id TEXT, railway_project_id TEXT, netlify_project_id TEXT, "
                                     "firebase_project_id TEXT)"));
            for (const data::HVProject& p : rows)
                data::insertRecord(c, p);
            return true;
        };
        co_await db->dbQueue().writeAsync(insert);
        *flag = true;
        l->quit();
    };
    auto task = write(database, locals, &done, &loop);
    if (!done)
        loop.exec();
    auto* model = new VercelLinkViewModel;
    model->setService(w.service.get());
    model->setDatabase(database);
    model->setVercelProject(storefront(w));
    QObject* object = view(ctx, "VercelProjectLinkSheet", model);
    settle(400);
    return object;
}

PELLORY_SHOT("vercel-pins", "Pinning Vercel projects for the deployment radar")
{
    VercelShotWorld& w = world(ctx);
    w.appState.setVercelPinnedProjectIds({QStringLiteral("prj_web"), QStringLiteral("prj_api")});
    auto* model = new VercelSelectorViewModel;
    model->setService(w.service.get());
    return view(ctx, "VercelProjectSelectorSheet", model);
}
