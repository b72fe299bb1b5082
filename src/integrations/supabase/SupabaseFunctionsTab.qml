import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The detail screen's edge functions tab: one row per deployed function
// under a counting header. Listing needs a Management API token.
Item {
    id: tab
    readonly property string mode: !Supabase.hasManagementToken ? "token"
                                  : Supabase.isLoadingEdgeFunctions ? "loading" : "list"

    SupabaseLoad { kind: "functions"; when: tab.mode === "list" }

    Loader {
        anchors.fill: parent
        sourceComponent: tab.mode === "token" ? tokenNotice : tab.mode === "loading" ? loading : list
    }
    Component {
        id: tokenNotice
        HVEmptyState {
            objectName: "tokenNotice"
            iconName: "key.horizontal"
            title: "Management API Token Required"
            subtitle: "Add a Management API Token in Integrations → Supabase to list edge functions."
        }
    }
    Component { id: loading; HVLoadingState { objectName: "loadingState"; rows: 4 } }
    Component {
        id: list
        Flickable {
            objectName: "functionList"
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
                        title: "EDGE FUNCTIONS"
                        subtitle: Supabase.functions.length + " deployed"
                    }
                    Item { Layout.fillWidth: true }
                    SupabaseRefreshButton { onActivated: Supabase.refresh("functions") }
                }
                HVEmptyState {
                    objectName: "emptyState"
                    Layout.fillWidth: true
                    visible: Supabase.functions.length === 0
                    iconName: "bolt.slash"
                    title: "No Functions Deployed"
                    subtitle: "Deploy edge functions using the Supabase CLI: supabase functions deploy"
                }
                Repeater {
                    model: Supabase.functions
                    FunctionRow { Layout.fillWidth: true; fn: modelData }
                }
            }
        }
    }
}
