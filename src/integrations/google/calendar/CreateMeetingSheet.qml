import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Calendar

// "New Meeting": an instant Meet link, or a scheduled meeting with invitees.
Rectangle {
    id: sheet
    property CreateMeetingModel model: CreateMeetingModel {}
    signal closeRequested()

    implicitWidth: 460
    implicitHeight: column.implicitHeight
    color: Theme.sheetBackground

    component Caption: Text {
        font: Theme.font(9, Font.DemiBold)
        color: Theme.secondaryLabel
    }
    component ErrorBox: Rectangle {
        property alias text: label.text
        Layout.fillWidth: true
        implicitHeight: label.implicitHeight + 16
        radius: 6
        color: Theme.alpha(Theme.hvDanger, 0.1)
        Text {
            id: label
            objectName: "errorBox"
            x: 8
            y: 8
            width: parent.width - 16
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvCaption
            color: Theme.hvDanger
        }
    }
    component InputBox: Rectangle {
        Layout.fillWidth: true
        radius: 6
        color: Theme.fieldBackground
    }
    component DoneRow: RowLayout {
        property string variant: "secondary"
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        HVButton { title: "Done"; iconName: "checkmark"; variant: parent.variant; onActivated: sheet.closeRequested() }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            HVIcon { name: "video.fill"; size: 14; color: Theme.hvPrimary }
            Text { text: "New Meeting"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            HVIconButton { symbol: "xmark.circle.fill"; symbolSize: 16; symbolColor: Theme.secondaryLabel; onActivated: sheet.closeRequested() }
        }
        HVDivider { Layout.fillWidth: true }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tabs.implicitHeight
            color: Theme.overlay(0.04)
            RowLayout {
                id: tabs
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0
                Repeater {
                    model: ["Instant", "Schedule"]
                    Item {
                        required property string modelData
                        readonly property bool selected: sheet.model.selectedTab === modelData
                        objectName: "tab" + modelData
                        Layout.fillWidth: true
                        implicitHeight: 8 + tabLabel.implicitHeight + 4 + 2
                        Text {
                            id: tabLabel
                            y: 8
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: parent.modelData
                            font: Theme.font(12, parent.selected ? Font.DemiBold : Font.Normal)
                            color: parent.selected ? Theme.hvPrimary : Theme.secondaryLabel
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2
                            color: parent.selected ? Theme.hvPrimary : "transparent"
                        }
                        TapHandler { onTapped: sheet.model.selectedTab = parent.modelData }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true }

        // ---- Instant ----
        ColumnLayout {
            objectName: "instantForm"
            visible: sheet.model.selectedTab === "Instant" && !sheet.model.createdSpace.meetingUri
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.minimumHeight: 176
            spacing: 16
            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true
                Text { text: "Start an instant meeting"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                Text {
                    Layout.fillWidth: true
                    text: "Creates a Google Meet link immediately. Share it with anyone you want to join."
                    wrapMode: Text.Wrap
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            ErrorBox { visible: sheet.model.instantError !== ""; text: sheet.model.instantError }
            Item { Layout.fillHeight: true }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                HVButton { title: "Cancel"; iconName: "xmark"; variant: "secondary"; onActivated: sheet.closeRequested() }
                HVSpinner { visible: sheet.model.isCreatingInstant; implicitWidth: 16; implicitHeight: 16 }
                HVButton {
                    objectName: "createMeeting"
                    visible: !sheet.model.isCreatingInstant
                    title: "Create Meeting"
                    iconName: "video.fill"
                    variant: "primary"
                    onActivated: sheet.model.createInstantMeeting()
                }
            }
        }
        ColumnLayout {
            objectName: "instantReady"
            visible: sheet.model.selectedTab === "Instant" && !!sheet.model.createdSpace.meetingUri
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.minimumHeight: 176
            spacing: 12
            RowLayout {
                spacing: 8
                HVIcon { name: "checkmark.circle.fill"; size: 18; color: Theme.hvSuccess }
                ColumnLayout {
                    spacing: 2
                    Text { text: "Meeting Ready"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                    Text { text: "Share the link to invite others."; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Caption { text: "MEETING LINK" }
                InputBox {
                    implicitHeight: linkRow.implicitHeight + 16
                    RowLayout {
                        id: linkRow
                        x: 8
                        y: 8
                        width: parent.width - 16
                        spacing: 4
                        Text {
                            Layout.fillWidth: true
                            text: sheet.model.createdSpace.meetingUri || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font: Theme.monoFont(11)
                            color: Theme.hvPrimary
                        }
                        Row {
                            spacing: 3
                            HVIcon { name: sheet.model.didCopyLink ? "checkmark" : "doc.on.doc"; size: 10; color: sheet.model.didCopyLink ? Theme.hvSuccess : Theme.hvPrimary }
                            Text {
                                text: sheet.model.didCopyLink ? "Copied!" : "Copy"
                                font: Theme.font(10, Font.Medium)
                                color: sheet.model.didCopyLink ? Theme.hvSuccess : Theme.hvPrimary
                            }
                            TapHandler { onTapped: sheet.model.copyLink(sheet.model.createdSpace.meetingUri) }
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    spacing: 2
                    Caption { text: "MEETING CODE" }
                    Text {
                        objectName: "meetingCode"
                        text: sheet.model.createdSpace.meetingCode || ""
                        textFormat: Text.PlainText
                        font: Theme.monoFont(18, Font.Bold)
                        color: Theme.hvPrimary
                    }
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "joinNow"
                    visible: /^https?:\/\//.test(sheet.model.createdSpace.meetingUri || "")
                    implicitWidth: joinRow.implicitWidth + 24
                    implicitHeight: joinRow.implicitHeight + 16
                    radius: 8
                    color: Theme.hvPrimary
                    Row {
                        id: joinRow
                        anchors.centerIn: parent
                        spacing: 4
                        HVIcon { name: "video.fill"; size: 12; color: "white" }
                        Text { text: "Join Now"; font: Theme.font(12, Font.DemiBold); color: "white" }
                    }
                    TapHandler { onTapped: UrlOpener.open(sheet.model.createdSpace.meetingUri) }
                }
            }
            Item { Layout.fillHeight: true }
            DoneRow { variant: "secondary" }
        }

        // ---- Schedule ----
        ColumnLayout {
            objectName: "scheduleForm"
            visible: sheet.model.selectedTab === "Schedule" && !sheet.model.scheduledEvent.timeText
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.minimumHeight: 176
            spacing: 12
            Caption { text: "TITLE" }
            InputBox {
                implicitHeight: titleField.implicitHeight + 16
                TextField {
                    id: titleField
                    objectName: "meetingTitleField"
                    x: 8
                    y: 8
                    width: parent.width - 16
                    placeholderText: "Meeting title"
                    placeholderTextColor: Theme.tertiaryLabel
                    text: sheet.model.meetingTitle
                    onTextEdited: sheet.model.meetingTitle = text
                    background: null
                    color: Theme.label
                    font: Theme.hvBody
                    padding: 0
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Caption { text: "DATE & TIME" }
                    HVDatePicker {
                        includesTime: true
                        date: sheet.model.startDate
                        onEdited: (picked) => sheet.model.startDate = picked
                    }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Caption { text: "DURATION" }
                    HVPopupChoice {
                        implicitWidth: 110
                        model: sheet.model.durationLabels
                        currentIndex: sheet.model.durationIndex
                        onActivated: (index) => sheet.model.durationIndex = index
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Caption { objectName: "inviteCaption"; text: sheet.model.inviteCaption }
            Flickable {
                visible: sheet.model.invitees.length > 0
                Layout.fillWidth: true
                implicitHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth
                clip: true
                Row {
                    id: chips
                    spacing: 4
                    Repeater {
                        model: sheet.model.invitees
                        Rectangle {
                            required property string modelData
                            implicitWidth: chipRow.implicitWidth + 14
                            implicitHeight: chipRow.implicitHeight + 6
                            radius: height / 2
                            color: Theme.alpha(Theme.hvPrimary, 0.1)
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 3
                                Text { text: modelData; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.hvPrimary }
                                HVIcon {
                                    name: "xmark"
                                    size: 8
                                    color: Theme.hvPrimary
                                    TapHandler { onTapped: sheet.model.removeInvitee(modelData) }
                                }
                            }
                        }
                    }
                }
            }
            InputBox {
                implicitHeight: inviteRow.implicitHeight + 16
                RowLayout {
                    id: inviteRow
                    x: 8
                    y: 8
                    width: parent.width - 16
                    TextField {
                        objectName: "inviteField"
                        Layout.fillWidth: true
                        placeholderText: "name@example.com"
                        placeholderTextColor: Theme.tertiaryLabel
                        text: sheet.model.inviteInput
                        onTextEdited: sheet.model.inviteInput = text
                        onAccepted: sheet.model.addInvitee()
                        background: null
                        color: Theme.label
                        font: Theme.hvBody
                        padding: 0
                    }
                    Text {
                        text: "Add"
                        font: Theme.font(11, Font.Medium)
                        color: sheet.model.canAdd ? Theme.hvPrimary : Theme.tertiaryLabel
                        TapHandler { enabled: sheet.model.canAdd; onTapped: sheet.model.addInvitee() }
                    }
                }
            }
            ErrorBox { visible: sheet.model.scheduledError !== ""; text: sheet.model.scheduledError }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                HVButton { title: "Cancel"; iconName: "xmark"; variant: "secondary"; onActivated: sheet.closeRequested() }
                HVSpinner { visible: sheet.model.isCreatingScheduled; implicitWidth: 16; implicitHeight: 16 }
                HVButton {
                    objectName: "scheduleMeeting"
                    visible: !sheet.model.isCreatingScheduled
                    enabled: sheet.model.canSchedule
                    title: "Schedule Meeting"
                    iconName: "calendar.badge.plus"
                    variant: "primary"
                    onActivated: sheet.model.scheduleMeeting()
                }
            }
        }
        ColumnLayout {
            objectName: "scheduled"
            visible: sheet.model.selectedTab === "Schedule" && !!sheet.model.scheduledEvent.timeText
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.minimumHeight: 176
            spacing: 12
            RowLayout {
                spacing: 8
                HVIcon { name: "checkmark.circle.fill"; size: 18; color: Theme.hvSuccess }
                ColumnLayout {
                    spacing: 2
                    Text { text: "Meeting Scheduled"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                    Text { text: sheet.model.scheduledEvent.title || ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
            Text { text: sheet.model.scheduledEvent.timeText || ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            InputBox {
                visible: (sheet.model.scheduledEvent.link || "") !== ""
                implicitHeight: scheduledLink.implicitHeight + 16
                RowLayout {
                    id: scheduledLink
                    x: 8
                    y: 8
                    width: parent.width - 16
                    spacing: 4
                    HVIcon { name: "video.fill"; size: 10; color: Theme.hvPrimary }
                    Text {
                        Layout.fillWidth: true
                        text: sheet.model.scheduledEvent.link || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: Theme.monoFont(10)
                        color: Theme.hvPrimary
                    }
                    HVIcon {
                        name: sheet.model.didCopyLink ? "checkmark" : "doc.on.doc"
                        size: 10
                        color: sheet.model.didCopyLink ? Theme.hvSuccess : Theme.secondaryLabel
                        TapHandler { onTapped: sheet.model.copyLink(sheet.model.scheduledEvent.link) }
                    }
                }
            }
            Item { Layout.fillHeight: true }
            DoneRow { variant: "primary" }
        }
    }
}
