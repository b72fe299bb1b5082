import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Google.Calendar

// The Google Calendar screen: calendars and focus time on the left, the month
// grid and the selected day's events in the main area; or, without a Google
// Workspace connection, the prompt that leads to the integrations hub.
Rectangle {
    id: root
    property CalendarDashboardViewModel vm: CalendarDashboardViewModel {}
    property bool showCreateEvent: false
    color: Theme.hvBackground

    Rectangle { anchors.fill: parent; color: Theme.ultraThinMaterial }

    Component.onCompleted: vm.appeared()

    ColumnLayout {
        objectName: "notConnected"
        anchors.centerIn: parent
        visible: !root.vm.connected
        spacing: 16
        HVEmptyState {
            Layout.alignment: Qt.AlignHCenter
            iconName: "calendar"
            title: "Calendar Not Connected"
            subtitle: "Connect Google Workspace to view your events, schedule, and video calls."
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            title: "Connect Google Workspace"
            iconName: "link"
            variant: "primary"
            onActivated: root.vm.connectWorkspace()
        }
    }

    RowLayout {
        objectName: "connected"
        anchors.fill: parent
        visible: root.vm.connected
        spacing: 0

        Rectangle {
            Layout.preferredWidth: 220
            Layout.fillHeight: true
            color: Theme.ultraThinMaterial
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Text {
                    Layout.leftMargin: 12
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    text: "My Calendars"
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                    color: Theme.secondaryLabel
                }
                HVDivider { Layout.fillWidth: true; strength: 0.10 }
                HVLoadingState {
                    visible: root.vm.showCalendarsLoading
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    rows: 4
                }
                ListView {
                    objectName: "calendarList"
                    visible: !root.vm.showCalendarsLoading
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    topMargin: 4
                    bottomMargin: 4
                    spacing: 2
                    clip: true
                    model: root.vm.calendars
                    delegate: RowLayout {
                        required property var modelData
                        width: ListView.view.width
                        spacing: 8
                        Item { Layout.preferredWidth: 4 }
                        Rectangle {
                            Layout.preferredWidth: 10
                            Layout.preferredHeight: 10
                            Layout.topMargin: 5
                            Layout.bottomMargin: 5
                            radius: 3
                            color: modelData.color !== "" ? modelData.color : Theme.hvPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(12)
                            color: Theme.label
                        }
                        HVIcon { visible: modelData.primary; name: "checkmark"; size: 9 }
                        Item { Layout.preferredWidth: 4 }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.10 }
                FocusTimeCard {
                    Layout.fillWidth: true
                    Layout.margins: 12
                    freeText: root.vm.focusFreeText
                    nextText: root.vm.focusNextText
                }
            }
        }
        HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.15 }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                spacing: 12
                HVIcon { name: "calendar"; size: 16; color: Theme.hvPrimary }
                Text { text: "Calendar"; font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold); color: Theme.label }
                Item { Layout.fillWidth: true }
                HVButton { title: "New Event"; iconName: "plus"; variant: "secondary"; onActivated: root.showCreateEvent = true }
                HVIconButton {
                    objectName: "refreshButton"
                    symbol: "arrow.clockwise"
                    symbolSize: 13
                    symbolColor: Theme.secondaryLabel
                    enabled: !root.vm.isLoadingEvents
                    onActivated: root.vm.refresh()
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.12 }

            SplitView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                handle: Rectangle {
                    implicitWidth: 3
                    color: "transparent"
                    Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 1; height: parent.height; color: Theme.separator }
                }

                ColumnLayout {
                    SplitView.minimumWidth: 300
                    SplitView.maximumWidth: 420
                    SplitView.preferredWidth: 360
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        Layout.topMargin: 12
                        Layout.bottomMargin: 8
                        HVIconButton { symbol: "chevron.left"; symbolSize: 12; symbolColor: Theme.secondaryLabel; onActivated: root.vm.previousMonth() }
                        Item { Layout.fillWidth: true }
                        Text { objectName: "monthTitle"; text: root.vm.monthTitle; font: Theme.font(14, Font.DemiBold); color: Theme.label }
                        Item { Layout.fillWidth: true }
                        HVIconButton { symbol: "chevron.right"; symbolSize: 12; symbolColor: Theme.secondaryLabel; onActivated: root.vm.nextMonth() }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        Layout.rightMargin: 8
                        Layout.bottomMargin: 4
                        spacing: 0
                        Repeater {
                            model: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
                            Text {
                                required property string modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 10
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData
                                font: Theme.font(10, Font.DemiBold)
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.08 }
                    GridLayout {
                        objectName: "monthGrid"
                        Layout.fillWidth: true
                        Layout.leftMargin: 4
                        Layout.rightMargin: 4
                        Layout.bottomMargin: 12
                        columns: 7
                        columnSpacing: 0
                        rowSpacing: 0
                        Repeater {
                            model: root.vm.gridDays
                            CalendarDayCell {
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 10
                                day: modelData.day
                                inMonth: modelData.inMonth
                                isToday: modelData.isToday
                                isSelected: modelData.isSelected
                                eventCount: modelData.eventCount
                                onTapped: root.vm.selectDate(modelData.date)
                            }
                        }
                    }
                    Item { Layout.fillHeight: true }
                }

                ColumnLayout {
                    SplitView.minimumWidth: 260
                    SplitView.fillWidth: true
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        Text { objectName: "dayTitle"; text: root.vm.dayTitle; font: Theme.font(13, Font.DemiBold); color: Theme.label }
                        Item { Layout.fillWidth: true }
                        Rectangle {
                            visible: root.vm.selectedIsToday
                            implicitWidth: todayText.implicitWidth + 14
                            implicitHeight: todayText.implicitHeight + 6
                            radius: height / 2
                            color: Theme.alpha(Theme.hvPrimary, 0.12)
                            Text { id: todayText; anchors.centerIn: parent; text: "Today"; font: Theme.font(10, Font.DemiBold); color: Theme.hvPrimary }
                        }
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.10 }
                    HVLoadingState {
                        visible: root.vm.dayState === "loading"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        rows: 4
                    }
                    ColumnLayout {
                        objectName: "noEvents"
                        visible: root.vm.dayState === "empty"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        spacing: 12
                        Item { Layout.fillHeight: true }
                        HVEmptyState {
                            Layout.alignment: Qt.AlignHCenter
                            iconName: "calendar.badge.checkmark"
                            title: "No Events"
                            subtitle: "Nothing scheduled for this day."
                        }
                        HVButton {
                            Layout.alignment: Qt.AlignHCenter
                            title: "Create Event"
                            iconName: "plus"
                            variant: "secondary"
                            onActivated: root.showCreateEvent = true
                        }
                        Item { Layout.fillHeight: true }
                    }
                    ListView {
                        objectName: "dayEvents"
                        visible: root.vm.dayState === "list"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        leftMargin: 8
                        rightMargin: 8
                        topMargin: 8
                        bottomMargin: 8
                        spacing: 2
                        clip: true
                        model: root.vm.dayEvents
                        delegate: CalendarEventRow {
                            required property var modelData
                            width: ListView.view.width - 16
                            event: modelData
                            onTapped: root.vm.openEvent(modelData.id)
                        }
                    }
                }
            }
        }
    }

    Popup {
        objectName: "detailPopup"
        modal: true
        visible: root.vm.showDetail
        anchors.centerIn: Overlay.overlay
        padding: 0
        onClosed: root.vm.closeEvent()
        contentItem: CalendarEventDetailSheet {
            event: root.vm.detailEvent
            onCloseRequested: root.vm.closeEvent()
        }
    }

    Popup {
        objectName: "createPopup"
        modal: true
        visible: root.showCreateEvent
        anchors.centerIn: Overlay.overlay
        padding: 0
        onClosed: root.showCreateEvent = false
        contentItem: Loader {
            active: root.showCreateEvent
            sourceComponent: CreateCalendarEventSheet {
                Component.onCompleted: model.openFor(root.vm.selectedDate)
                onCloseRequested: root.showCreateEvent = false
            }
        }
    }
}
