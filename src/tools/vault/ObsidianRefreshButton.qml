import QtQuick
import QtQuick.Controls
import Pellory.Design

// The plain "arrow.clockwise" button of the vault cards.
AbstractButton {
    implicitWidth: 20
    implicitHeight: 20
    background: Item {}
    contentItem: Item {
        HVIcon { anchors.centerIn: parent; name: "arrow.clockwise"; size: 11; color: Theme.secondaryLabel }
    }
}
