import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// "Payouts": the next payout under way in a box, then the five latest.
StripeEmptyStateFrame {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripePayoutCardModel model: StripePayoutCardModel {}
    readonly property bool hasNext: model.nextPayout.id !== undefined

    function colourOf(name) { return name === "secondary" ? Theme.secondaryLabel : Theme[name] }

    gate: model
    symbol: "banknote"
    title: "Payouts"
    notConnectedSubtitle: "Connect Stripe to view payout activity"
    Component.onCompleted: model.appear()

    HVLoadingState {
        objectName: "loading"
        visible: root.model.isLoading
        Layout.fillWidth: true
        rows: 4
    }
    HVEmptyState {
        objectName: "empty"
        visible: !root.model.isLoading && root.model.rows.length === 0
        Layout.fillWidth: true
        iconName: "banknote"
        title: "No Payouts"
        subtitle: "Payouts will appear here once Stripe processes them"
    }
    Rectangle {
        objectName: "nextPayout"
        visible: !root.model.isLoading && root.hasNext
        Layout.fillWidth: true
        implicitHeight: nextColumn.implicitHeight + 16
        radius: 8
        color: Theme.alpha(Theme.secondaryLabel, 0.07)
        ColumnLayout {
            id: nextColumn
            anchors.fill: parent
            anchors.margins: 8
            spacing: 4
            Text { text: "Next Payout"; font: Theme.font(11); color: Theme.secondaryLabel }
            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "nextAmount"
                    text: root.hasNext ? root.model.nextPayout.amount : ""
                    font: Theme.font(18, Font.Bold)
                    color: Theme.label
                }
                Item { Layout.fillWidth: true }
                ColumnLayout {
                    spacing: 1
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: root.hasNext ? root.model.nextPayout.day : ""
                        font: Theme.font(11, Font.Medium)
                        color: Theme.label
                    }
                    Text {
                        objectName: "nextSpeed"
                        Layout.alignment: Qt.AlignRight
                        text: root.hasNext ? root.model.nextPayout.speed : ""
                        font: Theme.font(10)
                        color: Theme.tertiaryLabel
                    }
                }
            }
        }
    }
    ColumnLayout {
        objectName: "rows"
        visible: !root.model.isLoading && root.model.rows.length > 0
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.model.rows
            delegate: RowLayout {
                required property var modelData
                objectName: "row"
                Layout.fillWidth: true
                spacing: 8
                Rectangle { width: 6; height: 6; radius: 3; color: root.colourOf(modelData.tone) }
                ColumnLayout {
                    spacing: 1
                    Text { objectName: "amount"; text: modelData.amount; font: Theme.font(13, Font.Medium); color: Theme.label }
                    Text { text: modelData.day; font: Theme.font(10); color: Theme.tertiaryLabel }
                }
                Item { Layout.fillWidth: true }
                ColumnLayout {
                    spacing: 1
                    Rectangle {
                        Layout.alignment: Qt.AlignRight
                        implicitWidth: pill.implicitWidth + 10
                        implicitHeight: pill.implicitHeight + 2
                        radius: height / 2
                        color: Theme.alpha(root.colourOf(modelData.tone), 0.15)
                        Text {
                            id: pill
                            objectName: "status"
                            anchors.centerIn: parent
                            text: modelData.status
                            font: Theme.font(10, Font.Medium)
                            color: root.colourOf(modelData.tone)
                        }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        spacing: 3
                        HVIcon { name: modelData.instant ? "bolt.fill" : "clock"; size: 8; color: Theme.tertiaryLabel }
                        Text { objectName: "speed"; text: modelData.speed; font: Theme.font(9); color: Theme.tertiaryLabel }
                    }
                }
            }
        }
    }
}
