import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One metric alert rule: status dot, name over aggregate, trigger marks and window.
Rectangle {
    id: row
    required property var rule
    readonly property color tone: palette_.of(rule.tone)
    implicitHeight: content.implicitHeight + 8
    radius: 6
    color: Theme.alpha(tone, 0.05)

    SentryCardTone { id: palette_ }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 4
        Rectangle { objectName: "dot"; width: 6; height: 6; radius: 3; color: row.tone }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Text {
                objectName: "name"
                Layout.fillWidth: true
                text: row.rule.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.font(11, Font.Medium)
                color: Theme.label
            }
            Text {
                Layout.fillWidth: true
                text: row.rule.aggregate
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.monoFont(10)
                color: Theme.tertiaryLabel
            }
        }
        Item { Layout.minimumWidth: 4 }
        RowLayout {
            spacing: 3
            Repeater {
                model: (row.rule.critical ? [{ text: "CRIT", tone: "hvDanger" }] : [])
                       .concat(row.rule.warning ? [{ text: "WARN", tone: "hvWarning" }] : [])
                delegate: Rectangle {
                    required property var modelData
                    objectName: "mark"
                    readonly property string text: modelData.text
                    implicitWidth: markText.implicitWidth + 8
                    implicitHeight: markText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(palette_.of(modelData.tone), 0.15)
                    Text {
                        id: markText
                        anchors.centerIn: parent
                        text: parent.modelData.text
                        font: Theme.font(9, Font.Bold)
                        color: palette_.of(parent.modelData.tone)
                    }
                }
            }
            Text {
                objectName: "window"
                text: row.rule.windowText
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
    }
}
