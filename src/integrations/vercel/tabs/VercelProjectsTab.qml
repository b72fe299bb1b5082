import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// Every connected account's projects: search, production-status chips, and
// a row per project that opens its detail sheet.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property string connectionId
    required property VercelService service
    property VercelProjectsTabModel viewModel: VercelProjectsTabModel {
        connectionId: root.connectionId
        service: root.service
    }
    signal projectChosen(string projectId)

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    Component.onCompleted: viewModel.appear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 8
            HVGlassCard {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 12
                cornerRadius: 8
                implicitHeight: searchRow.implicitHeight + 16
                RowLayout {
                    id: searchRow
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    HVIcon { name: "magnifyingglass"; size: 13; color: Theme.secondaryLabel }
                    TextField {
                        objectName: "search"
                        Layout.fillWidth: true
                        placeholderText: "Search projects…"
                        placeholderTextColor: Theme.tertiaryLabel
                        color: Theme.label
                        font: Theme.hvBody
                        background: null
                        text: root.viewModel.searchText
                        onTextEdited: root.viewModel.searchText = text
                    }
                }
            }
            Flickable {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.preferredHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: chips
                    spacing: 4
                    Repeater {
                        model: root.viewModel.statusFilters
                        delegate: VercelFilterChip {
                            required property string modelData
                            objectName: "filter_" + modelData
                            label: modelData
                            selected: root.viewModel.statusFilter === modelData
                            onClicked: root.viewModel.statusFilter = modelData
                        }
                    }
                }
            }
        }

        HVLoadingState {
            visible: root.viewModel.showSkeleton
            Layout.fillWidth: true
            Layout.margins: 12
            rows: 4
        }
        HVEmptyState {
            objectName: "emptyState"
            visible: !root.viewModel.showSkeleton && list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "folder"
            title: root.viewModel.emptyTitle
            subtitle: root.viewModel.emptySubtitle
        }
        ListView {
            id: list
            objectName: "projectList"
            visible: !root.viewModel.showSkeleton && count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 12
            rightMargin: 12
            bottomMargin: 12
            spacing: 4
            clip: true
            model: root.viewModel.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: HVGlassCard {
                id: card
                required property var modelData
                width: ListView.view.width - 24
                cornerRadius: 8
                implicitHeight: projectRow.implicitHeight + 24
                MouseArea {
                    objectName: "row_" + card.modelData.id
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.viewModel.choose(card.modelData.id)
                        root.projectChosen(card.modelData.id)
                    }
                }
                RowLayout {
                    id: projectRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    Item {
                        Layout.preferredWidth: 24
                        implicitHeight: 16
                        HVIcon { anchors.centerIn: parent; name: card.modelData.icon; size: 16; color: Theme.hvPrimary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                            color: Theme.label
                        }
                        Text {
                            visible: card.modelData.repo !== ""
                            Layout.fillWidth: true
                            text: card.modelData.repo
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                        Text {
                            visible: card.modelData.updated !== ""
                            text: card.modelData.updated
                            textFormat: Text.PlainText
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                        }
                    }
                    Rectangle { width: 6; height: 6; radius: 3; color: root.toneColor(card.modelData.tone) }
                    Text {
                        text: card.modelData.status
                        font: Theme.hvCaption
                        color: root.toneColor(card.modelData.tone)
                    }
                    HVIcon { name: "chevron.right"; size: 10; color: Theme.tertiaryLabel }
                }
            }
        }
    }

    Popup {
        id: detailPopup
        objectName: "detailSheet"
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        closePolicy: Popup.CloseOnEscape
        visible: root.viewModel.selectedProjectId !== "" && root.hostWindow !== null
        onClosed: root.viewModel.dismiss()
        contentItem: Loader {
            active: detailPopup.visible
            sourceComponent: VercelProjectDetailSheet {
                viewModel: root.viewModel.makeDetailModel()
                onCloseRequested: detailPopup.close()
            }
        }
    }
    readonly property var hostWindow: Window.window
}
