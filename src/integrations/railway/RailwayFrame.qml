import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Railway

// The frame of a Railway card or widget: a glass card whose column holds the
// header and, while Railway is connected, the content; when it is not, the
// header alone under NotConnectedOverlay.
Item {
    id: frame
    property string size: "medium" // "medium" for cards, "large" for widgets
    property real spacing: 8
    default property alias content: column.data
    implicitWidth: size === "large" ? 340 : 300
    implicitHeight: Math.max(size === "large" ? 260 : 150, column.implicitHeight + 24)

    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: frame.spacing
    }
    NotConnectedOverlay {
        objectName: "overlay"
        visible: !Railway.connected
        anchors.fill: parent
        integrationName: "Railway"
        icon: "train.side.front.car"
        size: frame.size
        placeholder: Component { Item {} }
    }
}
