import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// The wizard's frame: header with the step line, the step indicator, the
// current step (a fresh view each time the step changes) and the footer.
Rectangle {
    id: root
    required property DiscordSetupWizardModel viewModel
    property var channel: ({})
    signal closeRequested()
    signal doneRequested()
    readonly property DiscordWizardState wizard: viewModel.state
    readonly property var stepFiles: ["DiscordWizardServerStep.qml", "DiscordWizardBotStep.qml", "DiscordWizardChannelsStep.qml", "DiscordWizardAgentsStep.qml", "DiscordWizardAutoLinkStep.qml", "DiscordWizardReviewStep.qml"]

    implicitWidth: 640
    implicitHeight: 540
    color: Theme.sheetBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Rectangle {
                implicitWidth: 36; implicitHeight: 36; radius: 8
                color: Theme.alpha(Theme.hvPrimary, 0.15)
                Text {
                    objectName: "wizardBadge"
                    anchors.centerIn: parent
                    text: root.channel && root.channel.icon ? root.channel.icon : "DC"
                    textFormat: Text.PlainText
                    font.family: Theme.hvMonoCaption.family
                    font.pixelSize: 14
                    font.bold: true
                    color: Theme.hvPrimary
                }
            }
            ColumnLayout {
                spacing: 2
                Text { text: "Discord Setup"; font: Theme.hvHeadline; color: Theme.label }
                Text {
                    objectName: "wizardStepTitle"
                    text: root.viewModel.stepTitle
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            HVIconButton {
                objectName: "wizardClose"
                symbol: "xmark"
                symbolColor: Theme.secondaryLabel
                onActivated: root.closeRequested()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24; Layout.rightMargin: 24; Layout.topMargin: 12; Layout.bottomMargin: 12
            spacing: 0
            Repeater {
                model: root.viewModel.stepLabels
                RowLayout {
                    id: stepItem
                    required property int index
                    required property string modelData
                    readonly property int number: index + 1
                    readonly property int current: root.viewModel.currentStep
                    Layout.fillWidth: number < root.viewModel.stepLabels.length
                    spacing: 5
                    Rectangle {
                        implicitWidth: 22; implicitHeight: 22; radius: 11
                        color: stepItem.number <= stepItem.current ? Theme.hvPrimary : Theme.alpha(Theme.hvSecondary, 0.2)
                        HVIcon {
                            anchors.centerIn: parent
                            visible: stepItem.number < stepItem.current
                            name: "checkmark"; size: 9; color: "white"
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: stepItem.number >= stepItem.current
                            text: stepItem.number
                            font.pixelSize: 10; font.bold: true
                            color: stepItem.number === stepItem.current ? "white" : Theme.secondaryLabel
                        }
                    }
                    Text {
                        text: stepItem.modelData
                        font.pixelSize: 10
                        font.weight: stepItem.number === stepItem.current ? Font.DemiBold : Font.Normal
                        color: stepItem.number > stepItem.current ? Theme.secondaryLabel : Theme.hvPrimary
                    }
                    Rectangle {
                        visible: stepItem.number < root.viewModel.stepLabels.length
                        Layout.fillWidth: true
                        Layout.leftMargin: 4; Layout.rightMargin: 4
                        implicitHeight: 1.5
                        color: stepItem.number < stepItem.current ? Theme.hvPrimary : Theme.alpha(Theme.hvSecondary, 0.2)
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            Loader {
                id: stepLoader
                objectName: "wizardStepLoader"
                x: 16; y: 16
                width: scroll.availableWidth - 32
                // A new view per step: step views keep no state across visits.
                source: root.stepFiles[root.viewModel.currentStep - 1] || ""
                onLoaded: {
                    item.viewModel = root.viewModel
                }
            }
            contentHeight: stepLoader.height + 32
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            HVButton {
                objectName: "wizardBack"
                visible: root.viewModel.showBack
                title: "Back"
                variant: "ghost"
                onActivated: root.viewModel.goBack()
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "wizardForward"
                visible: root.viewModel.showForward
                title: root.viewModel.forwardTitle
                iconName: "chevron.right"
                enabled: root.viewModel.canProceed
                onActivated: root.viewModel.goForward()
            }
            HVButton {
                objectName: "wizardDone"
                visible: !root.viewModel.showForward
                title: "Done"
                enabled: root.viewModel.doneEnabled
                onActivated: root.doneRequested()
            }
        }
    }
}
