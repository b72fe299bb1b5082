#pragma once

#include <QString>

namespace pellory::platform {

// Clears the system clipboard, then puts `text` on it as plain text.
void copyPlainText(const QString& text);

} // namespace pellory::platform
