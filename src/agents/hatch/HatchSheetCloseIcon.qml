import QtQuick
import QtQuick.Controls
import Pellory.Design

// The close button label of the hatch sheets.
AbstractButton {
    implicitWidth: 20
    implicitHeight: 20
    background: Item {}
    contentItem: HVIcon { name: "xmark.circle.fill"; size: 20; color: Theme.tertiaryLabel }
}
