#include "ui/design/DesignImages.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrlQuery>

namespace pellory {

namespace {
constexpr auto kProviderName = "pellory";

// The six widening translucent outlines HVShadow draws as items, drawn into
// one image whose corners hold all of their curves and whose middle row and
// column stretch.
QImage drawShadow(const QUrlQuery& query)
{
    const auto number = [&query](const char* key) {
        return std::clamp(query.queryItemValue(QLatin1String(key)).toDouble(), 0.0, 256.0);
    };
    const double radius = number("r");
    const double blur = number("b");
    const double strength = std::clamp(number("s"), 0.0, 1.0);
    const QColor color(query.queryItemValue(QStringLiteral("c"), QUrl::FullyDecoded));
    const int margin = int(std::ceil(radius + blur));
    const int side = 2 * margin + 1;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!color.isValid())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shape itself spans the image less the outermost spread on each side.
    const QRectF shape(blur, blur, side - 2 * blur, side - 2 * blur);
    for (int index = 0; index < 6; ++index) {
        const double spread = blur * (index + 1) / 6;
        QColor layer = color;
        layer.setAlphaF(float(std::clamp(strength * color.alphaF() / 5 * (1 - index / 6.0), 0.0, 1.0)));
        painter.setBrush(layer);
        const double corner = radius + spread;
        painter.drawRoundedRect(shape.adjusted(-spread, -spread, spread, spread), corner, corner);
    }
    return image;
}
} // namespace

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
    if (name == QLatin1String("shadow")) {
        QImage shadow = drawShadow(query);
        if (size)
            *size = shadow.size();
        return shadow;
    }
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

QString DesignImages::shadow(double radius, double blur, const QColor& color, double strength) const
{
    return source(QStringLiteral("shadow")) + QStringLiteral("?r=%1&b=%2&s=%3&c=%4")
                                                  .arg(radius)
                                                  .arg(blur)
                                                  .arg(strength)
                                                  .arg(QString::fromLatin1(QUrl::toPercentEncoding(color.name(QColor::HexArgb))));
}

} // namespace pellory
