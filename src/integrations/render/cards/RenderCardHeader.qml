import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// A Render card's header: the teal symbol, the title and a trailing item.
RowLayout {
    id: header
    property string symbol
    property string title
    property font titleFont: Theme.font(13, Font.DemiBold)
    default property alias trailing: tail.data
    Layout.fillWidth: true
    spacing: 4
    HVIcon { name: header.symbol; size: 13; color: Render.teal }
    Text { text: header.title; font: header.titleFont; color: Theme.label }
    Item { Layout.fillWidth: true }
    Row { id: tail; spacing: 4 }
}
