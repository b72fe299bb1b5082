import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The engine's skills in four tabs: enabled, shipped with the engine, the
// outside marketplace, and a form that creates a prompt-template skill.
// Loads on every showing; a card's Details opens the detail sheet.
Rectangle {
    id: root
    color: Theme.hvBackground
    property SkillsViewModel viewModel: SkillsViewModel {}
    property string selectedTab: "enabled"
    readonly property var tabs: [
        { raw: "enabled", title: "Enabled", icon: "puzzlepiece" },
        { raw: "bundled", title: "Bundled", icon: "shippingbox" },
        { raw: "marketplace", title: "Marketplace", icon: "storefront" },
        { raw: "create", title: "Create Custom", icon: "plus.square" }
    ]

    Component.onCompleted: viewModel.startLoad()

    component SkillGrid: Item {
        id: grid
        property var skills: []
        property string emptyIcon
        property string emptyTitle
        property string emptySubtitle
        property bool offerRefresh: false

        HVLoadingState {
            visible: root.viewModel.isLoading
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            rows: 4
        }
        ScrollView {
            visible: !root.viewModel.isLoading && grid.skills.length > 0
            anchors.fill: parent
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            contentWidth: availableWidth
            GridLayout {
                x: 16
                width: parent.width - 32
                columns: 3
                columnSpacing: 12
                rowSpacing: 12
                Item { Layout.columnSpan: 3; implicitHeight: 4 }
                Repeater {
                    model: grid.skills
                    delegate: SkillCard {
                        required property var modelData
                        skill: modelData
                        viewModel: root.viewModel
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        Layout.minimumWidth: 10
                        Layout.fillHeight: true
                    }
                }
                Item { Layout.columnSpan: 3; implicitHeight: 4 }
            }
        }
        ColumnLayout {
            visible: !root.viewModel.isLoading && grid.skills.length === 0
            anchors.centerIn: parent
            width: parent.width
            spacing: 8
            HVEmptyState {
                objectName: "skillsEmpty_" + grid.emptyTitle
                Layout.fillWidth: true
                iconName: grid.emptyIcon
                title: grid.emptyTitle
                subtitle: grid.emptySubtitle
            }
            HVButton {
                objectName: grid.offerRefresh ? "skillsEmptyRefresh" : ""
                visible: grid.offerRefresh
                Layout.alignment: Qt.AlignHCenter
                title: "Refresh"
                iconName: "arrow.clockwise"
                variant: "secondary"
                onActivated: root.viewModel.startLoad()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            HVSectionHeader {
                objectName: "skillsHeader"
                title: "Skills"
                subtitle: root.viewModel.enabledCountText
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "skillsRefresh"
                Layout.rightMargin: 16
                title: "Refresh"
                iconName: "arrow.clockwise"
                variant: "ghost"
                onActivated: root.viewModel.startLoad()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tabRow.implicitHeight + 8
            color: Theme.ultraThinMaterial
            RowLayout {
                id: tabRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 4
                Repeater {
                    model: root.tabs
                    delegate: AbstractButton {
                        id: tabButton
                        required property var modelData
                        readonly property bool selected: root.selectedTab === modelData.raw
                        objectName: "skillsTab_" + modelData.raw
                        hoverEnabled: true
                        implicitWidth: tabContent.implicitWidth + 20
                        implicitHeight: tabContent.implicitHeight + 12
                        onClicked: root.selectedTab = modelData.raw
                        background: Rectangle {
                            radius: 8
                            color: tabButton.selected ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent"
                            Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        }
                        contentItem: Item {
                            RowLayout {
                                id: tabContent
                                anchors.centerIn: parent
                                spacing: 5
                                HVIcon {
                                    name: tabButton.modelData.icon
                                    size: 11
                                    color: tabButton.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                }
                                Text {
                                    text: tabButton.modelData.title
                                    font: Theme.font(Theme.hvCaption.pixelSize, tabButton.selected ? Font.DemiBold : Font.Normal)
                                    color: tabButton.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                }
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        SkillGrid {
            objectName: "enabledGrid"
            visible: root.selectedTab === "enabled"
            Layout.fillWidth: true
            Layout.fillHeight: true
            skills: root.viewModel.enabledSkills
            emptyIcon: "puzzlepiece"
            emptyTitle: "No Enabled Skills"
            emptySubtitle: "Enable skills from the Bundled tab or install from the Marketplace."
        }
        SkillGrid {
            objectName: "bundledGrid"
            visible: root.selectedTab === "bundled"
            Layout.fillWidth: true
            Layout.fillHeight: true
            skills: root.viewModel.bundledSkills
            emptyIcon: "shippingbox"
            emptyTitle: "No Bundled Skills"
            emptySubtitle: "Start the Marrowby engine to load bundled skills."
            offerRefresh: true
        }
        Loader {
            objectName: "marketplaceTab"
            active: root.selectedTab === "marketplace"
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: SkillMarketplaceView {}
        }
        ScrollView {
            objectName: "createTab"
            visible: root.selectedTab === "create"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                x: 16
                width: parent.width - 32
                spacing: 16
                Item { implicitHeight: 0 }
                Text {
                    text: "Create a custom skill for your agents"
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text { text: "Skill Name"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    TextField {
                        objectName: "customSkillName"
                        Layout.fillWidth: true
                        Layout.topMargin: -4
                        placeholderText: "e.g. summarize-docs"
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvBody
                        color: Theme.label
                        padding: 8
                        background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.05) }
                        text: root.viewModel.customSkillName
                        onTextEdited: root.viewModel.customSkillName = text
                    }
                    Text { text: "Description"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    TextField {
                        objectName: "customSkillDescription"
                        Layout.fillWidth: true
                        Layout.topMargin: -4
                        placeholderText: "What does this skill do?"
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvBody
                        color: Theme.label
                        padding: 8
                        background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.05) }
                        text: root.viewModel.customSkillDescription
                        onTextEdited: root.viewModel.customSkillDescription = text
                    }
                    Text { text: "Prompt Template"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: -4
                        implicitHeight: Math.max(200, promptEditor.implicitHeight + 16)
                        radius: 8
                        color: Theme.alpha(Theme.label, 0.05)
                        TextEdit {
                            id: promptEditor
                            objectName: "customSkillPrompt"
                            anchors.fill: parent
                            anchors.margins: 8
                            font: Theme.monoFont(12)
                            color: Theme.label
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            selectByMouse: true
                            text: root.viewModel.customSkillPrompt
                            onTextChanged: if (text !== root.viewModel.customSkillPrompt) root.viewModel.customSkillPrompt = text
                        }
                    }
                }
                Text {
                    objectName: "createMessage"
                    visible: root.viewModel.createMessage !== ""
                    Layout.fillWidth: true
                    text: root.viewModel.createMessage
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: root.viewModel.createFailed ? Theme.hvDanger : Theme.hvSuccess
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    Item { Layout.fillWidth: true }
                    HVSpinner { visible: root.viewModel.isCreatingSkill }
                    HVButton {
                        objectName: "createSkillButton"
                        visible: !root.viewModel.isCreatingSkill
                        enabled: root.viewModel.canCreateSkill
                        title: "Create Skill"
                        iconName: "plus"
                        variant: "primary"
                        onActivated: root.viewModel.startCreate()
                    }
                }
                Item { implicitHeight: 0 }
            }
        }
    }

    Popup {
        id: detailPopup
        objectName: "skillDetailPopup"
        // The record the sheet opened with; a later detail load does not change it.
        property var shownDetail: ({})
        modal: true
        focus: true
        padding: 0
        anchors.centerIn: Overlay.overlay
        closePolicy: Popup.CloseOnEscape
        background: Item {}
        // Every way of closing sets the view model's flag back.
        onClosed: root.viewModel.showDetail = false
        contentItem: Loader {
            active: detailPopup.opened || detailPopup.visible
            sourceComponent: SkillDetailSheet {
                detail: detailPopup.shownDetail
                viewModel: root.viewModel
                onDismiss: detailPopup.close()
            }
        }
    }
    Connections {
        target: root.viewModel
        function onShowDetailChanged() {
            if (root.viewModel.showDetail && root.viewModel.hasSelectedDetail) {
                detailPopup.shownDetail = root.viewModel.selectedDetail
                detailPopup.open()
            } else {
                detailPopup.close()
            }
        }
    }
}
