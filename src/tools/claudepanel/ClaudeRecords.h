#pragma once

// The value records of the Claude Code panel: session and project summaries
// as the scan builds them and the cache file keeps them, the reporting
// periods, and the cost estimate.

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace pellory::claude {

using Counts = QMap<QString, qint64>;

struct ClaudeSessionSummary {
    QString sessionId;
    std::optional<QString> slug;
    std::optional<QString> gitBranch;
    std::optional<QDateTime> timestamp;
    std::optional<QDateTime> lastMessageAt;
    qint64 messageCount = 0;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    Counts toolsUsed;
    QStringList agentTypes;
    QStringList agentDescriptions;
    std::optional<QString> version;
    std::optional<QString> model;
    // The folder holding the log when the session was folded in from a
    // worktree folder; absent for the project's own sessions.
    std::optional<QString> sourceFolder;

    [[nodiscard]] const QString& id() const { return sessionId; }
    // lastMessageAt, else timestamp.
    [[nodiscard]] std::optional<QDateTime> latestDate() const { return lastMessageAt ? lastMessageAt : timestamp; }

    [[nodiscard]] static ClaudeSessionSummary fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const ClaudeSessionSummary&, const ClaudeSessionSummary&) = default;
};

struct ModelTokenPair {
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    qint64 cacheCreationTokens = 0;
    qint64 cacheReadTokens = 0;

    [[nodiscard]] static ModelTokenPair fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const ModelTokenPair&, const ModelTokenPair&) = default;
};

struct ClaudeProjectData {
    QString folderName;
    QString displayName;
    std::optional<QString> matchedHVProjectId;
    qint64 sessionCount = 0;
    qint64 totalInputTokens = 0;
    qint64 totalOutputTokens = 0;
    qint64 totalCacheCreationTokens = 0;
    qint64 totalCacheReadTokens = 0;
    Counts agentBreakdown;
    Counts toolFrequency;
    QMap<QString, ModelTokenPair> modelTokens;
    std::optional<QDateTime> firstActivity;
    std::optional<QDateTime> lastActivity;
    QList<ClaudeSessionSummary> sessions;
    bool hasMemory = false;

    [[nodiscard]] const QString& id() const { return folderName; }
    // Estimated cost in US dollars.
    [[nodiscard]] double estimatedCost() const;

    [[nodiscard]] static ClaudeProjectData fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    // The same, each session written by `sessionJson`.
    [[nodiscard]] QJsonObject toJson(const std::function<QJsonObject(const ClaudeSessionSummary&)>& sessionJson) const;
    friend bool operator==(const ClaudeProjectData&, const ClaudeProjectData&) = default;
};

struct ClaudeScanProgress {
    qint64 totalProjects = 0;
    qint64 scannedProjects = 0;
    qint64 totalFiles = 0;
    qint64 parsedFiles = 0;
    std::optional<QString> currentProjectName;
    friend bool operator==(const ClaudeScanProgress&, const ClaudeScanProgress&) = default;
};

// One entry of a session's conversation, as the session detail shows it.
struct ClaudeMessage {
    enum class MessageType { user, assistant, toolUse, system };

    QUuid id = QUuid::createUuid();
    MessageType type = MessageType::user;
    std::optional<QDateTime> timestamp;
    QString textContent;
    std::optional<QString> toolName;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
};

[[nodiscard]] QString rawValue(ClaudeMessage::MessageType type);
[[nodiscard]] std::optional<ClaudeMessage::MessageType> messageTypeFromRawValue(QStringView raw);

struct ClaudeSubagentInfo {
    QUuid id = QUuid::createUuid();
    QString agentType;
    std::optional<QString> description;
};

struct ClaudeSessionDetail {
    QString sessionId;
    QList<ClaudeMessage> messages;
    QList<ClaudeSubagentInfo> agents;
};

struct ClaudeActivityPoint {
    QUuid id;
    QDateTime date;
    qint64 sessionCount = 0;
    qint64 tokenCount = 0;
};

struct SubagentTokenEntry {
    std::optional<QString> model;
    qint64 input = 0;
    qint64 output = 0;
    Counts tools;

    [[nodiscard]] static SubagentTokenEntry fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SubagentTokenEntry&, const SubagentTokenEntry&) = default;
};

// The cache entry of one session log; valid while the log keeps `fileSize`.
struct CachedSession {
    ClaudeSessionSummary summary;
    Counts agentBreakdown;
    QList<SubagentTokenEntry> subagentTokens;
    quint64 fileSize = 0;

    [[nodiscard]] static CachedSession fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const CachedSession&, const CachedSession&) = default;
};

// The whole cache file.
struct ScanCache {
    QList<ClaudeProjectData> projects;
    QMap<QString, CachedSession> sessionCache;
    std::optional<QDateTime> lastScanDate;

    [[nodiscard]] static ScanCache fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;

    // Dates are seconds since 2001; throws json::DecodeError / EncodeError.
    [[nodiscard]] static ScanCache decode(const QByteArray& bytes);
    [[nodiscard]] QByteArray encode() const;
};

// ---- Prices ----

enum class ModelFamily { opus, haiku, sonnet };

// opus when the lower-cased name contains "opus", else haiku for "haiku",
// else sonnet (the empty name and other vendors' models included).
[[nodiscard]] ModelFamily modelFamily(const QString& model);

struct ModelPrices {
    double input;
    double output;
    double cacheWrite;
    double cacheRead;
};
// US dollars per token.
[[nodiscard]] ModelPrices pricesFor(ModelFamily family);

// input and output priced by the family of `model` (sonnet when absent).
[[nodiscard]] double sessionCost(const ClaudeSessionSummary& session);

// ---- Periods ----

enum class ClaudeTimePeriod { today, thisWeek, thisMonth, allTime };

[[nodiscard]] QList<ClaudeTimePeriod> allPeriods();
[[nodiscard]] QString rawValue(ClaudeTimePeriod period);
[[nodiscard]] std::optional<ClaudeTimePeriod> periodFromRawValue(QStringView raw);
// The first moment of the period, in local calendar terms, at `now`.
[[nodiscard]] std::optional<QDateTime> startDate(ClaudeTimePeriod period, const QDateTime& now);
[[nodiscard]] std::optional<QDateTime> startDate(ClaudeTimePeriod period);

} // namespace pellory::claude
