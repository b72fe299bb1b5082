#include "shell/web/CustomURLContentModel.h"

#include "core/async/TaskHandle.h"
#include "ui/design/UrlOpener.h"
#include "shell/web/CustomWebViewCache.h"
#include "shell/customitems/FaviconService.h"
#include "shell/web/LocalServerProbe.h"
#include "state/ShellState.h"
#include "core/text/UrlText.h"

namespace pellory {

CustomURLContentModel::CustomURLContentModel(QObject* parent)
    : QObject(parent)
{
    connect(&m_refreshTimer, &QTimer::timeout, this, &CustomURLContentModel::loadItemURL);
}

CustomURLContentModel::~CustomURLContentModel()
{
    // The page stays in the cache; only its place in this view ends.
    if (QQuickItem* item = webItem())
        item->setParentItem(nullptr);
}

void CustomURLContentModel::setState(ShellState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        connect(m_state, &ShellState::sidebarConfigChanged, this, &CustomURLContentModel::refreshItem);
    refreshItem();
}

void CustomURLContentModel::setItemID(const QString& id)
{
    if (id == m_itemID)
        return;
    m_itemID = id;
    m_reachable.reset();
    refreshItem();
}

void CustomURLContentModel::refreshItem()
{
    bool stored = false;
    if (m_state) {
        // The item as currently stored; a removed item keeps its last copy.
        for (const auto& item : m_state->sidebarConfig().customItems)
            if (item.id == m_itemID) {
                m_item = item;
                stored = true;
                break;
            }
        if (m_item && m_item->id != m_itemID)
            m_item.reset();
    }
    // A page is made only for an item the arrangement holds, never again for a removed one.
    if (stored || !m_item || !CustomWebViewCache::shared().contains(m_item->id))
        bindPage(stored);
    emit itemChanged();
    emit displayURLChanged();
    emit themeChanged();
    emit localhostChanged();
}

void CustomURLContentModel::bindPage(bool create)
{
    WebViewState* state = nullptr;
    if (m_item && (create || CustomWebViewCache::shared().contains(m_item->id)))
        state = CustomWebViewCache::shared().webViewFor(*m_item).state;
    if (state == m_page)
        return;
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = state;
    if (m_page) {
        connect(m_page, &WebViewState::currentURLChanged, this, &CustomURLContentModel::displayURLChanged);
        connect(m_page, &WebViewState::themeOverrideChanged, this, &CustomURLContentModel::themeChanged);
    }
}

WebViewState* CustomURLContentModel::page() const
{
    return m_page;
}

QQuickItem* CustomURLContentModel::webItem() const
{
    if (!m_item || !CustomWebViewCache::shared().contains(m_item->id))
        return nullptr;
    return CustomWebViewCache::shared().webViewFor(*m_item).page->item();
}

QString CustomURLContentModel::name() const
{
    return m_item ? m_item->name : QString();
}

bool CustomURLContentModel::hasColorDot() const
{
    return m_item && m_item->rgbComponents().has_value();
}

QColor CustomURLContentModel::colorDot() const
{
    if (!m_item)
        return {};
    const auto rgb = m_item->rgbComponents();
    return rgb ? QColor::fromRgbF(static_cast<float>(rgb->red), static_cast<float>(rgb->green),
                                  static_cast<float>(rgb->blue))
               : QColor();
}

bool CustomURLContentModel::isLocalhost() const
{
    return m_item && m_item->isLocalhost();
}

bool CustomURLContentModel::addressParses() const
{
    return m_item && parseUrlText(m_item->urlString).has_value();
}

QString CustomURLContentModel::localhostStatus() const
{
    if (!m_reachable)
        return QStringLiteral("checking");
    return *m_reachable ? QStringLiteral("running") : QStringLiteral("unreachable");
}

QString CustomURLContentModel::localhostTooltip() const
{
    if (!m_reachable)
        return QStringLiteral("Checking server...");
    return *m_reachable ? QStringLiteral("Server is running") : QStringLiteral("Server not reachable");
}

QString CustomURLContentModel::displayURL() const
{
    if (!m_item)
        return {};
    QString text;
    if (m_page && m_page->currentURL())
        text = m_page->currentURL()->toString(QUrl::FullyEncoded);
    else if (parseUrlText(m_item->urlString))
        text = m_item->urlString;
    else
        return m_item->urlString;
    if (text.startsWith(QLatin1String("https://")))
        text.remove(0, 8);
    if (text.startsWith(QLatin1String("http://")))
        text.remove(0, 7);
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

QString CustomURLContentModel::themeSymbol() const
{
    switch (m_page ? m_page->themeOverride() : WebViewThemeOverride::system) {
    case WebViewThemeOverride::system:
        return QStringLiteral("circle.lefthalf.filled");
    case WebViewThemeOverride::light:
        return QStringLiteral("sun.max.fill");
    case WebViewThemeOverride::dark:
        return QStringLiteral("moon.fill");
    }
    return {};
}

QString CustomURLContentModel::themeTooltip() const
{
    switch (m_page ? m_page->themeOverride() : WebViewThemeOverride::system) {
    case WebViewThemeOverride::system:
        return QStringLiteral("Follow system");
    case WebViewThemeOverride::light:
        return QStringLiteral("Light mode");
    case WebViewThemeOverride::dark:
        return QStringLiteral("Dark mode");
    }
    return {};
}

QString CustomURLContentModel::removeTitle() const
{
    return QStringLiteral("Remove \"") + name() + QStringLiteral("\"?");
}

void CustomURLContentModel::appear()
{
    if (isLocalhost())
        checkLocalhost();
    startAutoRefresh();
}

void CustomURLContentModel::disappear()
{
    stopAutoRefresh();
}

void CustomURLContentModel::checkLocalhost()
{
    if (!m_item)
        return;
    const auto url = parseUrlText(m_item->urlString);
    if (!url)
        return;
    QPointer<CustomURLContentModel> self(this);
    const QString checkedID = m_itemID;
    const auto timeout = m_probeTimeout;
    startDetached("local server check", [self, checkedID, url = *url, timeout]() -> QCoro::Task<> {
        const bool reachable = co_await probeLocalServer(url, timeout);
        // A check that finishes after the view left, or for another item, changes nothing.
        if (!self || self->m_itemID != checkedID)
            co_return;
        self->m_reachable = reachable;
        emit self->localhostChanged();
    });
}

void CustomURLContentModel::startAutoRefresh()
{
    if (!m_item || !m_item->autoRefreshSeconds || *m_item->autoRefreshSeconds < 1)
        return;
    m_refreshTimer.start(std::chrono::milliseconds(*m_item->autoRefreshSeconds * 1000));
    emit autoRefreshChanged();
}

void CustomURLContentModel::stopAutoRefresh()
{
    if (!m_refreshTimer.isActive())
        return;
    m_refreshTimer.stop();
    emit autoRefreshChanged();
}

void CustomURLContentModel::loadItemURL()
{
    if (!m_item || !m_page)
        return;
    const auto url = parseUrlText(m_item->urlString);
    if (!url)
        return;
    CustomWebViewCache::shared().webViewFor(*m_item).page->load(*url);
}

void CustomURLContentModel::goBack()
{
    if (m_item && m_page && m_page->canGoBack())
        CustomWebViewCache::shared().webViewFor(*m_item).page->goBack();
}

void CustomURLContentModel::goForward()
{
    if (m_item && m_page && m_page->canGoForward())
        CustomWebViewCache::shared().webViewFor(*m_item).page->goForward();
}

void CustomURLContentModel::cycleTheme()
{
    if (!m_item || !m_page)
        return;
    const auto entry = CustomWebViewCache::shared().webViewFor(*m_item);
    WebViewThemeOverride next = WebViewThemeOverride::system;
    switch (entry.state->themeOverride()) {
    case WebViewThemeOverride::system:
        next = WebViewThemeOverride::light;
        break;
    case WebViewThemeOverride::light:
        next = WebViewThemeOverride::dark;
        break;
    case WebViewThemeOverride::dark:
        next = WebViewThemeOverride::system;
        break;
    }
    entry.state->setThemeOverride(next);
    entry.page->setAppearance(next);
    entry.page->reload();
}

void CustomURLContentModel::openInBrowser()
{
    if (!m_item)
        return;
    std::optional<QUrl> url;
    if (m_page && m_page->currentURL())
        url = m_page->currentURL();
    else
        url = parseUrlText(m_item->urlString);
    if (url)
        UrlOpener::shared().open(*url);
}

void CustomURLContentModel::removeItem()
{
    if (!m_item || !m_state)
        return;
    const QString id = m_item->id;
    stopAutoRefresh();
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = nullptr;
    emit itemChanged();
    CustomWebViewCache::shared().remove(id);
    (m_favicons ? *m_favicons : FaviconService::shared()).removeFavicon(id);
    SidebarConfig config = m_state->sidebarConfig();
    config.customItems.removeIf([&id](const CustomMenuItem& item) { return item.id == id; });
    m_state->setSidebarConfig(config);
    m_state->setSelectedCustomItemID(std::nullopt);
    m_state->setSelectedSection(AppSection::browser);
}

} // namespace pellory
