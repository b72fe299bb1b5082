import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Netlify

// One deploy of the feed: dot, name (or id) over branch, and the state.
RowLayout {
    id: row
    property var deploy: ({})
    readonly property NetlifyTone tone: NetlifyTone {}
    spacing: 8

    Rectangle { objectName: "rowDot"; width: 8; height: 8; radius: 4; color: row.tone.color(row.deploy.tone) }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            objectName: "rowTitle"
            Layout.fillWidth: true
            text: row.deploy.title ?? ""
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.label
            elide: Text.ElideRight
        }
        Text {
            objectName: "rowBranch"
            visible: row.deploy.hasBranch ?? false
            text: row.deploy.branch ?? ""
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
    Text {
        objectName: "rowState"
        text: row.deploy.stateText ?? ""
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: row.tone.color(row.deploy.tone)
    }
}
