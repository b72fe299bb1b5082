import QtQuick

// The event counts of an issue's last 24 hours as a thin line, lowest value
// on the bottom edge.
Canvas {
    id: line
    property var values: []
    property color color: "gray"
    onValuesChanged: requestPaint()
    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const n = values.length
        if (n === 0)
            return
        const top = Math.max(...values)
        const bottom = Math.min(...values)
        const range = Math.max(top - bottom, 1)
        const step = width / Math.max(n - 1, 1)
        ctx.strokeStyle = color
        ctx.lineWidth = 1.2
        ctx.lineCap = "butt"
        ctx.lineJoin = "miter"
        ctx.beginPath()
        for (let i = 0; i < n; ++i) {
            const x = i * step
            const y = height - ((values[i] - bottom) / range) * height
            if (i === 0)
                ctx.moveTo(x, y)
            else
                ctx.lineTo(x, y)
        }
        ctx.stroke()
    }
}
