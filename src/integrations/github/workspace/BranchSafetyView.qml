import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The repository's branch-safety indicator above the workflow runs; the
// verdict comes later.
RowLayout {
    id: root
    property string owner
    property string repo
    objectName: "branchSafety"
    spacing: 6
    HVIcon { name: "checkmark.shield"; size: 12; color: Theme.secondaryLabel }
    Text { text: "Branch Safety"; font: Theme.hvCaption; color: Theme.label }
    Text { text: "not available yet"; font: Theme.hvCaption; color: Theme.secondaryLabel }
}
