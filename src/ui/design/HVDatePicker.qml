import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A date, or a date and time. "field" shows the value in a field that opens
// the month grid; "grid" shows the grid itself. Picking a day keeps the time
// of day; the week starts on the locale's first weekday. `date` follows every
// edit, and `edited` tells of it.
Item {
    id: root
    property date date
    property bool includesTime: false
    property string pickerStyle: "field"
    // Empty: the application's locale.
    property string localeName: ""
    signal edited(date date)

    readonly property bool isGrid: pickerStyle === "grid"
    implicitWidth: isGrid ? inlineGrid.implicitWidth : field.implicitWidth
    implicitHeight: isGrid ? inlineGrid.implicitHeight : field.implicitHeight

    DatePickerModel {
        id: picker
        date: root.date
        includesTime: root.includesTime
        localeName: root.localeName
        onEdited: value => {
            root.date = value
            root.edited(value)
        }
    }

    component MonthGrid: ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "monthTitle"
                Layout.fillWidth: true
                leftPadding: 4
                text: picker.monthTitle
                textFormat: Text.PlainText
                font: Theme.hvHeadline
                color: Theme.label
            }
            HVIconButton {
                objectName: "previousMonth"
                symbol: "chevron.left"
                toolTip: "Previous Month"
                onActivated: picker.showPreviousMonth()
            }
            HVIconButton {
                objectName: "nextMonth"
                symbol: "chevron.right"
                toolTip: "Next Month"
                onActivated: picker.showNextMonth()
            }
        }

        GridLayout {
            columns: 7
            rowSpacing: 2
            columnSpacing: 2

            Repeater {
                model: picker.weekdayNames
                Text {
                    required property string modelData
                    Layout.preferredWidth: 30
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    textFormat: Text.PlainText
                    font: Theme.hvCaption2
                    color: Theme.tertiaryLabel
                }
            }

            Repeater {
                objectName: "days"
                model: picker
                AbstractButton {
                    id: cell
                    required property int index
                    required property int day
                    required property bool inShownMonth
                    required property bool selected
                    required property bool today
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 28
                    hoverEnabled: true
                    focusPolicy: Qt.TabFocus
                    Accessible.name: String(day)
                    onClicked: picker.selectCell(index)

                    background: Rectangle {
                        anchors.centerIn: parent
                        width: 26
                        height: 26
                        radius: 13
                        color: cell.selected ? Theme.hvPrimary
                             : cell.hovered ? Theme.overlay(0.08) : "transparent"
                    }
                    contentItem: Text {
                        text: cell.day
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.textFamily
                        font.pixelSize: 12
                        font.weight: cell.today || cell.selected ? Font.DemiBold : Font.Normal
                        color: cell.selected ? "white"
                             : cell.today ? Theme.hvPrimary
                             : cell.inShownMonth ? Theme.label : Theme.tertiaryLabel
                    }
                }
            }
        }

        RowLayout {
            visible: root.includesTime
            spacing: 6
            HVIcon {
                name: "clock"
                size: 12
            }
            TimeBox {
                objectName: "hourBox"
                to: 23
                value: picker.hour
                onValueModified: picker.setTime(value, picker.minute)
            }
            Text {
                text: ":"
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            TimeBox {
                objectName: "minuteBox"
                to: 59
                value: picker.minute
                onValueModified: picker.setTime(picker.hour, value)
            }
        }
    }

    // Two digits with a chevron on each side to step them.
    component TimeBox: SpinBox {
        id: box
        from: 0
        editable: true
        implicitWidth: 70
        implicitHeight: 26
        leftPadding: 18
        rightPadding: 18
        font: Theme.hvBody
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        valueFromText: (text, locale) => parseInt(text, 10)

        contentItem: TextInput {
            text: box.displayText
            font: box.font
            color: Theme.label
            selectionColor: Theme.alpha(Theme.hvPrimary, 0.4)
            selectedTextColor: Theme.label
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            readOnly: !box.editable
            validator: box.validator
            inputMethodHints: Qt.ImhDigitsOnly
        }
        down.indicator: HVIcon {
            x: 2
            height: box.height
            width: 16
            name: "chevron.left"
            size: 10
            color: box.down.pressed ? Theme.label : Theme.secondaryLabel
        }
        up.indicator: HVIcon {
            x: box.width - width - 2
            height: box.height
            width: 16
            name: "chevron.right"
            size: 10
            color: box.up.pressed ? Theme.label : Theme.secondaryLabel
        }
        background: Rectangle {
            radius: 6
            color: Theme.fieldBackground
            border.width: box.activeFocus ? 1.5 : 0.5
            border.color: box.activeFocus ? Theme.alpha(Theme.hvPrimary, 0.8) : Theme.overlay(0.15)
        }
    }

    MonthGrid {
        id: inlineGrid
        objectName: "monthGrid"
        visible: root.isGrid
        anchors.fill: root.isGrid ? parent : undefined
    }

    AbstractButton {
        id: field
        objectName: "dateField"
        visible: !root.isGrid
        hoverEnabled: true
        implicitWidth: fieldRow.implicitWidth + 20
        implicitHeight: 28
        onClicked: popup.open()

        background: Rectangle {
            radius: 8
            color: Theme.fieldBackground
            border.width: popup.opened ? 1.5 : 0.5
            border.color: popup.opened ? Theme.alpha(Theme.hvPrimary, 0.8)
                        : field.hovered ? Theme.overlay(0.25) : Theme.overlay(0.15)
        }
        contentItem: Item {
            RowLayout {
                id: fieldRow
                anchors.centerIn: parent
                spacing: 6
                HVIcon {
                    name: "calendar"
                    size: 12
                }
                Text {
                    objectName: "fieldText"
                    text: picker.fieldText
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: Theme.label
                }
            }
        }

        Popup {
            id: popup
            objectName: "gridPopup"
            y: field.height + 4
            padding: 10
            background: Rectangle {
                radius: 10
                color: Theme.regularMaterial
                border.width: 1
                border.color: Theme.separator
            }
            contentItem: MonthGrid {}
        }
    }
}
