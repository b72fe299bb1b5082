import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One storage bucket: symbol, name with its access badge and size limit, the
// day it was updated, and up to four MIME chips.
Item {
    id: card
    property var bucket: ({})

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 24

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            spacing: 8
            HVIcon {
                objectName: "bucketSymbol"
                name: card.bucket.isPublic ? "folder.fill.badge.gearshape" : "folder.fill"
                size: 20
                color: Theme.hvPrimary
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: card.bucket.name || ""
                    textFormat: Text.PlainText
                    font: Theme.hvHeadline
                    color: Theme.label
                    elide: Text.ElideRight
                }
                RowLayout {
                    spacing: 8
                    SupabaseCapsule {
                        objectName: "accessBadge"
                        text: card.bucket.isPublic ? "Public" : "Private"
                        textColor: card.bucket.isPublic ? Theme.hvSuccess : Theme.secondaryLabel
                        fill: card.bucket.isPublic ? Theme.alpha(Theme.hvSuccess, 0.12) : Theme.alpha(Theme.secondaryLabel, 0.1)
                    }
                    Text {
                        objectName: "sizeLimit"
                        visible: (card.bucket.sizeLimit || "") !== ""
                        text: "Max " + (card.bucket.sizeLimit || "")
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 2
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: card.bucket.updatedText || ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: "updated"
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
            }
        }
        RowLayout {
            objectName: "mimeRow"
            visible: (card.bucket.chips || []).length > 0
            spacing: 4
            Repeater {
                model: card.bucket.chips || []
                SupabaseCapsule {
                    objectName: "mimeChip"
                    text: modelData
                    textColor: Theme.label
                    textFont: Theme.font(9, Font.Medium)
                    horizontalPadding: 5
                }
            }
            Text {
                objectName: "moreChips"
                visible: (card.bucket.moreChips || 0) > 0
                text: "+" + (card.bucket.moreChips || 0)
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }
}
