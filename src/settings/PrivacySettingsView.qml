import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Settings

// The privacy tab: the usage-analytics opt-in and what it does and does not collect.
Item {
    id: root
    property PrivacySettingsModel model: PrivacySettingsModel {}

    component ListCard: HVGlassCard {
        id: card
        property string heading
        property var items: []
        property string symbol
        property color tone
        property string listName
        Layout.fillWidth: true
        cornerRadius: 12
        shadowRadius: 8
        implicitHeight: listColumn.implicitHeight + 24
        ColumnLayout {
            id: listColumn
            objectName: card.listName
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Text {
                Layout.bottomMargin: 2
                text: card.heading
                font: Theme.font(15, Font.DemiBold)
                color: Theme.label
            }
            Repeater {
                model: card.items
                RowLayout {
                    required property string modelData
                    spacing: 6
                    HVIcon { name: card.symbol; size: 13; color: card.tone }
                    Text { text: modelData; font: Theme.hvBody; color: card.tone }
                }
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: scroll.availableWidth - 32
            x: 16
            spacing: 16
            Item { implicitHeight: 0 }
            HVSectionHeader {
                Layout.fillWidth: true
                title: "Privacy"
                subtitle: "Control what Pellory shares to help improve the app."
            }
            HVGlassCard {
                Layout.fillWidth: true
                cornerRadius: 12
                shadowRadius: 8
                implicitHeight: optIn.implicitHeight + 24
                RowLayout {
                    id: optIn
                    anchors.fill: parent
                    anchors.margins: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text { text: "Share anonymous usage data"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: "Help improve Pellory by sharing which features you use and how often. All data is anonymized before it leaves your Mac."
                            font: Theme.hvBody
                            color: Theme.hvSecondary
                        }
                    }
                    HVSwitch {
                        objectName: "analyticsToggle"
                        checked: root.model.isEnabled
                        onToggled: root.model.setOptIn(checked)
                    }
                }
            }
            ListCard {
                listName: "trackedList"
                heading: "What we track"
                items: root.model.trackedItems
                symbol: "checkmark.circle.fill"
                tone: Theme.hvSuccess
            }
            ListCard {
                listName: "neverTrackedList"
                heading: "What we never track"
                items: root.model.neverTrackedItems
                symbol: "xmark.circle.fill"
                tone: Theme.hvDanger
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                wrapMode: Text.WordWrap
                text: root.model.footnote
                font: Theme.hvCaption
                color: Theme.hvSecondary
            }
            Item { implicitHeight: 0 }
        }
    }
}
