import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A whole area's failure, with an optional retry.
Item {
    id: root
    property string message
    property string retryLabel: "Try Again"
    // The button's symbol; a caller whose action is not a retry names its own.
    property string retryIcon: "arrow.clockwise"
    property var retryAction: null

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 48)
        spacing: 16

        HVIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "exclamationmark.triangle.fill"
            size: 36
            color: Theme.hvDanger
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: "Something went wrong"
                font: Theme.hvHeadline
                color: Theme.label
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: Math.min(implicitWidth, 420)
                text: root.message
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.secondaryLabel
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
        HVButton {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            visible: typeof root.retryAction === "function"
            title: root.retryLabel
            iconName: root.retryIcon
            variant: "secondary"
            onActivated: root.retryAction()
        }
    }
}
