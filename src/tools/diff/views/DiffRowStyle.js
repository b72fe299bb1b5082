.pragma library

function background(theme, kind) {
    switch (kind) {
    case "added": return theme.alpha(theme.hvSuccess, 0.12)
    case "removed": return theme.alpha(theme.hvDanger, 0.12)
    case "hunkHeader": return theme.alpha(theme.hvPrimary, 0.06)
    default: return "transparent"
    }
}

function contentColor(theme, kind) {
    switch (kind) {
    case "added": return theme.hvSuccess
    case "removed": return theme.hvDanger
    case "hunkHeader": return theme.hvPrimary
    default: return theme.label
    }
}

// "@@ -3,4 +3,5" from the hunk header, else "Hunk <index + 1>".
function chipLabel(header, index) {
    const at = header.indexOf("@@ ")
    if (at < 0)
        return "Hunk " + (index + 1)
    const rest = header.substring(at + 3)
    const end = rest.indexOf(" @@")
    if (end >= 0)
        return "@@ " + rest.substring(0, end)
    const space = rest.indexOf(" ")
    return "@@ " + (space >= 0 ? rest.substring(0, space) : rest)
}
