#pragma once

// What the agent screens read out of an engine agent record.

#include "engine/protocol/AgentRecords.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace pellory::agents {

// The value under `key` of the agent's metadata when it is a JSON string;
// absent for no map, no key, or any other kind of value.
[[nodiscard]] std::optional<QString> metadataString(const engine::AgentSummary& agent, const QString& key);
// The name when present (an empty one too), else the id.
[[nodiscard]] QString displayName(const engine::AgentSummary& agent);
// The "avatar" metadata string when it parses as a URL with a scheme; empty otherwise.
[[nodiscard]] QUrl avatarURL(const engine::AgentSummary& agent);

} // namespace pellory::agents
