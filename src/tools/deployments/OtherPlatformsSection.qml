import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Deployments

// The radar's tracked deployments: title with the health summary, one card
// per entry, and the question before an entry stops being monitored.
ColumnLayout {
    id: root
    spacing: 12
    property var pendingRemoval: null

    // Asks before removing; both entries of a shared id go only once confirmed.
    function askRemove(row) {
        pendingRemoval = row
        removeDialog.open()
    }

    RowLayout {
        Layout.fillWidth: true
        Text { text: "Other Platforms"; font: Theme.hvHeadline; color: Theme.label }
        Item { Layout.fillWidth: true }
        RowLayout {
            spacing: 8
            Rectangle {
                objectName: "healthDot"
                width: 7; height: 7; radius: 3.5
                color: Deployments.needsAttention ? Theme.hvDanger : Theme.hvSuccess
            }
            Text {
                objectName: "summary"
                text: Deployments.statusSummary
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }

    Flow {
        id: grid
        objectName: "deploymentGrid"
        Layout.fillWidth: true
        spacing: 12
        // Adaptive columns between 280 and 360 wide.
        readonly property int columns: Math.max(1, Math.floor((width + spacing) / (280 + spacing)))
        readonly property real cardWidth: Math.min(360, (width - (columns - 1) * spacing) / columns)
        Repeater {
            model: Deployments.rows
            delegate: DeploymentCard {
                required property var modelData
                width: grid.cardWidth
                height: implicitHeight
                deployment: modelData
                onDeployRequested: Deployments.redeploy(modelData.id)
                onRemoveRequested: root.askRemove(modelData)
            }
        }
    }

    HVConfirmDialog {
        id: removeDialog
        objectName: "removeDialog"
        title: "Remove Deployment"
        message: root.pendingRemoval ? Deployments.removeQuestion(root.pendingRemoval.projectName) : ""
        confirmTitle: "Remove"
        onConfirmed: {
            if (root.pendingRemoval)
                Deployments.removeDeployment(root.pendingRemoval.id)
            root.pendingRemoval = null
        }
        onCancelled: root.pendingRemoval = null
    }
}
