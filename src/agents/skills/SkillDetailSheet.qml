import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One engine skill in full: header, description, reference knowledge, tools
// and the hatches that require it, with the switch that turns it on or off.
// `detail` is the record the sheet opened with; the switch never edits it.
Rectangle {
    id: root
    required property var detail
    required property SkillsViewModel viewModel
    signal dismiss()
    readonly property bool locked: detail.requiredByHatches.length > 0
    readonly property color dotColor: Theme.alpha(Theme.label, 0.25)

    implicitWidth: 560
    implicitHeight: 480
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.hairline

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                spacing: 2
                Text {
                    objectName: "skillDetailName"
                    text: root.detail.name
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                RowLayout {
                    spacing: 6
                    Text {
                        visible: root.detail.hasVersion
                        text: "v" + root.detail.version
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Text { text: "·"; font: Theme.hvCaption; color: root.dotColor }
                    Text {
                        objectName: "skillDetailRuntime"
                        text: root.detail.runtimeText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Text { visible: root.detail.bundled; text: "·"; font: Theme.hvCaption; color: root.dotColor }
                    Text {
                        objectName: "skillDetailBuiltIn"
                        visible: root.detail.bundled
                        text: "Built-in"
                        font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                        color: Theme.hvSuccess
                    }
                }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "skillDetailClose"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 20
                implicitHeight: 20
                onClicked: root.dismiss()
                contentItem: HVIcon { name: "xmark.circle.fill"; size: 20; color: Theme.secondaryLabel }
                background: Item {}
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                width: parent.width
                spacing: 16
                Item { implicitHeight: 0 }
                Text {
                    objectName: "skillDetailDescription"
                    visible: root.detail.hasDescription
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    text: root.detail.description
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                ColumnLayout {
                    objectName: "skillReference"
                    visible: root.detail.promptContext !== ""
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Text { text: "Reference Knowledge"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                    SkillMarkdownContentView {
                        objectName: "skillDocument"
                        Layout.fillWidth: true
                        content: root.detail.promptContext
                    }
                }
                ColumnLayout {
                    objectName: "skillTools"
                    visible: root.detail.tools.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Text {
                        objectName: "skillToolsTitle"
                        text: "Tools (" + root.detail.tools.length + ")"
                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                        color: Theme.label
                    }
                    Repeater {
                        model: root.detail.tools
                        delegate: Item {
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: toolText.implicitHeight
                            HVIcon {
                                width: 16
                                name: "wrench.and.screwdriver"
                                size: 11
                                color: Theme.tertiaryLabel
                            }
                            Column {
                                id: toolText
                                x: 24
                                width: parent.width - 24
                                spacing: 2
                                Text {
                                    width: parent.width
                                    text: modelData.name
                                    textFormat: Text.PlainText
                                    font: Theme.monoFont(Theme.hvCaption.pixelSize, Font.Medium)
                                    color: Theme.label
                                    elide: Text.ElideRight
                                }
                                Text {
                                    visible: modelData.description !== ""
                                    width: parent.width
                                    text: modelData.description
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
                ColumnLayout {
                    objectName: "skillHatches"
                    visible: root.locked
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Text { text: "Required by Hatches"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                    Repeater {
                        model: root.detail.requiredByHatches
                        delegate: RowLayout {
                            required property var modelData
                            spacing: 8
                            HVIcon { name: "lock.fill"; size: 11; color: Theme.hvWarning }
                            Text { text: modelData.hatchName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label }
                        }
                    }
                    Text {
                        Layout.topMargin: 2
                        Layout.fillWidth: true
                        text: "This skill cannot be disabled while these hatches are active."
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
                Item { implicitHeight: 0 }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 4
            HVIcon { visible: root.locked; name: "lock.fill"; size: 10; color: Theme.hvWarning }
            Text {
                objectName: "skillProtected"
                visible: root.locked
                text: "Protected by active hatches"
                font: Theme.hvCaption
                color: Theme.hvWarning
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "skillDetailDone"
                title: "Close"
                variant: "ghost"
                onActivated: root.dismiss()
            }
            HVSwitch {
                objectName: "skillEnabledSwitch"
                Layout.leftMargin: 8
                label: "Enabled"
                enabled: !root.locked
                opacity: enabled ? 1 : 0.45
                // Shows the record's flag; a flip asks the engine and leaves the record alone.
                checked: root.detail.enabled
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(() => root.detail.enabled)
                    root.viewModel.startSetEnabled(wanted)
                }
            }
        }
    }
}
