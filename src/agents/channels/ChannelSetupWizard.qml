import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The setup sheet of one channel: Configure (the engine's form), Verify (the
// engine's test) and Ready.
Popup {
    id: root
    property ChannelSetupWizardModel wizard: null
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.max(500, Math.min(620, (parent ? parent.width : 620) - 40))
    height: Math.max(400, Math.min(560, (parent ? parent.height : 560) - 40))
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onOpened: if (wizard) wizard.startLoadAgents()

    Connections {
        target: root.wizard
        function onDismissRequested() { root.close() }
    }

    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }

    component StepMark: Row {
        property int number
        property string label
        readonly property bool reached: root.wizard && number <= root.wizard.wizardStep
        readonly property bool current: root.wizard && number === root.wizard.wizardStep
        spacing: 5
        Rectangle {
            width: 22
            height: 22
            radius: 11
            color: parent.reached ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.2)
            Text {
                anchors.centerIn: parent
                text: parent.parent.number
                font: Theme.font(10, Font.Bold)
                color: parent.parent.reached ? "white" : Theme.secondaryLabel
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: parent.label
            font: Theme.font(11, parent.current ? Font.DemiBold : Font.Normal)
            color: parent.reached ? Theme.hvPrimary : Theme.secondaryLabel
        }
    }
    component Connector: Rectangle {
        property int after
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        implicitHeight: 1.5
        color: root.wizard && root.wizard.wizardStep > after ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.2)
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 8
                color: Theme.alpha(Theme.hvPrimary, 0.15)
                Text {
                    anchors.centerIn: parent
                    text: root.wizard ? root.wizard.badgeText : ""
                    textFormat: Text.PlainText
                    font: Theme.monoFont(12, Font.Bold)
                    color: Theme.hvPrimary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "wizardTitle"
                    text: root.wizard ? root.wizard.displayName : ""
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                Text {
                    Layout.fillWidth: true
                    text: root.wizard ? root.wizard.description : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            HVIconButton {
                objectName: "wizardClose"
                symbol: "xmark"
                symbolSize: 12
                symbolColor: Theme.secondaryLabel
                onActivated: root.close()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 0
            StepMark { number: 1; label: "Configure" }
            Connector { after: 1 }
            StepMark { number: 2; label: "Verify" }
            Connector { after: 2 }
            StepMark { number: 3; label: "Ready" }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                x: 16
                y: 16
                width: scroller.availableWidth - 32
                spacing: 16

                // Configure
                ColumnLayout {
                    objectName: "configureStep"
                    Layout.fillWidth: true
                    visible: root.wizard && root.wizard.wizardStep === 1
                    spacing: 12
                    ColumnLayout {
                        visible: root.wizard && root.wizard.setupSteps.length > 0
                        spacing: 6
                        AbstractButton {
                            objectName: "helpToggle"
                            padding: 0
                            onClicked: root.wizard.showHelp = !root.wizard.showHelp
                            contentItem: Row {
                                spacing: 4
                                HVIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: root.wizard && root.wizard.showHelp ? "chevron.down" : "chevron.right"
                                    size: 10
                                    color: Theme.secondaryLabel
                                }
                                Text { text: "How to get credentials"; font: Theme.hvBody; color: Theme.label }
                            }
                        }
                        Repeater {
                            model: root.wizard && root.wizard.showHelp ? root.wizard.setupSteps : []
                            RowLayout {
                                required property var modelData
                                required property int index
                                spacing: 8
                                Text {
                                    Layout.preferredWidth: 18
                                    Layout.alignment: Qt.AlignTop
                                    horizontalAlignment: Text.AlignRight
                                    text: (index + 1) + "."
                                    font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold)
                                    color: Theme.secondaryLabel
                                }
                                Text {
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    text: modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                    }
                    Repeater {
                        model: root.wizard ? root.wizard.visibleFields : []
                        ColumnLayout {
                            id: fieldRow
                            required property var modelData
                            objectName: "field-" + modelData.key
                            Layout.fillWidth: true
                            spacing: 4
                            property string value: root.wizard ? root.wizard.fieldValue(modelData.key) : ""
                            Connections {
                                target: root.wizard
                                function onFieldValuesChanged() { fieldRow.value = root.wizard.fieldValue(fieldRow.modelData.key) }
                            }
                            RowLayout {
                                spacing: 4
                                Text { text: fieldRow.modelData.label; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                Text { visible: fieldRow.modelData.required; text: "*"; font: Theme.hvCaption; color: Theme.hvDanger }
                                Rectangle {
                                    objectName: "setBadge-" + fieldRow.modelData.key
                                    visible: fieldRow.modelData.hasValue && fieldRow.value === ""
                                    implicitWidth: setText.implicitWidth + 8
                                    implicitHeight: setText.implicitHeight + 2
                                    radius: height / 2
                                    color: Theme.alpha(Theme.hvSuccess, 0.12)
                                    Text { id: setText; anchors.centerIn: parent; text: "(set)"; font: Theme.font(9, Font.Medium); color: Theme.hvSuccess }
                                }
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: (fieldRow.modelData.input === "agent" ? agentPicker.implicitHeight : input.implicitHeight) + 16
                                radius: 8
                                color: Theme.alpha(Theme.label, 0.05)
                                TextField {
                                    id: input
                                    objectName: "input-" + fieldRow.modelData.key
                                    visible: fieldRow.modelData.input !== "agent"
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    padding: 0
                                    background: null
                                    echoMode: fieldRow.modelData.input === "secret" ? TextInput.Password : TextInput.Normal
                                    placeholderText: fieldRow.modelData.placeholder
                                    placeholderTextColor: Theme.tertiaryLabel
                                    font: Theme.monoFont(13)
                                    color: Theme.label
                                    text: fieldRow.value
                                    onTextEdited: root.wizard.setFieldValue(fieldRow.modelData.key, text)
                                }
                                HVPopupChoice {
                                    id: agentPicker
                                    objectName: "agentPicker"
                                    visible: fieldRow.modelData.input === "agent"
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    model: root.wizard ? root.wizard.agentChoices.map(choice => choice.label) : []
                                    currentIndex: root.wizard ? Math.max(0, root.wizard.agentChoices.findIndex(choice => choice.value === fieldRow.value)) : 0
                                    onActivated: (index) => root.wizard.setFieldValue(fieldRow.modelData.key, root.wizard.agentChoices[index].value)
                                }
                            }
                        }
                    }
                    AbstractButton {
                        objectName: "advancedToggle"
                        visible: root.wizard && root.wizard.hasAdvancedFields
                        padding: 0
                        implicitWidth: advText.implicitWidth + 20
                        implicitHeight: advText.implicitHeight + 10
                        onClicked: root.wizard.showAdvanced = !root.wizard.showAdvanced
                        background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.05) }
                        contentItem: Text {
                            id: advText
                            text: root.wizard && root.wizard.showAdvanced ? "Hide advanced" : "Show advanced"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Theme.font(11, Font.Medium)
                            color: Theme.secondaryLabel
                        }
                    }
                }

                // Verify
                ColumnLayout {
                    objectName: "verifyStep"
                    Layout.fillWidth: true
                    visible: root.wizard && root.wizard.wizardStep === 2
                    spacing: 12
                    Row {
                        visible: root.wizard && !root.wizard.hasTestResult
                        spacing: 8
                        HVSpinner { anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "Testing connection\u2026"; font: Theme.hvBody; color: Theme.secondaryLabel }
                    }
                    Rectangle {
                        objectName: "resultCard"
                        visible: root.wizard && root.wizard.hasTestResult
                        readonly property color tint: root.wizard && root.wizard.testSucceeded ? Theme.hvSuccess : Theme.hvDanger
                        Layout.fillWidth: true
                        implicitHeight: resultRow.implicitHeight + 24
                        radius: 10
                        color: Theme.alpha(tint, 0.08)
                        RowLayout {
                            id: resultRow
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8
                            HVIcon {
                                name: root.wizard && root.wizard.testSucceeded ? "checkmark.circle.fill" : "xmark.circle.fill"
                                size: 24
                                color: parent.parent.tint
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    objectName: "resultTitle"
                                    text: root.wizard && root.wizard.testSucceeded ? "Connection successful" : "Connection failed"
                                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                                    color: parent.parent.parent.tint
                                }
                                Text {
                                    objectName: "resultMessage"
                                    Layout.fillWidth: true
                                    text: root.wizard ? root.wizard.testMessage : ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.wizard && root.wizard.hasTestResult && !root.wizard.testSucceeded
                        text: "Check your credentials and try again. You can go back to edit your configuration."
                        wrapMode: Text.Wrap
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }

                // Ready
                ColumnLayout {
                    objectName: "readyStep"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    Layout.bottomMargin: 24
                    visible: root.wizard && root.wizard.wizardStep >= 3
                    spacing: 16
                    HVIcon { Layout.alignment: Qt.AlignHCenter; name: "checkmark.circle.fill"; size: 48; color: Theme.hvSuccess }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: (root.wizard ? root.wizard.displayName : "") + " is ready!"
                        textFormat: Text.PlainText
                        font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                        color: Theme.label
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: 350
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Your channel is configured and verified. Agents can now send and receive messages through "
                              + (root.wizard ? root.wizard.displayName : "") + "."
                        textFormat: Text.PlainText
                        font: Theme.hvBody
                        color: Theme.secondaryLabel
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            HVButton {
                objectName: "backButton"
                visible: root.wizard && root.wizard.wizardStep === 2
                title: "Back"
                variant: "ghost"
                onActivated: root.wizard.back()
            }
            Item { Layout.fillWidth: true }
            HVSpinner { visible: root.wizard && root.wizard.isSaving && root.wizard.wizardStep <= 2 }
            HVButton {
                objectName: "saveAndTest"
                visible: root.wizard && root.wizard.wizardStep === 1 && !root.wizard.isSaving
                enabled: root.wizard && root.wizard.requiredFieldsFilled
                title: "Save & Test"
                variant: "primary"
                onActivated: root.wizard.startSaveAndTest()
            }
            HVButton {
                objectName: "testAgain"
                visible: root.wizard && root.wizard.wizardStep === 2 && !root.wizard.isSaving
                title: "Test Again"
                iconName: "bolt"
                variant: "secondary"
                onActivated: root.wizard.startRunTest()
            }
            HVButton {
                objectName: "continueButton"
                visible: root.wizard && root.wizard.wizardStep === 2 && !root.wizard.isSaving && root.wizard.testSucceeded
                title: "Continue"
                variant: "primary"
                onActivated: root.wizard.continueToReady()
            }
            HVButton {
                objectName: "doneButton"
                visible: root.wizard && root.wizard.wizardStep >= 3
                title: "Done"
                variant: "primary"
                onActivated: root.wizard.startFinish()
            }
        }
    }
}
