#pragma once

// Percent-encoding of the pieces callers put into request addresses and
// form bodies. Text is encoded as UTF-8; letters, digits and "-._~" never
// change.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

namespace pellory::http {

// One path segment, such as an owner or a branch name: "/", "?", "#", "%",
// ";", space and every other character a segment cannot hold are escaped, so the
// text stays one segment. A segment of only "." or ".." keeps its meaning in
// a path (addresses treat an escaped dot as a dot): callers keep such names
// out.
[[nodiscard]] QString encodePathSegment(QStringView segment);

// A path of segments: each encoded as above, the "/" between them kept.
[[nodiscard]] QString encodePath(QStringView path);

// A query value (or name): besides what a query cannot hold ("#", space,
// "%"), "&", "=", "+" and ";" are escaped, which would end or change the value.
// "/", "?", ":" and "@" stay.
[[nodiscard]] QString encodeQueryValue(QStringView value);

// An application/x-www-form-urlencoded body: name=value pairs in order,
// joined by "&"; a space becomes "+", and everything but letters, digits and
// "*-._" is escaped.
[[nodiscard]] QByteArray encodeForm(const QList<QPair<QString, QString>>& fields);

} // namespace pellory::http
