import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// The board mode: the shown columns side by side, with the hidden-columns switch.
ColumnLayout {
    id: root
    property var viewModel: null
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        visible: root.viewModel.hiddenColumnCount >= 1
        Item { Layout.fillWidth: true }
        AbstractButton {
            Layout.rightMargin: 16
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            implicitHeight: 22
            implicitWidth: hiddenRow.implicitWidth + 16
            onClicked: root.viewModel.showHiddenColumns = !root.viewModel.showHiddenColumns
            readonly property color tint: root.viewModel.showHiddenColumns ? Theme.hvPrimary : Theme.secondaryLabel
            background: Rectangle { radius: height / 2; color: Theme.alpha(parent.tint, 0.1) }
            contentItem: Row {
                id: hiddenRow
                leftPadding: 8
                spacing: 4
                HVIcon { name: root.viewModel.showHiddenColumns ? "eye.slash" : "eye"; size: 11; color: parent.parent.tint; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: (root.viewModel.showHiddenColumns ? "Hide " : "Show ") + root.viewModel.hiddenColumnCount + " Hidden"
                    font: Theme.font(11, Font.Medium)
                    color: parent.parent.tint
                }
            }
        }
    }

    ListView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 16
        rightMargin: 16
        topMargin: 16
        bottomMargin: 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.viewModel.visibleColumns
        delegate: KanbanColumnView {
            required property var modelData
            column: modelData
            viewModel: root.viewModel
            height: ListView.view.height - 32
        }
    }
}
