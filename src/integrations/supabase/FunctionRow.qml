import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One edge function: status dot, name, version, slug, the JWT badge and when
// it was deployed.
Item {
    id: row
    property var fn: ({})

    implicitWidth: 360
    implicitHeight: layout.implicitHeight + 24

    HVGlassCard { anchors.fill: parent }
    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        ColumnLayout {
            spacing: 3
            RowLayout {
                spacing: 8
                Rectangle {
                    objectName: "statusDot"
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: row.fn.active ? Theme.hvSuccess : Theme.secondaryLabel
                }
                Text {
                    text: row.fn.displayName || ""
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvBody.pixelSize, Font.Medium)
                    color: Theme.label
                }
                SupabaseCapsule {
                    objectName: "versionBadge"
                    text: row.fn.versionText || ""
                    textFont: Theme.monoFont(10, Font.DemiBold)
                    horizontalPadding: 5
                }
            }
            RowLayout {
                spacing: 8
                Text {
                    text: row.fn.slug || ""
                    textFormat: Text.PlainText
                    font: Theme.monoFont(Theme.hvCaption.pixelSize)
                    color: Theme.secondaryLabel
                }
                RowLayout {
                    objectName: "jwtBadge"
                    visible: row.fn.verifyJwt === true
                    spacing: 2
                    HVIcon { name: "lock.fill"; size: 8; color: Theme.hvWarning }
                    Text { text: "JWT"; font: Theme.font(9, Font.DemiBold); color: Theme.hvWarning }
                }
            }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            spacing: 2
            Text {
                objectName: "updated"
                Layout.alignment: Qt.AlignRight
                text: row.fn.updatedFull || ""
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            Text {
                Layout.alignment: Qt.AlignRight
                text: "deployed"
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
    }
}
