#include "state/HexColor.h"

#include <QHash>

namespace pellory::hexcolor {

QColor initHex(const QString& text)
{
    // Drop everything that is not a letter or digit at either end.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && !text.at(begin).isLetterOrNumber())
        ++begin;
    while (end > begin && !text.at(end - 1).isLetterOrNumber())
        --end;
    const QString trimmed = text.mid(begin, end - begin);

    // An unsigned number in base 16 from the start: optional 0x, then digits up
    // to the first non-digit; none gives 0.
    qsizetype i = 0;
    if (trimmed.size() >= 2 && trimmed.at(0) == u'0' && (trimmed.at(1) == u'x' || trimmed.at(1) == u'X'))
        i = 2;
    quint64 number = 0;
    for (; i < trimmed.size(); ++i) {
        const char16_t c = trimmed.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        number = number * 16 + quint64(digit);
    }

    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;
    // The length of the text decides the layout, not the number of digits read.
    switch (trimmed.size()) {
    case 3:
        red = int(number / 256) * 17;
        green = int((number % 256) / 16) * 17;
        blue = int(number % 16) * 17;
        break;
    case 6:
        red = int(number / 65536);
        green = int((number / 256) % 256);
        blue = int(number % 256);
        break;
    case 8:
        alpha = int(number / 16777216);
        red = int((number / 65536) % 256);
        green = int((number / 256) % 256);
        blue = int(number % 256);
        break;
    default:
        break;
    }
    return QColor::fromRgb(red, green, blue, alpha);
}

const QList<QColor>& repoPalette()
{
    static const QList<QColor> palette = [] {
        QList<QColor> colors;
        for (const char* hex : {"#7C6FF7", "#4CC9F0", "#3DCA77", "#FF8C42", "#FF4D6A", "#F72585", "#4361EE", "#7209B7",
                                "#06D6A0"})
            colors.append(initHex(QString::fromLatin1(hex)));
        return colors;
    }();
    return palette;
}

QColor repoColor(const QString& name)
{
    const auto& palette = repoPalette();
    return palette.at(qsizetype(qHash(name) % size_t(palette.size())));
}

} // namespace pellory::hexcolor
