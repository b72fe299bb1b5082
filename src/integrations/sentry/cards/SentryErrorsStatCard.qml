import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The number of unresolved issues, coloured by the worst level loaded.
Item {
    id: card
    property var connectionId
    implicitWidth: 180
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-errors-stat"
        active: card.visible
    }
    SentryCardTone { id: tone }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 4
            HVIcon { name: "ladybug.fill"; size: 11; color: Theme.hvDanger }
            Text { text: "Sentry Errors"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
        }
        Item {
            implicitWidth: figure.implicitWidth
            implicitHeight: figure.implicitHeight
            Text {
                id: figure
                objectName: "figure"
                text: cardModel.statFigureText
                opacity: cardModel.statPlaceholder ? 0 : 1
                font: Theme.font(26, Font.Bold)
                color: tone.of(cardModel.statFigureTone)
            }
            // Loading with nothing held: a placeholder shape instead of the glyphs.
            Rectangle {
                objectName: "placeholder"
                visible: cardModel.statPlaceholder
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 20
                radius: 4
                color: Theme.alpha(Theme.tertiaryLabel, 0.3)
            }
        }
        RowLayout {
            spacing: 3
            Rectangle {
                objectName: "statusDot"
                width: 5
                height: 5
                radius: 2.5
                color: tone.of(cardModel.statStatusTone)
            }
            Text {
                objectName: "status"
                text: cardModel.statStatusText
                font: Theme.font(11)
                color: Theme.secondaryLabel
            }
        }
        Item { Layout.fillHeight: true }
    }
}
