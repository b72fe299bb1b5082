import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Tasks

// The context menu of a card or list row.
HVMenu {
    id: root
    property var issue: ({})
    property var viewModel: null
    // The card the menu belongs to, for "Send to Batch Dispatcher".
    property var card: null
    readonly property string nextColumn: viewModel && issue.column ? viewModel.nextColumnId(issue.column) : ""
    readonly property string previousColumn: viewModel && issue.column ? viewModel.previousColumnId(issue.column) : ""
    readonly property bool isLocal: issue.source === "local"

    HVMenuItem { text: "Move Forward"; visible: root.nextColumn !== ""; height: visible ? implicitHeight : 0
        onTriggered: root.viewModel.moveIssueTo(root.issue.id, root.nextColumn) }
    HVMenuItem { text: "Move Back"; visible: root.previousColumn !== ""; height: visible ? implicitHeight : 0
        onTriggered: root.viewModel.moveIssueTo(root.issue.id, root.previousColumn) }
    HVMenuSeparator {}
    HVMenuItem { text: "Open Details"; onTriggered: root.viewModel.select(root.issue.id) }
    HVMenuItem { text: "Copy Title"; onTriggered: root.viewModel.copyTitle(root.issue.id) }
    HVMenuItem { text: "Open in Browser"; visible: !!root.issue.url; height: visible ? implicitHeight : 0
        onTriggered: root.viewModel.openInBrowser(root.issue.id) }
    HVMenuItem { text: "Send to Batch Dispatcher"; visible: root.isLocal && root.card !== null; height: visible ? implicitHeight : 0
        onTriggered: root.card.sendToBatch() }
    HVMenuSeparator { visible: root.isLocal; height: visible ? implicitHeight : 0 }
    HVMenuItem { text: "Delete Task"; visible: root.isLocal; height: visible ? implicitHeight : 0
        onTriggered: root.viewModel.deleteTask(root.issue.id) }
}
