import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One database of the health card: dot, name over region, version and plan.
RowLayout {
    id: row
    property var database
    RenderTone { id: tone }
    spacing: 8
    Rectangle {
        objectName: "healthDot"
        width: 6; height: 6; radius: 3
        color: tone.of(row.database.color)
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 3
        Layout.bottomMargin: 3
        spacing: 1
        Text {
            Layout.fillWidth: true
            text: row.database.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.font(12, Font.Medium)
            color: Theme.label
        }
        Text { text: row.database.region; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.secondaryLabel }
    }
    Row {
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.database.version !== ""
            text: row.database.version
            textFormat: Text.PlainText
            font: Theme.monoFont(10, Font.Medium)
            color: Theme.secondaryLabel
        }
        Rectangle {
            width: plan.implicitWidth + 10; height: plan.implicitHeight + 2; radius: height / 2
            color: Theme.alpha(Theme.secondaryLabel, 0.1)
            Text {
                id: plan
                anchors.centerIn: parent
                text: row.database.plan
                textFormat: Text.PlainText
                font: Theme.font(10, Font.Medium)
                color: Theme.secondaryLabel
            }
        }
    }
}
