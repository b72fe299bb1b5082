import QtQuick
import Pellory.Design

// The colour of a palette name the Railway figures give.
QtObject {
    function of(name) {
        switch (name) {
        case "hvSuccess": return Theme.hvSuccess
        case "hvWarning": return Theme.hvWarning
        case "hvDanger": return Theme.hvDanger
        case "hvPrimary": return Theme.hvPrimary
        default: return Theme.secondaryLabel
        }
    }
}
