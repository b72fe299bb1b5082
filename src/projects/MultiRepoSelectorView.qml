import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Projects

// Up to five of the user's repositories chosen on the left and analysed
// together; the right pane shows the combined brain, the progress, the
// chosen repositories or an invitation to choose.
Item {
    id: root
    required property MultiRepoSelectorModel model

    Component.onCompleted: if (root.model.loadsOnShow) root.model.startLoading()

    Rectangle { anchors.fill: parent; color: Theme.ultraThinMaterial }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        handle: Rectangle { implicitWidth: 1; color: Theme.separator }

        // ---- Left pane ----
        Rectangle {
            SplitView.minimumWidth: 200
            SplitView.preferredWidth: 240
            SplitView.maximumWidth: 240
            color: Theme.ultraThinMaterial

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.topMargin: 12
                    Text { text: "Select Repos"; font: Theme.hvHeadline; color: Theme.label }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "countText"
                        text: root.model.selectedCount + "/5"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.topMargin: 4
                    Layout.bottomMargin: 8
                    text: "Choose up to 5 repositories to analyze together."
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                HVSearchBar {
                    objectName: "filterField"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Layout.bottomMargin: 4
                    placeholder: "Filter repos…"
                    text: root.model.searchText
                    onTextChanged: root.model.searchText = text
                }
                HVDivider { Layout.fillWidth: true; strength: 0.12 }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    HVLoadingState {
                        anchors.fill: parent
                        visible: root.model.isLoading
                        rows: 4
                    }
                    HVEmptyState {
                        objectName: "noRepos"
                        anchors.fill: parent
                        visible: !root.model.isLoading && root.model.rows.length === 0
                        iconName: "folder"
                        title: "No repos found"
                    }
                    ListView {
                        id: list
                        objectName: "repoList"
                        anchors.fill: parent
                        visible: !root.model.isLoading && root.model.rows.length > 0
                        clip: true
                        model: root.model.rows
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                        delegate: Item {
                            id: row
                            required property var modelData
                            required property int index
                            width: ListView.view.width
                            height: rowContent.implicitHeight + 16
                            RowLayout {
                                id: rowContent
                                x: 12
                                width: parent.width - 24
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                HVIcon {
                                    name: row.modelData.isSelected ? "checkmark.circle.fill" : "circle"
                                    size: 16
                                    color: !row.modelData.canSelect ? Theme.alpha(Theme.secondaryLabel, 0.4)
                                         : row.modelData.isSelected ? Theme.hvPrimary : Theme.secondaryLabel
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        Layout.fillWidth: true
                                        text: row.modelData.name
                                        textFormat: Text.PlainText
                                        font: Theme.hvBody
                                        color: row.modelData.canSelect ? Theme.label : Theme.secondaryLabel
                                        elide: Text.ElideRight
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: row.modelData.description !== ""
                                        text: row.modelData.description
                                        textFormat: Text.PlainText
                                        font: Theme.hvCaption
                                        color: Theme.tertiaryLabel
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                            TapHandler { onTapped: if (row.modelData.canSelect) root.model.toggleRow(row.index) }
                            HVDivider { anchors.bottom: parent.bottom; width: parent.width; strength: 0.08 }
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.15 }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 12
                    spacing: 8
                    HVButton {
                        objectName: "analyzeAllButton"
                        Layout.fillWidth: true
                        variant: "primary"
                        title: root.model.isAnalyzingAll ? "Analyzing…" : "Analyze All (" + root.model.selectedCount + ")"
                        iconName: root.model.isAnalyzingAll ? "" : "brain.head.profile"
                        enabled: root.model.selectedCount > 0 && !root.model.isAnalyzingAll
                        onActivated: root.model.analyzeAll()
                    }
                    RowLayout {
                        objectName: "progressRow"
                        visible: root.model.isAnalyzingAll
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 4
                        HVSpinner { width: 11; height: 11 }
                        Text {
                            text: "Analyzing " + root.model.selectedCount + " repos…"
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }

        // ---- Right pane ----
        Item {
            SplitView.fillWidth: true

            Loader {
                objectName: "combinedLoader"
                anchors.fill: parent
                active: root.model.rightPane === "combined"
                sourceComponent: CombinedBrainView {
                    model: CombinedBrainModel { service: root.model.service }
                }
            }
            ColumnLayout {
                objectName: "analyzingPane"
                anchors.centerIn: parent
                visible: root.model.rightPane === "analyzing"
                spacing: 16
                HVSpinner { Layout.alignment: Qt.AlignHCenter; width: 24; height: 24 }
                Text { Layout.alignment: Qt.AlignHCenter; text: "Analyzing repositories…"; font: Theme.hvBody; color: Theme.secondaryLabel }
                Text { Layout.alignment: Qt.AlignHCenter; text: "This may take a moment for large repos."; font: Theme.hvCaption; color: Theme.tertiaryLabel }
            }
            ColumnLayout {
                objectName: "readyPane"
                anchors.centerIn: parent
                visible: root.model.rightPane === "ready"
                width: Math.min(400, parent.width - 32)
                spacing: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 16
                    spacing: 8
                    Text {
                        text: "Ready to analyze"
                        font.family: Theme.hvSubheadline.family
                        font.pixelSize: Theme.hvSubheadline.pixelSize
                        font.weight: Font.Medium
                        color: Theme.secondaryLabel
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            objectName: "chips"
                            model: root.model.chips
                            Rectangle {
                                required property string modelData
                                required property int index
                                width: Math.min(180, Math.max(100, chipRow.implicitWidth + 16))
                                height: chipRow.implicitHeight + 8
                                radius: height / 2
                                color: Theme.alpha(Theme.hvPrimary, 0.12)
                                Row {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData
                                        textFormat: Text.PlainText
                                        font: Theme.hvCaption
                                        color: Theme.hvPrimary
                                        width: Math.min(implicitWidth, 140)
                                        elide: Text.ElideRight
                                    }
                                    AbstractButton {
                                        objectName: "removeChip"
                                        anchors.verticalCenter: parent.verticalCenter
                                        implicitWidth: 12; implicitHeight: 12
                                        onClicked: root.model.removeChip(index)
                                        contentItem: HVIcon { name: "xmark"; size: 9; color: Theme.hvPrimary }
                                        background: null
                                    }
                                }
                            }
                        }
                    }
                }
                HVButton {
                    Layout.alignment: Qt.AlignHCenter
                    title: "Analyze All"
                    iconName: "brain.head.profile"
                    variant: "primary"
                    onActivated: root.model.analyzeAll()
                }
            }
            HVEmptyState {
                objectName: "selectPane"
                anchors.fill: parent
                visible: root.model.rightPane === "empty"
                iconName: "square.stack.3d.up"
                title: "Select Repositories"
                subtitle: "Choose up to 5 repos on the left, then tap Analyze All."
            }
        }
    }
}
