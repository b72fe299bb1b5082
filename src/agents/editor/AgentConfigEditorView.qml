import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One agent's configuration as seven cards, each saving on its own; Mode saves
// as soon as it changes.
Item {
    id: root
    property string agentId
    property AgentConfigEditorViewModel vm: AgentConfigEditorViewModel {}
    property bool loadOnShow: true
    Component.onCompleted: if (loadOnShow && agentId !== "") vm.startLoad(agentId)

    // Every change of the mode after the first value goes to the engine.
    Connections {
        target: root.vm
        function onAgentModeChanged() { root.vm.postMode(root.agentId, root.vm.agentMode) }
    }

    component Card: Rectangle {
        id: card
        property string title
        property string symbol
        default property alias content: body.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 24
        radius: 10
        color: "transparent"
        HVGlassCard { anchors.fill: parent; cornerRadius: 10; shadowRadius: 8 }
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            Row {
                spacing: 6
                HVIcon { anchors.verticalCenter: parent.verticalCenter; name: card.symbol; size: 13; color: Theme.hvPrimary }
                Text { text: card.title; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.hvPrimary }
            }
            ColumnLayout {
                id: body
                Layout.fillWidth: true
                spacing: 8
            }
        }
    }
    component LabeledField: ColumnLayout {
        id: labeled
        property string caption
        property string value
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 2
        Text { text: labeled.caption; font: Theme.hvCaption; color: Theme.secondaryLabel }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: field.implicitHeight + 8
            radius: 6
            color: Theme.alpha(Theme.label, 0.05)
            TextField {
                id: field
                objectName: "field-" + labeled.caption
                anchors.fill: parent
                anchors.margins: 4
                padding: 0
                background: null
                placeholderText: labeled.caption
                placeholderTextColor: Theme.tertiaryLabel
                font: Theme.hvBody
                color: Theme.label
                text: labeled.value
                onTextEdited: labeled.edited(text)
            }
        }
    }
    component SaveRow: RowLayout {
        id: saveRow
        property string title
        property bool saving: false
        property bool allowed: true
        signal save()
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        HVSpinner { visible: saveRow.saving }
        HVButton {
            objectName: "save-" + saveRow.title
            visible: !saveRow.saving
            enabled: saveRow.allowed
            title: saveRow.title
            variant: "secondary"
            onActivated: saveRow.save()
        }
    }
    component SwitchList: ColumnLayout {
        id: switches
        property var names: []
        property var enabledNames: []
        property bool loading: false
        property bool saving: false
        property string buttonTitle
        property string emptyText
        property int group
        signal save()
        Layout.fillWidth: true
        spacing: 4
        HVSpinner { visible: switches.loading }
        Repeater {
            model: switches.loading ? [] : switches.names
            HVSwitch {
                required property string modelData
                label: modelData
                checked: switches.enabledNames.indexOf(modelData) >= 0
                onToggled: root.vm.setEnabled(switches.group, modelData, checked)
            }
        }
        SaveRow {
            visible: !switches.loading && switches.names.length > 0
            title: switches.buttonTitle
            saving: switches.saving
            onSave: switches.save()
        }
        Text {
            visible: !switches.loading && switches.names.length === 0
            text: switches.emptyText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            x: 16
            y: 16
            width: scroller.availableWidth - 32
            spacing: 24

            Card {
                title: "Identity"
                symbol: "person.text.rectangle"
                LabeledField { caption: "Name"; value: root.vm.agentName; onEdited: (text) => root.vm.agentName = text }
                LabeledField { caption: "Emoji"; value: root.vm.agentEmoji; onEdited: (text) => root.vm.agentEmoji = text }
                LabeledField { caption: "Description"; value: root.vm.agentDescription; onEdited: (text) => root.vm.agentDescription = text }
                SaveRow {
                    title: "Save Identity"
                    saving: root.vm.isSavingIdentity
                    onSave: root.vm.startSaveIdentity(root.agentId)
                }
            }

            Card {
                title: "Model"
                symbol: "cpu"
                HVSpinner { visible: root.vm.isLoadingModels }
                HVPopupChoice {
                    objectName: "modelPicker"
                    Layout.fillWidth: true
                    visible: !root.vm.isLoadingModels && root.vm.modelCount > 0
                    model: root.vm.modelOptions.map(option => option.label)
                    currentIndex: root.vm.modelOptions.findIndex(option => option.value === root.vm.selectedModel)
                    onActivated: (index) => root.vm.selectedModel = root.vm.modelOptions[index].value
                }
                SaveRow {
                    visible: !root.vm.isLoadingModels && root.vm.modelCount > 0
                    title: "Set Model"
                    saving: root.vm.isSavingModel
                    allowed: root.vm.selectedModel !== ""
                    onSave: root.vm.startSaveModel(root.agentId)
                }
                Text {
                    visible: !root.vm.isLoadingModels && root.vm.modelCount === 0
                    text: "No models available"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }

            Card {
                title: "Mode"
                symbol: "slider.horizontal.3"
                RowLayout {
                    spacing: 8
                    Text { text: "Mode"; font: Theme.hvBody; color: Theme.label }
                    HVSegmentedPicker {
                        objectName: "modePicker"
                        Layout.preferredWidth: 240
                        options: [{label: "Observe", value: "observe"}, {label: "Assist", value: "assist"}, {label: "Full", value: "full"}]
                        value: root.vm.agentMode
                        onPicked: (value) => root.vm.agentMode = value
                    }
                }
            }

            Card {
                title: "Tools"
                symbol: "wrench.and.screwdriver"
                SwitchList {
                    names: root.vm.allTools
                    enabledNames: root.vm.enabledTools
                    loading: root.vm.isLoadingTools
                    saving: root.vm.isSavingTools
                    buttonTitle: "Save Tools"
                    emptyText: "No tools available"
                    group: AgentConfigEditorViewModel.Tools
                    onSave: root.vm.startSaveTools(root.agentId)
                }
            }
            Card {
                title: "Skills"
                symbol: "puzzlepiece"
                SwitchList {
                    names: root.vm.allSkills
                    enabledNames: root.vm.enabledSkills
                    loading: root.vm.isLoadingSkills
                    saving: root.vm.isSavingSkills
                    buttonTitle: "Save Skills"
                    emptyText: "No skills available"
                    group: AgentConfigEditorViewModel.Skills
                    onSave: root.vm.startSaveSkills(root.agentId)
                }
            }
            Card {
                title: "MCP Servers"
                symbol: "server.rack"
                SwitchList {
                    names: root.vm.allMCPServers
                    enabledNames: root.vm.enabledMCPServers
                    loading: root.vm.isLoadingMCP
                    saving: root.vm.isSavingMCP
                    buttonTitle: "Save MCP"
                    emptyText: "No MCP servers configured"
                    group: AgentConfigEditorViewModel.Mcp
                    onSave: root.vm.startSaveMCPServers(root.agentId)
                }
            }

            Card {
                title: "Budget"
                symbol: "dollarsign.circle"
                RowLayout {
                    Layout.fillWidth: true
                    Text { text: "Daily limit (USD)"; font: Theme.hvBody; color: Theme.label }
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        implicitWidth: 80
                        implicitHeight: budgetField.implicitHeight + 8
                        radius: 6
                        color: Theme.alpha(Theme.label, 0.05)
                        TextField {
                            id: budgetField
                            objectName: "budgetField"
                            anchors.fill: parent
                            anchors.margins: 4
                            padding: 0
                            background: null
                            horizontalAlignment: TextInput.AlignRight
                            placeholderText: "0.00"
                            placeholderTextColor: Theme.tertiaryLabel
                            font: Theme.monoFont(13)
                            color: Theme.label
                            text: root.vm.budgetLimitText
                            onTextEdited: root.vm.budgetLimitText = text
                        }
                    }
                }
                Text {
                    objectName: "currentSpend"
                    visible: text !== ""
                    text: root.vm.currentSpentText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                SaveRow {
                    title: "Set Budget"
                    saving: root.vm.isSavingBudget
                    onSave: root.vm.startSaveBudget(root.agentId)
                }
            }
            Item { implicitHeight: 1 }
        }
    }
}
