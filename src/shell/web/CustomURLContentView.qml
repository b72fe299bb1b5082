import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The page of one custom web item: a slim toolbar over the live page, which
// comes from the web-view cache and outlives this view.
Rectangle {
    id: root
    property CustomURLContentModel viewModel
    property bool showDeleteConfirmation: false

    color: Theme.hvBackground
    Component.onCompleted: if (viewModel) viewModel.appear()
    Component.onDestruction: if (viewModel) viewModel.disappear()

    readonly property var page: viewModel ? viewModel.page : null

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Toolbar
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: toolbar.implicitHeight + 16
            color: Theme.ultraThinMaterial
            RowLayout {
                id: toolbar
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8

                Rectangle {
                    objectName: "colorDot"
                    visible: root.viewModel && root.viewModel.hasColorDot
                    width: 8
                    height: 8
                    radius: 4
                    color: root.viewModel ? root.viewModel.colorDot : "transparent"
                }
                Text {
                    objectName: "itemName"
                    text: root.viewModel ? root.viewModel.name : ""
                    textFormat: Text.PlainText
                    font: Theme.hvHeadline
                    color: Theme.label
                    elide: Text.ElideRight
                    Layout.maximumWidth: 260
                }
                Rectangle {
                    objectName: "serverStatus"
                    visible: root.viewModel && root.viewModel.isLocalhost
                    width: 6
                    height: 6
                    radius: 3
                    color: !root.viewModel ? "transparent"
                         : root.viewModel.localhostStatus === "running" ? Theme.hvSuccess
                         : root.viewModel.localhostStatus === "unreachable" ? Theme.alpha(Theme.hvDanger, 0.5)
                         : Theme.alpha(Theme.secondaryLabel, 0.3)
                    HoverHandler { id: statusHover }
                    HVToolTip {
                        visible: statusHover.hovered
                        text: root.viewModel ? root.viewModel.localhostTooltip : ""
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "displayURL"
                    text: root.viewModel ? root.viewModel.displayURL : ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                    elide: Text.ElideMiddle
                    Layout.maximumWidth: 360
                }
                Row {
                    spacing: 2
                    HVIconButton {
                        objectName: "themeButton"
                        symbol: root.viewModel ? root.viewModel.themeSymbol : "circle.lefthalf.filled"
                        toolTip: root.viewModel ? root.viewModel.themeTooltip : ""
                        onActivated: root.viewModel.cycleTheme()
                    }
                    HVIconButton {
                        objectName: "backButton"
                        symbol: "chevron.left"
                        enabled: root.page ? root.page.canGoBack : false
                        onActivated: root.viewModel.goBack()
                    }
                    HVIconButton {
                        objectName: "forwardButton"
                        symbol: "chevron.right"
                        enabled: root.page ? root.page.canGoForward : false
                        onActivated: root.viewModel.goForward()
                    }
                    HVIconButton {
                        objectName: "reloadButton"
                        symbol: "arrow.clockwise"
                        enabled: root.viewModel ? root.viewModel.addressParses : false
                        onActivated: root.viewModel.loadItemURL()
                    }
                    HVIconButton {
                        objectName: "openButton"
                        symbol: "safari"
                        enabled: root.viewModel ? root.viewModel.addressParses : false
                        onActivated: root.viewModel.openInBrowser()
                    }
                    HVDivider {
                        vertical: true
                        height: 14
                        anchors.verticalCenter: parent.verticalCenter
                        strength: 0.3
                    }
                    HVIconButton {
                        objectName: "removeButton"
                        symbol: "trash"
                        onActivated: root.showDeleteConfirmation = true
                    }
                }
            }
        }

        // Progress strip, or a faint divider.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: root.page && root.page.isLoading ? 2 : 1
            Rectangle {
                objectName: "progressBar"
                visible: root.page && root.page.isLoading
                height: 2
                width: parent.width * (root.page ? root.page.estimatedProgress : 0)
                color: Theme.hvPrimary
                Behavior on width { NumberAnimation { duration: 200 } }
            }
            HVDivider {
                visible: !(root.page && root.page.isLoading)
                width: parent.width
                strength: 0.1
            }
        }

        // The page, or the error panel.
        Item {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: pageHost
                objectName: "pageHost"
                anchors.fill: parent
                visible: !(root.page && root.page.hasError)
                property Item webItem: root.viewModel ? root.viewModel.webItem : null
                onWebItemChanged: attach()
                Component.onCompleted: attach()
                onWidthChanged: attach()
                onHeightChanged: attach()
                function attach() {
                    if (!webItem)
                        return
                    webItem.parent = pageHost
                    webItem.x = 0
                    webItem.y = 0
                    webItem.width = pageHost.width
                    webItem.height = pageHost.height
                    webItem.visible = true
                }
            }

            ColumnLayout {
                objectName: "errorPanel"
                anchors.fill: parent
                visible: root.page && root.page.hasError
                spacing: 16
                Item { Layout.fillHeight: true }
                HVIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "wifi.exclamationmark"
                    size: 40
                    color: Theme.secondaryLabel
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Failed to Load"
                    font: Theme.hvHeadline
                    color: Theme.label
                }
                Text {
                    objectName: "errorText"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 400
                    text: root.page ? root.page.error : ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                HVButton {
                    objectName: "tryAgain"
                    Layout.alignment: Qt.AlignHCenter
                    title: "Try Again"
                    iconName: "arrow.clockwise"
                    variant: "secondary"
                    onActivated: root.viewModel.loadItemURL()
                }
                Item { Layout.fillHeight: true }
            }
        }
    }

    // The remove confirmation.
    Rectangle {
        objectName: "removeAlert"
        anchors.fill: parent
        visible: root.showDeleteConfirmation
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: 320
            implicitHeight: alertColumn.implicitHeight + 40
            radius: 12
            color: Theme.sheetBackground
            border.width: 0.5
            border.color: Theme.overlay(0.15)
            ColumnLayout {
                id: alertColumn
                anchors.fill: parent
                anchors.margins: 20
                spacing: 10
                Text {
                    Layout.fillWidth: true
                    text: root.viewModel ? root.viewModel.removeTitle : ""
                    textFormat: Text.PlainText
                    font: Theme.hvHeadline
                    color: Theme.label
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: "This will remove the item from your sidebar. You can always add it again later."
                    font: Theme.hvCallout
                    color: Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Item { Layout.fillWidth: true }
                    HVButton {
                        title: "Cancel"
                        variant: "ghost"
                        onActivated: root.showDeleteConfirmation = false
                    }
                    HVButton {
                        objectName: "confirmRemove"
                        title: "Remove"
                        variant: "destructive"
                        onActivated: {
                            root.showDeleteConfirmation = false
                            root.viewModel.removeItem()
                        }
                    }
                }
            }
        }
    }
}
