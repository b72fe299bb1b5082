import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Projects

// The export tab: which sections to include, the Markdown as plain text with
// its length, and the button that copies it.
Item {
    id: root
    required property ContextExportModel model

    component Toggle: CheckBox {
        font: Theme.hvCaption
        padding: 0
        contentItem: Text {
            leftPadding: parent.indicator.width + 4
            text: parent.text
            font: Theme.hvCaption
            color: Theme.label
            verticalAlignment: Text.AlignVCenter
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 16
            Text { text: "Include:"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Toggle {
                objectName: "architectureToggle"
                text: "Architecture"
                checked: root.model.includeArchitecture
                onToggled: root.model.includeArchitecture = checked
            }
            Toggle {
                objectName: "recentToggle"
                text: "Recent activity"
                checked: root.model.includeRecent
                onToggled: root.model.includeRecent = checked
            }
            Toggle {
                objectName: "stackToggle"
                text: "Tech stack"
                checked: root.model.includeStack
                onToggled: root.model.includeStack = checked
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "lengthLabel"
                text: root.model.lengthText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Qt.rgba(0, 0, 0, 0.04)
            ScrollView {
                id: scroll
                anchors.fill: parent
                contentWidth: availableWidth
                TextEdit {
                    objectName: "preview"
                    width: scroll.availableWidth
                    padding: 24
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: root.model.markdown
                    font: Theme.hvMonoBody
                    color: Theme.label
                    selectionColor: Theme.alpha(Theme.hvPrimary, 0.35)
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }

        AbstractButton {
            id: copyButton
            objectName: "copyButton"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            implicitHeight: 52
            onClicked: root.model.copyToClipboard()
            background: Rectangle {
                radius: 12
                color: root.model.copied ? Theme.hvSuccess : Theme.hvPrimary
                Behavior on color { ColorAnimation { duration: 250 } }
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 12
                    HVIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.model.copied ? "checkmark" : "doc.on.doc"
                        size: 18
                        color: "white"
                    }
                    Text {
                        objectName: "copyTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.copied ? "✓ Copied!" : "Copy to Clipboard"
                        font: Theme.font(17, Font.DemiBold)
                        color: "white"
                    }
                }
            }
        }
    }
}
