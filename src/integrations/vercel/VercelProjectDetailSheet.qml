import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// One Vercel project: its deployments, variables and domains, with deploy,
// build log, copy and the rollback of production.
Rectangle {
    id: root
    required property VercelProjectDetailViewModel viewModel
    signal closeRequested()
    signal deployRequested()
    signal buildLogRequested(string deploymentId)

    implicitWidth: 680
    implicitHeight: 520
    color: Theme.sheetBackground

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    Component.onCompleted: viewModel.loadData()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 10
            HVIcon { name: "triangle.fill"; size: 18; color: Theme.hvPrimary }
            ColumnLayout {
                spacing: 1
                Text { text: root.viewModel.projectName; textFormat: Text.PlainText; font: Theme.font(20, Font.Bold); color: Theme.label }
                Text {
                    visible: root.viewModel.repoText !== ""
                    text: root.viewModel.repoText
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            HVButton { title: "Deploy"; iconName: "arrow.up.circle"; variant: "primary"; onActivated: root.deployRequested() }
            HVButton { title: "Close"; iconName: "xmark"; variant: "ghost"; onActivated: root.closeRequested() }
        }
        HVDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            spacing: 4
            Repeater {
                model: root.viewModel.tabs
                delegate: AbstractButton {
                    id: tab
                    required property string modelData
                    readonly property bool active: root.viewModel.selectedTab === modelData
                    objectName: "tab_" + modelData
                    implicitWidth: tabText.implicitWidth + 24
                    implicitHeight: tabText.implicitHeight + 16
                    onClicked: root.viewModel.selectedTab = modelData
                    contentItem: Text {
                        id: tabText
                        text: tab.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.font(Theme.hvBody.pixelSize, tab.active ? Font.DemiBold : Font.Normal)
                        color: tab.active ? Theme.hvPrimary : Theme.secondaryLabel
                    }
                    background: Item {
                        Rectangle {
                            visible: tab.active
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2
                            color: Theme.hvPrimary
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
        HVDivider { Layout.fillWidth: true }

        HVLoadingState {
            visible: root.viewModel.showSkeleton
            Layout.fillWidth: true
            Layout.margins: 16
            rows: 4
        }
        ScrollView {
            visible: !root.viewModel.showSkeleton
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                x: 16
                width: parent.width - 32
                spacing: 6
                Item { Layout.preferredHeight: 6 }
                Text {
                    objectName: "actionResult"
                    visible: root.viewModel.selectedTab === "Deployments" && root.viewModel.actionResult !== ""
                    text: root.viewModel.actionResult
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: root.toneColor(root.viewModel.actionTone)
                }
                Repeater {
                    objectName: "deploymentRows"
                    model: root.viewModel.selectedTab === "Deployments" ? root.viewModel.deployments : []
                    delegate: HVGlassCard {
                        required property var modelData
                        Layout.fillWidth: true
                        cornerRadius: 8
                        implicitHeight: deploymentRow.implicitHeight + 16
                        RowLayout {
                            id: deploymentRow
                            anchors.fill: parent
                            anchors.margins: 8
                            anchors.leftMargin: 12
                            spacing: 8
                            ColumnLayout {
                                spacing: 2
                                RowLayout {
                                    spacing: 6
                                    Rectangle { width: 6; height: 6; radius: 3; color: root.toneColor(modelData.tone) }
                                    Text { text: modelData.stateLabel; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold); color: root.toneColor(modelData.tone) }
                                    Rectangle {
                                        visible: modelData.isProduction
                                        radius: height / 2
                                        color: Theme.alpha(Theme.hvPrimary, 0.15)
                                        implicitWidth: prodText.implicitWidth + 10
                                        implicitHeight: prodText.implicitHeight + 2
                                        Text {
                                            id: prodText
                                            anchors.centerIn: parent
                                            text: "Production"
                                            font: Theme.font(Theme.hvCaption2.pixelSize, Font.DemiBold)
                                            color: Theme.hvPrimary
                                        }
                                    }
                                }
                                Text {
                                    visible: modelData.branch !== ""
                                    text: modelData.branch
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                                Text {
                                    visible: modelData.commitMessage !== ""
                                    Layout.maximumWidth: 360
                                    text: modelData.commitMessage
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Theme.hvCaption
                                    color: Theme.tertiaryLabel
                                }
                            }
                            Item { Layout.fillWidth: true }
                            Text { visible: modelData.hasCreatedAt; text: modelData.ago; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                            HVIconButton {
                                visible: modelData.address !== undefined
                                symbol: "doc.on.doc"
                                symbolColor: Theme.secondaryLabel
                                onActivated: root.viewModel.copyUrl(modelData.address)
                            }
                            HVIconButton {
                                symbol: "terminal"
                                symbolColor: Theme.secondaryLabel
                                onActivated: root.buildLogRequested(modelData.id)
                            }
                            HVButton {
                                objectName: "rollback_" + modelData.id
                                visible: modelData.offersRollback
                                enabled: !root.viewModel.isRollingBack
                                title: "Rollback"
                                iconName: "arrow.uturn.left"
                                variant: "ghost"
                                onActivated: {
                                    root.viewModel.requestRollback(modelData.id)
                                    rollbackDialog.open()
                                }
                            }
                        }
                    }
                }
                Repeater {
                    model: root.viewModel.selectedTab === "Env Vars" ? root.viewModel.envVars : []
                    delegate: HVGlassCard {
                        required property var modelData
                        Layout.fillWidth: true
                        cornerRadius: 8
                        implicitHeight: envRow.implicitHeight + 16
                        RowLayout {
                            id: envRow
                            anchors.fill: parent
                            anchors.margins: 8
                            anchors.leftMargin: 12
                            spacing: 6
                            Text { text: modelData.key; textFormat: Text.PlainText; font: Theme.font(Theme.hvBody.pixelSize, Font.DemiBold); color: Theme.label; Component.onCompleted: font.family = Theme.monoFamily }
                            Item { Layout.fillWidth: true }
                            Text { text: modelData.value; textFormat: Text.PlainText; elide: Text.ElideRight; Layout.maximumWidth: 240; font.family: Theme.monoFamily; font.pixelSize: Theme.hvCaption.pixelSize; color: Theme.secondaryLabel }
                            Repeater {
                                model: modelData.badges
                                delegate: Rectangle {
                                    required property string modelData
                                    radius: height / 2
                                    color: Theme.alpha(Theme.secondaryLabel, 0.1)
                                    implicitWidth: badgeText.implicitWidth + 8
                                    implicitHeight: badgeText.implicitHeight + 2
                                    Text { id: badgeText; anchors.centerIn: parent; text: modelData; font: Theme.hvCaption2; color: Theme.secondaryLabel }
                                }
                            }
                        }
                    }
                }
                Repeater {
                    model: root.viewModel.selectedTab === "Domains" ? root.viewModel.domains : []
                    delegate: HVGlassCard {
                        required property var modelData
                        Layout.fillWidth: true
                        cornerRadius: 8
                        implicitHeight: domainRow.implicitHeight + 16
                        RowLayout {
                            id: domainRow
                            anchors.fill: parent
                            anchors.margins: 8
                            anchors.leftMargin: 12
                            ColumnLayout {
                                spacing: 2
                                Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
                                RowLayout {
                                    spacing: 4
                                    Rectangle { width: 6; height: 6; radius: 3; color: modelData.verified ? Theme.hvSuccess : Theme.hvWarning }
                                    Text { text: modelData.status; font: Theme.hvCaption; color: modelData.verified ? Theme.hvSuccess : Theme.hvWarning }
                                }
                            }
                            Item { Layout.fillWidth: true }
                            Text { visible: modelData.redirect !== ""; text: modelData.redirect; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                    }
                }
                Item { Layout.preferredHeight: 8 }
            }
        }
    }

    HVConfirmDialog {
        id: rollbackDialog
        title: "Roll back to this deployment?"
        message: root.viewModel.rollbackMessage
        confirmTitle: "Roll Back"
        busy: root.viewModel.isRollingBack
        onConfirmed: root.viewModel.confirmRollback()
        onCancelled: root.viewModel.cancelRollback()
    }
}
