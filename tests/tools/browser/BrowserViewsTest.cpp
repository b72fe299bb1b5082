// The browser's views load offscreen over fake pages without a QML warning
// and show what their models say: the new-tab page, the error page, tabs,
// the bookmarks panel and the region-selection overlay.
#include "shell/FakeWebPage.h"
#include "shell/customitems/CustomItemEditorModel.h"
#include "shell/customitems/FaviconService.h"
#include "state/ShellState.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "tools/browser/BrowserScreenModel.h"
#include "tools/browser/WebViewScreenshot.h"
#include "ui/design/UrlOpener.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_BrowserPlugin)

using namespace pellory;
using pellory::test::FakeWebPage;
using pellory::test::FakeWebPageFactory;
using pellory::test::QmlScene;
using pellory::test::ScratchDir;

namespace {

QQuickItem* named(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (auto* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = named(child, name))
            return found;
    }
    return nullptr;
}

void click(QmlScene& scene, QQuickItem* item, Qt::MouseButton button = Qt::LeftButton)
{
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), button, {}, centre.toPoint());
    QCoreApplication::processEvents();
}

class BrowserViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen.setBrowser(&m_browser);
        m_screen.setBookmarks(&m_bookmarks);
    }

    bool load(QmlScene& scene)
    {
        return scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Browser/BrowserView.qml")),
                               {{QStringLiteral("screenModel"), QVariant::fromValue(&m_screen)}});
    }
    QQuickItem* item(QmlScene& scene, const char* name) { return named(scene.rootItem(), QString::fromLatin1(name)); }
    FakeWebPage& pageOf(BrowserTab* tab) { return *static_cast<FakeWebPage*>(tab->page()); }

    ScratchDir m_dir;
    FakeWebPageFactory m_factory;
    BrowserViewModel m_browser{&m_factory};
    BookmarkService m_bookmarks{m_dir.filePath(QStringLiteral("bookmarks.jsonl"))};
    BrowserScreenModel m_screen;
};

TEST_F(BrowserViews, ABlankTabShowsTheNewTabPage)
{
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene));
    EXPECT_TRUE(item(scene, "newTabPage")->isVisible());
    EXPECT_FALSE(item(scene, "pageHost")->isVisible());
    EXPECT_FALSE(item(scene, "errorPage")->isVisible());
    EXPECT_EQ(item(scene, "tabTitle")->property("text").toString(), QStringLiteral("New Tab"));
    EXPECT_FALSE(item(scene, "tabClose")->isVisible());
    EXPECT_FALSE(item(scene, "bookmarkStar")->isVisible());
    EXPECT_FALSE(item(scene, "screenshotButton")->isEnabled());
    EXPECT_FALSE(item(scene, "pinButton")->isEnabled());
    EXPECT_TRUE(item(scene, "themeButton")->isEnabled());
}

TEST_F(BrowserViews, ALoadedPageIsHostedAndAFailureShowsTheErrorPage)
{
    BrowserTab* tab = m_browser.selectedTab();
    tab->open(QUrl(QStringLiteral("https://example.com/")));
    tab->state()->setCurrentURL(QUrl(QStringLiteral("https://example.com/")));
    tab->state()->setSecure(true);
    tab->state()->setPageTitle(QStringLiteral("Example"));
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene));
    EXPECT_TRUE(item(scene, "pageHost")->isVisible());
    EXPECT_EQ(tab->webItem()->parentItem(), item(scene, "pageHost"));
    EXPECT_EQ(item(scene, "tabTitle")->property("text").toString(), QStringLiteral("Example"));
    EXPECT_EQ(item(scene, "tabStatusIcon")->property("name").toString(), QStringLiteral("lock.fill"));
    EXPECT_EQ(item(scene, "urlField")->property("text").toString(), QStringLiteral("example.com"));

    tab->state()->setError(QStringLiteral("net::ERR_CONNECTION_REFUSED"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(item(scene, "errorPage")->isVisible());
    EXPECT_FALSE(item(scene, "pageHost")->isVisible());
    EXPECT_EQ(item(scene, "errorText")->property("text").toString(), QStringLiteral("net::ERR_CONNECTION_REFUSED"));
    click(scene, item(scene, "tryAgain"));
    EXPECT_EQ(pageOf(tab).reloads, 1);
    // The tab stays usable: a finished load brings the page back.
    tab->state()->setError(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(item(scene, "pageHost")->isVisible());
}

TEST_F(BrowserViews, TabsSelectCloseAndOpen)
{
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene));
    click(scene, item(scene, "newTabButton"));
    ASSERT_EQ(m_browser.count(), 2);
    EXPECT_EQ(m_browser.selectedTab(), m_browser.tabs().back());
    QTest::qWait(20);
    EXPECT_TRUE(item(scene, "tabClose")->isVisible());

    BrowserTab* first = m_browser.tabs().front();
    click(scene, item(scene, qPrintable(QStringLiteral("tab-") + first->id())));
    EXPECT_EQ(m_browser.selectedTab(), first);
}

TEST_F(BrowserViews, TheBookmarksPanelListsAndOpens)
{
    m_bookmarks.add(QStringLiteral("Docs"), QStringLiteral("https://docs.example.com/guide"));
    m_bookmarks.add(QString(), QStringLiteral("pellory:callback"));
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene));
    scene.rootObject()->setProperty("showBookmarks", true);
    QTest::qWait(400);
    EXPECT_EQ(item(scene, "bookmarkCount")->property("text").toString(), QStringLiteral("2"));
    auto* list = item(scene, "bookmarkList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->property("count").toInt(), 2);
    QQuickItem* address = named(list, QStringLiteral("bookmarkAddress"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->property("text").toString(), QStringLiteral("docs.example.com"));

    click(scene, named(list, QStringLiteral("bookmarkTitle")));
    BrowserTab* tab = m_browser.selectedTab();
    EXPECT_FALSE(tab->isBlank());
    ASSERT_EQ(pageOf(tab).loads.size(), 1u);
    EXPECT_EQ(pageOf(tab).loads.front(), QUrl(QStringLiteral("https://docs.example.com/guide")));

    // Deleting the last ones shows the empty state.
    while (m_bookmarks.count() > 0)
        m_bookmarks.remove(m_bookmarks.bookmarks().front().id);
    QCoreApplication::processEvents();
    EXPECT_TRUE(item(scene, "bookmarksEmpty")->isVisible());
    EXPECT_EQ(item(scene, "bookmarkCount")->property("text").toString(), QStringLiteral("0"));
}

TEST_F(BrowserViews, TheSelectionOverlayEndsOnEscapeAndOnASmallDrag)
{
    m_browser.selectedTab()->open(QUrl(QStringLiteral("https://example.com/")));
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene));
    scene.rootObject()->setProperty("selectionDestination", QStringLiteral("clipboard"));
    QCoreApplication::processEvents();
    auto* overlay = item(scene, "selectionOverlay");
    ASSERT_NE(overlay, nullptr);
    QQuickItem* hint = named(overlay, QStringLiteral("selectionHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    QTest::keyClick(scene.window(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(scene.rootObject()->property("selectionDestination").toString().isEmpty());

    // A straight horizontal drag captures nothing and still ends the overlay.
    scene.rootObject()->setProperty("selectionDestination", QStringLiteral("clipboard"));
    QCoreApplication::processEvents();
    QQuickItem* area = named(overlay, QStringLiteral("selectionArea"));
    ASSERT_NE(area, nullptr);
    hint = named(overlay, QStringLiteral("selectionHint"));
    const QPoint from = area->mapToScene(QPointF(100, 100)).toPoint();
    QTest::mousePress(scene.window(), Qt::LeftButton, {}, from);
    QTest::mouseMove(scene.window(), from + QPoint(10, 0));
    QTest::mouseMove(scene.window(), from + QPoint(80, 2));
    QQuickItem* label = named(overlay, QStringLiteral("sizeLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(hint->isVisible());
    QTest::mouseRelease(scene.window(), Qt::LeftButton, {}, from + QPoint(80, 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(scene.rootObject()->property("selectionDestination").toString().isEmpty());
}

TEST_F(BrowserViews, PinningOpensTheItemEditorWithThePage)
{
    FaviconService::shared().setLookupBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
    ShellState shell;
    BrowserTab* tab = m_browser.selectedTab();
    tab->open(QUrl(QStringLiteral("https://docs.example.com/guide")));
    tab->state()->setCurrentURL(QUrl(QStringLiteral("https://docs.example.com/guide")));
    tab->state()->setPageTitle(QStringLiteral("Guide"));
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Browser/BrowserView.qml")),
                                {{QStringLiteral("screenModel"), QVariant::fromValue(&m_screen)},
                                 {QStringLiteral("appState"), QVariant::fromValue(&shell)}}));
    QTest::qWait(20);
    click(scene, item(scene, "pinButton"));
    QTest::qWait(50);
    auto* sheet = scene.rootObject()->findChild<QObject*>(QStringLiteral("addToSidebarSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->property("opened").toBool() || sheet->property("visible").toBool());
    auto* loader = sheet->property("contentItem").value<QObject*>();
    ASSERT_NE(loader, nullptr);
    auto* editorSheet = loader->property("item").value<QObject*>();
    ASSERT_NE(editorSheet, nullptr);
    auto* editor = editorSheet->property("viewModel").value<CustomItemEditorModel*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("initialName").toString(), QStringLiteral("Guide"));
    EXPECT_EQ(editor->property("initialURL").toString(), QStringLiteral("https://docs.example.com/guide"));
    EXPECT_FALSE(editor->isEdit());
    scene.expectNoWarnings();
}

TEST_F(BrowserViews, BookmarkActionsNeedAnAddressThatParses)
{
    std::vector<QUrl> opened;
    UrlOpener::shared().setBrowser([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    m_screen.openBookmark(QStringLiteral("not a url"));
    m_screen.openBookmarkInNewTab(QStringLiteral("not a url"));
    m_screen.openBookmarkExternally(QStringLiteral("not a url"));
    m_screen.copyText(QStringLiteral("not a url"));
    EXPECT_TRUE(m_browser.selectedTab()->isBlank());
    EXPECT_EQ(m_browser.count(), 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("not a url"));

    m_screen.openBookmarkInNewTab(QStringLiteral("https://docs.example.com/"));
    EXPECT_EQ(m_browser.count(), 2);
    EXPECT_EQ(pageOf(m_browser.selectedTab()).loads.front(), QUrl(QStringLiteral("https://docs.example.com/")));
    m_screen.openBookmarkExternally(QStringLiteral("https://docs.example.com/"));
    ASSERT_EQ(opened.size(), 1u);
    UrlOpener::shared().setBrowser({});
}

TEST(WebViewScreenshot, SelectionRectangleAndItsSmallestSize)
{
    using namespace WebViewScreenshot;
    EXPECT_FALSE(selectionRect(QPointF(1, 1), std::nullopt));
    EXPECT_EQ(*selectionRect(QPointF(120, 90), QPointF(20, 40)), QRectF(20, 40, 100, 50));
    EXPECT_EQ(*selectionRect(QPointF(20, 40), QPointF(120, 90)), QRectF(20, 40, 100, 50));
    EXPECT_FALSE(isCapturable(QRectF(0, 0, 4, 100)));
    EXPECT_FALSE(isCapturable(QRectF(0, 0, 100, 4)));
    EXPECT_TRUE(isCapturable(QRectF(0, 0, 4.5, 4.5)));
}

TEST(WebViewScreenshot, CropCutsPixelsAtTheScale)
{
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QImage cut = WebViewScreenshot::crop(image, QRectF(10, 20, 100, 50), 2);
    EXPECT_EQ(cut.size(), QSize(200, 100));
    EXPECT_EQ(cut.devicePixelRatio(), 2);
    // Beyond the image: only what lies inside is kept; wholly outside gives nothing.
    EXPECT_EQ(WebViewScreenshot::crop(image, QRectF(150, 100, 100, 100), 2).size(), QSize(100, 100));
    EXPECT_TRUE(WebViewScreenshot::crop(image, QRectF(500, 500, 10, 10), 2).isNull());
}

TEST(WebViewScreenshot, FileNamesCarryTheLocalTime)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{6}$"))
                    .match(WebViewScreenshot::fileTimestamp())
                    .hasMatch());
    EXPECT_EQ(WebViewScreenshot::destinationFrom(QStringLiteral("file")), WebViewScreenshot::Destination::file);
    EXPECT_FALSE(WebViewScreenshot::destinationFrom(QStringLiteral("printer")));
}

} // namespace
