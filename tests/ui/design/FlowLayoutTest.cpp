// FlowLayout: children left to right at their ideal sizes, wrapping to new
// lines; the arithmetic alone, then the real item in a scene offscreen.
#include "ui/design/FlowLayout.h"

#include "QmlSnippet.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace pellory;
using pellory::test::QmlScene;
using pellory::test::QmlSnippets;

namespace {

struct FlowCase {
    const char* name;
    QList<QSizeF> sizes;
    qreal width;
    qreal spacing;
    QList<QPointF> corners; // placed inside (0, 0, width, …)
    qreal height;           // measured at `width`
};

} // namespace

TEST(FlowArithmetic, PlacesAndMeasuresLineByLine)
{
    const FlowCase cases[] = {
        {"no children", {}, 150, 4, {}, 0},
        // The second ends at 104; the third would end at 158 and wraps 4 below the first line.
        {"three of 50 in 150", {{50, 20}, {50, 20}, {50, 20}}, 150, 4, {{0, 0}, {54, 0}, {0, 24}}, 44},
        // The spacing after a child does not count: 50 + 4 + 50 + 4 + 38 ends exactly at 146.
        {"the last fits to the edge", {{50, 10}, {50, 10}, {38, 10}}, 146, 4, {{0, 0}, {54, 0}, {108, 0}}, 10},
        // Wider than the width: a line of its own, never shrunk; the next starts another.
        {"oversize in the middle", {{40, 10}, {300, 12}, {40, 10}}, 150, 4, {{0, 0}, {0, 14}, {0, 30}}, 40},
        {"oversize first", {{300, 12}, {40, 10}}, 150, 4, {{0, 0}, {0, 16}}, 26},
        // Tops line up; a line is as high as its tallest child.
        {"heights 20 and 30", {{40, 20}, {40, 30}, {100, 5}}, 100, 4, {{0, 0}, {44, 0}, {0, 34}}, 39},
        {"no spacing", {{50, 10}, {50, 10}, {50, 10}}, 100, 0, {{0, 0}, {50, 0}, {0, 10}}, 20},
    };
    for (const FlowCase& c : cases) {
        EXPECT_EQ(flow::place(c.sizes, QRectF(0, 0, c.width, 1000), c.spacing), c.corners) << c.name;
        const QSizeF measured = flow::measure(c.sizes, c.width, c.spacing);
        EXPECT_EQ(measured, QSizeF(c.width, c.height)) << c.name;
    }
}

TEST(FlowArithmetic, BoundsOffTheOriginMoveEveryChild)
{
    EXPECT_EQ(flow::place({{50, 20}, {50, 20}, {50, 20}}, QRectF(10, 5, 150, 100), 4),
              (QList<QPointF>{{10, 5}, {64, 5}, {10, 29}}));
}

TEST(FlowArithmetic, AnOpenWidthKeepsOneLine)
{
    EXPECT_EQ(flow::measure({{50, 20}, {300, 12}, {40, 30}}, std::nullopt, 4), QSizeF(398, 30));
    EXPECT_EQ(flow::measure({}, std::nullopt, 4), QSizeF(0, 0));
}

namespace {

class FlowLayoutScene : public ::testing::Test {
protected:
    bool load(QmlScene& scene, const QByteArray& body) { return m_snippets.load(scene, body); }

    static QQuickItem* flowIn(QmlScene& scene)
    {
        auto* flow = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("flow"));
        EXPECT_NE(flow, nullptr);
        if (flow)
            flow->ensurePolished();
        return flow;
    }

    static QList<QPointF> corners(QQuickItem* flow)
    {
        QList<QPointF> all;
        for (QQuickItem* child : flow->childItems())
            if (child->isVisible() && (child->width() > 0 || child->height() > 0))
                all.append(child->position());
        return all;
    }

    QmlSnippets m_snippets;
};

} // namespace

TEST_F(FlowLayoutScene, WrapsChildrenInItsWidth)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 300; height: 200
    FlowLayout {
        objectName: "flow"
        width: 150
        spacing: 4
        Rectangle { width: 50; height: 20; color: "red" }
        Rectangle { width: 50; height: 20; color: "green" }
        Rectangle { width: 50; height: 20; color: "blue" }
    }
})"));
    QQuickItem* flow = flowIn(scene);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(corners(flow), (QList<QPointF>{{0, 0}, {54, 0}, {0, 24}}));
    EXPECT_EQ(flow->height(), 44);

    // A wider layout takes all three on one line.
    flow->setWidth(158);
    flow->ensurePolished();
    EXPECT_EQ(corners(flow), (QList<QPointF>{{0, 0}, {54, 0}, {108, 0}}));
    EXPECT_EQ(flow->height(), 20);
}

TEST_F(FlowLayoutScene, EmptyLayoutHasNoHeight)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 300; height: 200
    FlowLayout { objectName: "flow"; width: 150; spacing: 4 }
})"));
    QQuickItem* flow = flowIn(scene);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->height(), 0);
    EXPECT_EQ(flow->implicitHeight(), 0);
}

TEST_F(FlowLayoutScene, OversizeChildKeepsItsWidthOnItsOwnLine)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 400; height: 200
    FlowLayout {
        objectName: "flow"
        width: 150
        spacing: 4
        Rectangle { width: 40; height: 10 }
        Rectangle { objectName: "wide"; width: 300; height: 12 }
        Rectangle { width: 40; height: 10 }
    }
})"));
    QQuickItem* flow = flowIn(scene);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(corners(flow), (QList<QPointF>{{0, 0}, {0, 14}, {0, 30}}));
    EXPECT_EQ(flow->findChild<QQuickItem*>(QStringLiteral("wide"))->width(), 300);
    EXPECT_EQ(flow->height(), 40);
}

TEST_F(FlowLayoutScene, FollowsTextsRepeatersAndHiddenChildren)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 400; height: 200
    property var tags: ["alpha", "beta"]
    FlowLayout {
        objectName: "flow"
        width: 400
        spacing: 4
        Repeater {
            model: tags
            Text { text: modelData; font.pixelSize: 12 }
        }
        Rectangle { objectName: "hidden"; width: 50; height: 50; visible: false }
        Text { objectName: "grows"; text: "x"; font.pixelSize: 12 }
    }
})"));
    QQuickItem* flow = flowIn(scene);
    ASSERT_NE(flow, nullptr);
    auto* grows = flow->findChild<QQuickItem*>(QStringLiteral("grows"));
    ASSERT_NE(grows, nullptr);
    // The Repeater and the hidden child take no place: three texts on one line,
    // as high as a text line.
    const QList<QPointF> before = corners(flow);
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(before[0], QPointF(0, 0));
    EXPECT_LT(flow->height(), 50);
    EXPECT_EQ(flow->height(), grows->height());

    // A text that outgrows the line moves down, and the layout grows with it.
    grows->setProperty("text", QString(60, QLatin1Char('w')));
    flow->ensurePolished();
    EXPECT_EQ(grows->position().x(), 0);
    EXPECT_GT(grows->position().y(), 0);
    EXPECT_GT(flow->height(), grows->height());
    EXPECT_EQ(grows->width(), grows->implicitWidth());
}

TEST_F(FlowLayoutScene, WithoutAWidthEverythingStaysOnOneLine)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 300; height: 200
    FlowLayout {
        objectName: "flow"
        spacing: 4
        Rectangle { width: 50; height: 20 }
        Rectangle { width: 300; height: 30 }
    }
})"));
    QQuickItem* flow = flowIn(scene);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(corners(flow), (QList<QPointF>{{0, 0}, {54, 0}}));
    EXPECT_EQ(flow->width(), 354);
    EXPECT_EQ(flow->height(), 30);
}
