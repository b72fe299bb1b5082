#include "data/integrations/IntegrationData.h"

#include "core/json/Json.h"
#include "core/time/DateFamily.h"
#include "core/time/Iso8601Lenient.h"
#include "data/integrations/IntegrationConnection.h"

#include <QJsonArray>

#include <charconv>

namespace pellory::data {

namespace {

using json::Object;
using json::Value;

QLatin1StringView key(const char* text) { return QLatin1StringView(text); }

// printf's "%.Nf" without the process locale (always a point, never a comma).
QString fixed(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<QDateTime> optionalSupabaseDate(const Object& object, const char* name)
{
    const auto member = object.member(key(name));
    if (!member || member->isNull())
        return std::nullopt;
    return decodeSupabaseDate(*member);
}

QDateTime requiredSupabaseDate(const Object& object, const char* name)
{
    const auto member = object.member(key(name));
    if (!member)
        object.keyNotFound(key(name));
    if (member->isNull())
        member->valueNotFound(u"a date text");
    return decodeSupabaseDate(*member);
}

// Dates of the Linear records' JSON form: seconds since 2001-01-01 UTC.
QDateTime requiredReferenceDate(const Object& object, const char* name)
{
    const auto member = object.member(key(name));
    if (!member)
        object.keyNotFound(key(name));
    if (member->isNull())
        member->valueNotFound(json::Decode<double>::expected);
    return decodeReferenceDate(*member);
}

QJsonArray toArray(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

} // namespace

DisplayColor DisplayColor::rgb(double red, double green, double blue)
{
    return DisplayColor{Role::fixed, QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                                                       static_cast<float>(blue), 1.0f)};
}

// ---- Supabase schema ----------------------------------------------------------

DisplayColor SupabaseColumn::typeColor() const
{
    if (type == QLatin1StringView("integer") || type == QLatin1StringView("number"))
        return DisplayColor::rgb(0.3, 0.6, 1.0);
    if (type == QLatin1StringView("boolean"))
        return DisplayColor::of(DisplayColor::Role::hvWarning);
    if (type == QLatin1StringView("array"))
        return DisplayColor::rgb(0.7, 0.3, 0.9);
    return DisplayColor::rgb(0.2, 0.7, 0.45);
}

size_t qHash(const SupabaseColumn& column, size_t seed)
{
    return qHashMulti(seed, column.name, column.type, column.format.value_or(QString()), column.format.has_value(),
                      column.description.value_or(QString()), column.description.has_value(),
                      column.defaultValue.value_or(QString()), column.defaultValue.has_value(), column.isRequired);
}

size_t qHash(const SupabaseTableSchema& schema, size_t seed)
{
    size_t hash = qHashMulti(seed, schema.name, schema.description.value_or(QString()), schema.description.has_value());
    for (const SupabaseColumn& column : schema.columns)
        hash = qHash(column, hash);
    for (const QString& required : schema.requiredColumns)
        hash = qHashMulti(hash, required);
    return hash;
}

// ---- Supabase JSON records -----------------------------------------------------

QDateTime decodeSupabaseDate(const Value& value)
{
    if (!value.isText())
        value.typeMismatch(u"a date text");
    return time::parseISO8601Date(value.textValue());
}

SupabaseAppMeta SupabaseAppMeta::fromJson(const Value& value)
{
    const Object object(value);
    return {object.optional<QString>(key("provider")), object.optional<QStringList>(key("providers"))};
}

QJsonObject SupabaseAppMeta::toJson() const
{
    QJsonObject object;
    if (provider)
        object.insert(QStringLiteral("provider"), *provider);
    if (providers)
        object.insert(QStringLiteral("providers"), toArray(*providers));
    return object;
}

SupabaseAuthUser SupabaseAuthUser::fromJson(const Value& value)
{
    const Object object(value);
    SupabaseAuthUser user;
    user.id = object.required<QString>(key("id"));
    user.email = object.optional<QString>(key("email"));
    user.confirmedAt = optionalSupabaseDate(object, "confirmed_at");
    user.lastSignInAt = optionalSupabaseDate(object, "last_sign_in_at");
    user.appMetadata = object.optional<SupabaseAppMeta>(key("app_metadata"));
    user.createdAt = requiredSupabaseDate(object, "created_at");
    return user;
}

QJsonObject SupabaseAuthUser::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    if (email)
        object.insert(QStringLiteral("email"), *email);
    if (confirmedAt)
        object.insert(QStringLiteral("confirmed_at"), confirmedAt->toUTC().toString(Qt::ISODateWithMs));
    if (lastSignInAt)
        object.insert(QStringLiteral("last_sign_in_at"), lastSignInAt->toUTC().toString(Qt::ISODateWithMs));
    if (appMetadata)
        object.insert(QStringLiteral("app_metadata"), appMetadata->toJson());
    object.insert(QStringLiteral("created_at"), createdAt.toUTC().toString(Qt::ISODateWithMs));
    return object;
}

SupabaseUserListResponse SupabaseUserListResponse::fromJson(const Value& value)
{
    const Object object(value);
    return {object.optional<QString>(key("aud")), object.required<QList<SupabaseAuthUser>>(key("users")),
            object.optional<qint64>(key("total"))};
}

QJsonObject SupabaseUserListResponse::toJson() const
{
    QJsonObject object;
    if (aud)
        object.insert(QStringLiteral("aud"), *aud);
    QJsonArray list;
    for (const SupabaseAuthUser& user : users)
        list.append(user.toJson());
    object.insert(QStringLiteral("users"), list);
    if (total)
        object.insert(QStringLiteral("total"), *total);
    return object;
}

std::optional<QString> SupabaseBucket::formattedSizeLimit() const
{
    if (!fileSizeLimit)
        return std::nullopt;
    const qint64 n = *fileSizeLimit;
    if (n <= 1023)
        return QString::number(n) + QStringLiteral(" B");
    if (n <= 1048575)
        return QString::number(n / 1024) + QStringLiteral(" KB");
    return fixed(static_cast<double>(n) / 1048576.0, 0) + QStringLiteral(" MB");
}

SupabaseBucket SupabaseBucket::fromJson(const Value& value)
{
    const Object object(value);
    SupabaseBucket bucket;
    bucket.id = object.required<QString>(key("id"));
    bucket.name = object.required<QString>(key("name"));
    bucket.isPublic = object.required<bool>(key("public"));
    bucket.fileSizeLimit = object.optional<qint64>(key("file_size_limit"));
    bucket.allowedMimeTypes = object.optional<QStringList>(key("allowed_mime_types"));
    bucket.createdAt = requiredSupabaseDate(object, "created_at");
    bucket.updatedAt = requiredSupabaseDate(object, "updated_at");
    return bucket;
}

QJsonObject SupabaseBucket::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("public"), isPublic);
    if (fileSizeLimit)
        object.insert(QStringLiteral("file_size_limit"), *fileSizeLimit);
    if (allowedMimeTypes)
        object.insert(QStringLiteral("allowed_mime_types"), toArray(*allowedMimeTypes));
    object.insert(QStringLiteral("created_at"), createdAt.toUTC().toString(Qt::ISODateWithMs));
    object.insert(QStringLiteral("updated_at"), updatedAt.toUTC().toString(Qt::ISODateWithMs));
    return object;
}

SupabaseEdgeFunction SupabaseEdgeFunction::fromJson(const Value& value)
{
    const Object object(value);
    SupabaseEdgeFunction function;
    function.id = object.required<QString>(key("id"));
    function.slug = object.required<QString>(key("slug"));
    function.name = object.optional<QString>(key("name"));
    function.version = object.required<qint64>(key("version"));
    function.status = object.optional<QString>(key("status"));
    function.createdAt = requiredSupabaseDate(object, "created_at");
    function.updatedAt = requiredSupabaseDate(object, "updated_at");
    function.verifyJwt = object.optional<bool>(key("verify_jwt"));
    return function;
}

QJsonObject SupabaseEdgeFunction::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("slug"), slug);
    if (name)
        object.insert(QStringLiteral("name"), *name);
    object.insert(QStringLiteral("version"), version);
    if (status)
        object.insert(QStringLiteral("status"), *status);
    object.insert(QStringLiteral("created_at"), createdAt.toUTC().toString(Qt::ISODateWithMs));
    object.insert(QStringLiteral("updated_at"), updatedAt.toUTC().toString(Qt::ISODateWithMs));
    if (verifyJwt)
        object.insert(QStringLiteral("verify_jwt"), *verifyJwt);
    return object;
}

DisplayColor SupabaseServiceHealth::statusColor() const
{
    if (status == QLatin1StringView("ACTIVE_HEALTHY"))
        return DisplayColor::of(DisplayColor::Role::hvSuccess);
    if (status == QLatin1StringView("UNHEALTHY"))
        return DisplayColor::of(DisplayColor::Role::hvDanger);
    if (status == QLatin1StringView("COMING_UP"))
        return DisplayColor::of(DisplayColor::Role::hvWarning);
    return DisplayColor::of(DisplayColor::Role::secondaryForeground);
}

QString SupabaseServiceHealth::iconName() const
{
    if (name == QLatin1StringView("auth"))
        return QStringLiteral("person.badge.shield.checkmark");
    if (name == QLatin1StringView("rest"))
        return QStringLiteral("network");
    if (name == QLatin1StringView("realtime"))
        return QStringLiteral("bolt.fill");
    if (name == QLatin1StringView("storage"))
        return QStringLiteral("externaldrive");
    return QStringLiteral("circle");
}

SupabaseServiceHealth SupabaseServiceHealth::fromJson(const Value& value)
{
    const Object object(value);
    return {object.required<QString>(key("name")), object.required<QString>(key("status"))};
}

QJsonObject SupabaseServiceHealth::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("status"), status}};
}

// ---- Linear and Slack -------------------------------------------------------------

QString LinearIssue::priorityLabel() const
{
    switch (priority) {
    case 0: return QStringLiteral("No priority");
    case 1: return QStringLiteral("Urgent");
    case 2: return QStringLiteral("High");
    case 3: return QStringLiteral("Medium");
    case 4: return QStringLiteral("Low");
    default: return QStringLiteral("Unknown");
    }
}

DisplayColor LinearIssue::priorityColor() const
{
    switch (priority) {
    case 1: return DisplayColor::of(DisplayColor::Role::hvDanger);
    case 2: return DisplayColor::of(DisplayColor::Role::systemOrange);
    case 3: return DisplayColor::of(DisplayColor::Role::hvWarning);
    default: return DisplayColor::of(DisplayColor::Role::secondaryForeground);
    }
}

LinearIssue LinearIssue::fromJson(const Value& value)
{
    const Object object(value);
    LinearIssue issue;
    issue.id = object.required<QString>(key("id"));
    issue.title = object.required<QString>(key("title"));
    issue.state = object.required<QString>(key("state"));
    issue.priority = object.required<qint64>(key("priority"));
    issue.assigneeName = object.optional<QString>(key("assigneeName"));
    issue.cycleNumber = object.optional<qint64>(key("cycleNumber"));
    issue.dueDate = optionalReferenceDate(object, key("dueDate"));
    issue.url = object.required<QString>(key("url"));
    return issue;
}

QJsonObject LinearIssue::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("state"), state},
                       {QStringLiteral("priority"), priority}, {QStringLiteral("url"), url}};
    if (assigneeName)
        object.insert(QStringLiteral("assigneeName"), *assigneeName);
    if (cycleNumber)
        object.insert(QStringLiteral("cycleNumber"), *cycleNumber);
    if (dueDate)
        object.insert(QStringLiteral("dueDate"), time::secondsSince2001(*dueDate));
    return object;
}

LinearCycle LinearCycle::fromJson(const Value& value)
{
    const Object object(value);
    LinearCycle cycle;
    cycle.id = object.required<QString>(key("id"));
    cycle.number = object.required<qint64>(key("number"));
    cycle.name = object.optional<QString>(key("name"));
    cycle.startsAt = requiredReferenceDate(object, "startsAt");
    cycle.endsAt = requiredReferenceDate(object, "endsAt");
    cycle.completedAt = optionalReferenceDate(object, key("completedAt"));
    cycle.issueCount = object.required<qint64>(key("issueCount"));
    cycle.completedIssueCount = object.required<qint64>(key("completedIssueCount"));
    return cycle;
}

QJsonObject LinearCycle::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("number"), number},
                       {QStringLiteral("startsAt"), time::secondsSince2001(startsAt)},
                       {QStringLiteral("endsAt"), time::secondsSince2001(endsAt)},
                       {QStringLiteral("issueCount"), issueCount},
                       {QStringLiteral("completedIssueCount"), completedIssueCount}};
    if (name)
        object.insert(QStringLiteral("name"), *name);
    if (completedAt)
        object.insert(QStringLiteral("completedAt"), time::secondsSince2001(*completedAt));
    return object;
}

SlackChannel SlackChannel::fromJson(const Value& value)
{
    const Object object(value);
    return {object.required<QString>(key("id")),          object.required<QString>(key("name")),
            object.required<bool>(key("isPrivate")),      object.required<qint64>(key("memberCount")),
            object.required<QString>(key("topic")),       object.required<bool>(key("isSelectedForNotifications"))};
}

QJsonObject SlackChannel::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("isPrivate"), isPrivate},
                       {QStringLiteral("memberCount"), memberCount},
                       {QStringLiteral("topic"), topic},
                       {QStringLiteral("isSelectedForNotifications"), isSelectedForNotifications}};
}

// ---- formatters --------------------------------------------------------------------

QString formatCurrencyCents(qint64 cents)
{
    const double dollars = static_cast<double>(cents) / 100.0;
    if (dollars >= 1000.0)
        return QStringLiteral("$") + fixed(dollars / 1000.0, 1) + QStringLiteral("k");
    return QStringLiteral("$") + fixed(dollars, 0);
}

QString formatByteCount(qint64 bytes)
{
    if (bytes <= 1023)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes <= 1048575)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    return QString::number(bytes / 1048576) + QStringLiteral(" MB");
}

} // namespace pellory::data
