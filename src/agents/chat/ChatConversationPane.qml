import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The header, the messages (or the empty state) and the input bar.
Item {
    id: root
    property ChatViewModel vm

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ChatHeader {
            Layout.fillWidth: true
            vm: root.vm
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        ChatMessageList {
            objectName: "chatMessageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.vm.hasSelectedAgent || root.vm.isLoading
            vm: root.vm
        }
        HVEmptyState {
            objectName: "noAgentState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !(root.vm.hasSelectedAgent || root.vm.isLoading)
            iconName: "bubble.left.and.bubble.right"
            title: "No Agent"
            subtitle: "The engine isn't running or no agents are configured."
        }

        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        ChatInputBar {
            Layout.fillWidth: true
            vm: root.vm
        }
    }
}
