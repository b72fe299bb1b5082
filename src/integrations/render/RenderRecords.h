#pragma once

// The values Render's REST interface (version 1) answers with. Keys are the
// field names exactly; a required key that is absent, null or of another JSON
// type, or an enumeration text outside its table, fails the whole answer.
// Optional keys may be absent or null. Time stamps stay the text received.

#include "core/json/Json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::render {

// The palette colour a value is shown in: the named palette colours, or the
// platform's secondary foreground.
enum class RenderTone { success, warning, danger, primary, secondary };
// "hvSuccess", "hvWarning", "hvDanger", "hvPrimary" or "secondary", as the views name them.
[[nodiscard]] QString toneName(RenderTone tone);

enum class RenderServiceType { webService, staticSite, privateService, backgroundWorker, cronJob };
[[nodiscard]] QString rawValue(RenderServiceType type);
[[nodiscard]] std::optional<RenderServiceType> fromRawValue(std::type_identity<RenderServiceType>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<RenderServiceType>)
{
    return QLatin1StringView("RenderServiceType");
}

enum class RenderDeployStatus {
    created,
    buildInProgress,
    updateInProgress,
    live,
    deactivated,
    buildFailed,
    updateFailed,
    canceled,
    preDeployInProgress,
    preDeployFailed,
};
[[nodiscard]] QString rawValue(RenderDeployStatus status);
[[nodiscard]] std::optional<RenderDeployStatus> fromRawValue(std::type_identity<RenderDeployStatus>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<RenderDeployStatus>)
{
    return QLatin1StringView("RenderDeployStatus");
}
[[nodiscard]] QString displayName(RenderDeployStatus status);
[[nodiscard]] bool isInProgress(RenderDeployStatus status);
[[nodiscard]] bool isFailed(RenderDeployStatus status);

enum class RenderPostgresStatus { available, creating, suspended, updating, unavailable };
[[nodiscard]] QString rawValue(RenderPostgresStatus status);
[[nodiscard]] std::optional<RenderPostgresStatus> fromRawValue(std::type_identity<RenderPostgresStatus>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<RenderPostgresStatus>)
{
    return QLatin1StringView("RenderPostgresStatus");
}

// A Render time stamp as a moment: internet date-time with a fraction, else
// without; no value for any other text.
[[nodiscard]] std::optional<QDateTime> parseRenderTime(QStringView text);

struct RenderServiceModel {
    QString id;
    QString name;
    RenderServiceType type = RenderServiceType::webService;
    std::optional<QString> repo;
    std::optional<QString> branch;
    std::optional<QString> autoDeploy;
    QString slug;
    QString suspended;
    QString ownerId;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> notifyOnFail;
    std::optional<QString> pullRequestPreviewsEnabled;
    std::optional<QString> url;
    std::optional<qint64> numInstances;
    std::optional<QString> plan;
    std::optional<QString> region;
    std::optional<QString> env;
    std::optional<QString> buildCommand;
    std::optional<QString> schedule;
    std::optional<QString> lastSuccessfulRunAt;
    std::optional<QString> healthCheckPath;

    // Exactly "suspended"; any other text is a running service.
    [[nodiscard]] bool isSuspended() const { return suspended == QLatin1StringView("suspended"); }
    // By the lower-cased plan: free → success; starter, standard → primary; pro → warning.
    [[nodiscard]] RenderTone planColor() const;

    [[nodiscard]] static RenderServiceModel fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const RenderServiceModel&) const = default;
};

struct RenderCommitInfo {
    std::optional<QString> id;
    std::optional<QString> message;
    std::optional<QString> createdAt;

    [[nodiscard]] static RenderCommitInfo fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const RenderCommitInfo&) const = default;
};

struct RenderDeploy {
    QString id;
    RenderDeployStatus status = RenderDeployStatus::created;
    std::optional<QString> trigger;
    std::optional<RenderCommitInfo> commit;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> finishedAt;
    // Not sent by the interface; the client fills both from the service asked.
    QString serviceName;
    QString serviceId;

    // Whole seconds from createdAt to finishedAt (may be negative); none when either has no date.
    [[nodiscard]] std::optional<qint64> durationSeconds() const;
    // "2m 5s", "59s"; none without a duration or for a negative one.
    [[nodiscard]] std::optional<QString> durationText() const;
    // The commit message up to its first line feed.
    [[nodiscard]] std::optional<QString> commitTitle() const;

    [[nodiscard]] static RenderDeploy fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const RenderDeploy&) const = default;
};

struct RenderPostgres {
    QString id;
    QString name;
    RenderPostgresStatus status = RenderPostgresStatus::available;
    QString plan;
    QString region;
    std::optional<QString> version;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> dashboardUrl;
    std::optional<QString> databaseName;
    std::optional<QString> databaseUser;

    [[nodiscard]] static RenderPostgres fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const RenderPostgres&) const = default;
};

struct RenderKeyValue {
    QString id;
    QString name;
    QString status; // any text
    QString plan;
    QString region;
    std::optional<QString> maxmemoryPolicy;
    QString createdAt;
    QString updatedAt;

    // By the lower-cased status: available → success, creating → warning,
    // suspended → secondary, anything else → danger.
    [[nodiscard]] RenderTone statusColor() const;

    [[nodiscard]] static RenderKeyValue fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const RenderKeyValue&) const = default;
};

struct RenderServiceLink {
    QString id;
    QString name;
    QString type; // stays text

    [[nodiscard]] static RenderServiceLink fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const RenderServiceLink&) const = default;
};

struct RenderEnvGroup {
    QString id;
    QString name;
    QString ownerId;
    QString createdAt;
    QString updatedAt;
    std::optional<QList<RenderServiceLink>> serviceLinks;

    [[nodiscard]] static RenderEnvGroup fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const RenderEnvGroup&) const = default;
};

struct RenderMetricPoint {
    QDateTime date;
    double value = 0;

    // Seconds since 1970 as a double prints by default ("1700000000.0").
    [[nodiscard]] QString id() const;
};

// One element of a list answer: a paging cursor and one record under `Key`.
template <class T, const char* Key>
struct RenderPage {
    QString cursor;
    T record;

    [[nodiscard]] static RenderPage fromJson(const json::Value& value)
    {
        const json::Object o(value);
        RenderPage page;
        page.cursor = o.required<QString>(QLatin1StringView("cursor"));
        page.record = o.required<T>(QLatin1StringView(Key));
        return page;
    }
};

inline constexpr char serviceKey[] = "service";
inline constexpr char deployKey[] = "deploy";
inline constexpr char postgresKey[] = "postgres";
inline constexpr char keyValueKey[] = "keyvalue";
inline constexpr char envGroupKey[] = "envGroup";
using RenderServicePage = RenderPage<RenderServiceModel, serviceKey>;
using RenderDeployPage = RenderPage<RenderDeploy, deployKey>;
using RenderPostgresPage = RenderPage<RenderPostgres, postgresKey>;
using RenderKeyValuePage = RenderPage<RenderKeyValue, keyValueKey>;
using RenderEnvGroupPage = RenderPage<RenderEnvGroup, envGroupKey>;

// The records of a whole list answer, in answer order; throws json::DecodeError.
template <class Page>
[[nodiscard]] auto decodePages(QByteArrayView body)
{
    const QList<Page> pages = json::decode<QList<Page>>(body);
    QList<decltype(Page::record)> records;
    records.reserve(pages.size());
    for (const Page& page : pages)
        records.append(page.record);
    return records;
}

// The points of one "values" array; elements without a readable time stamp
// or a numeric value are skipped.
[[nodiscard]] QList<RenderMetricPoint> metricPoints(const json::Value& values);
// The first series of a metric answer; empty for any other shape. Never throws.
[[nodiscard]] QList<RenderMetricPoint> metricSeries(QByteArrayView body);

} // namespace pellory::render
