#include "integrations/google/drive/GoogleDriveStorageModel.h"

#include "core/async/TaskHandle.h"
#include "integrations/google/drive/DriveStorage.h"
#include "integrations/google/drive/GoogleDriveService.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {
constexpr QStringView kStoragePlansUrl = u"https://one.google.com/";
}

GoogleDriveStorageModel::GoogleDriveStorageModel(QObject* parent)
    : GoogleDriveStorageModel(DriveContext::current(), parent)
{
}

GoogleDriveStorageModel::GoogleDriveStorageModel(DriveContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    GoogleDriveService* drive = m_context.drive;
    for (auto signal : {&GoogleDriveService::storageQuotaChanged, &GoogleDriveService::myDriveFilesChanged,
                        &GoogleDriveService::isEmptyingTrashChanged})
        connect(drive, signal, this, &GoogleDriveStorageModel::changed);
}

QString GoogleDriveStorageModel::usageText() const { return formatBytes(m_context.drive->storageQuota().usage); }

QString GoogleDriveStorageModel::limitLine() const
{
    const auto& limit = m_context.drive->storageQuota().limit;
    return u"of "_s + (limit ? formatBytes(*limit) : u"Unlimited"_s) + u" used"_s;
}

double GoogleDriveStorageModel::fraction() const
{
    const auto& quota = m_context.drive->storageQuota();
    return storageUsedFraction(quota.limit, quota.usage);
}

QString GoogleDriveStorageModel::usageColor() const
{
    const auto& quota = m_context.drive->storageQuota();
    return storageUsageColor(quota.limit, quota.usage);
}

QString GoogleDriveStorageModel::percentText() const { return storagePercentText(fraction()) + u" used"_s; }

QString GoogleDriveStorageModel::freeText() const
{
    const auto& quota = m_context.drive->storageQuota();
    return formatBytes(quota.limit.value_or(0) - quota.usage) + u" free"_s;
}

QString GoogleDriveStorageModel::driveText() const { return formatBytes(m_context.drive->storageQuota().usageInDrive); }

QString GoogleDriveStorageModel::trashText() const { return formatBytes(m_context.drive->storageQuota().usageInTrash); }

QVariantList GoogleDriveStorageModel::breakdown() const
{
    const QList<DriveBreakdownEntry> entries = fileTypeBreakdown(m_context.drive->myDriveFiles());
    qint64 total = 0;
    for (const DriveBreakdownEntry& entry : entries)
        total += entry.bytes;
    if (total < 2)
        total = 1;
    QVariantList out;
    for (const DriveBreakdownEntry& entry : entries) {
        const double share = double(entry.bytes) / double(total);
        out.append(QVariantMap{{u"label"_s, entry.label},
                               {u"color"_s, entry.color},
                               {u"bytesText"_s, formatBytes(entry.bytes)},
                               {u"percentText"_s, storagePercentText(share)},
                               {u"share"_s, share}});
    }
    return out;
}

bool GoogleDriveStorageModel::isEmptyingTrash() const { return m_context.drive->isEmptyingTrash(); }

void GoogleDriveStorageModel::emptyBin()
{
    QPointer<GoogleDriveService> drive = m_context.drive;
    startDetached("drive empty bin", [drive]() -> QCoro::Task<> {
        if (drive)
            co_await drive->emptyTrash();
    });
}

void GoogleDriveStorageModel::openUpgradePage() { m_context.openUrl(QUrl(kStoragePlansUrl.toString())); }

} // namespace pellory::google
