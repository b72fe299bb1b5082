import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The detail screen's storage tab: one card per bucket under a counting
// header. Listing buckets needs the service_role key.
Item {
    id: tab
    readonly property string mode: !Supabase.hasServiceRoleKey ? "key" : Supabase.isLoadingBuckets ? "loading" : "list"

    SupabaseLoad { kind: "buckets"; when: tab.mode === "list" }

    Loader {
        anchors.fill: parent
        sourceComponent: tab.mode === "key" ? keyNotice : tab.mode === "loading" ? loading : list
    }
    Component {
        id: keyNotice
        HVEmptyState {
            objectName: "keyNotice"
            iconName: "key.horizontal"
            title: "Service Role Key Required"
            subtitle: "Storage access requires your service_role key."
        }
    }
    Component { id: loading; HVLoadingState { objectName: "loadingState"; rows: 4 } }
    Component {
        id: list
        Flickable {
            objectName: "bucketList"
            contentHeight: column.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                RowLayout {
                    Layout.fillWidth: true
                    HVSectionHeader {
                        objectName: "header"
                        title: "STORAGE BUCKETS"
                        subtitle: Supabase.buckets.length + " buckets"
                    }
                    Item { Layout.fillWidth: true }
                    SupabaseRefreshButton { onActivated: Supabase.refresh("buckets") }
                }
                HVEmptyState {
                    objectName: "emptyState"
                    Layout.fillWidth: true
                    visible: Supabase.buckets.length === 0
                    iconName: "externaldrive.badge.plus"
                    title: "No Buckets Found"
                    subtitle: "Create storage buckets in the Supabase dashboard"
                }
                Repeater {
                    model: Supabase.buckets
                    BucketCard { Layout.fillWidth: true; bucket: modelData }
                }
            }
        }
    }
}
