import QtQuick
import Pellory.Design

// A hairline separator, horizontal unless `vertical`.
Rectangle {
    property bool vertical: false
    property real strength: 0.15
    implicitWidth: vertical ? 1 : 0
    implicitHeight: vertical ? 0 : 1
    color: Theme.alpha(Theme.label, strength)
}
