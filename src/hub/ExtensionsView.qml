import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Hub

// The engine's extension registry with an Install button per entry.
Item {
    id: root
    property ExtensionsViewModel viewModel: ExtensionsViewModel {}

    Component.onCompleted: viewModel.startLoad()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: "Extensions"
            subtitle: "Marrowby extension registry"
        }
        HVDivider { Layout.fillWidth: true }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                objectName: "loadingState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: root.viewModel.isLoading
                rows: 4
            }
            HVEmptyState {
                objectName: "errorState"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.hasError
                iconName: "exclamationmark.triangle"
                title: "Could not load extensions"
                subtitle: root.viewModel.errorMessage
            }
            ColumnLayout {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: !root.viewModel.isLoading && !root.viewModel.hasError && root.viewModel.count === 0
                spacing: 12
                HVEmptyState {
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "puzzlepiece.extension"
                    title: "No Extensions Available"
                    subtitle: "Extensions will appear here when the Marrowby registry is reachable."
                }
                HVButton {
                    objectName: "retryButton"
                    Layout.alignment: Qt.AlignHCenter
                    title: "Retry"
                    iconName: "arrow.clockwise"
                    variant: "secondary"
                    onActivated: root.viewModel.startLoad()
                }
            }
            ListView {
                objectName: "extensions"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && !root.viewModel.hasError && root.viewModel.count > 0
                clip: true
                spacing: 8
                topMargin: 16
                bottomMargin: 16
                model: root.viewModel
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: row
                    required property string extensionId
                    required property string name
                    required property string extensionDescription
                    width: ListView.view.width
                    implicitHeight: card.height

                    HVGlassCard {
                        id: card
                        x: 16
                        width: parent.width - 32
                        height: rowLayout.implicitHeight + 24
                        cornerRadius: 12
                        shadowRadius: 8
                        RowLayout {
                            id: rowLayout
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 12
                            Rectangle {
                                Layout.preferredWidth: 36
                                Layout.preferredHeight: 36
                                radius: 8
                                color: Theme.alpha(Theme.hvPrimary, 0.1)
                                HVIcon {
                                    anchors.centerIn: parent
                                    name: "puzzlepiece.extension"
                                    size: 20
                                    color: Theme.alpha(Theme.hvPrimary, 0.8)
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: row.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                    color: Theme.label
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: row.extensionDescription !== ""
                                    text: row.extensionDescription
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                            HVSpinner {
                                visible: root.viewModel.installingId === row.extensionId
                                width: 14
                                height: 14
                            }
                            HVButton {
                                objectName: "install_" + row.extensionId
                                visible: root.viewModel.installingId !== row.extensionId
                                title: "Install"
                                variant: "secondary"
                                onActivated: root.viewModel.startInstall(row.extensionId)
                            }
                        }
                    }
                }
            }
        }
    }
}
