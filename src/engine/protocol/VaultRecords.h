#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::engine {

// The notes vault served by the engine: state, folders, statistics, note pages,
// one note, the whole index, and connecting or disconnecting a vault.

// A note's name as lists show it: the title when present and not empty, else
// the file name of the path without its extension (a leading dot is no
// extension; a trailing "/" is ignored).
[[nodiscard]] QString noteDisplayTitle(const std::optional<QString>& title, const QString& path);

// Whether a vault is connected, and its size and state.
struct VaultStatus {
    bool connected = false;
    std::optional<QString> vaultPath;
    std::optional<qint64> noteCount;
    std::optional<qint64> linkCount;
    std::optional<QString> syncMode;
    std::optional<QString> health;

    // health is exactly "healthy".
    [[nodiscard]] bool isHealthy() const { return health && *health == u"healthy"; }

    [[nodiscard]] static VaultStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The vault's folders, each with its note count.
struct VaultTree {
    QString vaultPath;
    qint64 totalNotes = 0;
    QMap<QString, qint64> folders;

    [[nodiscard]] static VaultTree fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One tag with its number of uses. Identity: tag.
struct TagStat {
    QString tag;
    qint64 count = 0;

    [[nodiscard]] static TagStat fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One note in a list. Identity: path. A malformed tag list reads as empty.
struct NoteEntry {
    QString path;
    std::optional<QString> title;
    QList<QString> tags;
    std::optional<QString> createdBy;
    std::optional<qint64> modifiedAt;

    [[nodiscard]] QString displayTitle() const { return noteDisplayTitle(title, path); }

    [[nodiscard]] static NoteEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The vault's statistics.
struct VaultStats {
    qint64 noteCount = 0;
    qint64 linkCount = 0;
    qint64 tagCount = 0;
    QList<TagStat> topTags;
    QList<NoteEntry> recentNotes;

    [[nodiscard]] static VaultStats fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One note with its full text; unlike NoteEntry the tag list is strict.
struct NoteDetail {
    QString path;
    std::optional<QString> title;
    QList<QString> tags;
    QString content;

    [[nodiscard]] QString displayTitle() const { return noteDisplayTitle(title, path); }

    [[nodiscard]] static NoteDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One page of the note list.
struct VaultNotesPage {
    QList<NoteEntry> notes;
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    // Another page follows: offset plus the notes of this page is below total.
    [[nodiscard]] bool hasMore() const;

    [[nodiscard]] static VaultNotesPage fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to a rescan of the vault.
struct RescanResult {
    QString status;
    qint64 noteCount = 0;

    [[nodiscard]] static RescanResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The whole note index; only an object with "entries" is accepted.
struct VaultIndexEnvelope {
    QList<NoteEntry> entries;

    [[nodiscard]] static VaultIndexEnvelope fromJson(const json::Value& value);
};

// The request to connect a vault; both keys are always written.
struct VaultSetupPayload {
    QString vaultPath;
    bool activateCurator = false;

    [[nodiscard]] QJsonObject toJson() const;
};

// The outcome of starting the vault's curator agent.
struct CuratorActivation {
    bool activated = false;
    std::optional<QString> instanceId;
    std::optional<QString> agentName;
    std::optional<QString> error;

    [[nodiscard]] static CuratorActivation fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to connecting a vault.
struct VaultSetupResult {
    QString status;
    bool connected = false;
    QString vaultPath;
    qint64 noteCount = 0;
    bool configWritten = false;
    std::optional<CuratorActivation> curator;

    [[nodiscard]] static VaultSetupResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to disconnecting the vault.
struct VaultDisconnectResult {
    QString status;

    [[nodiscard]] static VaultDisconnectResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
