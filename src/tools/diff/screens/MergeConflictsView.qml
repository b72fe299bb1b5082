import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DevEnv
import Pellory.DiffMerge

// The working copy's conflicted files on the left, the selected one settled
// hunk by hunk on the right; "Stage File" writes it back and stages it.
Item {
    id: root
    property DiffMergeViewModel viewModel
    readonly property var files: viewModel ? viewModel.conflictFiles : []

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 8; Layout.bottomMargin: 8
            spacing: 8
            HVIcon { name: "arrow.triangle.merge"; size: 13; color: Theme.hvPrimary }
            Text { text: "Merge Conflicts"; font: Theme.hvHeadline; color: Theme.label }
            Text {
                objectName: "conflictSummary"
                visible: root.files.length > 0
                text: root.files.length + (root.files.length === 1 ? " file" : " files") + ", "
                      + (root.viewModel ? root.viewModel.conflictBadgeCount : 0) + " unresolved"
                font: Theme.hvCaption; color: Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "loadConflicts"
                title: "Load Conflicts"; iconName: "arrow.clockwise"; variant: "secondary"
                isLoading: root.viewModel && root.viewModel.conflictsLoading
                enabled: root.viewModel && !root.viewModel.conflictsLoading
                onActivated: root.viewModel.loadConflicts()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }
        HVErrorBanner {
            objectName: "stageError"
            Layout.fillWidth: true
            visible: root.viewModel && root.viewModel.stageError !== ""
            message: root.viewModel ? root.viewModel.stageError : ""
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVEmptyState {
                objectName: "noConflicts"
                visible: root.files.length === 0 && !(root.viewModel && root.viewModel.conflictsLoading)
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                iconName: "arrow.triangle.merge"
                title: root.viewModel && root.viewModel.conflictsError !== "" ? "No Conflicts Loaded" : "Resolve Merge Conflicts"
                subtitle: root.viewModel && root.viewModel.conflictsError !== "" ? root.viewModel.conflictsError
                          : "Load the conflicted files of the working repository to settle them hunk by hunk."
            }

            RowLayout {
                visible: root.files.length > 0
                anchors.fill: parent
                spacing: 0

                ListView {
                    id: fileList
                    objectName: "conflictFiles"
                    Layout.preferredWidth: 260
                    Layout.fillHeight: true
                    clip: true
                    model: root.files
                    ScrollBar.vertical: ScrollBar {}
                    delegate: ConflictFileRow {
                        required property var modelData
                        width: fileList.width
                        fileName: modelData.path
                        unresolvedCount: modelData.unresolvedCount
                        isSelected: root.viewModel.selectedConflict === modelData.path
                        onTap: () => root.viewModel.selectedConflict = modelData.path
                    }
                }
                HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.1 }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 0
                    Text {
                        objectName: "manualNotice"
                        readonly property var selected: root.files.find(f => f.path === root.viewModel.selectedConflict)
                        visible: !!selected && selected.needsManual
                        Layout.fillWidth: true
                        Layout.margins: 12
                        wrapMode: Text.Wrap
                        text: "This file cannot be merged as text (binary, or deleted on one side). Settle it by hand, then stage it."
                        font: Theme.hvCaption; color: Theme.hvWarning
                    }
                    ConflictFileResolver {
                        objectName: "resolver"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        resolver: root.viewModel ? root.viewModel.resolver : null
                        onResolved: name => root.viewModel.stageFile(name)
                    }
                }
            }
        }
    }
}
