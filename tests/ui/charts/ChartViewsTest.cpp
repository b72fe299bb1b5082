// The chart views render offscreen without a QML warning and carry the styling
// their callers ask for: dash patterns, grid pens, per-bar colours, the hole.
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "ui/charts/ChartKit.h"
#include "ui/charts/ChartTheme.h"
#include "ui/design/Theme.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QFile>
#include <QLineSeries>
#include <QPieSeries>
#include <QQuickItem>
#include <QValueAxis>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_ChartsPlugin)

using pellory::test::QmlScene;
using pellory::test::ScratchDir;

namespace {

const QByteArray kGallery = R"(
import QtQuick
import QtCharts
import Pellory.Design
import Pellory.Charts

Rectangle {
    width: 900; height: 300
    color: Theme.hvBackground
    // Series and axes belong to their chart, not to the item tree.
    property QtObject ideal: idealSeries
    property QtObject actual: actualSeries
    property QtObject xAxis: xAxisItem
    property QtObject yAxis: yAxisItem
    property QtObject barSeries: barSeriesItem
    property QtObject donutSeries: donutSeriesItem
    Row {
        HVChartView {
            objectName: "lines"
            width: 300; height: 300
            HVValueAxis { id: xAxisItem; min: 0; max: 14; showGrid: false }
            HVValueAxis { id: yAxisItem; min: 0; max: 12; gridDash: [2, 2]; gridWidth: 0.5 }
            HVLineSeries {
                id: idealSeries; name: "Ideal"
                axisX: xAxisItem; axisY: yAxisItem
                lineWidth: 1; dashPattern: [4, 3]; lineColor: "#ff0000"
                points: [{x: 0, y: 12}, {x: 14, y: 0}]
            }
            HVLineSeries {
                id: actualSeries; name: "Actual"
                axisX: xAxisItem; axisY: yAxisItem
                lineWidth: 2; interpolation: "monotone"; samplesPerSegment: 6
                points: [{x: 0, y: 12}, {x: 3, y: 10}, {x: 7, y: 7}]
            }
        }
        HVChartView {
            objectName: "bars"
            width: 300; height: 300
            legendPosition: "none"
            HVBarSeries {
                id: barSeriesItem
                axisX: BarCategoryAxis { categories: ["Cycle"] }
                bars: [{label: "Completed", values: [5], color: "#00c000"},
                       {label: "Remaining", values: [7], color: "#0000ff"}]
            }
        }
        HVChartView {
            objectName: "donut"
            width: 300; height: 300
            legendPosition: "trailing"
            HVDonutSeries {
                id: donutSeriesItem
                holeRatio: 0.55
                slices: [{label: "Done", value: 3, color: "#00c000"},
                         {label: "Open", value: 1, color: "#ff8800"}]
            }
        }
    }
}
)";

class ChartViews : public ::testing::Test {
protected:
    bool load(QmlScene& scene, const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("Chart%1.qml").arg(++m_counter));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text);
        file.close();
        return scene.loadClean(QUrl::fromLocalFile(path));
    }

    // A series or axis the scene's root hands out under `name`.
    template <typename T>
    static T* find(QmlScene& scene, const char* name)
    {
        auto* object = qobject_cast<T*>(scene.rootObject()->property(name).value<QObject*>());
        EXPECT_NE(object, nullptr) << "no " << name;
        return object;
    }

    static int countNear(const QImage& image, QColor colour, int tolerance = 40)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) < tolerance && std::abs(c.green() - colour.green()) < tolerance
                    && std::abs(c.blue() - colour.blue()) < tolerance)
                    ++count;
            }
        }
        return count;
    }

    ScratchDir m_dir;
    int m_counter = 0;
};

TEST_F(ChartViews, DashedLineBarsAndDonutRenderWithoutWarnings)
{
    QmlScene scene(QSize(900, 300));
    ASSERT_TRUE(load(scene, kGallery));

    auto* ideal = find<QLineSeries>(scene, "ideal");
    ASSERT_NE(ideal, nullptr);
    EXPECT_EQ(ideal->pen().dashPattern(), QList<qreal>({4, 3})) << "4 on, 3 off at width 1";
    EXPECT_DOUBLE_EQ(ideal->pen().widthF(), 1.0);
    EXPECT_EQ(ideal->pen().color(), QColor("#ff0000"));
    EXPECT_EQ(ideal->count(), 2);

    auto* actual = find<QLineSeries>(scene, "actual");
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(actual->pen().style(), Qt::SolidLine);
    EXPECT_EQ(actual->count(), 2 * 6 + 1) << "monotone curve sampled between the points";

    auto* yAxis = find<QValueAxis>(scene, "yAxis");
    auto* xAxis = find<QValueAxis>(scene, "xAxis");
    ASSERT_TRUE(yAxis && xAxis);
    EXPECT_TRUE(yAxis->isGridLineVisible());
    EXPECT_FALSE(xAxis->isGridLineVisible());
    EXPECT_EQ(yAxis->gridLinePen().dashPattern(), QList<qreal>({4, 4})) << "2 points at width 0.5";
    EXPECT_EQ(yAxis->labelsFont().pixelSize(), 9);

    auto* bars = find<QBarSeries>(scene, "barSeries");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets().at(0)->color(), QColor("#00c000"));
    EXPECT_EQ(bars->barSets().at(1)->color(), QColor("#0000ff"));
    EXPECT_EQ(bars->barSets().at(1)->at(0), 7);

    auto* donut = find<QPieSeries>(scene, "donutSeries");
    ASSERT_NE(donut, nullptr);
    EXPECT_DOUBLE_EQ(donut->holeSize(), 0.55);
    ASSERT_EQ(donut->count(), 2);
    EXPECT_DOUBLE_EQ(donut->slices().at(0)->percentage(), 0.75);

    const QImage picture = scene.grab();
    EXPECT_GT(countNear(picture, QColor("#ff0000")), 20) << "dashed line drawn";
    EXPECT_GT(countNear(picture, QColor("#0000ff")), 200) << "remaining bar drawn";
    EXPECT_GT(countNear(picture, QColor("#ff8800")), 200) << "donut slice drawn";
    scene.expectNoWarnings();
}

TEST_F(ChartViews, LineFollowsItsPointsAndInterpolation)
{
    QmlScene scene(QSize(300, 300));
    ASSERT_TRUE(load(scene, R"(
import QtQuick
import QtCharts
import Pellory.Charts
HVChartView {
    width: 300; height: 300
    property QtObject line: lineSeries
    HVLineSeries { id: lineSeries; interpolation: "catmullRom"; samplesPerSegment: 4
                   points: [{x: 0, y: 0}, {x: 1, y: 1}, {x: 2, y: 0}] }
})"));
    auto* line = find<QLineSeries>(scene, "line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 9);
    EXPECT_EQ(line->at(4), QPointF(1, 1));
    line->setProperty("interpolation", QStringLiteral("linear"));
    EXPECT_EQ(line->count(), 3);
    line->setProperty("points", QVariantList{QVariantMap{{"x", 0}, {"y", 2}}, QVariantMap{{"x", 5}, {"y", 3}}});
    ASSERT_EQ(line->count(), 2);
    EXPECT_EQ(line->at(1), QPointF(5, 3));
    scene.expectNoWarnings();
}

TEST(ChartThemeBinding, FollowsTheDesignSystemLook)
{
    auto& theme = pellory::Theme::shared();
    auto& charts = pellory::charts::ChartTheme::shared();
    const bool before = theme.isDark();
    int changes = 0;
    QObject::connect(&charts, &pellory::charts::ChartTheme::changed, [&] { ++changes; });

    theme.setDark(true);
    const QColor darkLabel = charts.labelColor();
    EXPECT_TRUE(charts.isDark());
    theme.setDark(false);
    EXPECT_FALSE(charts.isDark());
    EXPECT_NE(charts.labelColor(), darkLabel);
    EXPECT_EQ(charts.labelColor(), theme.secondaryLabel());
    EXPECT_GE(changes, 1);
    theme.setDark(before);
}

TEST(ChartKitPens, DashLengthsAreInPoints)
{
    using pellory::charts::ChartKit;
    EXPECT_EQ(ChartKit::dashPatternFor({4, 3}, 2), QList<qreal>({2, 1.5}));
    EXPECT_EQ(ChartKit::dashPatternFor({2}, 1), QList<qreal>());
    EXPECT_EQ(ChartKit::dashPatternFor({}, 1), QList<qreal>());
    EXPECT_EQ(ChartKit::dashPatternFor({4, 3, 1}, 1), QList<qreal>({4, 3, 1, 1}));
}

} // namespace

// ChartKit reaches Qt Charts' C++ API through the library it opens on first
// use; the app itself links no Qt Charts.
TEST(ChartKitLibrary, ChangesSeriesAndAxesThroughTheOpenedLibrary)
{
    pellory::charts::ChartKit kit;
    QLineSeries series;
    QValueAxis axis;
    QObject neither;

    EXPECT_TRUE(kit.replacePoints(&series, {QPointF(0, 1), QPointF(2, 3)}));
    ASSERT_EQ(series.count(), 2);
    EXPECT_EQ(series.at(1), QPointF(2, 3));
    EXPECT_TRUE(kit.applyLinePen(&series, QColor("#123456"), 2.0, {4, 2}));
    EXPECT_EQ(series.pen().color(), QColor("#123456"));
    EXPECT_EQ(series.pen().dashPattern(), QList<qreal>({2, 1}));
    EXPECT_TRUE(kit.applyGridPen(&axis, QColor("#654321"), 1.0, {}));
    EXPECT_EQ(axis.gridLinePen().color(), QColor("#654321"));
    EXPECT_EQ(axis.gridLinePen().style(), Qt::SolidLine);

    EXPECT_FALSE(kit.replacePoints(&neither, {QPointF(0, 0)}));
    EXPECT_FALSE(kit.applyLinePen(&axis, QColor("#000000"), 1.0, {}));
    EXPECT_FALSE(kit.applyGridPen(&series, QColor("#000000"), 1.0, {}));
    EXPECT_FALSE(kit.replacePoints(nullptr, {}));

    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains("libpellory_ui_charts_qt")) << "the calls went through the opened library";
}
