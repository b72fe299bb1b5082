import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The Issues tab: open issues as cards with their label chips; a card opens
// the issue's web page.
Item {
    id: root
    required property GitHubIssuesModel model

    HVLoadingState {
        visible: root.model.isLoading
        anchors.fill: parent
        anchors.margins: 16
        rows: 4
    }
    HVEmptyState {
        objectName: "emptyState"
        visible: !root.model.isLoading && root.model.rows.length === 0
        anchors.centerIn: parent
        iconName: "exclamationmark.circle"
        title: "No open issues"
    }
    ListView {
        objectName: "issueList"
        visible: !root.model.isLoading && root.model.rows.length > 0
        anchors.fill: parent
        anchors.topMargin: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.rows
        delegate: GlassRow {
            id: card
            required property var modelData
            objectName: "issueRow"
            width: ListView.view.width
            contentHeight: column.implicitHeight
            onClicked: if (modelData.url.toString() !== "") UrlOpener.open(modelData.url)
            RowLayout {
                anchors.fill: parent
                spacing: 12
                HVIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    Layout.preferredWidth: 16
                    name: "exclamationmark.circle"
                    size: 14
                    color: Theme.hvSuccess
                }
                ColumnLayout {
                    id: column
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        Layout.fillWidth: true
                        text: card.modelData.titleLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        font: Theme.hvBody
                        color: Theme.label
                    }
                    LabelChips {
                        visible: card.modelData.labels.length > 0
                        chips: card.modelData.labels
                        clip: true
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Row {
                            visible: card.modelData.assignee !== ""
                            spacing: 4
                            HVIcon { name: "person"; size: 10; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: card.modelData.assignee; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                        Item { Layout.fillWidth: true }
                        HVTimestamp { date: card.modelData.updatedAt; style: "relative" }
                    }
                }
            }
        }
    }
}
