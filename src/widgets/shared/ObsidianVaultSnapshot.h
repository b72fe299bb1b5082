#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/json/JsonFwd.h"

#include <optional>

namespace pellory::widgets {

// One note the vault widget lists. "id" and "title" are required; a missing
// "modifiedAt" reads as the time of decoding; "folder" is left out when none.
struct ObsidianNoteItem {
    QString id;
    QString title;
    QDateTime modifiedAt;
    std::optional<QString> folder;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static ObsidianNoteItem fromJson(const json::Value& value);

    friend bool operator==(const ObsidianNoteItem&, const ObsidianNoteItem&) = default;
};

// What the vault widget shows, as the app writes it under
// SnapshotKey::obsidianVault. Every key may be missing and then takes its
// default ("My Vault", counts 0, not connected, generated at decoding);
// a present value of the wrong type fails the whole snapshot.
struct ObsidianVaultSnapshot {
    QList<ObsidianNoteItem> recentNotes;
    qint64 totalNotes = 0;
    bool dailyNoteCreatedToday = false;
    qint64 orphanCount = 0;
    QString vaultName = QStringLiteral("My Vault");
    bool isConnected = false;
    QDateTime generatedAt;

    // "Second Brain" with 847 notes and three recent ones; made at each call.
    [[nodiscard]] static ObsidianVaultSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static ObsidianVaultSnapshot fromJson(const json::Value& value);

    friend bool operator==(const ObsidianVaultSnapshot&, const ObsidianVaultSnapshot&) = default;
};

} // namespace pellory::widgets
