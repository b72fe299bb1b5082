import QtQuick
import Pellory.Design
import Pellory.Integrations.Notion

// "Notion Pages" with the connection's status dot; it loads nothing.
Item {
    id: card
    property var connectionId
    property NotionCardModel viewModel: NotionCardModel {}
    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight
    NotionCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        icon: "doc.text"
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
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Notion Pages"
                        font: Theme.font(11, Font.Medium)
                        color: card.viewModel.connected ? Theme.label : Theme.secondaryLabel
                    }
                }
            }
        }
    }
}
