import QtQuick
import Pellory.Design

// The colour of a tone name: a palette colour, else the secondary one.
QtObject {
    function color(tone) {
        return tone === "hvSuccess" ? Theme.hvSuccess
             : tone === "hvWarning" ? Theme.hvWarning
             : tone === "hvDanger" ? Theme.hvDanger
             : tone === "hvPrimary" ? Theme.hvPrimary : Theme.secondaryLabel
    }
}
