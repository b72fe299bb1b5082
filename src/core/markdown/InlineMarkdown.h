#pragma once

// Markdown where only inline markup counts: strong, emphasis, inline code,
// strikethrough and links. Headings, lists, quotes and fences stay as typed,
// and line breaks and runs of blanks stay where they are. Everything else is
// escaped, and a link stays a link only when markdown::isSafeLink allows it.
//
//   const QString html = markdown::inlineToHtml(QStringLiteral("# h\n**w**"));

#include <QString>

namespace pellory::markdown {

[[nodiscard]] QString inlineToHtml(const QString& markdown);

} // namespace pellory::markdown
