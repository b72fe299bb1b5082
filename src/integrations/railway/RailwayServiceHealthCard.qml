import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Railway

// How many Railway services are healthy: a fraction, a bar and a dot per service.
RailwayFrame {
    id: card
    property var connectionId
    RailwayLoad { kind: "services" }
    RailwayTone { id: tone }
    readonly property color healthColor: tone.of(Railway.overallHealthColor)

    RailwayHeader {
        symbol: "heart"
        symbolColor: Railway.connected ? card.healthColor : Theme.secondaryLabel
        title: "Service Health"
        titleColor: Railway.connected ? Theme.label : Theme.secondaryLabel
    }
    HVEmptyState {
        objectName: "empty"
        visible: Railway.connected && Railway.serviceCount === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        iconName: "heart"
        title: "No services"
        subtitle: "Service health will appear here."
    }
    Text {
        objectName: "summary"
        visible: Railway.connected && Railway.serviceCount > 0
        text: Railway.healthSummary
        textFormat: Text.PlainText
        font: Theme.font(Theme.hvBody.pixelSize, Font.Medium)
        color: card.healthColor
    }
    Item {
        objectName: "bar"
        visible: Railway.connected && Railway.serviceCount > 0
        Layout.fillWidth: true
        implicitHeight: 6
        Rectangle { anchors.fill: parent; radius: 4; color: Theme.alpha(Theme.label, 0.08) }
        Rectangle {
            objectName: "barFill"
            width: parent.width * Railway.healthyFraction
            height: parent.height
            radius: 4
            color: card.healthColor
        }
    }
    Repeater {
        model: Railway.connected ? Railway.serviceRows : []
        delegate: RowLayout {
            required property var modelData
            objectName: "serviceRow"
            Layout.fillWidth: true
            spacing: 8
            Rectangle { objectName: "dot"; implicitWidth: 6; implicitHeight: 6; radius: 3; color: tone.of(modelData.cardColor) }
            Text {
                Layout.fillWidth: true
                text: modelData.name
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.label
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
    Item { Layout.fillHeight: true; visible: !(Railway.connected && Railway.serviceCount === 0) }
}
