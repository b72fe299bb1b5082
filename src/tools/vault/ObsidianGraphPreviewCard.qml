import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// A small picture of the vault's link graph, laid out off the main thread.
Item {
    id: card
    property var connectionId
    property ObsidianCardModel viewModel: ObsidianCardModel {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    ObsidianCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        loader: "graph"
        refreshSeconds: 300
        icon: "point.3.connected.trianglepath.dotted"
        size: "medium"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                readonly property string state: card.viewModel.graphState
                ObsidianCardHeader {
                    icon: "point.3.connected.trianglepath.dotted"
                    title: "Knowledge Graph"
                    connected: card.viewModel.connected
                    Text {
                        objectName: "graphCounts"
                        visible: card.viewModel.hasGraph
                        text: card.viewModel.graphCounts
                        font: Theme.font(10)
                        color: Theme.tertiaryLabel
                    }
                }
                HVLoadingState {
                    visible: card.viewModel.connected && parent.state === "loading"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 100
                    rows: 4
                }
                Rectangle {
                    visible: card.viewModel.connected && parent.state === "canvas"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 100
                    radius: 8
                    color: Theme.alpha(Theme.label, 0.03)
                    clip: true
                    Canvas {
                        id: canvas
                        objectName: "graphCanvas"
                        anchors.fill: parent
                        renderStrategy: Canvas.Immediate
                        property var picture: (card.viewModel.graphState, card.viewModel.drawing(width, height))
                        onPictureChanged: requestPaint()
                        onPaint: {
                            const ctx = getContext("2d")
                            ctx.reset()
                            ctx.lineWidth = 0.5
                            ctx.strokeStyle = Theme.alpha(Theme.secondaryLabel, 0.15)
                            for (const line of picture.lines) {
                                ctx.beginPath()
                                ctx.moveTo(line[0], line[1])
                                ctx.lineTo(line[2], line[3])
                                ctx.stroke()
                            }
                            ctx.fillStyle = Theme.alpha(Theme.hvPrimary, 0.6)
                            for (const dot of picture.dots) {
                                ctx.beginPath()
                                ctx.ellipse(dot[0] - 3, dot[1] - 3, 6, 6)
                                ctx.fill()
                            }
                        }
                    }
                }
                HVEmptyState {
                    visible: card.viewModel.connected && parent.state === "empty"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 100
                    iconName: "point.3.connected.trianglepath.dotted"
                    title: "No Links"
                    subtitle: "Add wiki-links to build a graph."
                }
                HVButton {
                    objectName: "loadGraph"
                    visible: card.viewModel.connected && parent.state === "button"
                    title: "Load Graph"
                    iconName: "arrow.down.circle"
                    variant: "secondary"
                    onActivated: card.viewModel.startLoad()
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
