#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// Bindings that route channel messages to agents. A binding has no id of its own:
// it is addressed by its position in the engine's list.

// Which messages a binding takes; a field without a value places no condition.
struct BindingMatchRule {
    std::optional<QString> channel;
    std::optional<QString> guildId;
    std::optional<QString> platformChannelId;
    std::optional<QString> peerId;
    std::optional<QString> accountId;
    std::optional<QList<QString>> roles;

    [[nodiscard]] static BindingMatchRule fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One binding.
struct AgentBinding {
    QString agent;
    BindingMatchRule matchRule;

    [[nodiscard]] static AgentBinding fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A binding with its zero-based position in the list as received. Identity: index.
struct IndexedBinding {
    qint64 index = 0;
    AgentBinding binding;
};

// The engine's bindings, in its order.
struct BindingsListResult {
    QList<AgentBinding> bindings;

    // Each binding paired with its position, for lists and the removal path.
    [[nodiscard]] QList<IndexedBinding> indexed() const;

    [[nodiscard]] static BindingsListResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to adding a binding.
struct BindingMutationResult {
    QString status;

    [[nodiscard]] static BindingMutationResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
