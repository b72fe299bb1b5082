import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Browser

// The side panel listing the bookmarks, oldest first. A click opens one in
// the current tab; the context menu opens, copies, hands out or deletes it.
Rectangle {
    id: root
    property BrowserScreenModel screenModel
    readonly property BookmarkService store: screenModel ? screenModel.bookmarks : null
    signal navigate(string urlString)

    implicitWidth: 260
    color: Theme.ultraThinMaterial

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            HVIcon { name: "book.fill"; size: 13; color: Theme.hvPrimary }
            Text {
                text: "Bookmarks"
                font: Theme.hvHeadline
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "bookmarkCount"
                text: root.store ? root.store.count : 0
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }

        ListView {
            id: list
            objectName: "bookmarkList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.store && root.store.count > 0
            clip: true
            spacing: 1
            topMargin: 4
            bottomMargin: 4
            model: root.store
            ScrollBar.vertical: ScrollBar {}
            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: 250; easing.type: Easing.OutCubic }
            }
            removeDisplaced: Transition {
                NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutCubic }
            }
            delegate: Item {
                id: row
                required property string bookmarkId
                required property string title
                required property string urlString
                required property string addressLine
                width: list.width
                height: texts.implicitHeight + 16
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: function(mouse) {
                        if (mouse.button === Qt.RightButton)
                            rowMenu.popup()
                        else
                            root.navigate(row.urlString)
                    }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 8
                    HVIcon {
                        Layout.preferredWidth: 14
                        name: "star.fill"
                        size: 10
                        color: Theme.hvWarning
                    }
                    ColumnLayout {
                        id: texts
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            objectName: "bookmarkTitle"
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            font: Theme.font(12, Font.Medium)
                            color: Theme.label
                            elide: Text.ElideRight
                            // An empty title keeps its line.
                            Layout.minimumHeight: fontMetrics.height
                            FontMetrics { id: fontMetrics; font: Theme.font(12, Font.Medium) }
                        }
                        Text {
                            objectName: "bookmarkAddress"
                            Layout.fillWidth: true
                            text: row.addressLine
                            textFormat: Text.PlainText
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                            elide: Text.ElideRight
                        }
                    }
                }
                HVMenu {
                    id: rowMenu
                    Action { text: "Open in New Tab"; onTriggered: root.screenModel.openBookmarkInNewTab(row.urlString) }
                    Action { text: "Copy URL"; onTriggered: root.screenModel.copyText(row.urlString) }
                    Action { text: "Open in Default Browser"; onTriggered: root.screenModel.openBookmarkExternally(row.urlString) }
                    HVMenuSeparator {}
                    Action { text: "Delete"; onTriggered: root.store.remove(row.bookmarkId) }
                }
            }
        }

        ColumnLayout {
            objectName: "bookmarksEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 12
            visible: !list.visible
            spacing: 12
            Item { Layout.fillHeight: true }
            HVIcon { Layout.alignment: Qt.AlignHCenter; name: "star"; size: 28; color: Theme.tertiaryLabel }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "No bookmarks yet"
                font.family: Theme.hvSubheadline.family
                font.pixelSize: Theme.hvSubheadline.pixelSize
                font.weight: Font.Medium
                color: Theme.secondaryLabel
            }
            Text {
                Layout.fillWidth: true
                text: "Click the star in the URL bar to save pages here"
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Item { Layout.fillHeight: true }
        }
    }
}
