import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Projects

// The overview tab of one repository's brain: summary (editable), current
// state, tech stack and the time of the last analysis; a placeholder while
// the brain service analyses and a call to action without a brain.
Item {
    id: root
    required property ProjectBrainOverviewModel model
    property string editedSummary: ""
    property bool isEditingSummary: false

    function paletteColor(name) { return name.startsWith("#") ? name : Theme[name] }

    component CardHeader: RowLayout {
        property alias text: title.text
        property alias iconName: icon.name
        spacing: 6
        HVIcon { id: icon; size: 14; color: Theme.label }
        Text { id: title; font: Theme.hvHeadline; color: Theme.label; textFormat: Text.PlainText }
    }
    component Card: HVGlassCard {
        default property alias items: column.data
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 32
        ColumnLayout {
            id: column
            x: 16; y: 16
            width: parent.width - 32
            spacing: 12
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        ColumnLayout {
            width: scroll.availableWidth - 48
            x: 24; y: 24
            spacing: 24

            // ---- Loading placeholder ----
            ColumnLayout {
                objectName: "loadingPlaceholder"
                visible: root.model.content === "loading"
                Layout.fillWidth: true
                spacing: 16
                Repeater {
                    model: 3
                    Rectangle {
                        Layout.fillWidth: true
                        height: 100
                        radius: 12
                        color: Theme.alpha(Theme.secondaryLabel, 0.12)
                        // The still highlight: a band twice the block's width
                        // shifted left by one width, so only its fading half shows.
                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.2) }
                                GradientStop { position: 0.2; color: Qt.rgba(1, 1, 1, 0.2) }
                                GradientStop { position: 1.0; color: "transparent" }
                            }
                        }
                    }
                }
            }

            // ---- Call to action ----
            HVGlassCard {
                objectName: "callToAction"
                visible: root.model.content === "empty"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(400, parent.width)
                implicitHeight: cta.implicitHeight + 48
                ColumnLayout {
                    id: cta
                    x: 24; y: 24
                    width: parent.width - 48
                    spacing: 16
                    HVIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "brain.head.profile"
                        size: 48
                        color: Theme.alpha(Theme.hvPrimary, 0.5)
                    }
                    Text {
                        objectName: "ctaTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "Ready to analyze " + root.model.repoName
                        textFormat: Text.PlainText
                        font: Theme.hvHeadline
                        color: Theme.label
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "Pellory will read your README, recent commits, and open PRs to build a plain-English summary of your project."
                        font: Theme.hvBody
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                    AbstractButton {
                        id: analyzeButton
                        objectName: "analyzeButton"
                        Layout.alignment: Qt.AlignHCenter
                        padding: 0
                        implicitWidth: analyzeRow.implicitWidth + 48
                        implicitHeight: analyzeRow.implicitHeight + 24
                        onClicked: root.model.analyze()
                        background: Rectangle { radius: height / 2; color: Theme.hvPrimary }
                        contentItem: Item {
                            Row {
                                id: analyzeRow
                                anchors.centerIn: parent
                                spacing: 6
                                HVIcon { name: "sparkles"; size: 14; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    text: "Analyze Project"
                                    font.family: Theme.hvSubheadline.family
                                    font.pixelSize: Theme.hvSubheadline.pixelSize
                                    font.weight: Font.DemiBold
                                    color: "white"
                                }
                            }
                        }
                    }
                }
            }

            // ---- Brain content ----
            Card {
                objectName: "summaryCard"
                visible: root.model.content === "brain"
                RowLayout {
                    Layout.fillWidth: true
                    CardHeader { text: "Summary"; iconName: "text.alignleft" }
                    Item { Layout.fillWidth: true }
                    AbstractButton {
                        objectName: "editSummaryButton"
                        contentItem: Text {
                            text: root.isEditingSummary ? "Save" : "Edit"
                            font: Theme.hvCaption
                            color: Theme.hvPrimary
                        }
                        background: null
                        onClicked: {
                            if (root.isEditingSummary) {
                                root.model.saveSummary(root.editedSummary)
                                root.isEditingSummary = false
                            } else {
                                root.editedSummary = root.model.summary
                                root.isEditingSummary = true
                            }
                        }
                    }
                }
                TextArea {
                    objectName: "summaryEditor"
                    visible: root.isEditingSummary
                    Layout.fillWidth: true
                    Layout.minimumHeight: 80
                    padding: 8
                    text: root.editedSummary
                    onTextChanged: root.editedSummary = text
                    wrapMode: TextEdit.Wrap
                    font: Theme.hvBody
                    color: Theme.label
                    background: Rectangle { radius: 12; color: Theme.ultraThinMaterial }
                }
                Text {
                    objectName: "summaryText"
                    visible: !root.isEditingSummary
                    Layout.fillWidth: true
                    text: root.model.summary !== "" ? root.model.summary
                                                     : "No summary yet. Click Re-Analyze to generate one."
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: root.model.summary !== "" ? Theme.label : Theme.secondaryLabel
                    wrapMode: Text.Wrap
                }
            }

            Card {
                objectName: "stateCard"
                visible: root.model.content === "brain"
                CardHeader { text: "Current State"; iconName: "gauge.medium" }
                RowLayout {
                    spacing: 12
                    Rectangle {
                        objectName: "stateDot"
                        width: 12; height: 12; radius: 6
                        color: root.paletteColor(root.model.stateColor)
                    }
                    Text {
                        objectName: "stateText"
                        text: root.model.stateText
                        font.family: Theme.hvSubheadline.family
                        font.pixelSize: Theme.hvSubheadline.pixelSize
                        font.weight: Font.Medium
                        color: Theme.label
                    }
                }
                ColumnLayout {
                    objectName: "recentBlock"
                    visible: root.model.recentItems.length > 0
                    Layout.fillWidth: true
                    spacing: 8
                    Text { text: "Recently shipped"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Repeater {
                        objectName: "recentRepeater"
                        model: root.model.recentItems
                        RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 8
                            HVIcon { name: "checkmark.circle.fill"; size: 12; color: Theme.hvSuccess }
                            Text {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                text: modelData.text
                                textFormat: Text.PlainText
                                font: Theme.hvBody
                                color: Theme.label
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                            }
                            Text {
                                Layout.alignment: Qt.AlignVCenter
                                text: modelData.when
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                }
                ColumnLayout {
                    objectName: "issuesBlock"
                    visible: root.model.knownIssues.length > 0
                    Layout.fillWidth: true
                    spacing: 8
                    Text { text: "Known issues"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    Repeater {
                        model: root.model.knownIssues
                        RowLayout {
                            required property string modelData
                            spacing: 8
                            HVIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.hvWarning }
                            Text { text: modelData; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                        }
                    }
                }
            }

            Card {
                objectName: "stackCard"
                visible: root.model.content === "brain"
                CardHeader { text: "Tech Stack"; iconName: "cpu" }
                FlowLayout {
                    objectName: "stackChips"
                    visible: root.model.techStack.length > 0
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.model.techStack
                        Rectangle {
                            required property string modelData
                            width: Math.max(90, chip.implicitWidth + 24)
                            height: chip.implicitHeight + 8
                            radius: height / 2
                            color: Theme.alpha(Theme.hvPrimary, 0.12)
                            Text {
                                id: chip
                                anchors.centerIn: parent
                                text: modelData
                                textFormat: Text.PlainText
                                font.family: Theme.hvCaption.family
                                font.pixelSize: Theme.hvCaption.pixelSize
                                font.weight: Font.Medium
                                color: Theme.hvPrimary
                            }
                        }
                    }
                }
                Text {
                    objectName: "noStackText"
                    visible: root.model.techStack.length === 0
                    text: "Could not detect tech stack automatically."
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                }
            }

            RowLayout {
                objectName: "lastAnalyzedRow"
                visible: root.model.content === "brain" && root.model.lastAnalyzedText !== ""
                Layout.alignment: Qt.AlignHCenter
                spacing: 4
                HVIcon { name: "clock"; size: 11; color: Theme.secondaryLabel }
                Text {
                    objectName: "lastAnalyzedText"
                    text: root.model.lastAnalyzedText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.preferredHeight: 24 }
        }
    }
}
