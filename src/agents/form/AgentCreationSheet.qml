import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// Creates an agent from one of the engine's templates (optionally with vault
// folder grants) or from a pasted TOML manifest.
Popup {
    id: root
    property AgentCreationSheetModel model: AgentCreationSheetModel {}
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 620
    height: 520
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onOpened: model.startLoadTemplates()

    Connections {
        target: root.model
        function onDismissRequested() { root.close() }
    }

    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }

    component ErrorText: Text {
        visible: root.model.hasError
        text: root.model.errorMessage
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.hvCaption
        color: Theme.hvDanger
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            ColumnLayout {
                spacing: 2
                Text { text: "New Agent"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                Text { text: "Spawn a new Marrowby agent"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "sheetCancel"
                padding: 0
                onClicked: root.close()
                contentItem: Text { text: "Cancel"; font: Theme.hvBody; color: Theme.secondaryLabel }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 4
            Repeater {
                model: [{tab: "template", label: "From Template"}, {tab: "custom", label: "Custom TOML"}]
                AbstractButton {
                    id: tabButton
                    required property var modelData
                    objectName: "tab-" + modelData.tab
                    readonly property bool selected: root.model.selectedTab === modelData.tab
                    padding: 0
                    implicitWidth: tabText.implicitWidth + 24
                    implicitHeight: tabText.implicitHeight + 12
                    onClicked: root.model.selectedTab = modelData.tab
                    background: Rectangle { radius: 8; color: tabButton.selected ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent" }
                    contentItem: Text {
                        id: tabText
                        text: tabButton.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.font(Theme.hvCaption.pixelSize, tabButton.selected ? Font.DemiBold : Font.Normal)
                        color: tabButton.selected ? Theme.hvPrimary : Theme.secondaryLabel
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        // From Template
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.selectedTab === "template"
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Row {
                    anchors.centerIn: parent
                    visible: root.model.isLoadingTemplates
                    spacing: 6
                    HVSpinner { anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Loading templates\u2026"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                HVEmptyState {
                    objectName: "noTemplates"
                    anchors.fill: parent
                    visible: !root.model.isLoadingTemplates && root.model.templateList.length === 0
                    iconName: "doc.badge.plus"
                    title: "No Templates"
                    subtitle: "The engine has no templates available."
                }
                ScrollView {
                    id: scroller
                    anchors.fill: parent
                    visible: !root.model.isLoadingTemplates && root.model.templateList.length > 0
                    contentWidth: availableWidth
                    GridLayout {
                        id: grid
                        x: 16
                        y: 16
                        width: scroller.availableWidth - 32
                        columns: Math.max(1, Math.floor((width + 12) / (170 + 12)))
                        columnSpacing: 12
                        rowSpacing: 12
                        Repeater {
                            model: root.model.templateList
                            AbstractButton {
                                id: card
                                required property var modelData
                                objectName: "template-" + modelData.name
                                readonly property bool selected: root.model.selectedTemplateName === modelData.name
                                Layout.fillWidth: true
                                Layout.maximumWidth: 220
                                Layout.alignment: Qt.AlignTop
                                padding: 12
                                onClicked: root.model.selectTemplate(modelData.name)
                                background: Rectangle {
                                    radius: 12
                                    color: card.selected ? Theme.alpha(Theme.hvPrimary, 0.1) : Theme.alpha(Theme.label, 0.04)
                                    border.width: 1.5
                                    border.color: card.selected ? Theme.alpha(Theme.hvPrimary, 0.4) : "transparent"
                                }
                                contentItem: ColumnLayout {
                                    spacing: 4
                                    RowLayout {
                                        spacing: 4
                                        HVIcon { name: "person.crop.circle"; size: 20; color: Theme.alpha(Theme.hvPrimary, 0.7) }
                                        Item { Layout.fillWidth: true }
                                        Rectangle {
                                            visible: card.modelData.skillsBadge !== ""
                                            implicitWidth: skillsText.implicitWidth + 10
                                            implicitHeight: skillsText.implicitHeight + 4
                                            radius: height / 2
                                            color: Theme.alpha(Theme.hvPrimary, 0.1)
                                            Text { id: skillsText; anchors.centerIn: parent; text: card.modelData.skillsBadge; font: Theme.font(9); color: Theme.tertiaryLabel }
                                        }
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: card.modelData.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                        color: Theme.label
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: text !== ""
                                        text: card.modelData.description
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font: Theme.hvCaption
                                        color: Theme.secondaryLabel
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: text !== ""
                                        text: card.modelData.model
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.font(10)
                                        color: Theme.tertiaryLabel
                                    }
                                }
                            }
                        }
                    }
                }
            }

            HVDivider { Layout.fillWidth: true; strength: 0.15; visible: root.model.hasSelectedTemplate }
            Rectangle {
                objectName: "configPanel"
                Layout.fillWidth: true
                visible: root.model.hasSelectedTemplate
                implicitHeight: panel.implicitHeight
                color: Theme.alpha(Theme.hvPrimary, 0.04)
                ColumnLayout {
                    id: panel
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 0
                    ColumnLayout {
                        objectName: "vaultSection"
                        visible: root.model.vaultConnected
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        spacing: 8
                        RowLayout {
                            spacing: 4
                            HVIcon { name: "book.closed"; size: 12; color: Theme.hvPrimary }
                            Text { text: "Grant vault access"; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold); color: Theme.label }
                            HVSwitch {
                                objectName: "grantVault"
                                checked: root.model.grantVaultAccess
                                onToggled: root.model.grantVaultAccess = checked
                            }
                        }
                        ColumnLayout {
                            visible: root.model.grantVaultAccess
                            Layout.leftMargin: 12
                            spacing: 4
                            Text { text: "Read Access"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            GridLayout {
                                columns: 3
                                rowSpacing: 4
                                Repeater {
                                    model: root.model.vaultFolderOptions
                                    FolderToggleChip {
                                        required property string modelData
                                        label: modelData
                                        isOn: root.model.vaultReadFolders.indexOf(modelData) >= 0
                                        toggle: () => root.model.toggleReadFolder(modelData)
                                    }
                                }
                            }
                            Text { Layout.topMargin: 2; text: "Write Access"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            GridLayout {
                                columns: 3
                                rowSpacing: 4
                                Repeater {
                                    model: root.model.vaultFolderOptions
                                    FolderToggleChip {
                                        required property string modelData
                                        label: modelData
                                        isOn: root.model.vaultWriteFolders.indexOf(modelData) >= 0
                                        toggle: () => root.model.toggleWriteFolder(modelData)
                                    }
                                }
                            }
                        }
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.1; visible: root.model.vaultConnected }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        spacing: 12
                        HVIcon { name: "checkmark.circle.fill"; size: 14; color: Theme.hvPrimary }
                        Text {
                            text: root.model.selectedTemplateName
                            textFormat: Text.PlainText
                            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                            color: Theme.label
                        }
                        Rectangle {
                            Layout.preferredWidth: 200
                            implicitHeight: overrideField.implicitHeight + 8
                            radius: 6
                            color: Theme.alpha(Theme.label, 0.05)
                            TextField {
                                id: overrideField
                                objectName: "nameOverride"
                                anchors.fill: parent
                                anchors.margins: 4
                                padding: 0
                                background: null
                                placeholderText: "Name override (optional)"
                                placeholderTextColor: Theme.tertiaryLabel
                                font: Theme.hvBody
                                color: Theme.label
                                text: root.model.nameOverride
                                onTextEdited: root.model.nameOverride = text
                            }
                        }
                        Item { Layout.fillWidth: true }
                        ErrorText { Layout.maximumWidth: 140 }
                        HVSpinner { visible: root.model.isSpawning }
                        HVButton {
                            objectName: "spawnAgent"
                            visible: !root.model.isSpawning
                            title: "Spawn Agent"
                            variant: "primary"
                            onActivated: root.model.startSpawnFromTemplate()
                        }
                    }
                }
            }
        }

        // Custom TOML
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.selectedTab === "custom"
            spacing: 0
            ScrollView {
                id: tomlScroller
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                ColumnLayout {
                    x: 16
                    y: 16
                    width: tomlScroller.availableWidth - 32
                    spacing: 12
                    Text { text: "Paste or write an agent TOML manifest:"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(280, editor.implicitHeight + 16)
                        radius: 8
                        color: Theme.alpha(Theme.label, 0.05)
                        TextArea {
                            id: editor
                            objectName: "manifestEditor"
                            anchors.fill: parent
                            anchors.margins: 8
                            padding: 0
                            background: null
                            font: Theme.monoFont(12)
                            color: Theme.label
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.NoWrap
                            text: root.model.manifestToml
                            onTextChanged: if (text !== root.model.manifestToml) root.model.manifestToml = text
                        }
                    }
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.15 }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: footer.implicitHeight + 16
                color: Theme.alpha(Theme.hvPrimary, 0.04)
                RowLayout {
                    id: footer
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    ErrorText { Layout.fillWidth: true }
                    Item { Layout.fillWidth: true; visible: !root.model.hasError }
                    HVSpinner { visible: root.model.isSpawning }
                    HVButton {
                        objectName: "spawnToml"
                        visible: !root.model.isSpawning
                        enabled: root.model.canSpawnToml
                        title: "Spawn from TOML"
                        variant: "primary"
                        onActivated: root.model.startSpawnFromToml()
                    }
                }
            }
        }
    }
}
