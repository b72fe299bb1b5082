import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// Links a Vercel project to one of the local projects; the banner unlinks.
Rectangle {
    id: root
    required property VercelLinkViewModel viewModel
    signal closeRequested()

    implicitWidth: 420
    implicitHeight: 480
    color: Theme.sheetBackground

    Component.onCompleted: viewModel.load()
    Connections {
        target: root.viewModel
        function onDismissRequested() { root.closeRequested() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            ColumnLayout {
                spacing: 2
                Text { text: "Link to Local Project"; font: Theme.hvHeadline; color: Theme.label }
                Text { text: root.viewModel.vercelProjectName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            HVButton { title: "Done"; variant: "ghost"; onActivated: root.closeRequested() }
        }
        HVDivider { Layout.fillWidth: true }
        Rectangle {
            objectName: "linkBanner"
            visible: root.viewModel.linkedName !== ""
            Layout.fillWidth: true
            implicitHeight: banner.implicitHeight + 16
            color: Theme.alpha(Theme.hvPrimary, 0.06)
            RowLayout {
                id: banner
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                HVIcon { name: "link"; size: 12; color: Theme.hvPrimary }
                Text {
                    text: "Currently linked to: " + root.viewModel.linkedName
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.hvPrimary
                }
                Item { Layout.fillWidth: true }
                AbstractButton {
                    objectName: "unlink"
                    contentItem: Text { text: "Unlink"; font: Theme.hvCaption; color: Theme.hvDanger }
                    onClicked: root.viewModel.unlink()
                }
            }
        }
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
                placeholderText: "Search local projects…"
                text: root.viewModel.search
                onTextEdited: root.viewModel.search = text
                background: null
                font: Theme.hvBody
                color: Theme.label
            }
        }
        HVDivider { Layout.fillWidth: true }
        HVEmptyState {
            objectName: "noLocalProjects"
            visible: !root.viewModel.hasProjects
            Layout.fillWidth: true
            Layout.margins: 24
            iconName: "folder"
            title: "No Local Projects"
            subtitle: "Create a project in the Projects tab first"
        }
        ListView {
            objectName: "projectList"
            visible: root.viewModel.hasProjects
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
                onClicked: root.viewModel.link(modelData.id)
                contentItem: RowLayout {
                    id: rowContent
                    spacing: 12
                    anchors.leftMargin: 12
                    HVIcon {
                        Layout.leftMargin: 12
                        name: row.modelData.linkedHere ? "checkmark.circle.fill" : "circle"
                        size: 16
                        color: row.modelData.linkedHere ? Theme.hvPrimary : Theme.secondaryLabel
                    }
                    ColumnLayout {
                        spacing: 2
                        Text { text: row.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                        Text { text: row.modelData.status; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        Layout.rightMargin: 12
                        visible: row.modelData.linkedElsewhere
                        text: "Linked elsewhere"
                        font.pixelSize: 10
                        color: Theme.tertiaryLabel
                    }
                }
                background: Item {
                    HVDivider { anchors.bottom: parent.bottom; anchors.left: parent.left; anchors.right: parent.right; anchors.leftMargin: 12 }
                }
            }
        }
    }
}
