import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// The Stripe screen: the tab bar with the sync control over the
// not-connected, first-load or data state; the data state leads with the
// error banner. Each appearance starts one full refresh.
Item {
    id: screen
    // The tab bodies, by tab raw value.
    property var tabPages: ({ "Overview": overviewTab, "Charges": chargesTab, "Subscriptions": subscriptionsTab,
                              "Invoices": invoicesTab, "Products": productsTab, "Events": eventsTab })
    readonly property StripeDetailModel detailModel: detail
    // Sheets open only once the screen sits in a window, a turn after it
    // arrives there so that the sheets find the window too.
    readonly property bool hasWindow: !!Window.window
    property bool inWindow: false
    onHasWindowChanged: Qt.callLater(() => screen.inWindow = screen.hasWindow)
    Component.onCompleted: inWindow = hasWindow

    Component {
        id: chargesTab
        StripeChargesTab { detail: screen.detailModel }
    }
    Component {
        id: overviewTab
        StripeOverviewTab { detail: screen.detailModel }
    }
    Component {
        id: subscriptionsTab
        StripeSubscriptionsTab { detail: screen.detailModel }
    }
    Component {
        id: invoicesTab
        StripeInvoicesTab { detail: screen.detailModel }
    }
    Component {
        id: productsTab
        StripeProductsTab { detail: screen.detailModel }
    }
    Component {
        id: eventsTab
        StripeEventsTab { detail: screen.detailModel }
    }

    Rectangle { anchors.fill: parent; color: Theme.hvBackground }

    StripeDetailModel {
        id: detail
        active: screen.visible
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight
            color: Theme.ultraThinMaterial
            RowLayout {
                id: header
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 6
                HVSegmentedPicker {
                    objectName: "tabs"
                    Layout.preferredWidth: 500
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    options: detail.tabs
                    value: detail.selectedTab
                    onPicked: value => detail.selectedTab = value
                }
                Item { Layout.fillWidth: true }
                HVSpinner {
                    objectName: "progress"
                    visible: detail.isLoading
                    Layout.rightMargin: 8
                }
                Text {
                    objectName: "synced"
                    visible: detail.syncedText !== ""
                    Layout.rightMargin: 8
                    text: detail.syncedText
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
                HVButton {
                    objectName: "sync"
                    Layout.rightMargin: 16
                    title: "Sync"
                    iconName: "arrow.clockwise"
                    variant: "ghost"
                    onActivated: detail.sync()
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.12) }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVEmptyState {
                objectName: "notConnected"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: detail.contentState === "notConnected"
                iconName: "creditcard.trianglebadge.exclamationmark"
                title: "Stripe Not Connected"
                subtitle: "Connect your Stripe account in Integrations Hub to view live data."
            }
            HVLoadingState {
                objectName: "firstLoad"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 520)
                visible: detail.contentState === "firstLoad"
                rows: 4
            }
            ScrollView {
                objectName: "data"
                anchors.fill: parent
                visible: detail.contentState === "data"
                contentWidth: availableWidth
                ColumnLayout {
                    width: parent.width
                    spacing: 16
                    Item { implicitHeight: 0 }
                    Item {
                        objectName: "banner"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        visible: detail.bannerText !== ""
                        implicitHeight: bannerRow.implicitHeight + 24
                        HVGlassCard { anchors.fill: parent }
                        RowLayout {
                            id: bannerRow
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 8
                            HVIcon { name: "exclamationmark.triangle.fill"; size: 13; color: Theme.hvWarning }
                            Text {
                                objectName: "bannerText"
                                Layout.fillWidth: true
                                text: detail.bannerText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                    Loader {
                        objectName: "tabPage"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.bottomMargin: 16
                        sourceComponent: screen.tabPages[detail.selectedTab] ?? null
                    }
                }
            }
        }
    }

    StripeRefundSheet { detail: screen.detailModel; inWindow: screen.inWindow }
    StripeCreateInvoiceSheet { detail: screen.detailModel; inWindow: screen.inWindow }
    StripeCreateProductSheet { detail: screen.detailModel; inWindow: screen.inWindow }
    StripeCreatePriceSheet { detail: screen.detailModel; inWindow: screen.inWindow }
}
