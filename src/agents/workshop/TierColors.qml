import QtQuick
import Pellory.Design

// The tier colour names of the gallery as colours of the current look.
// A plain object each view makes for itself.
QtObject {
    function color(name) {
        switch (name) {
        case "orange": return Theme.dark ? "#ff9f0a" : "#ff9500"
        case "purple": return Theme.dark ? "#bf5af2" : "#af52de"
        case "blue": return Theme.dark ? "#0a84ff" : "#007aff"
        case "green": return Theme.dark ? "#30d158" : "#34c759"
        case "gray": return "#8e8e93"
        case "primary": return Theme.hvPrimary
        default: return Theme.secondaryLabel
        }
    }
}
