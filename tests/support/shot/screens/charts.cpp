// Screens of the charts base for pellory-shot.
#include "../ShotRegistry.h"

#include "ui/design/Theme.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>

namespace {

// Every chart element in both looks: a burndown-style line chart (dashed
// linear ideal, monotone actual), a centripetal Catmull-Rom curve, grouped
// bars and a donut.
const char* kChartsGallery = R"qml(
import QtQuick
import QtQuick.Layouts
import QtCharts
import Pellory.Design
import Pellory.Charts

Rectangle {
    width: 1280
    height: 800
    color: Theme.hvBackground

    component Panel: Rectangle {
        property string title
        default property alias content: holder.data
        radius: 12
        color: Theme.ultraThinMaterial
        border.color: Theme.hairline
        Text {
            id: caption
            x: 12; y: 10
            text: parent.title
            color: Theme.label
            font: Theme.hvHeadline
        }
        Item {
            id: holder
            anchors { left: parent.left; right: parent.right; top: caption.bottom; bottom: parent.bottom; margins: 8 }
        }
    }

    component Charts: GridLayout {
        columns: 4
        rowSpacing: 16
        columnSpacing: 16

        Panel {
            title: "Burndown: dashed ideal, monotone actual"
            Layout.fillWidth: true; Layout.fillHeight: true
            HVChartView {
                anchors.fill: parent
                legendPosition: "bottom"
                HVValueAxis { id: bx; min: 0; max: 14; tickCount: 8; showGrid: false; labelFormat: "%d" }
                HVValueAxis { id: by; min: 0; max: 12; tickCount: 5; gridDash: [2, 2]; labelFormat: "%d" }
                HVLineSeries {
                    name: "Ideal"; axisX: bx; axisY: by
                    lineWidth: 1; dashPattern: [4, 3]; lineColor: Theme.alpha(Theme.secondaryLabel, 0.5)
                    points: [{x: 0, y: 12}, {x: 14, y: 0}]
                }
                HVLineSeries {
                    name: "Actual"; axisX: bx; axisY: by
                    lineWidth: 2; interpolation: "monotone"; lineColor: Theme.hvPrimary
                    points: [{x: 0, y: 12}, {x: 2, y: 12}, {x: 4, y: 10}, {x: 5, y: 9}, {x: 7, y: 7}]
                }
            }
        }
        Panel {
            title: "Catmull-Rom (centripetal) vs linear"
            Layout.fillWidth: true; Layout.fillHeight: true
            HVChartView {
                anchors.fill: parent
                legendPosition: "top"
                HVValueAxis { id: cx; min: 0; max: 6; showGrid: true; labelFormat: "%d" }
                HVValueAxis { id: cy; min: 0; max: 10; gridWidth: 0.5; labelFormat: "%d" }
                HVLineSeries {
                    name: "Linear"; axisX: cx; axisY: cy
                    lineWidth: 1; lineColor: Theme.tertiaryLabel
                    points: [{x: 0, y: 2}, {x: 1, y: 8}, {x: 2, y: 3}, {x: 3.2, y: 9}, {x: 4, y: 5}, {x: 6, y: 6}]
                }
                HVLineSeries {
                    name: "Catmull-Rom"; axisX: cx; axisY: cy
                    lineWidth: 2; interpolation: "catmullRom"; lineColor: Theme.hvSuccess
                    points: [{x: 0, y: 2}, {x: 1, y: 8}, {x: 2, y: 3}, {x: 3.2, y: 9}, {x: 4, y: 5}, {x: 6, y: 6}]
                }
            }
        }
        Panel {
            title: "Grouped bars"
            Layout.fillWidth: true; Layout.fillHeight: true
            HVChartView {
                anchors.fill: parent
                legendPosition: "bottom"
                HVBarSeries {
                    axisX: BarCategoryAxis {
                        categories: ["Sprint 12", "Sprint 13", "Sprint 14"]
                        labelsColor: ChartTheme.labelColor
                        labelsFont: ChartTheme.valueLabelFont
                        gridVisible: false
                        lineVisible: false
                    }
                    axisY: HVValueAxis { min: 0; max: 20; labelFormat: "%d"; gridDash: [2, 2] }
                    bars: [{label: "Completed", values: [14, 9, 5], color: Theme.hvSuccess},
                           {label: "Remaining", values: [2, 6, 7], color: Theme.hvWarning}]
                }
            }
        }
        Panel {
            title: "Donut"
            Layout.fillWidth: true; Layout.fillHeight: true
            HVChartView {
                anchors.fill: parent
                legendPosition: "trailing"
                HVDonutSeries {
                    holeRatio: 0.6
                    slices: [{label: "Urgent", value: 2, color: Theme.hvDanger},
                             {label: "Medium", value: 5, color: Theme.hvWarning},
                             {label: "Low", value: 3, color: Theme.alpha(Theme.hvPrimary, 0.5)}]
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Charts { Layout.fillWidth: true; Layout.fillHeight: true }
    }
}
)qml";

QObject* createChartsGallery(pellory::shot::ShotContext& ctx)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(kChartsGallery, QUrl(QStringLiteral("qrc:/shot/ChartsGallery.qml")));
    QObject* object = component->create();
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("charts-gallery", "The charts base: dashed and curved lines, grouped bars and a donut, dark look")
{
    return createChartsGallery(ctx);
}

PELLORY_SHOT("charts-gallery-light", "The charts base in the light look")
{
    pellory::Theme::shared().setDark(false);
    return createChartsGallery(ctx);
}
