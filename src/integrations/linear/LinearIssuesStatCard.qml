import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// Whether Linear is connected; it shows no figure and loads nothing.
LinearStatCard {
    property var connectionId
    symbol: "tray.full"
    symbolColor: Theme.hvWarning
    title: "Open Issues"
    figure: "\u2014"
    figureColor: Theme.secondaryLabel
    dotColor: Theme.hvPrimary
    status: "linear connected"
    placeholder: "\u2014"
}
