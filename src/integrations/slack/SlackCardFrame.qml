import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Slack

// The Slack components' card: the glass background and padding around a
// column of the caller's items. Each time it is shown it asks the registry
// to load the channel list while Slack is connected.
Item {
    id: frame
    required property SlackViewModel model
    property string size: "medium"
    default property alias content: column.data
    readonly property real padX: size === "small" ? 8 : 12
    readonly property real padY: size === "small" ? 4 : 12
    implicitWidth: column.implicitWidth + 2 * padX
    implicitHeight: column.implicitHeight + 2 * padY

    onVisibleChanged: if (visible) frame.model.appearCard()
    Component.onCompleted: if (visible) frame.model.appearCard()

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        x: frame.padX
        y: frame.padY
        width: frame.width - 2 * frame.padX
        spacing: 8
    }
}
