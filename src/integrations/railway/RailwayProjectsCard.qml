import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Railway

// The first four Railway projects with their service and environment counts.
RailwayFrame {
    id: card
    property var connectionId
    RailwayLoad { kind: "projects" }

    RailwayHeader {
        symbol: "folder"
        symbolColor: Railway.connected ? Theme.hvPrimary : Theme.secondaryLabel
        title: "Projects"
        titleColor: Railway.connected ? Theme.label : Theme.secondaryLabel
    }
    HVEmptyState {
        objectName: "empty"
        visible: Railway.connected && Railway.projectCount === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        iconName: "folder"
        title: "No projects"
        subtitle: "Railway projects will appear here."
    }
    Repeater {
        model: Railway.connected ? Railway.projectRows : []
        delegate: RowLayout {
            required property var modelData
            objectName: "projectRow"
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "name"
                Layout.fillWidth: true
                text: modelData.name
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.label
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Rectangle {
                implicitWidth: services.implicitWidth + 8
                implicitHeight: services.implicitHeight + 2
                radius: height / 2
                color: Theme.alpha(Theme.label, 0.06)
                Text {
                    id: services
                    objectName: "services"
                    anchors.centerIn: parent
                    text: modelData.servicesText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Text {
                objectName: "environments"
                text: modelData.environmentsText
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
    }
    Text {
        objectName: "more"
        visible: Railway.connected && text !== ""
        text: Railway.moreProjectsText
        font: Theme.hvCaption
        color: Theme.tertiaryLabel
    }
    Item { Layout.fillHeight: true; visible: !(Railway.connected && Railway.projectCount === 0) }
}
