#include "core/text/CodePointOrder.h"

namespace pellory {

namespace {

// Maps a UTF-16 unit so that comparing mapped units orders by code point:
// surrogates (U+D800..U+DFFF) move above U+E000..U+FFFF, which move down.
char16_t inCodePointOrder(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    return unit >= 0xE000 ? char16_t(unit - 0x800) : char16_t(unit + 0x2000);
}

} // namespace

std::strong_ordering compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return inCodePointOrder(x) <=> inCodePointOrder(y);
    }
    return a.size() <=> b.size();
}

QString nfcText(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

std::strong_ordering compareNfc(const QString& a, const QString& b)
{
    return compareCodePoints(nfcText(a), nfcText(b));
}

} // namespace pellory
