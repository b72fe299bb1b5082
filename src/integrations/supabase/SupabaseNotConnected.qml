import QtQuick
import Pellory.Design

// The clear area of a disconnected Supabase card under the overlay.
NotConnectedOverlay {
    property real areaHeight: 80
    objectName: "notConnected"
    integrationName: "Supabase"
    icon: "cylinder.split.1x2.fill"
    implicitHeight: areaHeight
    placeholder: Component { Item { implicitHeight: 80 } }
}
