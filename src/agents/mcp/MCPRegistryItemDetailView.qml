import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One catalogue entry in full: overview, setup guide and a config fragment to paste.
Rectangle {
    id: root
    required property var item
    required property bool isInstalled
    required property var screenModel
    property int selectedTab: 0
    property bool showCopiedToast: false
    signal installRequested()
    signal dismissed()

    implicitWidth: 620
    implicitHeight: 520
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)
    clip: true

    function copyToClipboard(text) {
        root.screenModel.copyText(text)
        root.showCopiedToast = true
        toastTimer.restart()
    }

    Timer { id: toastTimer; interval: 2000; onTriggered: root.showCopiedToast = false }

    component Caption: Text { font: Theme.hvCaption; color: Theme.secondaryLabel }
    component CodeLine: Rectangle {
        id: code
        property string code
        Layout.fillWidth: true
        implicitHeight: 30
        radius: 8
        color: Theme.alpha(Theme.hvPrimary, 0.05)
        border.width: 1
        border.color: Theme.alpha(Theme.hvPrimary, 0.08)
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 6
            TextEdit {
                Layout.fillWidth: true
                text: code.code
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                font: Theme.monoFont(11)
                color: Theme.hvPrimary
            }
            HVIconButton { objectName: "copyButton"; symbol: "doc.on.clipboard"; symbolColor: Theme.secondaryLabel; onActivated: root.copyToClipboard(code.code) }
        }
    }
    component Step: RowLayout {
        id: step
        property int number
        property string title
        default property alias content: stepContent.data
        Layout.fillWidth: true
        spacing: 10
        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 24; height: 24; radius: 12
            color: Theme.hvPrimary
            Text { anchors.centerIn: parent; text: step.number; color: "white"; font: Theme.font(13, Font.Bold) }
        }
        ColumnLayout {
            id: stepContent
            Layout.fillWidth: true
            spacing: 6
            Text { text: step.title; font: Theme.font(13, Font.Medium); color: Theme.label }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            CategoryTile { icon: root.item.categoryIcon; colorName: root.item.categoryColor; side: 44; symbolSize: 24 }
            ColumnLayout {
                spacing: 3
                Row {
                    spacing: 6
                    Text { text: root.item.name; textFormat: Text.PlainText; font: Theme.font(20, Font.Bold); color: Theme.label }
                    HVIcon { visible: root.item.verified; name: "checkmark.seal.fill"; size: 13; color: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
                }
                Row {
                    spacing: 5
                    Caption { text: root.item.publisher }
                    Text { text: "\u00b7"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    Caption { text: root.item.category }
                    HVIcon { visible: root.item.popularityRank <= 10; name: "flame.fill"; size: 10; color: "orange"; anchors.verticalCenter: parent.verticalCenter }
                    Text { visible: root.item.popularityRank <= 10; text: "Top 10"; font: Theme.hvCaption; color: "orange" }
                }
            }
            Item { Layout.fillWidth: true }
            HVIconButton { symbol: "xmark.circle.fill"; symbolSize: 18; symbolColor: Theme.alpha(Theme.secondaryLabel, 0.5); onActivated: root.dismissed() }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        Row {
            Layout.leftMargin: 8
            Repeater {
                model: [{label: "Overview", icon: "info.circle"}, {label: "Setup", icon: "gearshape"}, {label: "Config JSON", icon: "curlybraces"}]
                AbstractButton {
                    id: tab
                    required property int index
                    required property var modelData
                    objectName: "tab" + index
                    width: tabRow.implicitWidth + 24
                    height: 34
                    onClicked: root.selectedTab = index
                    contentItem: Item {}
                    background: Item {
                        Row {
                            id: tabRow
                            anchors.centerIn: parent
                            spacing: 5
                            readonly property color tint: root.selectedTab === tab.index ? Theme.hvPrimary : Theme.secondaryLabel
                            HVIcon { name: tab.modelData.icon; size: 12; color: tabRow.tint; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: tab.modelData.label; font: Theme.font(13, Font.Medium); color: tabRow.tint }
                        }
                        Rectangle { visible: root.selectedTab === tab.index; anchors.bottom: parent.bottom; width: parent.width; height: 2; color: Theme.hvPrimary }
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.12 }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.selectedTab

            Flickable {
                contentHeight: overview.implicitHeight + 32
                clip: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                ColumnLayout {
                    id: overview
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 14
                    Text { Layout.fillWidth: true; text: root.item.description; textFormat: Text.PlainText; wrapMode: Text.Wrap; font: Theme.hvBody; color: Theme.label }
                    HVDivider { Layout.fillWidth: true; strength: 0.12 }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        rowSpacing: 12
                        columnSpacing: 12
                        Repeater {
                            model: [
                                {label: "Publisher", icon: "person.badge.clock", value: root.item.publisher, tint: root.item.verified ? Theme.hvPrimary : Theme.secondaryLabel},
                                {label: "Category", icon: root.item.categoryIcon, value: root.item.category, tint: root.item.categoryColor.startsWith("hv") ? Theme[root.item.categoryColor] : root.item.categoryColor},
                                {label: "Popularity Rank", icon: "flame", value: "#" + root.item.popularityRank, tint: root.item.popularityRank <= 10 ? "orange" : Theme.secondaryLabel},
                                {label: "Transport", icon: "arrow.left.arrow.right", value: "stdio", tint: Theme.hvSecondary}
                            ]
                            HVGlassCard {
                                required property var modelData
                                Layout.fillWidth: true
                                implicitHeight: 48
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    spacing: 8
                                    Rectangle {
                                        width: 28; height: 28; radius: 6
                                        color: Theme.alpha(modelData.tint, 0.12)
                                        HVIcon { anchors.centerIn: parent; name: modelData.icon; size: 14; color: modelData.tint }
                                    }
                                    ColumnLayout {
                                        spacing: 1
                                        Text { text: modelData.label; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                                        Text { text: modelData.value; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label; elide: Text.ElideRight }
                                    }
                                }
                            }
                        }
                    }
                    Row {
                        visible: root.item.requiredEnvVars.length === 0
                        spacing: 5
                        HVIcon { name: "checkmark.circle"; size: 11; color: Theme.hvSuccess }
                        Text { text: "No environment variables required"; font: Theme.hvCaption; color: Theme.hvSuccess }
                    }
                    ColumnLayout {
                        visible: root.item.requiredEnvVars.length > 0
                        Layout.fillWidth: true
                        spacing: 6
                        Row {
                            spacing: 5
                            HVIcon { name: "key.fill"; size: 11; color: Theme.secondaryLabel }
                            Text { text: "Required Environment Variables"; font: Theme.font(13, Font.Medium); color: Theme.secondaryLabel }
                        }
                        Repeater {
                            model: root.item.requiredEnvVars
                            Rectangle {
                                required property string modelData
                                Layout.fillWidth: true
                                implicitHeight: 28
                                radius: 6
                                color: Theme.alpha(Theme.hvWarning, 0.06)
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    HVIcon { Layout.preferredWidth: 16; name: "key"; size: 11; color: Theme.hvWarning }
                                    Text { text: modelData; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.hvWarning }
                                    Item { Layout.fillWidth: true }
                                    Text { text: "Required"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                                }
                            }
                        }
                    }
                }
            }

            Flickable {
                contentHeight: setup.implicitHeight + 32
                clip: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                ColumnLayout {
                    id: setup
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 16
                    readonly property bool hasEnv: root.item.requiredEnvVars.length > 0
                    Step { number: 1; title: "Install the package"; CodeLine { code: "npm install -g " + root.item.packageName } }
                    Step {
                        visible: setup.hasEnv
                        number: 2
                        title: "Set environment variables"
                        Repeater {
                            model: root.item.requiredEnvVars
                            CodeLine { required property string modelData; code: "export " + modelData + "=\"your_value_here\"" }
                        }
                    }
                    Step {
                        number: setup.hasEnv ? 3 : 2
                        title: "Add to your MCP config"
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            textFormat: Text.StyledText
                            text: "Use the <b>Install</b> button at the bottom to add this server to your Claude Code, Claude Desktop, or Cursor config automatically."
                            font: Theme.hvBody
                            color: Theme.secondaryLabel
                        }
                    }
                    Step {
                        number: setup.hasEnv ? 4 : 3
                        title: "Verify it works"
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: "In Claude, ask a question that would use this server \u2014 for example, with " + root.item.name + " try asking related questions and Claude should automatically invoke the tool."
                            font: Theme.hvBody
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 12
                    Text { text: "JSON Config Fragment"; font: Theme.font(13, Font.Medium); color: Theme.secondaryLabel }
                    Item { Layout.fillWidth: true }
                    AbstractButton {
                        objectName: "copyFragmentButton"
                        implicitWidth: copyRow.implicitWidth + 16
                        implicitHeight: copyRow.implicitHeight + 8
                        onClicked: root.copyToClipboard(root.screenModel.configFragment(root.item.id))
                        background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvPrimary, 0.1) }
                        contentItem: Item {
                            Row {
                                id: copyRow
                                anchors.centerIn: parent
                                spacing: 4
                                HVIcon { name: "doc.on.clipboard"; size: 11; color: Theme.hvPrimary }
                                Text { text: "Copy"; font: Theme.hvCaption; color: Theme.hvPrimary }
                            }
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.1 }
                Flickable {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: fragment.implicitHeight + 24
                    contentWidth: Math.max(width, fragment.implicitWidth + 24)
                    clip: true
                    TextEdit {
                        id: fragment
                        x: 12; y: 12
                        text: root.screenModel.configFragment(root.item.id)
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        font: Theme.monoFont(11)
                        color: Theme.label
                    }
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Text { text: root.item.packageName; textFormat: Text.PlainText; font: Theme.monoFont(11); color: Theme.tertiaryLabel }
            Item { Layout.fillWidth: true }
            Row {
                visible: root.isInstalled
                spacing: 4
                HVIcon { name: "checkmark.circle.fill"; size: 11; color: Theme.hvSuccess }
                Text { text: "Already Installed"; font: Theme.hvCaption; color: Theme.hvSuccess }
            }
            HVButton {
                objectName: "installButton"
                visible: !root.isInstalled
                title: "Install to Claude Code"
                iconName: "plus.circle.fill"
                variant: "primary"
                onActivated: {
                    root.installRequested()
                    root.dismissed()
                }
            }
        }
    }

    Rectangle {
        objectName: "copiedToast"
        visible: root.showCopiedToast
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        radius: height / 2
        color: Theme.alpha(Theme.hvSuccess, 0.9)
        width: toastText.implicitWidth + 20
        height: toastText.implicitHeight + 8
        Text { id: toastText; anchors.centerIn: parent; text: "Copied!"; font: Theme.hvCaption; color: "white" }
    }
}
