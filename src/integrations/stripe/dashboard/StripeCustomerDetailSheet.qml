import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One customer found by the actions widget, read-only. `content` is the map
// the actions model builds (title, subtitle, badge, cells, url).
Popup {
    id: root
    property var content: ({})
    signal openInStripe()
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 480
    height: 300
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
            badgeTone: root.content.badgeTone ?? "hvDanger"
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
                StripeDetailGrid {
                    Layout.fillWidth: true
                    Layout.margins: 16
                    cells: root.content.cells ?? []
                }
                Rectangle { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
                HVButton {
                    Layout.leftMargin: 16
                    Layout.bottomMargin: 16
                    title: "View in Stripe Dashboard"
                    iconName: "safari"
                    variant: "secondary"
                    onActivated: root.openInStripe()
                }
            }
        }
    }
}
