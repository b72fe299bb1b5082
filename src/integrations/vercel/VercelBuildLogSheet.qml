import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// One deployment's build log, followed live: lines arrive at the end and the
// list keeps to its end while it is there.
Rectangle {
    id: root
    required property VercelBuildLogViewModel viewModel
    property bool isAtBottom: true
    signal closeRequested()

    implicitWidth: 700
    implicitHeight: 500
    color: Theme.sheetBackground

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    Component.onCompleted: viewModel.start()
    Component.onDestruction: viewModel.close()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 14
            spacing: 8
            ColumnLayout {
                spacing: 1
                Text { text: root.viewModel.title; textFormat: Text.PlainText; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                Text {
                    visible: root.viewModel.branch !== ""
                    text: root.viewModel.branch
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                radius: height / 2
                color: Theme.alpha(root.toneColor(root.viewModel.stateTone), 0.1)
                implicitWidth: badge.implicitWidth + 14
                implicitHeight: badge.implicitHeight + 6
                RowLayout {
                    id: badge
                    anchors.centerIn: parent
                    spacing: 5
                    Rectangle { width: 6; height: 6; radius: 3; color: root.toneColor(root.viewModel.stateTone) }
                    Text {
                        objectName: "stateBadge"
                        text: root.viewModel.stateText
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: root.toneColor(root.viewModel.stateTone)
                    }
                }
            }
            // Sized by its button, so the row makes room when the first line arrives.
            Item {
                implicitWidth: copyButton.visible ? copyButton.implicitWidth : 0
                implicitHeight: copyButton.implicitHeight
                HVButton {
                    id: copyButton
                    objectName: "copyLogs"
                    visible: root.viewModel.lineCount > 0
                    title: "Copy Logs"
                    iconName: "doc.on.doc"
                    variant: "ghost"
                    onActivated: root.viewModel.copyLogs()
                }
            }
            HVButton { title: "Close"; iconName: "xmark"; variant: "ghost"; onActivated: root.closeRequested() }
        }
        HVDivider { Layout.fillWidth: true }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Qt.rgba(0, 0, 0, 0.6)
            ListView {
                id: list
                objectName: "logList"
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                spacing: 1
                model: root.viewModel.logs
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: RowLayout {
                    required property string time
                    required property string payload
                    required property bool isError
                    width: ListView.view.width - 12
                    spacing: 0
                    Text {
                        Layout.preferredWidth: 70
                        Layout.alignment: Qt.AlignTop
                        text: time
                        font.family: Theme.monoFamily
                        font.pixelSize: 10
                        color: Theme.secondaryLabel
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        text: payload
                        font.family: Theme.monoFamily
                        font.pixelSize: 12
                        color: isError ? Theme.hvDanger : "#e8e8e8"
                    }
                }
                footer: Column {
                    width: ListView.view.width
                    Text {
                        visible: root.viewModel.lineCount === 0 && root.viewModel.isStreaming
                        text: "Connecting to log stream…"
                        font.family: Theme.monoFamily
                        font.pixelSize: Theme.hvCaption.pixelSize
                        color: Theme.secondaryLabel
                    }
                    Text {
                        objectName: "streamError"
                        visible: root.viewModel.streamError !== ""
                        text: "Stream error: " + root.viewModel.streamError
                        textFormat: Text.PlainText
                        font.family: Theme.monoFamily
                        font.pixelSize: Theme.hvCaption.pixelSize
                        color: Theme.hvDanger
                    }
                    Item { objectName: "bottom"; width: 1; height: 1 }
                }
                onCountChanged: if (root.isAtBottom) Qt.callLater(list.positionViewAtEnd)
                onMovementEnded: root.isAtBottom = list.atYEnd
            }
            Rectangle {
                visible: !root.isAtBottom && root.viewModel.lineCount > 0
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                radius: height / 2
                color: Theme.hvPrimary
                implicitWidth: jump.implicitWidth + 20
                implicitHeight: jump.implicitHeight + 8
                Row {
                    id: jump
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon { name: "arrow.down"; size: 11; color: "white" }
                    Text { text: "Jump to bottom"; font: Theme.hvCaption; color: "white" }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { list.positionViewAtEnd(); root.isAtBottom = true }
                }
            }
        }
        HVDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 10
            spacing: 6
            HVSpinner { visible: root.viewModel.isStreaming; implicitWidth: 12; implicitHeight: 12 }
            HVIcon { visible: !root.viewModel.isStreaming; name: "checkmark.circle.fill"; size: 12; color: Theme.hvSuccess }
            Text {
                objectName: "footerText"
                text: root.viewModel.isStreaming ? "Streaming…" : root.viewModel.lineCount + " lines"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            Text {
                visible: root.viewModel.startedText !== ""
                text: root.viewModel.startedText
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
    }
}
