import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The clickable header of one file of a diff.
Item {
    id: root
    property var fileDiff: ({})
    property bool isExpanded: false
    property var onToggle: null

    readonly property var statusSymbol: ({
        added: ["plus.circle.fill", Theme.hvSuccess], deleted: ["minus.circle.fill", Theme.hvDanger],
        modified: ["pencil.circle.fill", Theme.hvPrimary], renamed: ["arrow.right.circle.fill", Theme.hvWarning],
        copied: ["doc.on.doc.fill", Theme.hvWarning] })[fileDiff.status] || ["questionmark.circle", Theme.secondaryLabel]

    implicitWidth: 500
    implicitHeight: row.implicitHeight + 16

    MouseArea {
        objectName: "toggleArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.onToggle) root.onToggle()
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        HVIcon { objectName: "statusIcon"; name: root.statusSymbol[0]; size: 13; color: root.statusSymbol[1] }
        Text {
            objectName: "path"
            Layout.fillWidth: true
            text: root.fileDiff.path || ""
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font: Theme.hvMonoCaption; color: Theme.label
        }
        RowLayout {
            spacing: 4
            Text { objectName: "additions"; text: "+" + (root.fileDiff.additions || 0); font: Theme.hvCaption; color: Theme.hvSuccess }
            Text { objectName: "deletions"; text: "-" + (root.fileDiff.deletions || 0); font: Theme.hvCaption; color: Theme.hvDanger }
        }
        HVIcon {
            objectName: "chevron"
            Layout.preferredWidth: 12
            name: root.isExpanded ? "chevron.down" : "chevron.right"
            size: 10; font.weight: Font.DemiBold; color: Theme.secondaryLabel
        }
    }
}
