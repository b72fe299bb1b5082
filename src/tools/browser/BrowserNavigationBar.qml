import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Browser

// Back, forward, reload or stop, the address field with its security icon and
// bookmark star, and the page tools of the selected tab.
Item {
    id: root
    property BrowserTab tab
    property BookmarkService bookmarks
    property BrowserScreenModel screenModel
    property bool showingBookmarks: false
    signal addToSidebar()
    signal toggleBookmarks()
    signal startSelection(string destination)

    readonly property alias model: navigation
    readonly property var page: tab ? tab.state : null

    implicitHeight: row.implicitHeight + 16

    BrowserNavigationModel {
        id: navigation
        tab: root.tab
        bookmarks: root.bookmarks
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        Row {
            spacing: 2
            HVIconButton {
                objectName: "backButton"
                width: 28; height: 28
                symbol: "chevron.left"; symbolSize: 13
                enabled: root.page ? root.page.canGoBack : false
                onActivated: root.tab.goBack()
            }
            HVIconButton {
                objectName: "forwardButton"
                width: 28; height: 28
                symbol: "chevron.right"; symbolSize: 13
                enabled: root.page ? root.page.canGoForward : false
                onActivated: root.tab.goForward()
            }
        }
        HVIconButton {
            objectName: "reloadButton"
            width: 28; height: 28
            symbolSize: 13
            symbol: root.page && root.page.isLoading ? "xmark" : "arrow.clockwise"
            onActivated: root.page && root.page.isLoading ? root.tab.stopLoading() : root.tab.reload()
        }

        // The address field.
        Rectangle {
            objectName: "addressField"
            Layout.fillWidth: true
            implicitHeight: fieldRow.implicitHeight + 12
            radius: 8
            color: Theme.ultraThinMaterial
            border.width: navigation.isEditing ? 1.5 : 0.5
            border.color: navigation.isEditing ? Theme.alpha(Theme.hvPrimary, 0.4) : Theme.overlay(0.08)
            RowLayout {
                id: fieldRow
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 4
                HVIcon {
                    objectName: "securityIcon"
                    visible: navigation.securityIcon !== ""
                    name: navigation.securityIcon === "lock" ? "lock.fill" : "exclamationmark.triangle.fill"
                    size: 10
                    color: navigation.securityIcon === "lock" ? Theme.hvSuccess : Theme.hvWarning
                }
                TextField {
                    id: urlField
                    objectName: "urlField"
                    Layout.fillWidth: true
                    placeholderText: "Search or enter URL"
                    placeholderTextColor: Theme.tertiaryLabel
                    font: Theme.hvBody
                    color: Theme.label
                    selectByMouse: true
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 0
                    bottomPadding: 0
                    text: navigation.urlText
                    onTextEdited: navigation.urlText = text
                    onActiveFocusChanged: navigation.editingChanged(activeFocus)
                    onAccepted: navigation.submitAddress()
                    Connections {
                        target: navigation
                        function onSubmitted() { urlField.focus = false; root.forceActiveFocus() }
                    }
                }
                AbstractButton {
                    objectName: "bookmarkStar"
                    visible: navigation.hasAddress
                    implicitWidth: 18
                    implicitHeight: 18
                    onClicked: navigation.toggleBookmark()
                    HVToolTip {
                        visible: parent.hovered
                        delay: 600
                        text: navigation.isBookmarked ? "Remove bookmark" : "Bookmark this page"
                    }
                    contentItem: HVIcon {
                        name: navigation.isBookmarked ? "star.fill" : "star"
                        size: 12
                        color: navigation.isBookmarked ? Theme.hvWarning : Theme.secondaryLabel
                    }
                }
            }
        }

        // The tools.
        Row {
            spacing: 2
            HVIconButton {
                objectName: "themeButton"
                width: 28; height: 28
                symbolSize: 13
                symbol: navigation.themeSymbol
                toolTip: navigation.themeHelp
                onActivated: navigation.cycleThemeOverride()
            }
            HVIconButton {
                objectName: "screenshotButton"
                width: 28; height: 28
                symbolSize: 13
                symbol: "camera"
                toolTip: "Screenshot"
                enabled: navigation.hasAddress
                onActivated: screenshotMenu.popup(this, 0, height)
            }
            HVIconButton {
                objectName: "openExternallyButton"
                width: 28; height: 28
                symbolSize: 13
                symbol: "safari"
                enabled: navigation.hasAddress
                onActivated: navigation.openExternally()
            }
            HVIconButton {
                objectName: "copyButton"
                width: 28; height: 28
                symbolSize: 13
                symbol: "doc.on.doc"
                enabled: navigation.hasAddress
                onActivated: navigation.copyAddress()
            }
            HVIconButton {
                objectName: "pinButton"
                width: 28; height: 28
                symbolSize: 13
                symbol: "pin"
                toolTip: "Pin to sidebar"
                enabled: navigation.hasAddress
                onActivated: root.addToSidebar()
            }
            HVIconButton {
                objectName: "bookmarksButton"
                width: 28; height: 28
                symbolSize: 13
                symbol: "book"
                symbolColor: root.showingBookmarks ? Theme.hvPrimary : Theme.label
                toolTip: root.showingBookmarks ? "Hide bookmarks" : "Show bookmarks"
                onActivated: root.toggleBookmarks()
            }
        }
    }

    HVMenu {
        id: screenshotMenu
        objectName: "screenshotMenu"
        HVMenuItem { text: "Visible Area"; enabled: false }
        Action { text: "Save to file"; onTriggered: root.screenModel.captureVisible("file") }
        Action { text: "Copy to clipboard"; onTriggered: root.screenModel.captureVisible("clipboard") }
        HVMenuSeparator {}
        HVMenuItem { text: "Full Page"; enabled: false }
        Action { text: "Save to file"; onTriggered: root.screenModel.captureFullPage("file") }
        Action { text: "Copy to clipboard"; onTriggered: root.screenModel.captureFullPage("clipboard") }
        HVMenuSeparator {}
        HVMenuItem { text: "Selection"; enabled: false }
        Action { text: "Select & save"; onTriggered: root.startSelection("file") }
        Action { text: "Select & copy"; onTriggered: root.startSelection("clipboard") }
    }
}
