import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// The projects tab, for now only the names of every project; a name opens
// the project's detail sheet.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property string connectionId
    required property VercelService service
    signal projectChosen(string projectId)

    ListView {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 4
        clip: true
        model: root.service ? root.service.projectNames : []
        delegate: ItemDelegate {
            required property var modelData
            width: ListView.view.width
            contentItem: Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
            onClicked: root.projectChosen(modelData.id)
        }
    }
}
