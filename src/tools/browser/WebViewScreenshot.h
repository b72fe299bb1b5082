#pragma once

// Screenshots of the selected tab's page: the visible area, the whole page or
// a dragged region, to the clipboard or to a PNG file named in a save dialog.
// Every failure ends the capture silently.

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

namespace pellory::WebViewScreenshot {

enum class Destination { clipboard, file };

// "clipboard" or "file"; anything else gives none.
[[nodiscard]] std::optional<Destination> destinationFrom(const QString& name);

void captureVisible(QQuickItem* webView, Destination destination);
void captureFullPage(QQuickItem* webView, Destination destination);
// `rect` in the web view's own points.
void captureRegion(QQuickItem* webView, const QRectF& rect, Destination destination);
void deliver(const QImage& image, Destination destination);

// The local time as "yyyy-MM-dd-HHmmss".
[[nodiscard]] QString fileTimestamp();
// Cuts `rect` (points) at `scale` pixels a point out of `image`; parts
// outside are clipped away, a rectangle wholly outside gives a null image.
[[nodiscard]] QImage crop(const QImage& image, const QRectF& rect, qreal scale);
// The rectangle spanned by a drag's two points, none unless both are set.
[[nodiscard]] std::optional<QRectF> selectionRect(const std::optional<QPointF>& start,
                                                  const std::optional<QPointF>& current);
// Only a selection wider and taller than 4 points is captured.
[[nodiscard]] bool isCapturable(const QRectF& rect);

// Tests answer the save dialog themselves: `ask` gets the suggested name and
// calls back with a path (or not, for cancel). An empty function restores the dialog.
using SaveDialog = std::function<void(const QString& suggestedName, std::function<void(const QString&)> chosen)>;
void setSaveDialog(SaveDialog ask);

} // namespace pellory::WebViewScreenshot
