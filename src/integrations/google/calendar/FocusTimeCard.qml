import QtQuick
import Pellory.Design

// The focus panel of the calendar screen: free time left today and the next free block.
Item {
    id: panel
    property string freeText
    property string nextText
    implicitHeight: column.implicitHeight + 24

    HVGlassCard {
        anchors.fill: parent
        cornerRadius: 8
        shadowRadius: 8
    }
    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        Row {
            spacing: 4
            HVIcon { name: "timer"; size: 11; color: Theme.hvSuccess }
            Text { text: "Focus Time Today"; font: Theme.font(11, Font.DemiBold); color: Theme.secondaryLabel }
        }
        Text {
            objectName: "freeText"
            text: panel.freeText
            textFormat: Text.PlainText
            font: Theme.font(18, Font.Bold)
            color: Theme.hvSuccess
        }
        Text {
            objectName: "nextText"
            visible: panel.nextText !== ""
            text: panel.nextText
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
}
