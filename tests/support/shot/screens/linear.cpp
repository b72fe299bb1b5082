// Screens of the Linear integration for pellory-shot: the detail screen and
// every dashboard component, fed by a loopback GraphQL fake through the real
// client, on a pinned clock.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/linear/LinearCards.h"
#include "integrations/linear/LinearService.h"
#include "support/FakeHttpServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

using pellory::test::FakeHttpServer;

const QDateTime kNow(QDate(2024, 3, 14), QTime(15, 0), Qt::UTC);

QString iso(const QDateTime& moment) { return moment.toUTC().toString(Qt::ISODate); }

QByteArray issue(const char* id, const char* title, const char* state, int priority, qint64 dueHours,
                 const char* assignee, int cycle)
{
    const QString due = dueHours == 0 ? QStringLiteral("null") : u'"' + iso(kNow.addSecs(dueHours * 3600)) + u'"';
    return QStringLiteral(R"({"id":"%1","identifier":"%1","title":"%2","priority":%3,"dueDate":%4,
        "url":"https://linear.example/%1","createdAt":"2024-03-01T00:00:00Z","updatedAt":"2024-03-10T00:00:00Z",
        "state":{"name":"%5","type":"started"},"assignee":%6,"cycle":%7})")
        .arg(QLatin1String(id), QLatin1String(title))
        .arg(priority)
        .arg(due, QLatin1String(state))
        .arg(assignee ? QStringLiteral(R"({"name":"%1"})").arg(QLatin1String(assignee)) : QStringLiteral("null"))
        .arg(cycle ? QStringLiteral(R"({"number":%1})").arg(cycle) : QStringLiteral("null"))
        .toUtf8();
}

QByteArray answerFor(const QByteArray& document)
{
    if (document.contains("assignedIssues(")) {
        const QList<QByteArray> nodes{
            issue("ENG-412", "Fix auth token refresh race", "In Progress", 1, 5, "Ada Park", 13),
            issue("ENG-398", "Dashboard load over 3s on slow links", "In Review", 2, 30, "Ada Park", 13),
            issue("ENG-405", "Add dark mode to onboarding", "Todo", 3, 50, "Sam Lee", 13),
            issue("ENG-377", "Integration tests for deploys", "Todo", 4, -20, "Sam Lee", 12),
            issue("ENG-420", "Rate limit the webhook relay", "Backlog", 2, 120, "Noor Aziz", 0),
            issue("ENG-421", "Crash on empty workspace", "Todo", 1, 0, nullptr, 0),
            issue("ENG-388", "Migrate billing exports", "In Progress", 3, 0, "Noor Aziz", 13),
        };
        return R"({"data":{"viewer":{"assignedIssues":{"nodes":[)" + nodes.join(',') +
               R"(],"pageInfo":{"hasNextPage":false}}}}})";
    }
    if (document.contains("team(id:")) {
        return QStringLiteral(R"({"data":{"team":{"cycles":{"nodes":[
            {"id":"c13","number":13,"name":"MCP + Integrations Sprint","startsAt":"%1","endsAt":"%2","completedAt":null,
             "issueCountHistory":[10,12],"completedIssueCountHistory":[2,5]},
            {"id":"c12","number":12,"name":null,"startsAt":"%3","endsAt":"%4","completedAt":"%4",
             "issueCountHistory":[14],"completedIssueCountHistory":[14]},
            {"id":"c14","number":14,"name":"Polish","startsAt":"%2","endsAt":"%5","completedAt":null,
             "issueCountHistory":[6],"completedIssueCountHistory":[0]}]}}}})")
            .arg(iso(kNow.addDays(-7)), iso(kNow.addDays(7)), iso(kNow.addDays(-21)), iso(kNow.addDays(-7)),
                 iso(kNow.addDays(21)))
            .toUtf8();
    }
    if (document.contains("teams(first:"))
        return R"({"data":{"teams":{"nodes":[{"id":"t1","name":"Engineering","key":"ENG","cyclesEnabled":true,"members":{"nodes":[{"id":"u1"}]}}]}}})";
    if (document.contains("projects("))
        return R"({"data":{"projects":{"nodes":[
            {"id":"p1","name":"Integrations hub","progress":0.62,"url":"https://linear.example/p1","state":"started",
             "status":{"type":"started","name":"In Progress","health":"onTrack"},"lead":{"name":"Ada Park"},
             "targetDate":"2024-04-30","teams":{"nodes":[]},"projectMilestones":{"nodes":[]}},
            {"id":"p2","name":"Billing exports","progress":0.35,"url":"https://linear.example/p2","state":"started",
             "status":{"type":"started","name":"In Progress","health":"atRisk"},"lead":{"name":"Noor Aziz"},
             "teams":{"nodes":[]},"projectMilestones":{"nodes":[]}},
            {"id":"p3","name":"Mobile layout","progress":0.18,"url":"https://linear.example/p3","state":"started",
             "status":{"type":"started","name":"In Progress","health":"offTrack"},"lead":null,"targetDate":"2024-03-31",
             "teams":{"nodes":[]},"projectMilestones":{"nodes":[]}}]}}})";
    if (document.contains("notifications(first:"))
        return R"({"data":{"notifications":{"nodes":[]}}})";
    return R"({"data":{"viewer":{"id":"u1","name":"Ada Park","displayName":"ada"}}})";
}

// One world per picture; it lives until the tool exits.
struct ShotWorld {
    explicit ShotWorld(const QString& home, bool connected, bool answering)
        : settings(home + QStringLiteral("/linear-settings.ini"))
        , keychain(pellory::data::KeychainService::Options{store, QStringLiteral("app.shot.Pellory"),
                                                           QStringLiteral("app.shot.Former"), &settings,
                                                           [](const QString&) {}})
    {
        // A client that never hears back keeps its refresh in flight.
        if (answering) {
            server.on("/graphql", [](const FakeHttpServer::Request& request) {
                const QByteArray document =
                    QJsonDocument::fromJson(request.body).object().value(QStringLiteral("query")).toString().toUtf8();
                return FakeHttpServer::Response::json(200, answerFor(document));
            });
        } else {
            server.on("/graphql", FakeHttpServer::Response::never());
        }
        if (connected) {
            pellory::data::IntegrationConnection c;
            c.id = QStringLiteral("0F0F0F0F-0000-0000-0000-000000000013");
            c.type = pellory::data::IntegrationType::linear;
            c.displayName = pellory::data::displayName(c.type);
            c.label = c.displayName;
            c.isConnected = true;
            c.status = pellory::data::IntegrationStatus::connected;
            store->put(QStringLiteral("app.shot.Pellory"), QStringLiteral("integration.") + c.id + QStringLiteral(".apiKey"),
                       "lin_api_shot");
            settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});
        }
        pellory::data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.linear = server.baseUrl().toString();
        registry = std::make_unique<pellory::data::IntegrationsService>(std::move(options));
        linear = std::make_unique<pellory::linear::LinearService>(
            pellory::linear::LinearService::Options{registry.get(), &errors, server.baseUrl()});
        pellory::linear::LinearCards::setService(linear.get());
    }

    // Runs the client's refresh to its end.
    void refresh()
    {
        bool done = false;
        auto task = [](pellory::linear::LinearService* service, bool* finished) -> QCoro::Task<> {
            co_await service->refreshAll();
            *finished = true;
        }(linear.get(), &done);
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::shared_ptr<pellory::data::InMemoryKeychainStore> store = std::make_shared<pellory::data::InMemoryKeychainStore>();
    pellory::Settings settings;
    pellory::data::KeychainService keychain;
    FakeHttpServer server;
    pellory::ErrorNotificationService errors;
    std::unique_ptr<pellory::data::IntegrationsService> registry;
    std::unique_ptr<pellory::linear::LinearService> linear;
};

void pinClock()
{
    static const pellory::time::ManualClock clock(kNow);
    static const pellory::time::ClockOverride pinned(clock);
}

QObject* createText(pellory::shot::ShotContext& ctx, const char* qml, const char* name)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml, QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

const char* kDetail = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

Rectangle {
    property alias selectedTab: screen.selectedTab
    width: 640; height: 480
    color: Theme.sheetBackground
    LinearDetailView { id: screen; anchors.fill: parent }
}
)qml";

// All seventeen components on one dashboard page of 1280 by 800.
const char* kCards = R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

Rectangle {
    width: 1280; height: 800
    color: Theme.hvBackground

    component Cell: Item {
        property real rowHeight: 220
        default property alias body: holder.data
        Layout.fillWidth: true
        Layout.preferredWidth: 230
        Layout.preferredHeight: rowHeight
        Layout.alignment: Qt.AlignTop
        clip: true
        Item { id: holder; anchors.fill: parent }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 16
        columns: 5
        columnSpacing: 14
        rowSpacing: 12
        Cell { LinearMyIssuesCard { anchors.fill: parent } }
        Cell { LinearBacklogCard { anchors.fill: parent } }
        Cell { LinearDueSoonCard { anchors.fill: parent } }
        Cell { LinearRecentActivityCard { anchors.fill: parent } }
        Cell { LinearProjectHealthCard { anchors.fill: parent } }
        Cell { rowHeight: 340; LinearIssueListWidget { anchors.fill: parent } }
        Cell { rowHeight: 340; LinearCycleBurndownWidget { anchors.fill: parent } }
        Cell { rowHeight: 340; LinearCycleProgressWidget { anchors.fill: parent } }
        Cell { rowHeight: 340; LinearProjectRoadmapWidget { anchors.fill: parent } }
        Cell {
            rowHeight: 340
            ColumnLayout {
                anchors.fill: parent
                spacing: 14
                LinearTeamVelocityCard { Layout.fillWidth: true; Layout.preferredHeight: 130 }
                LinearTeamWorkloadWidget { Layout.fillWidth: true; Layout.fillHeight: true }
            }
        }
        Cell { rowHeight: 170; LinearIssuesStatCard { anchors.fill: parent } }
        Cell { rowHeight: 170; LinearOverdueStatCard { anchors.fill: parent } }
        Cell { rowHeight: 170; LinearUrgentCountStatCard { anchors.fill: parent } }
        Cell {
            rowHeight: 170
            Layout.columnSpan: 2
            Column {
                anchors.centerIn: parent
                spacing: 14
                LinearOpenIssueBadge {}
                LinearSLABadge {}
                LinearCycleBadge {}
            }
        }
    }
}
)qml";

} // namespace

PELLORY_SHOT("linear-detail-issues", "The Linear screen, Issues tab, with the client's issues")
{
    pinClock();
    static ShotWorld world(ctx.homeDir, true, true);
    world.refresh();
    return createText(ctx, kDetail, "LinearDetail");
}

PELLORY_SHOT("linear-detail-cycles", "The Linear screen, Cycles tab")
{
    pinClock();
    static ShotWorld world(ctx.homeDir, true, true);
    world.refresh();
    QObject* screen = createText(ctx, kDetail, "LinearDetail");
    if (screen)
        screen->setProperty("selectedTab", QStringLiteral("Cycles"));
    return screen;
}

PELLORY_SHOT("linear-cards", "All seventeen Linear components on one dashboard, connected, with the client's data")
{
    pinClock();
    static ShotWorld world(ctx.homeDir, true, true);
    world.refresh();
    QObject* page = createText(ctx, kCards, "LinearCards");
    // The registry cards put the samples in place when they appear; the
    // client's copy replaces them as it does after every refresh.
    world.refresh();
    return page;
}

PELLORY_SHOT("linear-cards-not-connected", "All seventeen Linear components while Linear is not connected")
{
    pinClock();
    static ShotWorld world(ctx.homeDir, false, true);
    return createText(ctx, kCards, "LinearCards");
}

PELLORY_SHOT("linear-cards-sample",
             "The Linear components over the registry's built-in samples while the client's refresh is still in flight")
{
    // The samples are dated from the real clock.
    static ShotWorld world(ctx.homeDir, true, false);
    QObject* page = createText(ctx, kCards, "LinearCards");
    return page;
}
