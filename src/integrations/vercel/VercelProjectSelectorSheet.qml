import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// Chooses the Vercel projects the deployment radar pins; each press toggles at once.
Rectangle {
    id: root
    required property VercelSelectorViewModel viewModel
    signal closeRequested()

    implicitWidth: 400
    implicitHeight: 520
    color: Theme.sheetBackground

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            ColumnLayout {
                spacing: 2
                Text { text: "Select Projects"; font: Theme.hvHeadline; color: Theme.label }
                Text { objectName: "summary"; text: root.viewModel.summary; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "showAll"
                visible: root.viewModel.hasPins
                Layout.rightMargin: 8
                contentItem: Text { text: "Show All"; font: Theme.hvCaption; color: Theme.hvPrimary }
                onClicked: root.viewModel.clearPins()
            }
            AbstractButton {
                contentItem: Text { text: "Done"; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold); color: Theme.hvPrimary }
                onClicked: root.closeRequested()
            }
        }
        HVDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 6
            HVIcon { name: "magnifyingglass"; size: 12 }
            TextField {
                Layout.fillWidth: true
                placeholderText: "Search projects…"
                text: root.viewModel.search
                onTextEdited: root.viewModel.search = text
                background: null
                font: Theme.hvBody
                color: Theme.label
            }
        }
        HVDivider { Layout.fillWidth: true }
        ListView {
            objectName: "projectList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.viewModel.rows
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: AbstractButton {
                id: row
                required property var modelData
                objectName: "row_" + modelData.id
                width: ListView.view.width
                implicitHeight: rowContent.implicitHeight + 16
                onClicked: root.viewModel.toggle(modelData.id)
                contentItem: RowLayout {
                    id: rowContent
                    spacing: 12
                    HVIcon {
                        Layout.leftMargin: 12
                        name: row.modelData.pinned ? "checkmark.circle.fill" : "circle"
                        size: 16
                        color: row.modelData.pinned ? Theme.hvPrimary : Theme.secondaryLabel
                    }
                    ColumnLayout {
                        spacing: 2
                        Text { text: row.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                        Text {
                            visible: row.modelData.framework !== ""
                            text: row.modelData.framework
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        Layout.rightMargin: 12
                        visible: row.modelData.hasDot
                        width: 6; height: 6; radius: 3
                        color: root.toneColor(row.modelData.tone)
                    }
                }
                background: Item {
                    HVDivider { anchors.bottom: parent.bottom; anchors.left: parent.left; anchors.right: parent.right; anchors.leftMargin: 12 }
                }
            }
        }
    }
}
