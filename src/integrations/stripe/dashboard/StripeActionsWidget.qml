import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Pellory.Design
import Pellory.Integrations.Stripe.Dashboard
import Pellory.Integrations.Stripe.Cards as Cards
import "StripeTones.js" as Tones

// Searches the Stripe account for charges, customers or invoices, opens what
// it finds, and offers the write actions (hidden while the card is read-only).
HVGlassCard {
    id: root
    property var connectionId: null
    property bool readOnly: true
    property var appState: null
    property StripeActionsModel model: StripeActionsModel { readOnly: root.readOnly }
    // Sheets open only once the card is in a window.
    readonly property bool inWindow: Window.window !== null

    cornerRadius: 12
    implicitWidth: 520
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        RowLayout {
            HVIcon { name: "bolt.horizontal.fill"; size: 14; color: Theme.hvPrimary }
            Text { text: "Stripe Actions"; font: Theme.hvHeadline; color: Theme.label }
        }

        ColumnLayout {
            objectName: "notConnectedState"
            visible: !root.model.isConnected
            Layout.fillWidth: true
            spacing: 8
            HVEmptyState {
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                iconName: "bolt.horizontal.fill"
                title: "Stripe Not Connected"
                subtitle: "Connect Stripe to search and manage resources"
            }
            HVButton {
                objectName: "connectStripe"
                Layout.alignment: Qt.AlignHCenter
                title: "Connect Stripe"
                iconName: "link"
                variant: "secondary"
                onActivated: if (root.appState) root.appState.selectSection("stripeDashboard")
            }
        }

        ColumnLayout {
            objectName: "searchSection"
            visible: root.model.isConnected
            Layout.fillWidth: true
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                HVTextField {
                    objectName: "searchField"
                    Layout.fillWidth: true
                    placeholderText: "Search..."
                    text: root.model.searchQuery
                    onTextEdited: root.model.searchQuery = text
                    onSubmitted: root.model.performSearch()
                }
                HVSegmentedPicker {
                    objectName: "typePicker"
                    Layout.preferredWidth: 240
                    Layout.maximumWidth: 240
                    options: root.model.searchTypeLabels.map((label, i) => ({ label: label, value: i }))
                    value: root.model.searchType
                    onPicked: value => root.model.searchType = value
                }
            }
            RowLayout {
                objectName: "searching"
                visible: root.model.isSearching
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 4
                Item { Layout.fillWidth: true }
                HVSpinner { implicitWidth: 12; implicitHeight: 12 }
                Text { text: root.model.searchingText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Item { Layout.fillWidth: true }
            }
            Rectangle {
                objectName: "searchError"
                visible: !root.model.isSearching && root.model.searchError.length > 0
                Layout.fillWidth: true
                implicitHeight: errorRow.implicitHeight + 16
                radius: 6
                color: Theme.alpha(Theme.hvDanger, 0.08)
                RowLayout {
                    id: errorRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 8
                    spacing: 4
                    HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvDanger }
                    Text {
                        Layout.fillWidth: true
                        text: root.model.searchError
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvCaption
                        color: Theme.hvDanger
                    }
                }
            }
            Rectangle {
                objectName: "placeholder"
                visible: !root.model.isSearching && root.model.searchError.length === 0 && !root.model.hasSearched
                Layout.fillWidth: true
                implicitHeight: placeholderColumn.implicitHeight + 24
                radius: 6
                color: Theme.alpha(Theme.secondaryLabel, 0.04)
                ColumnLayout {
                    id: placeholderColumn
                    anchors.centerIn: parent
                    spacing: 8
                    HVIcon { Layout.alignment: Qt.AlignHCenter; name: "magnifyingglass"; size: 18; color: Theme.tertiaryLabel }
                    Text { text: "Search results will appear here"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                }
            }
            Rectangle {
                objectName: "noResults"
                readonly property bool shown: !root.model.isSearching && root.model.searchError.length === 0
                                              && root.model.hasSearched && root.model.resultRows.length === 0
                visible: shown
                Layout.fillWidth: true
                implicitHeight: noResultsRow.implicitHeight + 16
                radius: 6
                color: Theme.alpha(Theme.secondaryLabel, 0.05)
                RowLayout {
                    id: noResultsRow
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon { name: "magnifyingglass"; size: 12; color: Theme.secondaryLabel }
                    Text { text: root.model.noResultsText; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
            Repeater {
                objectName: "results"
                model: !root.model.isSearching && root.model.searchError.length === 0 && root.model.hasSearched
                       ? root.model.resultRows : []
                AbstractButton {
                    id: row
                    required property var modelData
                    Layout.fillWidth: true
                    implicitHeight: rowContent.implicitHeight + 8
                    hoverEnabled: true
                    onClicked: root.model.selectResult(modelData.index)
                    background: Rectangle { radius: 6; color: row.hovered ? Theme.overlay(0.05) : "transparent" }
                    contentItem: RowLayout {
                        id: rowContent
                        spacing: 8
                        Rectangle {
                            visible: row.modelData.kind !== "customer"
                            width: 6; height: 6; radius: 3
                            color: Tones.color(Theme, row.modelData.tone)
                        }
                        HVIcon { visible: row.modelData.kind === "customer"; name: "person.fill"; size: 10; color: Theme.secondaryLabel }
                        Text {
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            font: row.modelData.mono ? Theme.monoFont(11) : Theme.font(13, Font.Medium)
                            color: Theme.label
                            elide: Text.ElideRight
                        }
                        Text {
                            visible: row.modelData.detail.length > 0
                            text: row.modelData.detail
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                            elide: Text.ElideRight
                            Layout.maximumWidth: 200
                        }
                        Item { Layout.fillWidth: true }
                        Text {
                            visible: row.modelData.trailing.length > 0
                            text: row.modelData.trailing
                            textFormat: Text.PlainText
                            font: row.modelData.kind === "invoice" ? Theme.font(13, Font.Medium) : Theme.hvCaption
                            color: Tones.color(Theme, row.modelData.trailingTone)
                            elide: Text.ElideRight
                        }
                        HVIcon { name: "chevron.right"; size: 9; color: Theme.tertiaryLabel }
                    }
                }
            }
        }

        GridLayout {
            objectName: "actionGrid"
            visible: root.model.isConnected
            Layout.fillWidth: true
            columns: 3
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                objectName: "tiles"
                model: root.model.tiles
                AbstractButton {
                    id: tile
                    required property var modelData
                    objectName: "tile_" + modelData.action
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    implicitHeight: tileColumn.implicitHeight + 16
                    onClicked: root.model.runTile(modelData.action)
                    background: Rectangle { radius: 8; color: Theme.alpha(Theme.secondaryLabel, tile.hovered ? 0.12 : 0.07) }
                    contentItem: ColumnLayout {
                        id: tileColumn
                        spacing: 4
                        HVIcon { Layout.alignment: Qt.AlignHCenter; name: tile.modelData.icon; size: 16; color: Theme.hvPrimary }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: tile.modelData.title
                            font: Theme.hvCaption
                            color: Theme.label
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "feedback"
            visible: root.model.isConnected && root.model.feedbackMessage.length > 0
            spacing: 4
            HVIcon {
                name: root.model.feedbackIsError ? "xmark.circle.fill" : "checkmark.circle.fill"
                size: 12
                color: root.model.feedbackIsError ? Theme.hvDanger : Theme.hvSuccess
            }
            Text {
                text: root.model.feedbackMessage
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: root.model.feedbackIsError ? Theme.hvDanger : Theme.hvSuccess
            }
        }
    }

    StripeActionFormSheet { objectName: "formSheet"; model: root.model; inWindow: root.inWindow }
    Cards.StripeChargeDetailSheet {
        objectName: "chargeSheet"
        content: root.model.chargeSheet
        visible: root.inWindow && (root.model.chargeSheet.id ?? "").length > 0
        onCloseRequested: close()
        onClosed: root.model.closeSheet()
        onButtonActivated: root.model.openChargeReceipt()
    }
    StripeCustomerDetailSheet {
        objectName: "customerSheet"
        content: root.model.customerSheet
        visible: root.inWindow && (root.model.customerSheet.subtitle ?? "").length > 0
        onClosed: root.model.closeSheet()
        onOpenInStripe: root.model.openCustomerInStripe()
    }
    StripeInvoiceDetailSheet {
        objectName: "invoiceSheet"
        content: root.model.invoiceSheet
        visible: root.inWindow && (root.model.invoiceSheet.subtitle ?? "").length > 0
        onClosed: root.model.closeSheet()
        onOpenInvoice: root.model.openHostedInvoice()
    }
}
