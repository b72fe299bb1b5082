import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One transaction: its name, events, p50, p95 and failure rate in the header's columns.
RowLayout {
    id: row
    required property var perf
    spacing: 6

    SentryCardTone { id: palette_ }

    Text {
        objectName: "transaction"
        Layout.fillWidth: true
        text: row.perf.transaction
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.monoFont(10)
        color: Theme.label
    }
    Text {
        Layout.preferredWidth: 50
        horizontalAlignment: Text.AlignRight
        text: row.perf.countText
        font: Theme.font(11)
        color: Theme.secondaryLabel
    }
    Text {
        Layout.preferredWidth: 54
        horizontalAlignment: Text.AlignRight
        text: row.perf.p50Text
        font: Theme.font(11, Font.Medium)
        color: Theme.label
    }
    Text {
        objectName: "p95"
        Layout.preferredWidth: 54
        horizontalAlignment: Text.AlignRight
        text: row.perf.p95Text
        font: Theme.font(11, Font.DemiBold)
        color: palette_.of(row.perf.p95Tone)
    }
    Text {
        objectName: "fail"
        Layout.preferredWidth: 40
        horizontalAlignment: Text.AlignRight
        text: row.perf.failText
        font: Theme.font(11)
        color: palette_.of(row.perf.failTone)
    }
}
