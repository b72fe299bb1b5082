import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A framed block of monospaced code that scrolls sideways, with an optional
// language caption and a copy button that says "Copied" for 1.5 s.
Rectangle {
    id: root
    property string code
    property string language
    property bool copied: false

    function copyCode() {
        Design.copyText(root.code)
        root.copied = true
        // Every press has its own reset; none cancels an earlier one.
        resetTimer.createObject(root)
    }

    implicitWidth: 360
    implicitHeight: column.implicitHeight
    radius: 12
    color: Theme.overlay(0.04)
    border.width: 0.5
    border.color: Theme.overlay(0.08)
    clip: true

    Component {
        id: resetTimer
        Timer {
            interval: 1500
            running: true
            onTriggered: {
                root.copied = false
                destroy()
            }
        }
    }

    component CopyButton: AbstractButton {
        id: copyButton
        objectName: "copyButton"
        hoverEnabled: true
        onClicked: root.copyCode()
        contentItem: Row {
            spacing: 4
            HVIcon {
                name: root.copied ? "checkmark" : "doc.on.doc"
                size: 11
                color: root.copied ? Theme.hvSuccess : Theme.secondaryLabel
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "copyLabel"
                text: root.copied ? "Copied" : "Copy"
                font: Theme.hvCaption
                color: root.copied ? Theme.hvSuccess : Theme.secondaryLabel
                opacity: copyButton.hovered ? 0.8 : 1
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            visible: root.language !== ""
            implicitHeight: header.implicitHeight + 8
            color: Theme.overlay(0.04)
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                Text {
                    text: root.language
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                CopyButton {}
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            implicitHeight: codeText.implicitHeight + 24
            contentWidth: codeText.implicitWidth + 24
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            TextEdit {
                id: codeText
                x: 12
                y: 12
                text: root.code
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.NoWrap
                font: Theme.hvMonoCaption
                color: Theme.label
                selectionColor: Theme.alpha(Theme.hvPrimary, 0.4)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 4
            visible: root.language === ""
            Item { Layout.fillWidth: true }
            CopyButton {}
        }
    }
}
