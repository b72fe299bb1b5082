#pragma once

// What the calendar screens and cards read: the Calendar, Meet and sign-in
// services, whether Google Workspace is connected in the integrations
// registry, and how to go to the integrations hub. The app's shared objects
// unless a test or a screenshot puts its own in place.

#include <QObject>

#include <functional>

namespace pellory::google {

class GoogleAuthService;
class GoogleCalendarService;
class GoogleMeetService;

// Whether a Google Workspace connection exists in the registry, as a property.
class GoogleWorkspaceLink final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
public:
    using QObject::QObject;
    // Follows the app's integrations registry.
    [[nodiscard]] static GoogleWorkspaceLink* app();
    [[nodiscard]] bool connected() const { return m_connected; }
    void setConnected(bool connected);
signals:
    void connectedChanged();

private:
    bool m_connected = false;
};

struct CalendarContext {
    GoogleCalendarService* calendar = nullptr;
    GoogleAuthService* auth = nullptr;
    GoogleMeetService* meet = nullptr;
    GoogleWorkspaceLink* workspace = nullptr;
    std::function<void()> openIntegrationsHub;

    // The context new view models take.
    [[nodiscard]] static CalendarContext current();
    // Replaces it until reset() (tests and screenshots); members left null stay the app's.
    static void use(CalendarContext context);
    static void reset();
};

} // namespace pellory::google
