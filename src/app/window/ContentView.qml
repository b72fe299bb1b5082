import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell
import Pellory.App

// The main window's base layer: the sidebar, the selected section's screen,
// and the quick launcher laid over everything when asked for.
Item {
    id: root
    property alias viewModel: contentModel
    required property var appState

    ContentViewModel {
        id: contentModel
        appState: root.appState
    }
    SidebarViewModel {
        id: sidebarModel
        state: root.appState
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        SidebarView {
            Layout.fillHeight: true
            viewModel: sidebarModel
        }
        // The sidebar glass draws its own trailing hairline.
        Loader {
            id: detail
            objectName: "detail"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    // A new section (or custom item) always builds a fresh screen.
    function showScreen() {
        detail.setSource(contentModel.screenUrl, contentModel.screenProperties)
    }
    Connections {
        target: contentModel
        function onScreenChanged() { root.showScreen() }
    }
    Component.onCompleted: showScreen()

    Loader {
        id: launcher
        objectName: "quickLauncher"
        anchors.fill: parent
        active: contentModel.showQuickLauncher
        // By address: nothing of it is compiled before it is first asked for.
        // The address is dropped on closing, so each opening builds it afresh.
        onActiveChanged: active ? load() : (source = "")
        Component.onCompleted: if (active) load()
        function load() {
            setSource(Qt.resolvedUrl("../launcher/QuickLauncherView.qml"), { appState: root.appState })
        }
        onLoaded: item.closeRequested.connect(function() { contentModel.showQuickLauncher = false })
        opacity: active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }
}
