import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// "Plan Distribution": the products of the active subscriptions, largest
// monthly revenue first.
StripeEmptyStateFrame {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripeProductMixModel model: StripeProductMixModel {}

    gate: model
    symbol: "chart.pie"
    title: "Plan Distribution"
    notConnectedSubtitle: "Connect Stripe to see plan distribution"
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
        iconName: "chart.pie"
        title: "No Plans"
        subtitle: "Active subscriptions will show plan distribution"
    }
    Repeater {
        model: root.model.isLoading ? [] : root.model.rows
        delegate: RowLayout {
            required property var modelData
            objectName: "row"
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 1
                Layout.fillWidth: true
                Text {
                    objectName: "name"
                    Layout.fillWidth: true
                    text: modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.font(13, Font.Medium)
                    color: Theme.label
                }
                Text { objectName: "subscribers"; text: modelData.subscribers; font: Theme.font(11); color: Theme.secondaryLabel }
            }
            Text {
                objectName: "revenue"
                text: modelData.revenue
                font.family: Theme.monoFamily
                font.pixelSize: 11
                color: Theme.hvSuccess
            }
        }
    }
}
