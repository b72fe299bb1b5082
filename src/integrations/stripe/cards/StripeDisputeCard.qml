import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// Payment disputes: the active count, then every held dispute with its
// urgency, reason, evidence deadline, amount and status.
Item {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripeDisputeCardModel model: StripeDisputeCardModel {}
    readonly property bool connected: model.isConnected

    function colourOf(name) { return name === "secondary" ? Theme.secondaryLabel : Theme[name] }

    implicitWidth: 320
    implicitHeight: card.implicitHeight
    Component.onCompleted: model.appear()

    HVGlassCard {
        id: card
        anchors.fill: parent
        cornerRadius: 12
        shadowRadius: 8
        implicitHeight: column.implicitHeight + 24

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                HVIcon {
                    name: "exclamationmark.triangle"
                    size: 14
                    color: root.connected ? Theme.hvWarning : Theme.secondaryLabel
                }
                Text {
                    text: "Disputes"
                    font: Theme.font(15, Font.DemiBold)
                    color: root.connected ? Theme.label : Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "countPill"
                    visible: root.connected
                    implicitWidth: pill.implicitWidth + 12
                    implicitHeight: pill.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(Theme[root.model.pillTone], 0.15)
                    Text {
                        id: pill
                        objectName: "pillText"
                        anchors.centerIn: parent
                        text: root.model.pillText
                        font: Theme.font(10, Font.Medium)
                        color: Theme[root.model.pillTone]
                    }
                }
            }
            HVSpinner {
                objectName: "loading"
                visible: root.connected && root.model.isLoading
                implicitWidth: 16
                implicitHeight: 16
            }
            RowLayout {
                objectName: "empty"
                visible: root.connected && !root.model.isLoading && root.model.rows.length === 0
                spacing: 4
                HVIcon { name: "checkmark.circle.fill"; size: 12; color: Theme.hvSuccess }
                Text { text: "No disputes"; font: Theme.font(11); color: Theme.secondaryLabel }
            }
            ColumnLayout {
                objectName: "rows"
                visible: root.connected && root.model.rows.length > 0
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: root.connected ? root.model.rows : []
                    delegate: RowLayout {
                        required property var modelData
                        objectName: "row"
                        Layout.fillWidth: true
                        spacing: 8
                        HVIcon {
                            objectName: "urgent"
                            visible: modelData.urgent
                            name: "exclamationmark.circle.fill"
                            size: 10
                            color: Theme.hvDanger
                        }
                        ColumnLayout {
                            spacing: 1
                            Layout.fillWidth: true
                            Text {
                                objectName: "reason"
                                Layout.fillWidth: true
                                text: modelData.reason
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.font(11)
                                color: Theme.label
                            }
                            Text {
                                objectName: "evidence"
                                visible: modelData.evidence.length > 0
                                text: modelData.evidence
                                textFormat: Text.PlainText
                                font: Theme.font(10)
                                color: modelData.evidenceTone === "hvDanger" ? Theme.hvDanger
                                                                              : Theme.alpha(Theme.secondaryLabel, 0.6)
                            }
                        }
                        Text {
                            objectName: "amount"
                            text: modelData.amount
                            font: Theme.font(11, Font.Medium)
                            color: Theme.label
                        }
                        Rectangle {
                            implicitWidth: status.implicitWidth + 10
                            implicitHeight: status.implicitHeight + 2
                            radius: height / 2
                            color: Theme.alpha(root.colourOf(modelData.statusTone), 0.15)
                            Text {
                                id: status
                                objectName: "status"
                                anchors.centerIn: parent
                                text: modelData.status
                                textFormat: Text.PlainText
                                font: Theme.font(10, Font.Medium)
                                color: root.colourOf(modelData.statusTone)
                            }
                        }
                    }
                }
            }
        }
    }
    NotConnectedOverlay {
        objectName: "overlay"
        visible: !root.connected
        anchors.fill: parent
        integrationName: "Stripe"
        icon: "exclamationmark.triangle"
        size: "medium"
        placeholder: Component { Item {} }
    }
}
