import QtQuick
import Pellory.Shell

// The web content of a custom sidebar item; a new one for every item.
Item {
    id: root
    property string itemID
    property var appState

    CustomURLContentModel {
        id: pageModel
        state: root.appState
        itemID: root.itemID
    }
    CustomURLContentView {
        anchors.fill: parent
        viewModel: pageModel
    }
}
