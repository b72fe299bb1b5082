import QtQuick
import Pellory.Design

// A page of the agent screen that is not built yet, said in words.
Item {
    id: root
    property string title
    property string iconName: "hammer"

    HVEmptyState {
        objectName: "pagePlaceholder"
        anchors.fill: parent
        iconName: root.iconName
        title: root.title
        subtitle: root.title + " is not available yet."
    }
}
