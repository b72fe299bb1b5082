import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Projects

// The result of a multi-repository analysis in three tabs: summaries,
// architecture nodes and the combined Markdown, with a re-analyse control.
Item {
    id: root
    required property CombinedBrainModel model
    property string selectedTab: "summary"

    readonly property var tabs: [
        { value: "summary", title: "Summary", symbol: "doc.text.magnifyingglass" },
        { value: "architecture", title: "Architecture", symbol: "square.3.layers.3d" },
        { value: "export", title: "Export", symbol: "square.and.arrow.up" }
    ]

    function paletteColor(name) { return name.startsWith("#") ? name : Theme[name] }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 0
            Repeater {
                model: root.tabs
                AbstractButton {
                    id: tab
                    required property var modelData
                    objectName: "tab-" + modelData.value
                    readonly property bool selected: root.selectedTab === modelData.value
                    implicitWidth: tabRow.implicitWidth + 32
                    implicitHeight: tabRow.implicitHeight + 16
                    onClicked: root.selectedTab = modelData.value
                    background: Item {
                        Rectangle {
                            visible: tab.selected
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2
                            color: Theme.hvPrimary
                        }
                    }
                    contentItem: Item {
                        Row {
                            id: tabRow
                            anchors.centerIn: parent
                            spacing: 6
                            HVIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: tab.modelData.symbol
                                size: 13
                                color: tab.selected ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                            Text {
                                text: tab.modelData.title
                                font.family: Theme.hvSubheadline.family
                                font.pixelSize: Theme.hvSubheadline.pixelSize
                                font.weight: Font.Medium
                                color: tab.selected ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                id: reanalyze
                objectName: "reanalyzeButton"
                Layout.rightMargin: 16
                enabled: !root.model.isAnalyzingAll
                implicitWidth: reRow.implicitWidth + 24
                implicitHeight: reRow.implicitHeight + 10
                onClicked: root.model.reanalyze()
                background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvPrimary, 0.12) }
                contentItem: Item {
                    Row {
                        id: reRow
                        anchors.centerIn: parent
                        spacing: 4
                        HVSpinner {
                            visible: root.model.isAnalyzingAll
                            width: 11; height: 11
                            color: Theme.hvPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        HVIcon {
                            visible: !root.model.isAnalyzingAll
                            name: "arrow.clockwise"
                            size: 11
                            color: Theme.hvPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "reanalyzeText"
                            text: root.model.isAnalyzingAll ? "Analyzing…" : "Re-Analyze All"
                            font: Theme.hvCaption
                            color: Theme.hvPrimary
                        }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }

        // ---- Summary ----
        ScrollView {
            id: summaryScroll
            objectName: "summaryTab"
            visible: root.selectedTab === "summary"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                x: 16; y: 16
                width: summaryScroll.availableWidth - 32
                spacing: 16
                RowLayout {
                    spacing: 10
                    HVIcon { name: "square.stack.3d.up"; size: 24; color: Theme.hvPrimary }
                    ColumnLayout {
                        spacing: 2
                        Text { text: "Multi-Repo Analysis"; font: Theme.hvTitle; color: Theme.label }
                        Text {
                            objectName: "headerText"
                            text: root.model.headerText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                }
                ColumnLayout {
                    objectName: "sharedStack"
                    visible: root.model.techStack.length > 0
                    spacing: 4
                    Text {
                        text: "Shared Tech Stack"
                        font.family: Theme.hvSubheadline.family
                        font.pixelSize: Theme.hvSubheadline.pixelSize
                        font.weight: Font.Medium
                        color: Theme.secondaryLabel
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.preferredWidth: summaryScroll.availableWidth - 32
                        spacing: 4
                        Repeater {
                            model: root.model.techStack
                            Rectangle {
                                required property string modelData
                                width: Math.min(140, Math.max(90, chip.implicitWidth + 16))
                                height: chip.implicitHeight + 6
                                radius: height / 2
                                color: Theme.alpha(Theme.hvSecondary, 0.12)
                                Text {
                                    id: chip
                                    anchors.centerIn: parent
                                    width: Math.min(implicitWidth, 124)
                                    elide: Text.ElideRight
                                    text: modelData
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.hvSecondary
                                }
                            }
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.15 }
                Text {
                    text: "Repository Summaries"
                    font.family: Theme.hvSubheadline.family
                    font.pixelSize: Theme.hvSubheadline.pixelSize
                    font.weight: Font.Medium
                    color: Theme.secondaryLabel
                }
                Repeater {
                    objectName: "summaryCards"
                    model: root.model.summaries
                    HVGlassCard {
                        required property var modelData
                        Layout.fillWidth: true
                        implicitHeight: card.implicitHeight + 24
                        ColumnLayout {
                            id: card
                            x: 12; y: 12
                            width: parent.width - 24
                            spacing: 4
                            RowLayout {
                                spacing: 8
                                HVIcon { name: "folder.fill"; size: 13; color: Theme.hvWarning }
                                Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData.summary
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }

        // ---- Architecture ----
        Item {
            objectName: "architectureTab"
            visible: root.selectedTab === "architecture"
            Layout.fillWidth: true
            Layout.fillHeight: true
            HVEmptyState {
                objectName: "noArchitecture"
                anchors.fill: parent
                visible: root.model.nodes.length === 0
                iconName: "square.3.layers.3d"
                title: "No Architecture Data"
                subtitle: "Run Analyze All to generate architecture nodes."
            }
            ScrollView {
                id: archScroll
                anchors.fill: parent
                visible: root.model.nodes.length > 0
                contentWidth: availableWidth
                Flow {
                    x: 16; y: 16
                    width: archScroll.availableWidth - 32
                    spacing: 12
                    Repeater {
                        objectName: "nodeCards"
                        model: root.model.nodes
                        HVGlassCard {
                            required property var modelData
                            width: 200
                            height: nodeColumn.implicitHeight + 24
                            ColumnLayout {
                                id: nodeColumn
                                x: 12; y: 12
                                width: parent.width - 24
                                spacing: 4
                                RowLayout {
                                    HVIcon { name: modelData.symbol; size: 14; color: root.paletteColor(modelData.color) }
                                    Text { text: modelData.typeText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData.name
                                    textFormat: Text.PlainText
                                    font: Theme.hvBody
                                    color: Theme.label
                                    maximumLineCount: 2
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: modelData.description
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.tertiaryLabel
                                    maximumLineCount: 2
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }

        // ---- Export ----
        ColumnLayout {
            objectName: "exportTab"
            visible: root.selectedTab === "export"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                Text {
                    text: "Combined Context Export"
                    font.family: Theme.hvSubheadline.family
                    font.pixelSize: Theme.hvSubheadline.pixelSize
                    font.weight: Font.Medium
                    color: Theme.label
                }
                Item { Layout.fillWidth: true }
                HVButton {
                    objectName: "copyCombined"
                    title: "Copy to Clipboard"
                    iconName: "doc.on.clipboard"
                    variant: "secondary"
                    onActivated: root.model.copyExport()
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.12 }
            ScrollView {
                id: exportScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                TextEdit {
                    objectName: "combinedPreview"
                    width: exportScroll.availableWidth
                    padding: 16
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: root.model.exportText
                    font: Theme.hvMonoCaption
                    color: Theme.label
                }
            }
        }
    }
}
