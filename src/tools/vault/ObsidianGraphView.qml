import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The vault's link graph: a dot per note, a line per link, with zoom and pan.
Item {
    id: root
    property ObsidianGraphViewModel viewModel: ObsidianGraphViewModel {}

    Component.onCompleted: viewModel.appear()

    ColumnLayout {
        objectName: "graphLoading"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: root.viewModel.state === "loading"
        spacing: 12
        HVLoadingState { rows: 4; Layout.fillWidth: true }
        Text {
            visible: root.viewModel.isLayoutComputing
            text: "Computing graph layout…"
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
            Layout.alignment: Qt.AlignHCenter
        }
    }

    Item {
        objectName: "graphCanvas"
        anchors.fill: parent
        visible: root.viewModel.state === "graph"

        VaultGraphCanvas {
            anchors.fill: parent
            model: root.viewModel
            primaryColor: Theme.hvPrimary
            warningColor: Theme.hvWarning
            secondaryColor: Theme.secondaryLabel
        }
        DragHandler {
            id: drag
            target: null
            dragThreshold: 10
            property point last
            onActiveChanged: last = Qt.point(0, 0)
            onTranslationChanged: {
                root.viewModel.pan(translation.x - last.x, translation.y - last.y)
                last = Qt.point(translation.x, translation.y)
            }
        }
        PinchHandler {
            target: null
            property real last: 1
            onActiveChanged: last = 1
            onActiveScaleChanged: {
                root.viewModel.magnify(activeScale / last)
                last = activeScale
            }
        }

        Rectangle {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            radius: 8
            color: Theme.regularMaterial
            implicitWidth: zoomRow.implicitWidth + 16
            implicitHeight: zoomRow.implicitHeight + 16
            Row {
                id: zoomRow
                anchors.centerIn: parent
                spacing: 4
                HVIconButton { objectName: "zoomIn"; symbol: "plus.magnifyingglass"; symbolColor: Theme.secondaryLabel; onActivated: root.viewModel.zoomIn() }
                HVIconButton { objectName: "zoomOut"; symbol: "minus.magnifyingglass"; symbolColor: Theme.secondaryLabel; onActivated: root.viewModel.zoomOut() }
                HVIconButton { objectName: "resetZoom"; symbol: "arrow.up.left.and.arrow.down.right"; symbolColor: Theme.secondaryLabel; onActivated: root.viewModel.resetZoom() }
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 12
            radius: 6
            color: Theme.regularMaterial
            implicitWidth: countRow.implicitWidth + 16
            implicitHeight: countRow.implicitHeight + 8
            Row {
                id: countRow
                anchors.centerIn: parent
                spacing: 4
                Text { objectName: "noteCount"; text: root.viewModel.nodeCount + " notes"; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Text { text: "·"; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                Text { objectName: "linkCount"; text: root.viewModel.edgeCount + " links"; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
    }

    HVEmptyState {
        objectName: "noLinks"
        anchors.fill: parent
        visible: root.viewModel.state === "noLinks"
        iconName: "point.3.connected.trianglepath.dotted"
        title: "No Links"
        subtitle: "Add wiki-links between notes to see the graph."
    }

    ColumnLayout {
        objectName: "noGraph"
        anchors.centerIn: parent
        visible: root.viewModel.state === "noGraph"
        spacing: 12
        HVEmptyState {
            iconName: "point.3.connected.trianglepath.dotted"
            title: "Knowledge Graph"
            subtitle: "Visualize how your notes are connected."
            Layout.alignment: Qt.AlignHCenter
        }
        HVButton {
            objectName: "loadGraphButton"
            title: "Load Graph"
            iconName: "arrow.down.circle"
            variant: "secondary"
            Layout.alignment: Qt.AlignHCenter
            onActivated: root.viewModel.loadGraph()
        }
    }
}
