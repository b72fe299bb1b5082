// Screens of the dashboard for pellory-shot: the screen in its modes and the
// cards the dashboard itself draws.
#include "../ShotRegistry.h"

#include "support/GoogleSignInStandIn.h"
#include "state/AppState.h"
#include "core/settings/Settings.h"
#include "dashboard/DashboardScreenModel.h"
#include "dashboard/DashboardServices.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/drive/GoogleDriveService.h"
#include "engine/client/EngineConnection.h"

#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace pellory;
using namespace pellory::dashboard;
using pellory::shot::ShotContext;

namespace {

class MemoryCredentials : public CredentialAccess {
public:
    std::optional<QString> load(const QString&) override { return std::nullopt; }
    bool save(const QString&, const QString&) override { return true; }
};


// The services of one screenshot, alive until the tool exits.
struct ShotWorld {
    explicit ShotWorld(const QString& home)
        : settings(home + QStringLiteral("/dashboard-shot.ini"))
        , appState(settings, std::make_shared<MemoryCredentials>())
        , layouts(settings)
        , engine(engine::EngineConnection::create())
        // No base address: every request fails at once, so the screenshots never leave the machine.
        , github({&appState, nullptr, QUrl()})
        , vercel({&appState, nullptr, nullptr, QUrl(), QUrl()})
    {
        DashboardServices services;
        services.appState = &appState;
        services.engine = engine.get();
        services.github = &github;
        services.fetchTasks = []() -> QCoro::Task<QList<data::HVTask>> { co_return QList<data::HVTask>{}; };
        services.projects = &projects;
        services.cost = &cost;
        services.deployments = &deployments;
        services.vercel = &vercel;
        services.integrations = &integrations;
        services.layouts = &layouts;
        services.drive = &drive;
        services.googleAuth = &googleAuth.service;
        services.makeCronJobs = [] { return std::make_unique<placeholder::CronJobsStandIn>(); };
        services.connectionsOfType = [this](data::IntegrationType type) {
            QList<data::IntegrationConnection> found;
            for (const data::IntegrationConnection& connection : connections)
                if (connection.type == type)
                    found.append(connection);
            return found;
        };
        DashboardServices::setCurrent(services);
    }

    void connectEverything()
    {
        appState.setGithubToken(QStringLiteral("shot-token"));
        appState.setGithubUsername(QStringLiteral("octocat"));
        appState.setEngineConnected(true);
        integrations.setConnected(QStringLiteral("vercel"), true);
        integrations.setConnected(QStringLiteral("googleWorkspace"), true);
        googleAuth.setAuthenticated(true);
        drive.setLastSyncDateForPreview(QDateTime::currentDateTimeUtc());
    }

    void sampleFiles()
    {
        const QDateTime now = QDateTime::currentDateTime();
        auto file = [](const char* id, const char* name, const char* mime, const QDateTime& modified) {
            google::DriveFile made;
            made.id = QString::fromLatin1(id);
            made.name = QString::fromUtf8(name);
            made.mimeType = QString::fromLatin1(mime);
            made.webViewLink = QStringLiteral("https://drive.example.test/%1").arg(QString::fromLatin1(id));
            made.modifiedTime = modified;
            return made;
        };
        QList<google::DriveFile> files{
            file("1", "Q3 roadmap", "application/vnd.google-apps.document", now.addSecs(-25 * 60)),
            file("2", "Release checklist", "application/vnd.google-apps.spreadsheet", now.addSecs(-3 * 3600)),
            file("3", "Architecture review", "application/vnd.google-apps.presentation", now.addDays(-2)),
            file("4", "Invoice 2031.pdf", "application/pdf", now.addDays(-4)),
            file("5", "Launch screenshots", "image/png", now.addDays(-6)),
            file("6", "Onboarding notes", "application/vnd.google-apps.document", now.addDays(-12)),
        };
        for (int i = 0; i < 11; ++i)
            files.append(file(qPrintable(QStringLiteral("old%1").arg(i)), qPrintable(QStringLiteral("Archive %1").arg(i + 1)),
                              "application/zip", now.addDays(-20 - i)));
        drive.setRecentFiles(files);
    }

    Settings settings;
    AppState appState;
    DashboardLayoutStore layouts;
    std::shared_ptr<engine::EngineConnection> engine;
    github::GitHubService github;
    pellory::projects::ProjectStore projects;
    placeholder::AgentCostStandIn cost;
    pellory::deployments::DeploymentService deployments{{&settings, nullptr, {}, pellory::deployments::DeploymentService::defaultPollInterval,
                                                http::Pipeline::defaultTimeout, false}};
    vercel::VercelService vercel;
    placeholder::IntegrationConnectionsStandIn integrations;
    // No network here: every Drive load fails before it is sent.
    static google::GoogleDriveService::Dependencies offlineDrive()
    {
        google::GoogleDriveService::Dependencies deps;
        deps.accessToken = []() -> QCoro::Task<QString> {
            throw google::GoogleAuthError(google::GoogleAuthError::Kind::notAuthenticated);
            co_return QString();
        };
        deps.isAuthenticated = [] { return false; };
        deps.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
        return deps;
    }
    google::GoogleDriveService drive{offlineDrive()};
    test::GoogleSignInStandIn googleAuth;
    QList<data::IntegrationConnection> connections;
};

ShotWorld& world(ShotContext& ctx)
{
    static std::unique_ptr<ShotWorld> instance;
    if (!instance)
        instance = std::make_unique<ShotWorld>(ctx.homeDir);
    return *instance;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QObject* dashboardScreen(ShotContext& ctx)
{
    return pellory::shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"));
}

DashboardScreenModel* screenModelOf(QObject* view)
{
    return view ? view->property("screenModel").value<DashboardScreenModel*>() : nullptr;
}

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A plain page holding one card at a fixed size.
QObject* cardPage(ShotContext& ctx, const QString& card, QSize cardSize)
{
    QQmlComponent component(ctx.engine);
    component.setData(QStringLiteral(R"(import QtQuick
import Pellory.Design
import Pellory.Dashboard
Rectangle {
    color: Theme.hvBackground
    Item {
        anchors.centerIn: parent
        width: %1; height: %2
        %3
    }
})").arg(cardSize.width()).arg(cardSize.height()).arg(card).toUtf8(), QUrl(QStringLiteral("qrc:/shot/CardPage.qml")));
    QObject* object = component.create();
    if (!object)
        qWarning().noquote() << component.errorString();
    return object;
}

} // namespace

PELLORY_SHOT("dashboard", "The dashboard in normal mode: header, pills, card grid and the quick-action button")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    shotWorld.sampleFiles();
    return dashboardScreen(ctx);
}

PELLORY_SHOT("dashboard-edit", "The dashboard in edit mode: toolbar, builder canvas with a selection, palette")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    shotWorld.sampleFiles();
    shotWorld.layouts.addLayout(DashboardLayout::presets().first(), QStringLiteral("Release Week"));
    QObject* view = dashboardScreen(ctx);
    if (DashboardScreenModel* model = screenModelOf(view)) {
        model->enterEditMode();
        if (model->builder()) {
            model->builder()->addComponentById(QStringLiteral("sentry-error-badge"));
            model->builder()->selectItem(model->builder()->editingLayout().items.at(1).id);
        }
    }
    return view;
}

PELLORY_SHOT("dashboard-fab", "The dashboard with the quick-action button unfolded")
{
    world(ctx).connectEverything();
    QObject* view = dashboardScreen(ctx);
    if (auto* item = qobject_cast<QQuickItem*>(view))
        if (QQuickItem* fab = findItem(item, QStringLiteral("fab")))
            fab->setProperty("isExpanded", true);
    settle(600);
    return view;
}

PELLORY_SHOT("dashboard-end", "The dashboard scrolled to its last row, clear of the quick-action button")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    shotWorld.sampleFiles();
    QObject* view = dashboardScreen(ctx);
    QTimer::singleShot(200, view, [view] {
        auto* item = qobject_cast<QQuickItem*>(view);
        QQuickItem* scroller = item ? findItem(item, QStringLiteral("cardScroller")) : nullptr;
        if (scroller)
            scroller->setProperty("contentY", std::max(0.0, scroller->property("contentHeight").toReal() - scroller->height()));
    });
    return view;
}

PELLORY_SHOT("card-drive-edit", "The Drive activity card on the builder canvas in edit mode, beside a badge and a pending card")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    shotWorld.sampleFiles();
    shotWorld.layouts.addLayout(DashboardLayout::presets().first(), QStringLiteral("Drive"));
    QObject* view = dashboardScreen(ctx);
    if (DashboardScreenModel* model = screenModelOf(view)) {
        model->enterEditMode();
        if (auto* builder = model->builder()) {
            builder->clearAll();
            for (const char* id : {"engine-health-badge", "github-pr-badge", "drive-activity-widget", "stripe-balance-card"})
                builder->addComponentById(QString::fromLatin1(id));
            builder->setShowPalette(false);
        }
    }
    return view;
}

PELLORY_SHOT("dashboard-layout-menu", "The dashboard's layout menu open, with a saved dashboard and the New Dashboard submenu")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    const DashboardLayout saved = shotWorld.layouts.addLayout(DashboardLayout::presets().first(), QStringLiteral("Release Week"));
    shotWorld.layouts.setActiveLayoutId(saved.id);
    QObject* view = dashboardScreen(ctx);
    QTimer::singleShot(0, view, [view] {
        auto* item = qobject_cast<QQuickItem*>(view);
        QObject* header = item ? item->findChild<QObject*>(QStringLiteral("dashboardHeader")) : nullptr;
        if (!header)
            return;
        QMetaObject::invokeMethod(header, "openLayoutMenu");
        if (auto* submenu = header->property("newDashboardMenu").value<QObject*>())
            QMetaObject::invokeMethod(submenu, "open");
    });
    return view;
}

PELLORY_SHOT("card-unknown", "The Unknown Component placeholder beside a card that is not built yet")
{
    world(ctx);
    return cardPage(ctx, QStringLiteral(R"(Row {
            anchors.fill: parent
            spacing: 16
            CardHost { width: 320; height: 240; componentId: "Vercel-Status-Badge" }
            CardHost { width: 320; height: 240; componentId: "stripe-balance-card" }
        })"), QSize(656, 240));
}

PELLORY_SHOT("card-drive-loading", "The Drive activity card while Drive synchronises")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    shotWorld.drive.setIsLoading(true);
    return cardPage(ctx, QStringLiteral("DriveActivityWidget { anchors.fill: parent }"), QSize(420, 360));
}

PELLORY_SHOT("card-drive-empty", "The Drive activity card without recent files")
{
    world(ctx).connectEverything();
    return cardPage(ctx, QStringLiteral("DriveActivityWidget { anchors.fill: parent }"), QSize(420, 360));
}

PELLORY_SHOT("card-drive-error", "The Drive activity card after a failed load")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    // The load fails at once and leaves the labelled sample set.
    auto load = shotWorld.drive.loadRecentFiles();
    return cardPage(ctx, QStringLiteral("DriveActivityWidget { anchors.fill: parent }"), QSize(420, 360));
}

PELLORY_SHOT("card-drive-files", "The Drive activity card listing files under Today, This Week and Earlier")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    shotWorld.sampleFiles();
    return cardPage(ctx, QStringLiteral("DriveActivityWidget { anchors.fill: parent }"), QSize(420, 560));
}

PELLORY_SHOT("card-drive-not-connected", "The Drive activity card while Google Workspace is not connected")
{
    world(ctx);
    return cardPage(ctx, QStringLiteral("DriveActivityWidget { anchors.fill: parent }"), QSize(420, 360));
}

namespace {

// The dashboard in edit mode on a saved copy of Command Center.
DashboardScreenModel* openBuilderOnCopy(ShotWorld& shotWorld, QObject* view, const QString& name)
{
    DashboardScreenModel* model = screenModelOf(view);
    if (!model)
        return nullptr;
    const DashboardLayout copy = shotWorld.layouts.addLayout(DashboardLayout::presets().first(), name);
    Q_UNUSED(copy);
    model->enterEditMode();
    return model->builder() ? model : nullptr;
}

// Sheets open once the window shows.
void openSheetLater(QObject* view, DashboardScreenModel* model, const char* flag)
{
    QTimer::singleShot(0, view, [model, flag] { model->setProperty(flag, true); });
}

QString itemIdOf(const DashboardBuilderViewModel& builder, const QString& componentId)
{
    for (const DashboardLayoutItem& item : builder.editingLayout().items)
        if (item.componentId == componentId)
            return item.id;
    return {};
}

} // namespace

PELLORY_SHOT("dashboard-command-center", "The dashboard showing the Command Center preset on the twelve-column grid")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    shotWorld.layouts.setActive(QStringLiteral("preset-command-center"));
    return dashboardScreen(ctx);
}

PELLORY_SHOT("builder", "The layout builder: canvas with headers, a selected card, the append area, row shortcuts and the palette")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    QObject* view = dashboardScreen(ctx);
    if (DashboardScreenModel* model = openBuilderOnCopy(shotWorld, view, QStringLiteral("Release Week"))) {
        DashboardBuilderViewModel* builder = model->builder();
        builder->selectItem(itemIdOf(*builder, QStringLiteral("integration-health-card")));
        builder->setSearchText(QStringLiteral("deploy"));
    }
    return view;
}

PELLORY_SHOT("builder-empty", "The builder after every card was removed: preset chips and the row shortcuts")
{
    auto& shotWorld = world(ctx);
    shotWorld.connectEverything();
    QObject* view = dashboardScreen(ctx);
    if (DashboardScreenModel* model = openBuilderOnCopy(shotWorld, view, QStringLiteral("Scratch")))
        model->builder()->clearAll();
    return view;
}

PELLORY_SHOT("builder-preset-picker", "The builder's preset picker with the composition of every preset")
{
    auto& shotWorld = world(ctx);
    QObject* view = dashboardScreen(ctx);
    if (DashboardScreenModel* model = openBuilderOnCopy(shotWorld, view, QStringLiteral("Release Week")))
        openSheetLater(view, model, "showPresetPicker");
    return view;
}

PELLORY_SHOT("builder-saved-layouts", "The builder's saved layouts: the active one, others to activate, duplicate or delete")
{
    auto& shotWorld = world(ctx);
    const QList<DashboardLayout>& presets = DashboardLayout::presets();
    shotWorld.layouts.addLayout(presets.at(1), QStringLiteral("On-call"));
    shotWorld.layouts.addLayout(presets.at(4), QStringLiteral("Finance review"));
    QObject* view = dashboardScreen(ctx);
    if (DashboardScreenModel* model = openBuilderOnCopy(shotWorld, view, QStringLiteral("Release Week")))
        openSheetLater(view, model, "showSavedLayouts");
    return view;
}

PELLORY_SHOT("builder-card-config", "The card configuration sheet of a Stripe card: span, connection picker and read-only switch")
{
    auto& shotWorld = world(ctx);
    auto connection = [](const char* id, const char* label) {
        data::IntegrationConnection made;
        made.id = QString::fromLatin1(id);
        made.type = data::IntegrationType::stripe;
        made.displayName = QStringLiteral("Stripe");
        made.label = QString::fromLatin1(label);
        return made;
    };
    shotWorld.connections = {connection("stripe-live", "Live account"), connection("stripe-test", "Test account")};
    QObject* view = dashboardScreen(ctx);
    DashboardScreenModel* model = screenModelOf(view);
    if (model) {
        shotWorld.layouts.addLayout(DashboardLayout::presets().at(4), QStringLiteral("Revenue"));
        model->enterEditMode();
    }
    if (model && model->builder()) {
        DashboardBuilderViewModel* builder = model->builder();
        builder->selectItem(itemIdOf(*builder, QStringLiteral("stripe-invoice-card")));
        openSheetLater(view, model, "showItemConfig");
    }
    return view;
}
