import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Deployments

// One tracked deployment: platform and name, a large status pill, last
// deploy, uptime and address, its recent errors, and the Deploy, Open and
// remove actions. `deployment` is a row of Deployments.rows.
HVGlassCard {
    id: root
    // A palette name ("hvSuccess", "secondaryLabel") or a "#RRGGBB" text as a colour.
    function tone(name) {
        if (!name)
            return Theme.secondaryLabel
        return name.charAt(0) === "#" ? name : Theme[name]
    }
    property var deployment: ({})
    property bool showErrors: false
    signal deployRequested()
    signal removeRequested()

    readonly property color statusColor: root.tone(deployment.statusColor)
    readonly property var errors: deployment.recentErrors || []

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            HVIcon {
                Layout.preferredWidth: 24
                name: root.deployment.platformSymbol || ""
                size: 16
                color: root.tone(root.deployment.platformTint)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "projectName"
                    Layout.fillWidth: true
                    text: root.deployment.projectName || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                Text {
                    objectName: "platformLabel"
                    text: root.deployment.platformLabel || ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            HVIconButton {
                objectName: "removeButton"
                symbol: "xmark"; symbolSize: 10; symbolColor: Theme.tertiaryLabel
                toolTip: "Stop monitoring"
                onActivated: root.removeRequested()
            }
        }

        // Status pill.
        Rectangle {
            objectName: "statusPill"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: pill.implicitWidth + 48
            implicitHeight: pill.implicitHeight + 16
            radius: 12
            color: Theme.alpha(root.statusColor, 0.15)
            border.color: Theme.alpha(root.statusColor, 0.4)
            border.width: 1
            RowLayout {
                id: pill
                anchors.centerIn: parent
                spacing: 8
                HVSpinner {
                    visible: root.deployment.status === "deploying"
                    color: root.statusColor
                    Layout.preferredWidth: 14; Layout.preferredHeight: 14
                }
                HVIcon {
                    visible: root.deployment.status !== "deploying"
                    name: root.deployment.statusSymbol || ""
                    size: 14
                    color: root.statusColor
                }
                Text {
                    objectName: "statusLabel"
                    text: root.deployment.statusLabel || ""
                    font: Theme.font(15, Font.Bold)
                    color: root.statusColor
                }
            }
        }

        // Figures.
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: [
                    { value: root.deployment.lastDeployText || "", label: "Last deploy", name: "lastDeploy" },
                    { value: root.deployment.uptimeText || "", label: "Uptime", name: "uptime" },
                    { value: root.deployment.urlText || "", label: "URL", name: "url" }
                ]
                delegate: RowLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    HVDivider {
                        visible: index > 0
                        vertical: true
                        strength: 0.15
                        Layout.preferredHeight: 28
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "figure_" + modelData.name
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.value
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold)
                            color: Theme.label
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.label
                            font: Theme.font(9)
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }

        // Recent errors.
        Rectangle {
            objectName: "errorsBlock"
            visible: root.errors.length > 0
            Layout.fillWidth: true
            implicitHeight: errorsColumn.implicitHeight + 16
            radius: 8
            color: Theme.alpha(Theme.hvDanger, 0.06)
            ColumnLayout {
                id: errorsColumn
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4
                AbstractButton {
                    objectName: "errorsToggle"
                    Layout.fillWidth: true
                    implicitHeight: toggleRow.implicitHeight
                    onClicked: root.showErrors = !root.showErrors
                    contentItem: RowLayout {
                        id: toggleRow
                        spacing: 6
                        HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                        Text {
                            objectName: "errorsToggleText"
                            text: root.deployment.recentErrorsText || ""
                            font: Theme.hvCaption
                            color: Theme.hvDanger
                        }
                        Item { Layout.fillWidth: true }
                        HVIcon {
                            name: root.showErrors ? "chevron.up" : "chevron.down"
                            size: 10
                            color: Theme.secondaryLabel
                        }
                    }
                    background: Item {}
                }
                Repeater {
                    model: root.showErrors ? root.errors : []
                    delegate: Rectangle {
                        required property string modelData
                        Layout.fillWidth: true
                        implicitHeight: errorText.implicitHeight + 16
                        radius: 6
                        color: Theme.alpha(Theme.hvDanger, 0.06)
                        Text {
                            id: errorText
                            anchors.fill: parent
                            anchors.margins: 8
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: Theme.monoFamily
                            font.pixelSize: Theme.hvCaption.pixelSize
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }

        HVDivider { Layout.fillWidth: true; strength: 0.12 }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            // No platform can redeploy yet: the button stays disabled and says so.
            Item {
                objectName: "deployArea"
                implicitWidth: deployButton.implicitWidth
                implicitHeight: deployButton.implicitHeight
                HoverHandler { id: deployHover }
                AbstractButton {
                    id: deployButton
                    objectName: "deployButton"
                    anchors.fill: parent
                    enabled: false
                    implicitWidth: deployRow.implicitWidth + 24
                    implicitHeight: deployRow.implicitHeight + 10
                    opacity: enabled ? 1 : 0.45
                    onClicked: root.deployRequested()
                    contentItem: Item {}
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.alpha(Theme.hvPrimary, 0.12)
                        RowLayout {
                            id: deployRow
                            anchors.centerIn: parent
                            spacing: 4
                            HVIcon { name: "arrow.triangle.2.circlepath"; size: 11; color: Theme.hvPrimary }
                            Text { text: "Deploy"; font: Theme.hvCaption; color: Theme.hvPrimary }
                        }
                    }
                }
                HVToolTip {
                    objectName: "deployHelp"
                    visible: deployHover.hovered
                    text: Deployments.redeployHelp
                }
            }
            AbstractButton {
                objectName: "openButton"
                visible: root.deployment.canOpen === true
                implicitWidth: openRow.implicitWidth + 24
                implicitHeight: openRow.implicitHeight + 10
                onClicked: Deployments.open(root.deployment.url)
                contentItem: Item {}
                background: Rectangle {
                    radius: height / 2
                    color: Theme.alpha(Theme.secondaryLabel, 0.10)
                    RowLayout {
                        id: openRow
                        anchors.centerIn: parent
                        spacing: 4
                        HVIcon { name: "safari"; size: 11; color: Theme.secondaryLabel }
                        Text { text: "Open"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
    }
}
