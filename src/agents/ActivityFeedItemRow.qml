import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One line of an activity feed: stripe, the actor's initials, who and what
// kind, when, the title, and where it came from.
HVGlassCard {
    id: root
    // An ActivityFeedItem.
    property var item
    readonly property color sourceColor: item && item.sourceColor.startsWith("#") ? item.sourceColor
                                       : Theme[item ? item.sourceColor : "hvPrimary"]

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 360
    implicitHeight: row.implicitHeight + 24

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Rectangle {
            objectName: "stripe"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 3
            implicitHeight: 40
            radius: 2
            color: root.item ? root.item.repoColor : "transparent"
        }
        HVAvatar {
            objectName: "actorAvatar"
            Layout.alignment: Qt.AlignTop
            name: root.item ? root.item.actorName : ""
            size: 28
            tint: root.sourceColor
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "actorName"
                    text: root.item ? root.item.actorName : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    Layout.maximumWidth: Math.max(60, row.width * 0.45)
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                    color: Theme.label
                }
                HVBadge {
                    objectName: "eventBadge"
                    text: root.item ? root.item.eventLabel : ""
                    badgeColor: root.sourceColor
                    badgeStyle: "subtle"
                }
                Item { Layout.fillWidth: true }
                HVTimestamp {
                    objectName: "timestamp"
                    date: root.item ? root.item.timestamp : new Date()
                    style: "relative"
                }
            }
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: root.item ? root.item.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            RowLayout {
                spacing: 4
                HVIcon {
                    objectName: "sourceIcon"
                    name: root.item ? root.item.sourceIcon : ""
                    size: 10
                    color: Theme.tertiaryLabel
                }
                Text {
                    objectName: "repoName"
                    text: root.item ? root.item.repoName : ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
            }
        }
    }
}
