#pragma once

// The records of a dashboard layout and its cards, their stored JSON form,
// and the sixteen preset layouts the app ships.

#include "core/json/JsonFwd.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::dashboard {

// One card of a layout.
struct DashboardLayoutItem {
    QString id;
    QString componentId;
    std::optional<QString> connectionId;
    int span = 4;
    QHash<QString, QString> config;

    // The connection id is left out when absent.
    [[nodiscard]] QJsonObject toJson() const;
    // Every key is required except "connectionId", which may also be null;
    // throws json::DecodeError.
    [[nodiscard]] static DashboardLayoutItem fromJson(const json::Value& value);
    // The same card under a new id.
    [[nodiscard]] DashboardLayoutItem copyWithNewId() const;
    friend bool operator==(const DashboardLayoutItem&, const DashboardLayoutItem&) = default;
};

// One dashboard layout, a plain value.
struct DashboardLayout {
    QString id;
    QString name;
    QList<DashboardLayoutItem> items;
    bool isDefault = false;
    QDateTime createdAt;

    // "createdAt" as seconds since 2001-01-01 00:00:00 UTC.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static DashboardLayout fromJson(const json::Value& value);
    friend bool operator==(const DashboardLayout&, const DashboardLayout&) = default;

    // The sixteen presets in their fixed order, built once per process on the
    // first read; the first, "Command Center", is the only default one.
    [[nodiscard]] static const QList<DashboardLayout>& presets();
    [[nodiscard]] static bool isPresetId(const QString& id);
};

// A list of layouts as the stored JSON array, and back; decoding throws
// json::DecodeError when any layout lacks or mistypes a required key.
[[nodiscard]] QJsonArray encodeLayouts(const QList<DashboardLayout>& layouts);
[[nodiscard]] QList<DashboardLayout> decodeLayouts(const QByteArray& bytes);

// A new random UUID in its upper-case text form, without braces.
[[nodiscard]] QString newLayoutId();

} // namespace pellory::dashboard
