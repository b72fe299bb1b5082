// Screens of the agent workshop and its template gallery for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/AgentStatusStream.h"
#include "agents/audit/AuditLogViewModel.h"
#include "agents/channels/ChannelSetupWizardModel.h"
#include "agents/channels/ChannelsViewModel.h"
#include "agents/editor/AgentConfigEditorViewModel.h"
#include "agents/form/AgentCreationSheetModel.h"
#include "core/async/TaskHandle.h"
#include "agents/workshop/AgentWorkshopViewModel.h"
#include "engine/client/MarrowbyAPI.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace pellory;

namespace {

QJsonObject send(const QString& base, const QString& token, const QByteArray& method, const QString& path,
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

QString startEngine(shot::ShotContext& ctx)
{
    const QString base = ctx.startEngine();
    if (!base.isEmpty())
        engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    return base;
}

QStringList seedAgents(shot::ShotContext& ctx, const QString& base)
{
    const char* names[] = {"Research Scout", "Code Reviewer", "Release Captain", "Data Wrangler", "Night Watch"};
    QStringList ids;
    for (const char* name : names)
        ids << send(base, ctx.engineToken, "POST", QStringLiteral("/api/agents"),
                    {{"manifest_toml", QStringLiteral("name = \"%1\"\nmodel = \"claude-sonnet-4\"\n").arg(QLatin1String(name))}})
                   .value(QStringLiteral("agent_id"))
                   .toString();
    return ids;
}

// A view model with both lists loaded, so the picture shows their content.
agents::AgentWorkshopViewModel* loadedModel(QObject* owner, const QString& templateRoot = {})
{
    auto* model = new agents::AgentWorkshopViewModel(owner);
    if (!templateRoot.isEmpty())
        model->setTemplateRoot(templateRoot);
    model->startLoadAll();
    QElapsedTimer clock;
    clock.start();
    while ((model->isLoadingAgents() || model->isLoadingTemplates()) && clock.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return model;
}

QObject* workshop(shot::ShotContext& ctx, const QString& properties, agents::AgentWorkshopViewModel* model,
                  QObject* holder)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    id: page
    property var model
    property bool confirmKillAll: false
    color: Theme.hvBackground
    AgentWorkshopView {
        id: workshop
        anchors.fill: parent
        loadOnShow: false
        startsStatusStream: false
        viewModel: page.model
        %1
    }
    Timer { interval: 30; running: page.confirmKillAll; onTriggered: workshop.showKillAllConfirm = true }
}
)qml").arg(properties).toUtf8(), QUrl(QStringLiteral("qrc:/shot/Workshop.qml")));
    QObject* object = component->createWithInitialProperties({{"model", QVariant::fromValue(model)}});
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    holder->setParent(object);
    return object;
}

} // namespace

PELLORY_SHOT("agent-workshop", "The agent workshop's My Agents tab with five agents from the stand-in")
{
    const QStringList ids = seedAgents(ctx, startEngine(ctx));
    // Two of them as the live status stream would report them.
    agents::AgentStatusStream::shared()->setAgentStates(
        {{ids.value(0), "Research Scout", "running"}, {ids.value(3), "Data Wrangler", "thinking"}});
    auto* holder = new QObject;
    return workshop(ctx, {}, loadedModel(holder), holder);
}

PELLORY_SHOT("agent-gallery", "The workshop's template gallery: the ten built-in templates and the engine's")
{
    startEngine(ctx);
    auto* holder = new QObject;
    auto* model = loadedModel(holder);
    model->setSelectedTab(agents::WorkshopTab::gallery);
    return workshop(ctx, {}, model, holder);
}

PELLORY_SHOT("agent-gallery-empty", "The template gallery with no templates at all")
{
    const QString base = startEngine(ctx);
    // Enough failures for the client's retries too.
    send(base, ctx.engineToken, "POST", QStringLiteral("/api/test/faults"),
         {{"method", "GET"}, {"path", "/api/templates"}, {"status", 500}, {"count", 20}});
    auto* holder = new QObject;
    auto* model = loadedModel(holder, ctx.homeDir + QStringLiteral("/no-templates"));
    model->setSelectedTab(agents::WorkshopTab::gallery);
    return workshop(ctx, {}, model, holder);
}

PELLORY_SHOT("agent-kill-all", "The workshop asking before it stops every listed agent")
{
    seedAgents(ctx, startEngine(ctx));
    auto* holder = new QObject;
    QObject* page = workshop(ctx, {}, loadedModel(holder), holder);
    if (page)
        page->setProperty("confirmKillAll", true);
    return page;
}

PELLORY_SHOT("audit-log", "The audit log with the stand-in's entries and a verified chain")
{
    const QString base = startEngine(ctx);
    const QByteArray entries = R"([
      {"id":"e1","seq":1041,"timestamp":"2026-03-01T10:00:02Z","agent_id":"research-scout","action":"tool.web_search","outcome":"success"},
      {"id":"e2","seq":1042,"timestamp":"2026-03-01T10:00:09Z","agent_id":"research-scout","action":"memory.store","outcome":"success"},
      {"id":"e3","seq":1043,"timestamp":"2026-03-01T10:01:15Z","agent_id":"coder","action":"file.write src/main.cpp","outcome":"success"},
      {"id":"e4","seq":1044,"timestamp":"2026-03-01T10:01:40Z","agent_id":"coder","action":"shell.exec make test","outcome":"error"},
      {"id":"e5","seq":1045,"timestamp":"2026-03-01T10:02:03Z","agent_id":"night-watch","action":"approval.requested shell.exec","outcome":"pending"},
      {"id":"e6","seq":1046,"action":"session.start"}
    ])";
    send(base, ctx.engineToken, "POST", QStringLiteral("/api/test/audit"),
         {{"entries", QJsonDocument::fromJson(entries).array()}, {"verify", QJsonObject{{"valid", true}}}});
    auto* holder = new QObject;
    auto* model = new agents::AuditLogViewModel(holder);
    model->startLoad();
    QElapsedTimer clock;
    clock.start();
    while (model->isLoading() && clock.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QByteArrayLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    property var model
    color: Theme.hvBackground
    AuditLogView { anchors.fill: parent; loadOnShow: false; viewModel: parent.model }
}
)qml"), QUrl(QStringLiteral("qrc:/shot/AuditLog.qml")));
    QObject* page = component->createWithInitialProperties({{"model", QVariant::fromValue(model)}});
    if (!page) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    holder->setParent(page);
    return page;
}

namespace {

// The stand-in's channel list, widened through a scripted answer: categories,
// icons, difficulty and the form of one channel.
const char* kChannelList = R"({"channels":[
  {"name":"discord","display_name":"Discord","description":"Servers, threads and direct messages","category":"Messaging","configured":true,"has_token":true,"difficulty":"Easy","setup_time":"2 min"},
  {"name":"slack","display_name":"Slack","description":"Workspace channels for your team","category":"Enterprise","icon":"SL","configured":false,"has_token":false,"difficulty":"Medium","setup_time":"5 min",
   "setup_steps":["Create an app at your workspace's app page","Add the bot scopes chat:write and channels:history","Install the app and copy the bot token"],
   "fields":[{"key":"bot_token","label":"Bot token","required":true,"type":"secret","advanced":false,"has_value":true},
             {"key":"bot_name","label":"Bot name","required":false,"type":"text","advanced":false,"has_value":false,"placeholder":"pellory"},
             {"key":"default_agent","label":"Default agent","required":false,"type":"text","advanced":false,"has_value":false},
             {"key":"signing_secret","label":"Signing secret","required":true,"type":"secret","advanced":true,"has_value":false}]},
  {"name":"telegram","display_name":"Telegram","description":"Bots in chats and groups","category":"Messaging","configured":true,"has_token":false,"difficulty":"Easy","setup_time":"3 min"},
  {"name":"matrix","display_name":"Matrix","description":"Federated rooms","category":"Messaging","configured":false,"has_token":false,"difficulty":"Hard"},
  {"name":"github","display_name":"GitHub","description":"Issue and pull request comments","category":"Developer","configured":false,"has_token":false,"setup_time":"4 min"},
  {"name":"ntfy","display_name":"ntfy","description":"Push notifications to phones","category":"Notifications","configured":false,"has_token":false,"difficulty":"Easy"}
]})";

agents::ChannelsViewModel* channelsModel(shot::ShotContext& ctx, QObject* holder)
{
    const QString base = startEngine(ctx);
    send(base, ctx.engineToken, "POST", QStringLiteral("/api/agents"), {{"manifest_toml", "name = \"Research Scout\"\n"}});
    send(base, ctx.engineToken, "POST", QStringLiteral("/api/test/faults"),
         {{"method", "GET"}, {"path", "/api/channels"}, {"status", 200}, {"count", 100},
          {"body", QJsonDocument::fromJson(kChannelList).object()}});
    auto* model = new agents::ChannelsViewModel(holder);
    model->reload();
    QElapsedTimer clock;
    clock.start();
    while ((model->isLoading() || model->channelCount() == 0) && clock.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return model;
}

void settle(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QObject* channelsPage(shot::ShotContext& ctx, agents::ChannelsViewModel* model, QObject* holder, const QString& open)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QByteArrayLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    id: page
    property var model
    property string openName
    property var prepare: null
    color: Theme.hvBackground
    ChannelsView { anchors.fill: parent; loadOnShow: false; viewModel: page.model }
    // Sheets open once the page sits in its window.
    Timer {
        interval: 30
        running: page.openName !== ""
        onTriggered: page.model.openChannel(page.openName)
    }
}
)qml"), QUrl(QStringLiteral("qrc:/shot/Channels.qml")));
    QObject* page = component->createWithInitialProperties({{"model", QVariant::fromValue(model)}, {"openName", open}});
    if (!page) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    holder->setParent(page);
    return page;
}

// The wizard of the Slack card, brought to `step` before the picture.
QObject* wizardShot(shot::ShotContext& ctx, int step)
{
    auto* holder = new QObject;
    auto* model = channelsModel(ctx, holder);
    QObject* page = channelsPage(ctx, model, holder, QStringLiteral("slack"));
    if (!page)
        return nullptr;
    // The sheet needs a window to open in, so the page gets its own now.
    auto* window = new QQuickWindow;
    auto* item = qobject_cast<QQuickItem*>(page);
    item->setParentItem(window->contentItem());
    page->setParent(window);
    window->resize(ctx.size);
    item->setSize(ctx.size);
    window->show();
    QObject::connect(model, &agents::ChannelsViewModel::setupWizardChanged, model, [model, step] {
        agents::ChannelSetupWizardModel* wizard = model->setupWizard();
        if (!wizard)
            return;
        wizard->setShowHelp(true);
        wizard->setFieldValue(QStringLiteral("bot_name"), QStringLiteral("pellory-bot"));
        if (step == 1)
            return;
        wizard->setShowAdvanced(true);
        wizard->setFieldValue(QStringLiteral("signing_secret"), QStringLiteral("8f2c1d"));
        QObject::connect(wizard, &agents::ChannelSetupWizardModel::wizardStepChanged, wizard, [wizard, step] {
            if (step == 3 && wizard->wizardStep() == 2)
                wizard->continueToReady();
        });
        wizard->startSaveAndTest();
    });
    settle([model, step] {
        auto* wizard = model->setupWizard();
        return wizard && wizard->wizardStep() >= step && !wizard->isSaving();
    });
    return window;
}

} // namespace

PELLORY_SHOT("channels", "The engine's messaging channels with categories and their setup state")
{
    auto* holder = new QObject;
    return channelsPage(ctx, channelsModel(ctx, holder), holder, {});
}

PELLORY_SHOT("channel-wizard-configure", "A channel's setup wizard on Configure with its help and fields")
{
    return wizardShot(ctx, 1);
}

PELLORY_SHOT("channel-wizard-verify", "A channel's setup wizard after Save & Test succeeded")
{
    return wizardShot(ctx, 2);
}

PELLORY_SHOT("channel-wizard-ready", "A channel's setup wizard on its last step")
{
    return wizardShot(ctx, 3);
}

PELLORY_SHOT("agent-config-editor", "The seven-card configuration editor of one agent from the stand-in")
{
    const QString base = startEngine(ctx);
    const QString id = send(base, ctx.engineToken, "POST", QStringLiteral("/api/agents"),
                            {{"manifest_toml", "name = \"Research Scout\"\n"}})
                           .value(QStringLiteral("agent_id"))
                           .toString();
    send(base, ctx.engineToken, "PATCH", QStringLiteral("/api/agents/%1/identity").arg(id),
         {{"avatar", QString::fromUtf8("🔭")}, {"description", "Finds and summarises sources"}});
    send(base, ctx.engineToken, "PUT", QStringLiteral("/api/agents/%1/tools").arg(id),
         {{"tools", QJsonArray{"web_search", "web_fetch", "memory_store"}}});
    send(base, ctx.engineToken, "PUT", QStringLiteral("/api/budget/agents/%1").arg(id), {{"max_cost_per_day_usd", 7.5}});
    auto* holder = new QObject;
    auto* vm = new agents::AgentConfigEditorViewModel(holder);
    auto done = std::make_shared<bool>(false);
    startDetached("shot editor load", [vm, id, done]() -> QCoro::Task<> {
        co_await vm->load(id);
        *done = true;
    });
    settle([done] { return *done; });
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QByteArrayLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    property var model
    property string agent
    color: Theme.hvBackground
    AgentConfigEditorView { anchors.fill: parent; loadOnShow: false; agentId: parent.agent; vm: parent.model }
}
)qml"), QUrl(QStringLiteral("qrc:/shot/Editor.qml")));
    QObject* page = component->createWithInitialProperties({{"model", QVariant::fromValue(vm)}, {"agent", id}});
    if (!page) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    holder->setParent(page);
    return page;
}

PELLORY_SHOT("agent-create-sheet", "The agent creation sheet: a chosen engine template with vault folders granted")
{
    const QString base = startEngine(ctx);
    const QByteArray templates = R"({"templates":[
      {"name":"planner","description":"Breaks goals into steps and tracks them","model":"claude-sonnet-4","skills":["calendar","tasks","notes"]},
      {"name":"scribe","description":"Writes meeting notes and summaries","model":"gpt-4o-mini"},
      {"name":"triage","description":"Sorts incoming issues by urgency","skills":["github"]},
      {"name":"assistant","description":"A general assistant"}
    ]})";
    send(base, ctx.engineToken, "POST", QStringLiteral("/api/test/faults"),
         {{"method", "GET"}, {"path", "/api/templates"}, {"status", 200}, {"count", 20},
          {"body", QJsonDocument::fromJson(templates).object()}});
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QByteArrayLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    property alias model: sheet.model
    color: Theme.hvBackground
    AgentCreationSheet { id: sheet }
    function show() { sheet.open() }
}
)qml"), QUrl(QStringLiteral("qrc:/shot/CreateSheet.qml")));
    auto* model = new agents::AgentCreationSheetModel;
    model->setVaultConnectedCheck([] { return true; });
    QObject* page = component->createWithInitialProperties({{"model", QVariant::fromValue(model)}});
    if (!page) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    model->setParent(page);
    auto* window = new QQuickWindow;
    auto* item = qobject_cast<QQuickItem*>(page);
    item->setParentItem(window->contentItem());
    page->setParent(window);
    window->resize(ctx.size);
    item->setSize(ctx.size);
    window->show();
    QMetaObject::invokeMethod(page, "show");
    settle([model] { return !model->isLoadingTemplates() && !model->templates().isEmpty(); });
    model->selectTemplate(QStringLiteral("planner"));
    model->setNameOverride(QStringLiteral("Sprint Planner"));
    model->setGrantVaultAccess(true);
    model->toggleReadFolder(QStringLiteral("02_projects/**"));
    model->toggleReadFolder(QStringLiteral("05_daily/**"));
    model->toggleWriteFolder(QStringLiteral("02_projects/**"));
    return window;
}
