import QtQuick

// A drop target of the builder: entering shows its insertion index through
// the view model, leaving clears it, and a drop hands the dropped text to
// the view model's handler, which decides what it means.
DropArea {
    id: root
    property var viewModel: null
    property int insertIndex: 0

    keys: ["text/plain"]

    // The texts a drop carries: the platform's plain text, or for a drag
    // inside the window, its source's payload.
    function droppedTexts(drop) {
        if (drop.hasText)
            return [drop.text]
        if (drop.source && drop.source.dragPayload !== undefined)
            return [String(drop.source.dragPayload)]
        return []
    }

    onEntered: if (viewModel) viewModel.dropTargetIndex = insertIndex
    onExited: if (viewModel) viewModel.dropTargetIndex = -1
    onDropped: drop => {
        const texts = droppedTexts(drop)
        const index = insertIndex
        drop.accept(Qt.CopyAction)
        if (viewModel)
            viewModel.handleDrop(texts, index)
    }
}
