import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// The project's feature flags with their rollout, the live ones or all.
Item {
    id: card
    property var connectionId
    // The filter: kept only while the widget lives.
    property bool showActiveOnly: true
    implicitWidth: 360
    implicitHeight: Math.max(240, column.implicitHeight) + 24

    PostHogCardModel {
        id: cardModel
        component: "posthog-feature-flag-widget"
        active: card.visible
    }

    readonly property var visibleFlags: showActiveOnly ? cardModel.activeFlagRows : cardModel.allFlagRows
    readonly property bool loading: cardModel.isLoadingFlags && !cardModel.hasFlags

    component FilterChip: Rectangle {
        id: chip
        property string title
        property bool selected
        signal activated()
        implicitWidth: chipText.implicitWidth + 20
        implicitHeight: chipText.implicitHeight + 8
        radius: height / 2
        color: selected ? Theme.alpha(Theme.hvPrimary, 0.15) : Theme.alpha(Theme.label, 0.06)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.title
            font: Theme.font(11, Font.Medium)
            color: chip.selected ? Theme.hvPrimary : Theme.secondaryLabel
        }
        TapHandler { onTapped: chip.activated() }
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            HVIcon { name: "flag"; size: 14; color: cardModel.connected ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                text: "Feature Flags"
                font: Theme.font(14, Font.DemiBold)
                color: cardModel.connected ? Theme.label : Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "countBadge"
                visible: cardModel.connected && cardModel.hasFlags
                implicitWidth: countText.implicitWidth + 14
                implicitHeight: countText.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(Theme.hvSuccess, 0.12)
                Text {
                    id: countText
                    objectName: "countText"
                    anchors.centerIn: parent
                    text: cardModel.activeFlagCount + " active"
                    font: Theme.font(11, Font.Medium)
                    color: Theme.hvSuccess
                }
            }
        }
        RowLayout {
            objectName: "filters"
            Layout.fillWidth: true
            visible: cardModel.connected
            spacing: 4
            FilterChip {
                objectName: "showActive"
                title: "Active"
                selected: card.showActiveOnly
                onActivated: card.showActiveOnly = true
            }
            FilterChip {
                objectName: "showAll"
                title: "All"
                selected: !card.showActiveOnly
                onActivated: card.showActiveOnly = false
            }
            Item { Layout.fillWidth: true }
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && card.loading
            rows: 4
        }
        Item {
            Layout.fillHeight: true
            visible: cardModel.connected && !card.loading && card.visibleFlags.length === 0
        }
        HVEmptyState {
            objectName: "noFlags"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.loading && card.visibleFlags.length === 0
            iconName: "flag"
            title: "No feature flags"
            subtitle: "Create feature flags in your PostHog project"
        }
        HVButton {
            objectName: "refresh"
            Layout.alignment: Qt.AlignHCenter
            visible: cardModel.connected && !card.loading && card.visibleFlags.length === 0
            title: "Refresh"
            iconName: "arrow.clockwise"
            variant: "ghost"
            onActivated: cardModel.reloadFlags()
        }
        ScrollView {
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: cardModel.connected && !card.loading && card.visibleFlags.length > 0
            clip: true
            contentWidth: availableWidth
            ColumnLayout {
                width: parent.width
                spacing: 4
                Repeater {
                    objectName: "rows"
                    model: cardModel.connected && !card.loading ? card.visibleFlags : []
                    delegate: RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        spacing: 8
                        Rectangle {
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: modelData.active ? Theme.hvSuccess : Theme.alpha(Theme.secondaryLabel, 0.3)
                        }
                        Text {
                            Layout.fillWidth: true
                            text: modelData.key
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.monoFont(11)
                            color: Theme.label
                        }
                        Rectangle {
                            objectName: "rolloutPill"
                            implicitWidth: pillText.implicitWidth + 12
                            implicitHeight: pillText.implicitHeight + 4
                            radius: height / 2
                            color: modelData.multivariate ? Theme.alpha(Theme.hvPrimary, 0.10)
                                 : modelData.active ? Theme.alpha(Theme.hvSuccess, 0.12)
                                 : Theme.alpha(Theme.label, 0.06)
                            Text {
                                id: pillText
                                anchors.centerIn: parent
                                text: modelData.multivariate ? "multivariate" : modelData.rolloutText
                                font: Theme.font(11, modelData.multivariate ? Font.Normal : Font.Medium)
                                color: modelData.multivariate ? Theme.hvPrimary
                                     : modelData.active ? Theme.hvSuccess : Theme.secondaryLabel
                            }
                        }
                        Text {
                            visible: modelData.multivariate
                            text: modelData.variantsText
                            font: Theme.font(11)
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
            visible: !cardModel.connected || (!card.loading && card.visibleFlags.length === 0)
        }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        anchors.margins: 12
        visible: !cardModel.connected
        integrationName: "PostHog"
        icon: "flag"
        size: "large"
    }
}
