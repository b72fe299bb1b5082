import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DevEnv
import "DevEnvTone.js" as Tone

// The developer's machine as the engine sees it: figures, processes and
// listening ports, each of which can be stopped after a confirmation.
Item {
    id: root
    property LocalDevEnvViewModel vm: LocalDevEnvViewModel {}
    // 0 processes, 1 ports; any other value shows the processes.
    property int selectedTab: 0
    property string confirmKill: ""
    property string confirmKillPort: ""
    // Off for tests and pictures that set the model up themselves.
    property bool loadOnShow: true

    Component.onCompleted: if (loadOnShow) vm.startRefreshAll()


    Rectangle { anchors.fill: parent; color: Theme.hvBackground }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 8
            HVSectionHeader {
                Layout.fillWidth: true
                title: "Local Dev Environment"
                subtitle: "Processes, ports, and services running on your machine"
            }
            HVSpinner {
                objectName: "loadingSpinner"
                visible: root.vm.isLoadingProcesses || root.vm.isLoadingPorts
                width: 14
                height: 14
            }
            AbstractButton {
                objectName: "refreshButton"
                implicitWidth: refreshRow.implicitWidth + 24
                implicitHeight: refreshRow.implicitHeight + 8
                onClicked: root.vm.startRefreshAll()
                background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.secondaryLabel, 0.1) }
                contentItem: Item {
                    Row {
                        id: refreshRow
                        anchors.centerIn: parent
                        spacing: 4
                        HVIcon { name: "arrow.clockwise"; size: 11; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "Refresh"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                }
            }
        }

        Row {
            id: statRow
            objectName: "statCards"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 12
            Repeater {
                model: [
                    { title: "CPU", icon: "cpu", value: root.vm.statCards.cpu, tone: root.vm.statCards.cpuTone },
                    { title: "Memory", icon: "memorychip", value: root.vm.statCards.memory, tone: root.vm.statCards.memoryTone },
                    { title: "Disk", icon: "internaldrive", value: root.vm.statCards.disk, tone: root.vm.statCards.diskTone },
                    { title: "Uptime", icon: "clock", value: root.vm.statCards.uptime, tone: root.vm.statCards.uptimeTone === "secondary" ? "secondaryTheme" : root.vm.statCards.uptimeTone },
                    { title: "Dev Processes", icon: "terminal", value: root.vm.statCards.processes, tone: "primary" },
                    { title: "Listening Ports", icon: "network", value: root.vm.statCards.ports, tone: "primary" }
                ]
                HVGlassCard {
                    id: statCard
                    required property var modelData
                    objectName: "stat_" + modelData.title
                    width: (statRow.width - 5 * statRow.spacing) / 6
                    height: statColumn.implicitHeight + 24
                    cornerRadius: 12
                    ColumnLayout {
                        id: statColumn
                        anchors.centerIn: parent
                        spacing: 8
                        HVIcon { Layout.alignment: Qt.AlignHCenter; name: statCard.modelData.icon; size: 18; color: Tone.color(Theme, statCard.modelData.tone) }
                        Text {
                            objectName: "value"
                            Layout.alignment: Qt.AlignHCenter
                            text: statCard.modelData.value
                            textFormat: Text.PlainText
                            font: Theme.monoFont(Theme.hvCaption.pixelSize, Font.Bold)
                            color: Theme.label
                        }
                        Text { Layout.alignment: Qt.AlignHCenter; text: statCard.modelData.title; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                }
            }
        }

        Rectangle {
            objectName: "categorySummary"
            Layout.fillWidth: true
            visible: root.vm.processCount > 0
            implicitHeight: summaryRow.implicitHeight + 16
            color: Theme.alpha(Theme.hvPrimary, 0.04)
            RowLayout {
                id: summaryRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 16
                Repeater {
                    model: root.vm.categoryCounts.slice(0, 6)
                    Row {
                        required property var modelData
                        spacing: 4
                        HVIcon { name: parent.modelData.iconName; size: 10; color: parent.modelData.colorHex; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: parent.modelData.count; font: Theme.monoFont(Theme.hvCaption.pixelSize, Font.Bold); color: Theme.label }
                        Text { text: parent.modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                }
                Item { Layout.fillWidth: true }
                Row {
                    spacing: 4
                    HVIcon { name: "terminal"; size: 11; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "processTotal"; text: root.vm.processCount + " dev processes"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
        }

        HVDivider { Layout.fillWidth: true; strength: 0.12 }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            HVSegmentedPicker {
                objectName: "tabPicker"
                Layout.preferredWidth: 320
                options: [ { label: "Processes (" + root.vm.processCount + ")", value: 0 },
                           { label: "Ports (" + root.vm.portCount + ")", value: 1 } ]
                value: root.selectedTab === 1 ? 1 : 0
                onPicked: (value) => root.selectedTab = value
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                visible: root.selectedTab !== 1
                implicitWidth: searchRow.implicitWidth + 16
                implicitHeight: searchRow.implicitHeight + 8
                radius: 6
                color: Theme.overlay(0.05)
                Row {
                    id: searchRow
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon { name: "magnifyingglass"; size: 11; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    TextField {
                        objectName: "filterField"
                        width: 120
                        padding: 0
                        background: null
                        font: Theme.hvBody
                        color: Theme.label
                        placeholderText: "Filter..."
                        placeholderTextColor: Theme.tertiaryLabel
                        text: root.vm.filterText
                        onTextEdited: root.vm.filterText = text
                    }
                }
            }
            HVPopupChoice {
                objectName: "categoryMenu"
                visible: root.selectedTab !== 1
                Layout.preferredWidth: 130
                model: root.vm.categoryChoices
                textRole: "label"
                valueRole: "value"
                currentIndex: root.vm.selectedCategory + 1
                onActivated: (index) => root.vm.selectedCategory = index - 1
            }
        }

        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Processes.
            Item {
                anchors.fill: parent
                visible: root.selectedTab !== 1
                readonly property int state: root.vm.hasProcessError ? 1
                    : (root.vm.isLoadingProcesses && root.vm.processCount === 0) ? 2
                    : root.vm.filteredProcesses.length > 0 ? 3 : 4
                HVEmptyState {
                    objectName: "processError"
                    anchors.fill: parent
                    visible: parent.state === 1
                    iconName: "exclamationmark.triangle"
                    title: "Error"
                    subtitle: root.vm.processError
                }
                HVLoadingState {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: parent.state === 2
                    rows: 4
                }
                ListView {
                    objectName: "processList"
                    anchors.fill: parent
                    anchors.margins: 12
                    visible: parent.state === 3
                    clip: true
                    spacing: 4
                    model: root.vm.filteredProcesses
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                    delegate: HVGlassCard {
                        id: processRow
                        required property var modelData
                        width: ListView.view.width
                        implicitHeight: processLayout.implicitHeight + 16
                        cornerRadius: 8
                        RowLayout {
                            id: processLayout
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 12
                            Item {
                                Layout.preferredWidth: 24
                                implicitHeight: 16
                                HVIcon { anchors.centerIn: parent; name: processRow.modelData.iconName; size: 14; color: processRow.modelData.colorHex }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Row {
                                    spacing: 4
                                    Text { text: processRow.modelData.name; textFormat: Text.PlainText; font: Theme.font(Theme.hvBody.pixelSize, Font.Medium); color: Theme.label }
                                    Text { text: "PID " + processRow.modelData.pid; font: Theme.monoFont(Theme.hvCaption.pixelSize); color: Theme.tertiaryLabel; anchors.baseline: parent.children[0].baseline }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: processRow.modelData.command
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Theme.monoFont(10)
                                    color: Theme.secondaryLabel
                                }
                            }
                            ColumnLayout {
                                Layout.preferredWidth: 55
                                spacing: 1
                                Text { Layout.alignment: Qt.AlignRight; text: processRow.modelData.cpuText; font: Theme.monoFont(Theme.hvCaption.pixelSize); color: Tone.color(Theme, processRow.modelData.cpuTone === "primary" ? "label" : processRow.modelData.cpuTone) }
                                Text { Layout.alignment: Qt.AlignRight; text: "CPU"; font: Theme.font(9); color: Theme.tertiaryLabel }
                            }
                            ColumnLayout {
                                Layout.preferredWidth: 55
                                spacing: 1
                                Text { Layout.alignment: Qt.AlignRight; text: processRow.modelData.memText; font: Theme.monoFont(Theme.hvCaption.pixelSize); color: Tone.color(Theme, processRow.modelData.memTone === "primary" ? "label" : processRow.modelData.memTone) }
                                Text { Layout.alignment: Qt.AlignRight; text: "MEM"; font: Theme.font(9); color: Theme.tertiaryLabel }
                            }
                            HVIconButton {
                                objectName: "stop_" + processRow.modelData.processId
                                symbol: "stop.circle"
                                symbolSize: 16
                                symbolColor: Theme.alpha(Theme.hvDanger, 0.7)
                                toolTip: "Stop process"
                                onActivated: root.confirmKill = processRow.modelData.processId
                            }
                        }
                    }
                }
                HVEmptyState {
                    objectName: "processEmpty"
                    anchors.fill: parent
                    visible: parent.state === 4
                    iconName: "terminal"
                    title: root.vm.processCount === 0 ? "No Dev Processes" : "No Matches"
                    subtitle: root.vm.processCount === 0 ? "No development processes detected. Start a dev server and refresh."
                                                         : "No processes match your filter."
                }
            }

            // Ports.
            Item {
                anchors.fill: parent
                visible: root.selectedTab === 1
                readonly property int state: root.vm.hasPortError ? 1
                    : (root.vm.isLoadingPorts && root.vm.portCount === 0) ? 2
                    : root.vm.portCount > 0 ? 3 : 4
                HVEmptyState {
                    objectName: "portError"
                    anchors.fill: parent
                    visible: parent.state === 1
                    iconName: "exclamationmark.triangle"
                    title: "Error"
                    subtitle: root.vm.portError
                }
                HVLoadingState {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: parent.state === 2
                    rows: 4
                }
                GridView {
                    id: portGrid
                    objectName: "portGrid"
                    anchors.fill: parent
                    anchors.margins: 12
                    visible: parent.state === 3
                    clip: true
                    readonly property int columns: Math.max(1, Math.floor((width + 12) / (160 + 12)))
                    // Never zero: a grid without cell width never finishes its layout.
                    cellWidth: Math.max(160 + 12, Math.min(220 + 12, width / columns))
                    cellHeight: 150
                    model: root.vm.ports
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Item {
                        id: portCell
                        required property var modelData
                        width: portGrid.cellWidth
                        height: portGrid.cellHeight
                        HVGlassCard {
                            anchors.fill: parent
                            anchors.rightMargin: 12
                            anchors.bottomMargin: 12
                            cornerRadius: 12
                            ColumnLayout {
                                anchors.centerIn: parent
                                width: parent.width - 24
                                spacing: 8
                                Text { objectName: "portNumber"; Layout.alignment: Qt.AlignHCenter; text: ":" + portCell.modelData.port; font: Theme.monoFont(24, Font.Bold); color: Theme.hvPrimary }
                                Rectangle {
                                    objectName: "portLabel"
                                    Layout.alignment: Qt.AlignHCenter
                                    visible: portCell.modelData.label !== ""
                                    implicitWidth: labelText.implicitWidth + 16
                                    implicitHeight: labelText.implicitHeight + 4
                                    radius: height / 2
                                    color: Theme.alpha(Theme.hvSecondary, 0.1)
                                    Text { id: labelText; anchors.centerIn: parent; text: portCell.modelData.label; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                }
                                Text { Layout.alignment: Qt.AlignHCenter; Layout.maximumWidth: parent.width; text: portCell.modelData.processName; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.font(Theme.hvBody.pixelSize, Font.Medium); color: Theme.label }
                                Text { Layout.alignment: Qt.AlignHCenter; text: "PID " + portCell.modelData.pid; font: Theme.monoFont(10); color: Theme.tertiaryLabel }
                                AbstractButton {
                                    objectName: "kill_" + portCell.modelData.port
                                    Layout.alignment: Qt.AlignHCenter
                                    implicitWidth: killRow.implicitWidth + 16
                                    implicitHeight: killRow.implicitHeight + 6
                                    onClicked: root.confirmKillPort = portCell.modelData.portId
                                    background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvDanger, 0.08) }
                                    contentItem: Item {
                                        Row {
                                            id: killRow
                                            anchors.centerIn: parent
                                            spacing: 4
                                            HVIcon { name: "stop.fill"; size: 8; color: Theme.alpha(Theme.hvDanger, 0.7); anchors.verticalCenter: parent.verticalCenter }
                                            Text { text: "Kill"; font: Theme.hvCaption; color: Theme.alpha(Theme.hvDanger, 0.7) }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                HVEmptyState {
                    objectName: "portEmpty"
                    anchors.fill: parent
                    visible: parent.state === 4
                    iconName: "network"
                    title: "No Listening Ports"
                    subtitle: "No TCP servers detected. Start a dev server and refresh."
                }
            }
        }
    }

    // Stop confirmation for a process: graceful or forced.
    Popup {
        id: stopDialog
        objectName: "stopDialog"
        modal: true
        visible: root.confirmKill !== "" && root.Window.window !== null
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: Overlay.overlay
        width: 420
        padding: 20
        onClosed: root.confirmKill = ""
        function stop(force) {
            const id = root.confirmKill
            if (id !== "")
                root.vm.startKillProcess(id, force)
            root.confirmKill = ""
        }
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: ColumnLayout {
            spacing: 16
            Text { Layout.fillWidth: true; text: "Stop Process?"; font: Theme.hvHeadline; color: Theme.label }
            Text {
                objectName: "stopMessage"
                Layout.fillWidth: true
                text: root.confirmKill === "" ? "" : root.vm.stopProcessMessage(root.confirmKill)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                HVButton { objectName: "cancelStop"; title: "Cancel"; variant: "ghost"; onActivated: root.confirmKill = "" }
                HVButton { objectName: "sigterm"; title: "Stop (SIGTERM)"; variant: "secondary"; onActivated: stopDialog.stop(false) }
                HVButton { objectName: "sigkill"; title: "Force Kill (SIGKILL)"; variant: "destructive"; onActivated: stopDialog.stop(true) }
            }
        }
    }

    HVConfirmDialog {
        id: killPortDialog
        objectName: "killPortDialog"
        visible: root.confirmKillPort !== "" && root.Window.window !== null
        title: "Kill Port?"
        message: root.confirmKillPort === "" ? "" : root.vm.killPortMessage(root.confirmKillPort)
        confirmTitle: "Kill"
        onConfirmed: {
            const id = root.confirmKillPort
            if (id !== "")
                root.vm.startKillPort(id)
            root.confirmKillPort = ""
        }
        onCancelled: root.confirmKillPort = ""
    }
}
