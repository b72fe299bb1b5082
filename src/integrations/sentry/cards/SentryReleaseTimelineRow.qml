import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One release on the rail: version, "latest", age, projects and its figures.
Item {
    id: row
    required property var release
    implicitHeight: details.implicitHeight + 16

    SentryCardTone { id: palette_ }

    Item {
        id: rail
        x: 12
        width: 12
        height: parent.height
        Rectangle {
            objectName: "dot"
            x: 2
            y: 6
            width: 8
            height: 8
            radius: 4
            color: row.release.isFirst ? Theme.hvPrimary : Theme.alpha(Theme.hvPrimary, 0.25)
        }
        Rectangle {
            x: 5.5
            y: 16
            width: 1
            height: parent.height - 18
            color: Theme.alpha(Theme.hvPrimary, 0.1)
        }
    }
    ColumnLayout {
        id: details
        x: rail.x + rail.width + 8
        y: 8
        width: parent.width - x - 12
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "version"
                Layout.maximumWidth: details.width * 0.6
                text: row.release.version
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.monoFont(11, Font.DemiBold)
                color: Theme.hvPrimary
            }
            Rectangle {
                objectName: "latest"
                visible: row.release.isFirst
                implicitWidth: latestText.implicitWidth + 10
                implicitHeight: latestText.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(Theme.hvPrimary, 0.15)
                Text { id: latestText; anchors.centerIn: parent; text: "latest"; font: Theme.font(9, Font.Bold); color: Theme.hvPrimary }
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "date"
                visible: text !== ""
                text: row.release.dateText
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
        RowLayout {
            spacing: 12
            visible: row.release.projects !== "" || row.release.commitsText !== ""
            SentryTimelineLabel { objectName: "projects"; icon: "folder"; text: row.release.projects; Layout.maximumWidth: details.width * 0.6 }
            SentryTimelineLabel { objectName: "commits"; icon: "chevron.left.forwardslash.chevron.right"; text: row.release.commitsText }
        }
        RowLayout {
            spacing: 12
            SentryTimelineLabel { objectName: "deploys"; icon: "arrow.up.circle"; text: row.release.deploysText }
            SentryTimelineLabel {
                objectName: "issues"
                icon: row.release.issuesIcon
                text: row.release.issuesText
                color: palette_.of(row.release.issuesTone)
            }
            SentryTimelineLabel { objectName: "environment"; icon: "server.rack"; text: row.release.environment; color: Theme.tertiaryLabel }
        }
    }
}
