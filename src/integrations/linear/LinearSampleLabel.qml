import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// Marks content that comes from the registry's built-in samples.
Text {
    objectName: "sampleLabel"
    visible: Linear.connected && Linear.isSample
    text: "Sample data"
    font: Theme.font(9, Font.Medium)
    color: Theme.tertiaryLabel
}
