// The three glass surfaces: their layers, shapes and colours in both looks,
// checked on the items and on rendered pixels.
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "ui/design/Theme.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)

using pellory::Theme;
using pellory::test::QmlScene;
using pellory::test::ScratchDir;

namespace {

struct LookGuard {
    bool previous = Theme::shared().isDark();
    explicit LookGuard(bool dark) { Theme::shared().setDark(dark); }
    ~LookGuard() { Theme::shared().setDark(previous); }
};

class GlassSurfaces : public ::testing::Test {
protected:
    bool load(QmlScene& scene, const QByteArray& body)
    {
        const QString path = m_dir.filePath(QStringLiteral("Glass%1.qml").arg(++m_counter));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("import QtQuick\nimport Pellory.Design\n" + body);
        file.close();
        return scene.loadClean(QUrl::fromLocalFile(path));
    }

    // The layer `layer` of the surface named `surface`.
    static QQuickItem* layer(QmlScene& scene, const char* surface, const char* layer)
    {
        auto* owner = scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(surface));
        if (!owner)
            return nullptr;
        return owner->findChild<QQuickItem*>(QString::fromLatin1(layer));
    }

    static QColor colorOf(QQuickItem* item, const char* property = "color")
    {
        return item->property(property).value<QColor>();
    }

    static QColor borderColor(QQuickItem* item)
    {
        auto* border = item->property("border").value<QObject*>();
        return border ? border->property("color").value<QColor>() : QColor();
    }

    static double borderWidth(QQuickItem* item)
    {
        auto* border = item->property("border").value<QObject*>();
        return border ? border->property("width").toDouble() : -1;
    }

    ScratchDir m_dir;
    int m_counter = 0;
};

// Over a plain white page so that shadows and translucent fills show in pixels.
const QByteArray cardScene = R"(
Rectangle {
    width: 200; height: 200; color: "white"
    HVGlassCard { objectName: "card"; x: 50; y: 50; width: 100; height: 60 }
    HVGlassCard { objectName: "square"; x: 50; y: 130; width: 100; height: 40; cornerRadius: 0 }
})";

TEST_F(GlassSurfaces, CardIsUltraThinWithAHairlineAndAShadowFourPointsBelow)
{
    QmlScene scene(QSize(200, 200));
    ASSERT_TRUE(load(scene, cardScene));
    QQuickItem* fill = layer(scene, "card", "glassFill");
    QQuickItem* outline = layer(scene, "card", "glassOutline");
    QQuickItem* shadow = layer(scene, "card", "glassShadow");
    ASSERT_TRUE(fill && outline && shadow);

    EXPECT_EQ(fill->property("radius").toDouble(), 12);
    EXPECT_EQ(colorOf(fill), Theme::shared().ultraThinMaterial());
    EXPECT_GT(colorOf(fill).alpha(), 0);
    EXPECT_EQ(borderWidth(outline), 0.5);
    EXPECT_EQ(colorOf(outline), QColor(Qt::transparent));
    EXPECT_NEAR(borderColor(outline).alphaF(), 0.08, 0.005);
    // Centred on the fill's edge.
    EXPECT_EQ(outline->x(), -0.25);
    EXPECT_EQ(outline->width(), fill->width() + 0.5);
    EXPECT_EQ(shadow->property("blur").toDouble(), 8);
    EXPECT_EQ(shadow->property("offsetY").toDouble(), 4);
    EXPECT_EQ(shadow->property("strength").toDouble(), 0.15);
    EXPECT_EQ(colorOf(shadow), QColor(Qt::black));

    // The shadow sits below: the page just under the card is darker than the
    // page just above it.
    const QImage image = scene.grab().convertToFormat(QImage::Format_RGB32);
    const int above = qGray(image.pixel(100, 50 - 3));
    const int below = qGray(image.pixel(100, 50 + 60 + 3));
    EXPECT_LT(below, above);
    EXPECT_LT(below, 255);
}

TEST_F(GlassSurfaces, ARadiusOfZeroGivesSquareCornersToFillOutlineAndShadow)
{
    QmlScene scene(QSize(200, 200));
    ASSERT_TRUE(load(scene, cardScene));
    for (const char* name : {"glassFill", "glassOutline", "glassShadow"}) {
        QQuickItem* item = layer(scene, "square", name);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->property("radius").toDouble(), 0) << name;
    }
    // The corner pixel is the card's own colour, not the page showing through.
    const QImage image = scene.grab().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(51, 131), image.pixel(100, 131));
    // The rounded card leaves its corner to the page.
    EXPECT_NE(image.pixel(51, 51), image.pixel(100, 51));
}

TEST_F(GlassSurfaces, PanelIsOneStepDenserWithADeeperShadow)
{
    QmlScene scene(QSize(300, 200));
    ASSERT_TRUE(load(scene, R"(
Rectangle {
    width: 300; height: 200; color: "white"
    HVGlassPanel { objectName: "panel"; cornerRadius: 16; x: 40; y: 40; width: 200; height: 100 }
})"));
    QQuickItem* fill = layer(scene, "panel", "glassFill");
    QQuickItem* outline = layer(scene, "panel", "glassOutline");
    QQuickItem* shadow = layer(scene, "panel", "glassShadow");
    ASSERT_TRUE(fill && outline && shadow);
    EXPECT_EQ(fill->property("radius").toDouble(), 16);
    // The thin material as it reads over the window, opaque: the panel floats
    // over other screens and nothing blurs them.
    const QColor expected = Theme::composite(Theme::shared().thinMaterial(), Theme::shared().hvBackground());
    EXPECT_EQ(colorOf(fill).alpha(), 255);
    EXPECT_NEAR(colorOf(fill).red(), expected.red(), 1);
    EXPECT_NEAR(colorOf(fill).green(), expected.green(), 1);
    EXPECT_NEAR(colorOf(fill).blue(), expected.blue(), 1);
    EXPECT_NE(colorOf(fill).rgb(), Theme::composite(Theme::shared().ultraThinMaterial(), Theme::shared().hvBackground()).rgb());
    EXPECT_GT(Theme::shared().thinMaterial().alpha(), Theme::shared().ultraThinMaterial().alpha());
    EXPECT_EQ(borderWidth(outline), 0.5);
    EXPECT_NEAR(borderColor(outline).alphaF(), 0.06, 0.005);
    EXPECT_EQ(shadow->property("blur").toDouble(), 16);
    EXPECT_EQ(shadow->property("offsetY").toDouble(), 8);
    EXPECT_EQ(shadow->property("strength").toDouble(), 0.2);
    EXPECT_EQ(colorOf(shadow), QColor(Qt::black));
}

TEST_F(GlassSurfaces, SidebarFillsEveryEdgeAndDrawsItsHairlineOnlyOnTheTrailingEdge)
{
    QmlScene scene(QSize(200, 300));
    ASSERT_TRUE(load(scene, R"(
Rectangle {
    width: 200; height: 300; color: Theme.hvBackground
    HVSidebarGlass {
        objectName: "sidebar"; width: 60; height: 300
        Rectangle { objectName: "content"; anchors.fill: parent; color: "transparent" }
    }
})"));
    auto* sidebar = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("sidebar"));
    QQuickItem* fill = layer(scene, "sidebar", "glassFill");
    QQuickItem* hairline = layer(scene, "sidebar", "glassHairline");
    QQuickItem* content = layer(scene, "sidebar", "content");
    ASSERT_TRUE(sidebar && fill && hairline && content);
    EXPECT_EQ(fill->mapRectToItem(sidebar, fill->boundingRect()), QRectF(0, 0, 60, 300));
    EXPECT_EQ(colorOf(fill), Theme::shared().ultraThinMaterial());
    EXPECT_EQ(hairline->mapRectToItem(sidebar, hairline->boundingRect()), QRectF(59.5, 0, 0.5, 300));
    EXPECT_NEAR(colorOf(hairline).alphaF(), 0.05, 0.005);
    // Over the content, not under it.
    const QList<QQuickItem*> order = hairline->parentItem()->childItems();
    EXPECT_GT(order.indexOf(hairline), order.indexOf(content->parentItem()));
    // Only one hairline: nothing else in the surface is that thin.
    int thin = 0;
    for (auto* item : sidebar->findChildren<QQuickItem*>())
        thin += item->width() > 0 && item->width() < 1 ? 1 : 0;
    EXPECT_EQ(thin, 1);
}

// A shared shadow is one image item, drawn like the six outlines of HVShadow:
// the two shadows below, on the same white page, match pixel for pixel within
// antialiasing, and the card's shadow is the shared kind.
TEST_F(GlassSurfaces, ASharedShadowIsOneImageDrawnLikeTheOutlines)
{
    QmlScene scene(QSize(400, 200));
    ASSERT_TRUE(load(scene, R"(
Rectangle {
    width: 400; height: 200; color: "white"
    HVShadow { objectName: "outlines"; x: 40; y: 50; width: 120; height: 70; radius: 12; blur: 8; offsetY: 4; strength: 0.3 }
    Item {
        x: 240; y: 50; width: 120; height: 70
        HVSharedShadow { objectName: "shared"; anchors.fill: parent; radius: 12; blur: 8; offsetY: 4; strength: 0.3 }
    }
    HVGlassCard { objectName: "card"; x: 40; y: 150; width: 60; height: 30 }
})"));
    auto* outlines = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("outlines"));
    auto* shared = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("shared"));
    ASSERT_TRUE(outlines && shared);
    int drawn = 0;
    for (QQuickItem* item : outlines->childItems())
        drawn += item->isVisible() && item->width() > 0 ? 1 : 0;
    EXPECT_EQ(drawn, 6);
    EXPECT_TRUE(shared->childItems().isEmpty());
    EXPECT_TRUE(shared->inherits("QQuickBorderImage"));
    EXPECT_EQ(shared->mapRectToItem(scene.rootItem(), shared->boundingRect()), QRectF(232, 46, 136, 86));
    EXPECT_TRUE(layer(scene, "card", "glassShadow")->inherits("QQuickBorderImage"));

    const QImage image = scene.grab().convertToFormat(QImage::Format_RGB32);
    int darkened = 0;
    for (int y = 30; y < 140; ++y) {
        for (int x = 20; x < 180; ++x) {
            const QRgb outlines = image.pixel(x, y);
            const QRgb shared = image.pixel(x + 200, y);
            EXPECT_NEAR(qGray(outlines), qGray(shared), 16) << x << "," << y;
            darkened += qGray(shared) < 250 ? 1 : 0;
        }
    }
    // The shadow shows around the whole shape, not only in its corners.
    EXPECT_GT(darkened, 2 * (120 + 70) * 4);
}

class GlassLooks : public GlassSurfaces, public ::testing::WithParamInterface<bool> {};

TEST_P(GlassLooks, LinesFollowTheForegroundAndShadowsStayBlack)
{
    const bool dark = GetParam();
    LookGuard look(dark);
    QmlScene scene(QSize(300, 300));
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 300; height: 300
    HVGlassCard { objectName: "card"; width: 100; height: 60 }
    HVGlassPanel { objectName: "panel"; cornerRadius: 16; y: 100; width: 100; height: 60 }
    HVSidebarGlass { objectName: "sidebar"; x: 200; width: 60; height: 300 }
})"));
    const QColor lines[] = {borderColor(layer(scene, "card", "glassOutline")),
                            borderColor(layer(scene, "panel", "glassOutline")),
                            colorOf(layer(scene, "sidebar", "glassHairline"))};
    for (const QColor& line : lines) {
        EXPECT_EQ(line.rgb(), Theme::shared().label().rgb());
        if (dark)
            EXPECT_GT(line.lightness(), 200) << line.name().toStdString();
        else
            EXPECT_LT(line.lightness(), 60) << line.name().toStdString();
    }
    EXPECT_EQ(colorOf(layer(scene, "card", "glassShadow")), QColor(Qt::black));
    EXPECT_EQ(colorOf(layer(scene, "panel", "glassShadow")), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(BothLooks, GlassLooks, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

} // namespace
