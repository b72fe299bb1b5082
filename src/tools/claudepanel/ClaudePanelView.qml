import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.ClaudePanel

// The Claude Code panel: a sidebar with the period summary and the project
// list beside the home view or the selected project's Usage, Sessions and
// Memory tabs. Scans when it opens with nothing.
Rectangle {
    id: root
    property ClaudePanelService service: null
    property string selectedProjectId: ""
    property string selectedTab: "Usage"
    property string statsPeriod: "All Time"
    property string renamingFolder: ""
    property string renameText: ""
    property string deletingFolder: ""
    property var rows: []
    property int revision: 0
    readonly property var selectedProject: {
        revision
        return service && selectedProjectId !== "" ? service.projectRow(selectedProjectId) : ({})
    }
    readonly property bool hasSelection: selectedProject.folderName !== undefined
    readonly property var linkedRows: rows.filter(r => r.linked)
    readonly property var otherRows: rows.filter(r => !r.linked)
    readonly property var periodFigures: {
        revision
        return service ? service.periodFigures(statsPeriod) : ({})
    }
    readonly property alias renameSheet: renameSheet
    readonly property alias hideConfirmation: hideConfirmation

    function refresh() {
        rows = service ? service.visibleProjectRows() : []
        revision += 1
    }
    function shownName(folder) {
        const row = service ? service.projectRow(folder) : ({})
        return row.name ?? ""
    }
    function startRename(folder) {
        renameText = shownName(folder)
        renamingFolder = folder
        renameSheet.open()
    }
    function saveRename() {
        if (renamingFolder !== "")
            service.renameProject(renamingFolder, renameText)
        renameSheet.close()
    }
    function startHide(folder) {
        deletingFolder = folder
        hideConfirmation.open()
    }
    function confirmHide() {
        const folder = deletingFolder
        if (selectedProjectId === folder)
            selectedProjectId = ""
        service.hideProjectFolder(folder)
        deletingFolder = ""
    }

    color: Theme.hvBackground
    onServiceChanged: refresh()
    Component.onCompleted: {
        refresh()
        if (service && service.projectCount === 0)
            service.startScan()
    }

    Connections {
        target: root.service
        function onProjectsChanged() { root.refresh() }
        function onCustomNamesChanged() { root.refresh() }
        function onHiddenProjectsChanged() { root.refresh() }
        function onLastScanDateChanged() { root.refresh() }
    }

    component SectionTitle: Text {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 12
        Layout.bottomMargin: 4
        font: Theme.font(11, Font.DemiBold)
        color: Theme.secondaryLabel
    }

    component ProjectRow: AbstractButton {
        id: projectRow
        required property var modelData
        readonly property bool selected: root.selectedProjectId === modelData.folderName
        objectName: "projectRow"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        implicitHeight: rowLayout.implicitHeight + 12
        onClicked: root.selectedProjectId = modelData.folderName
        background: Rectangle {
            radius: 6
            color: projectRow.selected ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
        }
        contentItem: RowLayout {
            id: rowLayout
            spacing: 8
            Item {
                Layout.leftMargin: 6
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                HVIcon {
                    anchors.centerIn: parent
                    name: projectRow.modelData.linked ? "link.circle" : "folder"
                    size: 13
                    color: projectRow.modelData.linked ? Theme.hvPrimary : Theme.secondaryLabel
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "projectName"
                    Layout.fillWidth: true
                    text: projectRow.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.hvBody
                    color: Theme.label
                }
                RowLayout {
                    spacing: 4
                    Text { text: projectRow.modelData.sessionCount + " sessions"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    Text { visible: projectRow.modelData.cost > 0; text: "·"; font: Theme.hvCaption; color: Theme.alpha(Theme.label, 0.25) }
                    Text {
                        visible: projectRow.modelData.cost > 0
                        text: projectRow.modelData.costText
                        font: Theme.monoFont(10)
                        color: Theme.alpha(Theme.hvWarning, 0.8)
                    }
                    Text { visible: projectRow.modelData.lastActivityText !== ""; text: "·"; font: Theme.hvCaption; color: Theme.alpha(Theme.label, 0.25) }
                    Text {
                        visible: projectRow.modelData.lastActivityText !== ""
                        Layout.fillWidth: true
                        text: projectRow.modelData.lastActivityText
                        elide: Text.ElideRight
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                }
            }
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: contextMenu.popup()
        }
        HVMenu {
            id: contextMenu
            HVMenuItem { text: "Rename"; onTriggered: root.startRename(projectRow.modelData.folderName) }
            HVMenuSeparator {}
            HVMenuItem { text: "Hide"; onTriggered: root.startHide(projectRow.modelData.folderName) }
        }
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        handle: Rectangle { implicitWidth: 1; color: Theme.separator }

        Rectangle {
            id: sidebar
            SplitView.minimumWidth: 220
            SplitView.preferredWidth: 260
            SplitView.maximumWidth: 320
            color: Theme.railBackground

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 10
                    spacing: 6
                    HVSectionHeader { title: "Claude Panel"; Layout.fillWidth: true }
                    HVIconButton {
                        objectName: "homeButton"
                        symbol: "house.fill"
                        symbolColor: root.selectedProjectId === "" ? Theme.hvPrimary : Theme.secondaryLabel
                        toolTip: "Dashboard Home"
                        onActivated: root.selectedProjectId = ""
                    }
                    Item {
                        implicitWidth: 22
                        implicitHeight: 22
                        HVSpinner {
                            objectName: "rescanSpinner"
                            anchors.centerIn: parent
                            visible: root.service !== null && root.service.isScanning
                            width: 14
                            height: 14
                        }
                        HVIconButton {
                            objectName: "rescanButton"
                            anchors.centerIn: parent
                            visible: !(root.service !== null && root.service.isScanning)
                            enabled: root.service !== null && !root.service.isScanning
                            symbol: "arrow.clockwise"
                            symbolColor: Theme.hvPrimary
                            toolTip: "Rescan Claude Code projects"
                            onActivated: root.service.startScan()
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }

                Rectangle {
                    objectName: "periodSummary"
                    visible: root.service !== null && root.service.projectCount > 0
                    Layout.fillWidth: true
                    implicitHeight: summaryColumn.implicitHeight + 16
                    color: Theme.alpha(Theme.hvPrimary, 0.05)
                    ColumnLayout {
                        id: summaryColumn
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 4
                        Rectangle {
                            objectName: "periodPicker"
                            Layout.fillWidth: true
                            implicitHeight: 22
                            radius: 6
                            color: Theme.overlay(0.06)
                            Row {
                                anchors.fill: parent
                                anchors.margins: 2
                                Repeater {
                                    model: ["Today", "This Week", "This Month", "All Time"]
                                    AbstractButton {
                                        required property string modelData
                                        width: parent.width / 4
                                        height: parent.height
                                        onClicked: root.statsPeriod = modelData
                                        background: Rectangle {
                                            radius: 4
                                            color: root.statsPeriod === parent.modelData ? Theme.hvPrimary : "transparent"
                                        }
                                        contentItem: Text {
                                            text: parent.modelData
                                            font: Theme.font(10, Font.Medium)
                                            color: root.statsPeriod === parent.modelData ? "white" : Theme.label
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                        }
                                    }
                                }
                            }
                        }
                        Row {
                            Layout.fillWidth: true
                            Repeater {
                                model: [{value: root.periodFigures.sessions, label: "sessions"},
                                        {value: root.periodFigures.tokens, label: "tokens"},
                                        {value: root.periodFigures.cost, label: "est. cost"}]
                                Column {
                                    required property var modelData
                                    width: parent.width / 3
                                    spacing: 1
                                    Text { objectName: "summaryValue"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value ?? ""; font: Theme.monoFont(11, Font.Bold); color: Theme.label }
                                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "scanningState"
                    visible: root.service !== null && root.service.isScanning
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 12
                    Item { Layout.fillHeight: true }
                    HVSpinner { Layout.alignment: Qt.AlignHCenter; width: 20; height: 20 }
                    Text {
                        objectName: "scanningText"
                        visible: root.service !== null && root.service.scanProgress.totalProjects !== undefined
                        Layout.alignment: Qt.AlignHCenter
                        text: root.service && root.service.scanProgress.totalProjects !== undefined
                              ? "Scanning " + root.service.scanProgress.scannedProjects + "/"
                                + root.service.scanProgress.totalProjects + " projects..." : ""
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Text {
                        visible: text !== ""
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: sidebar.width - 24
                        text: root.service ? (root.service.scanProgress.currentProjectName ?? "") : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                    Item { Layout.fillHeight: true }
                }

                ColumnLayout {
                    objectName: "emptyState"
                    visible: root.service !== null && !root.service.isScanning && root.service.projectCount === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: 16
                    spacing: 12
                    Item { Layout.fillHeight: true }
                    HVEmptyState {
                        Layout.fillWidth: true
                        iconName: "sparkles"
                        title: "No Claude Projects"
                        subtitle: "No Claude Code project data found in ~/.claude/projects/"
                    }
                    HVButton {
                        objectName: "scanNow"
                        Layout.alignment: Qt.AlignHCenter
                        title: "Scan Now"
                        iconName: "arrow.clockwise"
                        variant: "primary"
                        onActivated: root.service.startScan()
                    }
                    Item { Layout.fillHeight: true }
                }

                ScrollView {
                    id: listScroll
                    objectName: "projectList"
                    visible: root.service !== null && !root.service.isScanning && root.service.projectCount > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: availableWidth
                    ColumnLayout {
                        width: listScroll.availableWidth
                        spacing: 2
                        Item { Layout.preferredHeight: 2 }
                        SectionTitle { objectName: "linkedHeader"; visible: root.linkedRows.length > 0; text: "Linked Projects" }
                        Repeater { model: root.linkedRows; ProjectRow {} }
                        SectionTitle { objectName: "otherHeader"; visible: root.otherRows.length > 0; text: "Other Claude Projects" }
                        Repeater { model: root.otherRows; ProjectRow {} }
                        Item { Layout.preferredHeight: 4 }
                    }
                }
                RowLayout {
                    visible: lastScan.text !== "" && listScroll.visible
                    Layout.fillWidth: true
                    Layout.margins: 10
                    Text {
                        id: lastScan
                        objectName: "lastScan"
                        text: { root.revision; return root.service ? root.service.lastScanText() : "" }
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                        Timer { interval: 30000; running: lastScan.visible; repeat: true; onTriggered: root.revision += 1 }
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }

        Item {
            SplitView.fillWidth: true

            Loader {
                objectName: "home"
                anchors.fill: parent
                active: !root.hasSelection
                sourceComponent: ClaudeHomeDashboardView { service: root.service; period: "This Week" }
            }

            ColumnLayout {
                objectName: "projectDetail"
                visible: root.hasSelection
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 10
                    spacing: 8
                    HVSegmentedPicker {
                        objectName: "tabPicker"
                        Layout.maximumWidth: 280
                        Layout.preferredWidth: 240
                        options: [{label: "Usage", value: "Usage"}, {label: "Sessions", value: "Sessions"},
                                  {label: "Memory", value: "Memory"}]
                        value: root.selectedTab
                        onPicked: v => root.selectedTab = v
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        Layout.maximumWidth: 320
                        text: root.selectedProject.path ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: Theme.monoFont(10)
                        color: Theme.tertiaryLabel
                    }
                    Rectangle {
                        visible: (root.selectedProject.cost ?? 0) > 0
                        implicitWidth: costBadge.implicitWidth + 14
                        implicitHeight: costBadge.implicitHeight + 6
                        radius: height / 2
                        color: Theme.alpha(Theme.hvWarning, 0.12)
                        Text {
                            id: costBadge
                            objectName: "costBadge"
                            anchors.centerIn: parent
                            text: "Est. " + (root.selectedProject.costText ?? "")
                            font: Theme.monoFont(11)
                            color: Theme.hvWarning
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }
                Loader {
                    objectName: "tabContent"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: root.hasSelection
                    sourceComponent: root.selectedTab === "Sessions" ? sessionsTab
                                   : root.selectedTab === "Memory" ? memoryTab : usageTab
                }
            }
        }
    }

    Component {
        id: usageTab
        ClaudeUsageDashboardView { service: root.service; folderName: root.selectedProjectId }
    }
    Component {
        id: sessionsTab
        ClaudeSessionListView { service: root.service; folderName: root.selectedProjectId }
    }
    Component {
        id: memoryTab
        ClaudeMemoryView { service: root.service; folderName: root.selectedProjectId }
    }

    Popup {
        id: renameSheet
        objectName: "renameSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 360
        padding: 24
        closePolicy: Popup.CloseOnEscape
        onClosed: root.renamingFolder = ""
        onOpened: renameField.forceActiveFocus()
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: ColumnLayout {
            spacing: 16
            Text { text: "Rename Project"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            HVTextField {
                id: renameField
                objectName: "renameField"
                Layout.preferredWidth: 280
                placeholderText: "Project name"
                text: root.renameText
                onTextEdited: root.renameText = text
                onSubmitted: root.saveRename()
            }
            RowLayout {
                spacing: 12
                HVButton { objectName: "renameCancel"; title: "Cancel"; variant: "secondary"; onActivated: renameSheet.close() }
                HVButton {
                    objectName: "renameSave"
                    title: "Save"
                    variant: "primary"
                    enabled: root.renameText !== ""
                    onActivated: root.saveRename()
                }
            }
        }
    }

    HVConfirmDialog {
        id: hideConfirmation
        objectName: "hideConfirmation"
        title: "Hide Project?"
        message: "Hide \"" + root.shownName(root.deletingFolder)
                 + "\" from Claude Panel? The project files won't be deleted — it stays hidden after a rescan."
        confirmTitle: "Hide"
        destructive: true
        onConfirmed: root.confirmHide()
        onCancelled: root.deletingFolder = ""
    }
}
