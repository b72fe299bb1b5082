#pragma once

class QNetworkAccessManager;

namespace pellory::engine {

// The one HTTP transfer service of the calling thread, shared by every engine
// request made on it. Created on first use; lives as long as the application.
[[nodiscard]] QNetworkAccessManager* sharedSession();

} // namespace pellory::engine
