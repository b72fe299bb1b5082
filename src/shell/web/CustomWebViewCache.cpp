#include "shell/web/CustomWebViewCache.h"

#include "core/text/UrlText.h"
#include "platform/webview/BlankWebPage.h"
#include "ui/design/WebPageHost.h"

#include <QQuickItem>

namespace pellory {

CustomWebViewCache& CustomWebViewCache::shared()
{
    static auto* instance = new CustomWebViewCache();
    return *instance;
}

void CustomWebViewCache::setFactory(std::shared_ptr<WebPageFactory> factory)
{
    m_factory = std::move(factory);
}

CustomWebViewCache::Entry CustomWebViewCache::webViewFor(const CustomMenuItem& item)
{
    if (const auto found = m_cache.find(item.id); found != m_cache.end())
        return {found->second.page.get(), found->second.state.get()};
    Stored stored;
    stored.state = std::make_unique<WebViewState>();
    stored.page = m_factory ? m_factory->makeWebPage(stored.state.get()) : nullptr;
    if (!stored.page)
        stored.page = std::make_unique<BlankWebPage>();
    presentWebPageDialogs(stored.page.get());
    if (const auto url = parseUrlText(item.urlString))
        stored.page->load(*url);
    Entry entry{stored.page.get(), stored.state.get()};
    m_cache.emplace(item.id, std::move(stored));
    return entry;
}

void CustomWebViewCache::remove(const QString& itemID)
{
    const auto found = m_cache.find(itemID);
    if (found == m_cache.end())
        return;
    // The page goes first: its wrapper may still touch the state while it unloads.
    Stored stored = std::move(found->second);
    m_cache.erase(found);
    if (QQuickItem* item = stored.page->item())
        item->setParentItem(nullptr);
    stored.page.reset();
    stored.state.reset();
}

void CustomWebViewCache::clear()
{
    while (!m_cache.empty())
        remove(m_cache.begin()->first);
}

} // namespace pellory
