// The page of a custom item: cache, toolbar texts, local-server check,
// automatic reload, theme and removal, with a fake web page.
#include "FakeWebPage.h"
#include "platform/appshell/ExternalBrowser.h"
#include "shell/web/CustomURLContentModel.h"
#include "shell/web/CustomWebViewCache.h"
#include "shell/customitems/FaviconService.h"
#include "state/ShellState.h"
#include "support/FakeHttpServer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using pellory::test::FakeHttpServer;
using pellory::test::FakeWebPage;
using pellory::test::FakeWebPageFactory;
using pellory::test::ScratchDir;

namespace {

class CustomPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        CustomWebViewCache::shared().clear();
        CustomWebViewCache::shared().setFactory(m_factory);
        platform::setBrowserOpener([this](const QUrl& url) {
            m_opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        CustomWebViewCache::shared().clear();
        CustomWebViewCache::shared().setFactory(nullptr);
        platform::setBrowserOpener({});
    }

    CustomMenuItem addItem(const QString& id, const QString& url, std::optional<qint64> refresh = std::nullopt)
    {
        CustomMenuItem item;
        item.id = id;
        item.name = QStringLiteral("Site ") + id;
        item.urlString = url;
        item.iconName = QStringLiteral("globe");
        item.autoRefreshSeconds = refresh;
        SidebarConfig config = m_state.sidebarConfig();
        config.addCustomItem(item);
        m_state.setSidebarConfig(config);
        return item;
    }

    std::unique_ptr<CustomURLContentModel> show(const QString& id)
    {
        auto model = std::make_unique<CustomURLContentModel>();
        model->setFaviconService(&m_favicons);
        model->setState(&m_state);
        model->setItemID(id);
        return model;
    }

    FakeWebPage* pageOf(const QString& id)
    {
        auto* page = dynamic_cast<FakeWebPage*>(CustomWebViewCache::shared().webViewFor(*itemOf(id)).page);
        EXPECT_NE(page, nullptr);
        return page;
    }
    std::optional<CustomMenuItem> itemOf(const QString& id)
    {
        for (const auto& item : m_state.sidebarConfig().customItems)
            if (item.id == id)
                return item;
        return std::nullopt;
    }

    std::shared_ptr<FakeWebPageFactory> m_factory = std::make_shared<FakeWebPageFactory>();
    ScratchDir m_dir;
    FaviconService m_favicons{m_dir.filePath(QStringLiteral("favicons"))};
    ShellState m_state;
    std::vector<QUrl> m_opened;
};

} // namespace

TEST_F(CustomPage, APageIsMadeOnceAndKeptBetweenVisits)
{
    addItem(QStringLiteral("A"), QStringLiteral("https://a.example/"));
    addItem(QStringLiteral("B"), QStringLiteral("https://a.example/"));
    auto first = show(QStringLiteral("A"));
    FakeWebPage* pageA = pageOf(QStringLiteral("A"));
    ASSERT_EQ(pageA->loads.size(), 1u);
    EXPECT_EQ(pageA->loads.front(), QUrl(QStringLiteral("https://a.example/")));
    pageA->state()->setCurrentURL(QUrl(QStringLiteral("https://a.example/deep/page")));
    first.reset();
    auto other = show(QStringLiteral("B"));
    other.reset();
    auto again = show(QStringLiteral("A"));
    EXPECT_EQ(pageOf(QStringLiteral("A")), pageA);
    EXPECT_EQ(pageA->loads.size(), 1u); // not reloaded
    EXPECT_EQ(again->displayURL(), QStringLiteral("a.example/deep/page"));
    EXPECT_EQ(m_factory->pages.size(), 2u); // two items, two pages, same address
}

TEST_F(CustomPage, DisplayAddressDropsSchemeAndTrailingSlash)
{
    addItem(QStringLiteral("S"), QStringLiteral("https://example.com/"));
    addItem(QStringLiteral("L"), QStringLiteral("http://localhost:3000/"));
    addItem(QStringLiteral("X"), QStringLiteral("not a url at all"));
    EXPECT_EQ(show(QStringLiteral("S"))->displayURL(), QStringLiteral("example.com"));
    EXPECT_EQ(show(QStringLiteral("L"))->displayURL(), QStringLiteral("localhost:3000"));
    EXPECT_EQ(show(QStringLiteral("X"))->displayURL(), QStringLiteral("not a url at all"));
}

TEST_F(CustomPage, AnUnparsableAddressStaysBlankAndDisablesReloadAndOpen)
{
    addItem(QStringLiteral("X"), QStringLiteral("http://bad host/"));
    auto model = show(QStringLiteral("X"));
    FakeWebPage* page = pageOf(QStringLiteral("X"));
    EXPECT_TRUE(page->loads.empty());
    EXPECT_FALSE(model->addressParses());
    EXPECT_EQ(model->displayURL(), QStringLiteral("http://bad host/"));
    model->loadItemURL();
    model->openInBrowser();
    model->appear();
    EXPECT_TRUE(page->loads.empty());
    EXPECT_TRUE(m_opened.empty());
    EXPECT_FALSE(model->autoRefreshing());
    EXPECT_FALSE(page->state()->hasError()); // blank, not an error
}

TEST_F(CustomPage, ReloadReturnsToTheItemsOwnAddressAndOpenUsesTheCurrentPage)
{
    addItem(QStringLiteral("A"), QStringLiteral("https://a.example/start"));
    auto model = show(QStringLiteral("A"));
    FakeWebPage* page = pageOf(QStringLiteral("A"));
    page->state()->setCurrentURL(QUrl(QStringLiteral("https://a.example/elsewhere")));
    model->loadItemURL();
    EXPECT_EQ(page->loads.back(), QUrl(QStringLiteral("https://a.example/start")));
    model->openInBrowser();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened.front(), QUrl(QStringLiteral("https://a.example/elsewhere")));

    // An address edited elsewhere: the page stays until reload loads the new one.
    SidebarConfig config = m_state.sidebarConfig();
    CustomMenuItem edited = *itemOf(QStringLiteral("A"));
    edited.urlString = QStringLiteral("https://b.example/");
    config.updateCustomItem(edited);
    m_state.setSidebarConfig(config);
    EXPECT_EQ(pageOf(QStringLiteral("A")), page);
    model->loadItemURL();
    EXPECT_EQ(page->loads.back(), QUrl(QStringLiteral("https://b.example/")));
}

TEST_F(CustomPage, BackAndForwardFollowTheHistory)
{
    addItem(QStringLiteral("A"), QStringLiteral("https://a.example/"));
    auto model = show(QStringLiteral("A"));
    FakeWebPage* page = pageOf(QStringLiteral("A"));
    model->goBack();
    model->goForward();
    EXPECT_EQ(page->backs + page->forwards, 0);
    page->state()->setCanGoBack(true);
    model->goBack();
    EXPECT_EQ(page->backs, 1);
}

TEST_F(CustomPage, ThemeCyclesThroughThreeLooksAndReloadsTheCurrentPage)
{
    addItem(QStringLiteral("A"), QStringLiteral("https://a.example/"));
    auto model = show(QStringLiteral("A"));
    FakeWebPage* page = pageOf(QStringLiteral("A"));
    EXPECT_EQ(model->themeTooltip(), QStringLiteral("Follow system"));
    model->cycleTheme();
    EXPECT_EQ(model->themeSymbol(), QStringLiteral("sun.max.fill"));
    EXPECT_EQ(model->themeTooltip(), QStringLiteral("Light mode"));
    model->cycleTheme();
    EXPECT_EQ(model->themeTooltip(), QStringLiteral("Dark mode"));
    model->cycleTheme();
    EXPECT_EQ(model->themeSymbol(), QStringLiteral("circle.lefthalf.filled"));
    EXPECT_EQ(page->reloads, 3);
    EXPECT_EQ(page->appearances, (std::vector<WebViewThemeOverride>{WebViewThemeOverride::light,
                                                                     WebViewThemeOverride::dark,
                                                                     WebViewThemeOverride::system}));
    // The choice lives with the page, not with the view.
    model->cycleTheme();
    model.reset();
    EXPECT_EQ(show(QStringLiteral("A"))->themeTooltip(), QStringLiteral("Light mode"));
}

TEST_F(CustomPage, AutoRefreshRunsOnlyWhileShown)
{
    addItem(QStringLiteral("Z"), QStringLiteral("https://z.example/"), 0);
    addItem(QStringLiteral("N"), QStringLiteral("https://n.example/"), -5);
    addItem(QStringLiteral("R"), QStringLiteral("https://r.example/"), 1);
    auto zero = show(QStringLiteral("Z"));
    zero->appear();
    EXPECT_FALSE(zero->autoRefreshing());
    auto negative = show(QStringLiteral("N"));
    negative->appear();
    EXPECT_FALSE(negative->autoRefreshing());

    auto model = show(QStringLiteral("R"));
    FakeWebPage* page = pageOf(QStringLiteral("R"));
    model->appear();
    EXPECT_TRUE(model->autoRefreshing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->loads.size() >= 3; }, 5000));
    model->disappear();
    const auto loads = page->loads.size();
    QTest::qWait(1300);
    EXPECT_EQ(page->loads.size(), loads);
}

TEST_F(CustomPage, TheLocalServerCheckReportsAnyAnswer)
{
    FakeHttpServer server;
    server.on("/", FakeHttpServer::Response(500));
    addItem(QStringLiteral("L"), server.url().toString());
    auto model = show(QStringLiteral("L"));
    ASSERT_TRUE(model->isLocalhost());
    EXPECT_EQ(model->localhostTooltip(), QStringLiteral("Checking server..."));
    model->appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->localhostStatus() != QLatin1String("checking"); }, 10000));
    EXPECT_EQ(model->localhostTooltip(), QStringLiteral("Server is running"));

    // A new view of the item starts over.
    auto again = show(QStringLiteral("L"));
    EXPECT_EQ(again->localhostStatus(), QStringLiteral("checking"));
}

TEST_F(CustomPage, AnUnansweredServerIsNotReachable)
{
    FakeHttpServer server;
    server.on("/", FakeHttpServer::Response::never());
    addItem(QStringLiteral("L"), server.url().toString());
    auto model = show(QStringLiteral("L"));
    model->setProbeTimeout(std::chrono::milliseconds(300));
    model->appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->localhostStatus() != QLatin1String("checking"); }, 10000));
    EXPECT_EQ(model->localhostTooltip(), QStringLiteral("Server not reachable"));
}

TEST_F(CustomPage, RemovingForgetsThePageTheFaviconAndTheItem)
{
    const QString id = QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA");
    addItem(id, QStringLiteral("https://a.example/"));
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    m_favicons.saveFavicon(icon, id);
    m_state.setSelectedCustomItemID(id);
    m_state.setSelectedSection(AppSection::browser);
    auto model = show(id);
    ASSERT_TRUE(CustomWebViewCache::shared().contains(id));
    EXPECT_EQ(model->removeTitle(), QStringLiteral("Remove \"Site ") + id + QStringLiteral("\"?"));
    model->removeItem();
    EXPECT_FALSE(CustomWebViewCache::shared().contains(id));
    EXPECT_TRUE(m_favicons.cachedFavicon(id).isNull());
    EXPECT_FALSE(itemOf(id).has_value());
    EXPECT_FALSE(m_state.selectedCustomItemID().has_value());
    EXPECT_EQ(m_state.selectedSection(), AppSection::browser);
    // A new item with the same address gets a fresh page.
    addItem(QStringLiteral("NEW"), QStringLiteral("https://a.example/"));
    auto fresh = show(QStringLiteral("NEW"));
    EXPECT_EQ(pageOf(QStringLiteral("NEW"))->loads.size(), 1u);
}

TEST_F(CustomPage, AFailedLoadShowsItsDescriptionUntilALoadSucceeds)
{
    addItem(QStringLiteral("A"), QStringLiteral("https://a.example/"));
    auto model = show(QStringLiteral("A"));
    FakeWebPage* page = pageOf(QStringLiteral("A"));
    page->state()->setError(QStringLiteral("The host could not be found."));
    EXPECT_TRUE(model->page()->hasError());
    model->loadItemURL(); // Try Again
    EXPECT_EQ(page->loads.size(), 2u);
    EXPECT_TRUE(model->page()->hasError());
    page->state()->setError(std::nullopt);
    EXPECT_FALSE(model->page()->hasError());
}
