#pragma once

// The values Netlify's REST interface (version 1) answers with, under their
// snake_case keys. A required member that is absent, null or of another JSON
// type fails the whole answer; optional members may be absent or null. Dates
// are internet date-time texts; the period texts stay as received.
//
// Sites and deploys compare by `id` alone: a reloaded list with the same ids
// in the same order counts as unchanged.

#include "core/json/Json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::netlify {

struct NetlifyDeploy {
    QString id;
    QString state;
    std::optional<QString> name;
    std::optional<QString> branch;
    std::optional<QString> commitRef;
    std::optional<QString> commitUrl;
    std::optional<QString> title;
    std::optional<QString> context;
    std::optional<QString> errorMessage;
    std::optional<qint64> deployTime;
    std::optional<QString> deploySslUrl;
    QDateTime createdAt;
    std::optional<QDateTime> publishedAt;
    std::optional<QString> framework;
    std::optional<bool> locked;
    std::optional<bool> draft;

    [[nodiscard]] static NetlifyDeploy fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const NetlifyDeploy& a, const NetlifyDeploy& b) { return a.id == b.id; }
};

struct NetlifyBuildSettings {
    std::optional<QString> provider;
    std::optional<QString> repoPath;
    std::optional<QString> repoBranch;
    std::optional<QString> cmd;
    std::optional<QString> dir;

    [[nodiscard]] static NetlifyBuildSettings fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const NetlifyBuildSettings&, const NetlifyBuildSettings&) = default;
};

struct NetlifySite {
    QString id;
    QString name;
    std::optional<QString> customDomain;
    QString url;
    std::optional<QString> sslUrl;
    std::optional<QString> adminUrl;
    QString state;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<bool> ssl;
    std::optional<bool> forceSsl;
    std::optional<bool> managedDns;
    std::optional<QString> accountName;
    std::optional<QString> accountSlug;
    std::optional<QString> buildImage;
    std::optional<NetlifyDeploy> publishedDeploy;
    std::optional<NetlifyBuildSettings> buildSettings;

    [[nodiscard]] static NetlifySite fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const NetlifySite& a, const NetlifySite& b) { return a.id == b.id; }
};

struct NetlifyBuildMinutes {
    std::optional<qint64> current;
    std::optional<qint64> includedMinutes;
    std::optional<QString> periodStartDate;
    std::optional<QString> periodEndDate;

    [[nodiscard]] static NetlifyBuildMinutes fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct NetlifyBuildStatus {
    qint64 active = 0;
    qint64 pendingConcurrency = 0;
    qint64 enqueued = 0;
    qint64 buildCount = 0;
    std::optional<NetlifyBuildMinutes> minutes;

    [[nodiscard]] static NetlifyBuildStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Amounts as the interface sends them; the views read them as bytes.
struct NetlifyBandwidth {
    qint64 used = 0;
    qint64 included = 0;
    std::optional<QString> lastUpdatedAt;
    std::optional<QString> periodStartDate;
    std::optional<QString> periodEndDate;

    [[nodiscard]] static NetlifyBandwidth fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct NetlifyForm {
    QString id;
    QString name;
    qint64 submissionCount = 0;
    std::optional<QList<QString>> fields;
    std::optional<QDateTime> createdAt;

    [[nodiscard]] static NetlifyForm fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Not read from the interface; its name is its identity.
struct NetlifyFunction {
    QString name;
    bool isScheduled = false;
    std::optional<QString> cronExpression;
};

// Internet date-time texts with or without a fraction, as the client decodes them.
[[nodiscard]] json::DateRule netlifyDates();

} // namespace pellory::netlify
