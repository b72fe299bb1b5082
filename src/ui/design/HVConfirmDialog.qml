import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// Asks before an action that cannot be taken back. The message names the
// object and what happens to it (Design.deleteConfirmation(name) for a delete).
// While `busy` (the caller's request runs) the confirm button is disabled; a
// confirmed dialog closes once its request has ended.
Popup {
    id: root
    property string title
    property string message
    property string confirmTitle: "Delete"
    property string cancelTitle: "Cancel"
    property bool destructive: true
    property bool busy: false
    signal confirmed()
    signal cancelled()

    property bool confirmedByUser: false

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 380
    padding: 20

    onOpened: confirmedByUser = false
    onClosed: {
        if (!confirmedByUser)
            cancelled()
    }
    onBusyChanged: {
        if (!busy && confirmedByUser && opened)
            close()
    }

    function confirm() {
        if (busy)
            return
        confirmedByUser = true
        confirmed()
        // A caller without a request of its own is done at once.
        if (!busy)
            close()
    }

    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }

    contentItem: ColumnLayout {
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            HVIcon {
                Layout.alignment: Qt.AlignTop
                name: root.destructive ? "exclamationmark.triangle.fill" : "questionmark.circle"
                size: 22
                color: root.destructive ? Theme.hvDanger : Theme.hvPrimary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "confirmTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    font: Theme.hvHeadline
                    color: Theme.label
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "confirmMessage"
                    Layout.fillWidth: true
                    text: root.message
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            HVButton {
                objectName: "cancelButton"
                title: root.cancelTitle
                variant: "ghost"
                onActivated: root.close()
            }
            HVButton {
                objectName: "confirmButton"
                title: root.confirmTitle
                variant: root.destructive ? "destructive" : "primary"
                enabled: !root.busy
                isLoading: root.busy
                onActivated: root.confirm()
            }
        }
    }
}
