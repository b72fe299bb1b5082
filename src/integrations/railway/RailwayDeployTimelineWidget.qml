import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Railway

// Every Railway deployment the client holds, newest first, with project,
// status, address and age.
RailwayFrame {
    id: widget
    property var connectionId
    size: "large"
    RailwayLoad { kind: "deployments" }
    RailwayTone { id: tone }

    RailwayHeader {
        symbol: "clock.arrow.circlepath"
        symbolColor: Railway.connected ? Theme.hvPrimary : Theme.secondaryLabel
        title: "Deploy Timeline"
        titleFont: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
        titleColor: Railway.connected ? Theme.label : Theme.secondaryLabel
        Rectangle {
            objectName: "countBadge"
            visible: Railway.connected && Railway.deploymentCount > 0
            implicitWidth: count.implicitWidth + 12
            implicitHeight: count.implicitHeight + 4
            radius: height / 2
            color: Theme.alpha(Theme.hvPrimary, 0.15)
            Text {
                id: count
                anchors.centerIn: parent
                text: Railway.deploymentCount
                font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold)
                color: Theme.hvPrimary
            }
        }
    }
    HVEmptyState {
        objectName: "empty"
        visible: Railway.connected && Railway.deploymentCount === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        iconName: "rocket"
        title: "No deployments"
        subtitle: "Deployment history will appear here."
    }
    ListView {
        id: list
        objectName: "rows"
        visible: Railway.connected && Railway.deploymentCount > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        clip: true
        model: Railway.connected ? Railway.timelineRows : []
        delegate: ColumnLayout {
            required property var modelData
            width: ListView.view.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                spacing: 12
                Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: tone.of(modelData.color) }
                ColumnLayout {
                    Layout.maximumWidth: list.width - 120
                    spacing: 2
                    RowLayout {
                        spacing: 8
                        Text {
                            objectName: "serviceName"
                            visible: modelData.hasServiceName
                            Layout.maximumWidth: list.width * 0.5
                            text: modelData.serviceName
                            textFormat: Text.PlainText
                            font: Theme.hvBody
                            color: Theme.label
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            implicitWidth: badgeText.implicitWidth + 12
                            implicitHeight: badgeText.implicitHeight + 4
                            radius: height / 2
                            color: Theme.alpha(tone.of(modelData.color), 0.15)
                            Text {
                                id: badgeText
                                objectName: "statusBadge"
                                anchors.centerIn: parent
                                text: modelData.status
                                textFormat: Text.PlainText
                                font: Theme.font(10, Font.Medium)
                                color: tone.of(modelData.color)
                            }
                        }
                    }
                    Text {
                        objectName: "address"
                        visible: modelData.hasAddress
                        Layout.maximumWidth: list.width - 120
                        text: modelData.address
                        textFormat: Text.PlainText
                        font: Theme.hvMonoCaption
                        color: Theme.hvPrimary
                        elide: Text.ElideRight
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "age"
                    text: modelData.age
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.08) }
        }
    }
    Item { Layout.fillHeight: true; visible: !Railway.connected }
}
