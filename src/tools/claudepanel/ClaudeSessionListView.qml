import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.ClaudePanel

// The sessions tab of one project: search, sort, one card per session; a
// card opens the session's conversation in a sheet.
Rectangle {
    id: root
    property ClaudePanelService service: null
    property string folderName: ""
    property string selectedSessionId: ""
    readonly property alias sessions: sessions
    readonly property Item sheetView: sheetLoader.item

    function paletteColor(name) {
        switch (name) {
        case "hvPrimary": return Theme.hvPrimary
        case "hvWarning": return Theme.hvWarning
        case "hvSuccess": return Theme.hvSuccess
        case "hvSecondary": return Theme.hvSecondary
        default: return "#8e8e93"
        }
    }

    color: Theme.ultraThinMaterial

    ClaudeSessionListModel {
        id: sessions
        service: root.service
        folderName: root.folderName
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 8
                radius: 6
                color: Theme.alpha(Theme.label, 0.05)
                RowLayout {
                    id: searchRow
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 4
                    HVIcon { name: "magnifyingglass"; size: 12; color: Theme.secondaryLabel }
                    TextField {
                        objectName: "searchField"
                        Layout.fillWidth: true
                        placeholderText: "Search sessions..."
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvBody
                        color: Theme.label
                        background: null
                        text: sessions.searchText
                        onTextEdited: sessions.searchText = text
                    }
                }
            }
            HVPopupChoice {
                objectName: "sortPicker"
                Layout.preferredWidth: 140
                model: sessions.sortOptions
                currentIndex: sessions.sortOptions.indexOf(sessions.sortOrder)
                onActivated: index => sessions.sortOrder = sessions.sortOptions[index]
            }
            Text {
                objectName: "sessionCount"
                text: sessions.countText
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        HVEmptyState {
            objectName: "noSessions"
            visible: sessions.rows.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "bubble.left.and.bubble.right"
            title: "No Sessions"
            subtitle: sessions.searchText === "" ? "No conversation sessions found" : "No sessions match your search"
        }

        ListView {
            id: list
            objectName: "sessionRows"
            visible: sessions.rows.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            topMargin: 12
            bottomMargin: 12
            model: sessions.rows
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: AbstractButton {
                id: row
                required property var modelData
                x: 12
                width: ListView.view.width - 24
                implicitHeight: rowContent.implicitHeight + 16
                onClicked: root.selectedSessionId = modelData.sessionId
                background: HVGlassCard { cornerRadius: 8; shadowRadius: 8 }
                contentItem: RowLayout {
                    id: rowContent
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            objectName: "sessionTitle"
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(13, Font.Medium)
                            color: Theme.label
                        }
                        RowLayout {
                            spacing: 8
                            RowLayout {
                                visible: row.modelData.branch !== ""
                                spacing: 3
                                HVIcon { name: "arrow.triangle.branch"; size: 10; color: Theme.secondaryLabel }
                                Text { text: row.modelData.branch; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                            Text { visible: text !== ""; text: row.modelData.dateText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                        }
                    }
                    Row {
                        spacing: 3
                        Repeater {
                            model: row.modelData.badges
                            Rectangle {
                                required property var modelData
                                readonly property color tint: root.paletteColor(modelData.color)
                                objectName: "agentBadge"
                                property string label: modelData.label
                                width: badgeText.implicitWidth + 10
                                height: badgeText.implicitHeight + 4
                                radius: height / 2
                                color: Theme.alpha(tint, 0.15)
                                Text {
                                    id: badgeText
                                    anchors.centerIn: parent
                                    text: parent.label
                                    font: Theme.monoFont(9, Font.DemiBold)
                                    color: parent.tint
                                }
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.preferredWidth: 70
                        spacing: 3
                        Text { Layout.alignment: Qt.AlignRight; text: row.modelData.messagesText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        Text { Layout.alignment: Qt.AlignRight; text: row.modelData.tokensText; font: Theme.monoFont(10); color: Theme.tertiaryLabel }
                    }
                    HVIcon { name: "chevron.right"; size: 10; color: Theme.alpha(Theme.label, 0.25) }
                }
            }
        }
    }

    Popup {
        id: sheet
        objectName: "sessionSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        width: Math.max(600, Math.min(860, (parent ? parent.width : 800) - 80))
        height: Math.max(500, Math.min(720, (parent ? parent.height : 600) - 80))
        visible: root.selectedSessionId !== ""
        closePolicy: Popup.CloseOnEscape
        onClosed: root.selectedSessionId = ""
        background: Rectangle { radius: 12; color: Theme.sheetBackground; clip: true }
        contentItem: Loader {
            id: sheetLoader
            active: root.selectedSessionId !== ""
            sourceComponent: ClaudeSessionDetailView {
                service: root.service
                folderName: root.folderName
                sessionId: root.selectedSessionId
                onCloseRequested: sheet.close()
            }
        }
    }
}
