import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// The compact stat layout shared by the Stripe stat cards: header, then the
// dash while Stripe is not connected, the spinner while the card's load runs,
// else the figure over its caption.
HVGlassCard {
    id: root
    property var connectionId: null
    property string component
    property string symbol
    property string title
    property int valueSize: 26
    // Churn and MRR keep to one line and shrink; the counts do not.
    property bool shrinks: false
    // The palette colour of the symbol, value and dot; the model's tone when set.
    property string headerTone: "hvPrimary"
    property string dotTone: "hvSuccess"
    property bool valueTinted: false
    property int dashSize: 26
    // What stands under the figure; the dot and caption unless a card brings its own.
    property Component detail: captionRow
    property StripeFigureModel model: StripeFigureModel { component: root.component }
    readonly property bool connected: model.isConnected
    readonly property bool loading: model.isLoading
    readonly property string tone: model.tone

    function colourOf(name) { return name.length > 0 ? Theme[name] : Theme.label }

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
            HVIcon {
                objectName: "symbol"
                name: root.symbol
                size: 11
                color: root.colourOf(root.tone.length > 0 ? root.tone : root.headerTone)
            }
            Text { objectName: "title"; text: root.title; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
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
            font: Theme.font(root.valueSize, Font.Bold)
            color: root.valueTinted ? root.colourOf(root.tone) : Theme.label
            fontSizeMode: root.shrinks ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: Math.round(root.valueSize * 0.6)
            maximumLineCount: root.shrinks ? 1 : 1000
            wrapMode: root.shrinks ? Text.NoWrap : Text.Wrap
        }
        Loader {
            visible: root.connected && !root.loading
            sourceComponent: root.detail
        }
        Component {
            id: captionRow
            RowLayout {
            spacing: 3
            Rectangle {
                objectName: "dot"
                width: 5; height: 5; radius: 2.5
                color: root.colourOf(root.tone.length > 0 ? root.tone : root.dotTone)
            }
            Text {
                objectName: "caption"
                text: root.model.caption
                textFormat: Text.PlainText
                font: Theme.font(11)
                color: Theme.secondaryLabel
            }
            }
        }
        Text {
            objectName: "dash"
            visible: !root.connected
            text: "\u2014"
            font: Theme.font(root.dashSize, Font.Bold)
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
