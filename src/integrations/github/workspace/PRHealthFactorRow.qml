import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One health factor: its icon, name and finding, and its score with a bar.
Rectangle {
    id: root
    required property var factor
    readonly property color rowColor: factor.isPositive ? Theme.hvSuccess
                                     : factor.score <= 50 ? Theme.hvDanger : Theme.hvWarning

    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: Theme.alpha(Theme.label, 0.03)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            radius: 6
            color: Theme.alpha(root.rowColor, 0.12)
            HVIcon {
                anchors.centerIn: parent
                name: root.factor.icon
                size: 14
                color: root.rowColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.factor.name
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.label
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: root.factor.description
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            spacing: 2
            Text {
                objectName: "factorScore"
                Layout.alignment: Qt.AlignRight
                text: String(root.factor.score)
                font: Theme.font(13, Font.DemiBold)
                color: root.rowColor
            }
            Rectangle {
                Layout.preferredWidth: 60
                Layout.preferredHeight: 5
                radius: 3
                color: Theme.alpha(Theme.label, 0.08)
                Rectangle {
                    objectName: "factorBar"
                    width: parent.width * root.factor.score / 100
                    height: parent.height
                    radius: 3
                    color: root.rowColor
                }
            }
        }
    }
}
