import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One service of the services widget: status dot, type symbol, name and
// region, type label and plan.
Rectangle {
    id: row
    property var service
    RenderTone { id: tone }
    implicitHeight: line.implicitHeight + 8
    radius: 6
    color: Theme.alpha(Theme.secondaryLabel, 0.05)
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 8
        Rectangle {
            objectName: "statusDot"
            width: 6; height: 6; radius: 3
            color: row.service.suspended ? Theme.hvWarning : Theme.hvSuccess
        }
        HVIcon { Layout.preferredWidth: 14; name: row.service.typeSymbol; size: 11; color: Theme.secondaryLabel }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: row.service.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(13, Font.Medium)
                color: Theme.label
            }
            Text {
                visible: row.service.region !== ""
                text: row.service.region
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        Row {
            spacing: 4
            Rectangle {
                width: typeText.implicitWidth + 12; height: typeText.implicitHeight + 4; radius: height / 2
                color: Theme.alpha(Theme.secondaryLabel, 0.12)
                Text {
                    id: typeText
                    anchors.centerIn: parent
                    text: row.service.typeLabel
                    textFormat: Text.PlainText
                    font: Theme.font(10, Font.Medium)
                    color: Theme.secondaryLabel
                }
            }
            Rectangle {
                visible: row.service.plan !== ""
                width: planText.implicitWidth + 12; height: planText.implicitHeight + 4; radius: height / 2
                color: Theme.alpha(tone.of(row.service.planColor), 0.12)
                Text {
                    id: planText
                    anchors.centerIn: parent
                    text: row.service.plan
                    textFormat: Text.PlainText
                    font: Theme.font(10, Font.Medium)
                    color: tone.of(row.service.planColor)
                }
            }
        }
    }
}
