import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A page script's alert, confirm or prompt, asked modally while the page's
// script waits. `dialog` is the page's request (message, kind, default text);
// it is answered exactly once: "OK" accepts (with the field's text for a
// prompt), "Cancel" or Escape cancels, and Escape on an alert acknowledges it.
Popup {
    id: root
    property QtObject dialog
    property bool answered: false
    readonly property bool hasCancel: dialog ? dialog.hasCancel : false
    readonly property bool hasTextField: dialog ? dialog.hasTextField : false

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 380
    padding: 20

    function answer(ok) {
        if (answered || !dialog)
            return
        answered = true
        if (ok)
            dialog.accept(hasTextField ? field.text : "")
        else
            dialog.reject()
        close()
    }

    onOpened: if (hasTextField) field.forceActiveFocus()
    onClosed: if (!answered) answer(!hasCancel)

    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }

    contentItem: ColumnLayout {
        spacing: 14
        Text {
            objectName: "dialogMessage"
            Layout.fillWidth: true
            text: root.dialog ? root.dialog.message : ""
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.label
            wrapMode: Text.Wrap
        }
        HVTextField {
            id: field
            objectName: "dialogField"
            visible: root.hasTextField
            Layout.preferredWidth: 260
            Layout.preferredHeight: 24
            topPadding: 3
            bottomPadding: 3
            text: root.dialog ? root.dialog.defaultText : ""
            onSubmitted: root.answer(true)
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            HVButton {
                objectName: "dialogCancel"
                visible: root.hasCancel
                title: "Cancel"
                variant: "ghost"
                onActivated: root.answer(false)
            }
            HVButton {
                objectName: "dialogOK"
                title: "OK"
                variant: "primary"
                onActivated: root.answer(true)
            }
        }
    }
}
