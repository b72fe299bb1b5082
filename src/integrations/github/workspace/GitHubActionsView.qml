import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The Actions tab: recent workflow runs with a status dot and a plain
// explanation; a failed run unfolds a suggested fix.
Item {
    id: root
    required property GitHubActionsModel model

    function roleColor(role) {
        return role === "success" ? Theme.hvSuccess : role === "danger" ? Theme.hvDanger
             : role === "secondary" ? Theme.secondaryLabel : Theme.hvWarning
    }

    HVLoadingState {
        visible: root.model.isLoading
        anchors.fill: parent
        anchors.margins: 16
        rows: 4
    }
    HVEmptyState {
        objectName: "emptyState"
        visible: !root.model.isLoading && root.model.rows.length === 0
        anchors.centerIn: parent
        iconName: "gearshape.2"
        title: "No workflow runs"
    }
    ColumnLayout {
        visible: !root.model.isLoading && root.model.rows.length > 0
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            BranchSafetyView { owner: root.model.owner; repo: root.model.repo }
            Item { Layout.fillWidth: true }
        }
        ListView {
            objectName: "runList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.rows
            delegate: Item {
                id: card
                required property var modelData
                required property int index
                property bool showDetails: false
                readonly property bool hasExplanation: modelData.explanation.message !== undefined
                objectName: "runRow_" + index
                width: ListView.view.width
                implicitHeight: body.implicitHeight + 24 + 4
                HVGlassCard {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.topMargin: 2
                    anchors.bottomMargin: 2
                    cornerRadius: 8
                }
                ColumnLayout {
                    id: body
                    x: 28
                    y: 14
                    width: card.width - 56
                    spacing: 8
                    Rectangle {
                        objectName: "explanation"
                        visible: card.hasExplanation
                        readonly property color tint: root.roleColor(card.modelData.explanation.role)
                        Layout.fillWidth: true
                        implicitHeight: explanationRow.implicitHeight + 10
                        radius: 8
                        color: Theme.alpha(tint, 0.08)
                        RowLayout {
                            id: explanationRow
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            HVIcon { name: card.hasExplanation ? card.modelData.explanation.symbol : ""; size: 12; color: parent.parent.tint }
                            Text {
                                Layout.fillWidth: true
                                text: card.hasExplanation ? card.modelData.explanation.message : ""
                                wrapMode: Text.Wrap
                                font: Theme.hvCaption
                                color: parent.parent.tint
                            }
                            AbstractButton {
                                objectName: "whatWentWrong"
                                visible: card.modelData.isFailure
                                onClicked: card.showDetails = !card.showDetails
                                contentItem: Text {
                                    text: card.showDetails ? "Hide" : "What went wrong?"
                                    font: Theme.hvCaption
                                    color: Theme.hvPrimary
                                }
                            }
                        }
                    }
                    Rectangle {
                        objectName: "suggestedFix"
                        visible: card.showDetails && card.modelData.isFailure
                        Layout.fillWidth: true
                        implicitHeight: fixText.implicitHeight + 16
                        radius: 6
                        color: Theme.alpha(Theme.hvDanger, 0.05)
                        opacity: visible ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: Theme.selectionSpringDuration } }
                        Text {
                            id: fixText
                            x: 8
                            y: 8
                            width: parent.width - 16
                            text: "Suggested fix: Check for compilation errors or failing tests in your recent commit. Click 'Show raw logs' to see the exact step that failed."
                            wrapMode: Text.Wrap
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            objectName: "statusDot"
                            width: 8
                            height: 8
                            radius: 4
                            color: root.roleColor(card.modelData.dotRole)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Theme.hvBody
                                color: Theme.label
                            }
                            Text {
                                text: card.modelData.statusText
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                        AbstractButton {
                            visible: card.modelData.url.toString() !== ""
                            onClicked: UrlOpener.open(card.modelData.url)
                            contentItem: Text { text: "Show raw logs"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                        HVTimestamp { date: card.modelData.updatedAt; style: "relative" }
                    }
                }
            }
        }
    }
}
