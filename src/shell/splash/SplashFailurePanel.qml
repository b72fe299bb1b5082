import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The splash's failure panel: why start-up stopped, and Retry.
ColumnLayout {
    id: root
    required property SplashScreenModel model
    signal retry()

    spacing: 12
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: failureRow.implicitHeight + 24
        radius: 8
        color: Theme.alpha(Theme.hvDanger, 0.08)
        border.width: 1
        border.color: Theme.alpha(Theme.hvDanger, 0.3)
        RowLayout {
            id: failureRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            HVIcon {
                Layout.alignment: Qt.AlignTop
                name: "exclamationmark.triangle.fill"
                size: 14
                color: Theme.hvDanger
            }
            Text {
                Layout.fillWidth: true
                text: root.model.failureText
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.hvDanger
                wrapMode: Text.Wrap
            }
        }
    }
    HVButton {
        objectName: "retryButton"
        Layout.alignment: Qt.AlignHCenter
        title: "Retry"
        iconName: "arrow.clockwise"
        variant: "primary"
        onActivated: root.retry()
    }
}
