// Screens of the design system for pellory-shot.
#include "../ShotRegistry.h"

#include "core/time/Clock.h"
#include "ui/design/Theme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

namespace {

// Every HV component on one page, in the dark look.
const char* kGallery = R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design

Rectangle {
    id: page
    color: Theme.hvBackground
    width: 1280
    height: 800

    component Caption: Text {
        font.family: Theme.textFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Theme.tertiaryLabel
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        ColumnLayout {
            Layout.preferredWidth: 400
            Layout.fillHeight: true
            spacing: 12

            Caption { text: "Buttons" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                HVButton { title: "Primary"; iconName: "plus" }
                HVButton { title: "Secondary"; iconName: "arrow.clockwise"; variant: "secondary" }
                HVButton { title: "Ghost"; variant: "ghost" }
                HVButton { title: "Delete"; iconName: "trash"; variant: "destructive" }
                HVButton { title: "Saving"; iconName: "checkmark"; isLoading: true }
                HVButton { title: "Disabled"; enabled: false }
            }
            Caption { text: "Badges and avatars" }
            Row {
                spacing: 8
                HVBadge { text: "Filled"; badgeColor: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
                HVBadge { text: "Subtle"; badgeColor: Theme.hvSuccess; badgeStyle: "subtle"; anchors.verticalCenter: parent.verticalCenter }
                HVSourceBadge { source: "github"; anchors.verticalCenter: parent.verticalCenter }
                HVSourceBadge { source: "bitbucket"; anchors.verticalCenter: parent.verticalCenter }
                HVSourceBadge { source: "local"; anchors.verticalCenter: parent.verticalCenter }
                HVCountBadge { count: 7; anchors.verticalCenter: parent.verticalCenter }
                HVCountBadge { count: 42; anchors.verticalCenter: parent.verticalCenter }
                HVCountBadge { count: 100; badgeColor: Theme.hvPrimary; anchors.verticalCenter: parent.verticalCenter }
            }
            Row {
                spacing: 10
                HVAvatar { name: "ada lovelace byron"; size: 36 }
                HVAvatar { name: "élan vital"; size: 36; tint: Theme.hvSuccess }
                HVAvatar { name: "  grace  "; size: 36; tint: Theme.hvWarning }
                HVAvatar { name: ""; size: 36; tint: Theme.hvSecondary }
                HVStatusDot { isConnected: true; size: 8; anchors.verticalCenter: parent.verticalCenter }
                HVStatusDot { isConnected: false; size: 8; anchors.verticalCenter: parent.verticalCenter }
                HVTimestamp { date: new Date(Date.now() - 5 * 60 * 1000); anchors.verticalCenter: parent.verticalCenter }
                HVTimestamp { date: new Date(Date.now() - 3 * 3600 * 1000); anchors.verticalCenter: parent.verticalCenter }
                HVTimestamp { date: new Date(2024, 2, 14); style: "short"; anchors.verticalCenter: parent.verticalCenter }
            }
            Caption { text: "Search and headers" }
            HVSearchBar { Layout.fillWidth: true; placeholder: "Search projects" }
            HVSearchBar { Layout.fillWidth: true; text: "radar" }
            HVGlassCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 118
                cornerRadius: 12
                shadowRadius: 8
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    HVSectionHeader { Layout.fillWidth: true; title: "Deployments"; subtitle: "Last 24 hours"; trailingTitle: "See all"; trailingAction: function() {} }
                    HVErrorBanner { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16; message: "The token was rejected. Sign in again to refresh it."; onDismiss: function() {} }
                }
            }
            Caption { text: "Loading" }
            HVGlassCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 112
                cornerRadius: 12
                HVLoadingState { anchors.fill: parent; rows: 4 }
            }
            Item { Layout.fillHeight: true }
        }

        ColumnLayout {
            Layout.preferredWidth: 360
            Layout.fillHeight: true
            spacing: 12
            Caption { text: "Empty state" }
            HVGlassCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 230
                HVEmptyState {
                    anchors.fill: parent
                    iconName: "tray"
                    title: "No tasks yet"
                    subtitle: "Tasks you create or import from GitHub show up here."
                    actionTitle: "New Task"
                    action: function() {}
                }
            }
            Caption { text: "Error state" }
            HVGlassCard {
                Layout.fillWidth: true
                Layout.preferredHeight: 230
                HVErrorState {
                    anchors.fill: parent
                    message: "Marrowby API error 503 at /api/agents: engine is starting"
                    retryLabel: "Try Again"
                    retryAction: function() {}
                }
            }
            Item { Layout.fillHeight: true }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
            Caption { text: "Code block" }
            HVCodeBlock {
                Layout.fillWidth: true
                language: "Python"
                code: "def greet(name: str) -> str:\n    # say hello\n    return f\"Hello, {name}!\""
            }
            HVCodeBlock {
                Layout.fillWidth: true
                code: "marrowby start --config ~/.marrowby/config.toml"
            }
            Caption { text: "Diff" }
            HVDiffView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                diff: "--- a/src/radar.ts\n+++ b/src/radar.ts\n@@ -12,7 +12,8 @@ export function sweep(angle: number) {\n   const ring = rings[index];\n-  ring.draw(angle);\n+  ring.draw(angle, { glow: true });\n+  ring.pulse();\n \n   return ring;\n }\n@@ -40,3 +41,3 @@\n-const SPEED = 2;\n+const SPEED = 3;\n"
            }
        }
    }
}
)qml";

// Integration cards at every size, not connected, beside a connected one.
const char* kNotConnected = R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design

Rectangle {
    color: Theme.hvBackground
    width: 1280
    height: 800

    component Caption: Text {
        font.family: Theme.textFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Theme.tertiaryLabel
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
    }
    // A card header, shown under the overlay like the cards do.
    component Header: RowLayout {
        property string symbol
        property string title
        spacing: 6
        HVIcon { name: parent.symbol; size: 13; color: Theme.secondaryLabel }
        Text { text: parent.title; font: Theme.hvSubheadline; color: Theme.secondaryLabel }
        Item { Layout.fillWidth: true }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 28
        columns: 3
        rowSpacing: 14
        columnSpacing: 20

        Caption { text: "Badge (small)"; Layout.columnSpan: 3 }
        Repeater {
            model: [["Linear", "arrow.triangle.pull"], ["Render", "cloud.fill"], ["Sentry", "checkmark.shield"]]
            HVGlassCard {
                id: badge
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                cornerRadius: 8
                IntegrationCardFrame {
                    anchors.fill: parent
                    anchors.margins: 4
                    integrationName: badge.modelData[0]
                    icon: badge.modelData[1]
                    size: "small"
                    placeholderHeight: 24
                }
            }
        }

        Caption { text: "Stat, card and widget"; Layout.columnSpan: 3 }
        HVGlassCard {
            Layout.fillWidth: true
            Layout.preferredHeight: 110
            IntegrationCardFrame {
                anchors.fill: parent
                integrationName: "Supabase"
                icon: "cylinder.split.1x2.fill"
                size: "stat"
            }
        }
        HVGlassCard {
            Layout.fillWidth: true
            Layout.preferredHeight: 110
            IntegrationCardFrame {
                anchors.fill: parent
                integrationName: "Linear"
                icon: "arrow.triangle.pull"
                size: "medium"
            }
        }
        HVGlassCard {
            Layout.fillWidth: true
            Layout.preferredHeight: 110
            // The same card once connected: its own content, no overlay.
            IntegrationCardFrame {
                anchors.fill: parent
                connected: true
                loaded: true
                size: "medium"
                card: Item {
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        Header { symbol: "arrow.triangle.pull"; title: "Linear Backlog" }
                        Text { text: "24"; font: Theme.font(28, Font.Bold); color: Theme.hvPrimary }
                        Text { text: "open issues"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    }
                }
            }
        }
        HVGlassCard {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.fillHeight: true
            IntegrationCardFrame {
                anchors.fill: parent
                integrationName: "Google Workspace"
                icon: "externaldrive"
                size: "large"
                placeholder: ColumnLayout {
                    Layout.fillHeight: true
                    spacing: 0
                    Header { Layout.margins: 12; symbol: "externaldrive.fill"; title: "Drive Activity" }
                    HVDivider { Layout.fillWidth: true }
                    Item { Layout.fillHeight: true }
                }
            }
        }
        HVGlassCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            IntegrationCardFrame {
                anchors.fill: parent
                integrationName: "Sentry"
                icon: "chart.line.uptrend.xyaxis"
                size: "large"
            }
        }
    }
}
)qml";

// A delete confirmation over a page, the way a screen asks before deleting.
const char* kConfirmDialog = R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design

Rectangle {
    color: Theme.hvBackground
    width: 1280
    height: 800

    HVGlassCard {
        anchors.fill: parent
        anchors.margins: 28
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 20
            spacing: 10
            Text { text: "Research Bot"; font: Theme.hvTitle; color: Theme.label }
            Text { text: "research-bot"; font: Theme.hvMonoCaption; color: Theme.secondaryLabel }
            HVDivider { Layout.fillWidth: true }
            // Narrow on purpose: the tags wrap.
            FlowLayout {
                Layout.preferredWidth: 240
                spacing: 4
                Repeater {
                    model: ["research", "web", "summaries", "nightly", "reports", "long-running"]
                    HVBadge { required property string modelData; text: modelData; badgeColor: Theme.hvPrimary; badgeStyle: "subtle" }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    HVConfirmDialog {
        id: dialog
        title: "Delete Agent"
        message: Design.deleteConfirmation("Research Bot")
    }
    // A popup opens once the page is in its window.
    Timer { running: true; interval: 0; onTriggered: dialog.open() }
}
)qml";

QObject* createFromText(pellory::shot::ShotContext& ctx, const char* qml, const char* name)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml, QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

QObject* createGallery(pellory::shot::ShotContext& ctx)
{
    return createFromText(ctx, kGallery, "DesignGallery");
}

} // namespace

PELLORY_SHOT("design-gallery", "Every HV component of the design system")
{
    return createGallery(ctx);
}

PELLORY_SHOT("design-gallery-light", "Every HV component of the design system, light look")
{
    pellory::Theme::shared().setDark(false);
    return createGallery(ctx);
}

PELLORY_SHOT("not-connected-overlay", "Integration cards at every size while not connected, and one connected")
{
    return createFromText(ctx, kNotConnected, "NotConnectedOverlay");
}

PELLORY_SHOT("confirm-dialog", "The delete confirmation over an agent page")
{
    return createFromText(ctx, kConfirmDialog, "ConfirmDialog");
}

namespace {

// The date picker: closed and open fields, then month grids whose weeks
// start on Sunday and on Monday, one with the time of day.
const char* kDatePicker = R"qml(
import QtQuick
import QtQuick.Layouts
import Pellory.Design

Rectangle {
    color: Theme.hvBackground
    width: 900
    height: 560

    component Caption: Text {
        font.family: Theme.textFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Theme.tertiaryLabel
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 32

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 260
            spacing: 10
            Caption { text: "Due Date" }
            HVDatePicker { localeName: "en_US"; date: new Date(2024, 2, 5, 15, 4) }
            Caption { text: "Starts" }
            HVDatePicker {
                objectName: "openField"
                localeName: "en_US"
                includesTime: true
                date: new Date(2024, 2, 14, 9, 30)
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 10
            Caption { text: "Date · en_US" }
            HVGlassCard {
                implicitWidth: sunday.implicitWidth + 24
                implicitHeight: sunday.implicitHeight + 24
                HVDatePicker {
                    id: sunday
                    x: 12; y: 12
                    pickerStyle: "grid"
                    localeName: "en_US"
                    date: new Date(2024, 2, 20, 18, 0)
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 10
            Caption { text: "Date and time · de_DE" }
            HVGlassCard {
                implicitWidth: monday.implicitWidth + 24
                implicitHeight: monday.implicitHeight + 24
                HVDatePicker {
                    id: monday
                    x: 12; y: 12
                    pickerStyle: "grid"
                    localeName: "de_DE"
                    includesTime: true
                    date: new Date(2024, 8, 3, 7, 45)
                }
            }
        }
    }
}
)qml";

} // namespace

PELLORY_SHOT("date-picker", "The date picker: fields, an open field, month grids from Sunday and from Monday")
{
    // "Today" is marked in the grids: pin it so the picture stays the same.
    static const pellory::time::ManualClock clock(QDateTime(QDate(2024, 3, 14), QTime(12, 0), Qt::UTC));
    static const pellory::time::ClockOverride pinned(clock);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(kDatePicker, QUrl(QStringLiteral("qrc:/shot/DatePicker.qml")));
    QObject* object = component->create();
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    if (QObject* open = object->findChild<QObject*>(QStringLiteral("openField"))) {
        if (QObject* popup = open->findChild<QObject*>(QStringLiteral("gridPopup")))
            QTimer::singleShot(0, popup, [popup] { QMetaObject::invokeMethod(popup, "open"); });
    }
    return object;
}
