import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The sheet that adds, edits and deletes a custom web item of the sidebar.
// The opener presents it and closes it on `closed`.
SheetFrame {
    id: root
    property CustomItemEditorModel viewModel
    signal closed()

    implicitWidth: 520
    // Our fields and buttons stand taller than the layout's points assume:
    // the extra height keeps the group chips below the icon picker in view.
    implicitHeight: 664
    title: viewModel ? viewModel.title : ""
    onCloseClicked: root.closed()
    Component.onCompleted: if (viewModel) viewModel.appear()

    Connections {
        target: root.viewModel
        function onCloseRequested() { root.closed() }
    }
    Shortcut {
        sequence: StandardKey.Cancel
        onActivated: root.closed()
    }

    component SectionLabel: Text {
        font: Theme.hvSubheadline
        color: Theme.label
    }
    component GroupChip: AbstractButton {
        id: chip
        property string symbol
        property string label
        property bool selected: false
        hoverEnabled: true
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 8
        background: Rectangle {
            radius: 6
            color: chip.selected ? Theme.alpha(Theme.hvPrimary, 0.15) : Theme.alpha(Theme.label, chip.hovered ? 0.09 : 0.05)
            border.width: 1
            border.color: chip.selected ? Theme.alpha(Theme.hvPrimary, 0.3) : "transparent"
        }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                HVIcon {
                    visible: chip.symbol !== ""
                    name: chip.symbol
                    size: 10
                    color: chip.selected ? Theme.hvPrimary : Theme.secondaryLabel
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: chip.label
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: chip.selected ? Theme.hvPrimary : Theme.secondaryLabel
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    body: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            SectionLabel { text: "Name" }
            HVTextField {
                objectName: "nameField"
                Layout.fillWidth: true
                placeholderText: "My Dashboard"
                text: root.viewModel ? root.viewModel.name : ""
                onTextEdited: root.viewModel.name = text
            }
        },
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            SectionLabel { text: "URL" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                HVTextField {
                    objectName: "urlField"
                    Layout.fillWidth: true
                    placeholderText: "https://example.com or localhost:3000"
                    text: root.viewModel ? root.viewModel.urlString : ""
                    onTextEdited: root.viewModel.urlString = text
                    onSubmitted: root.viewModel.submitURL()
                }
                Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    HVSpinner {
                        anchors.centerIn: parent
                        visible: root.viewModel && root.viewModel.isFetchingFavicon
                        width: 14
                        height: 14
                    }
                    HVIconButton {
                        objectName: "fetchButton"
                        anchors.fill: parent
                        visible: !(root.viewModel && root.viewModel.isFetchingFavicon)
                        enabled: root.viewModel ? root.viewModel.canFetch : false
                        symbol: "arrow.down.circle"
                        symbolSize: 14
                        symbolColor: Theme.secondaryLabel
                        toolTip: "Fetch favicon"
                        onActivated: root.viewModel.fetchFaviconPreview()
                    }
                }
            }
        },
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            SectionLabel { text: "Icon" }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                RowLayout {
                    spacing: 12
                    HVSwitch {
                        objectName: "faviconSwitch"
                        label: "Use site favicon"
                        checked: root.viewModel ? root.viewModel.useFavicon : true
                        onToggled: root.viewModel.useFavicon = checked
                    }
                    RowLayout {
                        visible: root.viewModel && root.viewModel.useFavicon
                        spacing: 6
                        Rectangle {
                            visible: root.viewModel && root.viewModel.faviconPreview !== ""
                            implicitWidth: 24
                            implicitHeight: 24
                            radius: 4
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.alpha(Theme.hvPrimary, 0.3)
                            Image {
                                anchors.fill: parent
                                anchors.margins: 1
                                source: root.viewModel ? root.viewModel.faviconPreview : ""
                                fillMode: Image.PreserveAspectFit
                                mipmap: true
                            }
                        }
                        HVSpinner {
                            visible: root.viewModel && root.viewModel.faviconPreview === "" && root.viewModel.isFetchingFavicon
                            width: 14
                            height: 14
                        }
                        Text {
                            objectName: "faviconStatus"
                            text: !root.viewModel ? ""
                                : root.viewModel.faviconPreview !== "" ? "Favicon loaded"
                                : root.viewModel.isFetchingFavicon ? "Fetching..." : "Enter a URL and press Return to fetch"
                            font: Theme.hvCaption
                            color: !root.viewModel ? Theme.tertiaryLabel
                                 : root.viewModel.faviconPreview !== "" ? Theme.hvSuccess
                                 : root.viewModel.isFetchingFavicon ? Theme.secondaryLabel : Theme.tertiaryLabel
                        }
                    }
                }
                Loader {
                    // A fresh picker (and an empty search) each time the switch turns off.
                    Layout.fillWidth: true
                    active: root.viewModel && !root.viewModel.useFavicon
                    visible: active
                    sourceComponent: SFSymbolPicker {
                        selectedSymbol: root.viewModel.iconName
                        onPicked: (name) => root.viewModel.iconName = name
                    }
                }
            }
        },
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            SectionLabel { text: "Group (optional)" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                GroupChip {
                    objectName: "chipNone"
                    label: "None"
                    selected: root.viewModel && root.viewModel.selectedGroupID === "" && !root.viewModel.showNewGroupField
                    onClicked: root.viewModel.chooseNoGroup()
                }
                Repeater {
                    model: root.viewModel ? root.viewModel.groups : []
                    GroupChip {
                        required property var modelData
                        symbol: modelData.iconName
                        label: modelData.name
                        selected: root.viewModel.selectedGroupID === modelData.id
                        onClicked: root.viewModel.chooseGroup(modelData.id)
                    }
                }
                GroupChip {
                    objectName: "chipNew"
                    symbol: "plus"
                    label: "New..."
                    selected: root.viewModel && root.viewModel.showNewGroupField
                    onClicked: root.viewModel.chooseNewGroup()
                }
            }
            RowLayout {
                Layout.topMargin: 4
                visible: root.viewModel && root.viewModel.showNewGroupField
                spacing: 8
                HVTextField {
                    objectName: "newGroupField"
                    Layout.maximumWidth: 200
                    Layout.preferredWidth: 200
                    placeholderText: "Group name"
                    text: root.viewModel ? root.viewModel.newGroupName : ""
                    onTextEdited: root.viewModel.newGroupName = text
                }
                HVButton {
                    title: "Create"
                    iconName: "folder.badge.plus"
                    variant: "primary"
                    enabled: root.viewModel && root.viewModel.canCreateGroup
                    onActivated: root.viewModel.createGroup()
                }
            }
        },
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            SectionLabel { text: "Color Dot (optional)" }
            RowLayout {
                spacing: 12
                Repeater {
                    model: root.viewModel ? root.viewModel.presetColors : []
                    AbstractButton {
                        id: swatch
                        required property string modelData
                        readonly property bool selected: root.viewModel.colorHex.length >= 0 && root.viewModel.isPresetSelected(modelData)
                        implicitWidth: 20
                        implicitHeight: 20
                        onClicked: root.viewModel.togglePresetColor(modelData)
                        background: Item {
                            HVShadow {
                                anchors.fill: parent
                                radius: 10
                                blur: 4
                                color: root.viewModel.presetColor(swatch.modelData)
                                strength: 0.5
                                visible: swatch.selected
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 10
                                color: root.viewModel.presetColor(swatch.modelData)
                                border.width: swatch.selected ? 2 : 0
                                border.color: "white"
                            }
                        }
                    }
                }
                HVDivider { vertical: true; Layout.preferredHeight: 20; strength: 0.2 }
                HVTextField {
                    objectName: "colorField"
                    Layout.preferredWidth: 100
                    placeholderText: "#FF5733"
                    text: root.viewModel ? root.viewModel.colorHex : ""
                    onTextEdited: root.viewModel.colorHex = text
                }
            }
        },
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            SectionLabel { text: "Auto-Refresh" }
            RowLayout {
                spacing: 12
                HVSwitch {
                    objectName: "refreshSwitch"
                    checked: root.viewModel ? root.viewModel.autoRefreshEnabled : false
                    onToggled: root.viewModel.autoRefreshEnabled = checked
                }
                HVSegmentedPicker {
                    objectName: "intervalPicker"
                    visible: root.viewModel && root.viewModel.autoRefreshEnabled
                    Layout.maximumWidth: 300
                    Layout.preferredWidth: 260
                    options: root.viewModel ? root.viewModel.intervals : []
                    value: root.viewModel ? root.viewModel.autoRefreshSeconds : 60
                    onPicked: (value) => root.viewModel.autoRefreshSeconds = value
                }
                Text {
                    visible: !(root.viewModel && root.viewModel.autoRefreshEnabled)
                    text: "Disabled"
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
            }
        }
    ]

    footer: [
        AbstractButton {
            objectName: "deleteButton"
            visible: root.viewModel && root.viewModel.isEdit
            hoverEnabled: true
            onClicked: root.viewModel.deleteItem()
            contentItem: Text {
                text: "Delete"
                font: Theme.hvCallout
                color: Theme.hvDanger
                opacity: parent.hovered ? 0.8 : 1
            }
        },
        Item { Layout.fillWidth: true },
        HVButton {
            objectName: "cancelButton"
            title: "Cancel"
            variant: "ghost"
            onActivated: root.closed()
        },
        HVButton {
            objectName: "saveButton"
            title: root.viewModel && root.viewModel.isEdit ? "Save" : "Add to Sidebar"
            iconName: root.viewModel && root.viewModel.isEdit ? "checkmark" : "plus"
            variant: "primary"
            enabled: root.viewModel ? root.viewModel.isValid : false
            onActivated: {
                root.viewModel.save()
                root.closed()
            }
        }
    ]
}
