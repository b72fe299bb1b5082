import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The registry's cycles as a roadmap: status, dates, counts and progress.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.roadmap
    glass: false
    loading: Linear.isLoadingLinear
    hasData: figures.rows.length > 0
    implicitWidth: 360

    LinearLoad { kind: "registry" }

    notConnected: Component {
        HVEmptyState { iconName: "map"; title: "Linear not connected"; subtitle: "Connect in Integrations to view project roadmap" }
    }
    empty: Component {
        ColumnLayout {
            spacing: 12
            Text { text: "Project Roadmap"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Text { text: "No cycles found"; font: Theme.hvBody; color: Theme.secondaryLabel }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Text { text: "Project Roadmap"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
        LinearSampleLabel {}
        Item { Layout.fillWidth: true }
        Text { objectName: "cycleCount"; text: card.figures.countText; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }
    Column {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: card.mode === "data" ? card.figures.rows : []
            ColumnLayout {
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: modelData.dotColor }
                    Text {
                        text: modelData.title
                        textFormat: Text.PlainText
                        font: Theme.font(13, modelData.isActive ? Font.DemiBold : Font.Normal)
                        color: Theme.label
                    }
                    Item { Layout.fillWidth: true }
                    Text { text: modelData.percentText; font: Theme.font(11, Font.Medium); color: modelData.barColor }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text { text: modelData.startText; font: Theme.font(9); color: Theme.secondaryLabel }
                    HVIcon { name: "arrow.right"; size: 8; color: Theme.secondaryLabel }
                    Text { text: modelData.endText; font: Theme.font(9); color: Theme.secondaryLabel }
                    Item { Layout.fillWidth: true }
                    Text { text: modelData.issuesText; font: Theme.font(9); color: Theme.secondaryLabel }
                }
                LinearBar { Layout.fillWidth: true; fraction: modelData.fraction; tint: modelData.barColor }
                HVDivider { visible: modelData.showDivider; Layout.fillWidth: true; Layout.topMargin: 4 }
            }
        }
    }
}
