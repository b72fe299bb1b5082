import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents.Batch

// The batch dispatcher: gather board tasks, price them, send the saved ones
// as one low-cost batch, follow it and read the results.
Rectangle {
    id: root
    color: Theme.hvBackground
    property AgentParallelDispatcherViewModel viewModel: AgentParallelDispatcherViewModel {}
    property bool showAddTask: false
    property bool showProjectPicker: false
    property bool showBatchOptions: false
    readonly property var vm: viewModel

    implicitWidth: 1100
    implicitHeight: 720
    Component.onCompleted: vm.appear()

    component CountPill: Rectangle {
        property int count
        property string label
        property color tint
        implicitWidth: pillRow.implicitWidth + 16
        implicitHeight: pillRow.implicitHeight + 8
        radius: height / 2
        color: Theme.alpha(tint, 0.08)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 4
            Text { text: count; font: Theme.font(12, Font.Bold); color: tint }
            Text { text: label; font: Theme.font(11); color: Theme.secondaryLabel; anchors.baseline: parent.children[0].baseline }
        }
    }

    component ColumnHeader: Rectangle {
        property string symbol
        property string title
        property color tint
        property string badge
        property color fill
        default property alias extra: extraRow.data
        Layout.fillWidth: true
        implicitHeight: headerRow.implicitHeight + 16
        color: fill
        RowLayout {
            id: headerRow
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 4
            HVIcon { name: symbol; size: 11; color: tint }
            Text { text: title; font: Theme.font(11, Font.DemiBold); color: tint }
            Rectangle {
                implicitWidth: badgeText.implicitWidth + 12
                implicitHeight: badgeText.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(tint, 0.15)
                Text { id: badgeText; objectName: "badge"; anchors.centerIn: parent; text: badge; font: Theme.font(10, Font.Bold); color: tint }
            }
            Item { Layout.fillWidth: true }
            Row { id: extraRow }
        }
    }

    component ColumnEmpty: ColumnLayout {
        property string symbol
        property string title
        property string message
        spacing: 8
        Item { Layout.preferredHeight: 16 }
        HVIcon { Layout.alignment: Qt.AlignHCenter; name: symbol; size: 28; color: Theme.tertiaryLabel }
        Text { Layout.alignment: Qt.AlignHCenter; text: title; font: Theme.hvBody; color: Theme.secondaryLabel }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: message
            font: Theme.hvCaption
            color: Theme.tertiaryLabel
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { Layout.fillHeight: true }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { Layout.fillWidth: true; text: "Batch Dispatcher"; font: Theme.font(15, Font.DemiBold); color: Theme.label; elide: Text.ElideRight }
                Text { Layout.fillWidth: true; text: "Async processing via Anthropic · 50% cheaper than real-time"; font: Theme.hvCaption; color: Theme.secondaryLabel; elide: Text.ElideRight }
            }
            CountPill {
                objectName: "queuedPill"
                count: vm.queuedCount
                label: "Queued"
                tint: vm.queuedCount === 1 || vm.queuedCount === 2 ? Theme.hvWarning : Theme.secondaryLabel
            }
            CountPill { objectName: "processingPill"; count: vm.runningCount; label: "Processing"; tint: Theme.hvWarning }
            CountPill { objectName: "donePill"; count: vm.doneCount; label: "Done"; tint: Theme.hvSuccess }
            Rectangle { implicitWidth: 1; implicitHeight: 20; color: Theme.alpha(Theme.separator, 0.3) }
            Rectangle {
                objectName: "cacheBadge"
                visible: vm.hasCacheSharing
                implicitWidth: cacheRow.implicitWidth + 14
                implicitHeight: cacheRow.implicitHeight + 8
                radius: height / 2
                color: Theme.alpha(Theme.hvSuccess, 0.08)
                Row {
                    id: cacheRow
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon { name: "arrow.triangle.branch"; size: 10; color: Theme.hvSuccess }
                    Text { text: "Prompt cache active"; font: Theme.font(10); color: Theme.hvSuccess }
                }
            }
            HVButton {
                objectName: "optionsButton"
                title: "Options"
                iconName: "slider.horizontal.3"
                variant: "secondary"
                onActivated: root.showBatchOptions = true
            }
            HVButton {
                objectName: "importButton"
                title: "Import from Projects"
                iconName: "tray.and.arrow.down"
                variant: "secondary"
                onActivated: root.showProjectPicker = true
            }
            HVButton {
                objectName: "estimateButton"
                visible: vm.showEstimateButton
                title: vm.isEstimating ? "Estimating…" : "Estimate Cost"
                iconName: "dollarsign.circle"
                variant: "secondary"
                enabled: !vm.isEstimating && vm.savedCount > 0
                onActivated: vm.estimateCost()
            }
            HVButton {
                id: sendButton
                objectName: "sendButton"
                title: "Send to Batch"
                iconName: "paperplane.fill"
                variant: "primary"
                enabled: vm.canSubmit
                onActivated: vm.submitBatch()
                HoverHandler { id: sendHover }
                HVToolTip {
                    objectName: "sendToolTip"
                    visible: sendHover.hovered && text.length > 0
                    text: vm.submitToolTip
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        // Information banner
        Rectangle {
            objectName: "batchBanner"
            visible: vm.showBatchBanner
            Layout.fillWidth: true
            implicitHeight: bannerRow.implicitHeight + 16
            color: Theme.alpha(Theme.hvPrimary, 0.07)
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.alpha(Theme.hvPrimary, 0.18) }
            RowLayout {
                id: bannerRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 12
                HVIcon { Layout.alignment: Qt.AlignTop; Layout.topMargin: 1; name: "info.circle.fill"; size: 14; color: Theme.hvPrimary }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Text { text: "Batch Processing — Async & 50% cheaper"; font: Theme.font(12, Font.DemiBold); color: Theme.label }
                    Text {
                        Layout.fillWidth: true
                        text: "Tasks dispatch to Anthropic as a batch job. Responses are async (minutes to hours, up to 24h). Minimum 3 tasks required. Tasks are saved to your project board when added."
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
                HVIconButton {
                    objectName: "closeBanner"
                    Layout.alignment: Qt.AlignTop
                    symbol: "xmark"
                    symbolSize: 10
                    symbolColor: Theme.tertiaryLabel
                    implicitWidth: 18
                    implicitHeight: 18
                    onActivated: vm.showBatchBanner = false
                }
            }
        }

        // Progress bar of the active batch
        Rectangle {
            objectName: "progressBar"
            visible: vm.activeBatchId.length > 0
            Layout.fillWidth: true
            implicitHeight: progressRow.implicitHeight + 16
            color: vm.progressPhase === 1 ? Theme.alpha(Theme.hvSuccess, 0.05)
                 : vm.progressPhase === 2 ? Theme.alpha(Theme.hvDanger, 0.05) : Theme.alpha(Theme.hvWarning, 0.06)
            RowLayout {
                id: progressRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 8
                HVIcon {
                    visible: vm.progressPhase <= 2
                    name: vm.progressPhase === 1 ? "checkmark.circle.fill" : "xmark.circle.fill"
                    size: 13
                    color: vm.progressPhase === 1 ? Theme.hvSuccess : Theme.hvDanger
                }
                HVSpinner {
                    visible: vm.progressPhase > 2
                    implicitWidth: 12
                    implicitHeight: 12
                    color: vm.progressPhase === 3 ? Theme.secondaryLabel : vm.progressPhase === 4 ? Theme.hvPrimary : Theme.hvWarning
                }
                Text {
                    objectName: "progressText"
                    text: vm.progressText
                    font: Theme.hvCaption
                    color: vm.progressPhase === 2 ? Theme.hvDanger
                         : vm.progressPhase === 1 || vm.progressPhase === 7 ? Theme.label : Theme.secondaryLabel
                }
                Text { visible: vm.progressPhase === 7; text: "·"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                Text {
                    objectName: "batchIdText"
                    visible: vm.progressPhase === 7
                    text: vm.abbreviatedBatchId
                    font: Theme.monoFont(10)
                    color: Theme.tertiaryLabel
                }
                Text {
                    objectName: "progressCounts"
                    visible: text.length > 0
                    text: vm.progressCounts
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    objectName: "refreshButton"
                    visible: vm.progressPhase >= 4
                    contentItem: Text { text: "Refresh"; font: Theme.hvCaption; color: Theme.hvPrimary }
                    background: Item {}
                    onClicked: vm.refreshStatus()
                }
                AbstractButton {
                    objectName: "cancelBatchButton"
                    visible: vm.progressPhase === 4 || vm.progressPhase === 7
                    enabled: !vm.isCancelling
                    contentItem: Row {
                        spacing: 3
                        HVIcon { name: "xmark.circle"; size: 11; color: Theme.hvDanger }
                        Text { text: vm.isCancelling ? "Cancelling…" : "Cancel Batch"; font: Theme.hvCaption; color: Theme.hvDanger }
                    }
                    background: Item {}
                    onClicked: vm.cancelBatch()
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15; visible: vm.activeBatchId.length > 0 }

        // Error bar
        Rectangle {
            objectName: "errorBar"
            visible: vm.errorMessage.length > 0
            Layout.fillWidth: true
            implicitHeight: errorRow.implicitHeight + 16
            color: Theme.alpha(Theme.hvDanger, 0.07)
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.alpha(Theme.hvDanger, 0.15) }
            RowLayout {
                id: errorRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 8
                HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                Text {
                    objectName: "errorText"
                    Layout.fillWidth: true
                    text: vm.errorMessage
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                HVIconButton {
                    objectName: "dismissError"
                    symbol: "xmark"
                    symbolSize: 10
                    symbolColor: Theme.tertiaryLabel
                    implicitWidth: 18
                    implicitHeight: 18
                    onActivated: vm.dismissError()
                }
            }
        }

        // Estimate bar
        Rectangle {
            objectName: "estimateBar"
            visible: vm.showEstimate
            Layout.fillWidth: true
            implicitHeight: estimateRow.implicitHeight + 16
            color: Theme.alpha(Theme.hvPrimary, 0.06)
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.alpha(Theme.hvPrimary, 0.12) }
            RowLayout {
                id: estimateRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 8
                HVIcon { name: "dollarsign.circle.fill"; size: 13; color: Theme.hvPrimary }
                ColumnLayout {
                    spacing: 1
                    Text { objectName: "estimateLine1"; text: vm.estimateLine1; font: Theme.font(12, Font.DemiBold); color: Theme.label }
                    Text { objectName: "estimateLine2"; text: vm.estimateLine2; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                Item { Layout.fillWidth: true }
                HVIconButton {
                    objectName: "closeEstimate"
                    symbol: "xmark"
                    symbolSize: 10
                    symbolColor: Theme.tertiaryLabel
                    implicitWidth: 18
                    implicitHeight: 18
                    onActivated: vm.closeEstimate()
                }
            }
        }

        // The three columns
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // Queue
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: Theme.ultraThinMaterial
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    ColumnHeader {
                        objectName: "queueHeader"
                        symbol: "clock"
                        title: "Queue"
                        tint: vm.queueNeedsMore ? Theme.hvWarning : Theme.alpha(Theme.label, 0.7)
                        fill: vm.queueNeedsMore ? Theme.alpha(Theme.hvWarning, 0.06) : Theme.alpha(Theme.label, 0.04)
                        badge: vm.queueBadge
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.15 }
                    ListView {
                        objectName: "queueList"
                        visible: vm.queuedCount > 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        spacing: 8
                        topMargin: 12
                        bottomMargin: 12
                        model: vm.queueModel
                        ScrollBar.vertical: ScrollBar {}
                        header: Rectangle {
                            visible: vm.unsavedWarning.length > 0
                            x: 12
                            width: ListView.view.width - 24
                            height: visible ? warningRow.implicitHeight + 12 + 8 : 0
                            color: "transparent"
                            Rectangle {
                                width: parent.width
                                height: warningRow.implicitHeight + 12
                                radius: 6
                                color: Theme.alpha(Theme.hvWarning, 0.06)
                                RowLayout {
                                    id: warningRow
                                    anchors.fill: parent
                                    anchors.margins: 6
                                    spacing: 4
                                    HVIcon { name: "exclamationmark.triangle"; size: 11; color: Theme.hvWarning }
                                    Text {
                                        objectName: "unsavedWarning"
                                        Layout.fillWidth: true
                                        text: vm.unsavedWarning
                                        font: Theme.hvCaption
                                        color: Theme.hvWarning
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                        delegate: QueueTaskCard {
                            x: 12
                            width: ListView.view.width - 24
                            onRemoveClicked: vm.removeTask(taskId)
                        }
                    }
                    ColumnEmpty {
                        visible: vm.queuedCount === 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        symbol: "tray"
                        title: "Queue is empty"
                        message: "Add tasks below or import from Projects.\nMinimum 3 tasks required to submit a batch."
                    }
                    HVDivider { Layout.fillWidth: true; strength: 0.15 }
                    AbstractButton {
                        objectName: "addTaskButton"
                        Layout.fillWidth: true
                        implicitHeight: addRow.implicitHeight + 16
                        background: Rectangle { color: Theme.alpha(Theme.hvPrimary, 0.05) }
                        contentItem: Item {
                            Row {
                                id: addRow
                                anchors.centerIn: parent
                                spacing: 4
                                HVIcon { name: "plus.circle.fill"; size: 12; color: Theme.hvPrimary }
                                Text { text: "Add Task"; font: Theme.hvCaption; color: Theme.hvPrimary }
                            }
                        }
                        onClicked: root.showAddTask = true
                    }
                }
            }
            HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.15 }

            // Processing
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                spacing: 0
                ColumnHeader {
                    symbol: "bolt.fill"
                    title: "Processing"
                    tint: Theme.hvWarning
                    fill: Theme.alpha(Theme.hvWarning, 0.06)
                    badge: vm.runningCount
                }
                HVDivider { Layout.fillWidth: true; strength: 0.15 }
                ListView {
                    objectName: "runningList"
                    visible: vm.runningCount > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 8
                    topMargin: 12
                    bottomMargin: 12
                    model: vm.runningModel
                    ScrollBar.vertical: ScrollBar {}
                    delegate: RunningTaskCard { x: 12; width: ListView.view.width - 24; listModel: vm.runningModel }
                }
                ColumnEmpty {
                    visible: vm.runningCount === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    symbol: "bolt.slash"
                    title: "No tasks processing"
                    message: "Tasks appear here after batch submission"
                }
            }
            HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.15 }

            // Results
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                spacing: 0
                ColumnHeader {
                    symbol: "checkmark.circle.fill"
                    title: "Results"
                    tint: Theme.hvSuccess
                    fill: Theme.alpha(Theme.hvSuccess, 0.06)
                    badge: vm.doneCount
                    AbstractButton {
                        objectName: "clearButton"
                        visible: vm.doneCount > 0
                        contentItem: Text { text: "Clear"; font: Theme.font(11); color: Theme.secondaryLabel }
                        background: Item {}
                        onClicked: vm.clearFinished()
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.15 }
                ListView {
                    objectName: "doneList"
                    visible: vm.doneCount > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 8
                    topMargin: 12
                    bottomMargin: 12
                    model: vm.doneModel
                    ScrollBar.vertical: ScrollBar {}
                    delegate: CompletedTaskCard { x: 12; width: ListView.view.width - 24 }
                }
                ColumnEmpty {
                    visible: vm.doneCount === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    symbol: "checkmark.circle"
                    title: "No results yet"
                    message: "Completed tasks appear here with responses"
                }
            }
        }
    }

    // Sheets: made afresh each time they are shown.
    Popup {
        id: sheetPopup
        objectName: "sheetPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.showAddTask || root.showProjectPicker || root.showBatchOptions
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            root.showAddTask = false
            root.showProjectPicker = false
            root.showBatchOptions = false
        }
        background: Item {}
        contentItem: Loader {
            objectName: "sheetLoader"
            sourceComponent: root.showAddTask ? addSheet : root.showProjectPicker ? pickerSheet
                           : root.showBatchOptions ? optionsSheet : null
        }
    }
    Component {
        id: addSheet
        AddBatchTaskSheet {
            Component.onCompleted: vm.attachAddSheet(model)
            onDismissed: root.showAddTask = false
        }
    }
    Component {
        id: pickerSheet
        ProjectTaskPickerSheet {
            Component.onCompleted: vm.attachPicker(model)
            onDismissed: root.showProjectPicker = false
        }
    }
    Component {
        id: optionsSheet
        BatchOptionsSheet {
            viewModel: root.vm
            onDismissed: root.showBatchOptions = false
        }
    }
}
