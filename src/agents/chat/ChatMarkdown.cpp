#include "agents/chat/ChatMarkdown.h"

#include "core/markdown/SafeMarkdown.h"

#include <QRegularExpression>

namespace pellory::agents {

namespace chatmarkdown {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

// What may open a block when it starts a line.
bool opensBlock(const QString& line, qsizetype at)
{
    const QChar c = line.at(at);
    static const QString marks = QStringLiteral("#>+-=|");
    if (marks.contains(c))
        return true;
    if (c == QLatin1Char('`') || c == QLatin1Char('~'))
        return line.mid(at, 3) == QString(3, c); // a fence
    return false;
}

// One line with whatever could open a block escaped, and its leading and
// inner runs of spaces made unbreakable so they stay as written.
QString inlineLine(const QString& line)
{
    QString out;
    out.reserve(line.size() + 4);
    qsizetype i = 0;
    // Leading blanks: kept, and never read as indentation.
    while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t'))) {
        out += line.at(i) == QLatin1Char('\t') ? QString(4, kNoBreakSpace) : QString(kNoBreakSpace);
        ++i;
    }
    if (i < line.size()) {
        const QChar first = line.at(i);
        // A digit run followed by "." or ")" opens a list; escape the mark.
        qsizetype digits = i;
        while (digits < line.size() && line.at(digits).isDigit())
            ++digits;
        if (digits > i && digits < line.size() && (line.at(digits) == QLatin1Char('.') || line.at(digits) == QLatin1Char(')'))) {
            out += line.mid(i, digits - i) + QLatin1Char('\\');
            i = digits;
        } else if (opensBlock(line, i)) {
            // Headings, lists, quotes, setext lines, fences, tables.
            out += QLatin1Char('\\');
        } else if (first == QLatin1Char('*') || first == QLatin1Char('_')) {
            // A bullet or a thematic break, unless it opens emphasis.
            const QString rest = line.mid(i);
            static const QRegularExpression blockLike(QStringLiteral("^([*_])(\\s|\\1\\s*\\1|$)"));
            if (blockLike.match(rest).hasMatch())
                out += QLatin1Char('\\');
        }
    }
    bool previousSpace = false;
    for (; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char(' ')) {
            out += previousSpace ? kNoBreakSpace : c;
            previousSpace = true;
            continue;
        }
        previousSpace = false;
        out += c;
    }
    // Trailing spaces would make a hard break of their own.
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

} // namespace

QString inlineOnly(const QString& text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    QString out;
    out.reserve(normalized.size() + lines.size() * 2);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = inlineLine(lines.at(n));
        // An empty line would end the paragraph: keep it as an empty line instead.
        if (line.isEmpty())
            line = QString(kNoBreakSpace);
        out += line;
        if (n + 1 < lines.size())
            out += QStringLiteral("\\\n"); // a hard break: the line break stays
    }
    return out;
}

QString toHtml(const QString& text)
{
    IncrementalChatMarkdown whole;
    return whole.html(text);
}

} // namespace chatmarkdown

namespace {

// One piece, up to and including a blank line.
QString renderPiece(QString piece)
{
    if (piece.endsWith(QStringLiteral("\n\n")))
        piece.chop(2); // the paragraph break stands for the blank line
    return markdown::toSafeHtml(chatmarkdown::inlineOnly(piece));
}

} // namespace

bool IncrementalChatMarkdown::update(const QString& text, bool continues)
{
    bool changed = false;
    if (!continues || text.size() < m_closedLength) {
        changed = !m_pieces.isEmpty();
        m_closedLength = 0;
        m_pieces.clear();
    }
    // The same cut points whether the text came whole or grew piece by piece;
    // a blank line may straddle the last cut's end and the new text.
    qsizetype start = m_closedLength;
    for (qsizetype blank = text.indexOf(QStringLiteral("\n\n"), start); blank >= 0;
         blank = text.indexOf(QStringLiteral("\n\n"), start)) {
        m_pieces.append(renderPiece(text.mid(start, blank + 2 - start)));
        start = blank + 2;
        changed = true;
    }
    m_closedLength = start;
    m_open = start == text.size() ? QString() : renderPiece(text.mid(start));
    return changed;
}

QString IncrementalChatMarkdown::html(const QString& text)
{
    update(text, false);
    return m_pieces.join(QString()) + m_open;
}

QString ChatText::html(const QString& text, const QColor& linkColor)
{
    QString style;
    if (linkColor.isValid())
        style = QStringLiteral("<style>a { color: %1; }</style>").arg(linkColor.name());
    return style + chatmarkdown::toHtml(text);
}

} // namespace pellory::agents
