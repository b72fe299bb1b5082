import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.App

// The command palette over the window: one search field, at most twelve
// matches, arrows to move, Return to run, Escape or a click outside to close.
Item {
    id: root
    property var appState
    property alias viewModel: model
    signal closeRequested()

    QuickLauncherViewModel {
        id: model
        appState: root.appState
    }

    Component.onCompleted: {
        field.forceActiveFocus()
        model.startLoadingRepos()
    }

    function execute() {
        if (model.executeSelected())
            root.closeRequested()
    }

    Keys.onEscapePressed: root.closeRequested()

    // The dimmed backdrop: a click that nothing else takes closes the launcher.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea {
            anchors.fill: parent
            onClicked: root.closeRequested()
        }
    }

    HVGlassPanel {
        id: panel
        objectName: "panel"
        cornerRadius: 16
        width: 600
        height: column.implicitHeight
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60

        // The panel's bare background closes too.
        MouseArea {
            anchors.fill: parent
            onClicked: root.closeRequested()
        }

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 12
                HVIcon {
                    name: "magnifyingglass"
                    size: 18
                    color: Theme.hvPrimary
                }
                TextField {
                    id: field
                    objectName: "searchField"
                    Layout.fillWidth: true
                    placeholderText: "Search repos, sections, actions…"
                    placeholderTextColor: Theme.tertiaryLabel
                    color: Theme.label
                    font: Theme.font(17)
                    background: null
                    text: model.query
                    onTextEdited: model.query = text
                    onAccepted: root.execute()
                    Keys.onDownPressed: model.moveDown()
                    Keys.onUpPressed: model.moveUp()
                    Keys.onEscapePressed: root.closeRequested()
                }
                HVIconButton {
                    objectName: "clearButton"
                    visible: model.query.length > 0
                    symbol: "xmark.circle.fill"
                    symbolColor: Theme.secondaryLabel
                    onActivated: model.query = ""
                }
                AbstractButton {
                    objectName: "escButton"
                    implicitWidth: escLabel.implicitWidth + 8
                    implicitHeight: escLabel.implicitHeight + 4
                    contentItem: Text {
                        id: escLabel
                        text: "esc"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: null
                    onClicked: root.closeRequested()
                }
            }
            HVDivider {
                Layout.fillWidth: true
                visible: model.count > 0
            }
            ListView {
                id: results
                objectName: "results"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight + 16, 340)
                visible: model.count > 0
                clip: true
                topMargin: 8
                bottomMargin: 8
                spacing: 2
                model: model
                delegate: ResultRow {
                    width: ListView.view.width
                    onTapped: {
                        if (root.viewModel.activate(index))
                            root.closeRequested()
                    }
                }
            }
        }
    }
}
