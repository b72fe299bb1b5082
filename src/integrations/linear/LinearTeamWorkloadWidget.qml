import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The client's open issues by assignee, with bars split by priority.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.workload
    loading: Linear.isLoading
    hasData: figures.count > 0

    LinearLoad { kind: "client"; source: "issues" }

    header: LinearHeader {
        Layout.fillWidth: true
        symbol: "person.3"
        title: "Team Workload"
        headline: true
        countText: card.figures.countText
        countColor: Theme.secondaryLabel
        countBold: false
    }
    notConnected: Component {
        HVEmptyState { iconName: "person.3"; title: "Linear Not Connected"; subtitle: "Connect Linear to view team workload" }
    }
    empty: Component {
        HVEmptyState { iconName: "person.3"; title: "No Open Issues"; subtitle: "Issue workload will appear when issues are assigned" }
    }

    Column {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: card.mode === "data" ? card.figures.rows : []
            ColumnLayout {
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 3
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(11, Font.Medium)
                        color: Theme.label
                    }
                    Text { text: String(modelData.total); font: Theme.font(11, Font.Bold); color: Theme.secondaryLabel }
                }
                Item {
                    id: area
                    Layout.fillWidth: true
                    implicitHeight: 6
                    Row {
                        objectName: "workloadBar"
                        width: area.width * modelData.barFraction
                        height: area.height
                        Rectangle { visible: modelData.urgent > 0; width: parent.width * modelData.urgent / modelData.total; height: parent.height; color: Theme.hvDanger }
                        Rectangle { visible: modelData.medium > 0; width: parent.width * modelData.medium / modelData.total; height: parent.height; color: Theme.hvWarning }
                        Rectangle { visible: modelData.low > 0; width: parent.width * modelData.low / modelData.total; height: parent.height; color: Theme.alpha(Theme.hvPrimary, 0.5) }
                    }
                }
            }
        }
    }
    Row {
        Layout.topMargin: 4
        spacing: 12
        Repeater {
            model: [{label: "Urgent/High", color: Theme.hvDanger}, {label: "Medium", color: Theme.hvWarning},
                    {label: "Low/None", color: Theme.alpha(Theme.hvPrimary, 0.5)}]
            Row {
                required property var modelData
                spacing: 3
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: modelData.color }
                Text { text: modelData.label; font: Theme.font(9); color: Theme.secondaryLabel }
            }
        }
    }
}
