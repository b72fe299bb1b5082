import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One changed file: a header that toggles, and when expanded its hunks with
// old and new line numbers. Everything drawn comes parsed from the model.
Column {
    id: root
    required property var file
    property bool isExpanded: file.expanded === true
    signal toggled()

    function paletteColor(name) { return Theme[name] }
    function kindColor(kind) {
        return kind === "added" ? Theme.hvSuccess : kind === "removed" ? Theme.hvDanger
             : kind === "hunkHeader" ? Theme.hvPrimary : Theme.label
    }
    function kindFill(kind) {
        return kind === "added" ? Theme.alpha(Theme.hvSuccess, 0.12) : kind === "removed" ? Theme.alpha(Theme.hvDanger, 0.12)
             : kind === "hunkHeader" ? Theme.alpha(Theme.hvPrimary, 0.06) : "transparent"
    }

    AbstractButton {
        objectName: "fileHeader"
        width: root.width
        implicitHeight: header.implicitHeight + 20
        onClicked: root.toggled()
        contentItem: Item {
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                HVIcon {
                    Layout.preferredWidth: 12
                    name: root.isExpanded ? "chevron.down" : "chevron.right"
                    size: 10
                    color: Theme.secondaryLabel
                }
                Rectangle {
                    objectName: "statusBadge"
                    readonly property color tint: root.paletteColor(root.file.statusColor)
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    radius: 3
                    color: Theme.alpha(tint, 0.15)
                    Text {
                        anchors.centerIn: parent
                        text: root.file.badge
                        textFormat: Text.PlainText
                        font: Theme.font(11, Font.DemiBold)
                        color: parent.tint
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.file.filename
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font: Theme.hvMonoCaption
                    color: Theme.label
                }
                Row {
                    visible: root.file.hasPatch
                    spacing: 4
                    Text { text: "+" + root.file.additions; font: Theme.hvCaption; color: Theme.hvSuccess }
                    Text { text: "-" + root.file.deletions; font: Theme.hvCaption; color: Theme.hvDanger }
                }
                Text {
                    visible: !root.file.hasPatch
                    text: "Binary"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
    }
    Rectangle {
        objectName: "binaryNote"
        visible: root.isExpanded && !root.file.hasPatch
        width: root.width
        height: visible ? binaryText.implicitHeight + 24 : 0
        color: Theme.alpha(Theme.label, 0.02)
        Text {
            id: binaryText
            x: 12
            y: 12
            text: "Binary file — diff not available."
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
    Rectangle {
        objectName: "diffBody"
        visible: root.isExpanded && root.file.hunks.length > 0
        width: root.width
        height: visible ? hunks.implicitHeight : 0
        color: Theme.alpha(Theme.label, 0.02)
        Column {
            id: hunks
            width: parent.width
            Repeater {
                model: root.isExpanded ? root.file.hunks : []
                Column {
                    required property var modelData
                    width: hunks.width
                    Rectangle {
                        width: parent.width
                        height: hunkText.implicitHeight + 8
                        color: Theme.alpha(Theme.hvPrimary, 0.06)
                        Text {
                            id: hunkText
                            x: 12
                            y: 4
                            text: parent.parent.modelData.header
                            textFormat: Text.PlainText
                            font: Theme.hvMonoCaption
                            color: Theme.hvPrimary
                        }
                    }
                    Repeater {
                        model: modelData.lines
                        Rectangle {
                            required property var modelData
                            width: hunks.width
                            height: lineText.implicitHeight + 2
                            color: root.kindFill(modelData.kind)
                            Row {
                                y: 1
                                Text { width: 36; horizontalAlignment: Text.AlignRight; text: modelData.left; font: Theme.hvMonoCaption; color: Theme.tertiaryLabel }
                                Item { width: 4; height: 1 }
                                Text { width: 36; horizontalAlignment: Text.AlignRight; text: modelData.right; font: Theme.hvMonoCaption; color: Theme.tertiaryLabel }
                                Item { width: 4; height: 1 }
                                Text { width: 14; horizontalAlignment: Text.AlignHCenter; text: modelData.sigil; font: Theme.hvMonoCaption; color: root.kindColor(modelData.kind) }
                                Text {
                                    id: lineText
                                    width: hunks.width - 94
                                    text: modelData.content
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Theme.hvMonoCaption
                                    color: root.kindColor(modelData.kind)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
