// The browser when the web engine library cannot be opened: the page the app's
// lazy page factory makes in its place says why.
#include "../ShotRegistry.h"

#include "platform/webview/WebEngineModule.h"
#include "tools/browser/BrowserScreenModel.h"

#include <QDir>

using namespace pellory;

PELLORY_SHOT("browser-engine-unavailable", "The browser's error page when the web engine library cannot be loaded")
{
    auto* owner = new QObject();
    const QString missing = QDir(ctx.homeDir).filePath(QStringLiteral("lib/libpellory_platform_webengine.so"));
    auto* factory = new platform::LazyWebPageFactory(ctx.engine, {missing});
    auto* browser = new BrowserViewModel(factory, owner);
    auto* screen = new BrowserScreenModel(owner);
    screen->setBrowser(browser);
    screen->setBookmarks(new BookmarkService(QDir(ctx.homeDir).filePath(QStringLiteral("bookmarks.jsonl")), owner));
    browser->selectedTab()->open(QUrl(QStringLiteral("https://docs.acme.dev/start")));
    QObject* root = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Browser/BrowserView.qml"),
                                    {{QStringLiteral("screenModel"), QVariant::fromValue(screen)}});
    if (root)
        owner->setParent(root);
    return root;
}
