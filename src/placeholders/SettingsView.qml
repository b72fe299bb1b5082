import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Placeholders

// The app's settings: the Settings window's content and the settings section's
// screen, both over the one shared view model. Only the project-management
// page exists so far; the rest stays a placeholder.
Item {
    id: root
    property SettingsViewModel vm
    property var appState
    property string selectedTab: "general"

    RowLayout {
        anchors.fill: parent
        spacing: 0
        ColumnLayout {
            Layout.preferredWidth: 180
            Layout.fillHeight: true
            Layout.margins: 8
            spacing: 2
            Repeater {
                model: [{tab: "general", title: "General", symbol: "gearshape"},
                        {tab: "projectManagement", title: "Project Management", symbol: "folder"},
                        {tab: "focus", title: "Focus", symbol: "timer"},
                        {tab: "notifications", title: "Notifications", symbol: "bell"},
                        {tab: "privacy", title: "Privacy", symbol: "hand.raised"},
                        {tab: "providers", title: "Providers", symbol: "key.fill"}]
                AbstractButton {
                    required property var modelData
                    objectName: "settingsTab_" + modelData.tab
                    Layout.fillWidth: true
                    implicitHeight: 28
                    onClicked: root.selectedTab = modelData.tab
                    background: Rectangle {
                        radius: 6
                        color: root.selectedTab === modelData.tab ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 6
                        HVIcon { Layout.leftMargin: 8; name: modelData.symbol; size: 12 }
                        Text { text: modelData.title; font: Theme.hvBody; color: Theme.label }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
        Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: Theme.overlay(0.1) }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            PlaceholderScreen {
                anchors.fill: parent
                visible: root.selectedTab === "general"
                title: "Settings"
                iconName: "gearshape"
                screenName: "SettingsView"
            }
            Loader {
                objectName: "projectManagementPage"
                anchors.fill: parent
                active: root.selectedTab === "projectManagement"
                source: "qrc:/Pellory/Tasks/Pm/ProjectManagerSettingsView.qml"
            }
            // Each pane is made afresh when its tab is shown.
            Loader {
                objectName: "settingsPane"
                anchors.fill: parent
                readonly property var panes: ({focus: "FocusSettingsView", notifications: "NotificationSettingsView",
                                               privacy: "PrivacySettingsView", providers: "ProviderKeysView"})
                active: panes[root.selectedTab] !== undefined
                source: active ? "qrc:/Pellory/Settings/" + panes[root.selectedTab] + ".qml" : ""
            }
        }
    }
}
