import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The sheet of one Stripe record: its title and id beside a status pill and
// "Close", a row of amount tiles, two columns of label-over-value cells, and
// a button to the record's page when it has one. `content` is the map the
// card's model builds (title, id, status, tone, amounts, cells, url).
Popup {
    id: root
    property var content: ({})
    property string buttonTitle
    property string buttonIcon
    // How many lines a cell's value may take.
    property int valueLines: 1
    readonly property bool hasButton: (content.url ?? "").length > 0
    signal closeRequested()
    signal buttonActivated()

    function colourOf(name) { return name === "secondary" || !name ? Theme.secondaryLabel : Theme[name] }

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: 520
    height: 420
    padding: 0
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "sheetTitle"
                    Layout.fillWidth: true
                    text: root.content.title ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.font(15, Font.DemiBold)
                    color: Theme.label
                }
                Text {
                    objectName: "sheetId"
                    text: root.content.id ?? ""
                    textFormat: Text.PlainText
                    font: Theme.monoFont(10)
                    color: Theme.tertiaryLabel
                }
            }
            Rectangle {
                implicitWidth: pill.implicitWidth + 16
                implicitHeight: pill.implicitHeight + 8
                radius: height / 2
                color: Theme.alpha(root.colourOf(root.content.tone), 0.15)
                Text {
                    id: pill
                    objectName: "sheetStatus"
                    anchors.centerIn: parent
                    text: root.content.status ?? ""
                    textFormat: Text.PlainText
                    font: Theme.font(12, Font.DemiBold)
                    color: root.colourOf(root.content.tone)
                }
            }
            Text {
                objectName: "close"
                text: "Close"
                font: Theme.hvBody
                color: Theme.secondaryLabel
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.closeRequested()
                }
            }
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
                    objectName: "amountTiles"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 16
                    spacing: 16
                    Repeater {
                        model: root.content.amounts ?? []
                        Rectangle {
                            required property var modelData
                            objectName: "tile"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            Layout.fillHeight: true
                            implicitHeight: tile.implicitHeight + 16
                            radius: 8
                            color: Theme.alpha(Theme.secondaryLabel, 0.05)
                            ColumnLayout {
                                id: tile
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.margins: 8
                                spacing: 2
                                Text {
                                    objectName: "tileValue"
                                    text: modelData.text
                                    textFormat: Text.PlainText
                                    font: Theme.font(20, Font.Bold)
                                    color: Theme.label
                                }
                                Text { objectName: "tileLabel"; text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
                GridLayout {
                    objectName: "sheetCells"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.bottomMargin: root.hasButton ? 0 : 16
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 12
                    Repeater {
                        model: root.content.cells ?? []
                        ColumnLayout {
                            required property var modelData
                            objectName: "cell"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                            spacing: 2
                            Text { objectName: "cellLabel"; text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            Text {
                                objectName: "cellValue"
                                Layout.fillWidth: true
                                text: modelData.value
                                textFormat: Text.PlainText
                                font: Theme.hvBody
                                color: Theme.label
                                wrapMode: root.valueLines > 1 ? Text.Wrap : Text.NoWrap
                                maximumLineCount: root.valueLines
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
                Rectangle {
                    visible: root.hasButton
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: 1
                    color: Theme.alpha(Theme.label, 0.1)
                }
                HVButton {
                    objectName: "openButton"
                    visible: root.hasButton
                    Layout.leftMargin: 16
                    Layout.bottomMargin: 16
                    title: root.buttonTitle
                    iconName: root.buttonIcon
                    variant: "secondary"
                    onActivated: root.buttonActivated()
                }
            }
        }
    }
}
