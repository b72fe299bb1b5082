import QtQuick
import Pellory.Agents

// A package's detail sheet as far as it goes for now: its name and description.
HatchSheetPlaceholder {
    required property var hatch
    required property HatchViewModel viewModel
    objectName: "hatchDetailSheet"
    title: hatch ? hatch.name : ""
    status: hatch ? hatch.description : ""
}
