import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The latest release: version and age, projects, commits, deploys, new issues and where it went.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-release-card"
        active: card.visible
    }
    SentryCardTone { id: tone }
    readonly property var release: cardModel.latestRelease

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            spacing: 4
            HVIcon { name: "shippingbox"; size: 13; color: Theme.hvPrimary }
            Text { text: "Release Health"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        }
        SentryNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "shippingbox"
            subtitle: "Connect Sentry to monitor release health"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingReleases && cardModel.releaseCount === 0
            rows: 4
        }
        ColumnLayout {
            objectName: "release"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.releaseCount > 0
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "version"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    text: card.release.version ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.monoFont(11, Font.DemiBold)
                    color: Theme.hvPrimary
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "date"
                    visible: text !== ""
                    text: card.release.dateText ?? ""
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
            }
            Text {
                objectName: "projects"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.release.projects ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.12) }
            RowLayout {
                spacing: 12
                SentryReleaseStatItem {
                    objectName: "commits"
                    value: card.release.commits ?? ""
                    label: "commits"
                    icon: "chevron.left.forwardslash.chevron.right"
                }
                SentryReleaseStatItem {
                    objectName: "deploys"
                    value: card.release.deploys ?? ""
                    label: "deploys"
                    icon: "arrow.up.circle"
                }
                SentryReleaseStatItem {
                    objectName: "newIssues"
                    value: card.release.newIssues ?? ""
                    label: "new issues"
                    icon: "ladybug"
                    valueColor: tone.of(card.release.newIssuesTone ?? "hvSuccess")
                }
            }
            RowLayout {
                objectName: "deployed"
                visible: (card.release.deployedTo ?? "") !== ""
                spacing: 4
                Rectangle { width: 5; height: 5; radius: 2.5; color: Theme.hvSuccess }
                Text {
                    objectName: "deployedText"
                    text: card.release.deployedTo ?? ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
        HVEmptyState {
            objectName: "empty"
            Layout.fillWidth: true
            visible: cardModel.connected && !cardModel.isLoadingReleases && cardModel.releaseCount === 0
            iconName: "shippingbox"
            title: "No Releases"
            subtitle: "No releases found in this project"
        }
        Item { Layout.fillHeight: true }
    }
}
