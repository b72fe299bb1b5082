import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.ClaudePanel

// The Claude Code panel: the visible projects beside the usage home view, or
// the selected project's memory files. Scans when it opens with nothing.
Rectangle {
    id: root
    property ClaudePanelService service: null
    property string selectedFolder: ""
    property var rows: []

    function refresh() {
        rows = service ? service.visibleProjectRows() : []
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
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.preferredWidth: 240
            Layout.minimumWidth: 240
            Layout.maximumWidth: 240
            Layout.fillWidth: false
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 8
                Text { text: "Projects"; font: Theme.hvHeadline; color: Theme.label }
                Item { Layout.fillWidth: true }
                HVButton {
                    objectName: "scanNow"
                    title: root.service && root.service.isScanning ? "Scanning…" : "Scan Now"
                    variant: "secondary"
                    enabled: root.service !== null && !root.service.isScanning
                    onActivated: root.service.startScan()
                }
            }
            Text {
                objectName: "scanError"
                visible: root.service !== null && root.service.scanError !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                text: root.service ? root.service.scanError : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.hvCaption
                color: Theme.hvDanger
            }
            AbstractButton {
                objectName: "homeRow"
                Layout.fillWidth: true
                implicitHeight: 30
                onClicked: root.selectedFolder = ""
                background: Rectangle {
                    color: root.selectedFolder === "" ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                }
                contentItem: Text {
                    leftPadding: 12
                    text: "Overview"
                    font: Theme.font(13, Font.Medium)
                    color: Theme.label
                    verticalAlignment: Text.AlignVCenter
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.08 }
            ListView {
                objectName: "projectList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: root.rows
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: AbstractButton {
                    id: projectRow
                    required property var modelData
                    width: ListView.view.width
                    implicitHeight: rowColumn.implicitHeight + 12
                    onClicked: root.selectedFolder = modelData.folderName
                    background: Rectangle {
                        color: root.selectedFolder === projectRow.modelData.folderName
                               ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                    }
                    contentItem: ColumnLayout {
                        id: rowColumn
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            text: projectRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(13, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            text: projectRow.modelData.path + " · " + projectRow.modelData.sessionCount
                                  + (projectRow.modelData.sessionCount === 1 ? " session" : " sessions")
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                        }
                    }
                }
            }
        }

        HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.1 }

        Loader {
            objectName: "detail"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.selectedFolder === "" ? homeView : memoryView
        }
    }

    Component {
        id: homeView
        ClaudeHomeDashboardView { service: root.service; period: "This Week" }
    }
    Component {
        id: memoryView
        ClaudeMemoryView { service: root.service; folderName: root.selectedFolder }
    }
}
