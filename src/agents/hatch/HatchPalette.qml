import QtQuick
import Pellory.Design

// Resolves the colour names the hatch cards are given.
QtObject {
    function color(name) {
        switch (name) {
        case "blue": return "#0A84FF"
        case "purple": return "#BF5AF2"
        case "orange": return "#FF9F0A"
        case "red": return "#FF453A"
        case "cyan": return "#64D2FF"
        case "success": return Theme.hvSuccess
        case "warning": return Theme.hvWarning
        case "danger": return Theme.hvDanger
        case "primary": return Theme.hvPrimary
        default: return Theme.secondaryLabel
        }
    }
}
