import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// A local task's comment thread in the detail panel and its composer.
ColumnLayout {
    id: root
    required property var section
    // The panel's model can go before this view does (a delete closes the panel).
    readonly property bool live: section !== null
    spacing: 8

    Component.onCompleted: root.section.startLoad()

    RowLayout {
        Layout.fillWidth: true
        HVIcon { name: "text.bubble"; size: 14; color: Theme.label }
        Text { text: "Comments"; font: Theme.hvHeadline; color: Theme.label }
        Item { Layout.fillWidth: true }
        Text { visible: (root.live ? root.section.count : 0) > 0; text: (root.live ? root.section.count : 0); font: Theme.hvCaption; color: Theme.secondaryLabel }
    }

    Text {
        visible: (root.live ? root.section.count : 0) === 0
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        text: "No comments yet"
        font: Theme.hvCaption
        color: Theme.tertiaryLabel
    }

    ScrollView {
        id: thread
        visible: (root.live ? root.section.count : 0) > 0
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(rows.implicitHeight, 200)
        clip: true
        ScrollBar.vertical.policy: rows.implicitHeight > 200 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        contentWidth: availableWidth
        Column {
            id: rows
            width: thread.availableWidth
            spacing: 8
            Repeater {
                model: root.live ? root.section.comments : []
                Rectangle {
                    id: bubble
                    required property var modelData
                    width: rows.width
                    height: lines.implicitHeight + 16
                    radius: 8
                    color: Theme.ultraThinMaterial
                    Column {
                        id: lines
                        x: 8; y: 8
                        width: parent.width - 16
                        spacing: 2
                        Row {
                            width: parent.width
                            spacing: 4
                            HVIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: bubble.modelData.isAI ? "cpu" : "person"
                                size: 10
                                color: bubble.modelData.isAI ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                            Text { id: who; text: bubble.modelData.isAI ? "AI" : "You"; font: Theme.font(11, Font.Medium); color: Theme.label }
                            Item { width: parent.width - who.width - age.width - 22; height: 1 }
                            Text { id: age; text: bubble.modelData.age; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                        }
                        TextEdit {
                            width: parent.width
                            readOnly: true
                            selectByMouse: true
                            text: bubble.modelData.text
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            font: Theme.hvBody
                            color: Theme.label
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        // Grows from one line to four; Return starts a new line, the button sends.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(composer.implicitHeight, composer.font.pixelSize * 1.4 * 4 + 14)
            radius: 8
            color: Theme.fieldBackground
            border.width: composer.activeFocus ? 1.5 : 0.5
            border.color: composer.activeFocus ? Theme.alpha(Theme.hvPrimary, 0.8) : Theme.overlay(0.15)
            clip: true
            TextArea {
                id: composer
                objectName: "commentComposer"
                anchors.fill: parent
                leftPadding: 10; rightPadding: 10; topPadding: 7; bottomPadding: 7
                placeholderText: "Add a comment…"
                placeholderTextColor: Theme.tertiaryLabel
                wrapMode: TextEdit.Wrap
                font: Theme.hvBody
                color: Theme.label
                background: null
                text: root.live ? root.section.newCommentText : ""
                onTextChanged: if (root.live && text !== root.section.newCommentText) root.section.newCommentText = text
            }
        }
        HVIconButton {
            symbol: "paperplane.fill"
            symbolSize: 14
            symbolColor: Theme.hvPrimary
            enabled: (root.live && root.section.canSend)
            opacity: enabled ? 1 : 0.4
            onClicked: root.section.addComment()
        }
    }
}
