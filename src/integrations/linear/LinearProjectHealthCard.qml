import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The client's started projects with health and progress.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.projectHealth
    loading: Linear.isLoadingProjects
    hasData: figures.count > 0

    LinearLoad { kind: "client"; source: "projects" }

    header: LinearHeader { Layout.fillWidth: true; symbol: "chart.bar.doc.horizontal"; title: "Project Health"; countText: String(card.figures.count) }
    notConnected: Component { LinearNotConnected { subtitle: "Connect Linear to see project health" } }
    empty: Component {
        HVEmptyState { iconName: "chart.bar.doc.horizontal"; title: "No Active Projects"; subtitle: "Started projects will appear here" }
    }

    Column {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: card.mode === "data" ? card.figures.rows : []
            ColumnLayout {
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        Layout.fillWidth: true
                        text: modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(11, Font.Medium)
                        color: Theme.label
                    }
                    Rectangle {
                        implicitWidth: healthText.implicitWidth + 8
                        implicitHeight: healthText.implicitHeight + 4
                        radius: height / 2
                        color: Theme.alpha(modelData.color, 0.15)
                        Text { id: healthText; anchors.centerIn: parent; text: modelData.health; font: Theme.font(9, Font.Medium); color: modelData.color }
                    }
                }
                LinearBar { Layout.fillWidth: true; fraction: modelData.progress; tint: modelData.color }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text { visible: modelData.leadName !== ""; text: modelData.leadName; textFormat: Text.PlainText; font: Theme.font(9); color: Theme.secondaryLabel }
                    Item { Layout.fillWidth: true }
                    Text { visible: modelData.targetDate !== ""; text: modelData.targetDate; textFormat: Text.PlainText; font: Theme.font(9); color: Theme.tertiaryLabel }
                }
            }
        }
    }
}
