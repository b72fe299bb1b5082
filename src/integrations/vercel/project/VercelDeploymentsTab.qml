import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// A project's latest deployments: redeploy (after a confirmation) a ready
// one, cancel one that is still building.
Item {
    id: root
    required property VercelProjectDeploymentsModel viewModel

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    Component.onCompleted: viewModel.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            objectName: "actionBanner"
            visible: root.viewModel.actionError !== ""
            Layout.fillWidth: true
            implicitHeight: bannerRow.implicitHeight + 16
            color: Theme.alpha(Theme.hvDanger, 0.08)
            RowLayout {
                id: bannerRow
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 8
                HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                Text {
                    Layout.fillWidth: true
                    text: root.viewModel.actionError
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                }
                HVIconButton { symbol: "xmark"; symbolSize: 10; symbolColor: Theme.secondaryLabel; onActivated: root.viewModel.clearActionError() }
            }
        }
        HVLoadingState { visible: root.viewModel.isLoading; Layout.fillWidth: true; Layout.margins: 16; rows: 4 }
        HVEmptyState {
            visible: !root.viewModel.isLoading && root.viewModel.error !== ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "exclamationmark.circle"
            title: "Error"
            subtitle: root.viewModel.error
        }
        HVEmptyState {
            visible: !root.viewModel.isLoading && root.viewModel.error === "" && list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "arrow.triangle.2.circlepath"
            title: "No deployments"
            subtitle: "No deployments found for this project."
        }
        ListView {
            id: list
            visible: !root.viewModel.isLoading && root.viewModel.error === "" && count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 16
            rightMargin: 16
            topMargin: 16
            bottomMargin: 16
            spacing: 8
            clip: true
            model: root.viewModel.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property var modelData
                width: ListView.view.width - 32
                radius: 8
                color: Theme.ultraThinMaterial
                implicitHeight: rowLayout.implicitHeight + 16
                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 12
                    Item {
                        Layout.preferredWidth: 20
                        implicitHeight: 14
                        HVIcon { anchors.centerIn: parent; name: row.modelData.icon; size: 14; color: root.toneColor(row.modelData.tone) }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        RowLayout {
                            spacing: 8
                            Text {
                                text: row.modelData.stateLabel
                                font: Theme.font(Theme.hvBody.pixelSize, Font.Medium)
                                color: root.toneColor(row.modelData.tone)
                            }
                            Rectangle {
                                visible: row.modelData.isProduction
                                radius: height / 2
                                color: Theme.hvPrimary
                                implicitWidth: prod.implicitWidth + 10
                                implicitHeight: prod.implicitHeight + 2
                                Text { id: prod; anchors.centerIn: parent; text: "PROD"; font: Theme.font(9, Font.Bold); color: "white" }
                            }
                            Row {
                                visible: row.modelData.hasBranch
                                spacing: 3
                                HVIcon { name: "arrow.branch"; size: 10; color: Theme.secondaryLabel }
                                Text { text: row.modelData.branch; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                        }
                        RowLayout {
                            spacing: 8
                            Layout.fillWidth: true
                            Text { visible: row.modelData.ago !== ""; text: row.modelData.ago; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            Text {
                                visible: row.modelData.hasMessage
                                Layout.fillWidth: true
                                text: row.modelData.commitMessage
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                    HVIconButton {
                        visible: row.modelData.address !== ""
                        symbol: "safari"; symbolSize: 13; symbolColor: Theme.secondaryLabel
                        toolTip: row.modelData.address
                        onActivated: UrlOpener.open(row.modelData.address)
                    }
                    AbstractButton {
                        objectName: "action_" + row.modelData.id
                        visible: row.modelData.canRedeploy || row.modelData.canCancel
                        readonly property color tint: row.modelData.canRedeploy ? Theme.hvPrimary : Theme.hvDanger
                        implicitWidth: actionText.implicitWidth + 16
                        implicitHeight: actionText.implicitHeight + 6
                        onClicked: row.modelData.canRedeploy ? root.viewModel.requestRedeploy(row.modelData.id)
                                                             : root.viewModel.cancel(row.modelData.id)
                        background: Rectangle { radius: height / 2; color: Theme.alpha(parent.tint, 0.12) }
                        contentItem: Text {
                            id: actionText
                            text: row.modelData.canRedeploy ? "Redeploy" : "Cancel"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Theme.font(11)
                            color: parent.tint
                        }
                    }
                }
            }
        }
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
    readonly property var hostWindow: Window.window
    onHostWindowChanged: Qt.callLater(openDialogs)
    function openDialogs() {
        if (hostWindow && viewModel.hasRedeployTarget && !redeployDialog.opened)
            redeployDialog.open()
    }
    Connections {
        target: root.viewModel
        function onStateChanged() { root.openDialogs() }
    }
}
