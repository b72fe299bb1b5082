import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A found charge in brief: its id, amount and status. `charge` is the map
// the actions model gives ({id, amount, status}).
Popup {
    id: root
    property var charge: ({})
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 360
    padding: 16
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 10
        Text { text: "Charge"; font: Theme.hvHeadline; color: Theme.label }
        Text { objectName: "chargeId"; text: root.charge.id ?? ""; textFormat: Text.PlainText; font: Theme.hvMonoCaption; color: Theme.secondaryLabel }
        Text { objectName: "chargeAmount"; text: root.charge.amount ?? ""; textFormat: Text.PlainText; font: Theme.font(20, Font.Bold); color: Theme.label }
        Text { objectName: "chargeStatus"; text: root.charge.status ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        RowLayout {
            Item { Layout.fillWidth: true }
            HVButton { title: "Close"; variant: "ghost"; onActivated: root.close() }
        }
    }
}
