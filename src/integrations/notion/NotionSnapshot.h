#pragma once

#include "widgets/shared/NotionPagesSnapshot.h"

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::notion {

class NotionService;

// The Notion widget's snapshot from what the client already holds: the first
// five recent pages while Notion is connected, none otherwise. Fetches nothing.
[[nodiscard]] widgets::NotionRecentPagesSnapshot buildNotionSnapshot(const NotionService& service, bool isConnected,
                                                                     const QDateTime& now);
// Builds it from the shared registry's state and stores it for the widget host.
void saveNotionSnapshot(const NotionService& service, const data::IntegrationsService& integrations);

} // namespace pellory::notion
