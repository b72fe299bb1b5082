import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The unresolved issues for triage: level chips with counts, frequency or
// recency order, a refresh, and one row per issue.
SentryWidgetFrame {
    id: widget
    property var connectionId
    model: cardModel
    symbol: "ladybug"
    title: "Issues"
    overlaySymbol: "ladybug"
    notConnectedSymbol: "ladybug"
    notConnectedSubtitle: "Connect Sentry to see your issues"
    headerBottomPadding: 8

    SentryCardModel {
        id: cardModel
        component: "sentry-issue-list-widget"
        active: widget.visible
    }

    titleItems: Text {
        objectName: "count"
        visible: cardModel.connected && cardModel.issueCount > 0
        text: "(" + cardModel.shownIssueCount + ")"
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    headerItems: [
        MouseArea {
            objectName: "sort"
            visible: cardModel.connected
            readonly property string text: cardModel.sortByCount ? "Frequency" : "Recency"
            implicitWidth: sortLabel.implicitWidth
            implicitHeight: sortLabel.implicitHeight
            cursorShape: Qt.PointingHandCursor
            onClicked: cardModel.sortByCount = !cardModel.sortByCount
            Row {
                id: sortLabel
                spacing: 3
                HVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: cardModel.sortByCount ? "number" : "clock"
                    size: 10
                    color: Theme.secondaryLabel
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.parent.text
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        },
        HVIconButton {
            id: refresh
            objectName: "refresh"
            visible: cardModel.connected
            symbol: "arrow.clockwise"
            symbolSize: 11
            symbolColor: Theme.secondaryLabel
            onActivated: cardModel.refreshIssues()
            RotationAnimator on rotation {
                running: cardModel.isLoadingIssues
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                onRunningChanged: if (!running) refresh.rotation = 0
            }
        }
    ]
    underHeader: Flickable {
        objectName: "chips"
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        visible: cardModel.connected && cardModel.issueCount > 0
        implicitHeight: chipRow.implicitHeight
        contentWidth: chipRow.implicitWidth + 24
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: chipRow
            x: 12
            spacing: 4
            Repeater {
                model: cardModel.levelChips
                delegate: SentryFilterChip {
                    required property var modelData
                    objectName: "chip"
                    label: modelData.label
                    tone: modelData.tone
                    isSelected: modelData.selected
                    onPressed: modelData.level === "" ? cardModel.levelFilter = "" : cardModel.pressLevel(modelData.level)
                }
            }
        }
    }

    HVLoadingState {
        objectName: "loading"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: cardModel.isLoadingIssues && cardModel.issueCount === 0
        rows: 4
    }
    HVEmptyState {
        objectName: "empty"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: !(cardModel.isLoadingIssues && cardModel.issueCount === 0) && cardModel.shownIssueCount === 0
        iconName: "checkmark.circle"
        title: "No Issues"
        subtitle: "No unresolved issues matching your filter"
    }
    ListView {
        id: list
        objectName: "list"
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: Math.min(contentHeight, 360)
        visible: !(cardModel.isLoadingIssues && cardModel.issueCount === 0) && cardModel.shownIssueCount > 0
        clip: true
        bottomMargin: 12
        model: cardModel.issueRows
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Column {
            required property var modelData
            width: list.width
            SentryIssueFullRow {
                objectName: "row"
                width: parent.width
                issue: modelData
            }
            Rectangle {
                objectName: "divider"
                visible: !modelData.last
                width: parent.width
                height: 1
                color: Theme.alpha(Theme.label, 0.08)
            }
        }
    }
    Item { Layout.fillHeight: true; visible: !list.visible }
}
