import QtQuick
import Pellory.Design
import Pellory.Shell

// What the main window shows while the app starts: logo, live log, progress,
// and at the end a warning summary or a failure panel with Retry.
Rectangle {
    id: root
    property StartupCoordinator coordinator
    signal retry()

    // View state of the logo's breathing.
    property real pulseScale: 1.0
    property real pulseOpacity: 0.6
    property real glowRadius: 8.0
    property bool pulseStarted: false

    SplashScreenModel {
        id: model
        coordinator: root.coordinator
    }

    readonly property color accent: model.failed ? Theme.hvDanger : Theme.hvPrimary

    function startPulse() {
        if (model.showPulse) {
            pulseStarted = true
            breathing.start()
        }
    }
    function settlePulse() {
        breathing.stop()
        settling.start()
    }
    Connections {
        target: model
        property bool wasFailed: model.failed
        property bool wasComplete: root.coordinator ? root.coordinator.isComplete : false
        function onChanged() {
            const failed = model.failed
            const complete = root.coordinator ? root.coordinator.isComplete : false
            if ((failed && !wasFailed) || (complete && !wasComplete))
                root.settlePulse()
            wasFailed = failed
            wasComplete = complete
        }
    }
    Component.onCompleted: startPulse()
    // The bar shows where start-up already is at once; only later changes animate.
    property bool settled: false
    Timer { interval: 100; running: true; onTriggered: root.settled = true }

    SequentialAnimation {
        id: breathing
        loops: Animation.Infinite
        ParallelAnimation {
            NumberAnimation { target: root; property: "pulseScale"; to: 1.045; duration: 1600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root; property: "pulseOpacity"; to: 0.25; duration: 1600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root; property: "glowRadius"; to: 16; duration: 1600; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            NumberAnimation { target: root; property: "pulseScale"; to: 1.0; duration: 1600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root; property: "pulseOpacity"; to: 0.6; duration: 1600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: root; property: "glowRadius"; to: 8; duration: 1600; easing.type: Easing.InOutQuad }
        }
    }
    ParallelAnimation {
        id: settling
        NumberAnimation { target: root; property: "pulseScale"; to: 1.0; duration: 350; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "pulseOpacity"; to: 0.0; duration: 350; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "glowRadius"; to: 6; duration: 350; easing.type: Easing.OutQuad }
    }

    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0.0; color: Qt.rgba(0.04, 0.05, 0.09, 1) }
        GradientStop { position: 1.0; color: Qt.rgba(0.07, 0.09, 0.14, 1) }
    }

    // Centred between margins of at least 72 (a spacer of 48 and a gap of 24 each side).
    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.round(Math.max(48, (root.height - height - 48) / 2)) + 24
        width: Math.min(384, root.width - 96)
        spacing: 24

        // Logo with its pulse rings and glow.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 130
            Repeater {
                model: [{ diameter: 100, offset: 0 }, { diameter: 130, offset: 0.3 }]
                Rectangle {
                    required property var modelData
                    visible: model.showPulse && opacity > 0
                    anchors.centerIn: parent
                    width: modelData.diameter
                    height: modelData.diameter
                    radius: width / 2
                    color: "transparent"
                    border.width: 1.5
                    border.color: Theme.alpha(Theme.hvPrimary, 0.18)
                    scale: root.pulseScale + 0.15 * modelData.offset
                    opacity: Math.max(0, root.pulseOpacity - 0.25 * modelData.offset)
                }
            }
            HVShadow {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 4
                width: 72
                height: 72
                radius: 20
                blur: root.glowRadius
                color: root.accent
                strength: model.failed ? 0.55 : 0.45
                scale: logo.scale
            }
            Image {
                id: logo
                anchors.centerIn: parent
                width: 88
                height: 88
                source: Images.source("radar-icon-128")
                sourceSize: Qt.size(176, 176)
                fillMode: Image.PreserveAspectFit
                smooth: true
                scale: model.failed ? 0.9 : root.pulseScale
            }
        }

        // Title block.
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Pellory"
                font: Theme.font(24, Font.Bold)
                color: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Developer Hub"
                font.family: Theme.textFamily
                font.pixelSize: 11
                font.letterSpacing: 1.5
                font.capitalization: Font.AllUppercase
                color: Qt.rgba(1, 1, 1, 0.38)
            }
        }

        // Log panel.
        Rectangle {
            width: parent.width
            height: 152
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.045)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.07)
            clip: true

            ListView {
                id: log
                objectName: "log"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 4
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                model: root.coordinator ? root.coordinator.logModel : null
                onCountChanged: Qt.callLater(() => log.positionViewAtEnd())
                add: Transition {
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutQuad }
                    NumberAnimation { property: "y"; from: log.height; duration: 200; easing.type: Easing.OutQuad }
                }
                delegate: Item {
                    id: line
                    required property string text
                    required property string kind
                    required property string timeText
                    required property real opacityFactor
                    required property string glyph
                    required property bool isNewest
                    readonly property color kindColor: kind === "warning" ? Theme.hvWarning
                                                     : kind === "error" ? Theme.hvDanger : "white"
                    width: log.width
                    height: Math.max(glyphText.implicitHeight, lineText.implicitHeight, time.implicitHeight)
                    Text {
                        id: glyphText
                        width: 12
                        y: Math.round((parent.height - height) / 2)
                        text: line.glyph
                        font: Theme.hvMonoCaption
                        color: line.isNewest ? line.kindColor : Qt.rgba(1, 1, 1, 0.7 * line.opacityFactor)
                    }
                    Text {
                        id: lineText
                        x: glyphText.width + 8
                        width: time.x - 8 - x
                        y: Math.round((parent.height - height) / 2)
                        text: line.text
                        textFormat: Text.PlainText
                        font: Theme.hvMonoCaption
                        color: Theme.alpha(line.kindColor, line.opacityFactor)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        id: time
                        x: parent.width - width
                        width: Math.ceil(implicitWidth)
                        y: Math.round((parent.height - height) / 2)
                        text: line.timeText
                        font: Theme.hvMonoCaption
                        color: Qt.rgba(1, 1, 1, 0.3 * line.opacityFactor)
                    }
                }
            }
        }

        // Progress block.
        Column {
            width: parent.width
            spacing: 8
            Rectangle {
                id: track
                width: parent.width
                height: 6
                radius: 3
                color: Qt.rgba(1, 1, 1, 0.1)
                Rectangle {
                    objectName: "progressFill"
                    height: 6
                    radius: 3
                    width: Math.max(track.width * (root.coordinator ? root.coordinator.progress : 0), 6)
                    Behavior on width {
                        enabled: root.settled
                        NumberAnimation { duration: 450; easing.type: Easing.OutQuad }
                    }
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: root.accent }
                        GradientStop { position: 1.0; color: Theme.alpha(root.accent, model.failed ? 0.65 : 0.55) }
                    }
                }
            }
            Item {
                width: parent.width
                height: Math.max(statusLine.implicitHeight, percent.implicitHeight)
                Text {
                    id: statusLine
                    objectName: "statusLine"
                    width: percent.x - 12
                    y: Math.round((parent.height - height) / 2)
                    text: model.statusText
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Qt.rgba(1, 1, 1, 0.38)
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
                Text {
                    id: percent
                    objectName: "percent"
                    x: parent.width - width
                    width: Math.ceil(implicitWidth)
                    y: Math.round((parent.height - height) / 2)
                    text: model.percentText
                    font: Theme.hvMonoCaption
                    color: Qt.rgba(1, 1, 1, 0.35)
                }
            }
        }

        // Bottom area: failure panel, warning summary or nothing; each is built
        // only when it shows, so the first frame does not wait on them.
        Loader {
            id: failurePanel
            objectName: "failurePanel"
            width: parent.width
            visible: model.failed
            active: model.failed
            onActiveChanged: if (active) load()
            Component.onCompleted: if (active) load()
            function load() { setSource(Qt.resolvedUrl("SplashFailurePanel.qml"), { model: model }) }
            Connections {
                target: failurePanel.item
                function onRetry() { root.retry() }
            }
        }
        Loader {
            objectName: "warningSummary"
            x: Math.round((parent.width - width) / 2)
            visible: model.showWarningSummary
            active: model.showWarningSummary
            sourceComponent: Row {
                spacing: 8
                HVIcon {
                    y: Math.round((parent.height - height) / 2)
                    width: Math.ceil(implicitWidth)
                    name: "exclamationmark.triangle"
                    size: 12
                    color: Theme.hvWarning
                }
                Text {
                    y: Math.round((parent.height - height) / 2)
                    width: Math.ceil(implicitWidth)
                    objectName: "warningText"
                    text: model.warningSummary
                    font: Theme.hvCaption
                    color: Theme.hvWarning
                }
            }
        }
    }
}
