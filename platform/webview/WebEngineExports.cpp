// What the Qt WebEngine library exports to the app that opens it (names as
// WebEngineModule.h resolves them).

#include "platform/webview/WebEnginePage.h"

#include <QBuffer>
#include <QPdfDocument>

extern "C" {

Q_DECL_EXPORT pellory::WebPageFactory* pellory_webengine_make_factory(QQmlEngine* engine)
{
    return new pellory::platform::WebEnginePageFactory(engine);
}

Q_DECL_EXPORT bool pellory_webengine_image_from_pdf(const QByteArray* pdf, QImage* image)
{
    QBuffer buffer;
    buffer.setData(*pdf);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return false;
    const QSizeF points = document.pagePointSize(0);
    const QSize pixels(int(points.width() * 2), int(points.height() * 2));
    if (pixels.isEmpty())
        return false;
    QImage rendered = document.render(0, pixels);
    if (rendered.isNull())
        return false;
    rendered.setDevicePixelRatio(2);
    *image = rendered;
    return true;
}

} // extern "C"
