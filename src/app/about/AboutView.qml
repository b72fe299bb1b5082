import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.App

// The app's icon over a gradient, name, tagline, version, a description, three
// links and the copyright. Always dark, whatever the desktop prefers.
Rectangle {
    id: root
    property AboutViewModel viewModel: AboutViewModel {}
    readonly property color background: "#1C1C1E"
    readonly property color primary: "#7C6FF7"
    readonly property color secondaryText: Qt.rgba(1, 1, 1, 0.6)
    readonly property color tertiaryText: Qt.rgba(1, 1, 1, 0.35)

    color: background
    implicitWidth: 380
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0.486, 0.435, 0.969, 0.18) }
                GradientStop { position: 1; color: root.background }
            }
            HVShadow {
                anchors.centerIn: parent
                width: 96
                height: 96
                radius: 22
                blur: 24
                offsetY: 8
                color: root.primary
                strength: 0.35
            }
            Image {
                anchors.centerIn: parent
                width: 96
                height: 96
                source: Images.source("radar-icon-128")
                sourceSize: Qt.size(192, 192)
                smooth: true
                mipmap: true
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            spacing: 6
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Pellory"
                font: Theme.font(28, Font.Bold)
                color: "white"
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.viewModel.tagline
                font: Theme.font(13, Font.Medium)
                color: root.primary
            }
            Text {
                objectName: "version"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 2
                text: root.viewModel.versionText
                font: Theme.font(11)
                color: root.secondaryText
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 20
            Layout.bottomMargin: 20
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.1)
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            text: root.viewModel.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.2
            font: Theme.font(12)
            color: root.secondaryText
        }
        Item { Layout.preferredHeight: 24 }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 24
            spacing: 20
            AboutLinkButton { label: "Website"; symbol: "globe"; url: root.viewModel.websiteURL; viewModel: root.viewModel }
            AboutLinkButton { label: "Twitter"; symbol: "at"; url: root.viewModel.twitterURL; viewModel: root.viewModel }
            AboutLinkButton { label: "GitHub"; symbol: "chevron.left.forwardslash.chevron.right"; url: root.viewModel.githubURL; viewModel: root.viewModel }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.1)
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            text: root.viewModel.copyright
            textFormat: Text.PlainText
            font: Theme.font(10)
            color: root.tertiaryText
        }
    }
}
