import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// The account's newest deployments across projects: filters by status,
// branch and age, one open row with its build time and actions, and more on
// request.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property string connectionId
    required property VercelService service
    property VercelDeploymentsTabModel viewModel: VercelDeploymentsTabModel {
        connectionId: root.connectionId
        service: root.service
    }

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
            Layout.margins: 12
            spacing: 8
            HVGlassCard {
                Layout.fillWidth: true
                cornerRadius: 8
                implicitHeight: branchLine.implicitHeight + 16
                RowLayout {
                    id: branchLine
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    HVIcon { name: "line.3.horizontal.decrease.circle"; size: 13; color: Theme.secondaryLabel }
                    TextField {
                        objectName: "branchFilter"
                        Layout.fillWidth: true
                        placeholderText: "Branch filter…"
                        text: root.viewModel.branchFilter
                        font: Theme.hvBody
                        background: null
                        placeholderTextColor: Theme.tertiaryLabel
                        color: Theme.label
                        onTextEdited: root.viewModel.branchFilter = text
                    }
                }
            }
            Flickable {
                Layout.fillWidth: true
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
                            objectName: "status_" + modelData
                            label: modelData
                            selected: root.viewModel.statusFilter === modelData
                            onClicked: root.viewModel.statusFilter = modelData
                        }
                    }
                    Rectangle { width: 1; height: 16; anchors.verticalCenter: parent.verticalCenter; color: Theme.separator }
                    Repeater {
                        model: root.viewModel.dateRanges
                        delegate: VercelFilterChip {
                            required property string modelData
                            objectName: "range_" + modelData
                            label: modelData
                            selected: root.viewModel.dateRange === modelData
                            onClicked: root.viewModel.dateRange = modelData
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
            iconName: "arrow.triangle.2.circlepath"
            title: "No Deployments"
            subtitle: "No deployments match the current filters."
        }
        ListView {
            id: list
            objectName: "deploymentList"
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
            footer: Item {
                width: list.width - 24
                height: root.viewModel.showLoadMore ? loadMore.implicitHeight + 16 : 0
                HVButton {
                    id: loadMore
                    objectName: "loadMore"
                    visible: root.viewModel.showLoadMore
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    title: "Load More"
                    iconName: "ellipsis"
                    variant: "ghost"
                    onActivated: root.viewModel.loadMore()
                }
            }
            delegate: HVGlassCard {
                id: card
                required property var modelData
                width: ListView.view.width - 24
                cornerRadius: 8
                implicitHeight: rowColumn.implicitHeight
                ColumnLayout {
                    id: rowColumn
                    width: parent.width
                    spacing: 0
                    AbstractButton {
                        objectName: "header_" + card.modelData.id
                        Layout.fillWidth: true
                        implicitHeight: header.implicitHeight + 24
                        onClicked: root.viewModel.toggleExpanded(card.modelData.id)
                        contentItem: Item {}
                        RowLayout {
                            id: header
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8
                            Rectangle { width: 8; height: 8; radius: 4; color: root.toneColor(card.modelData.tone) }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.font(Theme.hvBody.pixelSize, Font.Medium)
                                    color: Theme.label
                                }
                                RowLayout {
                                    spacing: 4
                                    Layout.fillWidth: true
                                    Text {
                                        visible: card.modelData.hasBranch
                                        text: card.modelData.branch
                                        textFormat: Text.PlainText
                                        font: Theme.hvCaption
                                        color: Theme.secondaryLabel
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: card.modelData.commitMessage !== ""
                                        text: card.modelData.commitMessage
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font: Theme.hvCaption
                                        color: Theme.tertiaryLabel
                                    }
                                }
                            }
                            Rectangle {
                                visible: card.modelData.initial !== ""
                                width: 20; height: 20; radius: 10
                                color: Theme.alpha(Theme.hvPrimary, 0.15)
                                Text {
                                    anchors.centerIn: parent
                                    text: card.modelData.initial
                                    textFormat: Text.PlainText
                                    font: Theme.font(10, Font.Bold)
                                    color: Theme.hvPrimary
                                }
                            }
                            Text {
                                visible: card.modelData.ago !== ""
                                text: card.modelData.ago
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.tertiaryLabel
                            }
                            HVIcon {
                                name: card.modelData.expanded ? "chevron.up" : "chevron.down"
                                size: 10
                                color: Theme.tertiaryLabel
                            }
                        }
                    }
                    HVDivider { visible: card.modelData.expanded; Layout.fillWidth: true }
                    ColumnLayout {
                        visible: card.modelData.expanded
                        Layout.fillWidth: true
                        Layout.margins: 12
                        spacing: 8
                        RowLayout {
                            visible: card.modelData.buildTime !== ""
                            spacing: 4
                            HVIcon { name: "timer"; size: 11; color: Theme.secondaryLabel }
                            Text {
                                objectName: "buildTime"
                                text: card.modelData.buildTime
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                        RowLayout {
                            spacing: 8
                            HVButton {
                                objectName: "copyUrl"
                                visible: card.modelData.address !== ""
                                title: "Copy URL"; iconName: "doc.on.doc"; variant: "ghost"
                                onActivated: root.viewModel.copyUrl(card.modelData.address)
                            }
                            HVButton {
                                objectName: "viewLogs"
                                title: "View Logs"; iconName: "terminal"; variant: "ghost"
                                onActivated: root.viewModel.viewLogs(card.modelData.id)
                            }
                            HVButton {
                                objectName: "cancel"
                                visible: card.modelData.canCancel
                                title: "Cancel"; iconName: "xmark.circle"; variant: "ghost"
                                onActivated: root.viewModel.requestCancel(card.modelData.id)
                            }
                            HVButton {
                                objectName: "redeploy"
                                visible: card.modelData.canRedeploy
                                title: "Redeploy"; iconName: "arrow.triangle.2.circlepath"; variant: "ghost"
                                onActivated: root.viewModel.requestRedeploy(card.modelData.id)
                            }
                        }
                        Text {
                            objectName: "actionResult"
                            visible: root.viewModel.actionResult !== ""
                            text: root.viewModel.actionResult
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: root.toneColor(root.viewModel.actionTone)
                        }
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: cancelDialog
        objectName: "cancelDialog"
        title: "Cancel Deployment?"
        message: "This will stop the current build."
        confirmTitle: "Cancel Deployment"
        cancelTitle: "Keep"
        onConfirmed: root.viewModel.confirmCancel()
        onCancelled: root.viewModel.keepDeployment()
    }
    HVConfirmDialog {
        id: redeployDialog
        objectName: "redeployDialog"
        title: root.viewModel.redeployQuestion
        confirmTitle: "Redeploy"
        destructive: false
        busy: root.viewModel.isRedeploying
        onConfirmed: root.viewModel.confirmRedeploy()
        onCancelled: root.viewModel.dismissRedeploy()
    }
    // A dialog opens once the tab has a window to show it in.
    readonly property var hostWindow: Window.window
    onHostWindowChanged: Qt.callLater(openDialogs)
    function openDialogs() {
        if (!hostWindow)
            return
        if (viewModel.hasCancelTarget && !cancelDialog.opened)
            cancelDialog.open()
        if (viewModel.hasRedeployTarget && !redeployDialog.opened)
            redeployDialog.open()
    }
    Connections {
        target: root.viewModel
        function onStateChanged() { root.openDialogs() }
    }

    Popup {
        id: logPopup
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        visible: root.viewModel.logTargetId !== ""
        onClosed: root.viewModel.closeLogs()
        contentItem: Loader {
            active: logPopup.visible
            sourceComponent: VercelBuildLogSheet {
                viewModel: root.viewModel.makeLogModel()
                onCloseRequested: logPopup.close()
            }
        }
    }
}
