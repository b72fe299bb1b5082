#pragma once

// The fixed sample sets the Drive client stores when a load cannot get real
// data: a small fictional Drive whose activity points at its own files. Each
// set is built anew from the clock on every call.

#include "integrations/google/drive/DriveRecords.h"

#include <QList>
#include <QString>

namespace pellory::google {

[[nodiscard]] QList<DriveFile> sampleMyDriveFiles();
[[nodiscard]] QList<DriveFile> sampleSharedWithMeFiles();
// The My Drive files that are not folders, then the shared files, newest first.
[[nodiscard]] QList<DriveFile> sampleRecentFiles();
[[nodiscard]] QList<DriveFile> sampleStarredFiles();
// Four entries; "folder1" has its own, every other folder the generic four.
[[nodiscard]] QList<DriveFile> sampleFolderFiles(const QString& folderId);
[[nodiscard]] DriveFile sampleFile(qint64 index, const QString& name, const QString& kind, const QString& parentId);
[[nodiscard]] QList<DriveSharedDrive> sampleSharedDrives();
[[nodiscard]] DriveStorageQuota sampleStorageQuota();
[[nodiscard]] QList<DriveActivityItem> sampleActivity();

} // namespace pellory::google
