import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The "Risk & Issue Register" card: up to eight risks in the order given,
// each row handing its risk to the dashboard when pressed.
HVGlassCard {
    id: root
    // { id, title, severity ("low", "medium", "high", "critical"), detail, taskId (optional) }
    property var risks: []
    property var onSelectRisk: null

    // The platform's standard orange: high sits between warning and danger.
    readonly property color standardOrange: Theme.dark ? "#FF9F0A" : "#FF9500"
    function severityColor(severity) {
        switch (severity) {
        case "critical": return Theme.hvDanger
        case "high": return standardOrange
        case "medium": return Theme.hvWarning
        default: return Theme.hvSecondary
        }
    }

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        HVSectionHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: "Risk & Issue Register"
            subtitle: root.risks.length === 0 ? "No active risks"
                : root.risks.length + " active risk" + (root.risks.length === 1 ? "" : "s")
        }
        RowLayout {
            objectName: "noRisks"
            visible: root.risks.length === 0
            spacing: 8
            HVIcon { name: "checkmark.shield.fill"; color: Theme.hvSuccess }
            Text { text: "No active risks or blockers"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        ColumnLayout {
            visible: root.risks.length > 0
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.risks.slice(0, 8)
                delegate: AbstractButton {
                    id: row
                    required property var modelData
                    objectName: "risk_" + modelData.id
                    Layout.fillWidth: true
                    padding: 0
                    topPadding: 4
                    bottomPadding: 4
                    onClicked: if (typeof root.onSelectRisk === "function") root.onSelectRisk(modelData)
                    background: Item {}
                    contentItem: RowLayout {
                        spacing: 8
                        Item {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 58
                            implicitHeight: badge.implicitHeight
                            Rectangle {
                                id: badge
                                implicitWidth: badgeText.implicitWidth + 10
                                implicitHeight: badgeText.implicitHeight + 4
                                radius: height / 2
                                color: Theme.alpha(root.severityColor(row.modelData.severity), 0.15)
                                Text {
                                    id: badgeText
                                    objectName: "badge"
                                    anchors.centerIn: parent
                                    text: String(row.modelData.severity).toUpperCase()
                                    font: Theme.font(9, Font.Bold)
                                    color: root.severityColor(row.modelData.severity)
                                }
                            }
                        }
                        ColumnLayout {
                            Layout.alignment: Qt.AlignTop
                            Layout.fillWidth: true
                            spacing: 1
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Theme.hvCaption
                                color: Theme.label
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.detail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Theme.font(10)
                                color: Theme.secondaryLabel
                            }
                        }
                        HVIcon {
                            objectName: "chevron"
                            Layout.alignment: Qt.AlignTop
                            visible: !!row.modelData.taskId
                            name: "chevron.right"
                            size: Theme.hvCaption2.pixelSize
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
            Text {
                objectName: "overflow"
                visible: root.risks.length >= 9
                text: "+ " + (root.risks.length - 8) + " more risks"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }
}
