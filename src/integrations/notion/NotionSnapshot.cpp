#include "integrations/notion/NotionSnapshot.h"

#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/notion/NotionService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

namespace pellory::notion {

widgets::NotionRecentPagesSnapshot buildNotionSnapshot(const NotionService& service, bool isConnected, const QDateTime& now)
{
    widgets::NotionRecentPagesSnapshot snapshot;
    snapshot.isConnected = isConnected;
    snapshot.generatedAt = now;
    if (!isConnected)
        return snapshot;
    const QString workspace = service.workspaceName().value_or(QString());
    for (const NotionPage& page : service.recentPages().mid(0, widgets::NotionRecentPagesSnapshot::pageLimit)) {
        snapshot.recentPages.append({page.id, page.title, page.icon, workspace, page.lastEditedTime,
                                     page.url.isEmpty() ? std::nullopt : std::optional<QString>(page.url)});
    }
    return snapshot;
}

void saveNotionSnapshot(const NotionService& service, const data::IntegrationsService& integrations)
{
    widgets::WidgetSnapshotStore::write(
        buildNotionSnapshot(service, integrations.isConnected(data::IntegrationType::notion), time::now()),
        QString(widgets::SnapshotKey::notionPages), QString(widgets::WidgetKind::notionPages));
}

} // namespace pellory::notion
