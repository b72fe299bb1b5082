#pragma once

// What the Drive screen lets the user choose: the section, list or grid, the
// sort key and the type filter; each with its raw text and order of cases.

#include "integrations/google/drive/DriveRecords.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace pellory::google {

enum class DriveSection { myDrive, sharedWithMe, recent, starred, sharedDrives, computers, bin, storage, activity };
enum class DriveViewMode { list, grid };
enum class DriveSortKey { name, modified, size };
enum class DriveFileTypeFilter { all, folders, docs, sheets, slides, pdfs, images, videos };

inline constexpr std::array kDriveSections{DriveSection::myDrive,  DriveSection::sharedWithMe, DriveSection::recent,
                                           DriveSection::starred,  DriveSection::sharedDrives, DriveSection::computers,
                                           DriveSection::bin,      DriveSection::storage,      DriveSection::activity};
inline constexpr std::array kDriveSortKeys{DriveSortKey::name, DriveSortKey::modified, DriveSortKey::size};
inline constexpr std::array kDriveFileTypeFilters{DriveFileTypeFilter::all,    DriveFileTypeFilter::folders,
                                                  DriveFileTypeFilter::docs,   DriveFileTypeFilter::sheets,
                                                  DriveFileTypeFilter::slides, DriveFileTypeFilter::pdfs,
                                                  DriveFileTypeFilter::images, DriveFileTypeFilter::videos};

// Raw values, which are also the shown titles; the reverse is exact, case included.
[[nodiscard]] QString rawValue(DriveSection section);
[[nodiscard]] QString rawValue(DriveViewMode mode);
[[nodiscard]] QString rawValue(DriveSortKey key);
[[nodiscard]] QString rawValue(DriveFileTypeFilter filter);
[[nodiscard]] std::optional<DriveSection> driveSectionFromRaw(QStringView raw);
[[nodiscard]] std::optional<DriveViewMode> driveViewModeFromRaw(QStringView raw);
[[nodiscard]] std::optional<DriveSortKey> driveSortKeyFromRaw(QStringView raw);
[[nodiscard]] std::optional<DriveFileTypeFilter> driveFileTypeFilterFromRaw(QStringView raw);

[[nodiscard]] QString sectionIcon(DriveSection section);
// A design token, "secondary" or an sRGB text.
[[nodiscard]] QString sectionAccentColor(DriveSection section);
[[nodiscard]] QString viewModeIcon(DriveViewMode mode);

// The filter's MIME value; a value ending in "/" matches as a prefix. None for all.
[[nodiscard]] std::optional<QString> mimeTypeOf(DriveFileTypeFilter filter);
[[nodiscard]] bool matches(DriveFileTypeFilter filter, const DriveFile& file);

// Stable: names without case in the user's language A to Z, newest first,
// largest first (no size counts as 0).
void sortDriveFiles(QList<DriveFile>& files, DriveSortKey key);

} // namespace pellory::google
