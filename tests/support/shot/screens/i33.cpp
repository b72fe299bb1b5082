// The agent workspace panel and its editor for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/workspace/WorkspaceFileManagerViewModel.h"

#include <QDir>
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
