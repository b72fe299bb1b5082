import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The agent chat: saved chats on the left, the conversation on the right.
// A fresh view model each time the screen is shown.
Item {
    id: root
    property ChatViewModel vm: ChatViewModel {}
    // Screenshots hand in a filled view model and keep it from loading.
    property bool loadsOnShow: true

    Component.onCompleted: if (loadsOnShow) vm.start()

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        handle: Rectangle {
            implicitWidth: 1
            color: Theme.separator
        }

        ChatSessionsSidebar {
            objectName: "chatSessionsSidebar"
            vm: root.vm
            SplitView.minimumWidth: 180
            SplitView.preferredWidth: 200
            SplitView.maximumWidth: 240
        }
        ChatConversationPane {
            objectName: "chatConversationPane"
            vm: root.vm
            SplitView.minimumWidth: 420
            SplitView.fillWidth: true
        }
    }
}
