import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// One Vercel project: header, production summary and three tabs. A tab's
// view exists only while it is selected, so switching back loads it anew.
Rectangle {
    id: root
    required property VercelProjectViewModel viewModel
    signal closeRequested()

    implicitWidth: 780
    implicitHeight: 600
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
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 24
            Layout.bottomMargin: 12
            spacing: 12
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 4
                RowLayout {
                    spacing: 8
                    HVIcon { name: "triangle.fill"; size: 14; color: Theme.label }
                    Text {
                        objectName: "projectName"
                        text: root.viewModel.name
                        textFormat: Text.PlainText
                        font: Theme.font(22, Font.Bold)
                        color: Theme.label
                    }
                    Rectangle {
                        visible: root.viewModel.frameworkText !== ""
                        radius: height / 2
                        color: Theme.alpha(Theme.secondaryLabel, 0.1)
                        implicitWidth: frameworkLabel.implicitWidth + 16
                        implicitHeight: frameworkLabel.implicitHeight + 4
                        Text {
                            id: frameworkLabel
                            anchors.centerIn: parent
                            text: root.viewModel.frameworkText
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                }
                RowLayout {
                    visible: root.viewModel.repo !== ""
                    spacing: 4
                    HVIcon { name: "chevron.left.forwardslash.chevron.right"; size: 11; color: Theme.secondaryLabel }
                    Text { text: root.viewModel.repo; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "openProduction"
                Layout.alignment: Qt.AlignTop
                visible: root.viewModel.productionUrl !== ""
                implicitWidth: openRow.implicitWidth + 24
                implicitHeight: openRow.implicitHeight + 8
                onClicked: root.viewModel.openProduction()
                background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvPrimary, 0.12) }
                contentItem: Item {}
                Row {
                    id: openRow
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon { name: "safari"; size: 11; color: Theme.hvPrimary }
                    Text { text: "Open"; font: Theme.hvCaption; color: Theme.hvPrimary }
                }
            }
            HVIconButton {
                Layout.alignment: Qt.AlignTop
                symbol: "xmark.circle.fill"; symbolSize: 20; symbolColor: Theme.tertiaryLabel
                onActivated: root.closeRequested()
            }
        }

        RowLayout {
            objectName: "summary"
            visible: root.viewModel.hasProduction
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 12
            spacing: 12
            Rectangle {
                radius: height / 2
                color: Theme.alpha(root.toneColor(root.viewModel.statusTone), 0.1)
                implicitWidth: badgeRow.implicitWidth + 16
                implicitHeight: badgeRow.implicitHeight + 6
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    Rectangle {
                        width: 6; height: 6; radius: 3
                        anchors.verticalCenter: parent.verticalCenter
                        color: root.toneColor(root.viewModel.statusTone)
                    }
                    Text {
                        objectName: "status"
                        text: root.viewModel.statusText
                        font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                        color: root.toneColor(root.viewModel.statusTone)
                    }
                }
            }
            Text {
                visible: root.viewModel.deployedText !== ""
                text: root.viewModel.deployedText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            Text {
                visible: root.viewModel.host !== ""
                text: root.viewModel.host
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(11)
                color: Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
        }
        HVDivider { Layout.fillWidth: true; opacity: 0.12 }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 0
            Repeater {
                model: root.viewModel.tabs
                delegate: AbstractButton {
                    id: tabButton
                    required property var modelData
                    readonly property bool active: root.viewModel.selectedTab === modelData.title
                    objectName: "tab_" + modelData.title
                    implicitWidth: tabRow.implicitWidth + 24
                    implicitHeight: tabRow.implicitHeight + 16
                    onClicked: root.viewModel.selectedTab = modelData.title
                    contentItem: Item {}
                    background: Item {
                        Row {
                            id: tabRow
                            anchors.centerIn: parent
                            spacing: 4
                            HVIcon {
                                name: tabButton.modelData.icon
                                size: 12
                                color: tabButton.active ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                            Text {
                                text: tabButton.modelData.title
                                font: Theme.font(Theme.hvCaption.pixelSize, tabButton.active ? Font.DemiBold : Font.Normal)
                                color: tabButton.active ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                        }
                        Rectangle {
                            visible: tabButton.active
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
        HVDivider { Layout.fillWidth: true; opacity: 0.08 }
        Loader {
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.viewModel.selectedTab === "Env Vars" ? envTab
                           : root.viewModel.selectedTab === "Domains" ? domainsTab : deploymentsTab
        }
    }

    Component { id: deploymentsTab; VercelDeploymentsTab { viewModel: root.viewModel.makeTabModel("Deployments") } }
    Component { id: envTab; VercelEnvVarsTab { viewModel: root.viewModel.makeTabModel("Env Vars") } }
    Component { id: domainsTab; VercelDomainsTab { viewModel: root.viewModel.makeTabModel("Domains") } }
}
