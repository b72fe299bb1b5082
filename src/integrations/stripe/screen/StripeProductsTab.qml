import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// How active subscriptions spread over the products, then the products in
// two columns with their prices; "New Product" and each card's "Add Price"
// open their sheets.
ColumnLayout {
    id: tab
    required property StripeDetailModel detail
    spacing: 16

    Item {
        objectName: "planDistribution"
        Layout.fillWidth: true
        visible: tab.detail.planDistribution.length > 0
        implicitHeight: planColumn.implicitHeight + 32
        HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
        ColumnLayout {
            id: planColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 8
            HVSectionHeader {
                Layout.fillWidth: true
                Layout.leftMargin: -16
                Layout.rightMargin: -16
                Layout.topMargin: -12
                title: "Plan Distribution"
                subtitle: "Active subscriptions by product"
            }
            // One horizontal bar per product, longest count full width.
            Column {
                id: chart
                objectName: "planChart"
                Layout.fillWidth: true
                Layout.preferredHeight: tab.detail.planChartHeight
                readonly property int entries: Math.max(1, tab.detail.planDistribution.length)
                Repeater {
                    model: tab.detail.planDistribution
                    Item {
                        required property var modelData
                        width: chart.width
                        height: tab.detail.planChartHeight / chart.entries
                        Text {
                            id: productLabel
                            width: 120
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignRight
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                        Rectangle {
                            id: bar
                            x: productLabel.width + 8
                            anchors.verticalCenter: parent.verticalCenter
                            height: Math.min(24, parent.height - 8)
                            width: Math.max(2, (parent.width - x - 64) * modelData.share)
                            radius: 4
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Theme.hvPrimary }
                                GradientStop { position: 1; color: Theme.alpha(Theme.hvPrimary, 0.6) }
                            }
                        }
                        Text {
                            objectName: "planCaption"
                            x: bar.x + bar.width + 6
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.caption
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        HVSectionHeader {
            objectName: "productsHeader"
            Layout.leftMargin: -16
            title: "Products"
            subtitle: tab.detail.productsSubtitle
        }
        Item { Layout.fillWidth: true }
        HVButton {
            objectName: "newProduct"
            title: "New Product"
            iconName: "plus"
            variant: "primary"
            onActivated: tab.detail.newProduct(true)
        }
    }

    HVLoadingState {
        objectName: "productsLoading"
        Layout.fillWidth: true
        visible: tab.detail.isLoadingProducts
        rows: 4
    }
    GridLayout {
        objectName: "productGrid"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingProducts && tab.detail.productCards.length > 0
        columns: 2
        columnSpacing: 12
        rowSpacing: 12
        Repeater {
            model: tab.detail.productCards
            delegate: ProductCard {
                required property var modelData
                objectName: "productCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 10
                Layout.alignment: Qt.AlignTop
                content: modelData
                onAddPrice: tab.detail.addPrice(modelData.id)
            }
        }
    }
    ColumnLayout {
        objectName: "noProducts"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingProducts && tab.detail.productCards.length === 0
        spacing: 12
        HVEmptyState {
            Layout.fillWidth: true
            iconName: "shippingbox"
            title: "No Products"
            subtitle: "Create your first product to get started."
        }
        HVButton {
            objectName: "emptyNewProduct"
            Layout.alignment: Qt.AlignHCenter
            title: "New Product"
            iconName: "plus"
            variant: "primary"
            onActivated: tab.detail.newProduct(false)
        }
    }
}
