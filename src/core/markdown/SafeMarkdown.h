#pragma once

// Markdown from outside (memory files, task results) turned into HTML that is
// safe for a rich-text item: GitHub tables, strikethrough and autolinks; raw
// HTML shown as its text; links kept only for http, https and mailto, others
// left as their text; images shown as text and never fetched.
//
//   const QString html = markdown::toSafeHtml(QStringLiteral("# Notes\n[site](https://example.com)"));

#include <QString>
#include <QUrl>

namespace pellory::markdown {

[[nodiscard]] QString toSafeHtml(const QString& markdown);

// Whether a link may stay a link: http or https with a host, or mailto with an address.
[[nodiscard]] bool isSafeLink(const QUrl& url);

} // namespace pellory::markdown
