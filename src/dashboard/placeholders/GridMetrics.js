.pragma library
// PLACEHOLDER of the layouts subsystem: card heights by the kind of view.
function cardHeight(viewType) {
    if (viewType.endsWith("Badge"))
        return 64
    if (viewType.endsWith("Stat") || viewType.endsWith("StatCard"))
        return 120
    if (viewType.endsWith("Widget"))
        return 340
    return 240
}

function cardWidth(availableWidth, totalColumns, spacing, span) {
    const columns = Math.max(1, Math.min(totalColumns, span))
    const column = (availableWidth - (totalColumns - 1) * spacing) / totalColumns
    return Math.floor(column * columns + (columns - 1) * spacing)
}
