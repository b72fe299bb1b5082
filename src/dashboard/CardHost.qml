import QtQuick
import Pellory.Design
import Pellory.Dashboard

// Shows one layout item: the view its component id names (through the
// component factory), a pending card while that view is not built yet, or
// the "Unknown Component" placeholder. Adds no chrome around a real card.
Item {
    id: root
    property string componentId
    property var connectionId: null
    property var config: ({})
    readonly property var resolved: ComponentFactory.resolve(componentId, connectionId, config)
    readonly property string viewType: resolved.viewType
    // The loaded card's own height, so a grid cell can grow past its minimum.
    readonly property real contentImplicitHeight: loader.item ? loader.item.implicitHeight : 0

    function reload() {
        if (resolved.isPlaceholder)
            loader.sourceComponent = unknownComponent
        else if (resolved.isPending)
            loader.sourceComponent = pendingComponent
        else
            loader.setSource(resolved.url, resolved.properties)
    }
    onResolvedChanged: reload()
    Component.onCompleted: reload()

    Loader {
        id: loader
        anchors.fill: parent
        // Views that take the app state explicitly get the shared one.
        onLoaded: if (item && ("appState" in item) && !item.appState) item.appState = ComponentFactory.appState
    }

    Component {
        id: unknownComponent
        HVGlassCard {
            objectName: "unknownComponent"
            HVEmptyState {
                anchors.fill: parent
                iconName: root.resolved.icon
                title: root.resolved.title
                subtitle: root.resolved.subtitle
            }
        }
    }
    Component {
        id: pendingComponent
        PendingCard {
            objectName: "pendingCard"
            displayName: root.resolved.displayName
        }
    }
}
