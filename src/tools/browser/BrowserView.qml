import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell
import Pellory.Browser

// The browser section: the tab strip, the selected tab's navigation bar and
// loading bar, and its page (or the new-tab page, or the error page), with the
// bookmarks panel and the region-selection overlay on demand.
Rectangle {
    id: root
    property var appState
    property BrowserScreenModel screenModel: sharedModel
    // View state, fresh each time the section is shown.
    property bool showAddToSidebar: false
    property bool showBookmarks: false
    property string selectionDestination: ""

    readonly property BrowserViewModel browser: screenModel ? screenModel.browser : null
    readonly property BrowserTab tab: browser ? browser.selectedTab : null
    readonly property var page: tab ? tab.state : null

    color: Theme.hvBackground

    BrowserScreenModel { id: sharedModel }
    Component.onCompleted: if (screenModel) screenModel.appear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BrowserTabBar {
            objectName: "tabBar"
            Layout.fillWidth: true
            tabs: root.browser ? root.browser.tabs : []
            selectedTabID: root.browser ? root.browser.selectedTabID : ""
            onSelect: function(id) { root.browser.selectedTabID = id }
            onClose: function(id) { root.browser.closeTab(id) }
            onNewTab: root.browser.newTab()
            onCopyAddress: function(tab) { root.screenModel.copyTabAddress(tab) }
            onOpenExternally: function(tab) { root.screenModel.openTabExternally(tab) }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        BrowserNavigationBar {
            objectName: "navigationBar"
            visible: root.tab !== null
            Layout.fillWidth: true
            tab: root.tab
            bookmarks: root.screenModel ? root.screenModel.bookmarks : null
            screenModel: root.screenModel
            showingBookmarks: root.showBookmarks
            onAddToSidebar: root.showAddToSidebar = true
            onToggleBookmarks: root.showBookmarks = !root.showBookmarks
            onStartSelection: function(destination) { root.selectionDestination = destination }
        }

        // The loading bar, or a faint divider.
        Item {
            visible: root.tab !== null
            Layout.fillWidth: true
            Layout.preferredHeight: root.page && root.page.isLoading ? 2 : 1
            Rectangle {
                objectName: "loadingBar"
                visible: root.page ? root.page.isLoading : false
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

        RowLayout {
            visible: root.tab !== null
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                id: pageArea
                objectName: "pageArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                BrowserNewTabView {
                    objectName: "newTabPage"
                    anchors.fill: parent
                    visible: root.tab ? root.tab.isBlank : false
                }

                ColumnLayout {
                    objectName: "errorPage"
                    anchors.fill: parent
                    visible: root.tab !== null && !root.tab.isBlank && root.page.hasError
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
                        onActivated: root.tab.reload()
                    }
                    Item { Layout.fillHeight: true }
                }

                // Hosts the selected tab's own page; other tabs keep theirs alive.
                Item {
                    id: pageHost
                    objectName: "pageHost"
                    anchors.fill: parent
                    visible: root.tab !== null && !root.tab.isBlank && !root.page.hasError
                    property Item hosted: null
                    property Item webItem: root.tab ? root.tab.webItem : null
                    onWebItemChanged: attach()
                    onWidthChanged: attach()
                    onHeightChanged: attach()
                    Component.onCompleted: attach()
                    Component.onDestruction: if (hosted) hosted.parent = null
                    function attach() {
                        if (hosted && hosted !== webItem)
                            hosted.parent = null
                        hosted = webItem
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

                Loader {
                    objectName: "selectionOverlay"
                    anchors.fill: parent
                    active: root.selectionDestination !== ""
                    sourceComponent: ScreenshotSelectionOverlay {
                        screenModel: root.screenModel
                        destination: root.selectionDestination
                        onDone: root.selectionDestination = ""
                    }
                }
            }

            Item {
                objectName: "bookmarksPanel"
                Layout.fillHeight: true
                Layout.preferredWidth: root.showBookmarks ? 261 : 0
                Behavior on Layout.preferredWidth { SpringAnimation { spring: 4; damping: 0.85; epsilon: 0.5 } }
                clip: true
                opacity: root.showBookmarks ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                visible: opacity > 0 || Layout.preferredWidth > 0
                RowLayout {
                    width: 261
                    height: parent.height
                    spacing: 0
                    HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.15 }
                    BookmarksPanelView {
                        Layout.preferredWidth: 260
                        Layout.fillHeight: true
                        screenModel: root.screenModel
                        onNavigate: function(urlString) { root.screenModel.openBookmark(urlString) }
                    }
                }
            }
        }

        // No tab to show.
        ColumnLayout {
            objectName: "noTabs"
            visible: root.tab === null && root.browser !== null
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16
            Item { Layout.fillHeight: true }
            HVEmptyState {
                Layout.alignment: Qt.AlignHCenter
                iconName: "globe"
                title: "No Tabs Open"
                subtitle: "Open a new tab to start browsing"
            }
            HVButton {
                Layout.alignment: Qt.AlignHCenter
                title: "New Tab"
                iconName: "plus"
                variant: "primary"
                onActivated: root.browser.newTab()
            }
            Item { Layout.fillHeight: true }
        }
    }

    // Pinning the page to the sidebar.
    Popup {
        id: addSheet
        objectName: "addToSidebarSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.showAddToSidebar
        onClosed: root.showAddToSidebar = false
        background: null
        contentItem: Loader {
            active: addSheet.visible && root.tab !== null && root.tab.state.hasCurrentURL && root.appState !== undefined
            sourceComponent: CustomItemEditorSheet {
                viewModel: CustomItemEditorModel {
                    state: root.appState
                    mode: "add"
                    initialName: root.screenModel.sidebarName(root.tab)
                    initialURL: root.screenModel.sidebarURL(root.tab)
                }
                onClosed: addSheet.close()
            }
        }
    }
}
