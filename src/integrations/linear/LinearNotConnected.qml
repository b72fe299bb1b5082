import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The not-connected view with the "Connect Linear" button.
ColumnLayout {
    id: view
    property string symbol: "arrow.triangle.pull"
    property string subtitle
    spacing: 8

    HVEmptyState {
        Layout.fillWidth: true
        iconName: view.symbol
        title: "Linear Not Connected"
        subtitle: view.subtitle
    }
    HVButton {
        objectName: "connectLinear"
        Layout.alignment: Qt.AlignHCenter
        title: "Connect Linear"
        iconName: "link"
        variant: "secondary"
        onActivated: Linear.connectLinear()
    }
}
