#include "dashboard/DriveActivityModel.h"

#include "state/AppState.h"
#include "integrations/google/GoogleAuthService.h"
#include "core/async/TaskHandle.h"
#include "core/time/RelativeTime.h"
#include "ui/design/UrlOpener.h"

namespace pellory::dashboard {

namespace {

// The moment in `zone`; the system zone goes through the C library, which
// is several times faster than a time-zone lookup.
QDateTime inZone(const QDateTime& moment, const QTimeZone& zone, bool systemZone)
{
    return systemZone ? moment.toLocalTime() : moment.toTimeZone(zone);
}

// Whole days between two moments already in the same zone.
qint64 wholeLocalDays(const QDateTime& a, const QDateTime& b)
{
    qint64 days = a.date().daysTo(b.date());
    // Only complete days count: 23:00 yesterday to 01:00 today is 0.
    if (days > 0 && b.time() < a.time())
        --days;
    else if (days < 0 && b.time() > a.time())
        ++days;
    return days;
}

} // namespace

std::optional<qint64> wholeDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone)
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return wholeLocalDays(from.toTimeZone(zone), to.toTimeZone(zone));
}

DriveFileGroups groupDriveFiles(const QList<DriveFile>& files, const QDateTime& now, const QTimeZone& zone)
{
    DriveFileGroups groups;
    const bool systemZone = zone == QTimeZone::systemTimeZone();
    const QDateTime localNow = inZone(now, zone, systemZone);
    const QDate today = localNow.date();
    for (const DriveFile& file : files) {
        DriveFileGroup group{file.id,        file.name,         file.iconName(), file.iconColor(),
                             file.typeLabel(), file.modifiedTime, file.webViewLink};
        if (!file.modifiedTime.isValid()) {
            groups.thisWeek.append(std::move(group)); // a day count that cannot be had
            continue;
        }
        const QDateTime local = inZone(file.modifiedTime, zone, systemZone);
        if (local.date() == today)
            groups.today.append(std::move(group));
        else if (wholeLocalDays(local, localNow) < 8)
            groups.thisWeek.append(std::move(group));
        else
            groups.earlier.append(std::move(group));
    }
    return groups;
}

bool driveNeedsRefresh(const std::optional<QDateTime>& lastSyncDate, const QDateTime& now)
{
    if (!lastSyncDate)
        return true;
    return lastSyncDate->msecsTo(now) > 3600 * 1000;
}

DriveActivityModel::DriveActivityModel(QObject* parent)
    : DriveActivityModel(DashboardServices::current(), parent)
{
}

DriveActivityModel::DriveActivityModel(DashboardServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    if (GoogleDriveService* drive = m_services.drive) {
        connect(drive, &GoogleDriveService::recentFilesChanged, this, &DriveActivityModel::changed);
        connect(drive, &GoogleDriveService::isLoadingChanged, this, &DriveActivityModel::changed);
        connect(drive, &GoogleDriveService::lastSyncDateChanged, this, &DriveActivityModel::changed);
        connect(drive, &GoogleDriveService::sampleListsChanged, this, &DriveActivityModel::changed);
    }
    if (m_services.integrations)
        connect(m_services.integrations, &IntegrationConnections::connectionsChanged, this, &DriveActivityModel::changed);
    if (m_services.googleAuth)
        connect(m_services.googleAuth, &google::GoogleAuthService::isAuthenticatedChanged, this, &DriveActivityModel::changed);
}

bool DriveActivityModel::isDriveConnected() const
{
    return m_services.integrations && m_services.integrations->isConnected(QStringLiteral("googleWorkspace"))
        && m_services.googleAuth && m_services.googleAuth->isAuthenticated();
}

bool DriveActivityModel::needsRefresh() const
{
    return m_services.drive && driveNeedsRefresh(m_services.drive->lastSyncDate(), now());
}

bool DriveActivityModel::isLoading() const
{
    return m_services.drive && m_services.drive->isLoading();
}

QString DriveActivityModel::contentState() const
{
    if (!isDriveConnected())
        return QStringLiteral("notConnected");
    const bool empty = !m_services.drive || m_services.drive->recentFiles().isEmpty();
    if (empty && isLoading())
        return QStringLiteral("loading");
    if (!errorMessage().isEmpty())
        return QStringLiteral("error");
    if (empty)
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

QString DriveActivityModel::errorMessage() const
{
    // A failed load leaves the labelled sample set, which the card does not list.
    if (m_services.drive && m_services.drive->isSample(google::DriveList::recent))
        return QStringLiteral("Sample data — Drive could not be loaded");
    return QString();
}

QVariantList DriveActivityModel::sections() const
{
    if (!m_services.drive)
        return {};
    const QDateTime current = now();
    const DriveFileGroups groups = groupDriveFiles(m_services.drive->recentFiles(), current);
    auto section = [&](const QString& title, const QList<DriveFileGroup>& list, qsizetype limit) {
        QVariantList rows;
        for (qsizetype i = 0; i < list.size() && i < limit; ++i) {
            const DriveFileGroup& group = list[i];
            rows.append(QVariantMap{{QStringLiteral("id"), group.id},
                                    {QStringLiteral("name"), group.name},
                                    {QStringLiteral("icon"), group.icon},
                                    {QStringLiteral("iconColor"), group.iconColor},
                                    {QStringLiteral("typeLabel"), group.typeLabel},
                                    {QStringLiteral("modifiedText"),
                                     QStringLiteral("Modified ") + time::relativePhrase(group.modifiedTime, time::RelativePresentation::Named,
                                                                               time::RelativeUnits::Wide, current)},
                                    {QStringLiteral("hasLink"), group.webViewLink.has_value()}});
        }
        return QVariantMap{{QStringLiteral("title"), title.toUpper()},
                           {QStringLiteral("rows"), rows},
                           {QStringLiteral("showViewAll"), list.size() > limit}};
    };
    QVariantList result;
    if (!groups.today.isEmpty())
        result.append(section(QStringLiteral("Today"), groups.today, groups.today.size()));
    if (!groups.thisWeek.isEmpty())
        result.append(section(QStringLiteral("This Week"), groups.thisWeek, groups.thisWeek.size()));
    if (!groups.earlier.isEmpty())
        result.append(section(QStringLiteral("Earlier"), groups.earlier, earlierLimit));
    return result;
}

void DriveActivityModel::cardShown()
{
    if (!m_services.drive || !isDriveConnected() || !needsRefresh())
        return;
    QPointer<GoogleDriveService> drive(m_services.drive);
    startDetached("drive-activity", [drive]() -> QCoro::Task<> {
        if (drive)
            co_await drive->loadRecentFiles();
    });
}

void DriveActivityModel::refreshNow()
{
    if (!m_services.drive)
        return;
    QPointer<GoogleDriveService> drive(m_services.drive);
    startDetached("drive-refresh", [drive]() -> QCoro::Task<> {
        if (drive)
            co_await drive->loadRecentFiles();
    });
}

std::optional<DriveFile> DriveActivityModel::fileById(const QString& id) const
{
    if (!m_services.drive)
        return std::nullopt;
    for (const DriveFile& file : m_services.drive->recentFiles())
        if (file.id == id)
            return file;
    return std::nullopt;
}

void DriveActivityModel::openFile(const QString& fileId)
{
    const std::optional<DriveFile> file = fileById(fileId);
    if (!file || !file->webViewLink)
        return;
    const QUrl url(*file->webViewLink, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return;
    UrlOpener::shared().open(url);
}

void DriveActivityModel::openDriveSection()
{
    if (m_services.appState)
        m_services.appState->setSelectedSection(AppSection::googleDrive);
}

} // namespace pellory::dashboard
