import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One invoice found by the actions widget, read-only. `content` is the map
// the actions model builds (title, subtitle, badge, amounts, cells, url).
Popup {
    id: root
    property var content: ({})
    signal openInvoice()
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 520
    height: 420
    padding: 0
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        StripeSheetHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            title: root.content.title ?? ""
            subtitle: root.content.subtitle ?? ""
            badge: root.content.badge ?? ""
            badgeTone: root.content.badgeTone ?? "secondary"
            onCloseRequested: root.close()
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.15) }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: parent.width
                spacing: 16
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 16
                    spacing: 12
                    Repeater {
                        model: root.content.amounts ?? []
                        Rectangle {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            implicitHeight: box.implicitHeight + 16
                            radius: 8
                            color: Theme.alpha(Theme.secondaryLabel, 0.05)
                            ColumnLayout {
                                id: box
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.margins: 8
                                spacing: 2
                                Text { text: modelData.text; textFormat: Text.PlainText; font: Theme.font(20, Font.Bold); color: Theme.label }
                                Text { text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
                StripeDetailGrid {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    cells: root.content.cells ?? []
                }
                Rectangle {
                    visible: (root.content.url ?? "").length > 0
                    Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16
                    implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1)
                }
                HVButton {
                    objectName: "viewInvoice"
                    visible: (root.content.url ?? "").length > 0
                    Layout.leftMargin: 16
                    Layout.bottomMargin: 16
                    title: "View Invoice"
                    iconName: "doc.text"
                    variant: "secondary"
                    onActivated: root.openInvoice()
                }
            }
        }
    }
}
