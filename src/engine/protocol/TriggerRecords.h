#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// Triggers: which events make the engine run an agent or a workflow.

// Which events fire a trigger. Six cases are a bare JSON text; six carry a
// payload and travel as an object with one key naming the case.
class TriggerPattern {
public:
    enum class Case {
        lifecycle,
        agentSpawned,
        agentTerminated,
        system,
        systemKeyword,
        memoryUpdate,
        memoryKeyPattern,
        all,
        contentMatch,
        gitHubPullRequest,
        gitHubIssue,
        projectCreated,
    };

    // The payload records inside the one-key objects.
    struct AgentSpawnedPayload {
        QString namePattern;
        [[nodiscard]] static AgentSpawnedPayload fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct SystemKeywordPayload {
        QString keyword;
        [[nodiscard]] static SystemKeywordPayload fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct MemoryKeyPayload {
        QString keyPattern;
        [[nodiscard]] static MemoryKeyPayload fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct ContentMatchPayload {
        QString substring;
        [[nodiscard]] static ContentMatchPayload fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    struct RepoFilterPayload {
        std::optional<QString> repoFilter;
        [[nodiscard]] static RepoFilterPayload fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };
    // The coding key of the one-key objects: made from any text, never from
    // an integer.
    struct DynamicKey {
        QString stringValue;
        [[nodiscard]] std::optional<int> intValue() const { return std::nullopt; }
    };

    TriggerPattern() = default;
    [[nodiscard]] static TriggerPattern lifecycle() { return TriggerPattern(Case::lifecycle); }
    [[nodiscard]] static TriggerPattern agentSpawned(const QString& namePattern);
    [[nodiscard]] static TriggerPattern agentTerminated() { return TriggerPattern(Case::agentTerminated); }
    [[nodiscard]] static TriggerPattern system() { return TriggerPattern(Case::system); }
    [[nodiscard]] static TriggerPattern systemKeyword(const QString& keyword);
    [[nodiscard]] static TriggerPattern memoryUpdate() { return TriggerPattern(Case::memoryUpdate); }
    [[nodiscard]] static TriggerPattern memoryKeyPattern(const QString& keyPattern);
    [[nodiscard]] static TriggerPattern all() { return TriggerPattern(Case::all); }
    [[nodiscard]] static TriggerPattern contentMatch(const QString& substring);
    [[nodiscard]] static TriggerPattern gitHubPullRequest(std::optional<QString> repoFilter = std::nullopt);
    [[nodiscard]] static TriggerPattern gitHubIssue(std::optional<QString> repoFilter = std::nullopt);
    [[nodiscard]] static TriggerPattern projectCreated() { return TriggerPattern(Case::projectCreated); }

    [[nodiscard]] Case kind() const { return m_case; }
    // Payload readings; none for the cases that do not carry them.
    [[nodiscard]] std::optional<QString> namePattern() const { return textFor(Case::agentSpawned); }
    [[nodiscard]] std::optional<QString> keyword() const { return textFor(Case::systemKeyword); }
    [[nodiscard]] std::optional<QString> keyPattern() const { return textFor(Case::memoryKeyPattern); }
    [[nodiscard]] std::optional<QString> substring() const { return textFor(Case::contentMatch); }
    [[nodiscard]] std::optional<QString> repoFilter() const { return m_repoFilter; }

    // The label for people, e.g. "Agent Spawned (any)", "GitHub PR (org/repo)".
    [[nodiscard]] QString displayName() const;
    // "Agent", "System", "Memory", "Content", "GitHub", "All" or "Project".
    [[nodiscard]] QString category() const;

    [[nodiscard]] static TriggerPattern fromJson(const json::Value& value);
    [[nodiscard]] QJsonValue toJson() const;

    friend bool operator==(const TriggerPattern&, const TriggerPattern&) = default;

private:
    explicit TriggerPattern(Case c) : m_case(c) { }
    [[nodiscard]] static TriggerPattern fromOneKeyObject(const DynamicKey& key, const json::Value& payload);
    [[nodiscard]] std::optional<QString> textFor(Case c) const
    {
        return m_case == c ? std::optional<QString>(m_text) : std::nullopt;
    }

    Case m_case = Case::lifecycle;
    QString m_text; // the one text payload of agentSpawned, systemKeyword, memoryKeyPattern, contentMatch
    std::optional<QString> m_repoFilter;
};

[[nodiscard]] size_t qHash(const TriggerPattern& pattern, size_t seed = 0) noexcept;

// What a trigger runs: an object whose "type" names the case.
class TriggerTarget {
public:
    enum class Case { agent, workflow };
    // The keys of the object form.
    enum class TypeKey { type, agent_id, workflow_id, input_template };
    [[nodiscard]] static std::optional<TypeKey> typeKey(QStringView text);
    [[nodiscard]] static QLatin1StringView keyText(TypeKey key);

    TriggerTarget() = default;
    [[nodiscard]] static TriggerTarget agent(const QString& agentId);
    [[nodiscard]] static TriggerTarget workflow(const QString& workflowId,
        std::optional<QString> inputTemplate = std::nullopt);

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] std::optional<QString> agentId() const;
    [[nodiscard]] std::optional<QString> workflowId() const;
    [[nodiscard]] std::optional<QString> inputTemplate() const { return m_inputTemplate; }

    [[nodiscard]] static TriggerTarget fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;

    friend bool operator==(const TriggerTarget&, const TriggerTarget&) = default;

private:
    Case m_case = Case::agent;
    QString m_id;
    std::optional<QString> m_inputTemplate;
};

[[nodiscard]] size_t qHash(const TriggerTarget& target, size_t seed = 0) noexcept;

// A trigger as the engine lists it. Identity: id. An undecodable pattern or
// target fails the whole trigger.
struct TriggerSummary {
    QString id;
    std::optional<TriggerPattern> pattern;
    std::optional<QString> agentId;
    std::optional<TriggerTarget> target;
    bool enabled = false;
    std::optional<QString> promptTemplate;
    std::optional<qint64> fireCount;
    std::optional<qint64> maxFires; // no value: no cap
    std::optional<QString> createdAt; // the engine's text

    // A positive cap that the fire count has reached.
    [[nodiscard]] bool isExhausted() const;

    [[nodiscard]] static TriggerSummary fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that creates a trigger.
struct TriggerCreatePayload {
    QString agentId;
    TriggerPattern pattern;
    std::optional<QString> promptTemplate;
    std::optional<qint64> maxFires;
    std::optional<TriggerTarget> target;
    bool enabled = false;

    [[nodiscard]] static TriggerCreatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that switches a trigger on or off.
struct TriggerTogglePayload {
    bool enabled = false;

    [[nodiscard]] static TriggerTogglePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
