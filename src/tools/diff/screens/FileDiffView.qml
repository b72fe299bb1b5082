import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DiffViews
import Pellory.DiffMerge

// Two files or two refs compared: the reference bar, the summary with the
// mode switch, the hunk strip, the file cards and the change navigation.
Item {
    id: root
    property DiffMergeViewModel viewModel
    readonly property var files: viewModel ? viewModel.diffFiles : []

    // The view's own state: which files are open and which hunk is current.
    property var expandedFiles: ({})
    property var allHunks: []
    property int currentHunkIndex: 0
    property string currentHunkID: ""
    property int indexedFileCount: -1

    function rebuildHunkIndex() {
        const hunks = []
        const expanded = {}
        for (const file of files) {
            expanded[file.id] = true
            for (const hunk of file.hunks)
                hunks.push({ fileId: file.id, hunk: hunk })
        }
        allHunks = hunks
        currentHunkIndex = 0
        currentHunkID = hunks.length > 0 ? hunks[0].hunk.id : ""
        expandedFiles = expanded
        indexedFileCount = files.length
    }
    function scrollToCurrent() {
        const entry = allHunks[currentHunkIndex]
        if (!entry || !expandedFiles[entry.fileId])
            return
        for (let i = 0; i < files.length; ++i) {
            if (files[i].id === entry.fileId) {
                fileList.positionViewAtIndex(i, ListView.Beginning)
                return
            }
        }
    }
    function jumpToHunk(position) {
        currentHunkIndex = position
        currentHunkID = allHunks[position].hunk.id
        scrollToCurrent()
    }
    function goToPreviousHunk() { if (currentHunkIndex > 0) jumpToHunk(currentHunkIndex - 1) }
    function goToNextHunk() { if (currentHunkIndex < allHunks.length - 1) jumpToHunk(currentHunkIndex + 1) }
    function toggleFile(id, wasExpanded) {
        const next = Object.assign({}, expandedFiles)
        if (wasExpanded) delete next[id]; else next[id] = true
        expandedFiles = next
    }

    // A new result is indexed whenever the number of files changes, and when
    // the view opens over a result the service already holds.
    onFilesChanged: if (files.length !== indexedFileCount) rebuildHunkIndex()
    Component.onCompleted: rebuildHunkIndex()

    component RefField: Rectangle {
        id: field
        property string label
        property int side: 0
        property string value
        property var onEdited: null
        Layout.fillWidth: true
        implicitHeight: fieldRow.implicitHeight + 12
        radius: 7
        color: Theme.alpha(Theme.label, 0.05)
        RowLayout {
            id: fieldRow
            anchors.fill: parent
            anchors.leftMargin: 8; anchors.rightMargin: 8
            spacing: 4
            HVIconButton {
                objectName: "pick" + field.label
                symbol: "folder"; symbolSize: 12; symbolColor: Theme.hvPrimary
                toolTip: "Pick " + field.label.toLowerCase() + " file…"
                onActivated: root.viewModel.chooseRef(field.side)
            }
            TextField {
                objectName: "ref" + field.label
                Layout.fillWidth: true
                placeholderText: field.label + " file or ref…"
                placeholderTextColor: Theme.tertiaryLabel
                text: field.value
                font: Theme.hvMonoCaption
                color: Theme.label
                background: null
                onTextEdited: if (field.onEdited) field.onEdited(text)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 8; Layout.bottomMargin: 8
            spacing: 8
            RefField { label: "Left"; side: 0; value: root.viewModel ? root.viewModel.leftRef : ""; onEdited: t => root.viewModel.leftRef = t }
            HVIcon { name: "arrow.left.arrow.right"; size: 13; color: Theme.secondaryLabel }
            RefField { label: "Right"; side: 1; value: root.viewModel ? root.viewModel.rightRef : ""; onEdited: t => root.viewModel.rightRef = t }
            HVButton {
                objectName: "diffButton"
                title: "Diff"; iconName: "arrow.left.arrow.right"; variant: "primary"
                enabled: root.viewModel && !root.viewModel.diffLoading
                onActivated: root.viewModel.loadFileDiff()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        // Summary, then the hunk strip, while there is a result.
        RowLayout {
            visible: root.files.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 4; Layout.bottomMargin: 4
            spacing: 12
            Row {
                spacing: 4
                Text { objectName: "statAdd"; text: "+" + (root.viewModel ? root.viewModel.diffStats.add : 0); font: Theme.hvBody; color: Theme.hvSuccess }
                Text { objectName: "statDel"; text: "-" + (root.viewModel ? root.viewModel.diffStats.del : 0); font: Theme.hvBody; color: Theme.hvDanger }
                Text {
                    objectName: "statChanges"
                    anchors.verticalCenter: parent.verticalCenter
                    text: (root.viewModel ? root.viewModel.diffStats.changes : 0) + " changes"
                    font: Theme.hvCaption; color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                implicitWidth: modeRow.implicitWidth + 4
                implicitHeight: modeRow.implicitHeight + 4
                radius: 7
                color: Theme.alpha(Theme.label, 0.06)
                Row {
                    id: modeRow
                    anchors.centerIn: parent
                    spacing: 2
                    Repeater {
                        model: [{ mode: "sideBySide", symbol: "rectangle.split.2x1", tip: "Side by Side" },
                                { mode: "unified", symbol: "rectangle", tip: "Unified" }]
                        Rectangle {
                            required property var modelData
                            readonly property bool current: root.viewModel && root.viewModel.viewMode === modelData.mode
                            objectName: "mode_" + modelData.mode
                            width: 32; height: 22; radius: 5
                            color: current ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                            HVIcon { anchors.centerIn: parent; name: parent.modelData.symbol; size: 12; color: parent.current ? Theme.hvPrimary : Theme.secondaryLabel }
                            MouseArea { id: modeArea; anchors.fill: parent; hoverEnabled: true; onClicked: root.viewModel.viewMode = parent.modelData.mode }
                            HVToolTip { visible: modeArea.containsMouse; text: parent.modelData.tip }
                        }
                    }
                }
            }
        }
        HVDivider { visible: root.files.length > 0; Layout.fillWidth: true; strength: 0.1 }
        Flickable {
            objectName: "hunkStrip"
            visible: root.files.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            contentWidth: strip.implicitWidth + 24
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: strip
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text { visible: root.allHunks.length === 0; text: "No hunks"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                Repeater {
                    model: root.allHunks
                    HunkNavChip {
                        required property var modelData
                        required property int index
                        hunk: modelData.hunk
                        isActive: root.currentHunkID === modelData.hunk.id
                        onTap: () => root.jumpToHunk(index)
                    }
                }
            }
        }
        HVDivider { visible: root.files.length > 0; Layout.fillWidth: true; strength: 0.1 }

        // The main area.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "diffing"
                visible: root.viewModel && root.viewModel.diffLoading
                anchors.centerIn: parent
                spacing: 8
                HVSpinner { width: 20; height: 20; anchors.horizontalCenter: parent.horizontalCenter }
                Text { text: "Diffing…"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            ColumnLayout {
                objectName: "failure"
                visible: root.viewModel && !root.viewModel.diffLoading && root.viewModel.hasDiffError
                anchors.centerIn: parent
                spacing: 12
                HVEmptyState { iconName: "exclamationmark.triangle"; title: "Diff Failed"; subtitle: root.viewModel ? root.viewModel.diffError : "" }
                HVButton {
                    objectName: "retry"
                    Layout.alignment: Qt.AlignHCenter
                    title: "Retry"; iconName: "arrow.clockwise"; variant: "secondary"
                    onActivated: root.viewModel.loadFileDiff()
                }
            }
            HVEmptyState {
                objectName: "empty"
                visible: root.viewModel && !root.viewModel.diffLoading && !root.viewModel.hasDiffError && root.files.length === 0
                anchors.centerIn: parent
                iconName: "doc.on.doc"; title: "Compare Files"
                subtitle: "Enter two file paths or git references above, then click Diff."
            }
            ListView {
                id: fileList
                objectName: "fileList"
                visible: root.viewModel && !root.viewModel.diffLoading && !root.viewModel.hasDiffError && root.files.length > 0
                anchors.fill: parent
                anchors.margins: 12
                clip: true
                spacing: 8
                model: root.files
                ScrollBar.vertical: ScrollBar {}
                delegate: HVGlassCard {
                    id: card
                    cornerRadius: 8
                    required property var modelData
                    readonly property bool expanded: !!root.expandedFiles[modelData.id]
                    width: fileList.width
                    implicitHeight: cardColumn.implicitHeight
                    Column {
                        id: cardColumn
                        width: parent.width
                        DiffFileHeader {
                            width: parent.width
                            fileDiff: card.modelData
                            isExpanded: card.expanded
                            onToggle: () => root.toggleFile(card.modelData.id, card.expanded)
                        }
                        Text {
                            visible: card.expanded && card.modelData.isBinary
                            leftPadding: 12; topPadding: 12; bottomPadding: 12
                            text: "Binary file — cannot display diff"
                            font: Theme.hvCaption; color: Theme.secondaryLabel
                        }
                        Repeater {
                            model: card.expanded && !card.modelData.isBinary ? card.modelData.hunks : []
                            Column {
                                id: hunkBlock
                                required property var modelData
                                width: cardColumn.width
                                Rectangle {
                                    width: parent.width
                                    height: hunkHeader.implicitHeight + 8
                                    color: Theme.alpha(Theme.hvPrimary, 0.06)
                                    Text {
                                        id: hunkHeader
                                        x: 8; anchors.verticalCenter: parent.verticalCenter
                                        text: hunkBlock.modelData.header
                                        textFormat: Text.PlainText
                                        font: Theme.hvMonoCaption; color: Theme.hvPrimary
                                    }
                                }
                                HVDivider { width: parent.width; strength: 0.08 }
                                Rectangle {
                                    visible: hunkBlock.modelData.isCollapsed
                                    width: parent.width; height: visible ? 32 : 0
                                    color: Theme.alpha(Theme.label, 0.02)
                                    Text {
                                        anchors.centerIn: parent
                                        text: "··· " + hunkBlock.modelData.contextCount + " Unchanged Lines ···"
                                        font: Theme.hvCaption; color: Theme.tertiaryLabel
                                    }
                                }
                                Repeater {
                                    model: !hunkBlock.modelData.isCollapsed && root.viewModel.viewMode === "unified" ? hunkBlock.modelData.lines : []
                                    UnifiedDiffLineRow { required property var modelData; width: hunkBlock.width; line: modelData }
                                }
                                Repeater {
                                    model: !hunkBlock.modelData.isCollapsed && root.viewModel.viewMode === "sideBySide" ? hunkBlock.modelData.pairs : []
                                    SideBySideLineRow { required property var modelData; width: hunkBlock.width; leftLine: modelData.left; rightLine: modelData.right }
                                }
                            }
                        }
                    }
                }
            }
        }

        HVDivider { visible: root.files.length > 0; Layout.fillWidth: true; strength: 0.1 }
        RowLayout {
            visible: root.files.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 8; Layout.bottomMargin: 8
            spacing: 8
            Text {
                objectName: "changeCounter"
                text: root.allHunks.length > 0 ? "Change " + (root.currentHunkIndex + 1) + " of " + root.allHunks.length : "No changes"
                font: Theme.hvBody; color: Theme.secondaryLabel
            }
            HVIconButton {
                objectName: "previousChange"
                symbol: "chevron.up"; symbolSize: 12; toolTip: "Previous change"
                enabled: root.allHunks.length > 0 && root.currentHunkIndex >= 1
                onActivated: root.goToPreviousHunk()
            }
            HVIconButton {
                objectName: "nextChange"
                symbol: "chevron.down"; symbolSize: 12; toolTip: "Next change"
                enabled: root.allHunks.length > 0 && root.currentHunkIndex < root.allHunks.length - 1
                onActivated: root.goToNextHunk()
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: swapButton
                objectName: "swap"
                hoverEnabled: true
                HVToolTip { visible: swapButton.hovered; text: "Swap left and right references" }
                contentItem: Row {
                    spacing: 4
                    HVIcon { name: "arrow.left.arrow.right"; size: 12; color: Theme.hvPrimary }
                    Text { text: "Swap"; font: Theme.hvBody; color: Theme.hvPrimary }
                }
                background: null
                onClicked: root.viewModel.swapRefs()
            }
        }
    }
}
