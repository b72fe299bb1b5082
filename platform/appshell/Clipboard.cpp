#include "platform/appshell/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pellory::platform {

void copyPlainText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace pellory::platform
