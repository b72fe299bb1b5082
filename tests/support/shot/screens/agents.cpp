// Screens of the agents area for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/ActivityFeedItem.h"
#include "agents/A2AViewModel.h"
#include "agents/AgentDashboardCards.h"
#include "engine/client/MarrowbyAPI.h"
#include "shell/tray/AgentCostService.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>

using namespace pellory;

namespace {

QObject* fromText(shot::ShotContext& ctx, const QString& qml, const char* name, const QVariantMap& properties = {})
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->createWithInitialProperties(properties);
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

// Sends one request to the stand-in and returns its JSON answer.
QJsonObject request(const QString& base, const QString& token, const QByteArray& method, const QString& path,
                    const QJsonObject& body = {})
{
    static QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

// The stand-in started, with the engine client pointed at it; its base address.
QString startEngine(shot::ShotContext& ctx)
{
    const QString base = ctx.startEngine();
    if (!base.isEmpty())
        engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    return base;
}

const char* kDetail = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents

Rectangle {
    id: page
    property bool confirmDelete: false
    property string initialTab: "overview"
    color: Theme.hvBackground
    AgentsViewModel { id: agents }
    AgentDetailView {
        id: detail
        anchors.fill: parent
        agentsViewModel: agents
        agent: ({
            id: "agent-7f3c21",
            name: "Research Scout",
            status: "running",
            metadata: {
                emoji: "🦊",
                model: "claude-sonnet",
                description: "Reads new papers every morning, summarises the ones that matter for the team and files them in the vault.",
                workspace: "~/Projects/research-scout"
            }
        })
        Component.onCompleted: viewModel.activeTab = page.initialTab
    }
    // Once the page sits in its window, which the dialog opens in.
    Timer {
        interval: 50
        running: page.confirmDelete
        onTriggered: detail.viewModel.requestDelete()
    }
}
)qml";

} // namespace

PELLORY_SHOT("agent-detail", "One agent's screen on its overview tab")
{
    return fromText(ctx, QString::fromUtf8(kDetail), "AgentDetail");
}

PELLORY_SHOT("agent-delete-confirm", "The agent screen asking before it deletes")
{
    return fromText(ctx, QString::fromUtf8(kDetail), "AgentDeleteConfirm", {{"confirmDelete", true}});
}

PELLORY_SHOT("agent-chats", "An agent's saved chat sessions, from the stand-in")
{
    const QString base = startEngine(ctx);
    const QString id = request(base, ctx.engineToken, "POST", QStringLiteral("/api/agents"),
                               {{"manifest_toml", "name = \"Chatty\"\n"}})
                           .value(QStringLiteral("agent_id"))
                           .toString();
    QStringList sessions;
    for (int i = 0; i < 4; ++i)
        sessions << request(base, ctx.engineToken, "POST", QStringLiteral("/api/agents/%1/sessions").arg(id))
                        .value(QStringLiteral("id"))
                        .toString();
    request(base, ctx.engineToken, "POST", QStringLiteral("/api/agents/%1/sessions/%2/switch").arg(id, sessions.value(1)));
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    color: Theme.hvBackground
    AgentSessionsView { anchors.fill: parent; agentId: "%1" }
}
)qml").arg(id), "AgentChats");
}

PELLORY_SHOT("agent-card", "Agent cards: picture fallbacks, live states, model, the default agent")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents
Rectangle {
    color: Theme.hvBackground
    GridLayout {
        anchors.fill: parent
        anchors.margins: 24
        columns: 4
        rowSpacing: 16
        columnSpacing: 16
        AgentCardView {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 170
            agent: ({ id: "a1", name: "Research Scout", status: "idle", metadata: { emoji: "🦊", model: "claude-sonnet" } })
            liveState: "running"
            isDefault: true
        }
        AgentCardView {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 170
            agent: ({ id: "a2", name: "Reviewer", status: "paused", metadata: { model: "llama3.2" } })
        }
        AgentCardView {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 170
            agent: ({ id: "a3", name: "Deployer with a rather long name", status: "error" })
        }
        AgentCardView {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 170
            agent: ({ id: "agent-without-name", metadata: { avatar: "not a url", model: "a-very-long-model-name-that-goes-on" } })
            liveState: "Running"
        }
        Item { Layout.fillHeight: true; Layout.columnSpan: 4 }
    }
}
)qml"), "AgentCards");
}

PELLORY_SHOT("agent-dashboard-cards", "The three running-agent cards through the dashboard's card host, busy and idle")
{
    auto& costs = AgentCostService::shared();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    costs.setSessions({AgentSession{QStringLiteral("s1"), AgentSession::Status::running, 0, 0, QStringLiteral("a1"), now.addSecs(-600)},
                       AgentSession{QStringLiteral("s2"), AgentSession::Status::running, 0, 0, QStringLiteral("a2"), now.addSecs(-60)},
                       AgentSession{QStringLiteral("s3"), AgentSession::Status::paused, 0, 0, QStringLiteral("a3"), now}});
    costs.setTimelineEntries({AgentTimelineEntry{now.addSecs(-30)}, AgentTimelineEntry{now.addSecs(-90)},
                              AgentTimelineEntry{now.addDays(-1)}});
    QObject* screen = fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Dashboard
import Pellory.Agents
Rectangle {
    color: Theme.hvBackground
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Text { text: "Through the card host"; color: Theme.secondaryLabel; font: Theme.hvCaption }
        RowLayout {
            spacing: 8
            CardHost { componentId: "active-agent-badge"; Layout.preferredWidth: 140; Layout.preferredHeight: 64 }
            CardHost { componentId: "active-agents-stat"; Layout.preferredWidth: 200; Layout.preferredHeight: 130 }
            CardHost { componentId: "agent-activity-card"; Layout.preferredWidth: 320; Layout.preferredHeight: 160 }
        }
        Text { text: "Idle"; color: Theme.secondaryLabel; font: Theme.hvCaption }
        RowLayout {
            spacing: 8
            ActiveAgentBadgeView { Layout.preferredWidth: 140; Layout.preferredHeight: 64; counts: idle }
            ActiveAgentsStatCardView { Layout.preferredWidth: 200; Layout.preferredHeight: 130; counts: idle }
            AgentActivityCardView { Layout.preferredWidth: 320; Layout.preferredHeight: 160; counts: idle }
        }
        Item { Layout.fillHeight: true }
    }
    AgentActivityCounts { id: idle; objectName: "idleCounts" }
}
)qml"), "AgentDashboardCards");
    // The idle row reads a service of its own with nothing running.
    if (screen) {
        auto* idle = new AgentCostService(screen);
        if (auto* counts = screen->findChild<agents::AgentActivityCounts*>(QStringLiteral("idleCounts")))
            counts->setCostService(idle);
    }
    return screen;
}

PELLORY_SHOT("activity-feed-row", "Activity feed rows from each source")
{
    QVariantList items;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        agents::ActivitySource source;
        agents::ActivityEventType type;
        const char* actor;
        const char* title;
        const char* repo;
        const char* color;
        int secondsAgo;
    } rows[] = {
        {agents::ActivitySource::github, agents::ActivityEventType::pr, "Ada Lovelace",
         "Merged #412: Pack dashboard rows greedily and keep the order of cards stable across window sizes, "
         "even when a very long title like this one needs more than two lines to be said in full",
         "pellory/desktop", "#ff8800", 90},
        {agents::ActivitySource::bitbucket, agents::ActivityEventType::pipeline, "Build Bot", "Pipeline #88 passed on main",
         "billing-service", "#3fb950", 3600 * 3},
        {agents::ActivitySource::marrowby, agents::ActivityEventType::agentEvent, "Research Scout",
         "Summarised 4 new papers into the vault", "Marrowby", "#8a63d2", 60 * 20},
        {agents::ActivitySource::local, agents::ActivityEventType::cronJob, "Scheduler", "Nightly backup finished <b>ok</b>",
         "This Mac", "#6e7681", 86400 * 2},
    };
    for (const auto& row : rows) {
        agents::ActivityFeedItem item;
        item.id = QUuid::createUuid();
        item.timestamp = now.addSecs(-row.secondsAgo);
        item.source = row.source;
        item.eventType = row.type;
        item.actorName = QString::fromUtf8(row.actor);
        item.title = QString::fromUtf8(row.title);
        item.repoName = QString::fromUtf8(row.repo);
        item.repoColor = QColor(QString::fromLatin1(row.color));
        items.append(QVariant::fromValue(item));
    }
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents
Rectangle {
    property var items: []
    color: Theme.hvBackground
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 10
        Repeater {
            model: items
            ActivityFeedItemRow { Layout.preferredWidth: 520; item: modelData }
        }
        Item { Layout.fillHeight: true }
    }
}
)qml"), "ActivityFeedRows", {{"items", items}});
}

PELLORY_SHOT("a2a", "The agent-to-agent screen with agents from the stand-in, one chosen and a task sent")
{
    const QString base = startEngine(ctx);
    for (const char* url : {"https://helper.example.org/a2a", "https://translator.example.net/agent"})
        request(base, ctx.engineToken, "POST", QStringLiteral("/api/a2a/discover"), {{"url", QString::fromLatin1(url)}});
    QObject* screen = fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    color: Theme.hvBackground
    A2AView { id: view; objectName: "a2aView"; anchors.fill: parent }
}
)qml"), "A2A");
    auto* view = screen ? screen->findChild<QObject*>(QStringLiteral("a2aView")) : nullptr;
    auto* model = view ? view->property("viewModel").value<agents::A2AViewModel*>() : nullptr;
    if (model) {
        QEventLoop wait;
        QTimer::singleShot(800, &wait, &QEventLoop::quit);
        wait.exec();
        model->setDiscoverURL(QStringLiteral("https://unknown.example.com"));
        model->selectAgentAt(0);
        model->setTaskMessage(QStringLiteral("Summarise the open pull requests"));
        model->startSendTask();
        QTimer::singleShot(600, &wait, &QEventLoop::quit);
        wait.exec();
        model->setTaskMessage(QStringLiteral("And list the failing checks"));
    }
    return screen;
}
