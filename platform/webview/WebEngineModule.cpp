#include "platform/webview/WebEngineModule.h"

#include "core/modules/LazyLibrary.h"

#include <QFileInfo>
#include <QLibrary>
#include <QQuickItem>

namespace pellory::platform {

namespace {

using MakeFactory = WebPageFactory* (*)(QQmlEngine*);
using ImageFromPdf = bool (*)(const QByteArray*, QImage*);

// Shows nothing and reports, for every load, why no page can be shown.
class UnavailableWebPage final : public WebPage {
public:
    UnavailableWebPage(WebPageState* state, QString reason)
        : m_state(state)
        , m_reason(std::move(reason))
        , m_item(new QQuickItem())
    {
        m_item->setParent(this);
    }

    void load(const QUrl& url) override
    {
        m_state->setCurrentURL(url);
        fail();
    }
    void loadHtml(const QString&) override { fail(); }
    void reload() override { fail(); }
    void goBack() override {}
    void goForward() override {}
    void setAppearance(WebViewThemeOverride) override {}
    QQuickItem* item() override { return m_item; }

private:
    void fail()
    {
        m_state->setLoading(false);
        m_state->setEstimatedProgress(0);
        m_state->setError(webEngineUnavailableText(m_reason));
    }

    WebPageState* m_state;
    QString m_reason;
    QQuickItem* m_item;
};

} // namespace

QString webEngineModuleFileName()
{
    return QStringLiteral(PELLORY_WEBENGINE_MODULE_NAME);
}

QStringList webEngineModulePaths()
{
    return modules::libraryPaths(webEngineModuleFileName(), QStringLiteral(PELLORY_WEBENGINE_MODULE_BUILD_PATH));
}

WebEngineModule::WebEngineModule(QStringList paths)
    : m_paths(std::move(paths))
{
}

// The library stays open: QLibrary's destructor does not unload it.
WebEngineModule::~WebEngineModule() = default;

bool WebEngineModule::load()
{
    if (m_tried)
        return isLoaded();
    m_tried = true;
    QStringList failures;
    for (const QString& path : m_paths) {
        if (!QFileInfo::exists(path)) {
            failures << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        auto library = std::make_unique<QLibrary>(path);
        if (library->load()) {
            m_library = std::move(library);
            return true;
        }
        failures << library->errorString();
    }
    m_error = failures.isEmpty() ? QStringLiteral("no place to look for %1").arg(webEngineModuleFileName())
                                 : failures.join(QStringLiteral("; "));
    qWarning("web engine: %s", qPrintable(m_error));
    return false;
}

void* WebEngineModule::resolve(const char* symbol)
{
    if (!load())
        return nullptr;
    auto function = m_library->resolve(symbol);
    if (!function)
        m_error = m_library->errorString();
    return reinterpret_cast<void*>(function);
}

std::unique_ptr<WebPageFactory> WebEngineModule::makeFactory(QQmlEngine* engine)
{
    auto make = reinterpret_cast<MakeFactory>(resolve(kMakeWebEngineFactorySymbol));
    if (!make)
        return nullptr;
    return std::unique_ptr<WebPageFactory>(make(engine));
}

LazyWebPageFactory::LazyWebPageFactory(QQmlEngine* engine, QStringList paths)
    : m_engine(engine)
    , m_module(std::move(paths))
{
}

LazyWebPageFactory::~LazyWebPageFactory() = default;

std::unique_ptr<WebPage> LazyWebPageFactory::makeWebPage(WebPageState* state, const WebPageOptions& options)
{
    if (!m_real)
        m_real = m_module.makeFactory(m_engine);
    if (m_real)
        return m_real->makeWebPage(state, options);
    return std::make_unique<UnavailableWebPage>(state, m_module.error());
}

QString webEngineUnavailableText(const QString& reason)
{
    return QStringLiteral("Web pages cannot be shown: the web engine could not be loaded (%1).").arg(reason);
}

QImage webEngineImageFromPdf(const QByteArray& pdf)
{
    // Only a page of the module prints PDFs, so by now it is open.
    static WebEngineModule module;
    auto render = reinterpret_cast<ImageFromPdf>(module.resolve(kWebEngineImageFromPdfSymbol));
    QImage image;
    if (!render || !render(&pdf, &image))
        return {};
    return image;
}

} // namespace pellory::platform
