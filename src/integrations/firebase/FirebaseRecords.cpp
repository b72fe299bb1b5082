#include "integrations/firebase/FirebaseRecords.h"

#include "core/format/CFormat.h"
#include "core/json/Json.h"
#include "core/time/Clock.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pellory::firebase {

namespace {

const QString emDash = QStringLiteral("\u2014");

// A key counts only when it holds the JSON type asked for.
std::optional<QString> textAt(const json::Object& object, QLatin1StringView key)
{
    const auto member = object.member(key);
    if (!member || !member->isText())
        return std::nullopt;
    return member->textValue();
}

std::optional<bool> flagAt(const json::Object& object, QLatin1StringView key)
{
    const auto member = object.member(key);
    if (!member || member->type() != json::Value::Type::Flag)
        return std::nullopt;
    return member->flagValue();
}

bool isNumber(const json::Value& value)
{
    const auto type = value.type();
    return type == json::Value::Type::Integer || type == json::Value::Type::Unsigned || type == json::Value::Type::Number;
}

std::optional<double> numberAt(const json::Object& object, QLatin1StringView key)
{
    const auto member = object.member(key);
    if (!member || !isNumber(*member))
        return std::nullopt;
    return member->numberValue();
}

// A JSON number with a whole value within 64 bits.
std::optional<qint64> wholeNumber(const json::Value& value)
{
    if (value.type() == json::Value::Type::Integer)
        return value.integerValue();
    if (value.type() == json::Value::Type::Number) {
        const double number = value.numberValue();
        if (std::isfinite(number) && std::trunc(number) == number && number >= -9.2e18 && number <= 9.2e18)
            return qint64(number);
    }
    return std::nullopt;
}

std::optional<qint64> integerAt(const json::Object& object, QLatin1StringView key)
{
    const auto member = object.member(key);
    if (!member)
        return std::nullopt;
    return wholeNumber(*member);
}

QString shortestDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString generalFour(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

std::optional<qint64> readTextNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty() || text.size() != bytes.size())
        return std::nullopt;
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (*begin == '+')
        ++begin;
    if (begin == end || (*begin == '-' && begin != bytes.constData()))
        return std::nullopt;
    qint64 value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

QString lastPathComponent(const QString& text)
{
    const qsizetype slash = text.lastIndexOf(u'/');
    return slash < 0 ? text : text.mid(slash + 1);
}

// ---- service account and token ----

FirebaseServiceAccount FirebaseServiceAccount::decode(QByteArrayView bytes)
{
    const json::Document document(bytes);
    const json::Value root = document.root();
    root.object(); // throws for another JSON type
    const json::Object o(root);
    FirebaseServiceAccount account;
    account.type = o.required<QString>(QLatin1StringView("type"));
    account.projectId = o.required<QString>(QLatin1StringView("project_id"));
    account.privateKeyId = o.required<QString>(QLatin1StringView("private_key_id"));
    account.privateKey = o.required<QString>(QLatin1StringView("private_key"));
    account.clientEmail = o.required<QString>(QLatin1StringView("client_email"));
    account.clientId = o.required<QString>(QLatin1StringView("client_id"));
    account.authUri = o.required<QString>(QLatin1StringView("auth_uri"));
    account.tokenUri = o.required<QString>(QLatin1StringView("token_uri"));
    account.authProviderX509CertUrl = o.required<QString>(QLatin1StringView("auth_provider_x509_cert_url"));
    account.clientX509CertUrl = o.required<QString>(QLatin1StringView("client_x509_cert_url"));
    account.universeDomain = o.optional<QString>(QLatin1StringView("universe_domain"));
    return account;
}

GoogleOAuthToken GoogleOAuthToken::decode(QByteArrayView bytes)
{
    const json::Document document(bytes);
    const json::Value root = document.root();
    root.object(); // throws for another JSON type
    const json::Object o(root);
    GoogleOAuthToken token;
    token.accessToken = o.required<QString>(QLatin1StringView("access_token"));
    token.expiresIn = o.required<qint64>(QLatin1StringView("expires_in"));
    token.tokenType = o.required<QString>(QLatin1StringView("token_type"));
    token.expiresAt = time::now().addSecs(token.expiresIn);
    return token;
}

// ---- users ----

QString ProviderInfo::icon() const
{
    if (providerId == u"google.com")
        return QStringLiteral("g.circle.fill");
    if (providerId == u"password")
        return QStringLiteral("envelope.fill");
    if (providerId == u"phone")
        return QStringLiteral("phone.fill");
    if (providerId == u"apple.com")
        return QStringLiteral("applelogo");
    if (providerId == u"github.com")
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    if (providerId == u"facebook.com")
        return QStringLiteral("f.circle.fill");
    return QStringLiteral("person.fill");
}

QString ProviderInfo::label() const
{
    if (providerId == u"google.com")
        return QStringLiteral("Google");
    if (providerId == u"password")
        return QStringLiteral("Email/Password");
    if (providerId == u"phone")
        return QStringLiteral("Phone");
    if (providerId == u"apple.com")
        return QStringLiteral("Apple");
    if (providerId == u"github.com")
        return QStringLiteral("GitHub");
    if (providerId == u"facebook.com")
        return QStringLiteral("Facebook");
    if (providerId == u"twitter.com")
        return QStringLiteral("Twitter");
    return providerId;
}

std::optional<ProviderInfo> ProviderInfo::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto providerId = textAt(o, QLatin1StringView("providerId"));
    if (!providerId)
        return std::nullopt;
    return ProviderInfo{*providerId, textAt(o, QLatin1StringView("federatedId")), textAt(o, QLatin1StringView("email")),
                        textAt(o, QLatin1StringView("displayName"))};
}

QString FirebaseAuthUser::initials() const
{
    if (displayName && !displayName->isEmpty()) {
        const QStringList words = displayName->split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 2)
            return (words.at(0).left(1) + words.at(1).left(1)).toUpper();
        return displayName->left(2).toUpper();
    }
    if (email)
        return email->left(2).toUpper();
    return QStringLiteral("??");
}

bool FirebaseAuthUser::isRecentlyActive(const QDateTime& now) const
{
    if (!lastLoginAt)
        return false;
    const QByteArray bytes = lastLoginAt->toLatin1();
    if (bytes.isEmpty() || bytes.size() != lastLoginAt->size())
        return false;
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (*begin == '+')
        ++begin;
    if (begin == end || *begin == '+')
        return false;
    double milliseconds = 0;
    const auto result = std::from_chars(begin, end, milliseconds);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    const double seconds = milliseconds / 1000.0;
    const double cutoff = double(now.toMSecsSinceEpoch()) / 1000.0 - 604800.0;
    return seconds > cutoff;
}

std::optional<FirebaseAuthUser> FirebaseAuthUser::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto localId = textAt(o, QLatin1StringView("localId"));
    if (!localId)
        return std::nullopt;
    FirebaseAuthUser user;
    user.localId = *localId;
    user.email = textAt(o, QLatin1StringView("email"));
    user.emailVerified = flagAt(o, QLatin1StringView("emailVerified"));
    user.displayName = textAt(o, QLatin1StringView("displayName"));
    user.disabled = flagAt(o, QLatin1StringView("disabled"));
    user.createdAt = textAt(o, QLatin1StringView("createdAt"));
    user.lastLoginAt = textAt(o, QLatin1StringView("lastLoginAt"));
    user.customAttributes = textAt(o, QLatin1StringView("customAttributes"));
    if (const auto providers = o.member(QLatin1StringView("providerUserInfo")); providers && providers->isList()) {
        bool allObjects = true;
        providers->forEachElement([&](const json::Value& element) { allObjects = allObjects && element.isObject(); });
        if (allObjects) {
            QList<ProviderInfo> list;
            providers->forEachElement([&](const json::Value& element) {
                if (auto info = ProviderInfo::fromJSON(element))
                    list.append(*info);
            });
            user.providerUserInfo = list;
        }
    }
    return user;
}

// ---- Firestore ----

QString FirestoreValue::typeName() const
{
    switch (kind) {
    case Kind::string: return QStringLiteral("string");
    case Kind::integer: return QStringLiteral("integer");
    case Kind::double_: return QStringLiteral("number");
    case Kind::boolean: return QStringLiteral("boolean");
    case Kind::timestamp: return QStringLiteral("timestamp");
    case Kind::array: return QStringLiteral("array");
    case Kind::map: return QStringLiteral("map");
    case Kind::geoPoint: return QStringLiteral("geopoint");
    case Kind::reference: return QStringLiteral("reference");
    case Kind::bytes: return QStringLiteral("bytes");
    case Kind::null: break;
    }
    return QStringLiteral("null");
}

DisplayColor FirestoreValue::typeColor() const
{
    switch (kind) {
    case Kind::string: return DisplayColor::rgb(0.2, 0.78, 0.35);
    case Kind::integer:
    case Kind::double_: return DisplayColor::rgb(0.0, 0.48, 1.0);
    case Kind::boolean: return DisplayColor::rgb(0.69, 0.32, 0.87);
    case Kind::timestamp: return DisplayColor::of(DisplayColor::Role::systemOrange);
    case Kind::array: return DisplayColor::rgb(1.0, 0.8, 0.0);
    case Kind::map: return DisplayColor::rgb(0.2, 0.68, 0.9);
    case Kind::geoPoint: return DisplayColor::rgb(1.0, 0.23, 0.19);
    case Kind::reference: return DisplayColor::rgb(0.35, 0.34, 0.84);
    case Kind::bytes: return DisplayColor::rgb(0.56, 0.56, 0.58);
    case Kind::null: break;
    }
    return DisplayColor::of(DisplayColor::Role::secondaryForeground);
}

QString FirestoreValue::displayValue() const
{
    switch (kind) {
    case Kind::string: return u'"' + text + u'"';
    case Kind::integer:
    case Kind::timestamp: return text;
    case Kind::double_: return generalFour(number);
    case Kind::boolean: return flag ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::array: return QStringLiteral("[%1 items]").arg(elements.size());
    case Kind::map: return QStringLiteral("{%1 fields}").arg(fields.size());
    case Kind::geoPoint: return u'(' + shortestDouble(latitude) + QStringLiteral(", ") + shortestDouble(longitude) + u')';
    case Kind::reference: return lastPathComponent(text);
    case Kind::bytes: return QStringLiteral("<bytes>");
    case Kind::null: break;
    }
    return QStringLiteral("null");
}

FirestoreValue FirestoreValue::fromJSON(const json::Value& value)
{
    FirestoreValue out;
    if (!value.isObject())
        return out;
    const json::Object o(value);
    auto textKind = [&](QLatin1StringView key, Kind kind) {
        if (auto text = textAt(o, key)) {
            out.kind = kind;
            out.text = *text;
            return true;
        }
        return false;
    };
    if (textKind(QLatin1StringView("stringValue"), Kind::string))
        return out;
    if (textKind(QLatin1StringView("integerValue"), Kind::integer))
        return out;
    if (const auto integer = integerAt(o, QLatin1StringView("integerValue"))) {
        out.kind = Kind::integer;
        out.text = QString::number(*integer);
        return out;
    }
    if (const auto number = numberAt(o, QLatin1StringView("doubleValue"))) {
        out.kind = Kind::double_;
        out.number = *number;
        return out;
    }
    if (const auto flag = flagAt(o, QLatin1StringView("booleanValue"))) {
        out.kind = Kind::boolean;
        out.flag = *flag;
        return out;
    }
    if (textKind(QLatin1StringView("timestampValue"), Kind::timestamp))
        return out;
    if (o.contains(QLatin1StringView("nullValue")))
        return out;
    if (textKind(QLatin1StringView("referenceValue"), Kind::reference))
        return out;
    if (textKind(QLatin1StringView("bytesValue"), Kind::bytes))
        return out;
    if (const auto geo = o.member(QLatin1StringView("geoPointValue")); geo && geo->isObject()) {
        const json::Object g(*geo);
        const auto latitude = numberAt(g, QLatin1StringView("latitude"));
        const auto longitude = numberAt(g, QLatin1StringView("longitude"));
        if (latitude && longitude) {
            out.kind = Kind::geoPoint;
            out.latitude = *latitude;
            out.longitude = *longitude;
            return out;
        }
    }
    if (const auto array = o.member(QLatin1StringView("arrayValue")); array && array->isObject()) {
        const json::Object a(*array);
        if (const auto values = a.member(QLatin1StringView("values")); values && values->isList()) {
            bool allObjects = true;
            values->forEachElement([&](const json::Value& element) { allObjects = allObjects && element.isObject(); });
            if (allObjects) {
                out.kind = Kind::array;
                values->forEachElement([&](const json::Value& element) { out.elements.push_back(fromJSON(element)); });
                return out;
            }
        }
    }
    if (const auto map = o.member(QLatin1StringView("mapValue")); map && map->isObject()) {
        const json::Object m(*map);
        if (const auto fields = m.member(QLatin1StringView("fields")); fields && fields->isObject()) {
            bool allObjects = true;
            fields->forEachMember([&](const QString&, const json::Value& member) { allObjects = allObjects && member.isObject(); });
            if (allObjects) {
                out.kind = Kind::map;
                fields->forEachMember([&](const QString& key, const json::Value& member) {
                    out.fields.emplace_back(key, fromJSON(member));
                });
                return out;
            }
        }
    }
    return out;
}

QString FirestoreDocument::id() const
{
    return lastPathComponent(name);
}

std::optional<FirestoreDocument> FirestoreDocument::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto name = textAt(o, QLatin1StringView("name"));
    if (!name)
        return std::nullopt;
    FirestoreDocument document;
    document.name = *name;
    if (const auto fields = o.member(QLatin1StringView("fields")); fields && fields->isObject()) {
        bool allObjects = true;
        fields->forEachMember([&](const QString&, const json::Value& member) { allObjects = allObjects && member.isObject(); });
        if (allObjects)
            fields->forEachMember([&](const QString& key, const json::Value& member) {
                document.fields.emplace_back(key, FirestoreValue::fromJSON(member));
            });
    }
    document.createTime = textAt(o, QLatin1StringView("createTime"));
    document.updateTime = textAt(o, QLatin1StringView("updateTime"));
    return document;
}

FirestoreDatabaseInfo FirestoreDatabaseInfo::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    FirestoreDatabaseInfo info;
    info.name = textAt(o, QLatin1StringView("name")).value_or(QString());
    info.locationId = textAt(o, QLatin1StringView("locationId")).value_or(emDash);
    info.type = textAt(o, QLatin1StringView("type")).value_or(QStringLiteral("FIRESTORE_NATIVE"));
    info.concurrencyMode = textAt(o, QLatin1StringView("concurrencyMode")).value_or(emDash);
    info.createTime = textAt(o, QLatin1StringView("createTime"));
    info.pointInTimeRecoveryEnablement = textAt(o, QLatin1StringView("pointInTimeRecoveryEnablement"));
    info.deleteProtectionState = textAt(o, QLatin1StringView("deleteProtectionState"));
    info.versionRetentionPeriod = textAt(o, QLatin1StringView("versionRetentionPeriod"));
    return info;
}

// ---- Hosting ----

std::optional<FirebaseHostingSite> FirebaseHostingSite::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto name = textAt(o, QLatin1StringView("name"));
    if (!name)
        return std::nullopt;
    return FirebaseHostingSite{*name, textAt(o, QLatin1StringView("defaultUrl")), textAt(o, QLatin1StringView("type"))};
}

HostingActorInfo HostingActorInfo::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    return HostingActorInfo{textAt(o, QLatin1StringView("email")), textAt(o, QLatin1StringView("imageUrl"))};
}

std::optional<FirebaseHostingRelease> FirebaseHostingRelease::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto name = textAt(o, QLatin1StringView("name"));
    auto releaseTime = textAt(o, QLatin1StringView("releaseTime"));
    if (!name || !releaseTime)
        return std::nullopt;
    FirebaseHostingRelease release;
    release.name = *name;
    release.releaseTime = *releaseTime;
    release.type = textAt(o, QLatin1StringView("type")).value_or(QStringLiteral("DEPLOY"));
    release.message = textAt(o, QLatin1StringView("message"));
    if (const auto user = o.member(QLatin1StringView("releaseUser")); user && user->isObject())
        release.releaseUser = HostingActorInfo{HostingActorInfo::fromJSON(*user).email, std::nullopt};
    if (const auto version = o.member(QLatin1StringView("version")); version && version->isObject()) {
        const json::Object v(*version);
        HostingVersion out;
        out.name = textAt(v, QLatin1StringView("name")).value_or(QString());
        out.status = textAt(v, QLatin1StringView("status")).value_or(QString());
        out.createTime = textAt(v, QLatin1StringView("createTime"));
        out.finalizeTime = textAt(v, QLatin1StringView("finalizeTime"));
        out.fileCount = textAt(v, QLatin1StringView("fileCount"));
        out.versionBytes = textAt(v, QLatin1StringView("versionBytes"));
        if (const auto creator = v.member(QLatin1StringView("createUser")); creator && creator->isObject())
            out.createUser = HostingActorInfo::fromJSON(*creator);
        release.version = out;
    }
    return release;
}

QString FirebaseHostingRelease::fileCountText() const
{
    if (version && version->fileCount)
        if (const auto count = readTextNumber(*version->fileCount))
            return QString::number(*count) + QStringLiteral(" files");
    return emDash;
}

QString FirebaseHostingRelease::sizeText() const
{
    if (version && version->versionBytes)
        if (const auto bytes = readTextNumber(*version->versionBytes)) {
            if (*bytes <= 1048576)
                return format::cFormat(u"%.0f KB", double(*bytes) / 1024.0);
            return format::cFormat(u"%.1f MB", double(*bytes) / 1048576.0);
        }
    return emDash;
}

// ---- functions ----

CloudFunction::StateMessage CloudFunction::StateMessage::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    return StateMessage{textAt(o, QLatin1StringView("severity")), textAt(o, QLatin1StringView("message"))};
}

std::optional<CloudFunction> CloudFunction::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto name = textAt(o, QLatin1StringView("name"));
    if (!name)
        return std::nullopt;
    CloudFunction function;
    function.name = *name;
    function.environment = textAt(o, QLatin1StringView("environment"));
    function.description = textAt(o, QLatin1StringView("description"));
    function.state = textAt(o, QLatin1StringView("state")).value_or(QStringLiteral("UNKNOWN"));
    if (const auto messages = o.member(QLatin1StringView("stateMessages")); messages && messages->isList()) {
        bool allObjects = true;
        messages->forEachElement([&](const json::Value& element) { allObjects = allObjects && element.isObject(); });
        if (allObjects) {
            QList<StateMessage> list;
            messages->forEachElement([&](const json::Value& element) { list.append(StateMessage::fromJSON(element)); });
            function.stateMessages = list;
        }
    }
    if (const auto build = o.member(QLatin1StringView("buildConfig")); build && build->isObject()) {
        const json::Object b(*build);
        function.buildConfig = BuildConfig{textAt(b, QLatin1StringView("runtime")), textAt(b, QLatin1StringView("entryPoint"))};
    }
    if (const auto service = o.member(QLatin1StringView("serviceConfig")); service && service->isObject()) {
        const json::Object s(*service);
        function.serviceConfig = ServiceConfig{integerAt(s, QLatin1StringView("timeoutSeconds")),
                                               textAt(s, QLatin1StringView("availableMemory")),
                                               integerAt(s, QLatin1StringView("maxInstanceCount")),
                                               integerAt(s, QLatin1StringView("minInstanceCount")),
                                               textAt(s, QLatin1StringView("uri")),
                                               textAt(s, QLatin1StringView("ingressSettings"))};
    }
    if (const auto trigger = o.member(QLatin1StringView("eventTrigger")); trigger && trigger->isObject()) {
        const json::Object t(*trigger);
        function.eventTrigger = EventTrigger{textAt(t, QLatin1StringView("eventType")), textAt(t, QLatin1StringView("retryPolicy"))};
    }
    function.updateTime = textAt(o, QLatin1StringView("updateTime"));
    function.createTime = textAt(o, QLatin1StringView("createTime"));
    function.url = textAt(o, QLatin1StringView("url"));
    return function;
}

QString CloudFunction::shortName() const
{
    return lastPathComponent(name);
}

QString CloudFunction::region() const
{
    const QStringList parts = name.split(u'/');
    const qsizetype at = parts.indexOf(QStringLiteral("locations"));
    if (at < 0 || at + 1 >= parts.size())
        return QStringLiteral("unknown");
    return parts.at(at + 1);
}

QString CloudFunction::triggerLabel() const
{
    if (url || (serviceConfig && serviceConfig->uri))
        return QStringLiteral("HTTP");
    if (!eventTrigger || !eventTrigger->eventType)
        return emDash;
    const QString& type = *eventTrigger->eventType;
    if (type.contains(u"firestore"))
        return QStringLiteral("Firestore");
    if (type.contains(u"pubsub"))
        return QStringLiteral("Pub/Sub");
    if (type.contains(u"storage"))
        return QStringLiteral("Storage");
    if (type.contains(u"auth"))
        return QStringLiteral("Auth");
    return QStringLiteral("Event");
}

QString CloudFunction::stateIcon() const
{
    if (state == u"ACTIVE")
        return QStringLiteral("checkmark.circle.fill");
    if (state == u"FAILED")
        return QStringLiteral("exclamationmark.circle.fill");
    if (state == u"DEPLOYING")
        return QStringLiteral("arrow.triangle.2.circlepath");
    if (state == u"DELETING")
        return QStringLiteral("minus.circle.fill");
    return QStringLiteral("circle");
}

DisplayColor CloudFunction::stateColor() const
{
    if (state == u"ACTIVE")
        return DisplayColor::of(DisplayColor::Role::hvSuccess);
    if (state == u"FAILED")
        return DisplayColor::of(DisplayColor::Role::hvDanger);
    if (state == u"DEPLOYING")
        return DisplayColor::of(DisplayColor::Role::hvWarning);
    if (state == u"DELETING")
        return DisplayColor::of(DisplayColor::Role::systemOrange);
    return DisplayColor::of(DisplayColor::Role::secondaryForeground);
}

// ---- storage ----

std::optional<StorageBucket> StorageBucket::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto id = textAt(o, QLatin1StringView("id"));
    auto name = textAt(o, QLatin1StringView("name"));
    if (!id || !name)
        return std::nullopt;
    StorageBucket bucket;
    bucket.id = *id;
    bucket.name = *name;
    bucket.location = textAt(o, QLatin1StringView("location")).value_or(emDash);
    bucket.storageClass = textAt(o, QLatin1StringView("storageClass")).value_or(QStringLiteral("STANDARD"));
    bucket.timeCreated = textAt(o, QLatin1StringView("timeCreated")).value_or(QString());
    bucket.locationType = textAt(o, QLatin1StringView("locationType"));
    if (const auto versioning = o.member(QLatin1StringView("versioning")); versioning && versioning->isObject())
        bucket.versioningEnabled = flagAt(json::Object(*versioning), QLatin1StringView("enabled")).value_or(false);
    return bucket;
}

std::optional<StorageObject> StorageObject::fromJSON(const json::Value& value)
{
    const json::Object o(value);
    auto id = textAt(o, QLatin1StringView("id"));
    auto name = textAt(o, QLatin1StringView("name"));
    if (!id || !name)
        return std::nullopt;
    StorageObject object;
    object.id = *id;
    object.name = *name;
    object.bucket = textAt(o, QLatin1StringView("bucket")).value_or(QString());
    object.contentType = textAt(o, QLatin1StringView("contentType"));
    object.size = textAt(o, QLatin1StringView("size")).value_or(QStringLiteral("0"));
    object.timeCreated = textAt(o, QLatin1StringView("timeCreated")).value_or(QString());
    object.updated = textAt(o, QLatin1StringView("updated"));
    return object;
}

StorageObject StorageObject::folder(const QString& prefix, const QString& bucket)
{
    StorageObject object;
    object.id = prefix;
    object.name = prefix;
    object.bucket = bucket;
    return object;
}

QString StorageObject::displayName() const
{
    return lastPathComponent(name);
}

qint64 StorageObject::sizeBytes() const
{
    return readTextNumber(size).value_or(0);
}

QString StorageObject::formattedSize() const
{
    const qint64 b = sizeBytes();
    if (b > 1073741824)
        return format::cFormat(u"%.1f GB", double(b) / 1073741824.0);
    if (b > 1048576)
        return format::cFormat(u"%.1f MB", double(b) / 1048576.0);
    if (b > 1024)
        return format::cFormat(u"%.1f KB", double(b) / 1024.0);
    return QString::number(b) + QStringLiteral(" B");
}

QString StorageObject::icon() const
{
    if (!contentType)
        return QStringLiteral("doc");
    const QString& type = *contentType;
    if (type.startsWith(u"image/"))
        return QStringLiteral("photo");
    if (type.startsWith(u"video/"))
        return QStringLiteral("video");
    if (type.startsWith(u"audio/"))
        return QStringLiteral("waveform");
    if (type.contains(u"pdf"))
        return QStringLiteral("doc.richtext");
    if (type.contains(u"json") || type.contains(u"javascript") || type.contains(u"text"))
        return QStringLiteral("doc.text");
    if (type.contains(u"zip") || type.contains(u"tar") || type.contains(u"gzip"))
        return QStringLiteral("archivebox");
    return QStringLiteral("doc");
}

// ---- rules, project, score ----

RulesAccessLevel FirebaseRuleset::openAccessLevel() const
{
    static const QStringList patterns{QStringLiteral("allow read, write: if true"),
                                      QStringLiteral("allow read,write: if true"),
                                      QStringLiteral("allow write: if true"), QStringLiteral("allow read: if true")};
    for (const RuleFile& file : files) {
        const QString lowered = file.content.toLower();
        for (const QString& pattern : patterns)
            if (lowered.contains(pattern))
                return RulesAccessLevel::open;
    }
    return RulesAccessLevel::secure;
}

FirebaseProject FirebaseProject::fromJSON(const json::Value& value, const QString& configuredProjectId)
{
    const json::Object o(value);
    FirebaseProject project;
    project.projectId = textAt(o, QLatin1StringView("projectId")).value_or(configuredProjectId);
    project.projectNumber = textAt(o, QLatin1StringView("projectNumber"));
    project.displayName = textAt(o, QLatin1StringView("displayName")).value_or(configuredProjectId);
    project.state = textAt(o, QLatin1StringView("state"));
    if (const auto resources = o.member(QLatin1StringView("resources")); resources && resources->isObject()) {
        const json::Object r(*resources);
        project.hostingSite = textAt(r, QLatin1StringView("hostingSite"));
        project.storageBucket = textAt(r, QLatin1StringView("storageBucket"));
        project.locationId = textAt(r, QLatin1StringView("locationId"));
    }
    return project;
}

int FirebaseHealthScore::total() const
{
    return firestoreScore + authScore + hostingScore + functionsScore + storageScore + rulesScore;
}

QString FirebaseHealthScore::grade() const
{
    const int t = total();
    if (t >= 90 && t <= 100)
        return QStringLiteral("A+");
    if (t >= 80 && t <= 89)
        return QStringLiteral("A");
    if (t >= 70 && t <= 79)
        return QStringLiteral("B");
    if (t >= 60 && t <= 69)
        return QStringLiteral("C");
    if (t >= 50 && t <= 59)
        return QStringLiteral("D");
    return QStringLiteral("F");
}

DisplayColor FirebaseHealthScore::color() const
{
    const int t = total();
    if (t >= 80 && t <= 100)
        return DisplayColor::of(DisplayColor::Role::hvSuccess);
    if (t >= 60 && t <= 79)
        return DisplayColor::of(DisplayColor::Role::hvWarning);
    return DisplayColor::of(DisplayColor::Role::hvDanger);
}

} // namespace pellory::firebase
