import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One release on the timeline: version, age, projects, counts and last deploy.
RowLayout {
    id: row
    property var release
    spacing: 12
    Item {
        Layout.leftMargin: 16
        Layout.preferredWidth: 12
        Layout.fillHeight: true
        Rectangle {
            id: dot
            y: 5
            anchors.horizontalCenter: parent.horizontalCenter
            width: 8; height: 8; radius: 4
            color: row.release.isLatest ? Theme.hvPrimary : Theme.alpha(Theme.label, 0.2)
        }
        Rectangle {
            anchors.top: dot.bottom
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1
            color: Theme.alpha(Theme.label, 0.1)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        spacing: 5
        RowLayout {
            Layout.fillWidth: true
            Text {
                text: row.release.version
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.monoFont(11, Font.DemiBold)
                color: row.release.isLatest ? Theme.hvPrimary : Theme.label
            }
            Rectangle {
                objectName: "latestBadge"
                visible: row.release.isLatest
                width: latest.implicitWidth + 10; height: latest.implicitHeight + 4; radius: height / 2
                color: Theme.alpha(Theme.hvPrimary, 0.15)
                Text { id: latest; anchors.centerIn: parent; text: "latest"; font: Theme.font(9, Font.Bold); color: Theme.hvPrimary }
            }
            Item { Layout.fillWidth: true }
            Text { visible: row.release.dateText !== ""; text: row.release.dateText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
        }
        Row {
            visible: row.release.projects !== ""
            spacing: 4
            HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "folder"; size: 9; color: Theme.secondaryLabel }
            Text { text: row.release.projects; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Row {
            spacing: 12
            Row {
                spacing: 4
                HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "chevron.left.forwardslash.chevron.right"; size: 9; color: Theme.secondaryLabel }
                Text { text: row.release.commits; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Row {
                spacing: 4
                HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.up.circle"; size: 9; color: Theme.secondaryLabel }
                Text { text: row.release.deploys; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Row {
                spacing: 4
                readonly property color tint: row.release.hasNewIssues ? Theme.hvWarning : Theme.hvSuccess
                HVIcon { anchors.verticalCenter: parent.verticalCenter; name: row.release.hasNewIssues ? "ladybug" : "checkmark.circle"; size: 9; color: parent.tint }
                Text { text: row.release.newIssues; font: Theme.hvCaption; color: parent.tint }
            }
        }
        Row {
            visible: row.release.deployedTo !== ""
            spacing: 4
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: Theme.hvSuccess }
            Text { text: row.release.deployedTo; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
    }
}
