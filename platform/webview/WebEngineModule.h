#pragma once

// Qt WebEngine pages come from a library of their own, opened the first time a
// page is made: linked into the app, the engine's hundred or so libraries would
// be loaded and bound at every launch, before the first frame.

#include "platform/webview/WebPage.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;
class QQmlEngine;

namespace pellory::platform {

// Names the library exports (C linkage, so they resolve by name).
inline constexpr const char* kMakeWebEngineFactorySymbol = "pellory_webengine_make_factory";
inline constexpr const char* kWebEngineImageFromPdfSymbol = "pellory_webengine_image_from_pdf";

// The file name of the library, and where it is looked for, in order: beside
// the executable, in ../lib/pellory of an installed tree, in the folder
// PELLORY_BIN_DIR names (tests), then where the build put it.
[[nodiscard]] QString webEngineModuleFileName();
[[nodiscard]] QStringList webEngineModulePaths();

// One open of the library from the first of `paths` that loads. It is never
// closed: pages and profiles live until the process ends.
class WebEngineModule {
public:
    explicit WebEngineModule(QStringList paths = webEngineModulePaths());
    ~WebEngineModule();

    // Opens the library on the first call; false when none of the paths loads.
    bool load();
    [[nodiscard]] bool isLoaded() const { return m_library != nullptr; }
    // Why the library could not be opened (after a failed load()).
    [[nodiscard]] QString error() const { return m_error; }
    // The exported function `symbol`, or null.
    [[nodiscard]] void* resolve(const char* symbol);

    // A page factory on Qt WebEngine, null when the library cannot be had.
    [[nodiscard]] std::unique_ptr<WebPageFactory> makeFactory(QQmlEngine* engine);

private:
    QStringList m_paths;
    std::unique_ptr<QLibrary> m_library;
    QString m_error;
    bool m_tried = false;
};

// The application's page factory: opens the module on the first page it is
// asked for. Without the module every page it makes only reports why.
class LazyWebPageFactory : public WebPageFactory {
public:
    // `engine` must outlive the factory and its pages.
    explicit LazyWebPageFactory(QQmlEngine* engine, QStringList paths = webEngineModulePaths());
    ~LazyWebPageFactory() override;

    std::unique_ptr<WebPage> makeWebPage(WebPageState* state, const WebPageOptions& options = {}) override;
    [[nodiscard]] bool isLoaded() const { return m_real != nullptr; }

private:
    QQmlEngine* m_engine;
    WebEngineModule m_module;
    std::unique_ptr<WebPageFactory> m_real;
};

// The text a page shows when the module could not be loaded.
[[nodiscard]] QString webEngineUnavailableText(const QString& reason);

// Page 1 of `pdf` as the module renders it (see PageCapture.h); a null image
// when the module or the page cannot be had.
[[nodiscard]] QImage webEngineImageFromPdf(const QByteArray& pdf);

} // namespace pellory::platform
