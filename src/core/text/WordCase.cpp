#include "core/text/WordCase.h"

namespace pellory {

QString capitalizedWords(const QString& text)
{
    // Lower-case the whole text first: full mappings may change its length.
    const QString lower = text.toLower();
    QString result;
    result.reserve(lower.size());
    bool startOfWord = true;
    for (qsizetype i = 0; i < lower.size();) {
        char32_t codePoint = lower.at(i).unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(codePoint) && i + 1 < lower.size() && lower.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(lower.at(i), lower.at(i + 1));
            length = 2;
        }
        if (QChar::isSpace(codePoint)) {
            startOfWord = true;
            result.append(QStringView(lower).mid(i, length));
        } else if (startOfWord) {
            startOfWord = false;
            const char32_t title = QChar::toTitleCase(codePoint);
            result.append(QStringView(QChar::fromUcs4(title)));
        } else {
            result.append(QStringView(lower).mid(i, length));
        }
        i += length;
    }
    return result;
}

} // namespace pellory
