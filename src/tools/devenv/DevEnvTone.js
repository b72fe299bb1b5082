.pragma library
// The palette colour a view model's tone name stands for.
function color(theme, tone) {
    switch (tone) {
    case "danger": return theme.hvDanger
    case "warning": return theme.hvWarning
    case "success": return theme.hvSuccess
    case "primary": return theme.hvPrimary
    case "secondaryTheme": return theme.hvSecondary
    case "orange": return "#F97316"
    case "blue": return "#3B82F6"
    case "purple": return "#A855F7"
    case "label": return theme.label
    default: return theme.secondaryLabel
    }
}
