#include "core/text/UserCharacters.h"

#include <QTextBoundaryFinder>

namespace pellory {

qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString truncatedToCharacters(const QString& text, qsizetype count, QStringView suffix)
{
    if (text.isEmpty())
        return text;
    // A text no longer than `count` code units cannot hold more characters.
    if (count >= text.size())
        return text;
    qsizetype end = 0;
    if (count > 0) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype taken = 0; taken < count; ++taken) {
            const qsizetype next = finder.toNextBoundary();
            if (next == -1)
                return text;
            end = next;
        }
    }
    if (end >= text.size())
        return text;
    return text.left(end).append(suffix);
}

} // namespace pellory
