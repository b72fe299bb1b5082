import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One page load: rating dot, name over rating, then p50, p75 and p95.
RowLayout {
    id: row
    required property var vitals
    readonly property color ratingColour: palette_.of(vitals.ratingTone)
    readonly property color p95Colour: palette_.of(vitals.p95Tone)
    spacing: 8

    SentryCardTone { id: palette_ }

    Rectangle { width: 8; height: 8; radius: 4; color: row.ratingColour }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1
        Text {
            objectName: "transaction"
            Layout.fillWidth: true
            text: row.vitals.transaction
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.monoFont(10)
            color: Theme.label
        }
        Text { objectName: "rating"; text: row.vitals.rating; font: Theme.font(10); color: row.ratingColour }
    }
    RowLayout {
        spacing: 8
        SentryDurationColumn { label: "p50"; value: row.vitals.p50Text; color: row.ratingColour }
        SentryDurationColumn { label: "p75"; value: row.vitals.p75Text; color: row.p95Colour }
        SentryDurationColumn { label: "p95"; value: row.vitals.p95Text; color: row.p95Colour }
    }
}
