// Build step: draws an SVG into a PNG of a given size, as the SVG reader does
// at run time (transparent background, the picture scaled to fill the size).
//   pellory-svg-raster <in.svg> <out.png> <width>x<height>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: pellory-svg-raster <in.svg> <out.png> <width>x<height>\n", stderr);
        return 2;
    }
    const QStringList size = QString::fromLocal8Bit(argv[3]).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "pellory-svg-raster: cannot draw %s at %s\n", argv[1], argv[3]);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "pellory-svg-raster: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
