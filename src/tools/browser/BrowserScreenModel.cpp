#include "tools/browser/BrowserScreenModel.h"

#include "core/text/UrlText.h"
#include "tools/browser/WebViewScreenshot.h"
#include "ui/design/UrlOpener.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pellory {

BrowserScreenModel::BrowserScreenModel(QObject* parent)
    : QObject(parent)
{
}

BrowserViewModel* BrowserScreenModel::browser() const
{
    return m_browser ? m_browser.data() : &BrowserViewModel::shared();
}

void BrowserScreenModel::setBrowser(BrowserViewModel* browser)
{
    if (m_browser == browser)
        return;
    m_browser = browser;
    emit browserChanged();
}

BookmarkService* BrowserScreenModel::bookmarks() const
{
    return m_bookmarks ? m_bookmarks.data() : &BookmarkService::shared();
}

void BrowserScreenModel::setBookmarks(BookmarkService* bookmarks)
{
    if (m_bookmarks == bookmarks)
        return;
    m_bookmarks = bookmarks;
    emit bookmarksChanged();
}

void BrowserScreenModel::appear()
{
    bookmarks()->load();
}

void BrowserScreenModel::openBookmark(const QString& urlString)
{
    const auto url = parseUrlText(urlString);
    BrowserTab* tab = browser()->selectedTab();
    if (url && tab)
        tab->open(*url);
}

void BrowserScreenModel::openBookmarkInNewTab(const QString& urlString)
{
    if (const auto url = parseUrlText(urlString))
        browser()->newTab(*url);
}

void BrowserScreenModel::openBookmarkExternally(const QString& urlString)
{
    if (const auto url = parseUrlText(urlString))
        UrlOpener::shared().open(*url);
}

void BrowserScreenModel::copyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void BrowserScreenModel::copyTabAddress(BrowserTab* tab)
{
    if (tab && tab->state()->currentURL())
        copyText(tab->state()->currentURL()->toString(QUrl::FullyEncoded));
}

void BrowserScreenModel::openTabExternally(BrowserTab* tab)
{
    if (tab && tab->state()->currentURL())
        UrlOpener::shared().open(*tab->state()->currentURL());
}

QString BrowserScreenModel::sidebarName(BrowserTab* tab) const
{
    return tab ? tab->state()->pageTitle() : QString();
}

QString BrowserScreenModel::sidebarURL(BrowserTab* tab) const
{
    return tab && tab->state()->currentURL() ? tab->state()->currentURL()->toString(QUrl::FullyEncoded) : QString();
}

void BrowserScreenModel::captureVisible(const QString& destination)
{
    BrowserTab* tab = browser()->selectedTab();
    if (const auto where = WebViewScreenshot::destinationFrom(destination); where && tab)
        WebViewScreenshot::captureVisible(tab->webItem(), *where);
}

void BrowserScreenModel::captureFullPage(const QString& destination)
{
    BrowserTab* tab = browser()->selectedTab();
    if (const auto where = WebViewScreenshot::destinationFrom(destination); where && tab)
        WebViewScreenshot::captureFullPage(tab->webItem(), *where);
}

bool BrowserScreenModel::finishSelection(qreal x1, qreal y1, qreal x2, qreal y2, const QString& destination)
{
    const auto rect = WebViewScreenshot::selectionRect(QPointF(x1, y1), QPointF(x2, y2));
    const auto where = WebViewScreenshot::destinationFrom(destination);
    BrowserTab* tab = browser()->selectedTab();
    if (!rect || !where || !tab || !WebViewScreenshot::isCapturable(*rect))
        return false;
    WebViewScreenshot::captureRegion(tab->webItem(), *rect, *where);
    return true;
}

} // namespace pellory
