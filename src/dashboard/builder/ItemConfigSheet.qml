import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Dashboard

// "Configure Component": the selected card's span, its connection when the
// service has two or more, and the Stripe read-only switch. Every change is
// applied to the edited layout at once.
BuilderSheet {
    id: root
    property var config: null // ItemConfigModel
    readonly property bool shown: config !== null && config.hasMetadata

    title: "Configure Component"
    minimumWidth: 400
    minimumHeight: 250
    contentHeightHint: shown ? settings.implicitHeight : 0

    component SheetDivider: HVDivider {
        width: parent.width
    }

    Column {
        id: settings
        objectName: "itemSettings"
        visible: root.shown
        width: parent.width
        spacing: 12

        Row {
            spacing: 8
            BuilderChip {
                objectName: "sizeChip"
                anchors.verticalCenter: parent.verticalCenter
                text: root.shown ? root.config.sizeChipText : ""
                tint: root.shown ? Theme[root.config.sizeChipColor] : Theme.hvPrimary
                weight: Font.DemiBold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.shown ? root.config.displayName : ""
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                color: Theme.label
            }
        }
        Text {
            width: parent.width
            text: root.shown ? root.config.description : ""
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
            wrapMode: Text.WordWrap
        }
        SheetDivider {}
        Item {
            width: parent.width
            height: stepper.height
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Grid Span"
                font: Theme.hvBody
                color: Theme.label
            }
            Row {
                id: stepper
                objectName: "spanStepper"
                anchors.right: parent.right
                spacing: 8
                Text {
                    objectName: "spanLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.shown ? root.config.spanLabel : ""
                    font: Theme.hvCaption
                    color: Theme.label
                }
                Row {
                    spacing: 0
                    component StepButton: AbstractButton {
                        id: step
                        property string symbol
                        implicitWidth: 22
                        implicitHeight: 20
                        hoverEnabled: true
                        Accessible.name: symbol
                        background: Rectangle {
                            radius: 5
                            color: step.hovered && step.enabled ? Theme.overlay(0.12) : Theme.overlay(0.06)
                            border.width: 0.5
                            border.color: Theme.overlay(0.12)
                        }
                        contentItem: HVIcon {
                            name: step.symbol
                            size: 10
                            color: step.enabled ? Theme.label : Theme.tertiaryLabel
                        }
                    }
                    StepButton {
                        objectName: "spanMinus"
                        symbol: "minus"
                        enabled: root.shown && root.config.span > 1
                        onClicked: root.config.setSpan(root.config.span - 1)
                    }
                    StepButton {
                        objectName: "spanPlus"
                        symbol: "plus"
                        enabled: root.shown && root.config.span < 12
                        onClicked: root.config.setSpan(root.config.span + 1)
                    }
                }
            }
        }

        SheetDivider {
            visible: root.shown && root.config.showConnectionPicker
        }
        Item {
            objectName: "connectionRow"
            visible: root.shown && root.config.showConnectionPicker
            width: parent.width
            height: picker.height
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Connection"
                font: Theme.hvBody
                color: Theme.label
            }
            HVPopupChoice {
                id: picker
                objectName: "connectionPicker"
                anchors.right: parent.right
                width: 180
                Accessible.name: "Connection"
                readonly property var options: root.shown ? root.config.connectionOptions : []
                model: options.map(option => option.label)
                currentIndex: root.shown ? root.config.connectionIndex : -1
                onActivated: index => root.config.chooseConnection(options[index].value)
            }
        }

        SheetDivider {
            visible: root.shown && root.config.showReadOnly
        }
        Column {
            objectName: "readOnlyRow"
            visible: root.shown && root.config.showReadOnly
            width: parent.width
            spacing: 6
            Item {
                width: parent.width
                height: readOnlySwitch.height
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Read-Only Mode"
                    font: Theme.hvBody
                    color: Theme.label
                }
                HVSwitch {
                    id: readOnlySwitch
                    objectName: "readOnlySwitch"
                    anchors.right: parent.right
                    Accessible.name: "Read-Only Mode"
                    checked: root.shown && root.config.readOnlyOn
                    onToggled: root.config.setReadOnly(checked)
                }
            }
            Text {
                width: parent.width
                text: "When off, action buttons (refund, create invoice, etc.) will appear."
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
                wrapMode: Text.WordWrap
            }
        }
    }
}
