import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The frame of a modal sheet: a rounded panel with header, scrolling body and
// footer separated by faint dividers.
Rectangle {
    id: root
    property string title
    property alias body: bodyColumn.data
    property alias footer: footerRow.data
    signal closeClicked()

    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            Text {
                objectName: "sheetTitle"
                text: root.title
                font: Theme.hvTitle
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            HVIconButton {
                objectName: "closeButton"
                symbol: "xmark.circle.fill"
                symbolSize: 18
                symbolColor: Theme.tertiaryLabel
                implicitWidth: 28
                implicitHeight: 28
                onActivated: root.closeClicked()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }
        Flickable {
            id: scroller
            objectName: "sheetBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: bodyColumn.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            ColumnLayout {
                id: bodyColumn
                x: 24
                y: 24
                width: scroller.width - 48
                spacing: 16
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }
        RowLayout {
            id: footerRow
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 10
        }
    }
}
