import QtQuick
import Pellory.Design

// The colour of a tone name the Sentry card model gives.
QtObject {
    function of(name) {
        switch (name) {
        case "hvSuccess": return Theme.hvSuccess
        case "hvWarning": return Theme.hvWarning
        case "hvDanger": return Theme.hvDanger
        case "hvPrimary": return Theme.hvPrimary
        case "secondary": return Theme.secondaryLabel
        case "tertiary": return Theme.tertiaryLabel
        case "dim": return Theme.alpha(Theme.secondaryLabel, 0.4)
        default: return name
        }
    }
}
