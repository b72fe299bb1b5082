#pragma once

// A web page stand-in for the custom item views: records what was asked of it
// and lets a test drive its state as a real page would.

#include "shell/web/WebViewState.h"

#include <QQuickItem>
#include <QUrl>

#include <memory>
#include <vector>

namespace pellory::test {

class FakeWebPage : public WebPage {
public:
    explicit FakeWebPage(WebViewState* state)
        : m_state(state)
        , m_item(new QQuickItem())
    {
        m_item->setParent(this);
        m_item->setObjectName(QStringLiteral("fakePage"));
    }

    void load(const QUrl& url) override { loads.push_back(url); }
    void loadHtml(const QString& html) override { htmlLoads.push_back(html); }
    void reload() override { ++reloads; }
    void goBack() override { ++backs; }
    void goForward() override { ++forwards; }
    void setAppearance(WebViewThemeOverride theme) override { appearances.push_back(theme); }
    QQuickItem* item() override { return m_item; }

    WebViewState* state() const { return m_state; }

    std::vector<QUrl> loads;
    std::vector<QString> htmlLoads;
    int reloads = 0;
    int backs = 0;
    int forwards = 0;
    std::vector<WebViewThemeOverride> appearances;

private:
    WebViewState* m_state;
    QQuickItem* m_item;
};

class FakeWebPageFactory : public WebPageFactory {
public:
    // The cache hands every page its WebViewState.
    std::unique_ptr<WebPage> makeWebPage(WebPageState* state, const WebPageOptions& options = {}) override
    {
        auto page = std::make_unique<FakeWebPage>(static_cast<WebViewState*>(state));
        pages.push_back(page.get());
        madeWith.push_back(options);
        return page;
    }
    // The options of each page, in the order made.
    std::vector<WebPageOptions> madeWith;
    // Pages made so far (owned by the cache; entries may be gone after a removal).
    std::vector<FakeWebPage*> pages;
};

} // namespace pellory::test
