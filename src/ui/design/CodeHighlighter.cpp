#include "ui/design/CodeHighlighter.h"

#include "ui/design/Theme.h"

#include <QQuickTextDocument>

namespace pellory {

namespace {

// Length of a match of `expression` that starts exactly at `position`, or 0.
int matchAt(const std::optional<QRegularExpression>& expression, const QString& line, int position)
{
    if (!expression)
        return 0;
    const auto match = expression->match(line, position, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() ? static_cast<int>(match.capturedLength()) : 0;
}

} // namespace

LanguageHighlighter::LanguageHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void LanguageHighlighter::setConfiguration(std::optional<LanguageConfiguration> configuration)
{
    m_configuration = std::move(configuration);
    rehighlight();
}

void LanguageHighlighter::setFormat(Token token, const QTextCharFormat& format)
{
    m_formats.insert(static_cast<int>(token), format);
}

QList<LanguageHighlighter::Span> LanguageHighlighter::tokenize(const LanguageConfiguration& config, const QString& line,
                                                               bool& inComment)
{
    QList<Span> spans;
    int i = 0;
    const int n = static_cast<int>(line.size());
    while (i < n) {
        const bool opens = !inComment && config.nestedComment
            && QStringView(line).mid(i).startsWith(config.nestedComment->open);
        if (inComment || opens) {
            const int from = opens ? i + static_cast<int>(config.nestedComment->open.size()) : i;
            const int close = static_cast<int>(line.indexOf(config.nestedComment->close, from));
            const int end = close < 0 ? n : close + static_cast<int>(config.nestedComment->close.size());
            spans.append({i, end - i, Token::comment});
            inComment = close < 0;
            i = end;
            continue;
        }
        if (config.singleLineComment && QStringView(line).mid(i).startsWith(*config.singleLineComment)) {
            spans.append({i, n - i, Token::comment});
            break;
        }
        if (const int len = matchAt(config.stringRegex, line, i); len > 0) {
            spans.append({i, len, Token::string});
            i += len;
            continue;
        }
        if (const int len = matchAt(config.characterRegex, line, i); len > 0) {
            spans.append({i, len, Token::character});
            i += len;
            continue;
        }
        // A number only where no identifier runs into it ("x2" is one identifier).
        const bool identifierBefore = i > 0 && (line[i - 1].isLetterOrNumber() || line[i - 1] == QLatin1Char('_'));
        if (!identifierBefore) {
            if (const int len = matchAt(config.numberRegex, line, i); len > 0) {
                spans.append({i, len, Token::number});
                i += len;
                continue;
            }
        }
        if (const int len = matchAt(config.identifierRegex, line, i); len > 0) {
            const QString word = line.mid(i, len);
            const Qt::CaseSensitivity cs = config.caseInsensitiveReservedIdentifiers ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (config.reservedIdentifiers.contains(word, cs))
                spans.append({i, len, Token::keyword});
            i += len;
            continue;
        }
        if (!config.identifierRegex && line[i].isLetter()) {
            // Languages without an identifier pattern still match reserved words whole.
            int end = i;
            while (end < n && (line[end].isLetterOrNumber() || line[end] == QLatin1Char('_')))
                ++end;
            if (config.reservedIdentifiers.contains(line.mid(i, end - i)))
                spans.append({i, end - i, Token::keyword});
            i = end;
            continue;
        }
        if (const int len = matchAt(config.operatorRegex, line, i); len > 0) {
            spans.append({i, len, Token::operatorSymbol});
            i += len;
            continue;
        }
        if (!config.operatorRegex) {
            bool matched = false;
            for (const QString& op : config.reservedOperators) {
                if (QStringView(line).mid(i).startsWith(op)) {
                    spans.append({i, static_cast<int>(op.size()), Token::operatorSymbol});
                    i += static_cast<int>(op.size());
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        ++i;
    }
    return spans;
}

void LanguageHighlighter::highlightBlock(const QString& text)
{
    if (!m_configuration)
        return;
    bool inComment = previousBlockState() == 1;
    for (const Span& span : tokenize(*m_configuration, text, inComment))
        QSyntaxHighlighter::setFormat(span.start, span.length, m_formats.value(static_cast<int>(span.token)));
    setCurrentBlockState(inComment ? 1 : 0);
}

CodeHighlighter::CodeHighlighter(QObject* parent)
    : QObject(parent)
{
    connect(&Theme::shared(), &Theme::changed, this, &CodeHighlighter::rebuild);
}

void CodeHighlighter::setDocument(QQuickTextDocument* document)
{
    if (document == m_document)
        return;
    m_document = document;
    rebuild();
    emit documentChanged();
}

void CodeHighlighter::setLanguage(const QString& language)
{
    if (language == m_language)
        return;
    m_language = language;
    rebuild();
    emit languageChanged();
}

void CodeHighlighter::rebuild()
{
    delete m_highlighter;
    if (!m_document || !m_document->textDocument())
        return;
    m_highlighter = new LanguageHighlighter(m_document->textDocument());
    const Theme& theme = Theme::shared();
    const auto format = [](const QColor& color, bool bold = false, bool italic = false) {
        QTextCharFormat f;
        f.setForeground(color);
        if (bold)
            f.setFontWeight(QFont::DemiBold);
        f.setFontItalic(italic);
        return f;
    };
    using Token = LanguageHighlighter::Token;
    m_highlighter->setFormat(Token::comment, format(theme.tertiaryLabel(), false, true));
    m_highlighter->setFormat(Token::string, format(theme.hvSuccess()));
    m_highlighter->setFormat(Token::character, format(theme.hvSuccess()));
    m_highlighter->setFormat(Token::number, format(theme.hvWarning()));
    m_highlighter->setFormat(Token::keyword, format(theme.hvSecondary(), true));
    m_highlighter->setFormat(Token::operatorSymbol, format(theme.hvPrimary()));
    m_highlighter->setConfiguration(EditorLanguages::named(m_language));
}

} // namespace pellory
