import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Stands in for the first-run onboarding: it says what is missing and lets
// the user go on to the app.
Rectangle {
    id: root
    property int step: 0
    property var onComplete: null

    color: Theme.alpha("black", 0.45)

    MouseArea { anchors.fill: parent }

    HVGlassCard {
        anchors.centerIn: parent
        width: 460
        height: column.implicitHeight + 48
        cornerRadius: 16
        shadowRadius: 16
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 24
            spacing: 14
            HVIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "sparkles"
                size: 36
                color: Theme.hvPrimary
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Welcome to Pellory"
                font: Theme.hvTitle
                color: Theme.label
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "The AI engine has no configuration yet. Pellory writes a first one from the provider keys it finds, or you can set a provider later in Settings."
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            HVButton {
                objectName: "continueButton"
                Layout.alignment: Qt.AlignHCenter
                title: "Continue"
                onActivated: if (root.onComplete) root.onComplete()
            }
        }
    }
}
