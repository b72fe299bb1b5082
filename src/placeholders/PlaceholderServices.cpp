#include "placeholders/PlaceholderServices.h"

#include "core/time/Clock.h"
#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/GitHubWidgetRefresh.h"
#include "state/AppState.h"
#include "state/NotificationProfileManager.h"
#include "widgets/publisher/WidgetRefreshCoordinator.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace pellory::placeholder {


CallLog& CallLog::shared()
{
    static CallLog log;
    return log;
}

void CallLog::record(const QString& call)
{
    ++m_counts[call];
    m_calls.append(call);
}

void CallLog::clear()
{
    m_counts.clear();
    m_calls.clear();
}

EngineListeners& EngineListeners::shared()
{
    static EngineListeners listeners;
    return listeners;
}

void EngineListeners::start(const QString& service)
{
    CallLog::shared().record(service + QStringLiteral(".start"));
    m_started.insert(service);
}

QCoro::Task<> ConnectionChecks::verifyAllConnections()
{
    CallLog::shared().record(QStringLiteral("IntegrationsService.verifyAllConnections"));
    co_return;
}

WidgetTimelineReloads& WidgetTimelineReloads::shared()
{
    static WidgetTimelineReloads reloads;
    return reloads;
}

void WidgetTimelineReloads::install()
{
    widgets::WidgetSnapshotStore::setTimelineReload([](const QString& kind) {
        // The store may call from any thread; the record is kept on the main one.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [kind] { shared().reloadTimelines(kind); });
    });
}

void WidgetTimelineReloads::reloadTimelines(const QString& kind)
{
    m_kinds.append(kind);
}

void WidgetTimelineReloads::reloadAllTimelines()
{
    ++m_allReloads;
}

void WidgetTimelineReloads::clear()
{
    m_kinds.clear();
    m_allReloads = 0;
}

WidgetRefreshCoordinator& WidgetRefreshCoordinator::shared()
{
    static WidgetRefreshCoordinator* coordinator = [] {
        WidgetTimelineReloads::shared().install();
        return new WidgetRefreshCoordinator;
    }();
    return *coordinator;
}

void WidgetRefreshCoordinator::refreshAll()
{
    CallLog::shared().record(QStringLiteral("WidgetRefreshCoordinator.refreshAll"));
    widgets::WidgetRefreshCoordinator::shared().publishAgentPulse();
    github::refreshPRReviewQueue(*AppState::shared(), github::GitHubRepoCache::shared(), time::now());
    WidgetTimelineReloads::shared().reloadAllTimelines();
}

UpdaterController& UpdaterController::shared()
{
    static UpdaterController* controller = new UpdaterController;
    return *controller;
}

void UpdaterController::start()
{
    CallLog::shared().record(QStringLiteral("UpdaterController.start"));
}

void UpdaterController::checkForUpdates()
{
    CallLog::shared().record(QStringLiteral("UpdaterController.checkForUpdates"));
    qInfo().noquote() << "[Updater] no update feed is configured";
}

} // namespace pellory::placeholder

