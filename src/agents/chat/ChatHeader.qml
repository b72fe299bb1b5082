import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// Which agent, its model, and the last error (a click dismisses it).
Item {
    id: root
    property ChatViewModel vm

    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 12

        // Several agents: a menu; one or none: a plain label.
        AbstractButton {
            id: agentMenuButton
            objectName: "agentMenuButton"
            visible: root.vm.agents.length > 1
            implicitWidth: menuLabel.implicitWidth
            implicitHeight: menuLabel.implicitHeight
            onClicked: agentMenu.popup(agentMenuButton, 0, agentMenuButton.height + 4)
            contentItem: RowLayout {
                id: menuLabel
                spacing: 5
                HVIcon { name: "person.crop.circle.fill"; size: 15; color: Theme.hvPrimary }
                Text {
                    objectName: "agentMenuLabel"
                    text: root.vm.menuLabel
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                HVIcon { name: "chevron.down"; size: 9; color: Theme.secondaryLabel }
            }
            HVMenu {
                id: agentMenu
                Instantiator {
                    model: root.vm.agents
                    delegate: HVMenuItem {
                        required property var modelData
                        objectName: "agentMenuItem_" + modelData.id
                        text: modelData.title
                        onTriggered: root.vm.chooseAgent(modelData.id)
                    }
                    onObjectAdded: (index, object) => agentMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => agentMenu.removeItem(object)
                }
            }
        }
        RowLayout {
            visible: root.vm.agents.length <= 1
            spacing: 6
            HVIcon { name: "person.crop.circle.fill"; size: 15; color: Theme.hvPrimary }
            Text {
                objectName: "agentLabel"
                text: root.vm.agentLabel
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                color: Theme.label
            }
        }

        Rectangle {
            objectName: "modelBadge"
            visible: root.vm.hasModelBadge
            implicitWidth: badgeText.implicitWidth + 14
            implicitHeight: badgeText.implicitHeight + 6
            radius: height / 2
            color: Theme.alpha(Theme.label, 0.07)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: root.vm.modelBadge
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }

        Item { Layout.fillWidth: true }

        Rectangle {
            objectName: "errorCapsule"
            visible: root.vm.hasError
            Layout.maximumWidth: root.width * 0.6
            implicitWidth: errorRow.implicitWidth + 16
            implicitHeight: errorRow.implicitHeight + 8
            radius: height / 2
            color: Theme.alpha(Theme.hvDanger, 0.1)
            RowLayout {
                id: errorRow
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 4
                HVIcon { name: "exclamationmark.triangle.fill"; size: 10; color: Theme.hvDanger }
                Text {
                    objectName: "errorText"
                    Layout.fillWidth: true
                    text: root.vm.errorMessage
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            TapHandler { onTapped: root.vm.dismissError() }
        }
    }
}
