import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// Deploys one package in three to five steps: Mission, Configure, Model &
// Engine, Requirements and Deploy. Closes itself once the deployment went
// through; a failed one keeps every value on screen.
Rectangle {
    id: root
    required property HatchViewModel viewModel
    required property string hatchId
    signal dismiss()
    property HatchDeploySheetModel sheet: HatchDeploySheetModel {}
    readonly property HatchPalette palette: HatchPalette {}
    readonly property color quaternary: Theme.alpha(Theme.label, 0.25)
    readonly property font headline: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
    readonly property font subheadline: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)

    implicitWidth: 620
    implicitHeight: 560
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.hairline

    Component.onCompleted: sheet.start(viewModel, hatchId)
    Connections {
        target: root.sheet
        function onDismissRequested() { root.dismiss() }
    }

    component Heading: ColumnLayout {
        property string title
        property string subtitle
        Layout.fillWidth: true
        spacing: 4
        Text { text: parent.title; font: root.headline; color: Theme.label }
        Text { Layout.fillWidth: true; text: parent.subtitle; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.secondaryLabel; wrapMode: Text.Wrap }
    }
    component Badge: Rectangle {
        property alias text: badgeText.text
        property color tint
        property int pointSize: 7
        implicitWidth: badgeText.implicitWidth + 8
        implicitHeight: badgeText.implicitHeight + 2
        radius: height / 2
        color: Theme.alpha(tint, 0.12)
        Text { id: badgeText; anchors.centerIn: parent; font: Theme.font(parent.pointSize, Font.Bold); color: parent.tint; textFormat: Text.PlainText }
    }
    component SectionLabel: Text { font: Theme.font(9, Font.Bold); color: Theme.tertiaryLabel }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: the package and the step bar.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text { text: root.sheet.hatch.icon; textFormat: Text.PlainText; font.family: Theme.emojiFamily; font.pixelSize: 32 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { objectName: "deployTitle"; text: "Deploy " + root.sheet.hatch.name; textFormat: Text.PlainText; font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold); color: Theme.label }
                    Text { Layout.fillWidth: true; text: root.sheet.hatch.description; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel; elide: Text.ElideRight }
                }
                HatchSheetCloseIcon { objectName: "deployClose"; Layout.alignment: Qt.AlignTop; onClicked: root.dismiss() }
            }
            RowLayout {
                objectName: "stepBar"
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: root.sheet.stepTitles
                    delegate: RowLayout {
                        required property string modelData
                        required property int index
                        readonly property int current: root.sheet.currentStep
                        Layout.fillWidth: index < root.sheet.stepTitles.length - 1
                        spacing: 4
                        Rectangle {
                            implicitWidth: 22
                            implicitHeight: 22
                            radius: 11
                            color: index <= current ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.2)
                            HVIcon { visible: index < current; anchors.centerIn: parent; name: "checkmark"; size: 10; color: "white" }
                            Text {
                                visible: index >= current
                                anchors.centerIn: parent
                                text: index + 1
                                font: Theme.font(10, Font.Bold)
                                color: index === current ? "white" : Theme.secondaryLabel
                            }
                        }
                        Text {
                            objectName: "stepTitle_" + modelData
                            text: modelData
                            font: Theme.font(10, index === current ? Font.DemiBold : Font.Normal)
                            color: index <= current ? Theme.label : Theme.tertiaryLabel
                        }
                        Rectangle {
                            visible: index < root.sheet.stepTitles.length - 1
                            Layout.fillWidth: true
                            Layout.leftMargin: 4
                            Layout.rightMargin: 4
                            implicitHeight: 2
                            color: index < current ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.15)
                        }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        HVLoadingState {
            visible: root.sheet.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true
            rows: 4
        }
        ScrollView {
            id: scroller
            visible: !root.sheet.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            Loader {
                x: 16
                y: 16
                width: scroller.availableWidth - 32
                height: item ? item.implicitHeight + 32 : 0
                sourceComponent: ({ "Mission": missionStep, "Configure": configureStep, "Model & Engine": modelStep,
                                    "Requirements": requirementsStep, "Deploy": reviewStep })[root.sheet.currentTitle] || null
            }
        }
        HVDivider { visible: !root.sheet.isLoading; Layout.fillWidth: true; strength: 0.15 }
        RowLayout {
            visible: !root.sheet.isLoading
            Layout.fillWidth: true
            Layout.margins: 16
            HVButton {
                objectName: "deployBack"
                visible: root.sheet.currentStep >= 1
                title: "Back"
                iconName: "chevron.left"
                variant: "ghost"
                onActivated: root.sheet.goBack()
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "deployNext"
                visible: root.sheet.currentStep < root.sheet.stepTitles.length - 1
                title: "Next"
                iconName: "chevron.right"
                onActivated: root.sheet.goNext()
            }
            HVSpinner {
                visible: root.sheet.currentStep === root.sheet.stepTitles.length - 1 && root.sheet.isActivating
                implicitWidth: 16
                implicitHeight: 16
            }
            HVButton {
                objectName: "deploySpecialist"
                visible: root.sheet.currentStep === root.sheet.stepTitles.length - 1 && !root.sheet.isActivating
                title: "Deploy Specialist"
                iconName: "bolt.circle"
                onActivated: root.sheet.startDeploy()
            }
        }
    }

    Component {
        id: missionStep
        ColumnLayout {
            spacing: 16
            Heading { title: "Define the Mission"; subtitle: root.sheet.missionHelpText }
            Repeater {
                model: root.sheet.missionSettings
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        Text { text: modelData.label; textFormat: Text.PlainText; font: root.subheadline; color: Theme.label }
                        Item { Layout.fillWidth: true }
                        Text {
                            visible: modelData.showDefault
                            text: "Default: " + modelData.defaultValue
                            textFormat: Text.PlainText
                            font: Theme.font(9)
                            color: root.quaternary
                        }
                    }
                    Text { Layout.fillWidth: true; text: modelData.description; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel; wrapMode: Text.Wrap }
                    HatchSettingField {
                        visible: modelData.settingType === "select"
                        Layout.fillWidth: true
                        setting: modelData
                        sheet: root.sheet
                    }
                    Rectangle {
                        visible: modelData.settingType !== "select"
                        Layout.fillWidth: true
                        implicitHeight: Math.max(60, missionEditor.implicitHeight + 8)
                        radius: 8
                        color: Theme.alpha(Theme.label, 0.04)
                        border.width: 1
                        border.color: Theme.alpha(Theme.secondaryLabel, 0.15)
                        TextEdit {
                            id: missionEditor
                            objectName: "mission_" + modelData.key
                            anchors.fill: parent
                            anchors.margins: 4
                            font: Theme.hvBody
                            color: Theme.label
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            text: root.sheet.values[modelData.key] !== undefined ? root.sheet.values[modelData.key] : ""
                            onTextChanged: if (activeFocus) root.sheet.setValue(modelData.key, text)
                        }
                    }
                }
            }
            HVDivider { visible: root.sheet.isReactive && root.sheet.missionSettings.length > 0; Layout.fillWidth: true; strength: 0.08 }
            ColumnLayout {
                visible: root.sheet.isReactive
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    spacing: 4
                    HVIcon { name: "text.bubble"; size: 13; color: Theme.hvPrimary }
                    Text { objectName: "missionTaskLabel"; text: root.sheet.missionTaskLabel; font: root.subheadline; color: Theme.label }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(100, taskEditor.implicitHeight + 16)
                    radius: 8
                    color: Theme.alpha(Theme.label, 0.04)
                    border.width: 1
                    border.color: Theme.alpha(Theme.hvPrimary, 0.2)
                    TextEdit {
                        id: taskEditor
                        objectName: "initialTask"
                        anchors.fill: parent
                        anchors.margins: 8
                        font: Theme.hvBody
                        color: Theme.label
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        text: root.sheet.initialTask
                        onTextChanged: root.sheet.initialTask = text
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.sheet.missionPlaceholder
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.italic: true
                    font.family: Theme.textFamily
                    color: root.quaternary
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Component {
        id: configureStep
        ColumnLayout {
            spacing: 16
            Heading { title: "Behavior & Preferences"; subtitle: "Fine-tune how this specialist operates" }
            Repeater {
                model: root.sheet.configSettings
                delegate: HatchSettingField {
                    required property var modelData
                    Layout.fillWidth: true
                    setting: modelData
                    sheet: root.sheet
                }
            }
            HVDivider { visible: root.sheet.credentialSettings.length > 0; Layout.fillWidth: true; strength: 0.08 }
            ColumnLayout {
                objectName: "credentialsSection"
                visible: root.sheet.credentialSettings.length > 0
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    spacing: 4
                    HVIcon { name: "key.fill"; size: 13; color: Theme.hvWarning }
                    Text { text: "API Credentials"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                }
                Text {
                    Layout.fillWidth: true
                    text: "Required for external service integrations. Stored securely in the engine."
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }
            Repeater {
                model: root.sheet.credentialSettings
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 4
                    Text { text: modelData.label; textFormat: Text.PlainText; font: root.subheadline; color: Theme.label }
                    Text { Layout.fillWidth: true; text: modelData.description; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel; wrapMode: Text.Wrap }
                    TextField {
                        objectName: "secret_" + modelData.key
                        Layout.fillWidth: true
                        echoMode: TextInput.Password
                        placeholderText: modelData.label
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvBody
                        color: Theme.label
                        padding: 4
                        background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.04); border.width: 1; border.color: Theme.alpha(Theme.secondaryLabel, 0.12) }
                        text: root.sheet.values[modelData.key] !== undefined ? root.sheet.values[modelData.key] : ""
                        onTextEdited: root.sheet.setValue(modelData.key, text)
                    }
                }
            }
        }
    }

    Component {
        id: modelStep
        ColumnLayout {
            spacing: 16
            Heading { title: "Model & Engine"; subtitle: "Choose the AI model that powers this specialist" }
            Rectangle {
                visible: root.sheet.hasAgent
                Layout.fillWidth: true
                implicitHeight: defaults.implicitHeight + 16
                radius: 8
                color: Theme.alpha(Theme.label, 0.03)
                ColumnLayout {
                    id: defaults
                    x: 8
                    y: 8
                    spacing: 2
                    Text { text: "Default Configuration"; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold); color: Theme.tertiaryLabel }
                    Text { objectName: "agentDefaults"; text: root.sheet.agentText; textFormat: Text.PlainText; font: Theme.monoFont(12); color: Theme.secondaryLabel }
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.08 }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 4
                    Text { text: "Provider"; font: root.subheadline; color: Theme.label }
                    HVPopupChoice {
                        objectName: "providerPicker"
                        Layout.fillWidth: true
                        model: root.sheet.providerChoices
                        currentIndex: root.sheet.providerChoices.indexOf(root.sheet.providerFilter)
                        onActivated: index => root.sheet.setProviderFilter(root.sheet.providerChoices[index])
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 4
                    Text { text: "Model"; font: root.subheadline; color: Theme.label }
                    HVPopupChoice {
                        objectName: "modelPicker"
                        visible: root.sheet.modelChoices.length > 0
                        Layout.fillWidth: true
                        model: root.sheet.modelChoices
                        textRole: "text"
                        // Options are records: show their text.
                        delegate: ItemDelegate {
                            required property int index
                            required property var modelData
                            width: ListView.view ? ListView.view.width : 200
                            text: modelData.text
                            font: Theme.hvCaption
                        }
                        currentIndex: root.sheet.modelIndex
                        displayText: currentIndex < 0 ? "" : currentText
                        onActivated: index => root.sheet.setOverrideModel(root.sheet.modelChoices[index].value)
                    }
                    Text {
                        objectName: "noModels"
                        visible: root.sheet.modelChoices.length === 0
                        text: "No models available"
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                }
            }
            HVDivider { visible: !root.sheet.isReactive; Layout.fillWidth: true; strength: 0.08 }
            RowLayout {
                objectName: "scheduleSection"
                visible: !root.sheet.isReactive
                Layout.fillWidth: true
                spacing: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 8
                    RowLayout {
                        spacing: 8
                        HVSwitch {
                            objectName: "scheduleSwitch"
                            checked: root.sheet.scheduleEnabled
                            onToggled: root.sheet.scheduleEnabled = checked
                        }
                        ColumnLayout {
                            spacing: 2
                            Text { text: "Custom Schedule"; font: root.subheadline; color: Theme.label }
                            Text { text: "Override default interval"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                    }
                    HVSegmentedPicker {
                        objectName: "scheduleType"
                        visible: root.sheet.scheduleEnabled
                        Layout.preferredWidth: 240
                        options: [{ label: "Fixed Interval", value: "every" }, { label: "Cron Expression", value: "cron" }]
                        value: root.sheet.scheduleType
                        onPicked: picked => root.sheet.scheduleType = picked
                    }
                }
                ColumnLayout {
                    visible: root.sheet.scheduleEnabled
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 8
                    readonly property var intervals: [
                        { text: "Every 1 minute", value: "1m" }, { text: "Every 5 minutes", value: "5m" },
                        { text: "Every 15 minutes", value: "15m" }, { text: "Every 1 hour", value: "1h" },
                        { text: "Every 4 hours", value: "4h" }, { text: "Every day", value: "1d" }
                    ]
                    readonly property var presets: [
                        { text: "Weekdays 9am", value: "0 9 * * 1-5" }, { text: "Hourly", value: "0 * * * *" },
                        { text: "Every 6h", value: "0 */6 * * *" }, { text: "Daily", value: "0 0 * * *" }
                    ]
                    Text { text: root.sheet.scheduleType === "every" ? "Interval" : "Cron Expression"; font: root.subheadline; color: Theme.label }
                    HVPopupChoice {
                        objectName: "intervalPicker"
                        visible: root.sheet.scheduleType === "every"
                        Layout.fillWidth: true
                        model: parent.intervals
                        textRole: "text"
                        // Options are records: show their text.
                        delegate: ItemDelegate {
                            required property int index
                            required property var modelData
                            width: ListView.view ? ListView.view.width : 200
                            text: modelData.text
                            font: Theme.hvCaption
                        }
                        currentIndex: parent.intervals.findIndex(choice => choice.value === root.sheet.scheduleInterval)
                        onActivated: index => root.sheet.scheduleInterval = parent.intervals[index].value
                    }
                    TextField {
                        objectName: "cronField"
                        visible: root.sheet.scheduleType !== "every"
                        Layout.fillWidth: true
                        placeholderText: "0 9 * * 1-5"
                        font: Theme.monoFont(13)
                        color: Theme.label
                        padding: 4
                        background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.05) }
                        text: root.sheet.scheduleCron
                        onTextEdited: root.sheet.scheduleCron = text
                    }
                    Flow {
                        visible: root.sheet.scheduleType !== "every"
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: parent.parent.presets
                            delegate: AbstractButton {
                                required property var modelData
                                readonly property bool chosen: root.sheet.scheduleCron === modelData.value
                                objectName: "preset_" + modelData.text
                                implicitWidth: chipText.implicitWidth + 12
                                implicitHeight: chipText.implicitHeight + 6
                                onClicked: root.sheet.scheduleCron = modelData.value
                                background: Rectangle { radius: height / 2; color: Theme.alpha(parent.chosen ? Theme.hvPrimary : Theme.secondaryLabel, 0.1) }
                                contentItem: Text { id: chipText; text: modelData.text; font: Theme.font(9); color: parent.chosen ? Theme.hvPrimary : Theme.secondaryLabel; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: requirementsStep
        ColumnLayout {
            spacing: 16
            Heading { title: "System Requirements"; subtitle: root.sheet.requirementsHeader }
            Repeater {
                model: root.sheet.requirementRows
                delegate: RowLayout {
                    required property var modelData
                    objectName: "requirement_" + modelData.key
                    Layout.fillWidth: true
                    spacing: 8
                    HVIcon {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 1
                        name: modelData.satisfied ? "checkmark.circle.fill" : "xmark.circle.fill"
                        size: 16
                        color: modelData.satisfied ? Theme.hvSuccess : modelData.optional ? Theme.hvWarning : Theme.hvDanger
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            spacing: 4
                            Text { text: modelData.label; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                            Badge { visible: modelData.type !== ""; text: modelData.type; tint: Theme.secondaryLabel }
                            Badge { visible: modelData.optional; text: "OPTIONAL"; tint: Theme.hvWarning }
                        }
                        Text {
                            visible: modelData.description !== ""
                            Layout.fillWidth: true
                            text: modelData.description
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.tertiaryLabel
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                        }
                        RowLayout {
                            objectName: "installHint"
                            visible: modelData.command !== ""
                            spacing: 4
                            Text { text: "$"; font: Theme.monoFont(10, Font.Bold); color: Theme.tertiaryLabel }
                            TextEdit { text: modelData.command; readOnly: true; selectByMouse: true; textFormat: TextEdit.PlainText; font: Theme.monoFont(10); color: Theme.secondaryLabel }
                        }
                        Text { visible: modelData.estimate !== ""; text: modelData.estimate; textFormat: Text.PlainText; font: Theme.font(9); color: root.quaternary }
                    }
                }
            }
            ColumnLayout {
                visible: root.sheet.showAutoInstall
                Layout.fillWidth: true
                spacing: 8
                RowLayout {
                    spacing: 8
                    HVSpinner { visible: root.sheet.isInstalling; implicitWidth: 14; implicitHeight: 14 }
                    Text { visible: root.sheet.isInstalling; text: "Installing dependencies…"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    HVButton {
                        objectName: "autoInstall"
                        visible: !root.sheet.isInstalling
                        title: "Auto-Install Missing"
                        iconName: "square.and.arrow.down"
                        onActivated: root.sheet.startAutoInstall()
                    }
                }
                HVDivider { visible: root.sheet.installResults.length > 0; Layout.fillWidth: true; strength: 0.08 }
                Repeater {
                    model: root.sheet.installResults
                    delegate: RowLayout {
                        required property var modelData
                        spacing: 8
                        HVIcon { name: modelData.success ? "checkmark.circle.fill" : "xmark.circle.fill"; size: 12; color: modelData.success ? Theme.hvSuccess : Theme.hvDanger }
                        Text { text: modelData.key; textFormat: Text.PlainText; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold); color: Theme.label }
                        Text { text: modelData.message; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                }
            }
        }
    }

    Component {
        id: reviewStep
        ColumnLayout {
            spacing: 16
            Heading { title: "Ready to Deploy"; subtitle: "Review your specialist configuration before deployment" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 24
                radius: 12
                color: Theme.alpha(Theme.label, 0.03)
                border.width: 1
                border.color: Theme.alpha(Theme.hvPrimary, 0.2)
                ColumnLayout {
                    id: summary
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text { text: root.sheet.hatch.icon; textFormat: Text.PlainText; font.family: Theme.emojiFamily; font.pixelSize: 36 }
                        ColumnLayout {
                            spacing: 0
                            Text { text: root.sheet.hatch.name; textFormat: Text.PlainText; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                            Text { objectName: "reviewModel"; text: root.sheet.providerModelText; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.secondaryLabel }
                        }
                        Item { Layout.fillWidth: true }
                        Badge {
                            objectName: "reviewMode"
                            text: root.sheet.isReactive ? "REACTIVE" : "AUTONOMOUS"
                            tint: root.palette.color(root.sheet.isReactive ? "blue" : "orange")
                            pointSize: 8
                        }
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.08 }
                    ColumnLayout {
                        visible: root.sheet.missionSettings.length > 0
                        spacing: 4
                        SectionLabel { text: "MISSION" }
                        Repeater {
                            model: root.sheet.reviewMission
                            delegate: RowLayout {
                                required property var modelData
                                Text { Layout.preferredWidth: 120; text: modelData.label; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                Text { text: modelData.value; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label }
                            }
                        }
                    }
                    ColumnLayout {
                        visible: root.sheet.initialTask !== ""
                        Layout.fillWidth: true
                        spacing: 4
                        SectionLabel { text: "INITIAL TASK" }
                        Text { Layout.fillWidth: true; text: root.sheet.initialTask; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight }
                    }
                    ColumnLayout {
                        objectName: "reviewCustom"
                        visible: root.sheet.reviewCustom.length > 0
                        Layout.fillWidth: true
                        spacing: 4
                        SectionLabel { text: "CUSTOM SETTINGS" }
                        Repeater {
                            model: root.sheet.reviewCustom
                            delegate: RowLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                Text { text: modelData.label; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                Item { Layout.fillWidth: true }
                                Text { text: modelData.value; textFormat: Text.PlainText; font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium); color: Theme.label }
                            }
                        }
                    }
                    ColumnLayout {
                        visible: root.sheet.scheduleEnabled
                        spacing: 4
                        SectionLabel { text: "SCHEDULE" }
                        Text { objectName: "reviewSchedule"; text: root.sheet.scheduleSummary; textFormat: Text.PlainText; font: Theme.monoFont(12); color: Theme.label }
                    }
                    RowLayout {
                        visible: !root.sheet.hatch.requirementsMet
                        Layout.fillWidth: true
                        spacing: 4
                        HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvWarning }
                        Text { Layout.fillWidth: true; text: "Some requirements are not met — deployment may fail or run in degraded mode"; font: Theme.hvCaption; color: Theme.hvWarning; wrapMode: Text.Wrap }
                    }
                }
            }
        }
    }
}
