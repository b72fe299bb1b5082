#pragma once

#include "data/integrations/IntegrationCatalog.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::json {
class Object;
class Value;
}

namespace pellory::data {

// One connection of the user to one account of a web service. In the stored
// list `config` is always written empty: its values live in the secret store.
struct IntegrationConnection {
    QString id;
    IntegrationType type = IntegrationType::supabase;
    QString displayName;
    QString label;
    bool isConnected = false;
    std::optional<QDateTime> connectedAt;
    std::optional<QDateTime> lastSyncDate;
    QMap<QString, QString> config;
    IntegrationStatus status = IntegrationStatus::disconnected;

    // A value counts as present when the key is there and not empty.
    [[nodiscard]] QString value(const QString& key) const { return config.value(key); }
    [[nodiscard]] bool hasValue(const QString& key) const { return !config.value(key).isEmpty(); }

    // JSON with the field names as keys; dates as seconds since 2001-01-01 UTC,
    // left out when absent. Decoding throws json::DecodeError.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static IntegrationConnection fromJson(const json::Value& value);

    friend bool operator==(const IntegrationConnection&, const IntegrationConnection&) = default;
};

// Dates in the stored records: seconds since 1 January 2001, 00:00:00 UTC
// (written with time::secondsSince2001). A number beyond the range of dates
// fails as corrupted data.
[[nodiscard]] QDateTime decodeReferenceDate(const json::Value& value);
// Absent or null gives no value.
[[nodiscard]] std::optional<QDateTime> optionalReferenceDate(const json::Object& object, QLatin1StringView key);

// A new random identifier in the 36-character upper-case form.
[[nodiscard]] QString newConnectionId();

} // namespace pellory::data
