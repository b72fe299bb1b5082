// Screens of the Supabase screen and the auth widget for pellory-shot: the
// tables tab with its overview and with a chosen table's schema, the auth
// tab with and without the service_role key, and the auth widget in each of
// its forms, over a real registry whose Supabase connection points at a
// loopback fake project, on a pinned clock.
#include "../ShotRegistry.h"

#include "core/time/Clock.h"
#include "integrations/supabase/SupabaseViews.h"
#include "support/supabase/SupabaseWorld.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cstdio>
#include <memory>

namespace {

using pellory::test::SupabaseWorld;

const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

enum class Form { full, keyRequired, notConnected, loading };

QJsonObject column(const char* type, const char* format = nullptr, const char* description = nullptr)
{
    QJsonObject object{{"type", type}};
    if (format)
        object.insert("format", format);
    if (description)
        object.insert("description", description);
    return object;
}

QJsonObject definitions()
{
    return QJsonObject{
        {"orders",
         QJsonObject{{"description", "Orders placed in the shop, one row per checkout."},
                     {"required", QJsonArray{"id", "customer_id", "total_cents"}},
                     {"properties", QJsonObject{{"id", column("string", "uuid")},
                                                {"customer_id", column("string", "uuid", "The buyer's profile")},
                                                {"total_cents", column("integer", nullptr, "Amount in cents")},
                                                {"paid", column("boolean")},
                                                {"tags", column("array")},
                                                {"created_at", column("string", "timestamp with time zone")},
                                                {"note", column("string")}}}}},
        {"profiles", QJsonObject{{"required", QJsonArray{"id"}},
                                 {"properties", QJsonObject{{"id", column("string", "uuid")}, {"email", column("string")},
                                                            {"score", column("number")}}}}},
        {"audit_log", QJsonObject{{"properties", QJsonObject{{"id", column("integer")}, {"event", column("string")}}}}},
        {"tags", QJsonObject{{"properties", QJsonObject{{"name", column("string")}}}}},
    };
}

QByteArray users()
{
    struct U {
        const char* email;
        const char* provider;
        qint64 hoursAgo;
    };
    const U list[] = {{"maren@example.com", "google", 2},   {"idris@example.com", "github", 5},
                      {"tova@example.com", "email", 20},    {"marek@example.com", "google", 30},
                      {"lena@example.com", "apple", 52},    {"oskar@example.com", "google", 75},
                      {nullptr, "email", 100},              {"jun@example.com", "github", 140},
                      {"ana@example.com", "google", 200},   {"bo@example.com", "email", 400},
                      {"cy@example.com", "google", 900},    {"dee@example.com", "email", 1200}};
    QJsonArray array;
    int n = 0;
    for (const U& u : list) {
        QJsonObject object{{"id", QStringLiteral("2b1f0c9e-%1").arg(++n, 4, 10, QLatin1Char('0'))},
                           {"created_at", kNow.addSecs(-u.hoursAgo * 3600).toString(Qt::ISODate)},
                           {"app_metadata", QJsonObject{{"provider", u.provider}}}};
        if (u.email)
            object.insert("email", u.email);
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// One world per form and stage; each lives until the tool exits.
SupabaseWorld& world(pellory::shot::ShotContext& ctx, Form form, bool usersLoaded)
{
    static const pellory::time::ManualClock clock(kNow);
    static const pellory::time::ClockOverride pinned(clock);
    const QString folder = ctx.homeDir + QStringLiteral("/supabase-i40b-%1-%2").arg(int(form)).arg(int(usersLoaded));
    QDir().mkpath(folder);
    SupabaseWorld::Setup setup;
    setup.connected = form != Form::notConnected;
    setup.serviceRoleKey = form != Form::keyRequired;
    auto* w = new SupabaseWorld(folder, setup);
    w->serveSchema(definitions(), {{"orders", 18240}, {"profiles", 1234}, {"audit_log", 402113}, {"tags", 38}});
    w->serveAuthUsers(users(), 1234);
    if (form != Form::notConnected) {
        w->load(QStringLiteral("tables"));
        w->load(QStringLiteral("userCount"));
        if (usersLoaded)
            w->load(QStringLiteral("authUsers"));
    }
    pellory::supabase::SupabaseViews::setRegistry(&w->registry());
    return *w;
}

void settle(SupabaseWorld& w)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto& r = w.registry();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000
           && (pellory::supabase::SupabaseLoad::runningCount() > 0 || r.isLoadingSupabase() || r.isLoadingSupabaseAuth()
               || r.isLoadingSupabaseBuckets() || r.isLoadingSupabaseEdgeFunctions() || r.isLoadingSupabaseHealth()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QObject* host(pellory::shot::ShotContext& ctx, const QString& body, const char* name)
{
    const QString qml = QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Supabase

Rectangle {
    color: Theme.hvBackground
    %1
}
)qml")
                            .arg(body);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

QObject* detail(pellory::shot::ShotContext& ctx, Form form, const char* tab, bool usersLoaded, const char* table)
{
    SupabaseWorld& w = world(ctx, form, usersLoaded);
    QObject* object = host(ctx, QStringLiteral("SupabaseDetailView { anchors.fill: parent; selectedTab: \"%1\" }").arg(QLatin1String(tab)),
                           "SupabaseDetailView");
    settle(w);
    if (table) {
        // As a tap on the row does: the tab keeps a copy of that table's row.
        pellory::supabase::SupabaseViews views(w.registry());
        for (const QVariant& row : views.tables())
            if (row.toMap().value(QStringLiteral("name")).toString() == QLatin1String(table))
                if (QQuickItem* content = findItem(qobject_cast<QQuickItem*>(object), QStringLiteral("tabContent")))
                    if (QObject* tabItem = content->property("item").value<QObject*>())
                        tabItem->setProperty("selectedTable", row);
        settle(w);
    }
    return object;
}

QObject* widget(pellory::shot::ShotContext& ctx, Form form, bool usersLoaded)
{
    SupabaseWorld& w = world(ctx, form, usersLoaded);
    if (form == Form::loading)
        w.authDelay = std::chrono::milliseconds(60000); // the list never arrives while the picture is taken
    QObject* object = host(ctx, QStringLiteral("SupabaseAuthWidget { x: 16; y: 16; width: parent.width - 32; height: parent.height - 32 }"),
                           "SupabaseAuthWidget");
    if (form == Form::loading) {
        pellory::supabase::SupabaseLoad::startLoad(w.registry(), QStringLiteral("authUsers"));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return object;
    }
    settle(w);
    return object;
}

} // namespace

PELLORY_SHOT("supabase-detail-tables", "The Supabase screen on its tables tab with the database overview")
{
    return detail(ctx, Form::full, "tables", false, nullptr);
}

PELLORY_SHOT("supabase-detail-tables-schema", "The Supabase tables tab with the orders table's schema")
{
    return detail(ctx, Form::full, "tables", false, "orders");
}

PELLORY_SHOT("supabase-detail-auth", "The Supabase auth tab with the user list loaded")
{
    return detail(ctx, Form::full, "auth", true, nullptr);
}

PELLORY_SHOT("supabase-detail-auth-total", "The Supabase auth tab with the total only, offering to load the list")
{
    return detail(ctx, Form::full, "auth", false, nullptr);
}

PELLORY_SHOT("supabase-detail-auth-key-required", "The Supabase auth tab without the service_role key")
{
    return detail(ctx, Form::keyRequired, "auth", false, nullptr);
}

PELLORY_SHOT("supabase-auth-widget", "The Supabase auth widget with the provider breakdown")
{
    return widget(ctx, Form::full, true);
}

PELLORY_SHOT("supabase-auth-widget-prompt", "The Supabase auth widget with the total only and the load button")
{
    return widget(ctx, Form::full, false);
}

PELLORY_SHOT("supabase-auth-widget-not-connected", "The Supabase auth widget while Supabase is not connected")
{
    return widget(ctx, Form::notConnected, false);
}

PELLORY_SHOT("supabase-auth-widget-key-required", "The Supabase auth widget without the service_role key")
{
    return widget(ctx, Form::keyRequired, false);
}

PELLORY_SHOT("supabase-auth-widget-loading", "The Supabase auth widget while the user list loads")
{
    return widget(ctx, Form::loading, false);
}
