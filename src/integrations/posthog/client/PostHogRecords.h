#pragma once

// The typed form of PostHog's REST answers, and the rows the client builds
// from its query answers. PostHog writes snake_case member names; a record
// reads the snake_case name first and the camelCase field name second, so an
// object holding both takes the snake_case one. Decoding is strict: a
// required member that is absent or null, or any value of the wrong type,
// fails the record, and one bad element fails its whole page. Integers read
// whole numbers only (50.0 reads, 50.5 fails). Dates stay the text PostHog
// sent.

#include "core/json/Json.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace pellory::posthog {

namespace detail {
// The member under its snake_case name, else under its camelCase name
// (none when the camelCase name is empty or absent too).
[[nodiscard]] std::optional<json::Value> member(const json::Object& o, QLatin1StringView snake,
                                                QLatin1StringView camel);

template <class T>
[[nodiscard]] T required(const json::Object& o, QLatin1StringView snake, QLatin1StringView camel = {})
{
    const std::optional<json::Value> child = member(o, snake, camel);
    if (!child)
        o.keyNotFound(snake);
    if (child->isNull())
        child->valueNotFound(json::Decode<T>::expected);
    return child->template as<T>();
}

template <class T>
[[nodiscard]] std::optional<T> optional(const json::Object& o, QLatin1StringView snake, QLatin1StringView camel = {})
{
    const std::optional<json::Value> child = member(o, snake, camel);
    if (!child || child->isNull())
        return std::nullopt;
    return child->template as<T>();
}

// Texts compare by canonical equivalence.
[[nodiscard]] bool sameText(const QString& a, const QString& b);
[[nodiscard]] bool sameText(const std::optional<QString>& a, const std::optional<QString>& b);
} // namespace detail

// One page of a REST collection; "next" is never followed.
template <class T>
struct PHPaginatedResponse {
    qint64 count = 0;
    std::optional<QString> next;
    QList<T> results;

    static PHPaginatedResponse fromJson(const json::Value& value)
    {
        using namespace Qt::StringLiterals;
        const json::Object o(value);
        PHPaginatedResponse page;
        page.count = detail::required<qint64>(o, "count"_L1);
        page.next = detail::optional<QString>(o, "next"_L1);
        page.results = detail::required<QList<T>>(o, "results"_L1);
        return page;
    }
};

struct PHProject {
    qint64 id = 0;
    QString name;
    std::optional<QString> timezone;
    static PHProject fromJson(const json::Value& value);
};

struct PHFlagGroup {
    std::optional<qint64> rolloutPercentage;
    static PHFlagGroup fromJson(const json::Value& value);
    friend bool operator==(const PHFlagGroup&, const PHFlagGroup&) = default;
};

struct PHVariant {
    QString key;
    std::optional<QString> name;
    qint64 rolloutPercentage = 0; // required here, unlike on a flag or a group
    static PHVariant fromJson(const json::Value& value);
    friend bool operator==(const PHVariant& a, const PHVariant& b);
};

struct PHMultivariate {
    std::optional<QList<PHVariant>> variants;
    static PHMultivariate fromJson(const json::Value& value);
    friend bool operator==(const PHMultivariate&, const PHMultivariate&) = default;
};

struct PHFlagFilters {
    std::optional<QList<PHFlagGroup>> groups;
    std::optional<PHMultivariate> multivariate;
    static PHFlagFilters fromJson(const json::Value& value);
    friend bool operator==(const PHFlagFilters&, const PHFlagFilters&) = default;
};

struct PHFeatureFlag {
    qint64 id = 0;
    QString key;
    std::optional<QString> name;
    bool active = false;
    bool deleted = false;
    std::optional<qint64> rolloutPercentage;
    std::optional<PHFlagFilters> filters;
    QString createdAt;
    std::optional<QList<QString>> tags;
    std::optional<bool> isSimpleFlag;
    std::optional<QList<qint64>> experimentSet;

    static PHFeatureFlag fromJson(const json::Value& value);
    // "multivariate", or the rollout in percent such as "30%".
    [[nodiscard]] QString rolloutLabel() const;
    friend bool operator==(const PHFeatureFlag& a, const PHFeatureFlag& b);
};

struct PHExperiment {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    QString featureFlagKey;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    QString createdAt;
    bool archived = false;
    static PHExperiment fromJson(const json::Value& value);
    // Started, not ended, not archived.
    [[nodiscard]] bool isRunning() const { return startDate && !endDate && !archived; }
};

struct PHVariantResult {
    std::optional<qint64> count;
    std::optional<qint64> exposure;
    std::optional<qint64> absoluteExposure;
    std::optional<double> probability;
    std::optional<bool> significant;
    std::optional<QList<double>> credibleInterval;
    static PHVariantResult fromJson(const json::Value& value);
};

struct PHExperimentResults {
    // Keys are variant keys exactly as sent.
    std::optional<QMap<QString, PHVariantResult>> result;
    std::optional<QString> significanceCode;
    std::optional<double> expectedLoss;
    std::optional<bool> isCached;
    static PHExperimentResults fromJson(const json::Value& value);
    // Highest probability first, an absent one counting as 0.
    [[nodiscard]] QList<std::pair<QString, PHVariantResult>> sortedVariants() const;
};

struct PHCohort {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<qint64> count;
    std::optional<bool> isCalculating;
    std::optional<bool> isStatic;
    QString createdAt;
    static PHCohort fromJson(const json::Value& value);
};

struct PHSessionRecording {
    QString id;
    std::optional<QString> distinctId;
    std::optional<bool> viewed;
    std::optional<qint64> recordingDuration; // seconds
    QString startTime;
    std::optional<QString> endTime;
    std::optional<qint64> clickCount;
    std::optional<qint64> keypressCount;
    std::optional<qint64> consoleErrorCount;
    std::optional<qint64> activeSeconds;
    static PHSessionRecording fromJson(const json::Value& value);
    // "—" without a duration of at least one second, else "42s" or "2m 5s".
    [[nodiscard]] QString durationText() const;
};

struct PHSurvey {
    QString id;
    QString name;
    std::optional<QString> description;
    QString type;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    bool archived = false;
    QString createdAt;
    static PHSurvey fromJson(const json::Value& value);
    [[nodiscard]] bool isActive() const { return startDate && !endDate && !archived; }
};

struct PHAnnotation {
    qint64 id = 0;
    QString content;
    QString dateMarker;
    std::optional<QString> creationType;
    std::optional<QString> scope;
    QString createdAt;
    bool deleted = false;
    static PHAnnotation fromJson(const json::Value& value);
};

struct PHEventDefinition {
    QString id;
    QString name;
    std::optional<qint64> volume30Day;
    std::optional<QString> lastSeenAt;
    static PHEventDefinition fromJson(const json::Value& value);
};

struct PHInsightTitle {
    qint64 id = 0;
    QString shortId;
    std::optional<QString> name;
    std::optional<QString> derivedName;
    bool favorited = false;
    std::optional<QString> lastRefresh;
    static PHInsightTitle fromJson(const json::Value& value);
    // The name, else the derived name (even empty), else "Untitled".
    [[nodiscard]] QString displayName() const;
};

// Rows built from the query answers; never decoded.
struct PHDataPoint {
    QString label;
    double value = 0;
};

struct PHTopEvent {
    QString id;
    QString name;
    qint64 count = 0;
};

struct PHFunnelStep {
    qint64 id = 0;
    QString name;
    qint64 count = 0;
    double conversionRate = 0; // fractions, not percentages
    double dropOffRate = 0;
};

struct PHRetentionCohort {
    qint64 id = 0;
    QString label;
    qint64 size = 0;
    QList<double> values;
};

size_t qHash(const PHFlagGroup& group, size_t seed = 0);
size_t qHash(const PHVariant& variant, size_t seed = 0);
size_t qHash(const PHMultivariate& multivariate, size_t seed = 0);
size_t qHash(const PHFlagFilters& filters, size_t seed = 0);
size_t qHash(const PHFeatureFlag& flag, size_t seed = 0);

// Seconds as "—" (zero), "42s" or "2m 5s".
[[nodiscard]] QString secondsText(qint64 seconds);
// A count as "999", "1.0K" or "1.0M", in every locale.
[[nodiscard]] QString formatCount(qint64 count);

} // namespace pellory::posthog
