import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// One pull request: Details, Health, Code Review and Files. Only the shown
// tab's content exists; coming back to a tab builds it afresh.
Rectangle {
    id: root
    required property GitHubPRListModel listModel
    required property int index
    property string selectedTab: "details"
    signal closeRequested()

    readonly property var detail: listModel.detail(index)

    function paletteColor(name) {
        if (name.startsWith("#"))
            return name
        if (name === "secondary")
            return Theme.secondaryLabel
        return Theme[name]
    }

    color: Theme.ultraThinMaterial
    implicitWidth: 720
    implicitHeight: 640

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            HVSegmentedPicker {
                objectName: "detailTabs"
                Layout.preferredWidth: 360
                options: [{ label: "Details", value: "details" }, { label: "Health", value: "health" },
                          { label: "Code Review", value: "codeReview" }, { label: "Files", value: "filesChanged" }]
                value: root.selectedTab
                onPicked: v => root.selectedTab = v
            }
            Item { Layout.fillWidth: true }
            Text {
                text: "#" + root.detail.number
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            HVIconButton {
                objectName: "closeButton"
                symbol: "xmark"
                toolTip: "Close"
                onActivated: root.closeRequested()
            }
        }
        HVDivider { Layout.fillWidth: true; opacity: 0.15 }

        Loader {
            id: tabContent
            objectName: "detailTabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.selectedTab === "health" ? healthTab
                           : root.selectedTab === "codeReview" ? reviewTab
                           : root.selectedTab === "filesChanged" ? filesTab
                           : detailsTab
        }
    }

    Component {
        id: healthTab
        PRHealthSummaryView { model: root.listModel.createHealthModel(root.index) }
    }
    Component {
        id: reviewTab
        AICodeReviewView { prNumber: Number(root.detail.number); prTitle: root.detail.title }
    }
    Component {
        id: filesTab
        PRFilesChangedView {
            model: root.listModel.createFilesModel(root.index)
            Component.onCompleted: model.show()
        }
    }
    Component {
        id: detailsTab
        ScrollView {
            id: scroll
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth - 32
                x: 16
                y: 16
                spacing: 16

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Row {
                        id: heading
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            id: numberText
                            topPadding: 6
                            text: "#" + root.detail.number
                            font: Theme.hvMonoCaption
                            color: Theme.secondaryLabel
                        }
                        Text {
                            objectName: "prTitle"
                            width: heading.width - numberText.width - 8
                            text: root.detail.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.hvTitle
                            color: Theme.label
                        }
                    }
                    Item {
                        id: badge
                        readonly property color tint: root.paletteColor(root.detail.stateColor)
                        Layout.preferredWidth: badgeRow.implicitWidth + 16
                        Layout.preferredHeight: badgeRow.implicitHeight + 8
                        Rectangle {
                            objectName: "stateBadge"
                            anchors.fill: parent
                            radius: height / 2
                            color: Theme.alpha(badge.tint, 0.15)
                            border.width: 0.5
                            border.color: Theme.alpha(badge.tint, 0.4)
                        }
                        Row {
                            id: badgeRow
                            x: 8
                            y: 4
                            spacing: 4
                            HVIcon { name: root.detail.stateSymbol; size: 11; color: badge.tint; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "stateLabel"
                                text: root.detail.stateLabel
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: badge.tint
                            }
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true }
                ColumnLayout {
                    spacing: 8
                    Repeater {
                        model: root.detail.facts
                        RowLayout {
                            required property var modelData
                            spacing: 8
                            HVIcon { name: modelData.icon; size: 12; color: Theme.secondaryLabel; Layout.preferredWidth: 16 }
                            Text { text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel; Layout.preferredWidth: 60 }
                            Text { text: modelData.value; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                        }
                    }
                }
                ColumnLayout {
                    objectName: "labelsSection"
                    visible: root.detail.labels.length > 0
                    spacing: 4
                    Text { text: "Labels"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    LabelChips { chips: root.detail.labels }
                }
                HVDivider { Layout.fillWidth: true; visible: root.detail.body !== "" }
                ColumnLayout {
                    objectName: "descriptionSection"
                    visible: root.detail.body !== ""
                    Layout.fillWidth: true
                    spacing: 4
                    Text { text: "Description"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    TextEdit {
                        Layout.fillWidth: true
                        text: root.detail.body
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font: Theme.hvBody
                        color: Theme.label
                    }
                }
                HVDivider { Layout.fillWidth: true }
                HVButton {
                    objectName: "openOnGitHub"
                    visible: root.detail.url.toString() !== ""
                    title: "Open on GitHub"
                    iconName: "arrow.up.right.square"
                    variant: "secondary"
                    onActivated: UrlOpener.open(root.detail.url)
                }
                Item { Layout.preferredHeight: 16 }
            }
        }
    }
}
