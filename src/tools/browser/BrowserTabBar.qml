import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Browser

// The strip of tabs: a tab per page with its status icon, title and close
// button, then the new-tab button. It scrolls sideways instead of shrinking tabs.
Rectangle {
    id: root
    property var tabs: []
    property string selectedTabID
    signal select(string id)
    signal close(string id)
    signal newTab()
    signal copyAddress(var tab)
    signal openExternally(var tab)

    implicitHeight: 36
    color: Theme.ultraThinMaterial

    Flickable {
        anchors.fill: parent
        contentWidth: strip.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: strip
            objectName: "tabStrip"
            x: 8
            height: root.height
            Repeater {
                model: root.tabs
                delegate: Item {
                    id: tabItem
                    required property var modelData
                    readonly property var tab: modelData
                    readonly property bool selected: tab.id === root.selectedTabID
                    objectName: "tab-" + tab.id
                    width: label.implicitWidth + 16
                    height: root.height

                    Rectangle {
                        anchors.fill: parent
                        anchors.topMargin: (root.height - label.implicitHeight - 8) / 2
                        anchors.bottomMargin: anchors.topMargin
                        radius: 6
                        color: tabItem.selected ? Theme.alpha(Theme.hvPrimary, 0.1) : "transparent"
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onClicked: function(mouse) {
                            if (mouse.button === Qt.RightButton)
                                (tabItem.tab.state.hasCurrentURL ? fullMenu : closeOnlyMenu).popup()
                            else
                                root.select(tabItem.tab.id)
                        }
                    }
                    RowLayout {
                        id: label
                        anchors.centerIn: parent
                        spacing: 4
                        Item {
                            Layout.preferredWidth: 12
                            Layout.preferredHeight: 12
                            HVSpinner {
                                objectName: "tabSpinner"
                                anchors.centerIn: parent
                                width: 10
                                height: 10
                                visible: tabItem.tab.state.isLoading
                            }
                            HVIcon {
                                objectName: "tabStatusIcon"
                                anchors.centerIn: parent
                                visible: !tabItem.tab.state.isLoading
                                name: tabItem.tab.state.isSecure ? "lock.fill" : "globe"
                                size: 9
                                color: tabItem.selected ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                        }
                        Text {
                            objectName: "tabTitle"
                            Layout.maximumWidth: 150
                            text: tabItem.tab.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(11, tabItem.selected ? Font.Medium : Font.Normal)
                            color: tabItem.selected ? Theme.label : Theme.secondaryLabel
                        }
                        HVIconButton {
                            objectName: "tabClose"
                            visible: root.tabs.length >= 2
                            Layout.preferredWidth: 14
                            Layout.preferredHeight: 14
                            symbol: "xmark"
                            symbolSize: 8
                            symbolColor: Theme.tertiaryLabel
                            onActivated: root.close(tabItem.tab.id)
                        }
                    }
                    HVMenu {
                        id: closeOnlyMenu
                        Action {
                            text: "Close Tab"
                            enabled: root.tabs.length >= 2
                            onTriggered: root.close(tabItem.tab.id)
                        }
                    }
                    HVMenu {
                        id: fullMenu
                        Action {
                            text: "Close Tab"
                            enabled: root.tabs.length >= 2
                            onTriggered: root.close(tabItem.tab.id)
                        }
                        HVMenuSeparator {}
                        Action {
                            text: "Copy URL"
                            onTriggered: root.copyAddress(tabItem.tab)
                        }
                        Action {
                            text: "Open in Default Browser"
                            onTriggered: root.openExternally(tabItem.tab)
                        }
                    }
                }
            }
            HVIconButton {
                objectName: "newTabButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                symbol: "plus"
                symbolSize: 11
                symbolColor: Theme.secondaryLabel
                toolTip: "New Tab"
                onActivated: root.newTab()
            }
        }
    }
}
