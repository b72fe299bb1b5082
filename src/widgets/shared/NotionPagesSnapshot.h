#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/json/JsonFwd.h"

#include <optional>

namespace pellory::widgets {

// One page the Notion widget lists. "id" and "title" are required; a missing
// "workspaceName" reads as empty, a missing "lastEditedAt" as the time of
// decoding; "emoji" and "pageURL" are left out when absent.
struct NotionPageItem {
    QString id;
    QString title;
    std::optional<QString> emoji;
    QString workspaceName;
    QDateTime lastEditedAt;
    std::optional<QString> pageURL;

    // The emoji, else a page facing up.
    [[nodiscard]] QString displayEmoji() const;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static NotionPageItem fromJson(const json::Value& value);

    friend bool operator==(const NotionPageItem&, const NotionPageItem&) = default;
};

// What the Notion widget shows, as the app writes it under
// SnapshotKey::notionPages: no pages and not connected when a key is missing,
// generated at decoding; a present value of the wrong type fails the whole snapshot.
struct NotionRecentPagesSnapshot {
    static constexpr int pageLimit = 5;

    QList<NotionPageItem> recentPages;
    bool isConnected = false;
    QDateTime generatedAt;

    // Five sample pages of "My Workspace"; made at each call.
    [[nodiscard]] static NotionRecentPagesSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static NotionRecentPagesSnapshot fromJson(const json::Value& value);

    friend bool operator==(const NotionRecentPagesSnapshot&, const NotionRecentPagesSnapshot&) = default;
};

} // namespace pellory::widgets
