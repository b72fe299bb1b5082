import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Drive

// Who may open one Drive file: the People tab adds a person and changes or
// removes access; the Link tab shows the link and its general access.
Rectangle {
    id: root
    required property var file
    property GoogleDriveShareSheetModel model: GoogleDriveShareSheetModel { fileId: root.file.id }
    // Previews show permissions they set themselves.
    property bool loadOnShow: true
    signal done()
    DriveTone { id: tone }

    objectName: "driveShareSheet"
    implicitWidth: 520
    implicitHeight: 520
    color: Theme.sheetBackground

    Component.onCompleted: if (loadOnShow) model.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 9
                color: Theme.alpha(tone.color(root.file.iconColor), 0.12)
                HVIcon { anchors.centerIn: parent; name: root.file.iconName; size: 18; color: tone.color(root.file.iconColor) }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: "Share \"" + root.file.name + "\""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                Text { text: root.file.typeLabel; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            AbstractButton {
                objectName: "shareDone"
                contentItem: Text { text: "Done"; font: Theme.font(Theme.hvBody.pixelSize, Font.DemiBold); color: Theme.hvPrimary }
                onClicked: root.done()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }
        HVSegmentedPicker {
            objectName: "shareTabs"
            Layout.margins: 10
            Layout.leftMargin: 16
            Layout.preferredWidth: 200
            options: [{ label: "People", value: "People" }, { label: "Link", value: "Link" }]
            value: root.model.selectedTab
            onPicked: value => root.model.selectedTab = value
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        // ---- People ----
        ColumnLayout {
            objectName: "peopleTab"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.selectedTab === "People"
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: addPanel.implicitHeight + 24
                color: Theme.alpha(Theme.secondaryLabel, 0.03)
                ColumnLayout {
                    id: addPanel
                    anchors.fill: parent
                    anchors.margins: 12
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 8
                    Text { text: "Add people"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 28
                            radius: 6
                            color: "transparent"
                            border.color: Theme.alpha(Theme.secondaryLabel, 0.3)
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                spacing: 6
                                HVIcon { name: "envelope"; size: 11; color: Theme.secondaryLabel }
                                TextField {
                                    objectName: "addEmail"
                                    Layout.fillWidth: true
                                    placeholderText: "Email address"
                                    text: root.model.addEmail
                                    font: Theme.hvBody
                                    color: Theme.label
                                    placeholderTextColor: Theme.tertiaryLabel
                                    background: null
                                    padding: 0
                                    onTextEdited: root.model.addEmail = text
                                }
                            }
                        }
                        Rectangle {
                            objectName: "addRoleMenu"
                            implicitWidth: 110
                            implicitHeight: 28
                            radius: 6
                            color: "transparent"
                            border.color: Theme.alpha(Theme.secondaryLabel, 0.3)
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                Text { Layout.fillWidth: true; text: root.model.addRoleTitle; font: Theme.font(12); color: Theme.label }
                                HVIcon { name: "chevron.down"; size: 9; color: Theme.secondaryLabel }
                            }
                            TapHandler { onTapped: addRoleMenu.popup(parent, 0, parent.height + 2) }
                            HVMenu {
                                id: addRoleMenu
                                Repeater {
                                    model: root.model.roles
                                    delegate: HVMenuItem {
                                        required property var modelData
                                        text: modelData.title
                                        checkable: true
                                        checked: modelData.role === root.model.addRole
                                        onTriggered: root.model.addRole = modelData.role
                                    }
                                }
                            }
                        }
                        AbstractButton {
                            objectName: "shareButton"
                            enabled: root.model.canShare
                            implicitWidth: 64
                            implicitHeight: 28
                            onClicked: root.model.addPerson()
                            background: Rectangle {
                                radius: 6
                                color: root.model.addEmail.indexOf("@") >= 0 ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.4)
                            }
                            contentItem: Item {
                                Text {
                                    anchors.centerIn: parent
                                    visible: !root.model.isAdding
                                    text: "Share"
                                    font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold)
                                    color: "white"
                                }
                                HVSpinner { anchors.centerIn: parent; visible: root.model.isAdding; implicitWidth: 12; implicitHeight: 12; color: "white" }
                            }
                        }
                    }
                    AbstractButton {
                        id: notifyBox
                        objectName: "sendNotification"
                        checkable: true
                        checked: root.model.sendNotification
                        onToggled: root.model.sendNotification = checked
                        contentItem: RowLayout {
                            spacing: 6
                            Rectangle {
                                implicitWidth: 14
                                implicitHeight: 14
                                radius: 3
                                color: notifyBox.checked ? Theme.hvPrimary : "transparent"
                                border.color: notifyBox.checked ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.5)
                                HVIcon { anchors.centerIn: parent; visible: notifyBox.checked; name: "checkmark"; size: 10; color: "white" }
                            }
                            Text { text: "Send notification email"; font: Theme.hvCaption; color: Theme.label }
                        }
                    }
                    Text {
                        objectName: "addError"
                        Layout.fillWidth: true
                        visible: root.model.addError !== ""
                        text: root.model.addError
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvCaption
                        color: Theme.hvDanger
                    }
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.08 }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                HVSpinner { anchors.centerIn: parent; visible: root.model.isLoading; implicitWidth: 20; implicitHeight: 20 }
                ColumnLayout {
                    objectName: "loadFailed"
                    anchors.centerIn: parent
                    visible: !root.model.isLoading && root.model.loadError !== ""
                    spacing: 10
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: 420
                        text: root.model.loadError
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font: Theme.hvCallout
                        color: Theme.hvDanger
                    }
                    HVButton {
                        objectName: "retryPermissions"
                        Layout.alignment: Qt.AlignHCenter
                        title: "Retry"
                        iconName: "arrow.clockwise"
                        variant: "secondary"
                        onActivated: root.model.load()
                    }
                }
                ListView {
                    id: people
                    objectName: "peopleList"
                    anchors.fill: parent
                    anchors.margins: 16
                    visible: !root.model.isLoading && root.model.loadError === ""
                    clip: true
                    spacing: 8
                    model: root.model.rows
                    header: ColumnLayout {
                        width: people.width
                        spacing: 4
                        Text {
                            objectName: "rowError"
                            Layout.fillWidth: true
                            visible: root.model.rowError !== ""
                            text: root.model.rowError
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.hvCaption
                            color: Theme.hvDanger
                        }
                        Text { text: "People with access"; font: Theme.hvCaption; color: Theme.secondaryLabel; bottomPadding: 4 }
                    }
                    delegate: DrivePermissionRow {
                        required property var modelData
                        width: people.width
                        row: modelData
                        sheet: root.model
                    }
                }
            }
        }

        // ---- Link ----
        ColumnLayout {
            objectName: "linkTab"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            visible: root.model.selectedTab === "Link"
            spacing: 12
            Text { text: "Shareable link"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            RowLayout {
                Layout.fillWidth: true
                visible: root.file.hasLinkRow
                spacing: 8
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 26
                    radius: 5
                    color: Theme.alpha(Theme.secondaryLabel, 0.08)
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        verticalAlignment: Text.AlignVCenter
                        text: root.file.webViewLink
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: Theme.monoFont(11)
                        color: Theme.secondaryLabel
                    }
                }
                AbstractButton {
                    objectName: "copyShareLink"
                    onClicked: root.model.copyLink(root.file.webViewLink)
                    contentItem: RowLayout {
                        spacing: 4
                        HVIcon { name: "doc.on.doc"; size: 11; color: Theme.hvPrimary }
                        Text { text: "Copy"; font: Theme.hvCaption; color: Theme.hvPrimary }
                    }
                }
            }
            Text {
                visible: !root.file.hasLinkRow
                text: "No shareable link available"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            HVDivider { Layout.fillWidth: true; strength: 0.08 }
            Text { text: "General access"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Repeater {
                model: root.model.linkOptions
                // Read from the file's permissions; changing it is not offered.
                delegate: Rectangle {
                    required property var modelData
                    readonly property bool selected: modelData.title === root.model.linkAccess
                    objectName: "linkOption_" + modelData.title
                    Layout.fillWidth: true
                    implicitHeight: option.implicitHeight + 16
                    radius: 8
                    color: selected ? Theme.alpha(Theme.hvPrimary, 0.05) : Theme.alpha(Theme.secondaryLabel, 0.03)
                    border.width: selected ? 1 : 0
                    border.color: Theme.alpha(Theme.hvPrimary, 0.3)
                    RowLayout {
                        id: option
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 10
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 16
                            color: parent.parent.selected ? Theme.alpha(Theme.hvPrimary, 0.12) : Theme.alpha(Theme.secondaryLabel, 0.08)
                            HVIcon { anchors.centerIn: parent; name: modelData.icon; size: 13; color: parent.parent.parent.selected ? Theme.hvPrimary : Theme.secondaryLabel }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            RowLayout {
                                spacing: 6
                                Text { text: modelData.title; font: Theme.font(12, Font.Medium); color: Theme.label }
                                HVIcon { visible: parent.parent.parent.parent.selected; name: "checkmark.circle.fill"; size: 12; color: Theme.hvPrimary }
                            }
                            Text { Layout.fillWidth: true; text: modelData.description; wrapMode: Text.Wrap; font: Theme.font(11); color: Theme.secondaryLabel }
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
