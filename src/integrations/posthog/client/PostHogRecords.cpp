#include "integrations/posthog/client/PostHogRecords.h"

#include "core/format/CompactCount.h"

#include <QHashFunctions>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::posthog {

namespace detail {

std::optional<json::Value> member(const json::Object& o, QLatin1StringView snake, QLatin1StringView camel)
{
    if (auto found = o.member(snake))
        return found;
    if (!camel.isEmpty())
        return o.member(camel);
    return std::nullopt;
}

bool sameText(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    return a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

bool sameText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameText(*a, *b);
}

} // namespace detail

using detail::optional;
using detail::required;

namespace {

template <class T>
bool sameTexts(const std::optional<QList<T>>& a, const std::optional<QList<T>>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->size() != b->size())
        return false;
    for (qsizetype i = 0; i < a->size(); ++i)
        if (!detail::sameText(a->at(i), b->at(i)))
            return false;
    return true;
}

// Hashes feed presence markers and list lengths, so equal values hash alike.
size_t hashText(const QString& text, size_t seed)
{
    return qHash(text.normalized(QString::NormalizationForm_D), seed);
}

template <class T, class F>
size_t hashOptional(const std::optional<T>& value, size_t seed, F&& feed)
{
    seed = qHashMulti(seed, value.has_value());
    return value ? feed(*value, seed) : seed;
}

template <class T, class F>
size_t hashList(const QList<T>& list, size_t seed, F&& feed)
{
    seed = qHashMulti(seed, list.size());
    for (const T& element : list)
        seed = feed(element, seed);
    return seed;
}

} // namespace

PHProject PHProject::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {required<qint64>(o, "id"_L1), required<QString>(o, "name"_L1), optional<QString>(o, "timezone"_L1)};
}

PHFlagGroup PHFlagGroup::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {optional<qint64>(o, "rollout_percentage"_L1, "rolloutPercentage"_L1)};
}

PHVariant PHVariant::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHVariant variant;
    variant.key = required<QString>(o, "key"_L1);
    variant.name = optional<QString>(o, "name"_L1);
    variant.rolloutPercentage = required<qint64>(o, "rollout_percentage"_L1, "rolloutPercentage"_L1);
    return variant;
}

bool operator==(const PHVariant& a, const PHVariant& b)
{
    return detail::sameText(a.key, b.key) && detail::sameText(a.name, b.name)
        && a.rolloutPercentage == b.rolloutPercentage;
}

PHMultivariate PHMultivariate::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {optional<QList<PHVariant>>(o, "variants"_L1)};
}

PHFlagFilters PHFlagFilters::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHFlagFilters filters;
    filters.groups = optional<QList<PHFlagGroup>>(o, "groups"_L1);
    filters.multivariate = optional<PHMultivariate>(o, "multivariate"_L1);
    return filters;
}

PHFeatureFlag PHFeatureFlag::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHFeatureFlag flag;
    flag.id = required<qint64>(o, "id"_L1);
    flag.key = required<QString>(o, "key"_L1);
    flag.name = optional<QString>(o, "name"_L1);
    flag.active = required<bool>(o, "active"_L1);
    flag.deleted = required<bool>(o, "deleted"_L1);
    flag.rolloutPercentage = optional<qint64>(o, "rollout_percentage"_L1, "rolloutPercentage"_L1);
    flag.filters = optional<PHFlagFilters>(o, "filters"_L1);
    flag.createdAt = required<QString>(o, "created_at"_L1, "createdAt"_L1);
    flag.tags = optional<QList<QString>>(o, "tags"_L1);
    flag.isSimpleFlag = optional<bool>(o, "is_simple_flag"_L1, "isSimpleFlag"_L1);
    flag.experimentSet = optional<QList<qint64>>(o, "experiment_set"_L1, "experimentSet"_L1);
    return flag;
}

QString PHFeatureFlag::rolloutLabel() const
{
    if (filters && filters->multivariate)
        return u"multivariate"_s;
    qint64 percent = active ? 100 : 0;
    if (rolloutPercentage)
        percent = *rolloutPercentage;
    else if (filters && filters->groups && !filters->groups->isEmpty() && filters->groups->first().rolloutPercentage)
        percent = *filters->groups->first().rolloutPercentage;
    return QString::number(percent) + u'%';
}

bool operator==(const PHFeatureFlag& a, const PHFeatureFlag& b)
{
    return a.id == b.id && detail::sameText(a.key, b.key) && detail::sameText(a.name, b.name) && a.active == b.active
        && a.deleted == b.deleted && a.rolloutPercentage == b.rolloutPercentage && a.filters == b.filters
        && detail::sameText(a.createdAt, b.createdAt) && sameTexts(a.tags, b.tags) && a.isSimpleFlag == b.isSimpleFlag
        && a.experimentSet == b.experimentSet;
}

PHExperiment PHExperiment::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHExperiment experiment;
    experiment.id = required<qint64>(o, "id"_L1);
    experiment.name = required<QString>(o, "name"_L1);
    experiment.description = optional<QString>(o, "description"_L1);
    experiment.featureFlagKey = required<QString>(o, "feature_flag_key"_L1, "featureFlagKey"_L1);
    experiment.startDate = optional<QString>(o, "start_date"_L1, "startDate"_L1);
    experiment.endDate = optional<QString>(o, "end_date"_L1, "endDate"_L1);
    experiment.createdAt = required<QString>(o, "created_at"_L1, "createdAt"_L1);
    experiment.archived = required<bool>(o, "archived"_L1);
    return experiment;
}

PHVariantResult PHVariantResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHVariantResult result;
    result.count = optional<qint64>(o, "count"_L1);
    result.exposure = optional<qint64>(o, "exposure"_L1);
    result.absoluteExposure = optional<qint64>(o, "absolute_exposure"_L1, "absoluteExposure"_L1);
    result.probability = optional<double>(o, "probability"_L1);
    result.significant = optional<bool>(o, "significant"_L1);
    result.credibleInterval = optional<QList<double>>(o, "credible_interval"_L1, "credibleInterval"_L1);
    return result;
}

PHExperimentResults PHExperimentResults::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHExperimentResults results;
    results.result = optional<QMap<QString, PHVariantResult>>(o, "result"_L1);
    results.significanceCode = optional<QString>(o, "significance_code"_L1, "significanceCode"_L1);
    results.expectedLoss = optional<double>(o, "expected_loss"_L1, "expectedLoss"_L1);
    results.isCached = optional<bool>(o, "is_cached"_L1, "isCached"_L1);
    return results;
}

QList<std::pair<QString, PHVariantResult>> PHExperimentResults::sortedVariants() const
{
    QList<std::pair<QString, PHVariantResult>> pairs;
    if (!result)
        return pairs;
    for (auto it = result->constBegin(); it != result->constEnd(); ++it)
        pairs.append({it.key(), it.value()});
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return a.second.probability.value_or(0.0) > b.second.probability.value_or(0.0);
    });
    return pairs;
}

PHCohort PHCohort::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHCohort cohort;
    cohort.id = required<qint64>(o, "id"_L1);
    cohort.name = required<QString>(o, "name"_L1);
    cohort.description = optional<QString>(o, "description"_L1);
    cohort.count = optional<qint64>(o, "count"_L1);
    cohort.isCalculating = optional<bool>(o, "is_calculating"_L1, "isCalculating"_L1);
    cohort.isStatic = optional<bool>(o, "is_static"_L1, "isStatic"_L1);
    cohort.createdAt = required<QString>(o, "created_at"_L1, "createdAt"_L1);
    return cohort;
}

PHSessionRecording PHSessionRecording::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHSessionRecording r;
    r.id = required<QString>(o, "id"_L1);
    r.distinctId = optional<QString>(o, "distinct_id"_L1, "distinctId"_L1);
    r.viewed = optional<bool>(o, "viewed"_L1);
    r.recordingDuration = optional<qint64>(o, "recording_duration"_L1, "recordingDuration"_L1);
    r.startTime = required<QString>(o, "start_time"_L1, "startTime"_L1);
    r.endTime = optional<QString>(o, "end_time"_L1, "endTime"_L1);
    r.clickCount = optional<qint64>(o, "click_count"_L1, "clickCount"_L1);
    r.keypressCount = optional<qint64>(o, "keypress_count"_L1, "keypressCount"_L1);
    r.consoleErrorCount = optional<qint64>(o, "console_error_count"_L1, "consoleErrorCount"_L1);
    r.activeSeconds = optional<qint64>(o, "active_seconds"_L1, "activeSeconds"_L1);
    return r;
}

QString PHSessionRecording::durationText() const
{
    if (!recordingDuration || *recordingDuration < 1)
        return u"\u2014"_s;
    return secondsText(*recordingDuration);
}

PHSurvey PHSurvey::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHSurvey s;
    s.id = required<QString>(o, "id"_L1);
    s.name = required<QString>(o, "name"_L1);
    s.description = optional<QString>(o, "description"_L1);
    s.type = required<QString>(o, "type"_L1);
    s.startDate = optional<QString>(o, "start_date"_L1, "startDate"_L1);
    s.endDate = optional<QString>(o, "end_date"_L1, "endDate"_L1);
    s.archived = required<bool>(o, "archived"_L1);
    s.createdAt = required<QString>(o, "created_at"_L1, "createdAt"_L1);
    return s;
}

PHAnnotation PHAnnotation::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHAnnotation a;
    a.id = required<qint64>(o, "id"_L1);
    a.content = required<QString>(o, "content"_L1);
    a.dateMarker = required<QString>(o, "date_marker"_L1, "dateMarker"_L1);
    a.creationType = optional<QString>(o, "creation_type"_L1, "creationType"_L1);
    a.scope = optional<QString>(o, "scope"_L1);
    a.createdAt = required<QString>(o, "created_at"_L1, "createdAt"_L1);
    a.deleted = required<bool>(o, "deleted"_L1);
    return a;
}

PHEventDefinition PHEventDefinition::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHEventDefinition d;
    d.id = required<QString>(o, "id"_L1);
    d.name = required<QString>(o, "name"_L1);
    d.volume30Day = optional<qint64>(o, "volume_30_day"_L1, "volume30Day"_L1);
    d.lastSeenAt = optional<QString>(o, "last_seen_at"_L1, "lastSeenAt"_L1);
    return d;
}

PHInsightTitle PHInsightTitle::fromJson(const json::Value& value)
{
    const json::Object o(value);
    PHInsightTitle t;
    t.id = required<qint64>(o, "id"_L1);
    t.shortId = required<QString>(o, "short_id"_L1, "shortId"_L1);
    t.name = optional<QString>(o, "name"_L1);
    t.derivedName = optional<QString>(o, "derived_name"_L1, "derivedName"_L1);
    t.favorited = required<bool>(o, "favorited"_L1);
    t.lastRefresh = optional<QString>(o, "last_refresh"_L1, "lastRefresh"_L1);
    return t;
}

QString PHInsightTitle::displayName() const
{
    if (name && !name->isEmpty())
        return *name;
    if (derivedName)
        return *derivedName;
    return u"Untitled"_s;
}

size_t qHash(const PHFlagGroup& group, size_t seed)
{
    return hashOptional(group.rolloutPercentage, seed, [](qint64 v, size_t s) { return qHashMulti(s, v); });
}

size_t qHash(const PHVariant& variant, size_t seed)
{
    seed = hashText(variant.key, seed);
    seed = hashOptional(variant.name, seed, hashText);
    return qHashMulti(seed, variant.rolloutPercentage);
}

size_t qHash(const PHMultivariate& multivariate, size_t seed)
{
    return hashOptional(multivariate.variants, seed, [](const QList<PHVariant>& list, size_t s) {
        return hashList(list, s, [](const PHVariant& v, size_t t) { return qHash(v, t); });
    });
}

size_t qHash(const PHFlagFilters& filters, size_t seed)
{
    seed = hashOptional(filters.groups, seed, [](const QList<PHFlagGroup>& list, size_t s) {
        return hashList(list, s, [](const PHFlagGroup& g, size_t t) { return qHash(g, t); });
    });
    return hashOptional(filters.multivariate, seed, [](const PHMultivariate& m, size_t s) { return qHash(m, s); });
}

size_t qHash(const PHFeatureFlag& flag, size_t seed)
{
    const auto integer = [](qint64 v, size_t s) { return qHashMulti(s, v); };
    seed = qHashMulti(seed, flag.id);
    seed = hashText(flag.key, seed);
    seed = hashOptional(flag.name, seed, hashText);
    seed = qHashMulti(seed, flag.active, flag.deleted);
    seed = hashOptional(flag.rolloutPercentage, seed, integer);
    seed = hashOptional(flag.filters, seed, [](const PHFlagFilters& f, size_t s) { return qHash(f, s); });
    seed = hashText(flag.createdAt, seed);
    seed = hashOptional(flag.tags, seed,
                        [](const QList<QString>& list, size_t s) { return hashList(list, s, hashText); });
    seed = hashOptional(flag.isSimpleFlag, seed, [](bool v, size_t s) { return qHashMulti(s, v); });
    return hashOptional(flag.experimentSet, seed,
                        [&integer](const QList<qint64>& list, size_t s) { return hashList(list, s, integer); });
}

QString secondsText(qint64 seconds)
{
    if (seconds == 0)
        return u"\u2014"_s;
    if (seconds < 60)
        return QString::number(seconds) + u's';
    return QString::number(seconds / 60) + u"m "_s + QString::number(seconds % 60) + u's';
}

QString formatCount(qint64 count)
{
    return format::compactCount(count);
}

} // namespace pellory::posthog
