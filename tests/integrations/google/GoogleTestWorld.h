#pragma once

// What the Google tests share: a pinned time zone, locale and clock, the
// in-memory secret store, the loopback web service and Google API, and the
// services wired to them.

#include "core/time/Clock.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/GoogleMeetService.h"
#include "platform/auth/CallbackRouter.h"
#include "platform/timing/SleepClock.h"
#include "support/FakeGoogle.h"

#include <QLocale>
#include <QTimeZone>

#include <ctime>
#include <memory>

namespace pellory::test {

// The process time zone (and the locale) for the scope's lifetime.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
        : m_previous(qgetenv("TZ"))
        , m_locale(QLocale())
    {
        qputenv("TZ", zone);
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~ZoneScope()
    {
        if (m_previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_previous);
        tzset();
        QLocale::setDefault(m_locale);
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    QByteArray m_previous;
    QLocale m_locale;
};

inline const QString kKeychainService = QStringLiteral("app.pellory.Pellory");

struct GoogleWorld {
    explicit GoogleWorld(const char* zone = "Europe/Berlin",
                         QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC))
        : zoneScope(zone)
        , clock(now)
        , pinned(clock)
    {
    }

    // A sign-in service over this world's store and web service.
    std::unique_ptr<google::GoogleAuthService> makeAuth()
    {
        google::GoogleAuthService::Dependencies deps;
        deps.keychain = &keychain;
        deps.baseUrl = web.baseUrl();
        deps.browser = {.opener = opener, .clock = &sleepClock, .router = &router};
        deps.driveSync = driveSync;
        deps.calendarRefresh = calendarRefresh;
        deps.gmailRefresh = gmailRefresh;
        return std::make_unique<google::GoogleAuthService>(std::move(deps));
    }

    std::unique_ptr<google::GoogleCalendarService> makeCalendar(std::function<QCoro::Task<QString>()> token = {})
    {
        google::GoogleCalendarService::Dependencies deps;
        deps.accessToken = token ? token : [this]() -> QCoro::Task<QString> { co_return QString(accessToken); };
        deps.reportFailure = [this](int status, const QString& message) { reports.append({status, message}); };
        deps.baseUrl = api.baseUrl();
        return std::make_unique<google::GoogleCalendarService>(std::move(deps));
    }

    std::unique_ptr<google::GoogleMeetService> makeMeet()
    {
        google::GoogleMeetService::Dependencies deps;
        deps.accessToken = [this]() -> QCoro::Task<QString> { co_return QString(accessToken); };
        deps.reportFailure = [this](int status, const QString& message) { reports.append({status, message}); };
        deps.baseUrl = api.baseUrl();
        return std::make_unique<google::GoogleMeetService>(std::move(deps));
    }

    [[nodiscard]] std::optional<QByteArray> item(QLatin1StringView key) const
    {
        return store->item(kKeychainService, QString(key));
    }
    void put(QLatin1StringView key, const QByteArray& value) { store->put(kKeychainService, QString(key), value); }

    ZoneScope zoneScope;
    time::ManualClock clock;
    time::ClockOverride pinned;
    timing::ManualSleepClock sleepClock;
    auth::CallbackRouter router;
    std::function<bool(const QUrl&)> opener = [](const QUrl&) { return true; };
    std::function<QCoro::Task<>()> driveSync;
    std::function<QCoro::Task<>()> calendarRefresh;
    std::function<QCoro::Task<>()> gmailRefresh;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain{{.store = store, .serviceName = kKeychainService, .log = [](const QString&) {}}};
    QList<std::pair<int, QString>> reports; // failed statuses as reported
    QString accessToken = QStringLiteral("ya29.good");
    FakeGoogleWeb web;
    FakeGoogleApi api;
};

} // namespace pellory::test
