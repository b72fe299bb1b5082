import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Dashboard

// The annual recurring revenue of the Stripe account; shown while the figure
// is still 0, the card starts one full refresh.
HVGlassCard {
    id: root
    property var connectionId: null
    property StripeARRStatModel model: StripeARRStatModel {}
    readonly property bool connected: model.isConnected
    readonly property bool loading: model.isLoading

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 160
    implicitHeight: column.implicitHeight + 24
    Component.onCompleted: model.appear()

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 4
            HVIcon { name: "chart.line.uptrend.xyaxis"; size: 11; color: Theme.hvPrimary }
            Text { text: "ARR"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
        }
        HVSpinner {
            objectName: "loading"
            visible: root.connected && root.loading
            implicitWidth: 16
            implicitHeight: 16
        }
        Text {
            objectName: "value"
            visible: root.connected && !root.loading
            Layout.fillWidth: true
            text: root.model.valueText
            textFormat: Text.PlainText
            font: Theme.font(22, Font.Bold)
            color: Theme.label
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13
            maximumLineCount: 1
        }
        RowLayout {
            visible: root.connected && !root.loading
            spacing: 3
            Rectangle { width: 5; height: 5; radius: 2.5; color: Theme.hvSuccess }
            Text { objectName: "trend"; text: "annual recurring"; font: Theme.font(11); color: Theme.secondaryLabel }
        }
        Text {
            objectName: "dash"
            visible: !root.connected
            text: "\u2014"
            font: Theme.font(26, Font.Bold)
            color: Theme.tertiaryLabel
        }
        Text {
            objectName: "notConnected"
            visible: !root.connected
            text: "Not connected"
            font: Theme.font(11)
            color: Theme.tertiaryLabel
        }
    }
}
