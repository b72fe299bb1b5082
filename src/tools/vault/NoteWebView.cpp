#include "tools/vault/NoteWebView.h"

#include "shell/web/CustomWebViewCache.h"
#include "shell/web/WebViewState.h"
#include "ui/design/UrlOpener.h"

namespace pellory::vault {

namespace {

std::shared_ptr<WebPageFactory>& factoryOverride()
{
    static auto* factory = new std::shared_ptr<WebPageFactory>();
    return *factory;
}

} // namespace

NoteWebView::NoteWebView(QQuickItem* parent)
    : QQuickItem(parent), m_state(std::make_unique<WebViewState>())
{
}

NoteWebView::~NoteWebView() = default;

void NoteWebView::setPageFactory(std::shared_ptr<WebPageFactory> factory)
{
    factoryOverride() = std::move(factory);
}

void NoteWebView::componentComplete()
{
    QQuickItem::componentComplete();
    std::shared_ptr<WebPageFactory> factory = factoryOverride() ? factoryOverride() : CustomWebViewCache::shared().factory();
    if (!factory)
        return;
    WebPageOptions options;
    options.javaScriptEnabled = false;
    options.handOffNavigation = [](const QUrl& url) { UrlOpener::shared().open(url, UrlOpener::AllowMail); };
    m_page = factory->makeWebPage(m_state.get(), options);
    if (QQuickItem* item = m_page->item()) {
        item->setParentItem(this);
        item->setSize(size());
    }
    emit hasWebPageChanged();
    loadIfChanged();
}

void NoteWebView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_page && m_page->item())
        m_page->item()->setSize(newGeometry.size());
}

void NoteWebView::setMarkdown(const QString& markdown)
{
    if (markdown != m_markdown) {
        m_markdown = markdown;
        emit markdownChanged();
    }
    loadIfChanged();
}

void NoteWebView::loadIfChanged()
{
    if (!m_page)
        return;
    const auto page = m_cache.pageFor(m_markdown);
    if (!page)
        return;
    m_page->loadHtml(*page);
    ++m_loadCount;
    emit loadCountChanged();
}

} // namespace pellory::vault
