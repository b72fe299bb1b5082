import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Netlify

// Every site with its published deploy's dot, its address and that deploy's age.
Item {
    id: widget
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-sites-widget" }
    readonly property NetlifyTone tone: NetlifyTone {}
    implicitWidth: 360
    implicitHeight: 320

    IntegrationCardFrame {
        anchors.fill: parent
        connected: widget.model.connected
        loaded: widget.model.loaded
        integrationName: "Netlify"
        icon: "network"
        size: "large"
        onLoad: widget.model.appear()
        placeholder: ColumnLayout {
            Layout.fillHeight: true
            NetlifyHeader { Layout.margins: 8; symbol: "network"; title: "Netlify Sites"; connected: false }
            Item { Layout.fillHeight: true }
        }
        card: ColumnLayout {
            spacing: 8
            NetlifyHeader {
                symbol: "network"; title: "Netlify Sites"
                Rectangle {
                    objectName: "countBadge"
                    visible: widget.model.siteCount > 0
                    implicitWidth: countText.implicitWidth + 12
                    implicitHeight: countText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(Theme.label, 0.08)
                    Text { id: countText; anchors.centerIn: parent; text: String(widget.model.siteCount); font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
            }
            HVEmptyState {
                objectName: "emptyState"
                visible: widget.model.siteCount === 0
                Layout.fillWidth: true
                iconName: "network"
                title: "No sites"
                subtitle: "Netlify sites will appear here"
            }
            ListView {
                objectName: "siteList"
                visible: widget.model.siteCount > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 4
                model: widget.model.siteRows
                delegate: RowLayout {
                    id: siteRow
                    required property var modelData
                    width: ListView.view.width
                    spacing: 8
                    Rectangle { objectName: "siteDot"; width: 8; height: 8; radius: 4; color: widget.tone.color(siteRow.modelData.tone) }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text { Layout.fillWidth: true; objectName: "siteName"; text: siteRow.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label; elide: Text.ElideRight }
                        Text { Layout.fillWidth: true; objectName: "siteAddress"; text: siteRow.modelData.address; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel; elide: Text.ElideRight }
                    }
                    Text { objectName: "siteAge"; visible: siteRow.modelData.age.length > 0; text: siteRow.modelData.age; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                }
            }
            Item { visible: widget.model.siteCount === 0; Layout.fillHeight: true }
        }
    }
}
