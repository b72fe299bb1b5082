// Screens of the Supabase views for pellory-shot: the storage, functions and
// health tabs and the ten dashboard components, over a real registry whose
// Supabase connection points at loopback fakes, on a pinned clock. Each comes
// connected with data, and in its notice forms.
#include "../ShotRegistry.h"

#include "core/time/Clock.h"
#include "integrations/supabase/SupabaseViews.h"
#include "support/supabase/SupabaseWorld.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using pellory::test::SupabaseWorld;

const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

enum class Form { full, empty, notConnected, noCredentials };

const QByteArray kBuckets = R"([
    {"id":"avatars","name":"avatars","public":true,"file_size_limit":524288,
     "allowed_mime_types":["image/png","image/jpeg","video/mp4","application/pdf","text/plain"],
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-01T10:00:00Z"},
    {"id":"invoices","name":"invoices","public":false,"file_size_limit":1048576,"allowed_mime_types":["application/pdf"],
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-02-14T10:00:00Z"},
    {"id":"exports","name":"exports","public":false,"file_size_limit":null,"allowed_mime_types":null,
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-09T10:00:00Z"}])";

const QByteArray kFunctions = R"([
    {"id":"f1","slug":"send-welcome-email","name":"send-welcome-email","version":12,"status":"ACTIVE",
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-10T10:00:00Z","verify_jwt":true},
    {"id":"f2","slug":"stripe-webhook","name":"stripe-webhook","version":4,"status":"ACTIVE",
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-08T09:00:00Z","verify_jwt":false},
    {"id":"f3","slug":"resize-image","version":7,"status":"REMOVED",
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-02-20T09:00:00Z"},
    {"id":"f4","slug":"nightly-report","name":"Nightly report","version":2,"status":"ACTIVE",
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-09T23:00:00Z","verify_jwt":true},
    {"id":"f5","slug":"geo-lookup","name":"geo-lookup","version":1,"status":"ACTIVE",
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-03-01T09:00:00Z"},
    {"id":"f6","slug":"cleanup","name":"cleanup","version":3,"status":"ACTIVE",
     "created_at":"2026-01-01T00:00:00Z","updated_at":"2026-02-01T09:00:00Z"}])";

const QByteArray kHealth = R"([{"name":"auth","status":"ACTIVE_HEALTHY"},{"name":"rest","status":"ACTIVE_HEALTHY"},
    {"name":"realtime","status":"COMING_UP"},{"name":"storage","status":"ACTIVE_HEALTHY"}])";

// One world per form; each lives until the tool exits.
SupabaseWorld& world(pellory::shot::ShotContext& ctx, Form form)
{
    static const pellory::time::ManualClock clock(kNow);
    static const pellory::time::ClockOverride pinned(clock);
    static std::map<Form, std::unique_ptr<SupabaseWorld>> worlds;
    auto& slot = worlds[form];
    if (!slot) {
        const QString folder = ctx.homeDir + QStringLiteral("/supabase-%1").arg(int(form));
        QDir().mkpath(folder);
        SupabaseWorld::Setup setup;
        setup.connected = form != Form::notConnected;
        setup.serviceRoleKey = setup.managementToken = form != Form::noCredentials;
        slot = std::make_unique<SupabaseWorld>(folder, setup);
        if (form == Form::empty) {
            slot->serveBuckets("[]");
            slot->serveFunctions("[]");
            slot->serveHealth("[]");
            slot->serveTables({});
            slot->serveUserCount(0);
        } else {
            slot->serveBuckets(kBuckets);
            slot->serveFunctions(kFunctions);
            slot->serveHealth(kHealth);
            slot->serveTables({{"orders", 18240}, {"profiles", 1234}, {"audit_log", 402113}, {"tags", 38}});
            slot->serveUserCount(1234);
        }
        for (const char* kind : {"tables", "userCount", "buckets", "functions", "health"})
            slot->load(QString::fromLatin1(kind));
    }
    pellory::supabase::SupabaseViews::setRegistry(&slot->registry());
    return *slot;
}

// Lets the loads a view starts as it appears run to their end, so the
// picture shows the view after them.
void settle(SupabaseWorld& w)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto& r = w.registry();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000
           && (pellory::supabase::SupabaseLoad::runningCount() > 0 || r.isLoadingSupabase() || r.isLoadingSupabaseBuckets() || r.isLoadingSupabaseEdgeFunctions()
               || r.isLoadingSupabaseHealth()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QObject* host(pellory::shot::ShotContext& ctx, Form form, const QString& type, int width, int height)
{
    SupabaseWorld& w = world(ctx, form);
    const QString qml = QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Supabase

Rectangle {
    color: Theme.hvBackground
    %1 { x: 16; y: 16; width: %2; height: %3 }
}
)qml")
                            .arg(type)
                            .arg(width)
                            .arg(height);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(type)));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    settle(w);
    return object;
}

struct Screen {
    const char* name;
    const char* type;
    int width;
    int height;
    const char* what;
};

// The tabs fill a detail screen; cards, widgets and badges keep dashboard sizes.
const Screen kScreens[] = {
    {"supabase-storage-tab", "SupabaseStorageTab", 640, 560, "The storage tab"},
    {"supabase-functions-tab", "SupabaseFunctionsTab", 640, 560, "The edge functions tab"},
    {"supabase-health-tab", "SupabaseHealthTab", 640, 420, "The service health tab"},
    {"supabase-edge-functions-card", "SupabaseEdgeFunctionsCard", 300, 220, "The edge functions card"},
    {"supabase-edge-functions-widget", "SupabaseEdgeFunctionsWidget", 480, 460, "The edge functions widget"},
    {"supabase-project-card", "SupabaseProjectCard", 300, 160, "The project card"},
    {"supabase-status-badge", "SupabaseStatusBadge", 160, 24, "The status badge"},
    {"supabase-row-count-card", "SupabaseRowCountCard", 220, 100, "The row count card"},
    {"supabase-table-browser-widget", "SupabaseTableBrowserWidget", 480, 300, "The table browser widget"},
    {"supabase-service-health-card", "SupabaseServiceHealthCard", 300, 160, "The service health card"},
    {"supabase-storage-card", "SupabaseStorageCard", 300, 200, "The storage card"},
    {"supabase-storage-browser-widget", "SupabaseStorageBrowserWidget", 480, 300, "The storage browser widget"},
    {"supabase-user-count-badge", "SupabaseUserCountBadge", 160, 24, "The user count badge"},
};

// All ten components on one dashboard page, for looking at them side by side.
QObject* page(pellory::shot::ShotContext& ctx, Form form)
{
    SupabaseWorld& w = world(ctx, form);
    static const char* qml = R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

Rectangle {
    color: Theme.hvBackground
    GridLayout {
        anchors.fill: parent
        anchors.margins: 16
        columns: 3
        columnSpacing: 16
        rowSpacing: 16
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 16
            SupabaseStatusBadge {}
            SupabaseUserCountBadge {}
            SupabaseProjectCard { Layout.preferredWidth: 300; Layout.preferredHeight: 150 }
            SupabaseRowCountCard { Layout.preferredWidth: 300; Layout.preferredHeight: 100 }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 16
            SupabaseEdgeFunctionsCard { Layout.preferredWidth: 300; Layout.preferredHeight: 220 }
            SupabaseServiceHealthCard { Layout.preferredWidth: 300; Layout.preferredHeight: 150 }
            SupabaseStorageCard { Layout.preferredWidth: 300; Layout.preferredHeight: 190 }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 16
            SupabaseTableBrowserWidget { Layout.preferredWidth: 560; Layout.preferredHeight: 220 }
            SupabaseStorageBrowserWidget { Layout.preferredWidth: 560; Layout.preferredHeight: 200 }
        }
        SupabaseEdgeFunctionsWidget { Layout.columnSpan: 3; Layout.preferredWidth: 760; Layout.preferredHeight: 300 }
    }
}
)qml";
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml, QUrl(QStringLiteral("qrc:/shot/SupabaseComponents.qml")));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    settle(w);
    return object;
}

const pellory::shot::ShotRegistrar kPage("supabase-components", "All ten Supabase components, connected, with data",
                                         [](pellory::shot::ShotContext& ctx) { return page(ctx, Form::full); });
const pellory::shot::ShotRegistrar kPageOff("supabase-components-not-connected",
                                            "All ten Supabase components while Supabase is not connected",
                                            [](pellory::shot::ShotContext& ctx) { return page(ctx, Form::notConnected); });
const pellory::shot::ShotRegistrar kPageBare("supabase-components-no-key",
                                             "All ten Supabase components without the service_role key or token",
                                             [](pellory::shot::ShotContext& ctx) { return page(ctx, Form::noCredentials); });
const pellory::shot::ShotRegistrar kPageEmpty("supabase-components-empty",
                                              "All ten Supabase components, connected, nothing in the project",
                                              [](pellory::shot::ShotContext& ctx) { return page(ctx, Form::empty); });

// Names and descriptions live as long as the registry that holds their copies.
const bool kRegistered = [] {
    for (const Screen& screen : kScreens) {
        const QString type = QString::fromLatin1(screen.type);
        const bool isTab = type.endsWith(u"Tab");
        const bool needsToken = type.contains(u"Function") || type.contains(u"Health");
        struct Variant {
            const char* suffix;
            Form form;
            const char* note;
        };
        QList<Variant> variants{{"", Form::full, "connected, with data"},
                                {needsToken ? "-no-token" : "-no-key", Form::noCredentials,
                                 needsToken ? "without a Management API token" : "without the service_role key"}};
        if (isTab)
            variants.append({"-empty", Form::empty, "connected, nothing in the project"});
        else
            variants.append({"-not-connected", Form::notConnected, "while Supabase is not connected"});
        // Cards also answer to -no-key, whatever credential they need.
        if (!isTab && needsToken)
            variants.append({"-no-key", Form::noCredentials, "without credentials"});
        for (const Variant& variant : variants) {
            const QByteArray name = QByteArray(screen.name) + variant.suffix;
            const QByteArray description = QByteArray(screen.what) + ", " + variant.note;
            const int width = screen.width;
            const int height = screen.height;
            const Form form = variant.form;
            pellory::shot::ShotRegistrar(name.constData(), description.constData(),
                                         [type, width, height, form](pellory::shot::ShotContext& ctx) {
                                             return host(ctx, form, type, width, height);
                                         });
        }
    }
    return true;
}();

} // namespace
