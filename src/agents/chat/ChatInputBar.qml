import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The message field (one to six lines) and the send button, which turns
// into a stop button while a reply streams.
Item {
    id: root
    property ChatViewModel vm

    implicitHeight: row.implicitHeight + 16

    function act() {
        if (root.vm.isStreaming)
            root.vm.stop()
        else
            root.vm.send()
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        Rectangle {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            radius: 20
            color: Theme.alpha(Theme.label, 0.06)
            readonly property real lineHeight: fontMetrics.lineSpacing
            implicitHeight: Math.min(field.implicitHeight, lineHeight * 6 + 20)

            FontMetrics { id: fontMetrics; font: Theme.hvBody }

            ScrollView {
                anchors.fill: parent
                clip: true
                TextArea {
                    id: field
                    objectName: "messageField"
                    placeholderText: "Message\u2026"
                    text: root.vm.inputText
                    onTextChanged: if (text !== root.vm.inputText) root.vm.inputText = text
                    font: Theme.hvBody
                    color: Theme.label
                    placeholderTextColor: Theme.tertiaryLabel
                    wrapMode: TextArea.Wrap
                    textFormat: TextEdit.PlainText
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 10
                    bottomPadding: 10
                    background: null
                    focus: true
                    Component.onCompleted: forceActiveFocus()
                    Keys.onPressed: (event) => {
                        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                            return
                        if (event.modifiers & Qt.ControlModifier) {
                            root.act()
                            event.accepted = true
                        } else if (!(event.modifiers & Qt.ShiftModifier)) {
                            if (!root.vm.isStreaming)
                                root.vm.send()
                            event.accepted = true
                        }
                    }
                }
            }
        }

        AbstractButton {
            id: sendButton
            objectName: "sendButton"
            Layout.alignment: Qt.AlignBottom
            implicitWidth: 36
            implicitHeight: 36
            enabled: root.vm.canSend
            onClicked: root.act()
            Accessible.name: root.vm.isStreaming ? "Stop" : "Send"
            background: Rectangle {
                radius: 18
                color: root.vm.isStreaming ? Theme.hvDanger : Theme.hvPrimary
                opacity: sendButton.enabled ? 1 : 0.4
            }
            contentItem: Item {
                HVIcon {
                    anchors.centerIn: parent
                    name: root.vm.isStreaming ? "stop.fill" : "arrow.up"
                    size: 14
                    color: "white"
                }
            }
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        onActivated: if (root.vm.canSend) root.act()
    }
}
