#include "tools/browser/BrowserTab.h"

#include "core/settings/Settings.h"
#include "platform/webview/BlankWebPage.h"
#include "core/text/UrlText.h"
#include "ui/design/WebPageHost.h"

namespace pellory {

namespace {

const QString kWebSearchKey = QStringLiteral("browser/webSearchURL");
const char* const kDefaultWebSearch = "https://duckduckgo.com/?q=";


std::optional<QUrl> parsed(const QString& text)
{
    return parseUrlText(text);
}

} // namespace

BrowserTab::BrowserTab(WebPageFactory* factory, const std::optional<QUrl>& url, QObject* parent)
    : QObject(parent)
    , m_id(newUuidText())
    , m_state(std::make_unique<WebViewState>())
{
    if (factory)
        m_page = factory->makeWebPage(m_state.get());
    if (!m_page)
        m_page = std::make_unique<BlankWebPage>();
    presentWebPageDialogs(m_page.get());
    connect(m_state.get(), &WebViewState::pageTitleChanged, this, &BrowserTab::titleChanged);
    if (url)
        open(*url);
}

BrowserTab::~BrowserTab()
{
    // The page goes before its state: it may still report while it unloads.
    if (m_page && m_page->item())
        m_page->item()->setParentItem(nullptr);
    m_page.reset();
}

QQuickItem* BrowserTab::webItem() const
{
    return m_page ? m_page->item() : nullptr;
}

QString BrowserTab::title() const
{
    return m_state->pageTitle().isEmpty() ? QStringLiteral("New Tab") : m_state->pageTitle();
}

void BrowserTab::setBlank(bool blank)
{
    if (m_isBlank == blank)
        return;
    m_isBlank = blank;
    emit isBlankChanged();
}

void BrowserTab::navigate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    setBlank(false);
    if (const auto url = resolveAddress(text, webSearchBase()))
        m_page->load(*url);
}

void BrowserTab::open(const QUrl& url)
{
    setBlank(false);
    m_page->load(url);
}

void BrowserTab::applyThemeOverride()
{
    m_page->setAppearance(m_state->themeOverride());
    m_page->reload();
}

void BrowserTab::reload()
{
    m_page->reload();
}

void BrowserTab::stopLoading()
{
    m_page->stop();
}

void BrowserTab::goBack()
{
    m_page->goBack();
}

void BrowserTab::goForward()
{
    m_page->goForward();
}

std::optional<QUrl> BrowserTab::resolveAddress(const QString& text, const QString& searchBase)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const char* scheme : {"http://", "https://", "pellory://"})
        if (trimmed.startsWith(QLatin1String(scheme)))
            if (auto url = parsed(trimmed))
                return url;
    for (const char* local : {"localhost", "127.0.0.1", "0.0.0.0"})
        if (trimmed.startsWith(QLatin1String(local))) {
            if (auto url = parsed(QStringLiteral("http://") + trimmed))
                return url;
            break;
        }
    if (trimmed.contains(QLatin1Char('.')) && !trimmed.contains(QLatin1Char(' ')))
        if (auto url = parsed(QStringLiteral("https://") + trimmed))
            return url;
    // Letters, digits and what a query may hold stay; space, '#' and the rest
    // are sent as UTF-8 %XX.
    const QByteArray query = trimmed.toUtf8().toPercentEncoding(QByteArrayLiteral("!$&'()*+,;=:@/?"));
    const QUrl search = QUrl::fromEncoded(searchBase.toUtf8() + query, QUrl::StrictMode);
    if (!search.isValid() || search.isEmpty())
        return std::nullopt;
    return search;
}

QString BrowserTab::webSearchBase()
{
    return Settings::app().value(kWebSearchKey, kDefaultWebSearch);
}

} // namespace pellory
