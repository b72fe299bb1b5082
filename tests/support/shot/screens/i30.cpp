// Screens of the agent editor for pellory-shot: an agent's files and memory
// tabs over the stand-in, the agent form sheet and the folder chip.
#include "../ShotRegistry.h"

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

} // namespace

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
