#pragma once

// PLACEHOLDER for the layouts subsystem: the layout records, the preset list
// (only "Command Center" for now) and their JSON form. The layouts subsystem
// replaces this file; the dashboard reads only what is declared here.

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::dashboard {

// One placed component of a layout.
struct DashboardLayoutItem {
    QString id;
    QString componentId;
    std::optional<QString> connectionId;
    int span = 4;
    QHash<QString, QString> config;

    [[nodiscard]] QJsonObject toJson() const;
    // Missing or mistyped fields read as their defaults.
    [[nodiscard]] static DashboardLayoutItem fromJson(const QJsonObject& object);
    friend bool operator==(const DashboardLayoutItem&, const DashboardLayoutItem&) = default;
};

// One dashboard layout, a plain value.
struct DashboardLayout {
    QString id;
    QString name;
    QList<DashboardLayoutItem> items;
    bool isDefault = false;
    QDateTime createdAt;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static DashboardLayout fromJson(const QJsonObject& object);
    friend bool operator==(const DashboardLayout&, const DashboardLayout&) = default;

    // The built-in presets in their fixed order; never empty, the first is
    // "Command Center", the only one with isDefault set.
    [[nodiscard]] static const QList<DashboardLayout>& presets();
};

// A new random UUID in its standard text form, without braces.
[[nodiscard]] QString newLayoutId();

} // namespace pellory::dashboard
