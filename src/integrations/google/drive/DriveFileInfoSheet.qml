import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A file's details: type, size, owner, dates, sharing and star, and its link.
Rectangle {
    id: root
    required property var file
    signal dismiss()
    signal copyLink(string link)
    DriveTone { id: tone }

    objectName: "driveFileInfo"
    implicitWidth: 360
    implicitHeight: header.implicitHeight + 1 + details.implicitHeight
    color: Theme.sheetBackground

    readonly property var rows: [
        { label: "Type", value: file.typeLabel, shown: true },
        { label: "Size", value: file.infoSize, shown: true },
        { label: "Owner", value: file.infoOwner, shown: true },
        { label: "Owner email", value: file.ownerEmail, shown: file.hasOwnerEmail },
        { label: "Modified", value: file.modifiedAbsolute, shown: true },
        { label: "Modified by", value: file.modifiedBy, shown: file.hasModifiedBy },
        { label: "Created", value: file.createdAbsolute, shown: true },
        { label: "Shared", value: file.shared ? "Yes" : "No", shown: true },
        { label: "Starred", value: file.starred ? "Yes" : "No", shown: true }
    ].filter(row => row.shown)

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0
        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            Rectangle {
                implicitWidth: 48
                implicitHeight: 48
                radius: 10
                color: Theme.alpha(tone.color(root.file.iconColor), 0.12)
                HVIcon { anchors.centerIn: parent; name: root.file.iconName; size: 24; color: tone.color(root.file.iconColor) }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    Layout.fillWidth: true
                    text: root.file.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                Text { text: root.file.typeLabel; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            AbstractButton {
                objectName: "infoDone"
                contentItem: Text { text: "Done"; font: Theme.hvBody; color: Theme.hvPrimary }
                onClicked: root.dismiss()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }
        ColumnLayout {
            id: details
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: root.rows
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: detail.implicitHeight + 12
                    color: Theme.alpha(Theme.secondaryLabel, 0.02)
                    RowLayout {
                        id: detail
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 0
                        Text {
                            Layout.preferredWidth: 120
                            Layout.alignment: Qt.AlignTop
                            text: modelData.label
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: modelData.value
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.hvCaption
                            color: Theme.label
                        }
                    }
                }
            }
            HVDivider {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                visible: root.file.hasLinkRow
                strength: 0.08
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                visible: root.file.hasLinkRow
                spacing: 0
                Text { Layout.preferredWidth: 120; text: "Link"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                AbstractButton {
                    objectName: "infoCopyLink"
                    contentItem: Text { text: "Copy link"; font: Theme.hvCaption; color: Theme.hvPrimary }
                    onClicked: root.copyLink(root.file.webViewLink)
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
