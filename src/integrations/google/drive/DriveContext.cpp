#include "integrations/google/drive/DriveContext.h"

#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/drive/GoogleDriveService.h"
#include "state/AppState.h"
#include "ui/design/UrlOpener.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>

namespace pellory::google {

namespace {
std::optional<DriveContext>& chosen()
{
    static std::optional<DriveContext> context;
    return context;
}
} // namespace

DriveContext DriveContext::current()
{
    DriveContext context = chosen().value_or(DriveContext{});
    if (!context.drive)
        context.drive = &GoogleDriveService::shared();
    if (!context.auth)
        context.auth = &GoogleAuthService::shared();
    if (!context.workspace)
        context.workspace = GoogleWorkspaceLink::app();
    if (!context.signIn) {
        GoogleAuthService* auth = context.auth;
        context.signIn = [auth]() { return auth->authenticate({QStringLiteral("drive")}); };
    }
    if (!context.openUrl)
        context.openUrl = [](const QUrl& url) { UrlOpener::shared().open(url); };
    if (!context.copyText)
        context.copyText = [](const QString& text) {
            if (QClipboard* clipboard = QGuiApplication::clipboard()) {
                clipboard->clear();
                clipboard->setText(text);
            }
        };
    if (!context.showDriveSection)
        context.showDriveSection = [] {
            if (AppState* state = AppState::shared())
                state->selectSection(QStringLiteral("googleDrive"));
        };
    return context;
}

void DriveContext::use(DriveContext context) { chosen() = std::move(context); }

void DriveContext::reset() { chosen().reset(); }

} // namespace pellory::google
