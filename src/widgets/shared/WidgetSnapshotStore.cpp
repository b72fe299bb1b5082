#include "widgets/shared/WidgetSnapshotStore.h"

#include "core/AppInfo.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

#include <mutex>

namespace pellory::widgets {

namespace {

Q_LOGGING_CATEGORY(lcSnapshots, "pellory.widgets.snapshots")

// Kept short: a writer on the other side holds the lock for one file write.
constexpr int lockWaitMs = 500;

std::mutex g_mutex;
// Writers of this process take turns here, so the file lock below is only
// ever contended by another process.
std::mutex g_writeMutex;
QString g_suiteFilePath;
WidgetSnapshotStore::TimelineReload g_reload;

// The suite's file when its folder exists or can be made and the file, if
// there, can be read (and written, for a write); else the app's own file.
QString storeFile(bool forWrite)
{
    const QString suite = WidgetSnapshotStore::suiteFilePath();
    const QFileInfo info(suite);
    bool usable = QDir().mkpath(info.absolutePath());
    if (usable && info.exists())
        usable = info.isFile() && info.isReadable() && (!forWrite || info.isWritable());
    return usable ? suite : Settings::appFilePath();
}

} // namespace

void WidgetSnapshotStore::writeBytes(const QByteArray& bytes, const QString& key, const std::optional<QString>& kind)
{
    const QString file = storeFile(true);
    {
        const std::lock_guard turn(g_writeMutex);
        // QSettings locks "<file>.lock" itself while it writes; this lock spans
        // a whole replacement, so a reader-writer on the other side (the
        // widget host's own rewrites) never interleaves with ours.
        QLockFile lock(file + QStringLiteral(".write-lock"));
        if (!lock.tryLock(lockWaitMs)) {
            qCWarning(lcSnapshots) << "Snapshot" << key << "not stored: the suite stays locked," << lock.error();
            return;
        }
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(key, bytes);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            qCWarning(lcSnapshots) << "Snapshot" << key << "not stored in" << file;
            return;
        }
    }
    if (!kind)
        return;
    TimelineReload reload;
    {
        const std::lock_guard guard(g_mutex);
        reload = g_reload;
    }
    if (reload)
        reload(*kind);
}

std::optional<QByteArray> WidgetSnapshotStore::readBytes(const QString& key)
{
    const QSettings settings(storeFile(false), QSettings::IniFormat);
    const QVariant value = settings.value(key);
    // Only data counts; a text someone else put there is not a snapshot.
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

QString WidgetSnapshotStore::suiteName()
{
    return QStringLiteral("group.app.pellory.Pellory.PelloryWidgets");
}

QString WidgetSnapshotStore::suiteFilePath()
{
    {
        const std::lock_guard guard(g_mutex);
        if (!g_suiteFilePath.isEmpty())
            return g_suiteFilePath;
    }
    const QString fromEnvironment = qEnvironmentVariable("PELLORY_WIDGET_SUITE_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + appinfo::applicationName() + QLatin1Char('/') + suiteName() + QStringLiteral(".ini");
}

void WidgetSnapshotStore::setSuiteFilePath(const QString& filePath)
{
    const std::lock_guard guard(g_mutex);
    g_suiteFilePath = filePath;
}

void WidgetSnapshotStore::setTimelineReload(TimelineReload reload)
{
    const std::lock_guard guard(g_mutex);
    g_reload = std::move(reload);
}

} // namespace pellory::widgets
