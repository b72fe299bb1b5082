import QtQuick
import Pellory.Projects
import Pellory.Projects.Brain

// The brain screen over the app's brain service: the Overview, Export and
// multi-repository panes show that service's views. Architecture and Files
// keep the screen's own "not available yet" until their views exist.
ProjectBrainView {
    id: screen

    overviewComponent: ProjectBrainOverviewView {
        objectName: "overviewPane"
        model: ProjectBrainOverviewModel {
            service: screen.service.brain
            repo: screen.service.selectedRepoJson
        }
    }
    exportComponent: ContextExportView {
        objectName: "exportPane"
        model: ContextExportModel { service: screen.service.brain }
    }
    multiRepoComponent: Item {
        id: multiRepo
        // A new selector, and so a new repository load, each time the mode turns on.
        readonly property var selectorModel: screen.service.makeMultiRepoModel(multiRepo)
        MultiRepoSelectorView {
            objectName: "multiRepoPane"
            anchors.fill: parent
            model: multiRepo.selectorModel
        }
    }
}
