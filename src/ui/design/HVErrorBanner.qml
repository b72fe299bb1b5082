import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A one- or two-line error above content that stays usable.
Rectangle {
    id: root
    property string message
    property var onDismiss: null

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: Theme.alpha(Theme.hvDanger, 0.08)
    border.width: 0.5
    border.color: Theme.alpha(Theme.hvDanger, 0.2)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        HVIcon {
            name: "exclamationmark.triangle.fill"
            size: 12
            color: Theme.hvDanger
        }
        Text {
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.hvDanger
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        HVIconButton {
            visible: typeof root.onDismiss === "function"
            symbol: "xmark"
            symbolSize: 10
            symbolColor: Theme.tertiaryLabel
            implicitWidth: 18
            implicitHeight: 18
            onActivated: root.onDismiss()
        }
    }
}
