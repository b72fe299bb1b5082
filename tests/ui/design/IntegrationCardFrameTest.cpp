// Integration cards: when the frame asks for data (LoadOnceRule), what it
// shows connected and not, and how NotConnectedOverlay frames a placeholder.
#include "ui/design/LoadOnceRule.h"

#include "QmlSnippet.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory;
using pellory::test::QmlScene;
using pellory::test::QmlSnippets;

namespace {

struct RuleCase {
    const char* steps; // S show, H hide, C connect, D disconnect, L loaded, U data gone
    int loads;
};

} // namespace

TEST(LoadOnceRule, AsksOncePerAppearanceWhileNothingIsLoaded)
{
    const RuleCase cases[] = {
        {"", 0},
        {"S", 0},        // on screen, not connected
        {"C", 0},        // connected, off screen
        {"SC", 1},       // connected while on screen
        {"CS", 1},       // appears connected
        {"CSS", 1},      // staying on screen asks nothing more
        {"CSHS", 2},     // a new appearance asks again while nothing is loaded
        {"CSLHS", 1},    // ... but not once loaded
        {"CSLU", 1},     // losing the data on screen asks nothing
        {"CSLUHS", 2},   // the next appearance does
        {"CSDC", 2},     // reconnected on screen: new content, asks again
        {"CSLDC", 1},
        {"LCS", 0},      // loaded before it ever showed
        {"CSDHCS", 2},
    };
    for (const RuleCase& c : cases) {
        LoadOnceRule rule;
        QSignalSpy loads(&rule, &LoadOnceRule::loadRequested);
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 'S': rule.setShown(true); break;
            case 'H': rule.setShown(false); break;
            case 'C': rule.setConnected(true); break;
            case 'D': rule.setConnected(false); break;
            case 'L': rule.setLoaded(true); break;
            case 'U': rule.setLoaded(false); break;
            default: FAIL() << "unknown step " << *step;
            }
        }
        EXPECT_EQ(loads.count(), c.loads) << "steps \"" << c.steps << "\"";
    }
}

TEST(LoadOnceRule, DecidesOnlyOnceQmlHasSetEveryFlag)
{
    // Whatever order the engine sets the flags in, a loaded card asks nothing
    // and an empty one asks once.
    const std::pair<QByteArray, int> cases[] = {
        {"shown: true; connected: true; loaded: true", 0},
        {"loaded: true; connected: true; shown: true", 0},
        {"connected: true; shown: true; loaded: false", 1},
        {"shown: true; connected: false", 0},
    };
    for (const auto& [flags, expected] : cases) {
        QmlScene scene;
        QmlSnippets snippets;
        ASSERT_TRUE(snippets.load(scene, "Item {\n    property int loads: 0\n    LoadOnceRule { " + flags +
                                             "; onLoadRequested: loads++ }\n}"));
        EXPECT_EQ(scene.rootItem()->property("loads").toInt(), expected) << flags.constData();
    }
}

namespace {

class FrameScene : public ::testing::Test {
protected:
    static constexpr const char* kFrame = R"(
Item {
    width: 400; height: 300
    property int loads: 0
    property bool isConnected: false
    property bool hasData: false
    IntegrationCardFrame {
        objectName: "frame"
        width: 300; height: 200
        connected: isConnected
        loaded: hasData
        integrationName: "Linear"
        icon: "arrow.triangle.pull"
        size: "medium"
        card: Rectangle { objectName: "theCard"; color: "green" }
        onLoad: loads++
    }
})";

    void set(const char* name, const QVariant& value)
    {
        m_scene.rootItem()->setProperty(name, value);
        QCoreApplication::processEvents();
    }
    [[nodiscard]] int loads() const { return m_scene.rootItem()->property("loads").toInt(); }
    [[nodiscard]] QQuickItem* frame() const { return QmlSnippets::find(m_scene.rootItem(), "frame"); }
    // What the frame's card loader holds (nothing while not connected).
    [[nodiscard]] QQuickItem* card() const
    {
        return QmlSnippets::find(m_scene.rootItem(), "frameCard")->property("item").value<QQuickItem*>();
    }
    [[nodiscard]] QQuickItem* overlay() const { return QmlSnippets::find(m_scene.rootItem(), "frameOverlay"); }

    QmlScene m_scene;
    QmlSnippets m_snippets;
};

} // namespace

TEST_F(FrameScene, ShowsTheOverlayUntilConnectedThenTheCard)
{
    ASSERT_TRUE(m_snippets.load(m_scene, kFrame));
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_EQ(QmlSnippets::find(overlay(), "overlayText")->property("text").toString(), QStringLiteral("Connect Linear"));
    // The default placeholder: a clear area 40 high, centred in the card's height.
    auto* placeholder = QmlSnippets::find(overlay(), "overlayPlaceholder");
    EXPECT_EQ(placeholder->height(), 40);
    EXPECT_EQ(placeholder->width(), 300);
    EXPECT_EQ(placeholder->mapToItem(frame(), QPointF(0, 0)), QPointF(0, 80));
    EXPECT_EQ(loads(), 0);

    set("isConnected", true);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->objectName(), QStringLiteral("theCard"));
    EXPECT_TRUE(card()->isVisible());
    EXPECT_EQ(card()->size(), QSizeF(300, 200));
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(loads(), 1);

    set("isConnected", false);
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(overlay()->isVisible());
    m_scene.expectNoWarnings();
}

TEST_F(FrameScene, LoadsOnAppearingButNotAgainWhileLoaded)
{
    ASSERT_TRUE(m_snippets.load(m_scene, kFrame));
    set("isConnected", true);
    EXPECT_EQ(loads(), 1);
    frame()->setVisible(false);
    frame()->setVisible(true);
    EXPECT_EQ(loads(), 2); // nothing came of the first load: ask again
    set("hasData", true);
    frame()->setVisible(false);
    frame()->setVisible(true);
    set("isConnected", false);
    set("isConnected", true);
    EXPECT_EQ(loads(), 2);
    // Hidden with its page, too: the frame follows its effective visibility.
    set("hasData", false);
    m_scene.rootItem()->setVisible(false);
    m_scene.rootItem()->setVisible(true);
    EXPECT_EQ(loads(), 3);
}

namespace {

struct OverlayCase {
    const char* size;
    qreal radius;
    bool prompt;
    qreal iconSize;
    qreal frameHeight; // in a 300 × 200 card, with a placeholder 60 high
};

} // namespace

TEST(NotConnectedOverlay, SizeChoosesOutlinePromptAndFrame)
{
    const OverlayCase cases[] = {
        {"small", 6, false, 0, 60},
        {"stat", 12, true, 16, 200},
        {"medium", 12, true, 16, 200},
        {"large", 12, true, 24, 200},
    };
    for (const OverlayCase& c : cases) {
        QmlScene scene;
        QmlSnippets snippets;
        ASSERT_TRUE(snippets.load(scene, QByteArray(R"(
Item {
    width: 400; height: 300
    NotConnectedOverlay {
        objectName: "overlay"
        width: 300; height: 200
        integrationName: "Supabase"
        icon: "cylinder"
        size: ")") + c.size + R"("
        placeholder: Rectangle { objectName: "placeholder"; implicitHeight: 60; color: "transparent" }
    }
})"));
        auto* overlay = QmlSnippets::find(scene.rootItem(), "overlay");
        auto* frame = QmlSnippets::find(overlay, "overlayFrame");
        auto* outline = QmlSnippets::find(overlay, "overlayOutline");
        auto* prompt = QmlSnippets::find(overlay, "overlayPrompt");
        auto* placeholder = QmlSnippets::find(overlay, "placeholder");
        EXPECT_EQ(outline->property("radius").toReal(), c.radius) << c.size;
        EXPECT_EQ(outline->size(), frame->size()) << c.size;
        EXPECT_EQ(frame->size(), QSizeF(300, c.frameHeight)) << c.size;
        // The placeholder keeps its height and sits centred in the card.
        EXPECT_EQ(placeholder->height(), 60) << c.size;
        EXPECT_EQ(placeholder->mapToItem(overlay, QPointF(0, 0)), QPointF(0, 70)) << c.size;
        EXPECT_EQ(prompt->isVisible(), c.prompt) << c.size;
        if (c.prompt) {
            EXPECT_EQ(QmlSnippets::find(overlay, "overlayIcon")->property("size").toReal(), c.iconSize) << c.size;
            EXPECT_EQ(QmlSnippets::find(overlay, "overlayText")->property("text").toString(),
                      QStringLiteral("Connect Supabase"));
        }
        // The outline stroke in the warning colour at 0.4.
        const QColor stroke = outline->property("border").value<QObject*>()->property("color").value<QColor>();
        EXPECT_NEAR(stroke.alphaF(), 0.4, 0.01) << c.size;
    }
}

TEST(NotConnectedOverlay, AFillingPlaceholderTakesTheCardsHeightButForSmall)
{
    // A card's header over empty space stays at the top under the overlay.
    for (const auto& [size, fills] : {std::pair{"large", true}, std::pair{"stat", true}, std::pair{"small", false}}) {
        QmlScene scene;
        QmlSnippets snippets;
        ASSERT_TRUE(snippets.load(scene, QByteArray(R"(
import QtQuick.Layouts
Item {
    width: 400; height: 300
    NotConnectedOverlay {
        objectName: "overlay"
        width: 300; height: 200
        integrationName: "Google Workspace"
        icon: "externaldrive"
        size: ")") + size + R"("
        placeholder: ColumnLayout {
            objectName: "placeholder"
            Layout.fillHeight: true
            Text { text: "Drive Activity" }
            Item { Layout.fillHeight: true }
        }
    }
})"));
        auto* overlay = QmlSnippets::find(scene.rootItem(), "overlay");
        auto* placeholder = QmlSnippets::find(overlay, "placeholder");
        const qreal height = fills ? 200 : placeholder->implicitHeight();
        EXPECT_LT(placeholder->implicitHeight(), 100) << size;
        EXPECT_EQ(placeholder->height(), height) << size;
        // Centred, to the pixel.
        EXPECT_NEAR(placeholder->mapToItem(overlay, QPointF(0, 0)).y(), (200 - height) / 2, 0.5) << size;
    }
}
