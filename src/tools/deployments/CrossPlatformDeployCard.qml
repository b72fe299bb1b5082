import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Deployments

// Dashboard card: the health line of all tracked deployments and one line
// per platform counting live and down ones.
HVGlassCard {
    id: root
    // A palette name ("hvSuccess", "secondaryLabel") or a "#RRGGBB" text as a colour.
    function tone(name) {
        if (!name)
            return Theme.secondaryLabel
        return name.charAt(0) === "#" ? name : Theme[name]
    }
    property var connectionId

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        HVSectionHeader { Layout.fillWidth: true; title: "Deploy Status" }

        ColumnLayout {
            objectName: "emptyBranch"
            visible: Deployments.isEmpty
            Layout.fillWidth: true
            spacing: 8
            HVEmptyState {
                Layout.fillWidth: true
                iconName: "arrow.up.right.circle"
                title: "No Deployments"
                subtitle: "Track deployments from Deployment Radar"
            }
            HVButton {
                objectName: "addDeployment"
                Layout.alignment: Qt.AlignHCenter
                title: "Add Deployment"; iconName: "plus"; variant: "secondary"
                onActivated: Deployments.openRadar()
            }
        }

        ColumnLayout {
            visible: !Deployments.isEmpty
            Layout.fillWidth: true
            spacing: 8
            RowLayout {
                spacing: 4
                HVIcon {
                    objectName: "healthSymbol"
                    name: Deployments.needsAttention ? "exclamationmark.triangle.fill" : "checkmark.shield.fill"
                    size: Theme.hvSubheadline.pixelSize
                    color: Deployments.needsAttention ? Theme.hvDanger : Theme.hvSuccess
                }
                Text {
                    objectName: "summary"
                    text: Deployments.statusSummary
                    font: Theme.hvSubheadline
                    color: Theme.label
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.12 }
            Repeater {
                model: Deployments.platformLines
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    HVIcon {
                        Layout.preferredWidth: 18
                        name: modelData.symbol
                        size: Theme.hvCaption.pixelSize
                        color: root.tone(modelData.tint)
                    }
                    Text {
                        Layout.preferredWidth: 60
                        text: modelData.label
                        font: Theme.hvCaption
                        color: Theme.label
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        visible: modelData.downText !== ""
                        text: modelData.downText
                        font: Theme.hvCaption
                        color: Theme.hvDanger
                    }
                    Text {
                        objectName: "live_" + modelData.label
                        text: modelData.liveText
                        font.family: Theme.monoFamily
                        font.pixelSize: Theme.hvCaption.pixelSize
                        color: root.tone(modelData.liveColor)
                    }
                }
            }
        }
    }
}
