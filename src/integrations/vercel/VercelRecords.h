#pragma once

// The values the Vercel REST interface answers with, decoded from its JSON.
// Times are milliseconds since 1970 as the interface gives them. Deployments
// and edge-config items decode tolerantly (a bad field is dropped alone);
// every other record fails whole on a bad required or optional field, and
// with it the list and the answer that hold it.

#include "core/json/Json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace pellory::vercel {

// A deployment's shown state: readyState, else state, else "UNKNOWN".
inline constexpr QStringView unknownState = u"UNKNOWN";

// Decimal text of a number as identities and edge-config values show it: a
// whole number keeps one decimal place ("3.0"), others the shortest form that
// reads back to the same double ("2.5").
[[nodiscard]] QString numberText(double value);

// Each word with its first letter upper case and the rest lower case.
[[nodiscard]] QString capitalizedWords(const QString& text);

struct VercelCreator {
    std::optional<QString> uid;
    std::optional<QString> email;
    std::optional<QString> username;

    [[nodiscard]] static VercelCreator fromJson(const json::Value& value);
    bool operator==(const VercelCreator&) const = default;
};

struct VercelDeployment {
    QString id;
    std::optional<QString> name;
    std::optional<QString> url;
    std::optional<QString> state;
    std::optional<QString> readyState;
    std::optional<QString> target;
    std::optional<double> createdAt;
    std::optional<double> ready;
    std::optional<double> buildingAt;
    std::optional<VercelCreator> creator;
    std::optional<QMap<QString, QString>> meta;
    std::optional<QString> source;

    [[nodiscard]] static VercelDeployment fromJson(const json::Value& value);
    [[nodiscard]] QString shownState() const;
    [[nodiscard]] QString statusIcon() const;
    [[nodiscard]] std::optional<QString> metaValue(const QString& key) const;
    bool operator==(const VercelDeployment&) const = default;
};

struct VercelProjectLink {
    std::optional<QString> type;
    std::optional<QString> repo;
    std::optional<QString> org;
    std::optional<qint64> repoId;

    [[nodiscard]] static VercelProjectLink fromJson(const json::Value& value);
    bool operator==(const VercelProjectLink&) const = default;
};

// Equal, and hashed alike, by id alone: a picker matches a project by its id.
struct VercelProject {
    QString id;
    QString name;
    std::optional<QString> framework;
    std::optional<double> updatedAt;
    std::optional<double> createdAt;
    std::optional<QMap<QString, VercelDeployment>> targets;
    std::optional<VercelProjectLink> link;
    std::optional<QString> serverlessFunctionRegion;

    [[nodiscard]] static VercelProject fromJson(const json::Value& value);
    // The deployment under "production" of targets.
    [[nodiscard]] std::optional<VercelDeployment> productionDeployment() const;
    friend bool operator==(const VercelProject& a, const VercelProject& b) { return a.id == b.id; }
};
[[nodiscard]] size_t qHash(const VercelProject& project, size_t seed = 0);

struct VercelBuildLog {
    std::optional<QString> type;
    double created = 0;
    QString payload;

    [[nodiscard]] static VercelBuildLog fromJson(const json::Value& value);
    [[nodiscard]] QString id() const;
    bool operator==(const VercelBuildLog&) const = default;
};

struct VercelEnvVar {
    QString id;
    QString key;
    std::optional<QString> value;
    QString type;
    std::optional<QStringList> target;
    std::optional<QString> gitBranch;
    std::optional<double> createdAt;
    std::optional<double> updatedAt;

    [[nodiscard]] static VercelEnvVar fromJson(const json::Value& value);
    // The environments with capital initials, joined by ", ".
    [[nodiscard]] QString targetSummary() const;
    bool operator==(const VercelEnvVar&) const = default;
};

struct VercelDomain {
    QString name;
    std::optional<QString> apexName;
    std::optional<QString> projectId;
    std::optional<QString> redirect;
    std::optional<bool> verified;
    std::optional<double> createdAt;
    std::optional<double> updatedAt;

    [[nodiscard]] static VercelDomain fromJson(const json::Value& value);
    [[nodiscard]] const QString& id() const { return name; }
    bool operator==(const VercelDomain&) const = default;
};

struct VercelEdgeConfig {
    QString id;
    std::optional<QString> slug;
    std::optional<QString> digest;
    std::optional<double> createdAt;
    std::optional<double> updatedAt;
    std::optional<qint64> itemCount;

    [[nodiscard]] static VercelEdgeConfig fromJson(const json::Value& value);
    bool operator==(const VercelEdgeConfig&) const = default;
};

struct VercelEdgeConfigItem {
    QString key;
    std::optional<QString> edgeConfigId;
    std::optional<double> createdAt;
    std::optional<double> updatedAt;
    QString valueDisplay;

    [[nodiscard]] static VercelEdgeConfigItem fromJson(const json::Value& value);
    [[nodiscard]] const QString& id() const { return key; }
    bool operator==(const VercelEdgeConfigItem&) const = default;
};

struct VercelCronJob {
    std::optional<QString> rawId;
    QString path;
    QString schedule;
    std::optional<bool> active;
    std::optional<double> lastRunAt;
    std::optional<double> nextRunAt;

    [[nodiscard]] static VercelCronJob fromJson(const json::Value& value);
    [[nodiscard]] QString id() const { return rawId.value_or(path); }
    bool operator==(const VercelCronJob&) const = default;
};

struct VercelUser {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> username;
    std::optional<QString> avatar;

    [[nodiscard]] static VercelUser fromJson(const json::Value& value);
    // name, else username, else email, else "Vercel User".
    [[nodiscard]] QString shownName() const;
    bool operator==(const VercelUser&) const = default;
};

struct VercelTeam {
    QString id;
    std::optional<QString> name;
    std::optional<QString> slug;

    [[nodiscard]] static VercelTeam fromJson(const json::Value& value);
    bool operator==(const VercelTeam&) const = default;
};

struct VercelAnalyticsPoint {
    double date = 0;
    std::optional<double> lcp;
    std::optional<double> fcp;
    std::optional<double> cls;
    std::optional<double> tbt;
    std::optional<double> inp;
    std::optional<qint64> pageviews;

    [[nodiscard]] static VercelAnalyticsPoint fromJson(const json::Value& value);
    [[nodiscard]] QString id() const { return numberText(date); }
    bool operator==(const VercelAnalyticsPoint&) const = default;
};

enum class WebVitalRating { good, needsImprovement, poor };

struct VercelWebVitals {
    std::optional<QString> deploymentId;
    std::optional<double> lcp;
    std::optional<double> fcp;
    std::optional<double> cls;
    std::optional<double> tbt;
    std::optional<double> inp;

    [[nodiscard]] static VercelWebVitals fromJson(const json::Value& value);
    // Nothing for a metric outside "lcp", "fcp", "cls", "tbt", "inp" or an empty field.
    [[nodiscard]] std::optional<WebVitalRating> rating(const QString& metric) const;
};

// ---- answer wrappers ----

struct VercelUserResponse {
    VercelUser user;
    [[nodiscard]] static VercelUserResponse fromJson(const json::Value& value);
};
struct VercelTeamsResponse {
    QList<VercelTeam> teams;
    [[nodiscard]] static VercelTeamsResponse fromJson(const json::Value& value);
};
struct VercelProjectsResponse {
    QList<VercelProject> projects;
    [[nodiscard]] static VercelProjectsResponse fromJson(const json::Value& value);
};
struct VercelDeploymentsResponse {
    QList<VercelDeployment> deployments;
    [[nodiscard]] static VercelDeploymentsResponse fromJson(const json::Value& value);
};
struct VercelEnvVarsResponse {
    QList<VercelEnvVar> envs;
    [[nodiscard]] static VercelEnvVarsResponse fromJson(const json::Value& value);
};
struct VercelDomainsResponse {
    QList<VercelDomain> domains;
    [[nodiscard]] static VercelDomainsResponse fromJson(const json::Value& value);
};
struct VercelEdgeConfigsResponse {
    std::optional<QList<VercelEdgeConfig>> items;
    [[nodiscard]] static VercelEdgeConfigsResponse fromJson(const json::Value& value);
};
struct VercelEdgeConfigItemsResponse {
    QList<VercelEdgeConfigItem> items;
    [[nodiscard]] static VercelEdgeConfigItemsResponse fromJson(const json::Value& value);
};
struct VercelCronJobsResponse {
    std::optional<QList<VercelCronJob>> jobs;
    std::optional<QList<VercelCronJob>> crons;
    [[nodiscard]] static VercelCronJobsResponse fromJson(const json::Value& value);
    // jobs, else crons, else none.
    [[nodiscard]] QList<VercelCronJob> jobList() const;
};
struct VercelAnalyticsResponse {
    std::optional<QList<VercelAnalyticsPoint>> points;
    std::optional<QList<VercelAnalyticsPoint>> data;
    [[nodiscard]] static VercelAnalyticsResponse fromJson(const json::Value& value);
    // points, else data, else none.
    [[nodiscard]] QList<VercelAnalyticsPoint> series() const;
};
struct VercelAPIError {
    std::optional<QString> code;
    QString message;
    [[nodiscard]] static VercelAPIError fromJson(const json::Value& value);
};
struct VercelErrorResponse {
    VercelAPIError error;
    [[nodiscard]] static VercelErrorResponse fromJson(const json::Value& value);
};

} // namespace pellory::vercel
