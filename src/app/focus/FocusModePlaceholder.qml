import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.App
import Pellory.Placeholders

// The focus screen until its own arrives: its header, the ambient sound card
// and a note that the timer comes with the focus area.
Item {
    id: root
    FocusModeViewModel { id: focusModel }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: "Focus Mode"
            subtitle: "The focus timer is not part of this build yet."
        }
        HVDivider { Layout.fillWidth: true }
        AmbientSoundView {
            Layout.margins: 16
            Layout.preferredWidth: Math.min(root.width - 32, 520)
            viewModel: focusModel
        }
        Item { Layout.fillHeight: true }
    }
}
