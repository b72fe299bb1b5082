#pragma once

// The small pure pieces the vault views share: folder icons and colours by
// their two-digit prefix, folders by note count, the rows' texts.

#include "engine/protocol/VaultNoteRecords.h"
#include "engine/protocol/VaultRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

namespace pellory::vault::rows {

// The hub's folder tiles: icon and colour role ("primary", "success",
// "purple", "warning", "danger" or "secondary") by a name's prefix.
[[nodiscard]] QString folderIcon(const QString& name);
[[nodiscard]] QString folderColor(const QString& name);
// The note browser's folder rows, by the last component of a folder path.
[[nodiscard]] QString browserFolderIcon(const QString& path);
// Largest count first; equal counts keep their order.
[[nodiscard]] QList<std::pair<QString, qint64>> sortedByCount(QList<std::pair<QString, qint64>> folders);
// The first piece of a note path when it has at least two, else "/".
[[nodiscard]] QString topFolder(const QString& path);
// A note path without its file name; a root note gives its own path.
[[nodiscard]] QString noteFolderPath(const QString& path);
// Seconds since 1970 as the locale's abbreviated relative phrase.
[[nodiscard]] QString relativeTimeText(qint64 secondsSinceEpoch);

// A recent note of the overview: title (the path when there is none), folder, first three tags, time.
[[nodiscard]] QVariantMap overviewNoteRow(const engine::NoteEntry& note);
// A note of the note browser: display title, folder path, first five tags, time.
[[nodiscard]] QVariantMap browserNoteRow(const engine::NoteEntry& note);
// A search hit: title, percentage text, excerpt, path.
[[nodiscard]] QVariantMap searchResultRow(const engine::VaultSearchResult& result);

// How many edges point at each node id.
[[nodiscard]] QHash<QString, int> incomingLinkCounts(const QList<engine::VaultGraphEdge>& edges);
// 4 points for no incoming link, one more per link, at most 12.
[[nodiscard]] double nodeRadius(int incomingLinks);
// The colour role of a graph node ("warning", "green", "primary", "purple", "secondary").
[[nodiscard]] QString nodeColor(const engine::VaultGraphNode& node);

} // namespace pellory::vault::rows
