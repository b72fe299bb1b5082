// Every design component loads offscreen without a QML warning and behaves as
// its callers rely on.
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "ui/design/Theme.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)

using pellory::test::QmlScene;
using pellory::test::ScratchDir;

namespace {

class DesignViews : public ::testing::Test {
protected:
    // Loads `body` (QML after the imports) as the scene; fails on any warning.
    bool load(QmlScene& scene, const QByteArray& body)
    {
        const QString path = m_dir.filePath(QStringLiteral("View%1.qml").arg(++m_counter));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Pellory.Design\n" + body);
        file.close();
        return scene.loadClean(QUrl::fromLocalFile(path));
    }

    static QQuickItem* find(QmlScene& scene, const char* name)
    {
        auto* item = scene.rootItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << "no item named " << name;
        return item;
    }

    // Every item below `root` in the visual tree, depth first.
    static QList<QQuickItem*> descendants(QQuickItem* root)
    {
        QList<QQuickItem*> all;
        for (auto* child : root->childItems()) {
            all << child;
            all << descendants(child);
        }
        return all;
    }

    static void click(QmlScene& scene, QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    ScratchDir m_dir;
    int m_counter = 0;
};

} // namespace

TEST_F(DesignViews, ButtonRunsItsActionUnlessLoading)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 400; height: 200
    property int presses: 0
    Row {
        HVButton { objectName: "ready"; title: "Save"; iconName: "checkmark"; onActivated: presses++ }
        HVButton { objectName: "busy"; title: "Save"; iconName: "checkmark"; isLoading: true; onActivated: presses++ }
        HVButton { objectName: "off"; title: "Save"; enabled: false; onActivated: presses++ }
    }
})"));
    auto* ready = find(scene, "ready");
    auto* busy = find(scene, "busy");
    click(scene, ready);
    EXPECT_EQ(scene.rootItem()->property("presses").toInt(), 1);
    click(scene, busy);
    click(scene, find(scene, "off"));
    EXPECT_EQ(scene.rootItem()->property("presses").toInt(), 1);
    EXPECT_DOUBLE_EQ(busy->opacity(), 0.7);
    EXPECT_DOUBLE_EQ(ready->opacity(), 1.0);
    EXPECT_EQ(busy->property("foreground").value<QColor>(), QColor(Qt::white));

    // The spinner exists only while a button loads, and shows then.
    const auto spinner = [](QQuickItem* button) {
        auto* loader = button->findChild<QQuickItem*>(QStringLiteral("loadingSpinner"));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    };
    ASSERT_NE(spinner(busy), nullptr);
    EXPECT_TRUE(spinner(busy)->isVisible());
    EXPECT_EQ(spinner(ready), nullptr);
    ready->setProperty("isLoading", true);
    ASSERT_NE(spinner(ready), nullptr);
    EXPECT_TRUE(spinner(ready)->isVisible());
    EXPECT_EQ(spinner(ready)->width(), 12);
}

TEST_F(DesignViews, CountBadgeTakesNoSpaceAtZero)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Row {
    HVCountBadge { objectName: "zero"; count: 0 }
    HVCountBadge { objectName: "negative"; count: -3 }
    HVCountBadge { objectName: "seven"; count: 7 }
    HVCountBadge { objectName: "many"; count: 5000 }
})"));
    EXPECT_FALSE(find(scene, "zero")->isVisible());
    EXPECT_EQ(find(scene, "zero")->implicitWidth(), 0);
    EXPECT_FALSE(find(scene, "negative")->isVisible());
    // One digit with its 5-point sides still sits in (about) a 16-point square.
    EXPECT_GE(find(scene, "seven")->implicitWidth(), 16);
    EXPECT_LT(find(scene, "seven")->implicitWidth(), 17);
    EXPECT_EQ(find(scene, "seven")->implicitHeight(), 16);
    EXPECT_EQ(find(scene, "many")->property("label").toString(), QStringLiteral("99+"));
    EXPECT_GT(find(scene, "many")->implicitWidth(), 16);
}

TEST_F(DesignViews, SearchBarClearButtonFollowsTheText)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 300; height: 60
    HVSearchBar { objectName: "bar"; width: 280; placeholder: "Search" }
})"));
    auto* bar = find(scene, "bar");
    auto* clear = find(scene, "clearButton");
    auto* input = find(scene, "searchInput");
    EXPECT_FALSE(clear->isVisible());
    EXPECT_NEAR(bar->property("border").value<QObject*>()->property("color").value<QColor>().alphaF(), 0.06, 0.002);
    input->forceActiveFocus();
    QTest::keyClick(scene.window(), Qt::Key_A);
    EXPECT_EQ(bar->property("text").toString(), QStringLiteral("a"));
    EXPECT_TRUE(clear->isVisible());
    QTest::keyClick(scene.window(), Qt::Key_Return);
    EXPECT_EQ(bar->property("text").toString(), QStringLiteral("a"));
    click(scene, clear);
    EXPECT_EQ(bar->property("text").toString(), QString());
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(DesignViews, OptionalButtonsNeedBothTitleAndAction)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Column {
    width: 400
    HVSectionHeader { objectName: "titleOnly"; width: 400; title: "A"; trailingTitle: "See all" }
    HVSectionHeader { objectName: "both"; width: 400; title: "A"; trailingTitle: "See all"; trailingAction: function() {} }
    HVEmptyState { objectName: "empty"; width: 400; height: 200; iconName: "tray"; title: "Nothing"; actionTitle: "Add" }
    HVErrorBanner { objectName: "banner"; width: 400; message: "one\ntwo\nthree\nfour\nfive" }
})"));
    const auto buttonsIn = [](QQuickItem* root) {
        int visible = 0;
        for (auto* child : descendants(root))
            if (child->inherits("QQuickAbstractButton") && child->isVisible())
                ++visible;
        return visible;
    };
    EXPECT_EQ(buttonsIn(find(scene, "titleOnly")), 0);
    EXPECT_EQ(buttonsIn(find(scene, "both")), 1);
    EXPECT_EQ(buttonsIn(find(scene, "empty")), 0);
    EXPECT_EQ(buttonsIn(find(scene, "banner")), 0);
    bool sawMessage = false;
    for (auto* text : descendants(find(scene, "banner"))) {
        if (text->inherits("QQuickText") && text->property("text").toString().startsWith(QLatin1String("one"))) {
            sawMessage = true;
            EXPECT_LE(text->property("lineCount").toInt(), 2);
        }
    }
    EXPECT_TRUE(sawMessage);
}

TEST_F(DesignViews, LoadingStateCyclesItsBarWidths)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(HVLoadingState { width: 400; rows: 4 })"));
    QList<double> fractions;
    for (auto* child : descendants(scene.rootItem()))
        if (child->property("widthFraction").isValid())
            fractions << child->property("widthFraction").toDouble();
    EXPECT_EQ(fractions, (QList<double>{0.7, 0.9, 0.55, 0.7}));
}

TEST_F(DesignViews, CodeBlockCopiesAndConfirmsForAMoment)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 420; height: 160
    HVCodeBlock { objectName: "block"; width: 400; code: "let x = 1\nlet y = 2"; language: "Rust" }
})"));
    auto* block = find(scene, "block");
    QList<QQuickItem*> buttons;
    for (auto* child : block->findChildren<QQuickItem*>(QStringLiteral("copyButton")))
        if (child->isVisible())
            buttons << child;
    ASSERT_EQ(buttons.size(), 1); // with a language the button sits in the header only
    click(scene, buttons.first());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("let x = 1\nlet y = 2"));
    EXPECT_TRUE(block->property("copied").toBool());
    QTest::qWait(700);
    click(scene, buttons.first()); // a second press does not extend the first
    ASSERT_TRUE(QTest::qWaitFor([&] { return !block->property("copied").toBool(); }, 3000));
}

TEST_F(DesignViews, AvatarFallsBackToInitials)
{
    QmlScene scene;
    const QString path = m_dir.filePath(QStringLiteral("Avatar.qml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(import QtQuick
import Pellory.Design
Row {
    HVAvatar { objectName: "broken"; name: "ada lovelace"; size: 40; url: "file:///nonexistent/picture.png" }
})");
    file.close();
    ASSERT_TRUE(scene.load(QUrl::fromLocalFile(path)));
    auto* avatar = find(scene, "broken");
    QTest::qWait(100);
    EXPECT_FALSE(avatar->property("showsPicture").toBool());
    bool initialsShown = false;
    for (auto* child : descendants(avatar))
        if (child->inherits("QQuickText") && child->property("text").toString() == QStringLiteral("AL"))
            initialsShown = child->isVisible();
    EXPECT_TRUE(initialsShown);
    // The image view's own note about the missing picture is the only message.
    for (const QString& warning : scene.warnings())
        EXPECT_TRUE(warning.contains(QStringLiteral("Cannot open"))) << warning.toStdString();
}

TEST_F(DesignViews, EveryComponentLoadsWithoutWarnings)
{
    QmlScene scene;
    ASSERT_TRUE(load(scene, R"(
ColumnLayout {
    width: 900; height: 1400
    HVIcon { name: "gearshape" }
    HVIcon { name: "not.a.symbol" }
    HVSpinner {}
    HVDivider { Layout.fillWidth: true }
    HVBadge { text: "New" }
    HVSourceBadge { source: "github" }
    HVAvatar { name: "grace"; size: 24 }
    HVStatusDot { isConnected: true; size: 8 }
    HVTimestamp { date: new Date(); style: "absolute" }
    HVSectionHeader { title: "Title"; subtitle: "Sub" }
    HVErrorState { Layout.preferredHeight: 200; message: "Boom"; retryAction: function() {} }
    HVDiffView { Layout.fillWidth: true; diff: "+a\n-b\n@@ c\n d" }
    HVGlassCard { Layout.preferredWidth: 200; Layout.preferredHeight: 80 }
    HVTextField { placeholderText: "Name" }
    HVSwitch { label: "Use site favicon" }
    HVSegmentedPicker { options: [{label: "15s", value: 15}, {label: "1m", value: 60}]; value: 60 }
    HVPopupChoice { model: ["Deep Work", "Normal", "Full"] }
    HVIconButton { symbol: "trash"; toolTip: "Delete" }
    HVToolTip { text: "Tip" }
    HVMenu { HVMenuItem { text: "Open" } HVMenuSeparator {} Action { text: "Quit"; shortcut: "Ctrl+Q" } }
})"));
    QTest::qWait(50);
    scene.expectNoWarnings();
}

namespace {

// Each look, restored afterwards: Theme is one object for the process.
struct LookGuard {
    bool previous = pellory::Theme::shared().isDark();
    explicit LookGuard(bool dark) { pellory::Theme::shared().setDark(dark); }
    ~LookGuard() { pellory::Theme::shared().setDark(previous); }
};

} // namespace

TEST_F(DesignViews, SourceBadgesReadAtFourAndAHalfToOneInBothLooks)
{
    // The badge's label against its own fill laid over every surface a badge
    // can sit on in the look, by the WCAG formula.
    const struct {
        const char* source;
        const char* text;
    } badges[] = {{"github", "GH"}, {"bitbucket", "BB"}, {"local", "Local"}};
    for (const bool dark : {true, false}) {
        LookGuard look(dark);
        QmlScene scene;
        ASSERT_TRUE(load(scene, R"(
Row {
    HVSourceBadge { objectName: "github"; source: "github" }
    HVSourceBadge { objectName: "bitbucket"; source: "bitbucket" }
    HVSourceBadge { objectName: "local"; source: "local" }
})"));
        for (const auto& badge : badges) {
            SCOPED_TRACE(std::string(badge.source) + (dark ? " dark" : " light"));
            QQuickItem* capsule = find(scene, badge.source);
            ASSERT_TRUE(capsule);
            QQuickItem* label = capsule->findChild<QQuickItem*>(QStringLiteral("badgeLabel"));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->property("text").toString(), QString::fromLatin1(badge.text));
            const QColor fill = capsule->property("color").value<QColor>();
            const QColor text = label->property("color").value<QColor>();
            EXPECT_EQ(text.alpha(), 255);
            for (const QColor& surface : pellory::Theme::surfaces(dark)) {
                const double ratio = pellory::Theme::contrastRatio(text, pellory::Theme::composite(fill, surface));
                EXPECT_GE(ratio, 4.5) << "on " << surface.name().toStdString() << ": " << text.name().toStdString();
            }
        }
        scene.expectNoWarnings();
    }
}

TEST_F(DesignViews, ToolTipsAreRoundedThemeSurfacesInBothLooks)
{
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        LookGuard look(dark);
        QmlScene scene(QSize(300, 160));
        ASSERT_TRUE(load(scene, R"(
Item {
    width: 300; height: 160
    HVIconButton { objectName: "button"; x: 130; y: 100; symbol: "trash"; toolTip: "Delete" }
})"));
        QQuickItem* button = find(scene, "button");
        ASSERT_TRUE(button);
        QTest::mouseMove(scene.window(), QPoint(2, 2));
        QTest::mouseMove(scene.window(), button->mapToScene(QPointF(12, 12)).toPoint());
        ASSERT_TRUE(pellory::test::pollUntil([&] { return button->property("hovered").toBool(); }, std::chrono::seconds(2)));
        QQuickItem* surface = nullptr;
        ASSERT_TRUE(pellory::test::pollUntil([&] {
            surface = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("toolTipSurface"));
            return surface && surface->isVisible() && surface->width() > 0;
        })) << "no tooltip after hovering";
        EXPECT_GT(surface->property("radius").toReal(), 0);
        EXPECT_EQ(surface->property("color").value<QColor>(), pellory::Theme::shared().regularMaterial());
        auto* text = scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("toolTipText"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->property("text").toString(), QStringLiteral("Delete"));
        EXPECT_EQ(text->property("color").value<QColor>(), pellory::Theme::shared().label());
        EXPECT_EQ(text->property("font").value<QFont>().family(), pellory::Theme::shared().textFamily());
        scene.expectNoWarnings();
    }
}
