#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>

// The application's side of the engine's state directory: the first
// config.toml, the provider key in secrets.env, and reading address and token
// back. Everything here is synchronous and touches only files in the state
// directory (pellory::marrowbyStateDirectory).
namespace pellory {

// A trimmed environment variable; unset or blank gives nothing.
[[nodiscard]] std::optional<QString> readEnvironmentValue(const char* name);

// A failed write of the engine's files; what() is the file-system description.
struct ConfigWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace MarrowbyConfigManager {

// What writeConfig writes.
struct EngineConfig {
    QString provider;
    QString model;
    QString apiKeyEnvVar;            // variable that carries the provider's key; may be empty
    QString apiKey;                  // stored in secrets.env when not empty
    std::optional<QString> baseURL;  // written as base_url only when present
    QString listenAddress = QStringLiteral("127.0.0.1:4200");

    friend bool operator==(const EngineConfig&, const EngineConfig&) = default;
};

// One row of the onboarding's provider picker.
struct ProviderOption {
    QString id;
    QString name;
    QString defaultModel;
    QString apiKeyEnvVar;
    QString apiKeyPlaceholder;
};

// The engine state directory (one rule everywhere, see core/paths).
[[nodiscard]] QString configDirectory();
[[nodiscard]] QString configFilePath();

// True when config.toml is readable and names a default model.
[[nodiscard]] bool configExists();
// Picks a provider from the environment and the secret files; falls back to a local Ollama.
[[nodiscard]] EngineConfig detectProvider();
// Creates the folders, writes config.toml and, when a key is given, stores it in
// secrets.env (0600). Throws ConfigWriteError with the first failure.
void writeConfig(const EngineConfig& config);
// NAME=value pairs of .env then secrets.env (the later file wins).
[[nodiscard]] QHash<QString, QString> readSecretFiles();
// True when .env or secrets.env carries a non-empty provider key.
[[nodiscard]] bool hasProviderKey();
[[nodiscard]] const QList<ProviderOption>& providers();

// The text writeConfig puts in config.toml (values escaped by toml++).
[[nodiscard]] QString configText(const EngineConfig& config);
// secrets.env after storing name=key in `existing` (exact variable names; other
// lines and comments kept).
[[nodiscard]] QString secretsTextWithKey(const QString& existing, const QString& name, const QString& key);

} // namespace MarrowbyConfigManager

namespace MarrowbyConfigReader {

// Address and token of the engine as its configuration file gives them.
struct EngineConfig {
    std::optional<QString> token;
    int port = 4200;
    QString host = QStringLiteral("127.0.0.1");

    friend bool operator==(const EngineConfig&, const EngineConfig&) = default;
};

struct ReadError {
    enum class Kind { fileNotFound, parseError };
    Kind kind = Kind::fileNotFound;
    QString detail; // the file path, or the parse message

    [[nodiscard]] QString description() const;
};

[[nodiscard]] std::variant<EngineConfig, ReadError> readConfig();
[[nodiscard]] EngineConfig parse(const QString& text);

} // namespace MarrowbyConfigReader

} // namespace pellory
