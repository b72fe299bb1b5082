import QtQuick
import Pellory.Design

// The colour of a palette name or "#RRGGBB" the Sentry figures give.
QtObject {
    function of(name) {
        switch (name) {
        case "hvSuccess": return Theme.hvSuccess
        case "hvWarning": return Theme.hvWarning
        case "hvDanger": return Theme.hvDanger
        case "hvPrimary": return Theme.hvPrimary
        case "hvSecondary": return Theme.hvSecondary
        case "secondary": return Theme.secondaryLabel
        default: return name
        }
    }
}
