import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The hub's search tab: a field searched as the user types, and the hits.
ColumnLayout {
    id: root
    property ObsidianHubViewModel viewModel

    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: fieldRow.implicitHeight + 24
        color: Theme.alpha(Theme.label, 0.04)
        RowLayout {
            id: fieldRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            HVIcon { name: "magnifyingglass"; size: 14; color: Theme.secondaryLabel }
            TextField {
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                placeholderText: "Search vault…"
                placeholderTextColor: Theme.tertiaryLabel
                font: Theme.hvBody
                color: Theme.label
                background: Item {}
                text: root.viewModel.searchQuery
                onTextEdited: root.viewModel.searchQuery = text
            }
            HVIconButton {
                objectName: "clearSearchButton"
                visible: root.viewModel.searchQuery !== ""
                symbol: "xmark.circle.fill"
                symbolColor: Theme.secondaryLabel
                onActivated: root.viewModel.clearSearch()
            }
        }
    }
    HVDivider { Layout.fillWidth: true; strength: 0.12 }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        Column {
            anchors.centerIn: parent
            visible: root.viewModel.searchState === "searching"
            spacing: 8
            HVSpinner { anchors.horizontalCenter: parent.horizontalCenter }
            Text {
                text: "Searching…"
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        ListView {
            objectName: "searchResults"
            anchors.fill: parent
            anchors.margins: 12
            visible: root.viewModel.searchState === "results"
            spacing: 2
            clip: true
            model: root.viewModel.searchRows
            delegate: SearchResultRow {
                required property var modelData
                width: ListView.view.width
                result: modelData
                onTapped: root.viewModel.showNote(modelData.path)
            }
            ScrollBar.vertical: ScrollBar {}
        }
        HVEmptyState {
            objectName: "noResults"
            anchors.fill: parent
            visible: root.viewModel.searchState === "noResults"
            iconName: "doc.questionmark"
            title: "No Results"
            subtitle: root.viewModel.noResultsSubtitle
        }
        HVEmptyState {
            objectName: "searchEmpty"
            anchors.fill: parent
            visible: root.viewModel.searchState === "empty"
            iconName: "magnifyingglass"
            title: "Search Your Vault"
            subtitle: "Type to search notes, titles, and content across your entire vault."
        }
    }
}
