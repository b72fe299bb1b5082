import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One live service with its address and, for a web address, an open button.
RowLayout {
    id: row
    property var service
    spacing: 8
    Rectangle { width: 6; height: 6; radius: 3; color: Theme.hvSuccess }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 1
        Text {
            Layout.fillWidth: true
            text: row.service.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(11, Font.Medium)
            color: Theme.label
        }
        Text {
            Layout.fillWidth: true
            text: row.service.url
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.monoFont(10)
            color: Theme.secondaryLabel
        }
    }
    HVIconButton {
        objectName: "openUrl"
        visible: row.service.canOpen
        symbol: "arrow.up.right.square"; symbolSize: 11; symbolColor: Theme.secondaryLabel
        onClicked: Render.openUrl(row.service.url)
    }
}
