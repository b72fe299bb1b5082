import QtQuick
import QtQuick.Controls
import Pellory.Design

// A hairline between groups of an HVMenu.
MenuSeparator {
    topPadding: 4
    bottomPadding: 4
    leftPadding: 10
    rightPadding: 10
    contentItem: Rectangle {
        implicitWidth: 200
        implicitHeight: 1
        color: Theme.separator
    }
}
