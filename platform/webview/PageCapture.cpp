#include "platform/webview/PageCapture.h"

#include "platform/webview/WebEngineModule.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtMath>

#include <memory>

namespace pellory::platform {

QImage grabItemArea(QQuickItem* item, const QRectF& rect)
{
    if (!item || !item->window())
        return {};
    QQuickWindow* window = item->window();
    const QImage grab = window->grabWindow();
    if (grab.isNull())
        return {};
    const qreal scale = grab.devicePixelRatio() > 0 ? grab.devicePixelRatio() : window->effectiveDevicePixelRatio();
    const QRectF area = rect.isEmpty() ? QRectF(QPointF(0, 0), item->size()) : rect;
    const QRectF inWindow = item->mapRectToScene(area);
    const QRect pixels = QRect(int(inWindow.x() * scale), int(inWindow.y() * scale), int(area.width() * scale),
                               int(area.height() * scale))
                             .intersected(QRect(QPoint(0, 0), grab.size()));
    if (pixels.isEmpty())
        return {};
    QImage cut = grab.copy(pixels);
    cut.setDevicePixelRatio(scale);
    return cut;
}

namespace {

// Waits for the view's PDF and hands its bytes on, once.
class PdfWaiter : public QObject {
    Q_OBJECT
public:
    PdfWaiter(QQuickItem* view, QString path, std::shared_ptr<QTemporaryDir> folder,
              std::function<void(const QByteArray&)> done)
        : QObject(view)
        , m_view(view)
        , m_path(std::move(path))
        , m_folder(std::move(folder))
        , m_done(std::move(done))
    {
    }

public slots:
    void finished(const QString& path, bool success)
    {
        if (path != m_path)
            return;
        QByteArray bytes;
        QFile file(m_path);
        if (success && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        if (m_view)
            QMetaObject::invokeMethod(m_view, "runJavaScript",
                                      Q_ARG(QString, QStringLiteral("(function(){var s=document.getElementById("
                                                                    "'pellory-capture');if(s)s.remove();})()")));
        auto done = std::move(m_done);
        deleteLater();
        if (done)
            done(bytes);
    }

private:
    QPointer<QQuickItem> m_view;
    QString m_path;
    std::shared_ptr<QTemporaryDir> m_folder;
    std::function<void(const QByteArray&)> m_done;
};

} // namespace

void printPageToPdf(QQuickItem* webView, std::function<void(const QByteArray&)> done)
{
    const QSizeF content = webView ? webView->property("contentsSize").toSizeF() : QSizeF();
    const int signal = webView ? webView->metaObject()->indexOfSignal("pdfPrintingFinished(QString,bool)") : -1;
    auto folder = std::make_shared<QTemporaryDir>();
    if (content.isEmpty() || signal < 0 || !folder->isValid()) {
        done({});
        return;
    }
    const QString path = folder->filePath(QStringLiteral("page.pdf"));
    // One page as large as the content, without margins.
    const QString pageRule = QStringLiteral(
        "(function(){var s=document.createElement('style');s.id='pellory-capture';"
        "s.textContent='@page{size:%1px %2px;margin:0}';"
        "(document.head||document.documentElement).appendChild(s);})()")
                                 .arg(qCeil(content.width()))
                                 .arg(qCeil(content.height()));
    QMetaObject::invokeMethod(webView, "runJavaScript", Q_ARG(QString, pageRule));
    auto* waiter = new PdfWaiter(webView, path, folder, std::move(done));
    QObject::connect(webView, webView->metaObject()->method(signal), waiter,
                     waiter->metaObject()->method(waiter->metaObject()->indexOfSlot("finished(QString,bool)")));
    QMetaObject::invokeMethod(webView, "printToPdf", Q_ARG(QString, path));
}

QImage imageFromPdf(const QByteArray& pdf)
{
    // The PDF library comes with the web engine, in its own module.
    return webEngineImageFromPdf(pdf);
}

void askPngPath(const QString& suggestedName, std::function<void(const QString&)> chosen)
{
    auto* dialog = new QFileDialog(nullptr, QString(), suggestedName, QStringLiteral("PNG image (*.png)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->selectFile(suggestedName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString& path) {
        if (!path.isEmpty())
            chosen(path);
    });
    dialog->open();
}

bool writePng(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return image.save(&file, "PNG");
}

void copyImage(const QImage& image)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

} // namespace pellory::platform

#include "PageCapture.moc"
