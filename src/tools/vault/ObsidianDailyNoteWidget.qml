import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// Today's daily note: its date, the first lines and "Open in Obsidian".
Item {
    id: card
    property var connectionId
    property ObsidianCardModel viewModel: ObsidianCardModel {}
    implicitWidth: 360
    implicitHeight: Math.max(240, frame.implicitHeight)

    ObsidianCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        loader: "daily"
        refreshSeconds: 60
        icon: "calendar"
        size: "large"
        content: Component {
            ColumnLayout {
                spacing: 12
                Layout.fillHeight: true
                ObsidianCardHeader {
                    icon: "calendar"
                    title: "Daily Note"
                    headline: true
                    connected: card.viewModel.connected
                    Rectangle {
                        objectName: "createdToday"
                        visible: card.viewModel.hasDailyNote && card.viewModel.dailyCreated && card.viewModel.connected
                        implicitWidth: createdText.implicitWidth + 12
                        implicitHeight: createdText.implicitHeight + 4
                        radius: height / 2
                        color: Theme.alpha(Theme.hvSuccess, 0.15)
                        Text { id: createdText; anchors.centerIn: parent; text: "Created today"; font: Theme.hvCaption; color: Theme.hvSuccess }
                    }
                }
                HVLoadingState {
                    visible: card.viewModel.connected && card.viewModel.isLoadingDaily
                    Layout.fillWidth: true
                    rows: 4
                }
                ColumnLayout {
                    visible: card.viewModel.connected && !card.viewModel.isLoadingDaily && card.viewModel.hasDailyNote
                    spacing: 8
                    Layout.fillWidth: true
                    Text { text: card.viewModel.dailyDate; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Text {
                        objectName: "dailyPreview"
                        Layout.fillWidth: true
                        text: card.viewModel.dailyPreview
                        textFormat: Text.PlainText
                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                        maximumLineCount: 8
                        elide: Text.ElideRight
                    }
                    HVButton {
                        objectName: "openDailyNote"
                        title: "Open in Obsidian"
                        iconName: "arrow.up.right.square"
                        variant: "ghost"
                        enabled: card.viewModel.isObsidianInstalled
                        onActivated: card.viewModel.openNote(card.viewModel.dailyPath)
                    }
                }
                HVEmptyState {
                    visible: card.viewModel.connected && !card.viewModel.isLoadingDaily && !card.viewModel.hasDailyNote
                    Layout.fillWidth: true
                    iconName: "calendar"
                    title: "No Daily Note"
                    subtitle: "No note for today yet."
                }
                HVButton {
                    objectName: "createDailyNote"
                    visible: card.viewModel.connected && !card.viewModel.isLoadingDaily && !card.viewModel.hasDailyNote
                    title: "Create Today's Note"
                    iconName: "plus"
                    variant: "secondary"
                    onActivated: card.viewModel.startLoad()
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
