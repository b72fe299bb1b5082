// Screens of the agent editor for pellory-shot: an agent's files and memory
// tabs over the stand-in, the agent form sheet and the folder chip.
#include "../ShotRegistry.h"

#include "agents/form/AgentFormViewModel.h"
#include "agents/workshop/BundledTemplate.h"
#include "engine/client/MarrowbyAPI.h"

#include <QEventLoop>
#include <QJsonArray>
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

QJsonObject call(const QString& base, const QString& token, const QByteArray& method, const QString& path,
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

// The stand-in with the engine client pointed at it and one agent; the agent's id.
QString agentOnEngine(shot::ShotContext& ctx, QString* base)
{
    *base = ctx.startEngine();
    if (base->isEmpty())
        return {};
    engine::MarrowbyAPI::Connection::configure(QUrl(*base), ctx.engineToken);
    return call(*base, ctx.engineToken, "POST", QStringLiteral("/api/agents"), {{"manifest_toml", "name = \"Archivist\"\n"}})
        .value(QStringLiteral("agent_id"))
        .toString();
}

const char* kTab = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents

Rectangle {
    id: page
    property string agentId
    property string tab: "files"
    property string openFile
    property bool addSheet: false
    color: Theme.hvBackground
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: page.tab === "files" ? filesTab : memoryTab
    }
    Component { id: filesTab; AgentFilesView { agentId: page.agentId } }
    Component { id: memoryTab; AgentMemoryView { agentId: page.agentId } }
    Timer {
        interval: 150
        running: true
        onTriggered: {
            if (page.openFile !== "")
                loader.item.viewModel.startSelectFile(page.openFile)
            if (page.addSheet) {
                loader.item.viewModel.newKey = "preferred_language"
                loader.item.viewModel.newValue = "Rust"
                loader.item.viewModel.showAddSheet = true
            }
        }
    }
}
)qml";

const char* kSheet = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents

Rectangle {
    id: page
    property var form
    property bool expand: false
    property bool deploy: false
    color: Theme.hvBackground
    AgentFormSheet {
        id: sheet
        form: page.form
    }
    Timer {
        interval: 30
        running: true
        onTriggered: {
            sheet.open()
            if (page.expand) {
                for (const name of ["Model Configuration", "Capabilities"]) {
                    const header = page.findNamed(sheet.contentItem, "section_" + name)
                    if (header) header.clicked()
                }
            }
            if (page.deploy)
                page.form.startDeploy()
        }
    }
    function findNamed(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found) return found
        }
        return null
    }
}
)qml";

// The form lives as long as the tool.
pellory::agents::AgentFormViewModel* keep(std::unique_ptr<pellory::agents::AgentFormViewModel> form)
{
    return form.release();
}

void pointAtNothing()
{
    // A closed loopback port: the model list fails at once.
    engine::MarrowbyAPI::Connection::configure(QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("t"));
}

} // namespace

PELLORY_SHOT("agent-form-blank", "The agent creation sheet for a blank form")
{
    pointAtNothing();
    auto* form = keep(agents::AgentFormViewModel::init());
    return fromText(ctx, QString::fromUtf8(kSheet), "AgentFormBlank", {{"form", QVariant::fromValue(form)}});
}

PELLORY_SHOT("agent-form-template", "The sheet filled from a template whose models are not configured")
{
    // The stand-in's own model is not marked available: nothing to choose from.
    const QString base = ctx.startEngine();
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    agents::BundledTemplate chosen;
    for (const auto& bundled : agents::BundledTemplate::loadAll())
        if (bundled.id == QLatin1String("coder"))
            chosen = bundled;
    agents::BundledTemplate::ModelConfig fallback;
    fallback.provider = QStringLiteral("openai");
    fallback.model = QStringLiteral("gpt-4o");
    chosen.fallbackModels = {fallback};
    auto* form = keep(agents::AgentFormViewModel::initPrefilled(chosen));
    return fromText(ctx, QString::fromUtf8(kSheet), "AgentFormTemplate", {{"form", QVariant::fromValue(form)}, {"expand", true}});
}

PELLORY_SHOT("agent-form-expanded", "The sheet with its model and capability sections open over the engine's models")
{
    const QString base = ctx.startEngine();
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    call(base, ctx.engineToken, "POST", QStringLiteral("/api/test/models"),
         {{"models", QJsonArray{QJsonObject{{"id", "claude-sonnet-4"}, {"display_name", "Claude Sonnet 4"}, {"provider", "anthropic"},
                                            {"available", true}, {"tier", "smart"}, {"context_window", 200000}},
                                QJsonObject{{"id", "gpt-4o"}, {"display_name", "GPT-4o"}, {"provider", "openai"}, {"available", true},
                                            {"context_window", 128000}}}}});
    auto* form = keep(agents::AgentFormViewModel::init());
    form->applyPreset(agents::PersonalityPreset::coder);
    form->setTagsText(QStringLiteral("coding, rust, review"));
    form->setEnableShell(true);
    form->setShellPatterns(QStringLiteral("cargo *, git *"));
    form->addFallbackModel();
    return fromText(ctx, QString::fromUtf8(kSheet), "AgentFormExpanded", {{"form", QVariant::fromValue(form)}, {"expand", true}});
}

PELLORY_SHOT("agent-form-deploy-error", "The sheet after the engine refused the agent")
{
    const QString base = ctx.startEngine();
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    call(base, ctx.engineToken, "POST", QStringLiteral("/api/test/faults"),
         {{"method", "POST"}, {"path", "/api/agents"}, {"status", 500}, {"body", "The agent store is full"}});
    auto* form = keep(agents::AgentFormViewModel::init());
    form->setName(QStringLiteral("Release Helper"));
    form->setAgentDescription(QStringLiteral("Drafts release notes from merged pull requests."));
    return fromText(ctx, QString::fromUtf8(kSheet), "AgentFormDeployError", {{"form", QVariant::fromValue(form)}, {"deploy", true}});
}

PELLORY_SHOT("agent-files", "An agent's knowledge-base files with one open in the editor")
{
    QString base;
    const QString id = agentOnEngine(ctx, &base);
    const auto put = [&](const QString& name, const QString& content) {
        call(base, ctx.engineToken, "PUT", QStringLiteral("/api/agents/%1/files/%2").arg(id, name), {{"content", content}});
    };
    put(QStringLiteral("README.md"), QStringLiteral("# Archivist\n\nKeeps the team's reading list tidy.\n\n- Files new papers by topic\n- Flags duplicates\n- Writes a weekly digest\n"));
    put(QStringLiteral("sources.txt"), QStringLiteral("arxiv.org\nacm.org\n"));
    put(QStringLiteral("empty.log"), QString());
    return fromText(ctx, QString::fromUtf8(kTab), "AgentFiles", {{"agentId", id}, {"openFile", "README.md"}});
}

PELLORY_SHOT("agent-files-empty", "An agent without files")
{
    QString base;
    const QString id = agentOnEngine(ctx, &base);
    return fromText(ctx, QString::fromUtf8(kTab), "AgentFilesEmpty", {{"agentId", id}});
}

PELLORY_SHOT("agent-memory", "An agent's key-value memory")
{
    QString base;
    const QString id = agentOnEngine(ctx, &base);
    const auto set = [&](const QString& key, const QJsonValue& value) {
        call(base, ctx.engineToken, "PUT", QStringLiteral("/api/memory/agents/%1/kv/%2").arg(id, key), {{"value", value}});
    };
    set(QStringLiteral("user_name"), QStringLiteral("Ada"));
    set(QStringLiteral("visits"), 42);
    set(QStringLiteral("empty"), QJsonValue::Null);
    set(QStringLiteral("notes"), QStringLiteral("Prefers short answers with links to the sources. Reads papers in the morning and "
                                                "wants a digest every Friday afternoon, grouped by topic, with a one-line summary "
                                                "for each paper and the newest first."));
    set(QStringLiteral("topics"), QJsonArray{QStringLiteral("compilers"), QStringLiteral("databases")});
    return fromText(ctx, QString::fromUtf8(kTab), "AgentMemory", {{"agentId", id}, {"tab", "memory"}});
}

PELLORY_SHOT("agent-memory-add", "The sheet that adds a memory entry")
{
    QString base;
    const QString id = agentOnEngine(ctx, &base);
    return fromText(ctx, QString::fromUtf8(kTab), "AgentMemoryAdd", {{"agentId", id}, {"tab", "memory"}, {"addSheet", true}});
}

PELLORY_SHOT("folder-toggle-chip", "Folder chips, off and on")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents

Rectangle {
    color: Theme.hvBackground
    Flow {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6
        FolderToggleChip { label: "Projects"; isOn: true }
        FolderToggleChip { label: "Daily Notes"; isOn: false }
        FolderToggleChip { label: "Research/Papers"; isOn: true }
        FolderToggleChip { id: flip; label: "Inbox"; isOn: false; toggle: function() { flip.isOn = !flip.isOn } }
    }
}
)qml"), "FolderToggleChip");
}
