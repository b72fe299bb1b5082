import QtQuick
import Pellory.Agents

// The specialist builder as far as it goes for now.
HatchSheetPlaceholder {
    required property HatchViewModel viewModel
    objectName: "hatchInstallSheet"
    title: "Build Your Own"
    status: "Describe a specialist and install it into the engine."
}
