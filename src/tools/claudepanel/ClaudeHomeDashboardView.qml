import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.ClaudePanel

// The panel's landing view: the usage of all visible projects in one period.
Rectangle {
    id: root
    property ClaudePanelService service: null
    property string period: "This Week"

    color: Theme.hvBackground

    Rectangle {
        anchors.fill: parent
        color: Theme.ultraThinMaterial
    }

    ClaudeHomeDashboardModel {
        id: figures
        service: root.service
        period: root.period
    }

    component Tile: HVGlassCard {
        id: tile
        property string label
        property string symbol
        property color symbolColor
        property string value
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: tileColumn.implicitHeight + 24
        ColumnLayout {
            id: tileColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            RowLayout {
                spacing: 4
                HVIcon { name: tile.symbol; size: 12; color: tile.symbolColor }
                Text { text: tile.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Text {
                objectName: "tileValue"
                text: tile.value
                textFormat: Text.PlainText
                font: Theme.font(22, Font.Bold)
                color: Theme.label
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 16

            Item { Layout.preferredHeight: 0 }

            RowLayout {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 12
                ColumnLayout {
                    spacing: 3
                    Text { text: "Claude Panel"; font: Theme.font(22, Font.Bold); color: Theme.label }
                    Text {
                        text: "Your Claude Code usage at a glance"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                Item { Layout.fillWidth: true }
                HVSegmentedPicker {
                    objectName: "periodPicker"
                    Layout.preferredWidth: 300
                    options: figures.periods
                    value: figures.period
                    onPicked: function(value) { root.period = value }
                }
            }

            RowLayout {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 12
                Tile {
                    objectName: "sessionsTile"
                    label: "Sessions"; symbol: "bubble.left.and.bubble.right"; symbolColor: Theme.hvPrimary
                    value: figures.sessionsText
                }
                Tile {
                    objectName: "tokensTile"
                    label: "Tokens Used"; symbol: "number"; symbolColor: Theme.hvSecondary
                    value: figures.tokensText
                }
                Tile {
                    objectName: "costTile"
                    label: "Estimated Cost"; symbol: "dollarsign.circle"; symbolColor: Theme.hvWarning
                    value: figures.costText
                }
                Tile {
                    objectName: "projectsTile"
                    label: "Projects"; symbol: "folder.fill"; symbolColor: Theme.hvSuccess
                    value: figures.projectsText
                }
            }

            RowLayout {
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                spacing: 12

                HVGlassCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: topColumn.implicitHeight + 24
                    ColumnLayout {
                        id: topColumn
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8
                        Text { text: "Top Projects by Usage"; font: Theme.hvHeadline; color: Theme.label }
                        Text {
                            objectName: "topEmpty"
                            visible: figures.topProjects.length === 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: 120
                            text: "No activity in this period"
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        Repeater {
                            objectName: "topRows"
                            model: figures.topProjects
                            ColumnLayout {
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                spacing: 0
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.topMargin: 3
                                    Layout.bottomMargin: 3
                                    spacing: 8
                                    Text {
                                        Layout.preferredWidth: 18
                                        text: modelData.rank
                                        font: Theme.monoFont(11, Font.Bold)
                                        color: Theme.secondaryLabel
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: modelData.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.font(14, Font.Medium)
                                        color: Theme.label
                                    }
                                    Text { text: modelData.tokens; font: Theme.monoFont(11); color: Theme.secondaryLabel }
                                    Text { text: modelData.cost; font: Theme.monoFont(11, Font.Medium); color: Theme.hvWarning }
                                }
                                HVDivider {
                                    Layout.fillWidth: true
                                    strength: 0.06
                                    visible: index < figures.topProjects.length - 1
                                }
                            }
                        }
                    }
                }

                HVGlassCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: recentColumn.implicitHeight + 24
                    ColumnLayout {
                        id: recentColumn
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8
                        Text { text: "Recent Sessions"; font: Theme.hvHeadline; color: Theme.label }
                        Text {
                            objectName: "recentEmpty"
                            visible: figures.recentSessions.length === 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: 120
                            text: "No sessions yet"
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        Repeater {
                            objectName: "recentRows"
                            model: figures.recentSessions
                            ColumnLayout {
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                spacing: 0
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.topMargin: 2
                                    Layout.bottomMargin: 2
                                    spacing: 8
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text {
                                            Layout.fillWidth: true
                                            text: modelData.title
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: Theme.font(11, Font.Medium)
                                            color: Theme.label
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: modelData.projectName
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: Theme.font(10)
                                            color: Theme.tertiaryLabel
                                        }
                                    }
                                    Text {
                                        visible: modelData.dateText !== ""
                                        text: modelData.dateText
                                        font: Theme.font(10)
                                        color: Theme.alpha(Theme.label, 0.25)
                                    }
                                    Text { text: modelData.tokens; font: Theme.monoFont(11); color: Theme.secondaryLabel }
                                }
                                HVDivider {
                                    Layout.fillWidth: true
                                    strength: 0.06
                                    visible: index < figures.recentSessions.length - 1
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
