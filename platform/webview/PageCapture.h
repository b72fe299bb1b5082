#pragma once

// Pixels of a shown page: the window's grab under an item, the whole page
// printed to PDF and drawn back at 2x, and PNG files chosen in a save dialog.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

class QQuickItem;

namespace pellory::platform {

// The window's pixels under `rect` (item coordinates, points), cut from a
// grab of the whole window at its device pixel ratio; parts outside the
// window are left out. A null image when there is nothing to grab.
[[nodiscard]] QImage grabItemArea(QQuickItem* item, const QRectF& rect);

// Prints the web view's whole page to PDF on one page of the content's size
// with no margins; `done` gets the PDF, or empty bytes on failure. Later,
// on the main thread.
void printPageToPdf(QQuickItem* webView, std::function<void(const QByteArray&)> done);

// Page 1 of `pdf` drawn at twice its size in points (whole pixels, by
// truncation) on a transparent bitmap whose size in points is the page's.
// A null image when the document or its first page cannot be had.
[[nodiscard]] QImage imageFromPdf(const QByteArray& pdf);

// Asks where to save a PNG, starting from `suggestedName`, without blocking;
// `chosen` gets the path, and is not called on cancel.
void askPngPath(const QString& suggestedName, std::function<void(const QString&)> chosen);

// Writes `image` as PNG to `path`; false on failure.
bool writePng(const QImage& image, const QString& path);

// Replaces the clipboard's contents with `image`.
void copyImage(const QImage& image);

} // namespace pellory::platform
