#include "tools/browser/BrowserNavigationModel.h"

#include "core/text/UrlText.h"
#include "ui/design/UrlOpener.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pellory {

BrowserNavigationModel::BrowserNavigationModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &BrowserNavigationModel::addressChanged, this, &BrowserNavigationModel::bookmarkedChanged);
}

void BrowserNavigationModel::setTab(BrowserTab* tab)
{
    if (m_tab == tab)
        return;
    disconnect(m_urlConnection);
    disconnect(m_themeConnection);
    m_tab = tab;
    if (tab) {
        m_urlConnection = connect(tab->state(), &WebViewState::currentURLChanged, this,
                                  &BrowserNavigationModel::onAddressChanged);
        m_themeConnection = connect(tab->state(), &WebViewState::themeOverrideChanged, this,
                                    &BrowserNavigationModel::themeChanged);
    }
    // Another tab: its address, and no editing carried over.
    setEditing(false);
    setUrlText(displayAddress(currentURL()));
    emit tabChanged();
    emit addressChanged();
    emit themeChanged();
}

BookmarkService* BrowserNavigationModel::bookmarks() const
{
    return m_bookmarks ? m_bookmarks.data() : &BookmarkService::shared();
}

void BrowserNavigationModel::setBookmarks(BookmarkService* bookmarks)
{
    if (m_bookmarks == bookmarks)
        return;
    if (m_bookmarks)
        disconnect(m_bookmarks, nullptr, this, nullptr);
    m_bookmarks = bookmarks;
    if (bookmarks)
        connect(bookmarks, &BookmarkService::bookmarksChanged, this, &BrowserNavigationModel::bookmarkedChanged);
    emit bookmarksChanged();
    emit bookmarkedChanged();
}

void BrowserNavigationModel::setUrlText(const QString& text)
{
    if (m_urlText == text)
        return;
    m_urlText = text;
    emit urlTextChanged();
}

void BrowserNavigationModel::setEditing(bool editing)
{
    if (m_isEditing == editing)
        return;
    m_isEditing = editing;
    emit isEditingChanged();
    emit addressChanged();
}

std::optional<QUrl> BrowserNavigationModel::currentURL() const
{
    return m_tab ? m_tab->state()->currentURL() : std::nullopt;
}

bool BrowserNavigationModel::hasAddress() const
{
    return currentURL().has_value();
}

QString BrowserNavigationModel::securityIcon() const
{
    if (m_isEditing || !m_tab)
        return {};
    if (m_tab->state()->isSecure())
        return QStringLiteral("lock");
    if (const auto url = currentURL(); url && url->scheme() == QLatin1String("http"))
        return QStringLiteral("warning");
    return {};
}

bool BrowserNavigationModel::isBookmarked() const
{
    return bookmarks()->isBookmarked(currentURL());
}

QString BrowserNavigationModel::themeSymbol() const
{
    switch (m_tab ? m_tab->state()->themeOverride() : WebViewThemeOverride::system) {
    case WebViewThemeOverride::light:
        return QStringLiteral("sun.max.fill");
    case WebViewThemeOverride::dark:
        return QStringLiteral("moon.fill");
    case WebViewThemeOverride::system:
        break;
    }
    return QStringLiteral("circle.lefthalf.filled");
}

QString BrowserNavigationModel::themeHelp() const
{
    switch (m_tab ? m_tab->state()->themeOverride() : WebViewThemeOverride::system) {
    case WebViewThemeOverride::light:
        return QStringLiteral("Light mode");
    case WebViewThemeOverride::dark:
        return QStringLiteral("Dark mode");
    case WebViewThemeOverride::system:
        break;
    }
    return QStringLiteral("Follow system");
}

QString BrowserNavigationModel::displayAddress(const std::optional<QUrl>& url)
{
    if (!url)
        return {};
    QString text = url->toString(QUrl::FullyEncoded);
    if (text.startsWith(QLatin1String("https://")))
        text.remove(0, 8);
    if (text.startsWith(QLatin1String("http://")))
        text.remove(0, 7);
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

void BrowserNavigationModel::onAddressChanged()
{
    if (!m_isEditing)
        setUrlText(displayAddress(currentURL()));
    emit addressChanged();
}

void BrowserNavigationModel::editingChanged(bool editing)
{
    setEditing(editing);
    if (editing) {
        const auto url = currentURL();
        setUrlText(url ? url->toString(QUrl::FullyEncoded) : QString());
    }
}

void BrowserNavigationModel::submitAddress()
{
    if (m_tab)
        m_tab->navigate(m_urlText);
    emit submitted();
    setEditing(false);
}

void BrowserNavigationModel::toggleBookmark()
{
    const auto url = currentURL();
    if (!url || !m_tab)
        return;
    QString title = m_tab->state()->pageTitle();
    if (title.isEmpty())
        title = url->host().isEmpty() ? QStringLiteral("Bookmark") : encodedHost(*url);
    bookmarks()->toggle(title, url);
}

void BrowserNavigationModel::cycleThemeOverride()
{
    if (!m_tab)
        return;
    WebViewState* state = m_tab->state();
    switch (state->themeOverride()) {
    case WebViewThemeOverride::system:
        state->setThemeOverride(WebViewThemeOverride::light);
        break;
    case WebViewThemeOverride::light:
        state->setThemeOverride(WebViewThemeOverride::dark);
        break;
    case WebViewThemeOverride::dark:
        state->setThemeOverride(WebViewThemeOverride::system);
        break;
    }
    m_tab->applyThemeOverride();
}

void BrowserNavigationModel::openExternally()
{
    if (const auto url = currentURL())
        UrlOpener::shared().open(*url);
}

void BrowserNavigationModel::copyAddress()
{
    if (const auto url = currentURL())
        QGuiApplication::clipboard()->setText(url->toString(QUrl::FullyEncoded));
}

} // namespace pellory
