#pragma once

#include <QString>

namespace pellory::platform {

// The look forced on one page.
enum class WebAppearance { followApp, light, dark };

// Name of the injected script, so a page carries at most one.
[[nodiscard]] QString webAppearanceScriptName();
// Script run at document creation that pins the page's colour scheme (form
// controls, scroll bars, default canvas and `prefers-color-scheme`); empty
// for followApp, where the page keeps its own.
[[nodiscard]] QString webAppearanceScript(WebAppearance appearance);

} // namespace pellory::platform
