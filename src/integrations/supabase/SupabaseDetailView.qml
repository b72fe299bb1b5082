import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The Supabase screen: a bar of five tabs over the chosen tab's content.
// Each choice builds its tab anew, so a tab's own state (the chosen table)
// starts afresh while the data the registry holds shows at once.
Rectangle {
    id: screen
    // "tables", "auth", "storage", "functions" or "health".
    property string selectedTab: "tables"
    readonly property var tabs: [
        { value: "tables", title: "Tables", symbol: "tablecells", source: "SupabaseTablesTab.qml" },
        { value: "auth", title: "Auth", symbol: "person.2", source: "SupabaseAuthTab.qml" },
        { value: "storage", title: "Storage", symbol: "externaldrive", source: "SupabaseStorageTab.qml" },
        { value: "functions", title: "Functions", symbol: "bolt", source: "SupabaseFunctionsTab.qml" },
        { value: "health", title: "Health", symbol: "checkmark.shield", source: "SupabaseHealthTab.qml" }
    ]
    color: Theme.sheetBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            objectName: "tabBar"
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight
            color: Theme.ultraThinMaterial
            RowLayout {
                id: bar
                anchors.left: parent.left
                spacing: 0
                Repeater {
                    model: screen.tabs
                    AbstractButton {
                        id: button
                        readonly property bool selected: screen.selectedTab === modelData.value
                        objectName: "tab_" + modelData.value
                        focusPolicy: Qt.TabFocus
                        Accessible.name: modelData.title
                        padding: 0
                        onClicked: screen.selectedTab = modelData.value
                        background: Rectangle { color: button.selected ? Theme.alpha(Theme.hvPrimary, 0.1) : "transparent" }
                        contentItem: Item {
                            implicitWidth: label.implicitWidth + 24
                            implicitHeight: label.implicitHeight + 16
                            RowLayout {
                                id: label
                                anchors.centerIn: parent
                                spacing: 4
                                HVIcon {
                                    name: modelData.symbol
                                    size: 11
                                    color: button.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                }
                                Text {
                                    text: modelData.title
                                    font: Theme.font(12, Font.Medium)
                                    color: button.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true }
        Loader {
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            source: {
                for (const tab of screen.tabs)
                    if (tab.value === screen.selectedTab)
                        return tab.source
                return ""
            }
        }
    }
}
