import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The selected catalogue entry: what it runs, what it needs, and Install.
Flickable {
    id: root
    required property var item
    required property bool isInstalled
    signal install()
    signal viewDetails()

    contentHeight: column.implicitHeight + 32
    clip: true
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

    component Caption: Text { font: Theme.hvCaption; color: Theme.secondaryLabel }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            CategoryTile {
                Layout.alignment: Qt.AlignTop
                icon: root.item.categoryIcon
                colorName: root.item.categoryColor
                side: 56
                symbolSize: 32
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Row {
                    spacing: 6
                    Text { text: root.item.name; textFormat: Text.PlainText; font: Theme.font(20, Font.Bold); color: Theme.label }
                    HVIcon { visible: root.item.verified; name: "checkmark.seal.fill"; size: 14; color: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
                }
                Row {
                    spacing: 5
                    Caption { text: root.item.publisher }
                    Text { text: "\u00b7"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    HVIcon { name: root.item.categoryIcon; size: 10; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    Caption { text: root.item.category }
                    HVIcon { visible: root.item.trending; name: "flame.fill"; size: 10; color: "orange"; anchors.verticalCenter: parent.verticalCenter }
                    Text { visible: root.item.trending; text: "Trending"; font: Theme.hvCaption; color: "orange" }
                }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 8
                Rectangle {
                    objectName: "installedBadge"
                    visible: root.isInstalled
                    Layout.alignment: Qt.AlignHCenter
                    radius: height / 2
                    color: Theme.alpha(Theme.hvSuccess, 0.12)
                    implicitWidth: installedRow.implicitWidth + 16
                    implicitHeight: installedRow.implicitHeight + 8
                    Row {
                        id: installedRow
                        anchors.centerIn: parent
                        spacing: 4
                        HVIcon { name: "checkmark.circle.fill"; size: 11; color: Theme.hvSuccess }
                        Text { text: "Installed"; font: Theme.hvCaption; color: Theme.hvSuccess }
                    }
                }
                HVButton { objectName: "headerInstallButton"; visible: !root.isInstalled; title: "Install"; variant: "primary"; onActivated: root.install() }
                HVButton { objectName: "fullDetailsButton"; title: "Full Details"; variant: "ghost"; iconName: "arrow.up.right.square"; onActivated: root.viewDetails() }
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.item.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        ColumnLayout {
            spacing: 8
            Caption { text: "PACKAGE" }
            Rectangle {
                radius: 8
                color: Theme.overlay(0.06)
                implicitWidth: packageText.implicitWidth + 16
                implicitHeight: packageText.implicitHeight + 8
                Text { id: packageText; anchors.centerIn: parent; text: root.item.packageName; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.label }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Caption { text: "COMMAND" }
            Rectangle {
                Layout.fillWidth: true
                radius: 8
                color: Theme.overlay(0.06)
                implicitHeight: commandText.implicitHeight + 16
                TextEdit {
                    id: commandText
                    objectName: "commandLine"
                    x: 8
                    y: 8
                    width: parent.width - 16
                    text: root.item.commandLine
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font: Theme.monoFont(11)
                    color: Theme.label
                }
            }
            Row {
                spacing: 5
                HVIcon { name: "exclamationmark.triangle"; size: 11; color: Theme.hvWarning; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "downloadNotice"
                    text: "Installing downloads and runs code from npm each time the client starts this server."
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
        ColumnLayout {
            visible: root.item.requiredEnvVars.length > 0
            spacing: 8
            Caption { text: "REQUIRED ENV VARS" }
            Repeater {
                model: root.item.requiredEnvVars
                Row {
                    required property string modelData
                    spacing: 8
                    HVIcon { name: "key"; size: 11; color: Theme.hvWarning; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: modelData; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.hvWarning }
                }
            }
        }
        RowLayout {
            visible: !root.isInstalled
            spacing: 12
            HVButton { title: "Install " + root.item.name; variant: "primary"; onActivated: root.install() }
            HVButton { title: "View Setup Guide"; variant: "secondary"; onActivated: root.viewDetails() }
        }
    }
}
