#pragma once

#include <QList>
#include <QString>

namespace pellory::agents {

// One of the agent templates shipped among the app's resources, read from its
// manifest by a small forgiving reader: it never fails, skips what it does not
// know and falls back to fixed defaults.
struct BundledTemplate {
    struct ModelConfig {
        QString provider = QStringLiteral("default");
        QString model = QStringLiteral("default");
        QString apiKeyEnv;
        qint64 maxTokens = 4096;
        double temperature = 0.5;
        QString systemPrompt;
        bool operator==(const ModelConfig&) const = default;
    };
    struct ResourceConfig {
        qint64 maxLLMTokensPerHour = 100000;
        qint64 maxConcurrentTools = 5;
        bool operator==(const ResourceConfig&) const = default;
    };
    struct CapabilitiesConfig {
        QList<QString> tools;
        QList<QString> network;
        QList<QString> memoryRead;
        QList<QString> memoryWrite;
        QList<QString> agentMessage;
        QList<QString> shell;
        bool operator==(const CapabilitiesConfig&) const = default;
    };

    QString id;
    QString name;
    QString version;
    QString description;
    QString author;
    QString module;
    QList<QString> tags;
    ModelConfig model;
    QList<ModelConfig> fallbackModels;
    ResourceConfig resources;
    CapabilitiesConfig capabilities;
    QString rawToml;

    bool operator==(const BundledTemplate&) const = default;

    // The built-in template identifiers, in gallery order.
    [[nodiscard]] static const QList<QString>& identifiers();
    // One record per identifier whose "<root>/<id>/agent.toml" reads as UTF-8,
    // in the order of identifiers(); unreadable ones are left out.
    [[nodiscard]] static QList<BundledTemplate> loadAll(const QString& root = QStringLiteral(":/Agents"));
    [[nodiscard]] static BundledTemplate parse(const QString& id, const QString& text);

    [[nodiscard]] static QString unquote(const QString& raw);
    [[nodiscard]] static QList<QString> parseArray(const QString& raw);
    static void applyModelKey(const QString& key, const QString& value, ModelConfig& config);
};

// Strict readers shared with the editor: an optional sign and decimal digits
// within 64 bits; a whole C-locale floating-point text.
[[nodiscard]] std::optional<qint64> manifestInteger(const QString& text);
[[nodiscard]] std::optional<double> manifestNumber(const QString& text);

} // namespace pellory::agents
