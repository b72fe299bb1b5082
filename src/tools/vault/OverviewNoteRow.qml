import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// A recent note of the overview: title, top folder, first tags, age.
AbstractButton {
    id: root
    property var note: ({})
    signal tapped()

    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    onClicked: root.tapped()
    background: Rectangle { color: root.hovered ? Theme.overlay(0.04) : "transparent"; radius: 8 }

    contentItem: RowLayout {
        id: row
        spacing: 8
        HVIcon {
            name: "doc.richtext"
            size: 12
            color: Theme.alpha(Theme.hvPrimary, 0.6)
            Layout.preferredWidth: 16
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text {
                objectName: "noteTitle"
                text: root.note.title ?? ""
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.label
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Row {
                spacing: 4
                Text {
                    text: root.note.folder ?? ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
                Repeater {
                    model: root.note.tags ?? []
                    Text {
                        required property string modelData
                        text: "#" + modelData
                        textFormat: Text.PlainText
                        font: Theme.font(10)
                        color: Theme.alpha(Theme.hvPrimary, 0.7)
                    }
                }
            }
        }
        Text {
            visible: (root.note.time ?? "") !== ""
            text: root.note.time ?? ""
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.tertiaryLabel
        }
    }
}
