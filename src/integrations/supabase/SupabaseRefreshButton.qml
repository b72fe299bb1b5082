import QtQuick
import Pellory.Design

// The plain "arrow.clockwise" button of the Supabase headers.
HVIconButton {
    objectName: "refreshButton"
    symbol: "arrow.clockwise"
    symbolSize: 11
    symbolColor: Theme.secondaryLabel
}
