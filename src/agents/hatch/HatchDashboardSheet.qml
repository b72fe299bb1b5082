import QtQuick
import Pellory.Agents

// One hatchling's dashboard as far as it goes for now: its name and status.
HatchSheetPlaceholder {
    required property var instance
    property var hatchPackage: null
    required property HatchViewModel viewModel
    objectName: "hatchDashboardSheet"
    title: instance ? instance.title : ""
    status: instance ? instance.status : ""
}
