#include "ui/design/WebPageHost.h"

#include "platform/webview/WebPage.h"
#include "ui/design/UrlOpener.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace pellory {

void presentWebPageDialogs(WebPage* page)
{
    if (!page)
        return;
    QObject::connect(page, &WebPage::dialogRequested, page, [page](WebPageDialog* dialog) {
        QQuickItem* item = page->item();
        QQmlEngine* engine = item ? qmlEngine(item) : nullptr;
        if (!item || !item->window() || !engine) {
            dialog->reject();
            return;
        }
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Pellory/Design/HVPageDialog.qml")));
        QObject* popup = component.createWithInitialProperties(
            {{QStringLiteral("parent"), QVariant::fromValue(item)},
             {QStringLiteral("dialog"), QVariant::fromValue<QObject*>(dialog)}});
        if (!popup) {
            qWarning("page dialog: %s", qPrintable(component.errorString()));
            dialog->reject();
            return;
        }
        // The popup goes with its request, once answered.
        popup->setParent(dialog);
        QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
        QMetaObject::invokeMethod(popup, "open");
    });
}

std::function<void(const QUrl&)> handNavigationToUrlOpener()
{
    return [](const QUrl& url) { UrlOpener::shared().open(url, UrlOpener::AllowMail); };
}

} // namespace pellory
