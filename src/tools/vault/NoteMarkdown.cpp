#include "tools/vault/NoteMarkdown.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace pellory::vault::notemarkdown {

namespace {

bool isBlank(QChar ch)
{
    return ch == u'\t' || ch.category() == QChar::Separator_Space;
}

// Spaces and tabs off both ends; line feeds and carriage returns stay.
QStringView trimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

QRegularExpression pattern(const QString& text)
{
    QRegularExpression expression(text, QRegularExpression::UseUnicodePropertiesOption);
    expression.optimize();
    return expression;
}

struct Substitution {
    QRegularExpression expression;
    QString replacement;
    // The substitution can only match when the text holds this.
    QString trigger;
};

const std::array<Substitution, 12>& substitutions()
{
    static const std::array<Substitution, 12> list{{
        {pattern(uR"(\*\*\*(.+?)\*\*\*)"_s), u"<strong><em>\\1</em></strong>"_s, u"***"_s},
        {pattern(uR"(\*\*(.+?)\*\*)"_s), u"<strong>\\1</strong>"_s, u"**"_s},
        {pattern(uR"(__(.+?)__)"_s), u"<strong>\\1</strong>"_s, u"__"_s},
        {pattern(uR"((?<!\*)\*(?!\*)(.+?)(?<!\*)\*(?!\*))"_s), u"<em>\\1</em>"_s, u"*"_s},
        {pattern(uR"((?<![a-zA-Z_])_(?!_)(.+?)(?<!_)_(?![a-zA-Z_]))"_s), u"<em>\\1</em>"_s, u"_"_s},
        {pattern(uR"(~~(.+?)~~)"_s), u"<del>\\1</del>"_s, u"~~"_s},
        {pattern(uR"(==(.+?)==)"_s), u"<mark>\\1</mark>"_s, u"=="_s},
        {pattern(uR"(!\[([^\]]*)\]\(([^)]+)\))"_s), u"<img alt=\"\\1\" src=\"\\2\">"_s, u"!["_s},
        {pattern(uR"(\[([^\]]+)\]\(([^)]+)\))"_s), u"<a href=\"\\2\">\\1</a>"_s, u"]("_s},
        {pattern(uR"(\[\[([^\]|]+)\|([^\]]+)\]\])"_s), u"<span class=\"wl\">\\2</span>"_s, u"[["_s},
        {pattern(uR"(\[\[([^\]]+)\]\])"_s), u"<span class=\"wl\">\\1</span>"_s, u"[["_s},
        {pattern(uR"((?<![&;/\w])#([a-zA-Z][a-zA-Z0-9_/]*))"_s), u"<span class=\"tag\">#\\1</span>"_s, u"#"_s},
    }};
    return list;
}

const QRegularExpression& codeSpanPattern()
{
    static const QRegularExpression expression = pattern(u"`([^`\\n]+)`"_s);
    return expression;
}

const QRegularExpression& orderedItemPattern()
{
    static const QRegularExpression expression = pattern(uR"(^\d+\. )"_s);
    return expression;
}

const QRegularExpression& headerSeparatorPattern()
{
    static const QRegularExpression expression = pattern(uR"(^\|[\s\-:|]+\|$)"_s);
    return expression;
}

constexpr QChar codeMark(0xE001);

enum class Block { none, unorderedList, orderedList, blockquote, table, code };

QLatin1StringView closingText(Block block)
{
    switch (block) {
    case Block::unorderedList: return "</ul>\n"_L1;
    case Block::orderedList: return "</ol>\n"_L1;
    case Block::blockquote: return "</blockquote>\n"_L1;
    case Block::table: return "</tbody></table>\n"_L1;
    case Block::none:
    case Block::code: break;
    }
    return {};
}

bool isList(Block block)
{
    return block == Block::unorderedList || block == Block::orderedList;
}

bool isRuleLine(QStringView line)
{
    static const std::array<QStringView, 6> rules{u"---", u"- - -", u"***", u"* * *", u"___", u"_ _ _"};
    for (QStringView rule : rules) {
        if (line == rule)
            return true;
    }
    return false;
}

} // namespace

QString escapeHTML(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case u'&': out += "&amp;"_L1; break;
        case u'<': out += "&lt;"_L1; break;
        case u'>': out += "&gt;"_L1; break;
        case u'"': out += "&quot;"_L1; break;
        default: out += ch;
        }
    }
    return out;
}

SplitNote splitFrontMatter(const QString& note)
{
    const QList<QStringView> lines = QStringView(note).split(u'\n');
    if (lines.size() == 1 || trimmed(lines.first()) != u"---")
        return {{}, note};
    qsizetype closing = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (trimmed(lines.at(i)) == u"---") {
            closing = i;
            break;
        }
    }
    if (closing < 0)
        return {{}, note};
    SplitNote split;
    for (qsizetype i = 1; i < closing; ++i) {
        const QStringView line = lines.at(i);
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0 || colon == line.size() - 1)
            continue;
        split.frontMatter.append({trimmed(line.first(colon)).toString(), trimmed(line.sliced(colon + 1)).toString()});
    }
    QStringList rest;
    for (qsizetype i = closing + 1; i < lines.size(); ++i)
        rest.append(lines.at(i).toString());
    split.body = rest.join(u'\n');
    return split;
}

QList<QString> splitTableRow(QStringView line)
{
    QList<QStringView> pieces = trimmed(line).split(u'|');
    if (!pieces.isEmpty() && trimmed(pieces.first()).isEmpty())
        pieces.removeFirst();
    if (!pieces.isEmpty() && trimmed(pieces.last()).isEmpty())
        pieces.removeLast();
    QList<QString> cells;
    cells.reserve(pieces.size());
    for (QStringView piece : pieces)
        cells.append(trimmed(piece).toString());
    return cells;
}

bool isSeparatorCell(QStringView cell)
{
    if (cell.isEmpty())
        return false;
    for (QChar ch : cell) {
        if (ch != u'-' && ch != u':' && ch != u' ')
            return false;
    }
    return true;
}

QString renderInline(QStringView text)
{
    QString html = escapeHTML(text);

    QList<QString> spans;
    if (html.contains(u'`')) {
        QString protectedText;
        qsizetype copied = 0;
        auto matches = codeSpanPattern().globalMatch(html);
        while (matches.hasNext()) {
            const auto match = matches.next();
            protectedText += QStringView(html).sliced(copied, match.capturedStart() - copied);
            protectedText += codeMark + QString::number(spans.size()) + codeMark;
            spans.append(match.captured(1));
            copied = match.capturedEnd();
        }
        if (!spans.isEmpty()) {
            protectedText += QStringView(html).sliced(copied);
            html = std::move(protectedText);
        }
    }

    for (const Substitution& substitution : substitutions()) {
        if (substitution.expression.isValid() && html.contains(substitution.trigger))
            html.replace(substitution.expression, substitution.replacement);
    }

    for (qsizetype i = 0; i < spans.size(); ++i)
        html.replace(codeMark + QString::number(i) + codeMark, "<code>"_L1 + spans.at(i) + "</code>"_L1);
    return html;
}

QString renderBlocks(const QString& body)
{
    const QList<QStringView> lines = QStringView(body).split(u'\n');
    QString out;
    out.reserve(body.size() + body.size() / 2);
    Block state = Block::none;
    const auto closeOpen = [&] {
        if (state != Block::none && state != Block::code) {
            out += closingText(state);
            state = Block::none;
        }
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        const QStringView t = trimmed(line);

        if (t.startsWith(u"```")) {
            if (state == Block::code) {
                out += "</code></pre>\n"_L1;
                state = Block::none;
            } else {
                closeOpen();
                const QStringView language = trimmed(t.sliced(3));
                out += "<pre><code"_L1;
                if (!language.isEmpty())
                    out += " class=\"language-"_L1 + escapeHTML(language) + u'"';
                out += u'>';
                state = Block::code;
            }
            continue;
        }
        if (state == Block::code) {
            out += escapeHTML(line);
            out += u'\n';
            continue;
        }
        if (state == Block::none && isRuleLine(t)) {
            out += "<hr>\n"_L1;
            continue;
        }
        if (t.startsWith(u'#')) {
            closeOpen();
            qsizetype level = 0;
            while (level < t.size() && level < 6 && t[level] == u'#')
                ++level;
            const QString number = QString::number(level);
            out += "<h"_L1 + number + u'>' + renderInline(trimmed(t.sliced(level))) + "</h"_L1 + number + ">\n"_L1;
            continue;
        }
        if (t.startsWith(u'>')) {
            if (isList(state) || state == Block::table)
                out += closingText(state);
            if (state != Block::blockquote)
                out += "<blockquote>\n"_L1;
            const QStringView quoted = t.startsWith(u"> ") ? t.sliced(2) : t.sliced(1);
            out += "<p>"_L1 + renderInline(quoted) + "</p>\n"_L1;
            state = Block::blockquote;
            continue;
        }
        if (state == Block::blockquote) {
            out += closingText(state);
            state = Block::none;
        }
        if (t.size() > 2 && (t.startsWith(u"- ") || t.startsWith(u"* ") || t.startsWith(u"+ "))) {
            if (state != Block::unorderedList) {
                closeOpen();
                out += "<ul>\n"_L1;
            }
            out += "<li>"_L1 + renderInline(t.sliced(2)) + "</li>\n"_L1;
            state = Block::unorderedList;
            continue;
        }
        if (!t.isEmpty() && t.front().isDigit()) {
            const auto match = orderedItemPattern().match(t);
            if (match.hasMatch()) {
                if (state != Block::orderedList) {
                    closeOpen();
                    out += "<ol>\n"_L1;
                }
                out += "<li>"_L1 + renderInline(t.sliced(match.capturedEnd())) + "</li>\n"_L1;
                state = Block::orderedList;
                continue;
            }
        }
        if (isList(state) && !t.isEmpty())
            closeOpen();
        if (t.startsWith(u'|')) {
            const QStringView next = i + 1 < lines.size() ? trimmed(lines.at(i + 1)) : QStringView();
            if (state != Block::table && next.startsWith(u'|') && headerSeparatorPattern().match(next).hasMatch()) {
                out += "<table><thead><tr>"_L1;
                for (const QString& cell : splitTableRow(t))
                    out += "<th>"_L1 + renderInline(cell) + "</th>"_L1;
                out += "</tr></thead><tbody>\n"_L1;
                state = Block::table;
                ++i;
                continue;
            }
            if (state == Block::table) {
                const QList<QString> cells = splitTableRow(t);
                if (std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) { return isSeparatorCell(cell); }))
                    continue;
                out += "<tr>"_L1;
                for (const QString& cell : cells)
                    out += "<td>"_L1 + renderInline(cell) + "</td>"_L1;
                out += "</tr>\n"_L1;
                continue;
            }
            out += "<p>"_L1 + renderInline(t) + "</p>\n"_L1;
            continue;
        }
        if (state == Block::table) {
            out += closingText(state);
            state = Block::none;
        }
        if (!t.isEmpty())
            out += "<p>"_L1 + renderInline(t) + "</p>\n"_L1;
        else
            closeOpen();
    }
    closeOpen();
    return out;
}

namespace {

const QString& styleSheet()
{
    static const QString sheet = QStringList{
        u":root{--tx:#cdd6f4;--h:#cba6f7;--h1:#f5c2e7;--lk:#89b4fa;--cbg:#1e1e2e;--ctx:#a6e3a1;--pbg:#181825;--pb:#313244;"
        u"--hr:#45475a;--bqb:#89b4fa;--bqbg:#181825;--tb:#45475a;--th:#1e1e2e;--tg:#fab387;--wl:#cba6f7;--mk:#f9e2af;"
        u"--mkbg:rgba(249,226,175,.22);--fmbg:#181825;--fk:#89dceb;--fv:#a6adc8}"_s,
        u"@media(prefers-color-scheme:light){:root{--tx:#4c4f69;--h:#8839ef;--h1:#dc8a78;--lk:#1e66f5;--cbg:#eff1f5;"
        u"--ctx:#40a02b;--pbg:#e6e9ef;--pb:#ccd0da;--hr:#bcc0cc;--bqb:#1e66f5;--bqbg:#e6e9ef;--tb:#bcc0cc;--th:#e6e9ef;"
        u"--tg:#fe640b;--wl:#8839ef;--mk:#df8e1d;--mkbg:rgba(223,142,29,.18);--fmbg:#e6e9ef;--fk:#179299;--fv:#6c6f85}}"_s,
        u"*{box-sizing:border-box;margin:0;padding:0}"_s,
        u"body{background:transparent;color:var(--tx);font-family:-apple-system,BlinkMacSystemFont,'Helvetica Neue',Arial,sans-serif;font-size:14px;line-height:1.7;padding:16px 24px 44px}"_s,
        u"h1,h2,h3,h4,h5,h6{color:var(--h);margin:1.2em 0 .35em;font-weight:600;line-height:1.3}"_s,
        u"h1{font-size:1.7em;color:var(--h1);border-bottom:1px solid var(--hr);padding-bottom:.3em}"_s,
        u"h2{font-size:1.35em;border-bottom:1px solid var(--hr);padding-bottom:.2em}"_s,
        u"h3{font-size:1.15em}h4,h5,h6{font-size:1em}"_s,
        u"p{margin:.45em 0}"_s,
        u"a{color:var(--lk);text-decoration:none}a:hover{text-decoration:underline}"_s,
        u"strong{font-weight:700}em{font-style:italic}del{opacity:.5;text-decoration:line-through}"_s,
        u"mark{background:var(--mkbg);color:var(--mk);padding:0 2px;border-radius:2px}"_s,
        u"code{background:var(--cbg);color:var(--ctx);padding:1px 5px;border-radius:4px;font-family:'SF Mono','Menlo','Monaco',monospace;font-size:.87em}"_s,
        u"pre{background:var(--pbg);border:1px solid var(--pb);border-radius:8px;padding:13px 16px;overflow-x:auto;margin:.9em 0}"_s,
        u"pre code{background:none;color:var(--tx);padding:0;font-size:.84em;line-height:1.55}"_s,
        u"blockquote{background:var(--bqbg);border-left:3px solid var(--bqb);padding:8px 14px;margin:.75em 0;border-radius:0 6px 6px 0}"_s,
        u"blockquote p{margin:0}"_s,
        u"hr{border:none;border-top:1px solid var(--hr);margin:1.4em 0}"_s,
        u"ul,ol{padding-left:1.6em;margin:.5em 0}li{margin:.2em 0}"_s,
        u"table{border-collapse:collapse;width:100%;margin:.9em 0;font-size:.93em}"_s,
        u"th,td{border:1px solid var(--tb);padding:6px 12px;text-align:left}"_s,
        u"th{background:var(--th);font-weight:600}"_s,
        u"tr:nth-child(even) td{background:rgba(0,0,0,.06)}"_s,
        u"img{max-width:100%;border-radius:6px;margin:.5em 0}"_s,
        u".tag{color:var(--tg);font-size:.9em}"_s,
        u".wl{color:var(--wl);cursor:pointer}"_s,
        u".fm{background:var(--fmbg);border-radius:8px;padding:8px 14px;margin-bottom:1.4em;font-family:'SF Mono','Menlo',monospace;font-size:.8em;opacity:.8}"_s,
        u".fm summary{cursor:pointer;opacity:.7;margin-bottom:4px;user-select:none;list-style:none}"_s,
        u".fm-body{line-height:1.9}.fk{color:var(--fk);margin-right:8px}.fv{color:var(--fv)}"_s,
    }.join(u'\n');
    return sheet;
}

} // namespace

QString buildPage(const QList<FrontMatterPair>& frontMatter, const QString& bodyHtml)
{
    QString page = u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"_s + styleSheet() + u"</style></head><body>"_s;
    if (!frontMatter.isEmpty()) {
        page += u"<details class=\"fm\"><summary>Frontmatter</summary><div class=\"fm-body\">"_s;
        for (qsizetype i = 0; i < frontMatter.size(); ++i) {
            if (i > 0)
                page += "<br>"_L1;
            page += "<span class=\"fk\">"_L1 + escapeHTML(frontMatter.at(i).first) + "</span><span class=\"fv\">"_L1
                + escapeHTML(frontMatter.at(i).second) + "</span>"_L1;
        }
        page += "</div></details>"_L1;
    }
    page += bodyHtml;
    page += "</body></html>"_L1;
    return page;
}

QString notePage(const QString& markdown)
{
    const SplitNote split = splitFrontMatter(markdown);
    return buildPage(split.frontMatter, renderBlocks(split.body));
}

std::optional<QString> NotePageCache::pageFor(const QString& markdown)
{
    if (markdown == m_lastMarkdown)
        return std::nullopt;
    m_lastMarkdown = markdown;
    return notePage(markdown);
}

} // namespace pellory::vault::notemarkdown
