#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace pellory::devenv {

// One developer process the engine reports.
struct DevProcess {
    enum class ProcessCategory { node, python, ruby, rust, go, docker, database, ai, server, other };

    QString id; // the pid's decimal text
    qint64 pid = 0;
    QString name;
    QString command;
    double cpu = 0;
    double memMB = 0;
    ProcessCategory category = ProcessCategory::other;
    std::optional<QString> startedAt;

    friend bool operator==(const DevProcess&, const DevProcess&) = default;
};

using ProcessCategory = DevProcess::ProcessCategory;

namespace processcategory {
[[nodiscard]] const QList<ProcessCategory>& allCases();
// The label the screen shows.
[[nodiscard]] QString rawValue(ProcessCategory category);
[[nodiscard]] QString iconName(ProcessCategory category);
[[nodiscard]] QString colorHex(ProcessCategory category);
// The engine's category text: exact label, label in any case, short name, else other.
[[nodiscard]] ProcessCategory parse(const QString& text);
} // namespace processcategory

// One listening TCP port.
struct BoundPort {
    QUuid id;
    qint64 port = 0;
    qint64 pid = 0;
    QString processName;
    QString proto = QStringLiteral("TCP");
    std::optional<QString> label;
};

// The machine figures, as the engine sends them.
struct SystemStats {
    double cpuUsage = 0;
    qint64 cpuCores = 0;
    double memUsedGB = 0;
    double memTotalGB = 0;
    double memPercent = 0;
    double diskUsedGB = 0;
    double diskTotalGB = 0;
    double diskFreeGB = 0;
    double diskPercent = 0;
    qint64 uptimeSeconds = 0;
    QString hostname;
    QString osVersion;

    // "25h" below 90,000 s, else "1d 1h".
    [[nodiscard]] QString uptimeText() const;
    friend bool operator==(const SystemStats&, const SystemStats&) = default;
};

// The label of a port the engine did not label itself.
[[nodiscard]] std::optional<QString> wellKnownPortLabel(qint64 port);

// The engine's replies and the kill request, with the keys it uses.
struct ProcessesResponse {
    struct ProcessItem {
        qint64 pid = 0;
        QString name;
        std::optional<QString> command;
        double cpuPercent = 0;
        double memMb = 0;
        QString category;
        std::optional<QString> startedAt;
        [[nodiscard]] static ProcessItem fromJson(const json::Value& value);
    };
    QList<ProcessItem> processes;
    [[nodiscard]] static ProcessesResponse fromJson(const json::Value& value);
};

struct PortsResponse {
    struct PortItem {
        qint64 port = 0;
        qint64 pid = 0;
        QString processName;
        std::optional<QString> protocol_type;
        std::optional<QString> label;
        [[nodiscard]] static PortItem fromJson(const json::Value& value);
    };
    QList<PortItem> ports;
    [[nodiscard]] static PortsResponse fromJson(const json::Value& value);
};

struct SystemStatsResponse {
    SystemStats stats;
    [[nodiscard]] static SystemStatsResponse fromJson(const json::Value& value);
};

struct KillRequest {
    qint64 pid = 0;
    bool force = false;
    [[nodiscard]] QJsonObject toJson() const;
};

struct KillResponse {
    bool success = false;
    QString message;
    [[nodiscard]] static KillResponse fromJson(const json::Value& value);
};

[[nodiscard]] DevProcess devProcess(const ProcessesResponse::ProcessItem& item);
[[nodiscard]] BoundPort boundPort(const PortsResponse::PortItem& item);

} // namespace pellory::devenv
