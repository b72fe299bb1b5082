import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// One search hit: title and relevance, excerpt, path.
AbstractButton {
    id: root
    property var result: ({})
    signal tapped()

    padding: 12
    hoverEnabled: true
    onClicked: root.tapped()
    background: Rectangle { radius: 12; color: Theme.alpha(Theme.label, root.hovered ? 0.06 : 0.03) }
    contentItem: ColumnLayout {
        id: column
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Text {
                text: root.result.title ?? ""
                textFormat: Text.PlainText
                font: Theme.font(13, Font.Medium)
                color: Theme.label
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Text {
                text: root.result.relevance ?? ""
                textFormat: Text.PlainText
                font: Theme.font(10)
                color: Theme.tertiaryLabel
            }
        }
        Text {
            text: root.result.excerpt ?? ""
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Text {
            text: root.result.path ?? ""
            textFormat: Text.PlainText
            font: Theme.font(10)
            color: Theme.tertiaryLabel
            elide: Text.ElideMiddle
            Layout.fillWidth: true
        }
    }
}
