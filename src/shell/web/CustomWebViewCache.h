#pragma once

#include "state/SidebarConfig.h"
#include "shell/web/WebViewState.h"

#include <map>
#include <memory>

namespace pellory {

// One live page per custom item, keyed by the item's id, for the rest of the
// process: a page keeps its login, history and scroll position while other
// sections are shown. Entries leave only through remove().
class CustomWebViewCache {
public:
    struct Entry {
        WebPage* page = nullptr;
        WebViewState* state = nullptr;
    };

    static CustomWebViewCache& shared();

    // The factory that makes the pages (the application's one; a fake in tests).
    void setFactory(std::shared_ptr<WebPageFactory> factory);
    [[nodiscard]] std::shared_ptr<WebPageFactory> factory() const { return m_factory; }

    // The entry under the item's id, made and started (its address loaded when
    // it parses) on first use; later calls return it unchanged.
    Entry webViewFor(const CustomMenuItem& item);
    [[nodiscard]] bool contains(const QString& itemID) const { return m_cache.count(itemID) > 0; }
    [[nodiscard]] std::size_t size() const { return m_cache.size(); }
    // Releases the page and its state.
    void remove(const QString& itemID);
    void clear();

private:
    struct Stored {
        std::unique_ptr<WebViewState> state;
        std::unique_ptr<WebPage> page;
    };
    std::shared_ptr<WebPageFactory> m_factory;
    std::map<QString, Stored> m_cache;
};

} // namespace pellory
