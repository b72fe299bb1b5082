#pragma once

#include <QString>
#include <QUrl>

namespace pellory::platform {

// Whether a desktop application is registered for links of `scheme` (for
// "obsidian": the MIME type x-scheme-handler/obsidian), read from the XDG
// mimeapps.list files and the desktop entries of the application folders.
// Reads local files only; nothing is cached.
[[nodiscard]] bool hasSchemeHandler(const QString& scheme);

// Hands a link to the application registered for its scheme; false when
// nothing took it. Only for schemes the caller has checked.
bool openWithSchemeHandler(const QUrl& url);

} // namespace pellory::platform
