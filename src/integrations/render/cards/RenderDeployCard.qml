import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render
import Pellory.Integrations.Render.Cards

// The newest deploys across the account's services.
ColumnLayout {
    id: card
    property var connectionId
    readonly property alias mode: vm.mode
    spacing: 8
    RenderTone { id: tone }

    RenderDeployCardModel { id: vm; connectionId: card.connectionId }

    RenderCardHeader {
        symbol: "arrow.up.circle"
        title: "Recent Deploys"
        HVIconButton {
            objectName: "refresh"
            visible: vm.showRefresh
            symbol: "arrow.clockwise"; symbolSize: 11; symbolColor: Theme.secondaryLabel
            onClicked: vm.refresh()
        }
    }
    HVEmptyState {
        visible: card.mode === "notConnected"
        Layout.fillWidth: true
        iconName: "cloud.fill"; title: "Not Connected"; subtitle: "Connect Render to view deploys"
    }
    HVLoadingState { visible: card.mode === "loading"; Layout.fillWidth: true; rows: 4 }
    HVEmptyState {
        visible: card.mode === "empty"
        Layout.fillWidth: true
        iconName: "arrow.up.circle"; title: "No Deploys Yet"; subtitle: "Deploys will appear here once services are active"
    }
    Column {
        visible: card.mode === "list"
        Layout.fillWidth: true
        Repeater {
            model: card.mode === "list" ? vm.rows : []
            Column {
                id: entry
                required property var modelData
                required property int index
                width: parent.width
                RowLayout {
                    objectName: "deployRow"
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        objectName: "statusBadge"
                        Layout.alignment: Qt.AlignVCenter
                        width: badge.implicitWidth + 12; height: badge.implicitHeight + 4; radius: height / 2
                        color: Theme.alpha(tone.of(entry.modelData.statusColor), 0.15)
                        Text {
                            id: badge
                            anchors.centerIn: parent
                            text: entry.modelData.statusText
                            font: Theme.font(10, Font.DemiBold)
                            color: tone.of(entry.modelData.statusColor)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData.service
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.font(12, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            objectName: "detail"
                            visible: entry.modelData.detail !== ""
                            Layout.fillWidth: true
                            text: entry.modelData.detail
                            textFormat: Text.PlainText
                            elide: entry.modelData.detailIsCommit ? Text.ElideRight : Text.ElideNone
                            wrapMode: entry.modelData.detailIsCommit ? Text.NoWrap : Text.Wrap
                            font: Theme.font(10)
                            color: Theme.secondaryLabel
                        }
                    }
                    ColumnLayout {
                        spacing: 1
                        Text {
                            objectName: "duration"
                            visible: entry.modelData.duration !== ""
                            Layout.alignment: Qt.AlignRight
                            text: entry.modelData.duration
                            font: Theme.monoFont(10, Font.Medium)
                            color: Theme.secondaryLabel
                        }
                        Text {
                            visible: entry.modelData.ago !== ""
                            Layout.alignment: Qt.AlignRight
                            text: entry.modelData.ago
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                        }
                    }
                }
                HVDivider { visible: entry.index < vm.rows.length - 1; x: 12; width: parent.width - 12 }
            }
        }
    }
    Item { Layout.fillHeight: true }
}
