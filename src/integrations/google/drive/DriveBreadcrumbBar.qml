import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The path of open folders in My Drive; the last one is where the user is.
RowLayout {
    id: root
    property var names: []
    signal rootChosen()
    signal folderChosen(int index)
    spacing: 4

    Text {
        objectName: "crumbRoot"
        text: "My Drive"
        font: Theme.font(Theme.hvSubheadline.pixelSize, root.names.length === 0 ? Font.DemiBold : Font.Normal)
        color: root.names.length === 0 ? Theme.label : Theme.hvPrimary
        TapHandler { onTapped: root.rootChosen() }
    }
    Repeater {
        model: root.names
        delegate: RowLayout {
            required property string modelData
            required property int index
            readonly property bool last: index === root.names.length - 1
            spacing: 4
            HVIcon { name: "chevron.right"; size: 9; color: Theme.tertiaryLabel }
            Text {
                objectName: "crumb_" + parent.index
                text: parent.modelData
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvSubheadline.pixelSize, parent.last ? Font.DemiBold : Font.Normal)
                color: parent.last ? Theme.label : Theme.hvPrimary
                TapHandler { onTapped: root.folderChosen(parent.parent.index) }
            }
        }
    }
}
