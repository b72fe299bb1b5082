import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A commit's changed files as GitHub reports them; the file list comes later.
Rectangle {
    id: root
    property string owner
    property string repo
    property string commitSha
    property string message
    signal dismissed()

    objectName: "commitDiffSheet"
    color: Theme.sheetBackground
    implicitWidth: 640
    implicitHeight: 420

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.message
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.hvHeadline
                color: Theme.label
            }
            HVIconButton { symbol: "xmark"; toolTip: "Close"; onActivated: root.dismissed() }
        }
        Text {
            text: root.owner + "/" + root.repo + " · " + root.commitSha.substring(0, 7)
            textFormat: Text.PlainText
            font: Theme.hvMonoCaption
            color: Theme.secondaryLabel
        }
        HVEmptyState {
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "doc.text.magnifyingglass"
            title: "Commit Diff"
            subtitle: "not available yet"
        }
    }
}
