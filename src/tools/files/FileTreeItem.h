#pragma once

#include "core/json/Json.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace pellory::files {

// One entry of a folder listing, as the file data sources hand it out.
struct FileTreeItem {
    QString name;
    QString path; // relative to the source's root, "/"-separated
    QString sha;  // empty when the source keeps no revisions
    std::optional<qint64> size;
    QString type; // "dir" marks a folder; any other word a file

    // Exactly "dir", letter case included.
    [[nodiscard]] bool isDirectory() const { return type == QLatin1String("dir"); }

    [[nodiscard]] static FileTreeItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;

    friend bool operator==(const FileTreeItem&, const FileTreeItem&) = default;
};

} // namespace pellory::files
