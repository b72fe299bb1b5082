#include "integrations/google/drive/GoogleDriveCardModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/drive/DriveStorage.h"
#include "integrations/google/drive/GoogleDriveService.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::google {

GoogleDriveCardModel::GoogleDriveCardModel(QObject* parent)
    : GoogleDriveCardModel(DriveContext::current(), parent)
{
}

GoogleDriveCardModel::GoogleDriveCardModel(DriveContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    GoogleDriveService* drive = m_context.drive;
    for (auto signal : {&GoogleDriveService::recentFilesChanged, &GoogleDriveService::storageQuotaChanged,
                        &GoogleDriveService::isLoadingChanged, &GoogleDriveService::isSyncingChanged,
                        &GoogleDriveService::lastSyncDateChanged, &GoogleDriveService::sampleListsChanged})
        connect(drive, signal, this, &GoogleDriveCardModel::changed);
    if (m_context.auth)
        connect(m_context.auth, &GoogleAuthService::isAuthenticatedChanged, this, &GoogleDriveCardModel::changed);
    if (m_context.workspace)
        connect(m_context.workspace, &GoogleWorkspaceLink::connectedChanged, this, &GoogleDriveCardModel::changed);
}

bool GoogleDriveCardModel::workspaceConnected() const { return m_context.workspace && m_context.workspace->connected(); }

bool GoogleDriveCardModel::isAuthenticated() const { return m_context.auth && m_context.auth->isAuthenticated(); }

bool GoogleDriveCardModel::isLoading() const { return m_context.drive->isLoading(); }

bool GoogleDriveCardModel::isSyncing() const { return m_context.drive->isSyncing(); }

bool GoogleDriveCardModel::showSampleBanner() const
{
    return m_context.drive->isSample(DriveList::recent) || m_context.drive->isSample(DriveList::quota);
}

QVariantList GoogleDriveCardModel::recentRows() const
{
    QVariantList out;
    for (const DriveFile& file : m_context.drive->recentFiles().mid(0, 10)) {
        const QString when =
            time::relativePhrase(file.modifiedTime, time::RelativePresentation::Named, time::RelativeUnits::Wide);
        out.append(QVariantMap{{u"id"_s, file.id},
                               {u"name"_s, file.name},
                               {u"iconName"_s, file.iconName()},
                               {u"iconColor"_s, file.iconColor()},
                               {u"when"_s, when},
                               {u"modifiedLine"_s, u"Modified "_s + when},
                               {u"sizeText"_s, file.size ? file.formattedSize() : QString()}});
    }
    return out;
}

QVariantList GoogleDriveCardModel::recentFour() const { return recentRows().mid(0, 4); }

bool GoogleDriveCardModel::hasUsage() const { return m_context.drive->storageQuota().usage >= 1; }

QString GoogleDriveCardModel::usageLine() const
{
    const auto& quota = m_context.drive->storageQuota();
    return formatBytes(quota.usage) + u" of "_s + (quota.limit ? formatBytes(*quota.limit) : u"Unlimited"_s)
           + u" used"_s;
}

double GoogleDriveCardModel::barFraction() const
{
    const auto& quota = m_context.drive->storageQuota();
    return std::min(storageUsedFraction(quota.limit, quota.usage), 1.0);
}

QString GoogleDriveCardModel::usageColor() const
{
    const auto& quota = m_context.drive->storageQuota();
    return storageUsageColor(quota.limit, quota.usage);
}

QString GoogleDriveCardModel::driveText() const { return formatBytes(m_context.drive->storageQuota().usageInDrive); }

QString GoogleDriveCardModel::trashText() const
{
    const qint64 trash = m_context.drive->storageQuota().usageInTrash;
    return trash >= 1 ? formatBytes(trash) + u" in Trash"_s : QString();
}

QString GoogleDriveCardModel::usedText() const { return formatBytes(m_context.drive->storageQuota().usage); }

QString GoogleDriveCardModel::limitText() const
{
    const auto& limit = m_context.drive->storageQuota().limit;
    return u"/ "_s + (limit ? formatBytes(*limit) : u"Unlimited"_s);
}

double GoogleDriveCardModel::badgeFillWidth() const
{
    const auto& quota = m_context.drive->storageQuota();
    if (!quota.limit || *quota.limit <= 0)
        return 2;
    return std::max(2.0, double(quota.usage) / double(*quota.limit) * 36);
}

bool GoogleDriveCardModel::needsSync() const
{
    const auto& last = m_context.drive->lastSyncDate();
    return !last || last->secsTo(time::now()) > 3600;
}

void GoogleDriveCardModel::widgetShown()
{
    if (workspaceConnected() && isAuthenticated() && needsSync())
        refresh();
}

void GoogleDriveCardModel::recentCardShown()
{
    if (!workspaceConnected() || !isAuthenticated() || !m_context.drive->recentFiles().isEmpty())
        return;
    QPointer<GoogleDriveService> drive = m_context.drive;
    startDetached("drive recent files", [drive]() -> QCoro::Task<> {
        if (drive)
            co_await drive->loadRecentFiles();
    });
}

void GoogleDriveCardModel::refresh()
{
    QPointer<GoogleDriveService> drive = m_context.drive;
    startDetached("drive sync", [drive]() -> QCoro::Task<> {
        if (drive)
            co_await drive->syncAll();
    });
}

std::optional<QUrl> GoogleDriveCardModel::linkOf(const QString& id) const
{
    for (const DriveFile& file : m_context.drive->recentFiles()) {
        if (file.id != id)
            continue;
        if (!file.webViewLink)
            return std::nullopt;
        const QUrl url(*file.webViewLink, QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            return url;
        return std::nullopt;
    }
    return std::nullopt;
}

void GoogleDriveCardModel::openLink(const QString& id)
{
    if (const auto url = linkOf(id))
        m_context.openUrl(*url);
}

void GoogleDriveCardModel::openRecent(const QString& id)
{
    if (const auto url = linkOf(id))
        m_context.openUrl(*url);
    else
        openDriveSection();
}

void GoogleDriveCardModel::openDriveSection() { m_context.showDriveSection(); }

} // namespace pellory::google
