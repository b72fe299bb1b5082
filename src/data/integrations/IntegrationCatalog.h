#pragma once

// The closed list of web services a user can connect, with everything about
// each that is fixed at build time, and the two small enumerations that travel
// with every connection.

#include <QColor>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <type_traits>

namespace pellory::data {

enum class IntegrationType {
    supabase,
    linear,
    slack,
    stripe,
    postHog,
    sentry,
    notion,
    vercel,
    railway,
    render,
    netlify,
    firebase,
    googleWorkspace,
    obsidian,
};

enum class IntegrationStatus { disconnected, connecting, connected, error };

// One field of an integration's set-up form.
struct IntegrationSetupField {
    QString key;
    QString label;
    QString placeholder;
    bool isSecret = false;
    bool isRequired = false;
    bool isFilePicker = false;
    friend bool operator==(const IntegrationSetupField&, const IntegrationSetupField&) = default;
};

// A brand colour: sRGB components, or the platform's primary text colour
// (dark on a light appearance, light on a dark one).
struct BrandColor {
    std::optional<QColor> fixed; // none: the adaptive primary foreground colour
    [[nodiscard]] bool isAdaptive() const { return !fixed.has_value(); }
    // The colour to paint with for the given appearance.
    [[nodiscard]] QColor resolved(bool darkAppearance) const;
};

[[nodiscard]] QString rawValue(IntegrationType type);
[[nodiscard]] std::optional<IntegrationType> integrationTypeFromRaw(QStringView raw);
[[nodiscard]] const QList<IntegrationType>& allIntegrationTypes();
[[nodiscard]] QString displayName(IntegrationType type);
[[nodiscard]] QString iconName(IntegrationType type);
[[nodiscard]] BrandColor brandColor(IntegrationType type);
[[nodiscard]] QString summary(IntegrationType type);
[[nodiscard]] QList<IntegrationSetupField> setupFields(IntegrationType type);
[[nodiscard]] QString setupHelpText(IntegrationType type);

[[nodiscard]] QString rawValue(IntegrationStatus status);
[[nodiscard]] std::optional<IntegrationStatus> integrationStatusFromRaw(QStringView raw);

// Hooks for the JSON helper: both enumerations code as their raw values.
[[nodiscard]] std::optional<IntegrationType> fromRawValue(std::type_identity<IntegrationType>, QStringView raw);
[[nodiscard]] QLatin1StringView typeName(std::type_identity<IntegrationType>);
[[nodiscard]] std::optional<IntegrationStatus> fromRawValue(std::type_identity<IntegrationStatus>, QStringView raw);
[[nodiscard]] QLatin1StringView typeName(std::type_identity<IntegrationStatus>);

// The registry's error; what() is the text shown to the user.
class IntegrationError : public std::runtime_error {
public:
    enum class Kind { custom, invalidConfig, connectionFailed };

    static IntegrationError custom(const QString& text) { return IntegrationError(Kind::custom, text); }
    static IntegrationError invalidConfig() { return IntegrationError(Kind::invalidConfig, QStringLiteral("Invalid configuration.")); }
    static IntegrationError connectionFailed() { return IntegrationError(Kind::connectionFailed, QStringLiteral("Connection failed.")); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QString description() const { return QString::fromUtf8(what()); }

private:
    IntegrationError(Kind kind, const QString& text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind m_kind;
};

} // namespace pellory::data
