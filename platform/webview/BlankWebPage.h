#pragma once

#include "platform/webview/WebPage.h"

#include <QtQuick/QQuickItem>

namespace pellory {

// Stands in when the application has provided no page factory: shows nothing,
// loads nothing.
class BlankWebPage final : public WebPage {
public:
    BlankWebPage()
        : m_item(new QQuickItem())
    {
        m_item->setParent(this);
    }
    void load(const QUrl&) override {}
    void loadHtml(const QString&) override {}
    void reload() override {}
    void goBack() override {}
    void goForward() override {}
    void setAppearance(WebViewThemeOverride) override {}
    QQuickItem* item() override { return m_item; }

private:
    QQuickItem* m_item;
};

} // namespace pellory
