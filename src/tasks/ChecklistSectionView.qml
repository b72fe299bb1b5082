import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// A local task's checklist in the detail panel: count, progress bar, rows
// that toggle and delete, and the add field.
ColumnLayout {
    id: root
    required property var section
    // The panel's model can go before this view does (a delete closes the panel).
    readonly property bool live: section !== null
    spacing: 8

    Component.onCompleted: root.section.startLoad()

    RowLayout {
        Layout.fillWidth: true
        HVIcon { name: "checklist"; size: 14; color: Theme.label }
        Text { text: "Checklist"; font: Theme.hvHeadline; color: Theme.label }
        Item { Layout.fillWidth: true }
        Text {
            visible: (root.live ? root.section.total : 0) > 0
            text: (root.live ? root.section.doneCount : 0) + "/" + (root.live ? root.section.total : 0)
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }

    Rectangle {
        id: track
        Layout.fillWidth: true
        visible: (root.live ? root.section.total : 0) > 0
        height: 4
        radius: 2
        color: Theme.alpha(Theme.secondaryLabel, 0.2)
        Rectangle {
            height: parent.height
            radius: 2
            color: Theme.hvSuccess
            width: track.width * (root.live ? root.section.doneCount : 0) / Math.max((root.live ? root.section.total : 0), 1)
        }
    }

    Repeater {
        model: root.live ? root.section.items : []
        RowLayout {
            id: row
            required property var modelData
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            spacing: 8
            HVIconButton {
                symbol: row.modelData.isDone ? "checkmark.square.fill" : "square"
                symbolSize: 14
                symbolColor: row.modelData.isDone ? Theme.hvSuccess : Theme.secondaryLabel
                onClicked: root.section.toggle(row.modelData.id)
            }
            Text {
                Layout.fillWidth: true
                text: row.modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.hvBody.family
                font.pixelSize: Theme.hvBody.pixelSize
                font.strikeout: row.modelData.isDone
                color: row.modelData.isDone ? Theme.secondaryLabel : Theme.label
            }
            HVIconButton {
                opacity: 0.6
                symbol: "xmark"
                symbolSize: 10
                symbolColor: Theme.secondaryLabel
                onClicked: root.section.deleteItem(row.modelData.id)
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        HVTextField {
            id: field
            Layout.fillWidth: true
            placeholderText: "Add item…"
            text: root.live ? root.section.newItemText : ""
            onTextEdited: root.section.newItemText = text
            onSubmitted: root.section.addItem()
        }
        HVIconButton {
            symbol: "plus.circle.fill"
            symbolSize: 16
            symbolColor: Theme.hvPrimary
            enabled: (root.live && root.section.canAdd)
            opacity: enabled ? 1 : 0.4
            onClicked: root.section.addItem()
        }
    }
}
