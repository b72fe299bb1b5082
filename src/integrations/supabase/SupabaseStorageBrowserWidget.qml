import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The storage buckets as a small table: name, access and size limit.
Item {
    id: widget
    property var connectionId
    readonly property string mode: !Supabase.connected ? "offline" : Supabase.isLoadingBuckets ? "loading"
                                 : Supabase.hasServiceRoleKey ? "buckets" : "key"
    implicitWidth: 420
    implicitHeight: mode === "buckets" || mode === "key" ? column.implicitHeight : 200

    SupabaseLoad { kind: "buckets"; when: widget.mode === "buckets" }

    HVEmptyState {
        objectName: "notConnected"
        anchors.fill: parent
        visible: widget.mode === "offline"
        iconName: "externaldrive"
        title: "Supabase not connected"
        subtitle: "Connect Supabase to browse storage"
    }
    HVLoadingState { anchors.fill: parent; visible: widget.mode === "loading"; rows: 4 }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        visible: widget.mode === "buckets" || widget.mode === "key"
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            SupabaseCardHeader { symbol: "externaldrive.fill"; title: "Storage Buckets"; large: true }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "count"
                visible: widget.mode === "buckets"
                text: Supabase.buckets.length + " buckets"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            SupabaseRefreshButton { visible: widget.mode === "buckets"; onActivated: Supabase.refresh("buckets") }
        }
        HVEmptyState {
            objectName: "keyNotice"
            visible: widget.mode === "key"
            Layout.fillWidth: true
            iconName: "key.horizontal"
            title: "Service Role Key Required"
            subtitle: "Add your service_role key to browse storage buckets"
        }
        HVEmptyState {
            objectName: "emptyState"
            visible: widget.mode === "buckets" && Supabase.buckets.length === 0
            Layout.fillWidth: true
            iconName: "externaldrive.badge.plus"
            title: "No Buckets Found"
            subtitle: "Create a storage bucket in the Supabase dashboard"
        }
        RowLayout {
            objectName: "headings"
            visible: widget.mode === "buckets" && Supabase.buckets.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            Text { text: "Bucket"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.fillWidth: true }
            Text { text: "Access"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 55; horizontalAlignment: Text.AlignHCenter }
            Text { text: "Max Size"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight }
        }
        HVDivider { visible: widget.mode === "buckets" && Supabase.buckets.length > 0; Layout.fillWidth: true }
        Repeater {
            model: widget.mode === "buckets" ? Supabase.buckets : []
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                RowLayout {
                    objectName: "bucketRow"
                    Layout.fillWidth: true
                    Layout.leftMargin: 4
                    Layout.rightMargin: 4
                    Layout.topMargin: 3
                    Layout.bottomMargin: 3
                    spacing: 4
                    HVIcon { name: modelData.isPublic ? "folder.fill.badge.gearshape" : "folder.fill"; size: 11; color: Theme.hvPrimary }
                    Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label; elide: Text.ElideRight; Layout.fillWidth: true }
                    Item {
                        Layout.preferredWidth: 55
                        implicitHeight: access.implicitHeight
                        SupabaseCapsule {
                            id: access
                            anchors.centerIn: parent
                            text: modelData.isPublic ? "Public" : "Private"
                            textFont: Theme.font(9, Font.DemiBold)
                            textColor: modelData.isPublic ? Theme.hvSuccess : Theme.secondaryLabel
                            fill: modelData.isPublic ? Theme.alpha(Theme.hvSuccess, 0.15) : Theme.alpha(Theme.secondaryLabel, 0.12)
                        }
                    }
                    Text {
                        objectName: "sizeCell"
                        Layout.preferredWidth: 60
                        horizontalAlignment: Text.AlignRight
                        text: modelData.sizeLimit !== "" ? modelData.sizeLimit : "\u2014"
                        font: Theme.hvCaption
                        color: modelData.sizeLimit !== "" ? Theme.secondaryLabel : Theme.tertiaryLabel
                    }
                }
                HVDivider { objectName: "rowDivider"; visible: !modelData.isLast; Layout.fillWidth: true }
            }
        }
    }
}
