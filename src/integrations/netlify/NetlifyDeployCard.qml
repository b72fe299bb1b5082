import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Netlify

// The newest deploy: state and age, branch, commit and context, build time,
// and the error when it failed.
Item {
    id: card
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-deploy-card" }
    readonly property NetlifyTone tone: NetlifyTone {}
    readonly property var deploy: model.latestDeploy
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    IntegrationCardFrame {
        id: frame
        anchors.fill: parent
        connected: card.model.connected
        loaded: card.model.loaded
        integrationName: "Netlify"
        icon: "network"
        size: "medium"
        onLoad: card.model.appear()
        placeholder: ColumnLayout {
            Layout.fillHeight: true
            NetlifyHeader { Layout.margins: 8; symbol: "rocket"; title: "Latest Deploy"; connected: false }
            Item { Layout.fillHeight: true }
        }
        card: ColumnLayout {
            spacing: 8
            NetlifyHeader { symbol: "rocket"; title: "Latest Deploy" }
            HVEmptyState {
                objectName: "emptyState"
                visible: card.model.deployCount === 0
                Layout.fillWidth: true
                iconName: "rocket"
                title: "No deploys"
                subtitle: "Deploy activity will appear here"
            }
            RowLayout {
                objectName: "stateLine"
                visible: card.model.deployCount > 0
                Layout.fillWidth: true
                spacing: 6
                Rectangle { objectName: "stateDot"; width: 8; height: 8; radius: 4; color: card.tone.color(card.deploy.tone) }
                Text {
                    objectName: "stateText"
                    text: card.deploy.stateText ?? ""
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                    color: card.tone.color(card.deploy.tone)
                }
                Item { Layout.fillWidth: true }
                Text { objectName: "ageText"; text: card.deploy.age ?? ""; font: Theme.hvCaption; color: Theme.tertiaryLabel }
            }
            RowLayout {
                objectName: "detailsLine"
                visible: card.model.deployCount > 0
                spacing: 8
                Row {
                    visible: card.deploy.hasBranch ?? false
                    spacing: 3
                    HVIcon { name: "arrow.triangle.branch"; size: 10; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "branchText"; text: card.deploy.branch ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                Text {
                    objectName: "commitText"
                    visible: card.deploy.hasCommit ?? false
                    text: card.deploy.commit ?? ""
                    textFormat: Text.PlainText
                    font: Theme.monoFont(Theme.hvCaption.pixelSize)
                    color: Theme.tertiaryLabel
                }
                Rectangle {
                    objectName: "contextChip"
                    visible: card.deploy.hasContext ?? false
                    implicitWidth: contextText.implicitWidth + 10
                    implicitHeight: contextText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(Theme.hvPrimary, 0.1)
                    Text {
                        id: contextText
                        anchors.centerIn: parent
                        text: card.deploy.context ?? ""
                        textFormat: Text.PlainText
                        font: Theme.font(9, Font.Medium)
                        color: Theme.hvPrimary
                    }
                }
            }
            Text {
                objectName: "builtIn"
                visible: card.model.deployCount > 0 && (card.deploy.builtIn ?? "").length > 0
                text: card.deploy.builtIn ?? ""
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            Text {
                objectName: "errorText"
                visible: card.model.deployCount > 0 && (card.deploy.error ?? "").length > 0
                Layout.fillWidth: true
                text: card.deploy.error ?? ""
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.hvDanger
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item { Layout.fillHeight: true }
        }
    }
}
