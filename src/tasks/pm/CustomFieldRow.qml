import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One custom field edited in place: its name (stored on Return), the
// "Card" switch (stored on every change), its options and delete.
Rectangle {
    id: root
    // {id, name, typeName, typeSymbol, hasOptions, optionsText, showOnCard}
    property var field: ({})
    signal nameEdited(string name)
    signal showOnCardEdited(bool value)
    signal saveRequested()
    signal deleteRequested()

    implicitHeight: row.implicitHeight + 24
    radius: 8
    color: Theme.ultraThinMaterial

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Item {
            implicitWidth: 20
            implicitHeight: 16
            HVIcon { anchors.centerIn: parent; name: root.field.typeSymbol || "textformat"; size: 12; color: Theme.hvPrimary }
        }
        ColumnLayout {
            spacing: 2
            Layout.maximumWidth: 160
            HVTextField {
                objectName: "nameField"
                Layout.fillWidth: true
                placeholderText: "Field name"
                text: root.field.name || ""
                onTextEdited: root.nameEdited(text)
                onSubmitted: root.saveRequested()
            }
            Text { objectName: "typeName"; text: root.field.typeName || ""; font: Theme.font(10); color: Theme.tertiaryLabel }
        }
        HVSwitch {
            objectName: "cardSwitch"
            label: "Card"
            scale: 0.7
            checked: root.field.showOnCard === true
            onToggled: root.showOnCardEdited(checked)
        }
        Text {
            objectName: "options"
            visible: root.field.hasOptions === true
            Layout.maximumWidth: 120
            text: root.field.optionsText || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Item { Layout.fillWidth: true }
        HVIconButton {
            objectName: "deleteButton"
            symbol: "trash"
            symbolColor: Theme.hvDanger
            onClicked: root.deleteRequested()
        }
    }
}
