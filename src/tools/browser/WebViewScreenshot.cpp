#include "tools/browser/WebViewScreenshot.h"

#include "platform/webview/PageCapture.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace pellory::WebViewScreenshot {

namespace {

SaveDialog& saveDialog()
{
    static SaveDialog ask;
    return ask;
}

} // namespace

std::optional<Destination> destinationFrom(const QString& name)
{
    if (name == QLatin1String("clipboard"))
        return Destination::clipboard;
    if (name == QLatin1String("file"))
        return Destination::file;
    return std::nullopt;
}

void captureVisible(QQuickItem* webView, Destination destination)
{
    const QImage image = platform::grabItemArea(webView, {});
    if (!image.isNull())
        deliver(image, destination);
}

void captureFullPage(QQuickItem* webView, Destination destination)
{
    platform::printPageToPdf(webView, [destination](const QByteArray& pdf) {
        if (pdf.isEmpty())
            return;
        const QImage image = platform::imageFromPdf(pdf);
        if (!image.isNull())
            deliver(image, destination);
    });
}

void captureRegion(QQuickItem* webView, const QRectF& rect, Destination destination)
{
    if (!webView || !webView->window())
        return;
    // A grab of the whole view, cut at the window's pixels a point.
    const QImage visible = platform::grabItemArea(webView, {});
    if (visible.isNull())
        return;
    const QImage region = crop(visible, rect, visible.devicePixelRatio());
    if (!region.isNull())
        deliver(region, destination);
}

void deliver(const QImage& image, Destination destination)
{
    if (destination == Destination::clipboard) {
        platform::copyImage(image);
        return;
    }
    const QString name = QStringLiteral("screenshot-") + fileTimestamp() + QStringLiteral(".png");
    auto write = [image](const QString& path) { platform::writePng(image, path); };
    if (saveDialog())
        saveDialog()(name, write);
    else
        platform::askPngPath(name, write);
}

QString fileTimestamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

QImage crop(const QImage& image, const QRectF& rect, qreal scale)
{
    if (image.isNull())
        return {};
    const QRect pixels(int(rect.x() * scale), int(rect.y() * scale), int(rect.width() * scale),
                       int(rect.height() * scale));
    const QRect kept = pixels.intersected(image.rect());
    if (kept.isEmpty())
        return {};
    QImage cut = image.copy(kept);
    cut.setDevicePixelRatio(scale);
    return cut;
}

std::optional<QRectF> selectionRect(const std::optional<QPointF>& start, const std::optional<QPointF>& current)
{
    if (!start || !current)
        return std::nullopt;
    return QRectF(QPointF(std::min(start->x(), current->x()), std::min(start->y(), current->y())),
                  QSizeF(std::abs(start->x() - current->x()), std::abs(start->y() - current->y())));
}

bool isCapturable(const QRectF& rect)
{
    return rect.width() > 4 && rect.height() > 4;
}

void setSaveDialog(SaveDialog ask)
{
    saveDialog() = std::move(ask);
}

} // namespace pellory::WebViewScreenshot
