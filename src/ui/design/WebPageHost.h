#pragma once

#include <QUrl>

#include <functional>

namespace pellory {

class WebPage;

// Answers `page`'s script dialogs (alert, confirm, prompt) with HVPageDialog,
// modal over the window that shows the page. A page that is on no window,
// or outside QML, gets its dialogs cancelled.
void presentWebPageDialogs(WebPage* page);

// For WebPageOptions::handOffNavigation: the address goes to UrlOpener, which
// opens http, https and mailto addresses and nothing else.
[[nodiscard]] std::function<void(const QUrl&)> handNavigationToUrlOpener();

} // namespace pellory
