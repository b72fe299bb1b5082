import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The frame every Linear card shares: optional glass chrome, the column with
// the header, and the content chosen in the order not connected, loading,
// data, empty. `mode` tells which one shows.
Item {
    id: body
    property bool glass: true
    property bool inset: glass
    property bool loading: false
    property bool hasData: false
    property alias header: headerSlot.data
    default property alias content: dataSlot.data
    property Component notConnected
    property Component empty
    readonly property string mode: !Linear.connected ? "notConnected" : loading ? "loading"
                                   : hasData ? "data" : "empty"

    implicitWidth: 320
    implicitHeight: column.implicitHeight + (inset ? 24 : 0)

    HVGlassCard {
        anchors.fill: parent
        visible: body.glass
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: body.inset ? 12 : 0
        spacing: 8
        ColumnLayout {
            id: headerSlot
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 0
        }
        Loader {
            objectName: "notConnectedView"
            Layout.fillWidth: true
            active: body.mode === "notConnected"
            visible: active
            sourceComponent: body.notConnected
        }
        HVLoadingState {
            objectName: "loadingView"
            Layout.fillWidth: true
            visible: body.mode === "loading"
            rows: 4
        }
        ColumnLayout {
            id: dataSlot
            objectName: "dataView"
            Layout.fillWidth: true
            Layout.fillHeight: false
            visible: body.mode === "data"
            spacing: 8
        }
        Loader {
            objectName: "emptyView"
            Layout.fillWidth: true
            active: body.mode === "empty"
            visible: active
            sourceComponent: body.empty
        }
        Item { Layout.fillHeight: true }
    }
}
