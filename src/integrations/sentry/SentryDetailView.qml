import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry

// The Sentry screen: tab bar with the unresolved and crash-free badges and
// Sync, then the issues, performance, releases or monitors tab.
Rectangle {
    id: screen
    property string selectedTab: "Issues"
    property string levelFilter: ""
    color: Theme.sheetBackground
    SentryTone { id: tone }

    SentryLoad { kind: "all" }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: header.implicitHeight + 16
            color: Theme.ultraThinMaterial
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 12
                Row {
                    spacing: 2
                    Repeater {
                        model: Sentry.tabs
                        SentryTabButton {
                            required property var modelData
                            objectName: "tab_" + modelData.title
                            icon: modelData.icon
                            title: modelData.title
                            isSelected: screen.selectedTab === modelData.title
                            onActivated: screen.selectedTab = modelData.title
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                Row {
                    objectName: "unresolvedBadge"
                    visible: Sentry.unresolvedCount >= 1
                    spacing: 4
                    HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "ladybug.fill"; size: 10; color: Theme.hvDanger }
                    Text { text: Sentry.unresolvedCount + " unresolved"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                Row {
                    objectName: "crashFreeBadge"
                    visible: Sentry.hasCrashFree
                    spacing: 4
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: tone.of(Sentry.crashFreeBadgeColor) }
                    Text { text: Sentry.crashFreeBadge; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                Item {
                    objectName: "sync"
                    implicitWidth: syncLabel.implicitWidth
                    implicitHeight: syncLabel.implicitHeight
                    Row {
                        id: syncLabel
                        spacing: 4
                        HVIcon {
                            id: syncIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrow.clockwise"; size: 11; color: Theme.secondaryLabel
                            RotationAnimation on rotation {
                                running: Sentry.isLoadingIssues
                                loops: Animation.Infinite
                                from: 0; to: 360; duration: 1000
                                onStopped: syncIcon.rotation = 0
                            }
                        }
                        Text { text: "Sync"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                    MouseArea { anchors.fill: parent; onClicked: Sentry.sync() }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }
        Loader {
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: screen.selectedTab === "Performance" ? performanceTab
                : screen.selectedTab === "Releases" ? releasesTab
                : screen.selectedTab === "Monitors" ? monitorsTab : issuesTab
        }
    }

    Component {
        id: issuesTab
        ScrollView {
            id: scroller
            objectName: "issuesTab"
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                width: scroller.availableWidth
                spacing: 16
                // Positioners, not layouts, hold the repeated items: their
                // models are rebuilt whenever the client publishes.
                Row {
                    id: statRow
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 12
                    Repeater {
                        model: Sentry.statCards
                        SentryStatCard2 {
                            required property var modelData
                            width: (statRow.width - 36) / 4
                            height: implicitHeight
                            label: modelData.label; value: modelData.value; icon: modelData.icon; tint: tone.of(modelData.color)
                        }
                    }
                }
                HVGlassCard {
                    objectName: "errorVolume"
                    visible: Sentry.errorTrend.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.preferredHeight: 110
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 4
                        Text { text: "Error Volume \u2014 Last 14 Days"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
                        SentryErrorVolumeChart { Layout.fillWidth: true; Layout.preferredHeight: 70; points: Sentry.errorTrend }
                    }
                }
                Flickable {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.preferredHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: chips
                        spacing: 4
                        Repeater {
                            model: Sentry.levelChips(screen.levelFilter, Sentry.revision)
                            SentryLevelChip {
                                required property var modelData
                                objectName: "chip_" + (modelData.level === "" ? "all" : modelData.level)
                                label: modelData.label
                                tint: tone.of(modelData.color)
                                isSelected: modelData.selected
                                onActivated: screen.levelFilter = modelData.level === "" ? "" : Sentry.toggledLevel(screen.levelFilter, modelData.level)
                            }
                        }
                    }
                }
                HVLoadingState {
                    visible: Sentry.isLoadingIssues && Sentry.issueCount === 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    rows: 4
                }
                Column {
                    id: issueList
                    readonly property var rows: Sentry.issueRows(screen.levelFilter, Sentry.revision)
                    objectName: "issueList"
                    visible: !(Sentry.isLoadingIssues && Sentry.issueCount === 0) && rows.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 4
                    Repeater {
                        model: issueList.rows
                        SentryIssueDetailRow { required property var modelData; width: issueList.width; height: implicitHeight; issue: modelData }
                    }
                }
                HVEmptyState {
                    objectName: "noIssues"
                    visible: !(Sentry.isLoadingIssues && Sentry.issueCount === 0) && Sentry.issueRows(screen.levelFilter, Sentry.revision).length === 0
                    Layout.fillWidth: true
                    iconName: "checkmark.circle"; title: "No Unresolved Issues"; subtitle: "Your project is looking healthy"
                }
                Item { Layout.preferredHeight: 16 }
            }
        }
    }

    component TabEmpty: ColumnLayout {
        property string tab
        property string iconName
        property string title
        property string subtitle
        spacing: 8
        HVEmptyState { Layout.fillWidth: true; iconName: parent.iconName; title: parent.title; subtitle: parent.subtitle }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            title: "Refresh"; iconName: "arrow.clockwise"; variant: "secondary"
            onActivated: Sentry.refresh(parent.tab)
        }
        Item { Layout.fillHeight: true }
    }

    Component {
        id: performanceTab
        ColumnLayout {
            objectName: "performanceTab"
            spacing: 0
            readonly property var rows: Sentry.perfRows
            SentryLoad { kind: "performance" }
            HVLoadingState { visible: Sentry.isLoadingPerformance && parent.rows.length === 0; Layout.fillWidth: true; Layout.margins: 16; rows: 4 }
            TabEmpty {
                visible: !Sentry.isLoadingPerformance && parent.rows.length === 0
                Layout.fillWidth: true; Layout.fillHeight: true; Layout.margins: 16
                tab: "performance"; iconName: "gauge.with.dots.needle.67percent"
                title: "No Performance Data"; subtitle: "No transaction performance data available for this project"
            }
            Rectangle {
                visible: parent.rows.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: headerRow.implicitHeight + 8
                color: Theme.ultraThinMaterial
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    spacing: 8
                    component Head: Text { font: Theme.font(10, Font.Medium); color: Theme.tertiaryLabel; horizontalAlignment: Text.AlignRight }
                    Head { Layout.fillWidth: true; Layout.leftMargin: 16; horizontalAlignment: Text.AlignLeft; text: "Transaction" }
                    Head { Layout.preferredWidth: 56; text: "Count" }
                    Head { Layout.preferredWidth: 60; text: "p50" }
                    Head { Layout.preferredWidth: 60; text: "p95" }
                    Head { Layout.preferredWidth: 60; text: "p99" }
                    Head { Layout.preferredWidth: 46; Layout.rightMargin: 16; text: "Fail%" }
                }
            }
            HVDivider { visible: parent.rows.length > 0; Layout.fillWidth: true; strength: 0.1 }
            ListView {
                visible: parent.rows.length > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: parent.rows
                delegate: Column {
                    required property var modelData
                    width: ListView.view.width
                    SentryPerfDetailRow { width: parent.width; perf: modelData }
                    HVDivider { width: parent.width; strength: 0.06 }
                }
            }
        }
    }

    Component {
        id: releasesTab
        ColumnLayout {
            objectName: "releasesTab"
            spacing: 0
            readonly property var rows: Sentry.releaseRows
            SentryLoad { kind: "releases" }
            HVLoadingState { visible: Sentry.isLoadingReleases && parent.rows.length === 0; Layout.fillWidth: true; Layout.margins: 16; rows: 4 }
            TabEmpty {
                visible: !Sentry.isLoadingReleases && parent.rows.length === 0
                Layout.fillWidth: true; Layout.fillHeight: true; Layout.margins: 16
                tab: "releases"; iconName: "shippingbox"; title: "No Releases"; subtitle: "No releases found for this project"
            }
            ListView {
                id: releaseList
                visible: parent.rows.length > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                topMargin: 8
                bottomMargin: 8
                clip: true
                model: parent.rows
                delegate: Column {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    SentryReleaseDetailRow { width: parent.width; release: modelData }
                    HVDivider { visible: index < releaseList.count - 1; width: parent.width; strength: 0.08 }
                }
            }
        }
    }

    Component {
        id: monitorsTab
        ColumnLayout {
            objectName: "monitorsTab"
            spacing: 0
            readonly property var rows: Sentry.monitorRows
            SentryLoad { kind: "monitors" }
            HVLoadingState { visible: Sentry.isLoadingMonitors && parent.rows.length === 0; Layout.fillWidth: true; Layout.margins: 16; rows: 4 }
            TabEmpty {
                visible: !Sentry.isLoadingMonitors && parent.rows.length === 0
                Layout.fillWidth: true; Layout.fillHeight: true; Layout.margins: 16
                tab: "monitors"; iconName: "timer"; title: "No Cron Monitors"; subtitle: "No cron monitors configured in Sentry"
            }
            ScrollView {
                id: monitorScroll
                readonly property var rows: parent.rows
                visible: rows.length > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                clip: true
                Column {
                    width: monitorScroll.availableWidth
                    spacing: 4
                    topPadding: 16
                    bottomPadding: 16
                    Row {
                        x: 16
                        spacing: 16
                        bottomPadding: 4
                        Repeater {
                            model: Sentry.monitorCards
                            SentryStatCard2 {
                                required property var modelData
                                objectName: "monitorCard_" + modelData.label
                                width: 150
                                height: implicitHeight
                                label: modelData.label; value: modelData.value; icon: modelData.icon; tint: tone.of(modelData.color)
                            }
                        }
                    }
                    Repeater {
                        model: monitorScroll.rows
                        SentryCronMonitorDetailRow {
                            required property var modelData
                            x: 16
                            width: monitorScroll.availableWidth - 32
                            height: implicitHeight
                            monitor: modelData
                        }
                    }
                }
            }
        }
    }
}
