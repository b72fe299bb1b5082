#include "platform/webview/WebAppearance.h"

namespace pellory::platform {

QString webAppearanceScriptName()
{
    return QStringLiteral("pellory-appearance");
}

QString webAppearanceScript(WebAppearance appearance)
{
    if (appearance == WebAppearance::followApp)
        return {};
    const QString scheme = appearance == WebAppearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
    // Runs before the page's own scripts: answer colour-scheme media queries
    // as the chosen look, and pin the UA colour scheme once the root exists.
    return QStringLiteral(R"JS((function () {
  var scheme = '%1';
  var query = /prefers-color-scheme\s*:\s*(dark|light)/;
  var original = window.matchMedia ? window.matchMedia.bind(window) : null;
  if (original) {
    window.matchMedia = function (text) {
      var found = query.exec(String(text));
      if (!found) return original(text);
      var result = original(text.replace(query, 'min-width: 0px'));
      var matches = found[1] === scheme;
      return Object.create(result, { matches: { value: matches }, media: { value: String(text) } });
    };
  }
  var pin = function () {
    if (!document.documentElement) return false;
    document.documentElement.style.setProperty('color-scheme', scheme, 'important');
    return true;
  };
  if (!pin()) document.addEventListener('readystatechange', pin, { once: true });
})();)JS")
        .arg(scheme);
}

} // namespace pellory::platform
