import QtQuick
import QtQuick.Layouts
import Pellory.Design

// What the Drive screen shows beside its sidebar while no Google account is
// signed in: the explanation, the last sign-in error, the sign-in button and
// what the screen offers.
Item {
    id: root
    objectName: "driveSignIn"
    property bool isAuthenticating: false
    property string authError: ""
    signal connectRequested()
    signal cancelRequested()
    readonly property color signInBlue: Qt.rgba(0.26, 0.52, 0.96, 1)
    readonly property var features: [
        ["folder.fill", "Browse My Drive, Shared Drives, Starred and Recent"],
        ["person.2.fill", "Full sharing & permission management"],
        ["pencil", "Inline rename, star, trash operations"],
        ["arrow.up.to.line", "Upload files and create folders"],
        ["chart.pie.fill", "Storage quota & activity feed"]
    ]

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 24
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 72
                implicitHeight: 72
                radius: 36
                color: Theme.alpha(root.signInBlue, 0.12)
                HVIcon { anchors.centerIn: parent; name: "externaldrive.fill"; size: 32; color: root.signInBlue }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Sign in to Google Drive"
                font: Theme.hvTitle
                color: Theme.label
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(implicitWidth, 380)
                text: "Connect your Google account to browse files, manage sharing, and collaborate — all without leaving Tollan."
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
        }
        Rectangle {
            objectName: "signInError"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(errorRow.implicitWidth + 24, 420)
            implicitHeight: errorRow.implicitHeight + 24
            visible: root.authError !== ""
            radius: 8
            color: Theme.alpha(Theme.hvDanger, 0.08)
            RowLayout {
                id: errorRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                HVIcon { name: "exclamationmark.triangle.fill"; size: 13; color: Theme.hvDanger }
                Text {
                    Layout.fillWidth: true
                    text: root.authError
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.hvCallout
                    color: Theme.hvDanger
                }
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            HVButton {
                objectName: "signInButton"
                Layout.alignment: Qt.AlignHCenter
                variant: "primary"
                title: root.isAuthenticating ? "Signing in…" : "Sign in with Google"
                iconName: root.isAuthenticating ? "" : "person.circle.fill"
                enabled: !root.isAuthenticating
                onActivated: root.connectRequested()
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                visible: root.isAuthenticating
                spacing: 8
                HVSpinner { objectName: "signInSpinner"; implicitWidth: 16; implicitHeight: 16 }
                Text {
                    objectName: "cancelSignIn"
                    text: "Cancel"
                    font: Theme.hvCaption
                    color: Theme.hvPrimary
                    TapHandler { onTapped: root.cancelRequested() }
                }
            }
        }
        HVGlassCard {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(featureColumn.implicitWidth + 32, 380)
            implicitHeight: featureColumn.implicitHeight + 32
            cornerRadius: 12
            ColumnLayout {
                id: featureColumn
                anchors.fill: parent
                anchors.margins: 16
                spacing: 8
                Repeater {
                    model: root.features
                    delegate: RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 12
                        HVIcon { Layout.preferredWidth: 20; name: modelData[0]; size: 13; color: root.signInBlue }
                        Text { Layout.fillWidth: true; text: modelData[1]; wrapMode: Text.WordWrap; font: Theme.hvCallout; color: Theme.secondaryLabel }
                    }
                }
            }
        }
    }
}
