import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render
import Pellory.Integrations.Render.Cards

// One service's deploy history as a timeline, the service picked from chips.
ColumnLayout {
    id: widget
    property var connectionId
    readonly property alias mode: vm.mode
    spacing: 12
    RenderTone { id: tone }

    RenderDeployTimelineModel { id: vm; connectionId: widget.connectionId }

    RenderCardHeader {
        symbol: "arrow.up.circle.fill"
        title: "Deploy Timeline"
        titleFont: Theme.font(14, Font.DemiBold)
        HVSpinner { objectName: "progress"; visible: vm.isLoadingHistory; width: 10; height: 10 }
        HVIconButton {
            objectName: "refresh"
            visible: !vm.isLoadingHistory && vm.showRefresh
            symbol: "arrow.clockwise"; symbolSize: 11; symbolColor: Theme.secondaryLabel
            onClicked: vm.reload()
        }
    }
    HVEmptyState {
        visible: widget.mode === "notConnected"
        Layout.fillWidth: true
        iconName: "arrow.up.circle"; title: "Not Connected"; subtitle: "Connect Render to view deploy history"
    }
    HVButton {
        objectName: "connectRender"
        visible: widget.mode === "notConnected"
        Layout.alignment: Qt.AlignHCenter
        title: "Connect Render"; iconName: "cloud.fill"; variant: "primary"
        onActivated: vm.connectRender()
    }
    Flickable {
        objectName: "picker"
        visible: widget.mode !== "notConnected" && vm.showPicker
        Layout.fillWidth: true
        Layout.preferredHeight: chips.implicitHeight
        contentWidth: chips.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: chips
            spacing: 4
            Repeater {
                model: vm.chips
                Rectangle {
                    id: chip
                    objectName: "chip"
                    required property var modelData
                    readonly property color ink: modelData.selected ? Render.teal : Theme.secondaryLabel
                    width: chipLabel.implicitWidth + 20; height: chipLabel.implicitHeight + 8; radius: height / 2
                    color: modelData.selected ? Theme.alpha(Render.teal, 0.15) : Theme.alpha(Theme.secondaryLabel, 0.08)
                    Row {
                        id: chipLabel
                        anchors.centerIn: parent
                        spacing: 4
                        HVIcon { anchors.verticalCenter: parent.verticalCenter; name: chip.modelData.icon; size: 9; color: chip.ink }
                        Text { text: chip.modelData.name; textFormat: Text.PlainText; font: Theme.font(11, Font.Medium); color: chip.ink }
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: vm.selectService(chip.modelData.id) }
                }
            }
        }
    }
    HVEmptyState {
        visible: widget.mode === "select"
        Layout.fillWidth: true
        iconName: "arrow.up.circle"; title: "Select a Service"; subtitle: "Choose a service above to view its deploy history"
    }
    HVLoadingState { visible: widget.mode === "loading"; Layout.fillWidth: true; rows: 4 }
    HVEmptyState {
        visible: widget.mode === "empty"
        Layout.fillWidth: true
        iconName: "arrow.up.circle"; title: "No Deploys"; subtitle: "No deploy history found for this service"
    }
    ListView {
        objectName: "timeline"
        visible: widget.mode === "timeline"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 60
        clip: true
        model: widget.mode === "timeline" ? vm.rows : []
        ScrollBar.vertical: ScrollBar {}
        delegate: RowLayout {
            id: entry
            objectName: "timelineRow"
            required property var modelData
            width: ListView.view.width
            spacing: 8
            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 8
                Layout.leftMargin: 4
                width: 3; height: 44; radius: 2
                color: tone.of(entry.modelData.statusColor)
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                Layout.rightMargin: 4
                spacing: 3
                RowLayout {
                    Layout.fillWidth: true
                    Text { text: entry.modelData.statusText; font: Theme.font(11, Font.DemiBold); color: tone.of(entry.modelData.statusColor) }
                    Rectangle {
                        objectName: "hashChip"
                        visible: entry.modelData.hash !== ""
                        width: hash.implicitWidth + 10; height: hash.implicitHeight + 2; radius: 3
                        color: Theme.alpha(Theme.secondaryLabel, 0.1)
                        Text { id: hash; anchors.centerIn: parent; text: entry.modelData.hash; textFormat: Text.PlainText; font: Theme.monoFont(10); color: Theme.secondaryLabel }
                    }
                    Item { Layout.fillWidth: true }
                    Text { visible: entry.modelData.duration !== ""; text: entry.modelData.duration; font: Theme.monoFont(10, Font.Medium); color: Theme.secondaryLabel }
                }
                Text {
                    visible: entry.modelData.message !== ""
                    Layout.fillWidth: true
                    text: entry.modelData.message
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.hvCaption
                    color: Theme.label
                }
                Row {
                    spacing: 8
                    Row {
                        visible: entry.modelData.trigger !== ""
                        spacing: 3
                        HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.up.right"; size: 9; color: Theme.secondaryLabel }
                        Text { text: entry.modelData.trigger; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.secondaryLabel }
                    }
                    Text { visible: entry.modelData.ago !== ""; text: entry.modelData.ago; font: Theme.font(10); color: Theme.tertiaryLabel }
                }
            }
        }
    }
    Item { visible: widget.mode !== "timeline"; Layout.fillHeight: true }
}
