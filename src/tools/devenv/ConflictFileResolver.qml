import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.DevEnv

// The pane of one conflicted file: whole-file actions over its hunk cards.
Item {
    id: root
    property ConflictResolverModel resolver
    property var onResolved: null
    // "mine" or "theirs" while the dialog before a whole-file action is open.
    property string confirmApply: ""

    Rectangle { anchors.fill: parent; color: Theme.hvBackground }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 24
            color: Theme.ultraThinMaterial
            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                HVIcon { name: "doc.text"; size: 12 }
                Text { objectName: "fileName"; text: root.resolver ? root.resolver.fileName : ""; textFormat: Text.PlainText; font: Theme.hvMonoCaption; color: Theme.label }
                Item { Layout.fillWidth: true }
                RowLayout {
                    visible: root.resolver && !root.resolver.isResolved
                    spacing: 8
                    HVButton { objectName: "keepAllMine"; title: "Keep All Mine"; variant: "secondary"; enabled: !root.resolver.busy; onActivated: root.confirmApply = "mine" }
                    HVButton { objectName: "keepAllTheirs"; title: "Keep All Theirs"; variant: "secondary"; enabled: !root.resolver.busy; onActivated: root.confirmApply = "theirs" }
                    HVButton { objectName: "keepAllLonger"; title: "Keep All Longer"; variant: "secondary"; enabled: !root.resolver.isRequestingAI; onActivated: root.resolver.decideAllByAI() }
                }
                HVButton {
                    objectName: "stageFile"
                    visible: root.resolver && root.resolver.isResolved
                    title: "Stage File"
                    variant: "primary"
                    onActivated: if (root.onResolved) root.onResolved(root.resolver.fileName)
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        HVErrorBanner {
            objectName: "applyError"
            Layout.fillWidth: true
            visible: root.resolver && root.resolver.errorText !== ""
            message: root.resolver ? root.resolver.errorText : ""
        }
        ListView {
            id: hunks
            objectName: "hunks"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 12
            topMargin: 12; bottomMargin: 12
            model: root.resolver
            ScrollBar.vertical: ScrollBar {}
            delegate: HunkView {
                x: 16
                width: hunks.width - 32
                resolver: root.resolver
            }
        }
    }

    HVConfirmDialog {
        id: applyDialog
        objectName: "applyDialog"
        visible: root.confirmApply !== "" && root.Window.window !== null
        title: root.confirmApply === "mine" ? "Keep All Mine?" : "Keep All Theirs?"
        message: root.confirmApply === "" ? "" : root.resolver.applyToAllMessage(root.confirmApply)
        confirmTitle: root.confirmApply === "mine" ? "Keep All Mine" : "Keep All Theirs"
        onConfirmed: {
            const side = root.confirmApply
            root.confirmApply = ""
            if (side !== "")
                root.resolver.startApplyToAll(side)
        }
        onCancelled: root.confirmApply = ""
    }
}
