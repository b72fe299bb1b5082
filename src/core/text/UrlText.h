#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace pellory {

// Parses an address the way the sidebar's editors and views test it: the text
// unchanged (nothing trimmed, no scheme added), strict syntax, never empty.
[[nodiscard]] std::optional<QUrl> parseUrlText(const QString& text);

// Host of a parsed address in its percent-encoded form; empty when none.
[[nodiscard]] QString encodedHost(const QUrl& url);

// True for the canonical 8-4-4-4-12 hexadecimal form of a UUID (either case, no braces).
[[nodiscard]] bool isUuidText(const QString& text);

// The UUID in its canonical 36-character upper-case form, without braces.
[[nodiscard]] QString uuidText(const QUuid& uuid);

// A fresh random UUID in its canonical 36-character upper-case form.
[[nodiscard]] QString newUuidText();

} // namespace pellory
