import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel
import Pellory.Deployments

// The Deployment Radar section: the Vercel projects (or the token entry
// while Vercel is not set up) and the tracked deployments of the other
// platforms.
Rectangle {
    id: root
    property DeploymentRadarViewModel viewModel: DeploymentRadarViewModel {}
    property string selectedProjectId: ""
    property string projectToLinkId: ""
    property bool showProjectSelector: false

    color: Theme.ultraThinMaterial
    Component.onCompleted: viewModel.start()

    // The token form: stores the trimmed token and hands over to the client.
    component VercelTokenEntryView: ColumnLayout {
        id: entry
        property bool isConnecting: false
        readonly property alias tokenInput: tokenField.text
        spacing: 8
        function connectNow() {
            if (!root.viewModel.canConnect(tokenField.text))
                return
            isConnecting = true
            root.viewModel.connectToken(tokenField.text)
            isConnecting = false
        }
        Text { text: "API Token"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        HVTextField {
            id: tokenField
            objectName: "tokenField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            font.family: Theme.monoFamily
            font.pixelSize: Theme.hvCaption.pixelSize
            placeholderText: "vcp_" + "\u2022".repeat(32)
            onSubmitted: entry.connectNow()
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            HVSpinner { visible: entry.isConnecting; Layout.preferredWidth: 14; Layout.preferredHeight: 14 }
            HVButton {
                objectName: "connectVercel"
                visible: !entry.isConnecting
                title: "Connect Vercel"; variant: "primary"
                enabled: root.viewModel.canConnect(tokenField.text)
                onActivated: entry.connectNow()
            }
        }
    }

    component CapsuleButton: AbstractButton {
        id: capsule
        property string symbol
        property color tint: Theme.secondaryLabel
        property real fillOpacity: 0.10
        implicitWidth: capsuleRow.implicitWidth + 20
        implicitHeight: capsuleRow.implicitHeight + 10
        contentItem: Item {}
        background: Rectangle {
            radius: height / 2
            color: Theme.alpha(capsule.tint, capsule.fillOpacity)
            RowLayout {
                id: capsuleRow
                anchors.centerIn: parent
                spacing: 4
                HVIcon { visible: capsule.symbol !== ""; name: capsule.symbol; size: 11; color: capsule.tint }
                Text { text: capsule.text; font: Theme.hvCaption; color: capsule.tint }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 10
            HVSectionHeader {
                title: "Deployment Radar"
                subtitle: "Production visibility across all platforms"
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "accountCapsule"
                visible: root.viewModel.isConnected
                implicitWidth: accountRow.implicitWidth + 20
                implicitHeight: accountRow.implicitHeight + 10
                radius: height / 2
                color: Theme.alpha(Theme.hvSuccess, 0.10)
                RowLayout {
                    id: accountRow
                    anchors.centerIn: parent
                    spacing: 6
                    Rectangle { width: 7; height: 7; radius: 3.5; color: Theme.hvSuccess }
                    Text {
                        objectName: "accountName"
                        text: root.viewModel.accountName
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
            }
            CapsuleButton {
                objectName: "refreshButton"
                visible: root.viewModel.isConnected
                text: "Refresh"; symbol: "arrow.clockwise"
                onClicked: root.viewModel.refresh()
            }
            CapsuleButton {
                objectName: "integrationsButton"
                text: root.viewModel.isConnected ? "Manage Integrations" : "Connect"
                symbol: root.viewModel.isConnected ? "rectangle.connected.to.line.below" : "plus"
                tint: Theme.hvPrimary; fillOpacity: 0.12
                onClicked: root.viewModel.openIntegrations()
            }
        }

        HVDivider { Layout.fillWidth: true; strength: 0.12 }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroll.availableWidth - 48
                x: 24
                y: 24
                spacing: 24

                // Token entry, while Vercel is not set up.
                ColumnLayout {
                    objectName: "tokenSection"
                    visible: !root.viewModel.hasVercelAccess
                    Layout.fillWidth: true
                    spacing: 16
                    RowLayout {
                        HVIcon { name: "triangle.fill"; size: 14; color: Theme.label }
                        Text { text: "Vercel"; font: Theme.hvHeadline; color: Theme.label }
                    }
                    HVGlassCard {
                        Layout.fillWidth: true
                        implicitHeight: tokenColumn.implicitHeight + 48
                        ColumnLayout {
                            id: tokenColumn
                            x: 24; y: 24
                            width: Math.min(parent.width - 48, 560)
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: "Connect your Vercel account to see all projects, deployment history, environment variables, domains, and more."
                                wrapMode: Text.Wrap
                                font: Theme.hvBody
                                color: Theme.secondaryLabel
                            }
                            Text {
                                objectName: "tokenHint"
                                Layout.fillWidth: true
                                text: root.viewModel.tokenHint
                                wrapMode: Text.Wrap
                                font: Theme.hvCaption
                                color: Theme.tertiaryLabel
                            }
                            VercelTokenEntryView { Layout.preferredWidth: 320; Layout.maximumWidth: 320 }
                        }
                    }
                    RowLayout {
                        visible: root.viewModel.errorMessage !== ""
                        spacing: 8
                        HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                        Text {
                            text: root.viewModel.errorMessage
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.hvDanger
                        }
                    }
                }

                // The projects, once Vercel is set up.
                ColumnLayout {
                    objectName: "projectsSection"
                    visible: root.viewModel.hasVercelAccess
                    Layout.fillWidth: true
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        HVIcon { name: "triangle.fill"; size: 14; color: Theme.label }
                        Text { text: "Vercel Projects"; font: Theme.hvHeadline; color: Theme.label }
                        Rectangle {
                            implicitWidth: countText.implicitWidth + 12
                            implicitHeight: countText.implicitHeight + 4
                            radius: height / 2
                            color: Theme.alpha(Theme.hvPrimary, 0.12)
                            Text {
                                id: countText
                                objectName: "projectCount"
                                anchors.centerIn: parent
                                text: String(root.viewModel.projectCount)
                                font: Theme.font(Theme.hvCaption.pixelSize, Font.Bold)
                                color: Theme.hvPrimary
                            }
                        }
                        Item { Layout.fillWidth: true }
                        HVSpinner { visible: root.viewModel.isLoading; Layout.preferredWidth: 12; Layout.preferredHeight: 12 }
                        CapsuleButton {
                            objectName: "filterButton"
                            text: "Filter"; symbol: "checklist"; fillOpacity: 0
                            tint: root.viewModel.hasPins ? Theme.hvPrimary : Theme.secondaryLabel
                            onClicked: root.showProjectSelector = true
                        }
                        CapsuleButton {
                            objectName: "disconnectButton"
                            text: "Disconnect"; symbol: ""; fillOpacity: 0
                            onClicked: root.viewModel.disconnect()
                        }
                    }
                    RowLayout {
                        visible: root.viewModel.errorMessage !== ""
                        spacing: 8
                        HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                        Text {
                            objectName: "projectsError"
                            text: root.viewModel.errorMessage
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.hvDanger
                        }
                    }
                    Flow {
                        id: projectGrid
                        objectName: "projectGrid"
                        visible: !root.viewModel.showEmptyState
                        Layout.fillWidth: true
                        spacing: 12
                        readonly property int columns: Math.max(1, Math.floor((width + spacing) / (260 + spacing)))
                        readonly property real cardWidth: Math.min(360, (width - (columns - 1) * spacing) / columns)
                        Repeater {
                            model: root.viewModel.projectCards
                            delegate: VercelProjectCard {
                                id: card
                                required property var modelData
                                width: projectGrid.cardWidth
                                project: modelData
                                onClicked: root.selectedProjectId = modelData.id
                                TapHandler {
                                    acceptedButtons: Qt.RightButton
                                    onTapped: cardMenu.popup()
                                }
                                HVMenu {
                                    id: cardMenu
                                    Action {
                                        text: "Link to Local Project…"
                                        onTriggered: root.projectToLinkId = card.modelData.id
                                    }
                                    Action {
                                        text: card.modelData.pinned ? "Unpin Project" : "Pin Project"
                                        onTriggered: root.viewModel.togglePin(card.modelData.id)
                                    }
                                    MenuSeparator {}
                                    Action {
                                        text: "Open in Vercel"
                                        onTriggered: root.viewModel.openInVercel(card.modelData.name)
                                    }
                                }
                            }
                        }
                    }
                    HVEmptyState {
                        objectName: "noProjects"
                        visible: root.viewModel.showEmptyState
                        Layout.fillWidth: true
                        Layout.preferredHeight: 200
                        iconName: "triangle"
                        title: "No projects found"
                        subtitle: "This token doesn't have access to any Vercel projects."
                    }
                }

                OtherPlatformsSection {
                    objectName: "otherPlatforms"
                    visible: !Deployments.isEmpty
                    Layout.fillWidth: true
                }

                Item { Layout.preferredHeight: 24 }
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
        visible: root.selectedProjectId !== ""
        onClosed: root.selectedProjectId = ""
        contentItem: Loader {
            active: detailPopup.visible
            sourceComponent: VercelProjectDetailSheet {
                viewModel: root.viewModel.makeDetailModel(root.selectedProjectId)
                onCloseRequested: detailPopup.close()
            }
        }
    }
    Popup {
        id: selectorPopup
        objectName: "selectorSheet"
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        closePolicy: Popup.CloseOnEscape
        visible: root.showProjectSelector
        onClosed: root.showProjectSelector = false
        contentItem: Loader {
            active: selectorPopup.visible
            sourceComponent: VercelProjectSelectorSheet {
                viewModel: root.viewModel.makeSelectorModel()
                onCloseRequested: selectorPopup.close()
            }
        }
    }
    Popup {
        id: linkPopup
        objectName: "linkSheet"
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        closePolicy: Popup.CloseOnEscape
        visible: root.projectToLinkId !== ""
        onClosed: root.projectToLinkId = ""
        contentItem: Loader {
            active: linkPopup.visible
            sourceComponent: VercelProjectLinkSheet {
                viewModel: root.viewModel.makeLinkModel(root.projectToLinkId)
                onCloseRequested: linkPopup.close()
            }
        }
    }
}
