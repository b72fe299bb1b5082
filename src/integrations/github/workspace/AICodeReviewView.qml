import QtQuick
import Pellory.Design

// The Code Review tab of a pull request; the review itself comes later.
Item {
    id: root
    property int prNumber
    property string prTitle

    HVEmptyState {
        objectName: "codeReviewPlaceholder"
        anchors.centerIn: parent
        width: Math.min(parent.width, 460)
        iconName: "checkmark.shield"
        title: "Code Review"
        subtitle: "not available yet"
    }
}
