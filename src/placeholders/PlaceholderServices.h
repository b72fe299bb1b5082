#pragma once

// Stand-ins for services that other areas own and have not built yet. Each
// keeps the operation the app calls, does the least that keeps the app honest
// (nothing pretends to succeed at work it did not do), and counts its calls so
// tests can see the app drive it. Their owners replace the wiring in
// AppStartupEnvironment and the app object.

#include "platform/notifications/NotificationCenter.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace pellory::placeholder {

// Counts calls by name.
class CallLog {
public:
    static CallLog& shared();
    void record(const QString& call);
    [[nodiscard]] int count(const QString& call) const { return m_counts.value(call); }
    [[nodiscard]] const QStringList& calls() const { return m_calls; }
    void clear();

private:
    QHash<QString, int> m_counts;
    QStringList m_calls;
};

// Engine-event listeners of other areas: each starts once per process.
class EngineListeners {
public:
    static EngineListeners& shared();
    void start(const QString& service); // "ApprovalNotificationService", ...
    [[nodiscard]] bool isStarted(const QString& service) const { return m_started.contains(service); }

private:
    QSet<QString> m_started;
};

// Integration checks of other areas.
class ConnectionChecks {
public:
    static QCoro::Task<> verifyAllConnections();
};

// The widget host's reloads, until there is a host to tell: each request is
// remembered in order. Installed as the snapshot store's reload hook when
// the coordinator below is first used.
class WidgetTimelineReloads {
public:
    static WidgetTimelineReloads& shared();
    // Routes the store's per-kind reloads here.
    void install();
    void reloadTimelines(const QString& kind);
    void reloadAllTimelines();
    // The kinds asked for, in order, and how often every widget was.
    [[nodiscard]] const QStringList& kinds() const { return m_kinds; }
    [[nodiscard]] int allReloads() const { return m_allReloads; }
    void clear();

private:
    QStringList m_kinds;
    int m_allReloads = 0;
};

// The widget snapshot publisher's refresh: of its builders only the agent
// pulse exists yet; the rest arrive with their records.
class WidgetRefreshCoordinator {
public:
    static WidgetRefreshCoordinator& shared();
    // Publishes the agent pulse, then asks for every widget to reload.
    void refreshAll();
};

// The software-update framework.
class UpdaterController : public QObject {
    Q_OBJECT
public:
    static UpdaterController& shared();
    void start();
    Q_INVOKABLE void checkForUpdates();
};

} // namespace pellory::placeholder

