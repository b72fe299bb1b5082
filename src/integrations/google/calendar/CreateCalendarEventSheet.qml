import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Calendar

// "New Event": a title, a start and an end (or one all-day date), and notes.
Rectangle {
    id: sheet
    property CreateCalendarEventModel model: CreateCalendarEventModel {}
    signal closeRequested()

    implicitWidth: 420
    implicitHeight: 580
    color: Theme.sheetBackground

    Connections {
        target: sheet.model
        function onFinished() { sheet.closeRequested() }
    }

    component Caption: Text {
        font.family: Theme.hvCaption.family
        font.pixelSize: Theme.hvCaption.pixelSize
        font.capitalization: Font.AllUppercase
        color: Theme.secondaryLabel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Text { text: "New Event"; font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold); color: Theme.label }
            Item { Layout.fillWidth: true }
            HVIconButton { symbol: "xmark.circle.fill"; symbolSize: 20; symbolColor: Theme.secondaryLabel; onActivated: sheet.closeRequested() }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }
        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                x: 16
                y: 16
                width: scroll.availableWidth - 32
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Title" }
                    HVTextField {
                        objectName: "titleField"
                        Layout.fillWidth: true
                        placeholderText: "Event title"
                        text: sheet.model.title
                        onTextEdited: sheet.model.title = text
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text { text: "All Day"; font: Theme.hvBody; color: Theme.label }
                    Item { Layout.fillWidth: true }
                    HVSwitch {
                        objectName: "allDaySwitch"
                        checked: sheet.model.isAllDay
                        onToggled: sheet.model.isAllDay = checked
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.10 }
                ColumnLayout {
                    visible: sheet.model.isAllDay
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Date" }
                    HVDatePicker {
                        objectName: "datePicker"
                        Layout.fillWidth: true
                        pickerStyle: "grid"
                        date: sheet.model.startDate
                        onEdited: (picked) => sheet.model.startDate = picked
                    }
                }
                ColumnLayout {
                    visible: !sheet.model.isAllDay
                    Layout.fillWidth: true
                    spacing: 8
                    ColumnLayout {
                        spacing: 4
                        Caption { text: "Starts" }
                        HVDatePicker {
                            objectName: "startPicker"
                            includesTime: true
                            date: sheet.model.startDate
                            onEdited: (picked) => sheet.model.startDate = picked
                        }
                    }
                    ColumnLayout {
                        spacing: 4
                        Caption { text: "Ends" }
                        HVDatePicker {
                            objectName: "endPicker"
                            includesTime: true
                            date: sheet.model.endDate
                            onEdited: (picked) => sheet.model.endDate = picked
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.10 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Caption { text: "Notes" }
                    TextArea {
                        objectName: "notesField"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 80
                        text: sheet.model.notes
                        onTextChanged: if (text !== sheet.model.notes) sheet.model.notes = text
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font: Theme.hvBody
                        color: Theme.label
                        background: Rectangle {
                            radius: 6
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.alpha(Theme.secondaryLabel, 0.2)
                        }
                    }
                }
                Text {
                    objectName: "errorText"
                    visible: sheet.model.error !== ""
                    Layout.fillWidth: true
                    text: sheet.model.error
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            HVButton { title: "Cancel"; variant: "ghost"; onActivated: sheet.closeRequested() }
            HVButton {
                objectName: "createButton"
                Layout.fillWidth: true
                title: "Create Event"
                iconName: "calendar.badge.plus"
                variant: "primary"
                isLoading: sheet.model.isCreating
                enabled: sheet.model.canCreate
                onActivated: sheet.model.create()
            }
        }
    }
}
