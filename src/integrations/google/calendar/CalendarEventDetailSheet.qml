import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One event in full: title and time, location, the call, notes, attendees, length.
Rectangle {
    id: sheet
    property var event: ({})
    signal closeRequested()
    readonly property color callBlue: Qt.rgba(0.26, 0.52, 0.96, 1)
    readonly property var attendees: event.attendees || []

    implicitWidth: 420
    implicitHeight: Math.max(300, header.implicitHeight + body.implicitHeight + footer.implicitHeight + 2)
    color: Theme.sheetBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: sheet.event.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
                    color: Theme.label
                }
                Row {
                    spacing: 4
                    HVIcon { name: "clock"; size: 12; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "timeRange"
                        text: sheet.event.timeRange || ""
                        textFormat: Text.PlainText
                        font: Theme.hvBody
                        color: Theme.secondaryLabel
                    }
                }
            }
            HVIconButton { Layout.alignment: Qt.AlignTop; symbol: "xmark.circle.fill"; symbolSize: 20; symbolColor: Theme.secondaryLabel; onActivated: sheet.closeRequested() }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }
        ScrollView {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: sections.implicitHeight + 32
            contentWidth: availableWidth
            ColumnLayout {
                id: sections
                x: 16
                y: 16
                width: body.availableWidth - 32
                spacing: 16
                RowLayout {
                    visible: (sheet.event.location || "") !== ""
                    spacing: 8
                    Item { Layout.alignment: Qt.AlignTop; Layout.preferredWidth: 20; Layout.preferredHeight: 20; HVIcon { anchors.centerIn: parent; name: "location.fill"; size: 14 } }
                    Text {
                        Layout.fillWidth: true
                        text: sheet.event.location || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvBody
                        color: Theme.label
                    }
                }
                RowLayout {
                    objectName: "joinVideoCall"
                    visible: (sheet.event.joinLink || "") !== ""
                    spacing: 8
                    Item { Layout.preferredWidth: 20; Layout.preferredHeight: 20; HVIcon { anchors.centerIn: parent; name: "video.fill"; size: 14; color: sheet.callBlue } }
                    Text { text: "Join Video Call"; font: Theme.hvBody; color: sheet.callBlue }
                    HVIcon { name: "arrow.up.right"; size: 10; color: Theme.alpha(sheet.callBlue, 0.7) }
                    TapHandler { onTapped: UrlOpener.open(sheet.event.joinLink) }
                }
                ColumnLayout {
                    visible: (sheet.event.notes || "") !== ""
                    Layout.fillWidth: true
                    spacing: 4
                    Text { text: "NOTES"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Text {
                        objectName: "notes"
                        Layout.fillWidth: true
                        text: sheet.event.notes || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvBody
                        color: Theme.label
                    }
                }
                ColumnLayout {
                    visible: sheet.attendees.length > 0
                    Layout.fillWidth: true
                    spacing: 8
                    Text { text: sheet.event.attendeesCaption || ""; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Repeater {
                        model: sheet.attendees
                        RowLayout {
                            required property var modelData
                            readonly property color tint: modelData.color === "secondary" ? Theme.secondaryLabel : Theme[modelData.color]
                            Layout.fillWidth: true
                            spacing: 8
                            Rectangle {
                                width: 28
                                height: 28
                                radius: 14
                                color: Theme.alpha(parent.tint, 0.18)
                                Text {
                                    anchors.centerIn: parent
                                    text: modelData.initial
                                    textFormat: Text.PlainText
                                    font: Theme.font(11, Font.DemiBold)
                                    color: parent.parent.tint
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.font(13)
                                color: Theme.label
                            }
                            Rectangle {
                                visible: modelData.badge !== ""
                                readonly property color badgeTint: modelData.badge === "Invited" ? Theme.secondaryLabel : parent.tint
                                implicitWidth: badgeText.implicitWidth + 12
                                implicitHeight: badgeText.implicitHeight + 4
                                radius: height / 2
                                color: Theme.alpha(badgeTint, 0.15)
                                Text {
                                    id: badgeText
                                    anchors.centerIn: parent
                                    text: modelData.badge
                                    font: Theme.font(10, Font.Medium)
                                    color: parent.badgeTint
                                }
                            }
                        }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }
        RowLayout {
            id: footer
            Layout.fillWidth: true
            Layout.margins: 16
            HVButton { title: "Close"; variant: "ghost"; onActivated: sheet.closeRequested() }
            Item { Layout.fillWidth: true }
            Row {
                visible: (sheet.event.durationText || "") !== ""
                spacing: 4
                HVIcon { name: "clock"; size: 11; anchors.verticalCenter: parent.verticalCenter }
                Text { text: sheet.event.durationText || ""; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
    }
}
