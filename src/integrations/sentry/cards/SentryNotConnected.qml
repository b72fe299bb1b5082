import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// A card's own not-connected texts with the "Connect Sentry" button.
ColumnLayout {
    id: view
    required property SentryCardModel model
    property string symbol
    property string subtitle
    spacing: 8

    HVEmptyState {
        Layout.fillWidth: true
        iconName: view.symbol
        title: "Sentry Not Connected"
        subtitle: view.subtitle
    }
    HVButton {
        objectName: "connectSentry"
        Layout.alignment: Qt.AlignHCenter
        title: "Connect Sentry"
        iconName: "link"
        variant: "secondary"
        onActivated: view.model.connectSentry()
    }
}
