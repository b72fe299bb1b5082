#pragma once

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace pellory {

class StartupCoordinator;
class StartupEnvironment;

// Brings the app from launch to a working state behind the splash: each step
// logs a line and a progress fraction to the coordinator. A failing engine
// does not stop it; it always reaches "Ready".
class StartupSequence {
public:
    // The analytics account's identifier (a setting of the build).
    static constexpr const char* analyticsAppId = "5A0C3F2E-7B14-4D8E-9C61-2F7E8B3D1A90";

    StartupSequence(StartupCoordinator* coordinator, StartupEnvironment& environment);

    // Runs every step; never throws.
    QCoro::Task<> run();

private:
    QPointer<StartupCoordinator> m_coordinator;
    StartupEnvironment& m_environment;
};

} // namespace pellory
