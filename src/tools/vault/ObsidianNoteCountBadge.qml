import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The vault's note count, or "Obsidian" while there is none to show.
Item {
    id: card
    property var connectionId
    property ObsidianCardModel viewModel: ObsidianCardModel {}
    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight

    ObsidianCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        loader: "stats"
        refreshSeconds: 60
        icon: "doc.richtext"
        size: "small"
        content: Component {
            Item {
                implicitWidth: row.implicitWidth + 8
                implicitHeight: row.implicitHeight + 6
                Row {
                    id: row
                    anchors.centerIn: parent
                    spacing: 4
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6; height: 6; radius: 3
                        color: card.viewModel.connected ? Theme.hvSuccess : Theme.alpha(Theme.secondaryLabel, 0.4)
                    }
                    Text {
                        objectName: "badgeCount"
                        visible: card.viewModel.showsNoteCount
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.viewModel.noteCountText
                        font: Theme.font(11, Font.DemiBold)
                        color: Theme.label
                    }
                    Text {
                        visible: card.viewModel.showsNoteCount
                        anchors.verticalCenter: parent.verticalCenter
                        text: "notes"
                        font: Theme.font(11)
                        color: Theme.secondaryLabel
                    }
                    Text {
                        objectName: "badgeName"
                        visible: !card.viewModel.showsNoteCount
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Obsidian"
                        font: Theme.font(11, Font.Medium)
                        color: card.viewModel.connected ? Theme.label : Theme.secondaryLabel
                    }
                }
            }
        }
    }
}
