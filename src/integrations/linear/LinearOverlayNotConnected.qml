import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// The not-connected view of the plain cards: a clear area under the overlay.
NotConnectedOverlay {
    integrationName: "Linear"
    icon: "arrow.triangle.pull"
    size: "medium"
    implicitHeight: 40
    placeholder: Component { Item { implicitHeight: 40 } }
}
