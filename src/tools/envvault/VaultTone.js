.pragma library

// The palette colour an environment or change type is drawn in.
function color(theme, tone) {
    switch (tone) {
    case "success": return theme.hvSuccess
    case "warning": return theme.hvWarning
    case "danger": return theme.hvDanger
    case "primary": return theme.hvPrimary
    default: return theme.hvSecondary
    }
}
