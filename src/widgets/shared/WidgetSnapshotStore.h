#pragma once

// The one place the app hands data to the widgets: each widget's record as
// JSON bytes under its key in the shared suite, a second INI file in a
// folder the app and the widget host both reach. Nothing else is stored.
//
//   WidgetSnapshotStore::write(snapshot, SnapshotKey::pelloryOverview);
//   auto read = WidgetSnapshotStore::read<PelloryOverviewSnapshot>(SnapshotKey::pelloryOverview);
//
// Both operations may run on any thread and keep no state: every read opens
// the file afresh, every write replaces one value under a lock file.

#include "widgets/shared/SnapshotCodec.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace pellory::widgets {

class WidgetSnapshotStore {
public:
    WidgetSnapshotStore() = delete;

    // Stores the record's JSON under `key`, replacing what was there, then
    // asks for the timelines of `kind` to reload. A record that cannot be
    // encoded stores nothing and reloads nothing; the caller is never told.
    template <SnapshotRecord T>
    static void write(const T& record, const QString& key, const std::optional<QString>& kind = std::nullopt)
    {
        if (const std::optional<QByteArray> bytes = encodeSnapshot(record))
            writeBytes(*bytes, key, kind);
    }

    // The record under `key`; no value when nothing is stored there or the
    // bytes do not decode into T.
    template <SnapshotRecord T>
    [[nodiscard]] static std::optional<T> read(const QString& key)
    {
        const std::optional<QByteArray> bytes = readBytes(key);
        if (!bytes)
            return std::nullopt;
        return decodeSnapshot<T>(*bytes);
    }

    // The bytes themselves, stored and returned exactly as given.
    static void writeBytes(const QByteArray& bytes, const QString& key, const std::optional<QString>& kind = std::nullopt);
    [[nodiscard]] static std::optional<QByteArray> readBytes(const QString& key);

    // The shared suite: "group." and the widget host's identifier.
    [[nodiscard]] static QString suiteName();
    // Its file: the path set here, else $PELLORY_WIDGET_SUITE_FILE, else
    // <suiteName>.ini in the Pellory folder of the user's config folder.
    // When its folder cannot be made, or the file cannot be read, both
    // operations use the app's own settings file instead.
    [[nodiscard]] static QString suiteFilePath();
    // Empty: back to the default.
    static void setSuiteFilePath(const QString& filePath);

    // Called with the kind a write names, once the bytes are stored. Until the
    // widget host is told, nothing listens.
    using TimelineReload = std::function<void(const QString& kind)>;
    static void setTimelineReload(TimelineReload reload);
};

} // namespace pellory::widgets
