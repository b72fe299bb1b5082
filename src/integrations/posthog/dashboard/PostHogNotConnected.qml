import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// The not-connected body with the "Connect PostHog" button.
ColumnLayout {
    id: view
    required property PostHogCardModel model
    property string symbol
    property string subtitle
    spacing: 8

    HVEmptyState {
        Layout.fillWidth: true
        iconName: view.symbol
        title: "PostHog Not Connected"
        subtitle: view.subtitle
    }
    HVButton {
        objectName: "connectPostHog"
        Layout.alignment: Qt.AlignHCenter
        title: "Connect PostHog"
        iconName: "link"
        variant: "secondary"
        onActivated: view.model.connectPostHog()
    }
}
