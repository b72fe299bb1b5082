import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The outside skills marketplace: for now the names its last search cached.
Item {
    id: root
    property SkillMarketplaceViewModel viewModel: SkillMarketplaceViewModel {}
    Component.onCompleted: viewModel.loadCached()

    HVEmptyState {
        visible: root.viewModel.cachedNames.length === 0
        anchors.fill: parent
        iconName: "storefront"
        title: "Skills Marketplace"
        subtitle: "Skills found in the marketplace appear here."
    }
    ScrollView {
        visible: root.viewModel.cachedNames.length > 0
        anchors.fill: parent
        contentWidth: availableWidth
        GridLayout {
            width: parent.width
            columns: 3
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: root.viewModel.cachedNames
                delegate: HVGlassCard {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.margins: 4
                    implicitHeight: 56
                    Text {
                        anchors.fill: parent
                        anchors.margins: 12
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font: Theme.hvSubheadline
                        color: Theme.label
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
