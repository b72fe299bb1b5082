#pragma once

// What the Drive screen and cards read and where their actions go: the Drive
// client, the Google sign-in, whether Google Workspace is connected, and the
// desktop (browser, clipboard, the main window's Drive section). The app's
// shared objects unless a test or a screenshot puts its own in place.

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

namespace pellory::google {

class GoogleAuthService;
class GoogleDriveService;
class GoogleWorkspaceLink;

struct DriveContext {
    GoogleDriveService* drive = nullptr;
    GoogleAuthService* auth = nullptr;
    GoogleWorkspaceLink* workspace = nullptr;
    // The Drive sign-in; the shared sign-in with {"drive"} unless replaced.
    std::function<QCoro::Task<>()> signIn;
    std::function<void(const QUrl&)> openUrl;
    std::function<void(const QString&)> copyText;
    std::function<void()> showDriveSection;

    [[nodiscard]] static DriveContext current();
    // Replaces it until reset() (tests and screenshots); members left empty stay the app's.
    static void use(DriveContext context);
    static void reset();
};

// Pages outside the app that the empty panes point to.
inline constexpr QStringView kDriveForDesktopUrl = u"https://www.google.com/drive/download/";
inline constexpr QStringView kSharedDrivesHelpUrl = u"https://support.google.com/a/users/answer/9310351";

} // namespace pellory::google
