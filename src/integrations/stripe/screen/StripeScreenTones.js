.pragma library
// The palette colour a tone name stands for.
function color(theme, tone) {
    switch (tone) {
    case "hvPrimary": return theme.hvPrimary
    case "hvSuccess": return theme.hvSuccess
    case "hvWarning": return theme.hvWarning
    case "hvDanger": return theme.hvDanger
    case "label": return theme.label
    default: return theme.secondaryLabel
    }
}
