#pragma once

#include <QUrl>

#include <functional>

namespace pellory::platform {

// Hands `url` to the user's default browser; false when nothing could open it.
bool openInDefaultBrowser(const QUrl& url);

// Replaces the opener (tests record the addresses instead of starting a browser);
// an empty function restores the system one.
void setBrowserOpener(std::function<bool(const QUrl&)> opener);

} // namespace pellory::platform
