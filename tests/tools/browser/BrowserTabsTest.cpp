// Tabs and typed addresses: what the address bar's text turns into, which tab
// stays selected when one closes, and the address field's short form.
#include "shell/FakeWebPage.h"
#include "support/ScratchDir.h"
#include "tools/browser/BrowserNavigationModel.h"
#include "tools/browser/BrowserViewModel.h"
#include "ui/design/UrlOpener.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

using namespace pellory;
using pellory::test::FakeWebPage;
using pellory::test::FakeWebPageFactory;

namespace {

const QString kSearch = QStringLiteral("https://duckduckgo.com/?q=");

struct AddressCase {
    const char* name;
    const char* typed;
    std::optional<const char*> loads; // fully encoded
};

void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << c.name;
}

class AddressResolution : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressResolution, TypedTextBecomesAnAddressOrASearch)
{
    const AddressCase& c = GetParam();
    const auto url = BrowserTab::resolveAddress(QString::fromUtf8(c.typed), kSearch);
    ASSERT_EQ(url.has_value(), c.loads.has_value()) << (url ? url->toString().toStdString() : "none");
    if (c.loads) {
        EXPECT_EQ(url->toEncoded(), QByteArray(*c.loads));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressResolution,
    ::testing::Values(
        AddressCase{"hostWithSpaces", " example.com ", "https://example.com"},
        AddressCase{"localhostPort", "localhost:3000", "http://localhost:3000"},
        AddressCase{"loopbackPath", "127.0.0.1:4200/api", "http://127.0.0.1:4200/api"},
        AddressCase{"anyAddress", "0.0.0.0:8080", "http://0.0.0.0:8080"},
        AddressCase{"localhostLabels", "localhost.example.com", "http://localhost.example.com"},
        AddressCase{"wordsSearch", "weather tomorrow", "https://duckduckgo.com/?q=weather%20tomorrow"},
        AddressCase{"dotWithSpacesSearch", "what is 2.5 + 3", "https://duckduckgo.com/?q=what%20is%202.5%20+%203"},
        AddressCase{"hashAndUnicodeSearch", "c# café", "https://duckduckgo.com/?q=c%23%20caf%C3%A9"},
        AddressCase{"schemeKept", "https://example.com/a?b=1", "https://example.com/a?b=1"},
        AddressCase{"ownScheme", "pellory://auth/callback", "pellory://auth/callback"},
        AddressCase{"upperCaseSchemeIsAHost", "HTTP://x.y", "https://http//x.y"},
        AddressCase{"lineBreaksOnly", " \n\t ", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class BrowserTabs : public ::testing::Test {
protected:
    FakeWebPage& pageOf(BrowserTab* tab) { return *static_cast<FakeWebPage*>(tab->page()); }
    FakeWebPageFactory m_factory;
};

TEST_F(BrowserTabs, AFreshModelHasOneBlankTabSelected)
{
    BrowserViewModel model(&m_factory);
    ASSERT_EQ(model.count(), 1);
    BrowserTab* tab = model.tabs().front();
    EXPECT_TRUE(tab->isBlank());
    EXPECT_EQ(tab->title(), QStringLiteral("New Tab"));
    EXPECT_EQ(model.selectedTab(), tab);
    EXPECT_EQ(tab->id().size(), 36);
    EXPECT_EQ(tab->id(), tab->id().toUpper());
    EXPECT_TRUE(pageOf(tab).loads.empty());
}

TEST_F(BrowserTabs, ClosingMovesTheSelectionToTheLastTab)
{
    BrowserViewModel model(&m_factory);
    BrowserTab* a = model.tabs().front();
    BrowserTab* b = model.newTab();
    BrowserTab* c = model.newTab();
    const QString idA = a->id(), idB = b->id(), idC = c->id();
    ASSERT_EQ(model.selectedTab(), c);

    model.closeTab(idC);
    EXPECT_EQ(model.selectedTabID(), idB);

    model.newTab();
    model.setSelectedTabID(idA);
    const QString last = model.tabs().back()->id();
    model.closeTab(idA);
    EXPECT_EQ(model.selectedTabID(), last);

    // Closing another tab keeps the selection.
    model.setSelectedTabID(idB);
    model.closeTab(last);
    EXPECT_EQ(model.selectedTabID(), idB);
    ASSERT_EQ(model.count(), 1);

    // The last tab cannot close.
    QSignalSpy changes(&model, &BrowserViewModel::tabsChanged);
    model.closeTab(idB);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(BrowserTabs, AnUnknownIdClosesNothing)
{
    BrowserViewModel model(&m_factory);
    model.newTab();
    model.setSelectedTabIDText(QStringLiteral("nobody"));
    EXPECT_EQ(model.selectedTab(), nullptr);
    model.closeTab(QStringLiteral("nobody"));
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.selectedTab(), model.tabs().back());
}

TEST_F(BrowserTabs, NewTabWithAnAddressLoadsItAsGiven)
{
    BrowserViewModel model(&m_factory);
    const QUrl url(QStringLiteral("https://example.com/docs"));
    BrowserTab* tab = model.newTab(url);
    EXPECT_FALSE(tab->isBlank());
    ASSERT_EQ(pageOf(tab).loads.size(), 1u);
    EXPECT_EQ(pageOf(tab).loads.front(), url);
    EXPECT_EQ(model.selectedTab(), tab);
}

TEST_F(BrowserTabs, NavigateLeavesBlankOnlyForText)
{
    BrowserViewModel model(&m_factory);
    BrowserTab* tab = model.selectedTab();
    tab->navigate(QStringLiteral("  \n "));
    EXPECT_TRUE(tab->isBlank());
    EXPECT_TRUE(pageOf(tab).loads.empty());
    tab->navigate(QStringLiteral("weather tomorrow"));
    EXPECT_FALSE(tab->isBlank());
    ASSERT_EQ(pageOf(tab).loads.size(), 1u);
    EXPECT_EQ(pageOf(tab).loads.front().toEncoded(), QByteArray("https://duckduckgo.com/?q=weather%20tomorrow"));
}

TEST_F(BrowserTabs, ThemeOverrideIsAppliedAndReloadsEachTime)
{
    BrowserViewModel model(&m_factory);
    BrowserTab* tab = model.selectedTab();
    tab->state()->setThemeOverride(WebViewThemeOverride::dark);
    tab->applyThemeOverride();
    tab->applyThemeOverride();
    EXPECT_EQ(pageOf(tab).reloads, 2);
    ASSERT_EQ(pageOf(tab).appearances.size(), 2u);
    EXPECT_EQ(pageOf(tab).appearances.back(), WebViewThemeOverride::dark);
}

struct DisplayCase {
    const char* name;
    const char* url;
    const char* shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayAddress : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayAddress, ShortFormOfTheAddress)
{
    const DisplayCase& c = GetParam();
    const auto url = c.url ? std::optional<QUrl>(QUrl(QString::fromUtf8(c.url))) : std::nullopt;
    EXPECT_EQ(BrowserNavigationModel::displayAddress(url), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayAddress,
                         ::testing::Values(DisplayCase{"none", nullptr, ""},
                                           DisplayCase{"httpsHost", "https://host/", "host"},
                                           DisplayCase{"httpPath", "http://host/a/", "host/a"},
                                           DisplayCase{"oneSlashOnly", "https://host/a//", "host/a/"},
                                           DisplayCase{"otherScheme", "file:///tmp/x", "file:///tmp/x"},
                                           DisplayCase{"query", "https://host/?q=1", "host/?q=1"}),
                         [](const auto& info) { return std::string(info.param.name); });

class NavigationBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        UrlOpener::shared().setBrowser([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        m_navigation.setBookmarks(&m_bookmarks);
        m_navigation.setTab(m_model.selectedTab());
    }
    void TearDown() override { UrlOpener::shared().setBrowser({}); }

    WebViewState& state() { return *m_model.selectedTab()->state(); }

    pellory::test::ScratchDir m_dir;
    FakeWebPageFactory m_factory;
    BrowserViewModel m_model{&m_factory};
    BookmarkService m_bookmarks{m_dir.filePath(QStringLiteral("bookmarks.jsonl"))};
    BrowserNavigationModel m_navigation;
    std::vector<QUrl> opened;
};

TEST_F(NavigationBar, FieldFollowsTheAddressUnlessEdited)
{
    EXPECT_TRUE(m_navigation.urlText().isEmpty());
    EXPECT_FALSE(m_navigation.hasAddress());
    state().setCurrentURL(QUrl(QStringLiteral("https://example.com/")));
    state().setSecure(true);
    EXPECT_EQ(m_navigation.urlText(), QStringLiteral("example.com"));
    EXPECT_EQ(m_navigation.securityIcon(), QStringLiteral("lock"));

    m_navigation.editingChanged(true);
    EXPECT_EQ(m_navigation.urlText(), QStringLiteral("https://example.com/"));
    EXPECT_TRUE(m_navigation.securityIcon().isEmpty());
    m_navigation.setUrlText(QStringLiteral("typed"));
    state().setCurrentURL(QUrl(QStringLiteral("https://example.com/next")));
    EXPECT_EQ(m_navigation.urlText(), QStringLiteral("typed"));

    // Another tab discards the typed text.
    BrowserTab* other = m_model.newTab(QUrl(QStringLiteral("http://plain.example/")));
    other->state()->setCurrentURL(QUrl(QStringLiteral("http://plain.example/")));
    m_navigation.setTab(other);
    EXPECT_FALSE(m_navigation.isEditing());
    EXPECT_EQ(m_navigation.urlText(), QStringLiteral("plain.example"));
    EXPECT_EQ(m_navigation.securityIcon(), QStringLiteral("warning"));
}

TEST_F(NavigationBar, ReturnNavigatesAndEndsEditing)
{
    QSignalSpy submitted(&m_navigation, &BrowserNavigationModel::submitted);
    m_navigation.editingChanged(true);
    m_navigation.setUrlText(QStringLiteral("localhost:3000"));
    m_navigation.submitAddress();
    EXPECT_FALSE(m_navigation.isEditing());
    EXPECT_EQ(submitted.count(), 1);
    auto& page = *static_cast<FakeWebPage*>(m_model.selectedTab()->page());
    ASSERT_EQ(page.loads.size(), 1u);
    EXPECT_EQ(page.loads.front(), QUrl(QStringLiteral("http://localhost:3000")));
}

TEST_F(NavigationBar, TheStarTogglesTheBookmarkWithAFallbackTitle)
{
    state().setCurrentURL(QUrl(QStringLiteral("https://docs.example.com/guide")));
    EXPECT_FALSE(m_navigation.isBookmarked());
    m_navigation.toggleBookmark();
    ASSERT_EQ(m_bookmarks.count(), 1);
    EXPECT_EQ(m_bookmarks.bookmarks().front().title, QStringLiteral("docs.example.com"));
    EXPECT_TRUE(m_navigation.isBookmarked());
    m_navigation.toggleBookmark();
    EXPECT_EQ(m_bookmarks.count(), 0);

    state().setCurrentURL(QUrl(QStringLiteral("pellory:callback")));
    m_navigation.toggleBookmark();
    ASSERT_EQ(m_bookmarks.count(), 1);
    EXPECT_EQ(m_bookmarks.bookmarks().front().title, QStringLiteral("Bookmark"));
}

TEST_F(NavigationBar, ThemeCyclesAndReloadsEveryClick)
{
    EXPECT_EQ(m_navigation.themeHelp(), QStringLiteral("Follow system"));
    m_navigation.cycleThemeOverride();
    EXPECT_EQ(m_navigation.themeHelp(), QStringLiteral("Light mode"));
    EXPECT_EQ(m_navigation.themeSymbol(), QStringLiteral("sun.max.fill"));
    m_navigation.cycleThemeOverride();
    EXPECT_EQ(m_navigation.themeHelp(), QStringLiteral("Dark mode"));
    m_navigation.cycleThemeOverride();
    EXPECT_EQ(m_navigation.themeHelp(), QStringLiteral("Follow system"));
    EXPECT_EQ(static_cast<FakeWebPage*>(m_model.selectedTab()->page())->reloads, 3);
}

TEST_F(NavigationBar, AddressGoesOutOnlyWhenThereIsOne)
{
    m_navigation.openExternally();
    m_navigation.copyAddress();
    EXPECT_TRUE(opened.empty());
    state().setCurrentURL(QUrl(QStringLiteral("https://example.com/a b")));
    m_navigation.openExternally();
    m_navigation.copyAddress();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.com/a%20b"));
}

} // namespace
