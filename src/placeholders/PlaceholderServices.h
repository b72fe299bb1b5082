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

// The morning brief (focus area): listening and a brief generated once a day.
class MorningBriefService {
public:
    static MorningBriefService& shared();
    void startListening();
    [[nodiscard]] bool isStale() const { return m_generatedOn != QDate::currentDate(); }
    QCoro::Task<> generate();

private:
    bool m_listening = false;
    QDate m_generatedOn;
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

// The notification operations of the focus and weekly-report areas: scheduled
// requests on the notification centre and the profile's filter.
class NotificationScheduling {
public:
    static NotificationScheduling& shared();

    [[nodiscard]] bool morningBriefingEnabled() const { return true; }
    [[nodiscard]] bool weeklyReportEnabled() const { return true; }
    // Replaces the daily 09:00 briefing request (added only when granted and enabled).
    void scheduleMorningBriefing(bool granted, notifications::NotificationCenter* center, const QString& identifier,
                                 bool enabled);
    // Replaces the Sunday 20:00 weekly report request.
    void scheduleWeeklyReport(bool granted, notifications::NotificationCenter* center, const QString& identifier,
                              bool enabled);
    void enqueueBatched(notifications::NotificationCenter* center, const QString& title, const QString& body);
};

// Integration checks of other areas.
class ConnectionChecks {
public:
    static QCoro::Task<> verifyAllConnections();
    static QCoro::Task<> connectVercelIfNeeded();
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

// The focus timer's model as far as the ambient sound picker uses it.
class FocusModeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedSound READ selectedSound WRITE setSelectedSound NOTIFY selectedSoundChanged)
    Q_PROPERTY(double ambientVolume READ ambientVolume WRITE setAmbientVolume NOTIFY ambientVolumeChanged)
    Q_PROPERTY(QString playingSound READ playingSound NOTIFY playingSoundChanged)
public:
    using QObject::QObject;
    [[nodiscard]] QString selectedSound() const { return m_selectedSound; }
    void setSelectedSound(const QString& sound);
    [[nodiscard]] double ambientVolume() const { return m_ambientVolume; }
    void setAmbientVolume(double volume);
    [[nodiscard]] QString playingSound() const { return m_playingSound; }
    Q_INVOKABLE void startAmbientSound(const QString& sound);
    Q_INVOKABLE void stopAmbientSound();
    [[nodiscard]] int starts() const { return m_starts; }
    [[nodiscard]] int stops() const { return m_stops; }

signals:
    void selectedSoundChanged();
    void ambientVolumeChanged();
    void playingSoundChanged();

private:
    QString m_selectedSound = QStringLiteral("off");
    float m_ambientVolume = 0.5f;
    QString m_playingSound;
    int m_starts = 0;
    int m_stops = 0;
};

} // namespace pellory::placeholder

