import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// The card container of the Stripe components that say they are not
// connected with an empty state: header, then either the "Stripe Not
// Connected" state with its button or the component's own `content`.
HVGlassCard {
    id: root
    property StripeComponentModel gate
    property string symbol
    property string title
    property bool headline: false
    // The events widget keeps its header's colours while not connected.
    property bool keepsHeaderColours: false
    readonly property bool headerLit: gate.isConnected || keepsHeaderColours
    property string notConnectedSubtitle
    // Right of the title while connected.
    property Component accessory: null
    default property alias content: body.data

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 320
    property real minimumHeight: 0
    implicitHeight: Math.max(minimumHeight, column.implicitHeight + 24)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            HVIcon { name: root.symbol; size: 14; color: root.headerLit ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                text: root.title
                font: Theme.font(root.headline ? 15 : 13, Font.DemiBold)
                color: root.headerLit ? Theme.label : Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            Loader { active: root.gate.isConnected && root.accessory !== null; sourceComponent: root.accessory }
        }
        ColumnLayout {
            objectName: "notConnected"
            visible: !root.gate.isConnected
            Layout.fillWidth: true
            spacing: 8
            HVEmptyState {
                Layout.fillWidth: true
                iconName: root.symbol
                title: "Stripe Not Connected"
                subtitle: root.notConnectedSubtitle
            }
            HVButton {
                objectName: "connectStripe"
                Layout.alignment: Qt.AlignHCenter
                title: "Connect Stripe"
                iconName: "link"
                variant: "secondary"
                onActivated: root.gate.connectStripe()
            }
        }
        ColumnLayout {
            id: body
            visible: root.gate.isConnected
            Layout.fillWidth: true
            spacing: 8
        }
    }
}
