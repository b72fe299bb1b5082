import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Railway

// The Railway services in a scrolling list with status, region and replicas.
RailwayFrame {
    id: widget
    property var connectionId
    size: "large"
    RailwayLoad { kind: "services" }
    RailwayTone { id: tone }

    RailwayHeader {
        spacing: 4
        symbol: "train.side.front.car"
        symbolColor: Railway.connected ? Theme.hvPrimary : Theme.secondaryLabel
        title: "Railway Services"
        Rectangle {
            objectName: "countBadge"
            visible: Railway.connected && Railway.serviceCount > 0
            implicitWidth: count.implicitWidth + 12
            implicitHeight: count.implicitHeight + 4
            radius: height / 2
            color: Theme.alpha(Theme.label, 0.08)
            Text {
                id: count
                anchors.centerIn: parent
                text: Railway.serviceCount
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }
    HVEmptyState {
        objectName: "empty"
        visible: Railway.connected && Railway.serviceCount === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        iconName: "train.side.front.car"
        title: "No services"
        subtitle: "Railway services will appear here"
    }
    ListView {
        id: list
        objectName: "rows"
        visible: Railway.connected && Railway.serviceCount > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        clip: true
        spacing: 4
        model: Railway.connected ? Railway.serviceRows : []
        delegate: RowLayout {
            required property var modelData
            width: ListView.view.width
            spacing: 8
            Rectangle { objectName: "dot"; implicitWidth: 8; implicitHeight: 8; radius: 4; color: tone.of(modelData.widgetColor) }
            Text {
                Layout.fillWidth: true
                text: modelData.name
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.label
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Rectangle {
                objectName: "region"
                visible: modelData.hasRegion
                implicitWidth: region.implicitWidth + 10
                implicitHeight: region.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(Theme.label, 0.06)
                Text {
                    id: region
                    anchors.centerIn: parent
                    text: modelData.region
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Text {
                objectName: "replicas"
                visible: text !== ""
                text: modelData.replicasText
                font: Theme.monoFont(Theme.hvCaption.pixelSize)
                color: Theme.tertiaryLabel
            }
        }
    }
    Item { Layout.fillHeight: true; visible: !Railway.connected }
}
