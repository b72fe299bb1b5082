import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Railway

// The newest Railway deployment: status with its age, project, address.
RailwayFrame {
    id: card
    property var connectionId
    readonly property var latest: Railway.latestDeployment
    RailwayLoad { kind: "deployments" }
    RailwayTone { id: tone }

    RailwayHeader {
        spacing: 4
        symbol: "train.side.front.car"
        symbolColor: Railway.connected ? Theme.hvPrimary : Theme.secondaryLabel
        title: "Latest Deploy"
    }
    HVEmptyState {
        objectName: "empty"
        visible: Railway.connected && Railway.deploymentCount === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        iconName: "train.side.front.car"
        title: "No deployments"
        subtitle: "Deploy activity will appear here"
    }
    ColumnLayout {
        objectName: "latest"
        visible: Railway.connected && Railway.deploymentCount > 0
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: tone.of(card.latest.color) }
            Text {
                objectName: "status"
                text: card.latest.status ?? ""
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                color: tone.of(card.latest.color)
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "age"
                visible: text !== ""
                text: card.latest.age ?? ""
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
        Text {
            objectName: "serviceName"
            visible: card.latest.hasServiceName === true
            Layout.fillWidth: true
            text: card.latest.serviceName ?? ""
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.label
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "url"
            visible: card.latest.hasUrl === true
            Layout.fillWidth: true
            text: card.latest.url ?? ""
            textFormat: Text.PlainText
            font: Theme.hvMonoCaption
            color: Theme.secondaryLabel
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Item { Layout.fillHeight: true; visible: !(Railway.connected && Railway.deploymentCount === 0) }
}
