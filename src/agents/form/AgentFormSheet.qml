import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The modal sheet that edits one agent form and deploys it. Every control
// writes straight into the form; the form loads the models when shown.
Popup {
    id: root
    property AgentFormViewModel form: null
    property string selectedPreset: ""
    readonly property var presetCards: [
        { preset: "researcher", emoji: "🔬", title: "Researcher", subtitle: "Deep research & analysis" },
        { preset: "coder", emoji: "💻", title: "Coder", subtitle: "Code generation & review" },
        { preset: "writer", emoji: "✍️", title: "Writer", subtitle: "Content & documentation" },
        { preset: "analyst", emoji: "📊", title: "Analyst", subtitle: "Data analysis & insights" },
        { preset: "assistant", emoji: "🤖", title: "Assistant", subtitle: "General-purpose helper" },
        { preset: "custom", emoji: "🎭", title: "Custom", subtitle: "Start from scratch" }
    ]
    readonly property var tones: ["Professional", "Friendly", "Concise", "Academic", "Creative", "Technical", "Casual"]

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.max(640, Math.min(700, Overlay.overlay ? Overlay.overlay.width - 40 : 700))
    height: Math.max(520, Math.min(620, Overlay.overlay ? Overlay.overlay.height - 40 : 620))
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onOpened: {
        root.selectedPreset = ""
        // Every section starts collapsed each time the sheet is shown.
        for (const section of [section0, section1, section2, section3])
            section.expanded = false
        if (root.form)
            root.form.startLoadModels()
    }
    Connections {
        target: root.form
        function onDeployed() { root.close() }
    }
    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }

    component SectionCard: HVGlassCard {
        id: card
        property string title
        property bool expanded: false
        default property alias body: bodyColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 24
        ColumnLayout {
            id: cardColumn
            x: 12; y: 12
            width: card.width - 24
            spacing: 0
            AbstractButton {
                objectName: "section_" + card.title
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight
                onClicked: card.expanded = !card.expanded
                contentItem: RowLayout {
                    id: headerRow
                    Text {
                        text: card.title
                        font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                        color: Theme.label
                    }
                    Item { Layout.fillWidth: true }
                    HVIcon {
                        name: "chevron.right"
                        size: 10
                        color: Theme.tertiaryLabel
                        rotation: card.expanded ? 90 : 0
                        Behavior on rotation { SpringAnimation { spring: 5; damping: 0.85 } }
                    }
                }
            }
            ColumnLayout {
                id: bodyColumn
                objectName: "sectionBody_" + card.title
                visible: card.expanded
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
            }
        }
    }

    component FieldLabel: RowLayout {
        property string text
        property bool required: false
        spacing: 2
        Text { text: parent.text; font: Theme.hvCaption; color: Theme.secondaryLabel }
        Text { visible: parent.required; text: "*"; font: Theme.hvCaption; color: Theme.hvDanger }
    }

    component FormText: TextField {
        Layout.fillWidth: true
        font: Theme.hvBody
        color: Theme.label
        padding: 8
        placeholderTextColor: Theme.tertiaryLabel
        background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.05) }
    }

    component FormArea: TextArea {
        Layout.fillWidth: true
        Layout.minimumHeight: 2 * (font.pixelSize * 1.3) + 16
        Layout.maximumHeight: 5 * (font.pixelSize * 1.3) + 16
        font: Theme.hvBody
        color: Theme.label
        padding: 8
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        placeholderTextColor: Theme.tertiaryLabel
        background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.05) }
    }

    component RecommendationRow: RowLayout {
        property bool configured: false
        property string provider
        property string model
        spacing: 4
        HVIcon {
            name: parent.configured ? "checkmark.circle.fill" : "info.circle"
            size: 9
            color: parent.configured ? Theme.hvSuccess : Theme.hvWarning
        }
        Text {
            text: "Recommended: " + parent.provider + "/" + parent.model
            textFormat: Text.PlainText
            font: Theme.font(9)
            color: Theme.tertiaryLabel
        }
        Text {
            objectName: "notConfigured"
            visible: !parent.configured && parent.model !== "default"
            text: "(not configured — using system default)"
            font: Theme.font(9)
            color: Theme.alpha(Theme.hvWarning, 0.8)
        }
    }

    component ModelPicker: ComboBox {
        id: picker
        property string modelId: "default"
        signal chosen(string modelId)
        textRole: "label"
        valueRole: "value"
        Layout.fillWidth: true
        // "System Default", then each provider's header row (not selectable) and its models.
        model: {
            const rows = [{ label: "System Default", value: "default", header: false }]
            if (!root.form)
                return rows
            const models = root.form.selectableModelRows
            for (const provider of root.form.availableProviders) {
                rows.push({ label: root.form.capitalized(provider), value: "", header: true })
                for (const m of models) {
                    if (m.provider !== provider)
                        continue
                    let label = m.name
                    if (m.tier !== undefined)
                        label += "  " + m.tier
                    if (m.contextWindow !== undefined)
                        label += "  " + root.form.contextWindowText(m.contextWindow)
                    rows.push({ label: label, value: m.id, header: false })
                }
            }
            return rows
        }
        currentIndex: Math.max(0, indexOfValue(modelId))
        onActivated: (index) => { if (!model[index].header) picker.chosen(model[index].value) }
        delegate: ItemDelegate {
            required property var modelData
            required property int index
            width: picker.width
            enabled: !modelData.header
            contentItem: Text {
                text: modelData.label
                textFormat: Text.PlainText
                font: modelData.header ? Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold) : Theme.hvBody
                color: modelData.header ? Theme.secondaryLabel : Theme.label
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                spacing: 2
                Text {
                    objectName: "formTitle"
                    text: root.form && root.form.isPrefilled ? "Deploy from Template" : "Create Agent"
                    font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
                    color: Theme.label
                }
                Text {
                    objectName: "formSubtitle"
                    visible: root.form !== null && root.form.isPrefilled
                    text: root.form ? "Based on \"" + root.form.prefilledFromTemplate + "\"" : ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            HVIconButton {
                objectName: "formClose"
                symbol: "xmark.circle.fill"
                symbolSize: 18
                symbolColor: Theme.tertiaryLabel
                onActivated: root.close()
            }
        }
        HVDivider { Layout.fillWidth: true }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                width: scroller.availableWidth
                spacing: 12

                Item { implicitHeight: 4 }

                // Start From
                HVGlassCard {
                    id: presetCard
                    objectName: "startFrom"
                    visible: root.form !== null && !root.form.isPrefilled
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: presetColumn.implicitHeight + 24
                    Column {
                        id: presetColumn
                        x: 12; y: 12
                        width: presetCard.width - 24
                        spacing: 8
                        Text {
                            text: "Start From"
                            font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                            color: Theme.label
                        }
                        Grid {
                            id: presetGrid
                            readonly property int count: root.form ? root.form.presetColumns(presetCard.width - 24) : 1
                            readonly property real cell: Math.min(140, (presetCard.width - 24 - 8 * (count - 1)) / count)
                            columns: count
                            spacing: 8
                            Repeater {
                                model: root.presetCards
                                delegate: AbstractButton {
                                    id: presetButton
                                    required property var modelData
                                    readonly property bool selected: root.selectedPreset === modelData.preset
                                    objectName: "preset_" + modelData.preset
                                    width: presetGrid.cell
                                    implicitHeight: cardText.implicitHeight + 16
                                    onClicked: {
                                        root.selectedPreset = modelData.preset
                                        root.form.applyPresetNamed(modelData.preset)
                                    }
                                    background: Rectangle {
                                        radius: 8
                                        color: presetButton.selected ? Theme.alpha(Theme.hvPrimary, 0.1) : Theme.alpha(Theme.label, 0.03)
                                        border.width: 1
                                        border.color: presetButton.selected ? Theme.alpha(Theme.hvPrimary, 0.5) : Theme.alpha(Theme.label, 0.06)
                                    }
                                    contentItem: Column {
                                        id: cardText
                                        spacing: 4
                                        Text {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: presetButton.modelData.emoji
                                            font.pixelSize: 20
                                            font.family: Theme.emojiFamily
                                        }
                                        Text {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: presetButton.modelData.title
                                            font: Theme.font(11, presetButton.selected ? Font.DemiBold : Font.Normal)
                                            color: presetButton.selected ? Theme.hvPrimary : Theme.label
                                        }
                                        Text {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            width: Math.min(implicitWidth, presetButton.width - 8)
                                            text: presetButton.modelData.subtitle
                                            elide: Text.ElideRight
                                            font: Theme.font(9)
                                            color: Theme.secondaryLabel
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // Identity
                SectionCard {
                    id: section0
                    title: "Identity"
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    FieldLabel { text: "Name"; required: true }
                    FormText {
                        objectName: "nameField"
                        placeholderText: "Agent name"
                        text: root.form ? root.form.name : ""
                        onTextEdited: root.form.name = text
                    }
                    FieldLabel { text: "Emoji" }
                    RowLayout {
                        spacing: 8
                        FormText {
                            Layout.fillWidth: false
                            Layout.preferredWidth: 76
                            placeholderText: "e.g. 🤖"
                            text: root.form ? root.form.emoji : ""
                            onTextEdited: root.form.emoji = text
                        }
                        Text {
                            visible: root.form !== null && root.form.emoji !== ""
                            text: root.form ? root.form.emoji : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 22
                        }
                    }
                    FieldLabel { text: "Description" }
                    FormArea {
                        placeholderText: "What does this agent do?"
                        text: root.form ? root.form.agentDescription : ""
                        onTextChanged: if (root.form && text !== root.form.agentDescription) root.form.agentDescription = text
                    }
                    FieldLabel { text: "Tags" }
                    FormText {
                        placeholderText: "coding, rust, python (comma-separated)"
                        text: root.form ? root.form.tagsText : ""
                        onTextEdited: root.form.tagsText = text
                    }
                    FlowLayout {
                        visible: root.form !== null && root.form.tags.length > 0
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: root.form ? root.form.tags : []
                            delegate: Rectangle {
                                required property string modelData
                                implicitWidth: tagText.implicitWidth + 16
                                implicitHeight: tagText.implicitHeight + 6
                                radius: height / 2
                                color: Theme.alpha(Theme.hvPrimary, 0.1)
                                Text {
                                    id: tagText
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    font: Theme.font(10, Font.Medium)
                                    color: Theme.hvPrimary
                                }
                            }
                        }
                    }
                    RowLayout {
                        spacing: 12
                        ColumnLayout {
                            spacing: 4
                            FieldLabel { text: "Author" }
                            FormText {
                                placeholderText: "Author"
                                text: root.form ? root.form.author : ""
                                onTextEdited: root.form.author = text
                            }
                        }
                        ColumnLayout {
                            spacing: 4
                            Layout.fillWidth: false
                            FieldLabel { text: "Version" }
                            FormText {
                                Layout.preferredWidth: 96
                                placeholderText: "0.1.0"
                                text: root.form ? root.form.version : ""
                                onTextEdited: root.form.version = text
                            }
                        }
                    }
                }

                // Model Configuration
                SectionCard {
                    id: section1
                    title: "Model Configuration"
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    FieldLabel { text: "Provider" }
                    RowLayout {
                        Text {
                            objectName: "providerText"
                            text: root.form ? root.form.capitalized(root.form.selectedProvider) : ""
                            textFormat: Text.PlainText
                            font: Theme.hvBody
                            color: Theme.label
                        }
                        Text {
                            visible: root.form !== null && root.form.availableProviders.length >= 2
                            text: "(from selected model)"
                            font: Theme.font(9)
                            color: Theme.tertiaryLabel
                        }
                    }
                    FieldLabel { text: "Model" }
                    RowLayout {
                        objectName: "modelsLoading"
                        visible: root.form !== null && root.form.isLoadingModels
                        HVSpinner { scale: 0.6 }
                        Text { text: "Loading configured models..."; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                    ModelPicker {
                        objectName: "modelPicker"
                        visible: root.form !== null && !root.form.isLoadingModels && root.form.selectableModelRows.length > 0
                        modelId: root.form ? root.form.modelId : "default"
                        onChosen: (id) => root.form.modelId = id
                    }
                    ColumnLayout {
                        objectName: "noModels"
                        visible: root.form !== null && !root.form.isLoadingModels && root.form.selectableModelRows.length === 0
                        spacing: 2
                        Text { text: "No configured models available"; font: Theme.hvBody; color: Theme.hvWarning }
                        Text {
                            text: "Configure provider API keys in Settings → Providers to unlock models."
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                        Text {
                            text: "Using \"default\" — the engine will select its system default."
                            font: Theme.hvCaption
                            color: Theme.tertiaryLabel
                        }
                    }
                    RecommendationRow {
                        objectName: "modelRecommendation"
                        visible: root.form !== null && root.form.recommendedModel !== "" && root.form.recommendedModel !== "default"
                        configured: root.form !== null && root.form.modelId !== "default"
                        provider: root.form ? root.form.recommendedProvider : ""
                        model: root.form ? root.form.recommendedModel : ""
                    }
                    RowLayout {
                        spacing: 16
                        ColumnLayout {
                            spacing: 4
                            FieldLabel { text: "Temperature" }
                            RowLayout {
                                spacing: 8
                                Slider {
                                    objectName: "temperatureSlider"
                                    Layout.maximumWidth: 140
                                    from: 0; to: 2; stepSize: 0.1
                                    value: root.form ? root.form.temperature : 0.5
                                    onMoved: root.form.temperature = Math.round(value * 10) / 10
                                }
                                Text {
                                    objectName: "temperatureText"
                                    Layout.preferredWidth: 30
                                    text: root.form ? root.form.temperature.toFixed(1) : ""
                                    font: Theme.monoFont(Theme.hvCaption.pixelSize)
                                    color: Theme.label
                                }
                            }
                        }
                        ColumnLayout {
                            spacing: 4
                            FieldLabel { text: "Max Tokens" }
                            ComboBox {
                                objectName: "maxTokensPicker"
                                Layout.preferredWidth: 100
                                model: [1024, 2048, 4096, 8192, 16384]
                                currentIndex: root.form ? model.indexOf(root.form.maxTokens) : -1
                                onActivated: (index) => root.form.maxTokens = model[index]
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    // Fallback models
                    RowLayout {
                        Layout.fillWidth: true
                        Text { text: "Fallback Models"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        Item { Layout.fillWidth: true }
                        AbstractButton {
                            objectName: "addFallback"
                            implicitWidth: addRow.implicitWidth
                            implicitHeight: addRow.implicitHeight
                            onClicked: root.form.addFallbackModel()
                            contentItem: Row {
                                id: addRow
                                spacing: 4
                                HVIcon { name: "plus.circle"; size: 11; color: Theme.hvPrimary }
                                Text { text: "Add Fallback"; font: Theme.hvCaption; color: Theme.hvPrimary }
                            }
                        }
                    }
                    Repeater {
                        model: root.form ? root.form.fallbackModels : []
                        delegate: ColumnLayout {
                            id: fallbackRow
                            required property var modelData
                            required property int index
                            readonly property var recommendation: root.form ? root.form.recommendedFallbackAt(index) : ({})
                            objectName: "fallbackRow_" + index
                            Layout.fillWidth: true
                            spacing: 4
                            RowLayout {
                                Layout.fillWidth: true
                                ModelPicker {
                                    visible: root.form.selectableModelRows.length > 0
                                    modelId: fallbackRow.modelData.modelId
                                    onChosen: (id) => root.form.setFallbackModelId(fallbackRow.index, id)
                                }
                                Text {
                                    visible: root.form.selectableModelRows.length === 0
                                    Layout.fillWidth: true
                                    text: "default"
                                    font: Theme.hvBody
                                    color: Theme.secondaryLabel
                                }
                                HVIconButton {
                                    objectName: "removeFallback"
                                    symbol: "trash"
                                    symbolSize: 10
                                    symbolColor: Theme.hvDanger
                                    onActivated: root.form.removeFallbackModel(fallbackRow.index)
                                }
                            }
                            RecommendationRow {
                                objectName: "fallbackRecommendation"
                                visible: fallbackRow.recommendation.model !== undefined && fallbackRow.recommendation.model !== "default"
                                configured: fallbackRow.modelData.modelId !== "default"
                                provider: fallbackRow.recommendation.provider !== undefined ? fallbackRow.recommendation.provider : ""
                                model: fallbackRow.recommendation.model !== undefined ? fallbackRow.recommendation.model : ""
                            }
                        }
                    }
                }

                // Capabilities
                SectionCard {
                    id: section2
                    title: "Capabilities"
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Repeater {
                        model: [
                            { title: "Tools", icon: "wrench", flag: "enableTools", text: "toolsList", placeholder: "file_read, file_write, shell_exec..." },
                            { title: "Network", icon: "network", flag: "enableNetwork", text: "networkPatterns", placeholder: "*" },
                            { title: "Memory Read", icon: "brain", flag: "enableMemoryRead", text: "memoryReadPatterns", placeholder: "*" },
                            { title: "Memory Write", icon: "brain.fill", flag: "enableMemoryWrite", text: "memoryWritePatterns", placeholder: "self.*" },
                            { title: "Agent Messaging", icon: "bubble.left.and.bubble.right", flag: "enableAgentMessage", text: "agentMessagePatterns", placeholder: "*" },
                            { title: "Shell Access", icon: "terminal", flag: "enableShell", text: "shellPatterns", placeholder: "cargo *, git *, npm *" }
                        ]
                        delegate: ColumnLayout {
                            id: capability
                            required property var modelData
                            readonly property bool on: root.form ? root.form[modelData.flag] : false
                            Layout.fillWidth: true
                            spacing: 4
                            RowLayout {
                                spacing: 4
                                HVSwitch {
                                    objectName: "capability_" + capability.modelData.flag
                                    checked: capability.on
                                    onToggled: root.form[capability.modelData.flag] = checked
                                }
                                HVIcon { Layout.preferredWidth: 16; name: capability.modelData.icon; size: 11; color: Theme.secondaryLabel }
                                Text { text: capability.modelData.title; font: Theme.hvBody; color: Theme.label }
                            }
                            TextField {
                                objectName: "capabilityText_" + capability.modelData.flag
                                visible: capability.on
                                Layout.fillWidth: true
                                leftPadding: 32
                                padding: 4
                                placeholderText: capability.modelData.placeholder
                                placeholderTextColor: Theme.tertiaryLabel
                                text: root.form ? root.form[capability.modelData.text] : ""
                                onTextEdited: root.form[capability.modelData.text] = text
                                font: Theme.monoFont(Theme.hvCaption.pixelSize)
                                color: Theme.label
                                background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.05) }
                            }
                        }
                    }
                }

                // System Prompt
                SectionCard {
                    id: section3
                    title: "System Prompt"
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    HVSegmentedPicker {
                        objectName: "promptMode"
                        Layout.preferredWidth: 250
                        options: [{ label: "Soul Builder", value: true }, { label: "Raw Editor", value: false }]
                        value: root.form ? root.form.useSoulBuilder : true
                        onPicked: (v) => root.form.useSoulBuilder = v
                    }
                    ColumnLayout {
                        visible: root.form !== null && root.form.useSoulBuilder
                        Layout.fillWidth: true
                        spacing: 8
                        FieldLabel { text: "Role / Persona" }
                        FormText {
                            placeholderText: "e.g. Senior backend engineer specializing in Rust"
                            text: root.form ? root.form.soulRole : ""
                            onTextEdited: root.form.soulRole = text
                        }
                        Text { text: "Communication Tone"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        FlowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Repeater {
                                model: root.tones
                                delegate: AbstractButton {
                                    id: toneChip
                                    required property string modelData
                                    readonly property bool selected: root.form !== null && root.form.soulTone === modelData
                                    objectName: "tone_" + modelData
                                    implicitWidth: toneText.implicitWidth + 20
                                    implicitHeight: toneText.implicitHeight + 8
                                    onClicked: root.form.soulTone = modelData
                                    background: Rectangle {
                                        radius: height / 2
                                        color: toneChip.selected ? Theme.alpha(Theme.hvPrimary, 0.15) : Theme.alpha(Theme.label, 0.05)
                                        border.width: 1
                                        border.color: toneChip.selected ? Theme.alpha(Theme.hvPrimary, 0.4) : "transparent"
                                    }
                                    contentItem: Text {
                                        id: toneText
                                        text: toneChip.modelData
                                        horizontalAlignment: Text.AlignHCenter
                                        font: Theme.font(11, toneChip.selected ? Font.DemiBold : Font.Normal)
                                        color: toneChip.selected ? Theme.hvPrimary : Theme.label
                                    }
                                }
                            }
                        }
                        FieldLabel { text: "Areas of Expertise" }
                        FormText {
                            placeholderText: "API design, database optimization, CI/CD"
                            text: root.form ? root.form.soulExpertise : ""
                            onTextEdited: root.form.soulExpertise = text
                        }
                        FieldLabel { text: "Primary Goals" }
                        FormArea {
                            placeholderText: "Write clean code\nExplain decisions clearly"
                            text: root.form ? root.form.soulGoals : ""
                            onTextChanged: if (root.form && text !== root.form.soulGoals) root.form.soulGoals = text
                        }
                        FieldLabel { text: "Rules & Constraints" }
                        FormArea {
                            placeholderText: "Never expose credentials\nAlways include error handling"
                            text: root.form ? root.form.soulRules : ""
                            onTextChanged: if (root.form && text !== root.form.soulRules) root.form.soulRules = text
                        }
                        AbstractButton {
                            objectName: "generatePrompt"
                            implicitWidth: generateRow.implicitWidth + 20
                            implicitHeight: generateRow.implicitHeight + 10
                            onClicked: root.form.composeSoulPrompt()
                            background: Rectangle { radius: 6; color: Theme.alpha(Theme.hvPrimary, 0.1) }
                            contentItem: Item {
                                Row {
                                    id: generateRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    HVIcon { name: "sparkles"; size: 10; color: Theme.hvPrimary }
                                    Text { text: "Generate System Prompt"; font: Theme.font(11, Font.Medium); color: Theme.hvPrimary }
                                }
                            }
                        }
                        ColumnLayout {
                            objectName: "promptPreview"
                            visible: root.form !== null && root.form.systemPrompt !== ""
                            Layout.fillWidth: true
                            spacing: 4
                            Text { text: "Preview"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: previewText.implicitHeight + 16
                                radius: 6
                                color: Theme.alpha(Theme.label, 0.03)
                                Text {
                                    id: previewText
                                    objectName: "previewText"
                                    x: 8; y: 8
                                    width: parent.width - 16
                                    text: root.form ? root.form.systemPrompt : ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 8
                                    elide: Text.ElideRight
                                    font: Theme.monoFont(11)
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                    }
                    ColumnLayout {
                        visible: root.form !== null && !root.form.useSoulBuilder
                        Layout.fillWidth: true
                        spacing: 4
                        Text { text: "System prompt for the agent"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        TextArea {
                            objectName: "rawPrompt"
                            Layout.fillWidth: true
                            Layout.minimumHeight: 150
                            text: root.form ? root.form.systemPrompt : ""
                            onTextChanged: if (root.form && text !== root.form.systemPrompt) root.form.systemPrompt = text
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            font: Theme.monoFont(Theme.hvCaption.pixelSize)
                            color: Theme.label
                            padding: 8
                            background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.05) }
                        }
                    }
                }

                Item { implicitHeight: 4 }
            }
        }

        HVDivider { Layout.fillWidth: true }

        // Footer
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Text {
                objectName: "deployError"
                visible: root.form !== null && root.form.hasErrorMessage
                Layout.fillWidth: true
                text: root.form ? root.form.errorMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.hvCaption
                color: Theme.hvDanger
            }
            Item { Layout.fillWidth: true; visible: !(root.form !== null && root.form.hasErrorMessage) }
            HVButton {
                objectName: "formCancel"
                title: "Cancel"
                iconName: "xmark"
                variant: "ghost"
                onActivated: root.close()
            }
            HVButton {
                objectName: "deployButton"
                title: root.form && root.form.isDeploying ? "Deploying..." : "Deploy Agent"
                iconName: "paperplane.fill"
                variant: "primary"
                enabled: root.form !== null && root.form.canDeploy && !root.form.isDeploying
                onActivated: root.form.startDeploy()
            }
        }
    }
}
