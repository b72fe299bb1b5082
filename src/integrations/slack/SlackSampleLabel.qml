import QtQuick
import Pellory.Design

// Marks content that comes from the registry's built-in sample channels.
Text {
    objectName: "sampleLabel"
    property bool shown: false
    visible: shown
    text: "Sample data"
    font: Theme.font(9, Font.Medium)
    color: Theme.tertiaryLabel
}
