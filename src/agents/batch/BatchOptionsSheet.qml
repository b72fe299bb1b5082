import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The options of the next batch; every change applies to the screen at once.
Rectangle {
    id: root
    required property var viewModel
    signal dismissed()

    implicitWidth: 480
    implicitHeight: 400
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    component SectionTitle: Text { font: Theme.font(11, Font.DemiBold); color: Theme.secondaryLabel }
    component Explanation: Text {
        Layout.fillWidth: true
        font: Theme.hvCaption
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Text { text: "Batch Options"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            HVButton { objectName: "doneButton"; title: "Done"; variant: "primary"; onActivated: root.dismissed() }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 32
            clip: true
            ColumnLayout {
                id: form
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                SectionTitle { text: "Model Override" }
                HVPopupChoice {
                    id: modelChoice
                    objectName: "modelChoice"
                    Layout.fillWidth: true
                    model: root.viewModel.modelEntries.map(entry => entry.label)
                    currentIndex: root.viewModel.modelEntries.findIndex(entry => entry.id === root.viewModel.modelOverride)
                    onActivated: index => root.viewModel.modelOverride = root.viewModel.modelEntries[index].id
                }
                Explanation { text: "Overrides each agent's configured model for this batch. Leave as default to let Marrowby route by task complexity." }
                SectionTitle { text: "Context Depth" }
                Explanation { text: "Context depth is derived automatically from each task's complexity setting. Tasks marked Complex or Research receive deep workspace context; Simple and Trivial tasks use a minimal prompt. The batch-wide fallback is calculated from the highest-complexity task in the queue." }
                SectionTitle { text: "Context Planning" }
                HVSwitch {
                    objectName: "planningSwitch"
                    label: "Smart context analysis (Tier 2)"
                    checked: root.viewModel.contextPlanning
                    onToggled: root.viewModel.contextPlanning = checked
                }
                Explanation { text: "When enabled, Marrowby runs an LLM-based pre-pass to determine the optimal context for each task — more accurate for complex or ambiguous work, but adds a small upfront cost. Tier 1 rule-based planning always runs automatically and is sufficient for most batches." }
                SectionTitle { text: "Tools" }
                HVSwitch {
                    objectName: "toolsSwitch"
                    label: "Include agent tool definitions"
                    checked: root.viewModel.includeTools
                    onToggled: root.viewModel.includeTools = checked
                }
                Explanation { text: "When enabled, Claude may invoke tools that Marrowby executes after the batch. Disable for pure text-generation tasks." }
            }
        }
    }
}
