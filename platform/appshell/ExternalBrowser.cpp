#include "platform/appshell/ExternalBrowser.h"

#include <QDesktopServices>

namespace pellory::platform {

namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> current;
    return current;
}

} // namespace

bool openInDefaultBrowser(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setBrowserOpener(std::function<bool(const QUrl&)> replacement)
{
    opener() = std::move(replacement);
}

} // namespace pellory::platform
