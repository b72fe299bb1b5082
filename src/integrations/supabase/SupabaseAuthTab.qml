import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The Supabase screen's auth tab: user total, sign-ups of the last seven
// days and providers, then every provider's share and the latest sign-ups.
// The user list loads only when asked for; every auth read needs the
// service_role key.
Item {
    id: tab
    // Moves each minute so the sign-up ages follow the clock.
    property int tick: 0
    Timer { interval: 60000; running: true; repeat: true; onTriggered: tab.tick++ }

    Loader {
        anchors.fill: parent
        sourceComponent: Supabase.hasServiceRoleKey ? content : keyNotice
    }
    Component {
        id: keyNotice
        HVEmptyState {
            objectName: "keyNotice"
            iconName: "key.horizontal"
            title: "Service Role Key Required"
            subtitle: "Auth analytics requires your service_role key. Add it in Integrations \u2192 Supabase settings."
        }
    }
    Component {
        id: content
        Flickable {
            objectName: "authContent"
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // Shown with no total held, the tab asks for it.
            SupabaseLoad { kind: "userCount"; when: false; Component.onCompleted: when = Supabase.userCount === 0 }

            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    AuthStat {
                        objectName: "totalStat"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        value: Supabase.userCountText
                        label: "Total Users"
                        icon: "person.2.fill"
                        color: Theme.hvPrimary
                    }
                    AuthStat {
                        objectName: "recentStat"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        value: String(Supabase.recentSignupCount)
                        label: "Last 7 Days"
                        icon: "person.badge.plus"
                        color: Theme.hvSuccess
                    }
                    AuthStat {
                        objectName: "providersStat"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        value: String(Supabase.providers.length)
                        label: "Providers"
                        icon: "key.fill"
                        color: Theme.hvWarning
                    }
                }

                // Users per provider, all of them.
                Item {
                    objectName: "providerCard"
                    Layout.fillWidth: true
                    visible: Supabase.providers.length > 0
                    implicitHeight: providerColumn.implicitHeight + 16
                    HVGlassCard { anchors.fill: parent }
                    ColumnLayout {
                        id: providerColumn
                        x: 0
                        y: 4
                        width: parent.width
                        spacing: 8
                        HVSectionHeader { Layout.fillWidth: true; title: "BY PROVIDER" }
                        Repeater {
                            model: Supabase.providers
                            RowLayout {
                                objectName: "providerRow"
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                Layout.rightMargin: 16
                                spacing: 8
                                HVIcon {
                                    objectName: "providerIcon"
                                    Layout.preferredWidth: 20
                                    name: modelData.tabIcon
                                    size: 12
                                    color: Theme.secondaryLabel
                                }
                                Text {
                                    objectName: "providerName"
                                    Layout.preferredWidth: 80
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.hvBody
                                    color: Theme.label
                                }
                                SupabaseShareBar { Layout.fillWidth: true; fraction: modelData.fraction }
                                Text {
                                    objectName: "providerCount"
                                    Layout.preferredWidth: 50
                                    horizontalAlignment: Text.AlignRight
                                    text: modelData.countText
                                    font: Theme.monoFont(Theme.hvCaption.pixelSize)
                                    color: Theme.label
                                }
                            }
                        }
                    }
                }

                // The ten newest sign-ups of the last seven days.
                Item {
                    objectName: "recentCard"
                    Layout.fillWidth: true
                    visible: Supabase.providers.length > 0 && Supabase.recentSignupCount > 0
                    implicitHeight: recentColumn.implicitHeight + 16
                    HVGlassCard { anchors.fill: parent }
                    ColumnLayout {
                        id: recentColumn
                        x: 0
                        y: 4
                        width: parent.width
                        spacing: 8
                        HVSectionHeader { Layout.fillWidth: true; title: "RECENT SIGNUPS (7 DAYS)" }
                        Repeater {
                            model: {
                                tab.tick
                                return Supabase.recentSignups
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                Layout.rightMargin: 16
                                spacing: 8
                                RowLayout {
                                    objectName: "signupRow"
                                    Layout.fillWidth: true
                                    spacing: 8
                                    HVIcon {
                                        Layout.preferredWidth: 18
                                        name: modelData.icon
                                        size: 11
                                        color: Theme.secondaryLabel
                                    }
                                    Text {
                                        objectName: "signupAddress"
                                        Layout.fillWidth: true
                                        text: modelData.address
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font: Theme.hvBody
                                        color: Theme.label
                                    }
                                    Text {
                                        objectName: "signupAge"
                                        text: modelData.ageText
                                        font: Theme.hvCaption
                                        color: Theme.secondaryLabel
                                    }
                                }
                                HVDivider {
                                    objectName: "signupDivider"
                                    Layout.fillWidth: true
                                    visible: !modelData.isLast
                                    strength: 0.08
                                }
                            }
                        }
                    }
                }

                // Before the user list is loaded, the way to load it.
                Item {
                    objectName: "loadCard"
                    Layout.fillWidth: true
                    visible: Supabase.loadedUserCount === 0 && Supabase.userCount >= 1
                    implicitHeight: loadColumn.implicitHeight + 32
                    HVGlassCard { anchors.fill: parent }
                    ColumnLayout {
                        id: loadColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        Text {
                            Layout.fillWidth: true
                            text: "Load full user list to see provider breakdown and recent signups."
                            wrapMode: Text.Wrap
                            font: Theme.hvBody
                            color: Theme.secondaryLabel
                        }
                        HVButton {
                            objectName: "loadUsers"
                            title: "Load User Analytics"
                            iconName: "arrow.down.circle"
                            variant: "primary"
                            onActivated: Supabase.refresh("authUsers")
                        }
                    }
                }
            }
        }
    }
}
