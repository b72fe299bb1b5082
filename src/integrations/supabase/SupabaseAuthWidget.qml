import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// Who signed up to the project: the user total, sign-ups of the last seven
// days, providers, and the five largest providers' shares. The share needs
// the user list, which loads only when asked for; any load of it anywhere
// shows here as the loading form.
Item {
    id: widget
    property var connectionId
    readonly property string mode: !Supabase.connected ? "offline" : Supabase.isLoadingAuth ? "loading"
                                  : !Supabase.hasServiceRoleKey ? "key" : "analytics"
    implicitWidth: 460
    implicitHeight: Math.max(200, body.item ? body.item.implicitHeight : 0)

    Loader {
        id: body
        anchors.fill: parent
        sourceComponent: widget.mode === "offline" ? offline : widget.mode === "loading" ? loading
                       : widget.mode === "key" ? keyRequired : analytics
    }

    Component {
        id: offline
        HVEmptyState {
            objectName: "notConnected"
            iconName: "person.2"
            title: "Supabase not connected"
            subtitle: "Connect Supabase to view auth analytics"
        }
    }
    Component { id: loading; HVLoadingState { objectName: "loadingState"; rows: 4 } }

    component ShortHeader: RowLayout {
        spacing: 4
        HVIcon { name: "person.2.fill"; size: Theme.hvHeadline.pixelSize; color: Theme.hvPrimary }
        Text { text: "Auth Analytics"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
    }

    component Tile: ColumnLayout {
        property string value
        property string label
        property color tint
        spacing: 2
        Text {
            objectName: "tileValue"
            Layout.alignment: Qt.AlignHCenter
            text: parent.value
            font: Theme.font(Theme.hvHeadline.pixelSize, Font.Bold)
            color: parent.tint
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: parent.label
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }

    Component {
        id: keyRequired
        ColumnLayout {
            objectName: "keyRequired"
            spacing: 12
            ShortHeader {}
            HVEmptyState {
                objectName: "keyNotice"
                Layout.fillWidth: true
                iconName: "key.horizontal"
                title: "Service Role Key Required"
                subtitle: "Add your service_role key in Integrations \u2192 Supabase to see auth data"
            }
            HVButton {
                objectName: "addKey"
                Layout.alignment: Qt.AlignHCenter
                title: "Add Service Role Key"
                iconName: "key.horizontal"
                variant: "secondary"
                onActivated: Supabase.addServiceRoleKey()
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: analytics
        ColumnLayout {
            objectName: "analytics"
            spacing: 12

            // Each time the figures show with no total held, the total is asked for.
            SupabaseLoad { kind: "userCount"; when: false; Component.onCompleted: when = Supabase.userCount === 0 }

            RowLayout {
                Layout.fillWidth: true
                ShortHeader {}
                Item { Layout.fillWidth: true }
                SupabaseRefreshButton { onActivated: Supabase.refresh("authUsers") }
            }
            RowLayout {
                spacing: 16
                Tile { objectName: "totalTile"; value: Supabase.userCountText; label: "Total Users"; tint: Theme.hvPrimary }
                Tile { objectName: "recentTile"; value: String(Supabase.recentSignupCount); label: "Last 7 days"; tint: Theme.hvSuccess }
                Tile { objectName: "providersTile"; value: String(Supabase.providers.length); label: "Providers"; tint: Theme.hvWarning }
            }

            HVDivider { Layout.fillWidth: true; visible: Supabase.providers.length > 0 }
            Text {
                visible: Supabase.providers.length > 0
                text: "BY PROVIDER"
                font: Theme.font(10, Font.DemiBold)
                color: Theme.secondaryLabel
            }
            Repeater {
                model: Supabase.providers.slice(0, 5)
                ColumnLayout {
                    objectName: "providerRow"
                    Layout.fillWidth: true
                    spacing: 3
                    RowLayout {
                        Layout.fillWidth: true
                        HVIcon { objectName: "providerIcon"; name: modelData.widgetIcon; size: 10; color: Theme.secondaryLabel }
                        Text {
                            objectName: "providerName"
                            text: modelData.label
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.label
                        }
                        Item { Layout.fillWidth: true }
                        Text {
                            objectName: "providerCount"
                            text: modelData.countText
                            font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                            color: Theme.label
                        }
                        Text {
                            objectName: "providerShare"
                            text: modelData.shareText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                    SupabaseShareBar { Layout.fillWidth: true; fraction: modelData.fraction }
                }
            }

            ColumnLayout {
                objectName: "loadPrompt"
                Layout.fillWidth: true
                visible: Supabase.providers.length === 0 && Supabase.userCount >= 1
                spacing: 8
                HVDivider { Layout.fillWidth: true }
                RowLayout {
                    spacing: 8
                    HVIcon { name: "person.fill"; size: Theme.hvBody.pixelSize; color: Theme.hvPrimary }
                    Text {
                        objectName: "registeredUsers"
                        text: Supabase.userCountText + " registered users"
                        font: Theme.hvBody
                        color: Theme.label
                    }
                }
                HVButton {
                    objectName: "loadBreakdown"
                    title: "Load Provider Breakdown"
                    iconName: "chart.bar"
                    variant: "secondary"
                    onActivated: Supabase.refresh("authUsers")
                }
            }
            Text {
                objectName: "noUsers"
                visible: Supabase.providers.length === 0 && Supabase.userCount < 1
                text: "No users found"
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }
    }
}
