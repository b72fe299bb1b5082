#include "tools/files/FileTreeItem.h"

namespace pellory::files {

FileTreeItem FileTreeItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return FileTreeItem{
        o.required<QString>(QLatin1StringView("name")),
        o.required<QString>(QLatin1StringView("path")),
        o.required<QString>(QLatin1StringView("sha")),
        o.optional<qint64>(QLatin1StringView("size")),
        o.required<QString>(QLatin1StringView("type")),
    };
}

QJsonObject FileTreeItem::toJson() const
{
    json::ObjectWriter w;
    w.put(QLatin1StringView("name"), name)
        .put(QLatin1StringView("path"), path)
        .put(QLatin1StringView("sha"), sha)
        .put(QLatin1StringView("size"), size)
        .put(QLatin1StringView("type"), type);
    return w.take();
}

} // namespace pellory::files
