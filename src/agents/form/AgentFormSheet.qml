import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The sheet of one agent form: for now its title and Cancel; the fields and
// the deploy action come with the agent editor.
Popup {
    id: root
    property AgentFormViewModel form: null
    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 20
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        radius: 12
        color: Theme.hvBackground
        border.width: 0.5
        border.color: Theme.alpha(Theme.label, 0.1)
    }
    contentItem: ColumnLayout {
        spacing: 16
        Text {
            objectName: "formTitle"
            text: root.form && root.form.isPrefilled ? "Deploy from Template" : "Create Agent"
            textFormat: Text.PlainText
            font: Theme.hvHeadline
            color: Theme.label
        }
        Text {
            objectName: "formName"
            visible: text !== ""
            text: root.form ? root.form.name : ""
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        HVButton {
            objectName: "formCancel"
            Layout.alignment: Qt.AlignRight
            title: "Cancel"
            variant: "secondary"
            onActivated: root.close()
        }
    }
}
