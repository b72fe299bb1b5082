// The agent workspace panel and its editor for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/workspace/WorkspaceFileManagerViewModel.h"
#include "engine/client/MarrowbyAPI.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>

using namespace pellory;

namespace {

const char* kWorkspace = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents

Rectangle {
    property url folder
    property alias vm: panel.viewModel
    readonly property bool listed: !panel.viewModel.isLoading && panel.viewModel.fileList.length > 0
    readonly property bool editorReady: panel.viewModel.editor !== null && !panel.viewModel.editor.isLoading
    color: Theme.hvBackground
    WorkspaceFileManagerView {
        id: panel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        workspaceUrl: parent.folder
    }
}
)qml";

void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A workspace with folders, notes and configuration, listed; nullptr on failure.
QObject* workspacePanel(shot::ShotContext& ctx, const char* name)
{
    const QString root = ctx.homeDir + QStringLiteral("/workspaces/researcher");
    QDir().mkpath(root + QStringLiteral("/memory"));
    QDir().mkpath(root + QStringLiteral("/reports"));
    put(root + QStringLiteral("/notes.md"),
        "# Research notes\n\nThe **quarterly** numbers are in `reports/q3.json`.\n- follow up with ~~Alex~~ Sam\n");
    put(root + QStringLiteral("/config.toml"), "model = \"fast\"\n");
    put(root + QStringLiteral("/sources.json"), "[]\n");
    put(root + QStringLiteral("/todo.txt"), "read the paper\n");
    put(root + QStringLiteral("/.cache"), "");
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(kWorkspace, QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->createWithInitialProperties({{"folder", QUrl::fromLocalFile(root)}});
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    shot::waitForProperty(object, "listed");
    return object;
}

agents::WorkspaceFileManagerViewModel* managerOf(QObject* object)
{
    return qobject_cast<agents::WorkspaceFileManagerViewModel*>(object->property("vm").value<QObject*>());
}

int indexOf(agents::WorkspaceFileManagerViewModel* vm, const QString& name)
{
    for (qsizetype i = 0; i < vm->files().size(); ++i) {
        if (vm->files().at(i).name() == name)
            return int(i);
    }
    return -1;
}

// The panel with notes.md open in its editor.
QObject* withEditor(shot::ShotContext& ctx, const char* name)
{
    QObject* object = workspacePanel(ctx, name);
    if (!object)
        return nullptr;
    auto* vm = managerOf(object);
    vm->toggleSelection(indexOf(vm, QStringLiteral("notes.md")));
    shot::waitForProperty(object, "editorReady");
    return object;
}

} // namespace

PELLORY_SHOT("agent-workspace", "An agent's workspace files: folders first, then files")
{
    return workspacePanel(ctx, "AgentWorkspace");
}

PELLORY_SHOT("agent-workspace-editor", "A workspace file open below its row with an unsaved edit")
{
    QObject* object = withEditor(ctx, "AgentWorkspaceEditor");
    if (auto* vm = object ? managerOf(object) : nullptr)
        vm->editor()->editText(vm->editor()->text() + QStringLiteral("\nCheck the appendix.\n"));
    return object;
}

PELLORY_SHOT("agent-workspace-preview", "A Markdown workspace file shown as its inline preview")
{
    QObject* object = withEditor(ctx, "AgentWorkspacePreview");
    if (auto* vm = object ? managerOf(object) : nullptr)
        vm->editor()->setShowPreview(true);
    return object;
}

PELLORY_SHOT("agent-workspace-discard", "The workspace asking before it drops unsaved edits")
{
    QObject* object = withEditor(ctx, "AgentWorkspaceDiscard");
    if (auto* vm = object ? managerOf(object) : nullptr) {
        vm->editor()->editText(QStringLiteral("draft"));
        // Asked once the panel has its window: the question is a popup.
        QTimer::singleShot(0, vm, [vm] { vm->toggleSelection(indexOf(vm, QStringLiteral("todo.txt"))); });
    }
    return object;
}

namespace {

QJsonObject engineCall(const QString& base, const QString& token, const QByteArray& method, const QString& path,
                       const QJsonObject& body)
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

} // namespace

PELLORY_SHOT("tools-browser", "The tools the engine's agents carry, from the stand-in")
{
    const QString base = ctx.startEngine();
    if (base.isEmpty())
        return nullptr;
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    const std::pair<const char*, QStringList> agents[] = {
        {"name = \"Research Scout\"\n", {"read_file", "web_search", "web_fetch"}},
        {"name = \"Release Captain\"\n", {"git_status", "read_file", "shell_exec"}},
    };
    for (const auto& [manifest, tools] : agents) {
        const QString id = engineCall(base, ctx.engineToken, "POST", QStringLiteral("/api/agents"),
                                      {{"manifest_toml", QString::fromLatin1(manifest)}})
                               .value(QStringLiteral("agent_id"))
                               .toString();
        engineCall(base, ctx.engineToken, "PUT", QStringLiteral("/api/agents/%1/tools").arg(id),
                   {{"tools", QJsonArray::fromStringList(tools)}});
    }
    QObject* object = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/tools/ToolsBrowserView.qml"));
    if (object) {
        QObject* vm = object->property("viewModel").value<QObject*>();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!vm->property("isLoading").toBool() && !vm->property("toolRows").toList().isEmpty())
                loop.quit();
        });
        poll.start(50);
        QTimer::singleShot(8000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return object;
}
