#pragma once

// Vault notes as HTML pages: the front matter comes off the top, the rest is
// converted line by line into blocks and the text of each block through a
// fixed, ordered list of substitutions. A small closed set of forms, not a
// CommonMark parser: anything else comes out as a plain paragraph. Every
// function is pure and accepts any text.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace pellory::vault::notemarkdown {

using FrontMatterPair = std::pair<QString, QString>;

struct SplitNote {
    QList<FrontMatterPair> frontMatter;
    QString body;
};

// "&", "<", ">" and the double quote as entities; single quotes stay.
[[nodiscard]] QString escapeHTML(QStringView text);
// The "key: value" lines between a first line "---" and the next "---", and the text after them.
[[nodiscard]] SplitNote splitFrontMatter(const QString& note);
// The body's blocks as HTML, each complete block ending in a line feed.
[[nodiscard]] QString renderBlocks(const QString& body);
// The text of one block with emphasis, links, wiki links, tags and code spans.
[[nodiscard]] QString renderInline(QStringView text);
[[nodiscard]] QList<QString> splitTableRow(QStringView line);
[[nodiscard]] bool isSeparatorCell(QStringView cell);
// The whole page: style sheet, the closed front-matter box when there are pairs, the body.
[[nodiscard]] QString buildPage(const QList<FrontMatterPair>& frontMatter, const QString& bodyHtml);
// splitFrontMatter, renderBlocks and buildPage in one.
[[nodiscard]] QString notePage(const QString& markdown);

// Remembers the text last shown, so an unchanged note is not converted or loaded again.
class NotePageCache {
public:
    // The page to load for `markdown`, or none when it equals the text loaded
    // last (which starts empty: an empty note loads nothing at first).
    [[nodiscard]] std::optional<QString> pageFor(const QString& markdown);

private:
    QString m_lastMarkdown;
};

} // namespace pellory::vault::notemarkdown
