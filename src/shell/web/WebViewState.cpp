#include "shell/web/WebViewState.h"

namespace pellory {

WebViewState::WebViewState(QObject* parent)
    : QObject(parent)
{
}

#define PELLORY_SETTER(setter, member, signal, type)                                                       \
    void WebViewState::setter(type value)                                                                   \
    {                                                                                                       \
        if (value == member)                                                                                \
            return;                                                                                         \
        member = value;                                                                                     \
        emit signal();                                                                                      \
    }

PELLORY_SETTER(setCurrentURL, m_currentURL, currentURLChanged, const std::optional<QUrl>&)
PELLORY_SETTER(setPageTitle, m_pageTitle, pageTitleChanged, const QString&)
PELLORY_SETTER(setLoading, m_isLoading, isLoadingChanged, bool)
PELLORY_SETTER(setEstimatedProgress, m_estimatedProgress, estimatedProgressChanged, double)
PELLORY_SETTER(setCanGoBack, m_canGoBack, canGoBackChanged, bool)
PELLORY_SETTER(setCanGoForward, m_canGoForward, canGoForwardChanged, bool)
PELLORY_SETTER(setSecure, m_isSecure, isSecureChanged, bool)
PELLORY_SETTER(setHasOnlySecureContent, m_hasOnlySecureContent, hasOnlySecureContentChanged, bool)
PELLORY_SETTER(setError, m_error, errorChanged, const std::optional<QString>&)
PELLORY_SETTER(setThemeOverride, m_themeOverride, themeOverrideChanged, WebViewThemeOverride)

#undef PELLORY_SETTER

QString WebViewState::themeOverrideName() const
{
    switch (m_themeOverride) {
    case WebViewThemeOverride::system:
        return QStringLiteral("system");
    case WebViewThemeOverride::light:
        return QStringLiteral("light");
    case WebViewThemeOverride::dark:
        return QStringLiteral("dark");
    }
    return {};
}

} // namespace pellory
