import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One event of the selected day: colour bar, title with call and attendee
// marks, time, and the location or a "Join Meeting" button.
Item {
    id: row
    property var event: ({})
    signal tapped()
    readonly property color callBlue: Qt.rgba(0.26, 0.52, 0.96, 1)

    implicitHeight: content.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Theme.alpha(Theme.secondaryLabel, 0.04)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Rectangle {
            Layout.preferredWidth: 3
            Layout.fillHeight: true
            radius: 2
            color: Theme.hvPrimary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            RowLayout {
                spacing: 4
                Layout.fillWidth: true
                Text {
                    objectName: "title"
                    Layout.maximumWidth: row.width - 90
                    text: row.event.title || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.font(13, Font.Medium)
                    color: Theme.label
                }
                HVIcon { visible: !!row.event.hasVideoCall; name: "video.fill"; size: 10; color: row.callBlue }
                Row {
                    visible: (row.event.attendeeCount || 0) > 0
                    spacing: 2
                    HVIcon { name: "person.2"; size: 9 }
                    Text {
                        text: String(row.event.attendeeCount || 0)
                        textFormat: Text.PlainText
                        font: Theme.font(10)
                        color: Theme.secondaryLabel
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "time"
                text: row.event.timeText || ""
                textFormat: Text.PlainText
                font: Theme.monoFont(11)
                color: Theme.secondaryLabel
            }
            Row {
                visible: (row.event.location || "") !== ""
                spacing: 3
                HVIcon { name: "location.fill"; size: 9 }
                Text {
                    text: row.event.location || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Row {
                objectName: "joinMeeting"
                visible: (row.event.location || "") === "" && (row.event.joinLink || "") !== ""
                spacing: 3
                HVIcon { name: "video.fill"; size: 9; color: row.callBlue }
                Text {
                    text: "Join Meeting"
                    font: Theme.hvCaption
                    color: row.callBlue
                }
                TapHandler { onTapped: UrlOpener.open(row.event.joinLink) }
            }
        }
    }
}
