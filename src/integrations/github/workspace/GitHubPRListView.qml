import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The PRs tab: the repository's open pull requests as cards; a card opens
// the pull request's detail in a sheet.
Item {
    id: root
    required property GitHubPRListModel model
    // The row whose detail sheet is open; -1 for none.
    property int selectedIndex: -1

    HVLoadingState {
        objectName: "loading"
        visible: root.model.isLoading
        anchors.fill: parent
        anchors.margins: 16
        rows: 4
    }
    HVEmptyState {
        objectName: "emptyState"
        visible: !root.model.isLoading && root.model.rows.length === 0
        anchors.centerIn: parent
        iconName: "arrow.triangle.pull"
        title: "No pull requests"
    }
    ListView {
        objectName: "prList"
        visible: !root.model.isLoading && root.model.rows.length > 0
        anchors.fill: parent
        anchors.topMargin: 6
        clip: true
        model: root.model.rows
        boundsBehavior: Flickable.StopAtBounds
        delegate: GlassRow {
            id: card
            required property var modelData
            required property int index
            objectName: "prRow"
            width: ListView.view.width
            contentHeight: column.implicitHeight
            onClicked: root.selectedIndex = index
            RowLayout {
                anchors.fill: parent
                spacing: 12
                HVIcon {
                    name: card.modelData.symbol
                    size: 16
                    color: card.modelData.draft ? Theme.secondaryLabel : Theme.hvSuccess
                }
                ColumnLayout {
                    id: column
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.titleLine
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.hvBody
                        color: Theme.label
                    }
                    Text {
                        text: card.modelData.author
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                HVTimestamp { date: card.modelData.updatedAt; style: "relative" }
            }
        }
    }

    Popup {
        id: sheet
        objectName: "prDetailSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 80 : 760, 760)
        height: Math.min(parent ? parent.height - 80 : 640, 640)
        modal: true
        visible: root.selectedIndex >= 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: root.selectedIndex = -1
        padding: 0
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: Loader {
            active: root.selectedIndex >= 0
            sourceComponent: GitHubPRDetailView {
                listModel: root.model
                index: root.selectedIndex
                onCloseRequested: sheet.close()
            }
        }
    }
}
