import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One transaction of the performance table, in the header's columns.
RowLayout {
    id: row
    property var perf
    SentryTone { id: tone }
    spacing: 8
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.topMargin: 7
        Layout.bottomMargin: 7
        text: row.perf.transaction
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.monoFont(11)
        color: Theme.label
    }
    Text { Layout.preferredWidth: 56; horizontalAlignment: Text.AlignRight; text: row.perf.count; font: Theme.font(11); color: Theme.secondaryLabel }
    Text { Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight; text: row.perf.p50; font: Theme.font(11, Font.Medium); color: Theme.label }
    Text { Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight; text: row.perf.p95; font: Theme.font(11, Font.DemiBold); color: tone.of(row.perf.p95Color) }
    Text { Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight; text: row.perf.p99; font: Theme.font(11); color: tone.of(row.perf.p99Color) }
    Text { Layout.preferredWidth: 46; Layout.rightMargin: 16; horizontalAlignment: Text.AlignRight; text: row.perf.fail; font: Theme.font(11); color: tone.of(row.perf.failColor) }
}
