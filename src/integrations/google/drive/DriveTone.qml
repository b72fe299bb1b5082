import QtQml
import Pellory.Design

// Turns the colour names the Drive records use ("hvPrimary", "secondary",
// "#4285F5") into colours.
QtObject {
    function color(name) {
        if (!name || name === "secondary")
            return Theme.secondaryLabel
        if (name.startsWith("#"))
            return name
        return Theme[name]
    }
}
