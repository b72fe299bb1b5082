#include "core/text/TextTrim.h"

namespace pellory {

namespace {

template<typename Predicate>
QString trimWhere(const QString& text, Predicate isTrimmed)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text.at(start)))
        ++start;
    while (end > start && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool isBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c)
{
    return (c.unicode() >= 0x0A && c.unicode() <= 0x0D) || c.unicode() == 0x85;
}

} // namespace

QString trimBlanks(const QString& text)
{
    return trimWhere(text, isBlank);
}

QString trimBlanksAndLineBreaks(const QString& text)
{
    return trimWhere(text, [](QChar c) { return isBlank(c) || isLineBreak(c); });
}

QString trimSpacesAndTabs(const QString& text)
{
    return trimWhere(text, [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

} // namespace pellory
