#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// The local engine process state and the engine's health answer.

// The application's own view of the engine process; never on the wire.
class EngineState {
public:
    enum class Case { stopped, starting, running, error };

    EngineState() = default;
    [[nodiscard]] static EngineState stopped() { return EngineState(Case::stopped, {}); }
    [[nodiscard]] static EngineState starting() { return EngineState(Case::starting, {}); }
    [[nodiscard]] static EngineState running() { return EngineState(Case::running, {}); }
    [[nodiscard]] static EngineState error(const QString& message) { return EngineState(Case::error, message); }

    [[nodiscard]] Case kind() const { return m_case; }
    // The failure text of error; empty for the other cases.
    [[nodiscard]] const QString& message() const { return m_message; }

    friend bool operator==(const EngineState&, const EngineState&) = default;

private:
    EngineState(Case c, QString message) : m_case(c), m_message(std::move(message)) { }
    Case m_case = Case::stopped;
    QString m_message;
};

// The engine's health answer.
struct EngineHealth {
    QString status;
    QString version;
    std::optional<double> uptime; // seconds, may be fractional
    std::optional<qint64> agentCount;
    std::optional<QString> database;
    std::optional<qint64> panicCount;
    std::optional<qint64> restartCount;
    std::optional<QList<QString>> configWarnings;

    [[nodiscard]] static EngineHealth fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
