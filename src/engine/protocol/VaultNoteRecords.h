#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/VaultRecords.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// Vault search, the link graph, the daily note, and creating, changing and
// archiving notes.

// One search hit. Identity: relPath.
struct VaultSearchResult {
    QString relPath;
    std::optional<QString> title;
    std::optional<QString> excerpt;
    std::optional<double> relevance;

    [[nodiscard]] QString displayTitle() const { return noteDisplayTitle(title, relPath); }

    [[nodiscard]] static VaultSearchResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to a search.
struct VaultSearchResponse {
    QList<VaultSearchResult> results;

    [[nodiscard]] static VaultSearchResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One note in the link graph. Identity: id.
struct VaultGraphNode {
    QString id;
    std::optional<QString> label;
    std::optional<QString> path;
    std::optional<QString> group;

    [[nodiscard]] static VaultGraphNode fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One link; its ends need not name nodes of the same graph.
struct VaultGraphEdge {
    QString source;
    QString target;

    [[nodiscard]] static VaultGraphEdge fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The link graph of the vault's notes.
struct VaultGraph {
    QList<VaultGraphNode> nodes;
    QList<VaultGraphEdge> edges;

    [[nodiscard]] static VaultGraph fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Today's daily note; a malformed "created" reads as false.
struct DailyNoteResult {
    QString path;
    QString date;
    QString content;
    bool created = false;

    [[nodiscard]] static DailyNoteResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The request to create a note.
struct NoteCreatePayload {
    QString folder;
    QString title;
    QString content;
    QList<QString> tags;
    std::optional<double> confidence;
    std::optional<QString> indexDescription;

    [[nodiscard]] static NoteCreatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to creating a note.
struct NoteCreateResult {
    QString path;
    QString status;

    [[nodiscard]] static NoteCreateResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The request to change a note; only the fields set are written.
struct NoteUpdatePayload {
    std::optional<QString> content;
    std::optional<QString> append;
    std::optional<QString> prepend;

    [[nodiscard]] static NoteUpdatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to deleting (archiving) a note.
struct NoteDeleteResult {
    QString original;
    QString archivedTo;
    QString status;

    [[nodiscard]] static NoteDeleteResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
