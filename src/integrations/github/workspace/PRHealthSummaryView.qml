import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.GitHub.Workspace

// The pull request's health tab: a score ring with its verdict, the summary,
// one row per factor and what to do about the weak ones.
ScrollView {
    id: root
    required property PRHealthSummaryModel model
    readonly property color scoreColor: model.band === "healthy" ? Theme.hvSuccess
                                       : model.band === "fair" ? Theme.hvWarning
                                       : model.band === "needsAttention" ? Qt.rgba(0.9, 0.5, 0.1, 1)
                                       : Theme.hvDanger

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    Component.onCompleted: model.analyzeHealth()

    ColumnLayout {
        width: root.availableWidth
        spacing: 16

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Row {
                    spacing: 4
                    HVIcon { name: "heart.text.square"; size: 12; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "PR Health"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                Text {
                    objectName: "healthTitle"
                    Layout.fillWidth: true
                    text: "PR #" + root.model.prNumber + ": " + root.model.prTitle
                    textFormat: Text.PlainText
                    font: Theme.hvHeadline
                    color: Theme.label
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            HVButton {
                objectName: "refreshAnalysis"
                Layout.alignment: Qt.AlignTop
                title: "Refresh Analysis"
                variant: "secondary"
                enabled: !root.model.isGenerating
                onActivated: root.model.analyzeHealth()
            }
        }

        // Loading
        ColumnLayout {
            objectName: "healthLoading"
            visible: root.model.isLoading
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 12
            BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: parent.visible }
            Text { Layout.alignment: Qt.AlignHCenter; text: "Analyzing PR health..."; font: Theme.hvBody; color: Theme.label }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "AI is reviewing code quality, size, CI status, and reviewer coverage"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }

        // Score card
        HVGlassCard {
            objectName: "scoreCard"
            visible: !root.model.isLoading
            cornerRadius: 12
            shadowRadius: 8
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.preferredHeight: 132
            RowLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 16
                ScoreRing {
                    objectName: "scoreRing"
                    Layout.preferredWidth: 100
                    Layout.preferredHeight: 100
                    score: root.model.overallScore
                    color: root.scoreColor
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 8
                    Text {
                        objectName: "verdict"
                        text: root.model.verdict
                        font: Theme.font(22, Font.Bold)
                        color: root.scoreColor
                    }
                    Text {
                        objectName: "factorCount"
                        text: "Based on " + root.model.factors.length + " factors"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }

        // Summary
        Rectangle {
            objectName: "summaryBox"
            visible: !root.model.isLoading && root.model.aiSummary !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: summaryColumn.implicitHeight + 24
            radius: 12
            color: Theme.alpha(Theme.hvSecondary, 0.06)
            ColumnLayout {
                id: summaryColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                Row {
                    spacing: 4
                    HVIcon { name: "wand.and.sparkles"; size: 12; color: Theme.hvSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "AI Summary"; font: Theme.hvCaption; color: Theme.hvSecondary }
                }
                Text {
                    objectName: "summaryText"
                    Layout.fillWidth: true
                    text: root.model.aiSummary
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                }
            }
        }

        // Factors
        ColumnLayout {
            visible: !root.model.isLoading
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 12
            Text { text: "HEALTH FACTORS"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
            Repeater {
                objectName: "factorRows"
                model: root.model.factors
                PRHealthFactorRow {
                    required property var modelData
                    Layout.fillWidth: true
                    factor: modelData
                }
            }
        }

        // Recommendations
        Rectangle {
            objectName: "recommendationsBox"
            visible: !root.model.isLoading && root.model.recommendations.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            implicitHeight: recommendationColumn.implicitHeight + 24
            radius: 12
            color: Theme.alpha(Theme.hvWarning, 0.06)
            ColumnLayout {
                id: recommendationColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Text { text: "RECOMMENDATIONS"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
                Repeater {
                    objectName: "recommendationRows"
                    model: root.model.recommendations
                    RowLayout {
                        required property string modelData
                        Layout.fillWidth: true
                        spacing: 8
                        HVIcon { Layout.alignment: Qt.AlignTop; Layout.topMargin: 2; name: "lightbulb.fill"; size: 12; color: Theme.hvWarning }
                        Text {
                            Layout.fillWidth: true
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.hvBody
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }
    }
}
