#pragma once

// What the Firebase client learns about one project, as plain values built
// from the JSON Google's REST interfaces send. Builders take one parsed JSON
// object and yield nothing when a required key is missing; every other key
// that is missing or of another JSON type takes its default. The service
// account and the OAuth token are decoded whole and fail with
// json::DecodeError instead.

#include "data/integrations/IntegrationData.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace pellory::json {
class Value;
}

namespace pellory::firebase {

using data::DisplayColor;

// The key file of a Google service account.
struct FirebaseServiceAccount {
    QString type;
    QString projectId;
    QString privateKeyId;
    QString privateKey; // PEM, PKCS#8 or PKCS#1 armour
    QString clientEmail;
    QString clientId;
    QString authUri;
    QString tokenUri;
    QString authProviderX509CertUrl;
    QString clientX509CertUrl;
    std::optional<QString> universeDomain;

    // Throws json::DecodeError when a key other than "universe_domain" is
    // missing or not text.
    [[nodiscard]] static FirebaseServiceAccount decode(QByteArrayView json);
    friend bool operator==(const FirebaseServiceAccount&, const FirebaseServiceAccount&) = default;
};

// The token endpoint's answer; `expiresAt` is the moment of decoding plus
// `expiresIn` seconds.
struct GoogleOAuthToken {
    QString accessToken;
    qint64 expiresIn = 0;
    QString tokenType;
    QDateTime expiresAt;

    [[nodiscard]] static GoogleOAuthToken decode(QByteArrayView json);
};

struct ProviderInfo {
    QString providerId;
    std::optional<QString> federatedId;
    std::optional<QString> email;
    std::optional<QString> displayName;

    [[nodiscard]] QString id() const { return providerId + email.value_or(QString()); }
    [[nodiscard]] QString icon() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] static std::optional<ProviderInfo> fromJSON(const json::Value& object);
    friend bool operator==(const ProviderInfo&, const ProviderInfo&) = default;
};

struct FirebaseAuthUser {
    QString localId;
    std::optional<QString> email;
    std::optional<bool> emailVerified;
    std::optional<QString> displayName;
    std::optional<bool> disabled;
    std::optional<QString> createdAt;   // ms since 1970 as decimal text
    std::optional<QString> lastLoginAt; // ms since 1970 as decimal text
    std::optional<QList<ProviderInfo>> providerUserInfo;
    std::optional<QString> customAttributes;

    [[nodiscard]] QString initials() const;
    // Signed in within the last seven days of `now`.
    [[nodiscard]] bool isRecentlyActive(const QDateTime& now) const;
    [[nodiscard]] static std::optional<FirebaseAuthUser> fromJSON(const json::Value& object);
    friend bool operator==(const FirebaseAuthUser&, const FirebaseAuthUser&) = default;
};

struct FirebaseAuthSummary {
    qint64 totalUsers = 0;
    qint64 emailVerifiedCount = 0;
    qint64 disabledCount = 0;
    QMap<QString, qint64> providerBreakdown;
    qint64 recentlyActive = 0;
    bool mfaEnabled = false;
    friend bool operator==(const FirebaseAuthSummary&, const FirebaseAuthSummary&) = default;
};

struct FirestoreCollectionInfo {
    QString id;
    qint64 documentCount = 0;
    QStringList sampleFields;
    std::optional<QDateTime> lastUpdated;
    friend bool operator==(const FirestoreCollectionInfo&, const FirestoreCollectionInfo&) = default;
};

// One typed Firestore field value.
struct FirestoreValue {
    enum class Kind { string, integer, double_, boolean, timestamp, array, map, geoPoint, reference, bytes, null };
    Kind kind = Kind::null;
    QString text;       // string, integer, timestamp, reference, bytes
    double number = 0;  // double
    bool flag = false;  // boolean
    double latitude = 0;
    double longitude = 0;
    std::vector<FirestoreValue> elements;                 // array
    std::vector<std::pair<QString, FirestoreValue>> fields; // map, in document order

    [[nodiscard]] QString typeName() const;
    [[nodiscard]] DisplayColor typeColor() const;
    [[nodiscard]] QString displayValue() const;
    [[nodiscard]] static FirestoreValue fromJSON(const json::Value& object);
    friend bool operator==(const FirestoreValue&, const FirestoreValue&) = default;
};

struct FirestoreDocument {
    QString name;
    std::vector<std::pair<QString, FirestoreValue>> fields;
    std::optional<QString> createTime;
    std::optional<QString> updateTime;

    [[nodiscard]] QString id() const;
    [[nodiscard]] static std::optional<FirestoreDocument> fromJSON(const json::Value& object);
    friend bool operator==(const FirestoreDocument&, const FirestoreDocument&) = default;
};

struct FirestoreDatabaseInfo {
    QString name;
    QString locationId;
    QString type;
    QString concurrencyMode;
    std::optional<QString> createTime;
    std::optional<QString> pointInTimeRecoveryEnablement;
    std::optional<QString> deleteProtectionState;
    std::optional<QString> versionRetentionPeriod;

    [[nodiscard]] static FirestoreDatabaseInfo fromJSON(const json::Value& object);
    friend bool operator==(const FirestoreDatabaseInfo&, const FirestoreDatabaseInfo&) = default;
};

struct FirebaseHostingSite {
    QString name;
    std::optional<QString> defaultUrl;
    std::optional<QString> type;

    [[nodiscard]] static std::optional<FirebaseHostingSite> fromJSON(const json::Value& object);
    friend bool operator==(const FirebaseHostingSite&, const FirebaseHostingSite&) = default;
};

struct HostingActorInfo {
    std::optional<QString> email;
    std::optional<QString> imageUrl;

    [[nodiscard]] static HostingActorInfo fromJSON(const json::Value& object);
    friend bool operator==(const HostingActorInfo&, const HostingActorInfo&) = default;
};

struct HostingVersion {
    QString name;
    QString status;
    std::optional<QString> createTime;
    std::optional<QString> finalizeTime;
    std::optional<QString> fileCount;    // text number
    std::optional<QString> versionBytes; // text number
    std::optional<HostingActorInfo> createUser;
    friend bool operator==(const HostingVersion&, const HostingVersion&) = default;
};

struct FirebaseHostingRelease {
    QString name;
    std::optional<HostingVersion> version;
    QString type = QStringLiteral("DEPLOY");
    QString releaseTime;
    std::optional<HostingActorInfo> releaseUser;
    std::optional<QString> message;

    [[nodiscard]] QString fileCountText() const;
    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] static std::optional<FirebaseHostingRelease> fromJSON(const json::Value& object);
    friend bool operator==(const FirebaseHostingRelease&, const FirebaseHostingRelease&) = default;
};

struct CloudFunction {
    struct StateMessage {
        std::optional<QString> severity;
        std::optional<QString> message;
        [[nodiscard]] static StateMessage fromJSON(const json::Value& object);
        friend bool operator==(const StateMessage&, const StateMessage&) = default;
    };
    struct BuildConfig {
        std::optional<QString> runtime;
        std::optional<QString> entryPoint;
        friend bool operator==(const BuildConfig&, const BuildConfig&) = default;
    };
    struct ServiceConfig {
        std::optional<qint64> timeoutSeconds;
        std::optional<QString> availableMemory;
        std::optional<qint64> maxInstanceCount;
        std::optional<qint64> minInstanceCount;
        std::optional<QString> uri;
        std::optional<QString> ingressSettings;
        friend bool operator==(const ServiceConfig&, const ServiceConfig&) = default;
    };
    struct EventTrigger {
        std::optional<QString> eventType;
        std::optional<QString> retryPolicy;
        friend bool operator==(const EventTrigger&, const EventTrigger&) = default;
    };

    QString name;
    std::optional<QString> environment;
    std::optional<QString> description;
    QString state = QStringLiteral("UNKNOWN");
    std::optional<QList<StateMessage>> stateMessages;
    std::optional<BuildConfig> buildConfig;
    std::optional<ServiceConfig> serviceConfig;
    std::optional<EventTrigger> eventTrigger;
    std::optional<QString> updateTime;
    std::optional<QString> createTime;
    std::optional<QString> url;

    [[nodiscard]] QString shortName() const;
    [[nodiscard]] QString region() const;
    [[nodiscard]] QString triggerLabel() const;
    [[nodiscard]] QString stateIcon() const;
    [[nodiscard]] DisplayColor stateColor() const;
    [[nodiscard]] static std::optional<CloudFunction> fromJSON(const json::Value& object);
    friend bool operator==(const CloudFunction&, const CloudFunction&) = default;
};

struct StorageBucket {
    QString id;
    QString name;
    QString location;
    QString storageClass = QStringLiteral("STANDARD");
    QString timeCreated;
    std::optional<QString> locationType;
    bool versioningEnabled = false;

    [[nodiscard]] static std::optional<StorageBucket> fromJSON(const json::Value& object);
    friend bool operator==(const StorageBucket&, const StorageBucket&) = default;
};

struct StorageObject {
    QString id;
    QString name;
    QString bucket;
    std::optional<QString> contentType;
    QString size = QStringLiteral("0");
    QString timeCreated;
    std::optional<QString> updated;

    [[nodiscard]] QString displayName() const;
    [[nodiscard]] qint64 sizeBytes() const;
    [[nodiscard]] QString formattedSize() const;
    [[nodiscard]] QString icon() const;
    // A folder entry of a listing, made from one of its prefixes.
    [[nodiscard]] static StorageObject folder(const QString& prefix, const QString& bucket);
    [[nodiscard]] static std::optional<StorageObject> fromJSON(const json::Value& object);
    friend bool operator==(const StorageObject&, const StorageObject&) = default;
};

enum class RulesAccessLevel { secure, reviewNeeded, open };

struct FirebaseRuleset {
    struct RuleFile {
        QString name;
        QString content;
        friend bool operator==(const RuleFile&, const RuleFile&) = default;
    };
    QString name;
    QString createTime;
    QList<RuleFile> files;

    [[nodiscard]] RulesAccessLevel openAccessLevel() const;
    friend bool operator==(const FirebaseRuleset&, const FirebaseRuleset&) = default;
};

struct RTDBStructure {
    QStringList topLevelKeys;
    friend bool operator==(const RTDBStructure&, const RTDBStructure&) = default;
};

struct FirebaseProject {
    QString projectId;
    std::optional<QString> projectNumber;
    QString displayName;
    std::optional<QString> state;
    std::optional<QString> hostingSite;
    std::optional<QString> storageBucket;
    std::optional<QString> locationId;

    [[nodiscard]] static FirebaseProject fromJSON(const json::Value& object, const QString& configuredProjectId);
    friend bool operator==(const FirebaseProject&, const FirebaseProject&) = default;
};

struct FirebaseHealthScore {
    int firestoreScore = 0;
    int authScore = 0;
    int hostingScore = 0;
    int functionsScore = 0;
    int storageScore = 0;
    int rulesScore = 0;

    [[nodiscard]] int total() const;
    [[nodiscard]] QString grade() const;
    [[nodiscard]] DisplayColor color() const;
    friend bool operator==(const FirebaseHealthScore&, const FirebaseHealthScore&) = default;
};

struct FirebaseDiagnosticCheck {
    struct CheckStatus {
        enum class Kind { passed, failed, pending, running, skipped };
        Kind kind = Kind::pending;
        QString text; // passed and failed only

        static CheckStatus passed(QString text) { return {Kind::passed, std::move(text)}; }
        static CheckStatus failed(QString text) { return {Kind::failed, std::move(text)}; }
        static CheckStatus pending() { return {Kind::pending, {}}; }
        static CheckStatus running() { return {Kind::running, {}}; }
        static CheckStatus skipped() { return {Kind::skipped, {}}; }
        friend bool operator==(const CheckStatus&, const CheckStatus&) = default;
    };

    QString id;
    QString name;
    QString endpoint;
    QString icon;
    CheckStatus status;
    std::optional<qint64> durationMs;
    bool isOptional = false;
    friend bool operator==(const FirebaseDiagnosticCheck&, const FirebaseDiagnosticCheck&) = default;
};

// The whole decimal integer of a text number: optional sign, digits only,
// within 64 bits.
[[nodiscard]] std::optional<qint64> readTextNumber(const QString& text);
// The last "/"-separated component (the whole text without one).
[[nodiscard]] QString lastPathComponent(const QString& text);

} // namespace pellory::firebase
