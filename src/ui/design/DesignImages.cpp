#include "ui/design/DesignImages.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrlQuery>

namespace pellory {

namespace {
constexpr auto kProviderName = "pellory";
}

DesignImageProvider::DesignImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage DesignImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype queryAt = id.indexOf(QLatin1Char('?'));
    const QString name = queryAt < 0 ? id : id.left(queryAt);
    const QUrlQuery query(queryAt < 0 ? QString() : id.mid(queryAt + 1));
    // Only plain resource names: nothing outside the image folder is read.
    static const QRegularExpression safe(QStringLiteral("^[a-z0-9-]+$"));
    if (!safe.match(name).hasMatch())
        return {};
    QImage image;
    // A size drawn at build time is read as it is, by the built-in PNG reader
    // alone: neither the SVG plug-in nor the others are loaded for it.
    if (requestedSize.width() > 0 && requestedSize.height() > 0) {
        const QString drawn = QStringLiteral(":/Pellory/Design/images/%1-%2x%3.png")
                                  .arg(name)
                                  .arg(requestedSize.width())
                                  .arg(requestedSize.height());
        if (QFile::exists(drawn)) {
            QImageReader png(drawn, "png");
            png.setAutoDetectImageFormat(false);
            image = png.read();
        }
    }
    if (image.isNull()) {
        QImageReader reader(QStringLiteral(":/Pellory/Design/images/%1.svg").arg(name));
        const QSize natural = reader.size().isValid() ? reader.size() : QSize(64, 64);
        QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : natural;
        if (requestedSize.width() > 0 && requestedSize.height() <= 0)
            target = QSize(requestedSize.width(), requestedSize.width() * natural.height() / std::max(1, natural.width()));
        reader.setScaledSize(target);
        image = reader.read();
    }
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString tint = query.queryItemValue(QStringLiteral("tint"), QUrl::FullyDecoded);
    if (!tint.isEmpty()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor(tint));
    }
    if (size)
        *size = image.size();
    return image;
}

DesignImages::DesignImages(QObject* parent)
    : QObject(parent)
{
}

DesignImages* DesignImages::create(QQmlEngine* engine, QJSEngine*)
{
    registerProvider(engine);
    return new DesignImages(nullptr);
}

void DesignImages::registerProvider(QQmlEngine* engine)
{
    if (engine && !engine->imageProvider(QLatin1String(kProviderName)))
        engine->addImageProvider(QLatin1String(kProviderName), new DesignImageProvider());
}

QString DesignImages::source(const QString& name) const
{
    return QStringLiteral("image://%1/%2").arg(QLatin1String(kProviderName), name);
}

QString DesignImages::tinted(const QString& name, const QColor& tint) const
{
    return source(name) + QStringLiteral("?tint=") + QString::fromLatin1(QUrl::toPercentEncoding(tint.name(QColor::HexArgb)));
}

} // namespace pellory
