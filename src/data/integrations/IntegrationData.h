#pragma once

// The small data sets the registry publishes for the dashboard: Supabase
// tables, users, buckets, functions and health; Linear issues and cycles;
// Slack channels; the Stripe summary. Plain values with their JSON forms.

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::json {
class Value;
}

namespace pellory::data {

// A colour as the views should paint it: a fixed sRGB colour, a colour of the
// design palette, or a platform colour that follows the appearance.
struct DisplayColor {
    enum class Role { fixed, hvSuccess, hvWarning, hvDanger, systemOrange, secondaryForeground };
    Role role = Role::fixed;
    QColor color; // for Role::fixed

    static DisplayColor rgb(double red, double green, double blue);
    static DisplayColor of(Role role) { return DisplayColor{role, QColor()}; }
    friend bool operator==(const DisplayColor&, const DisplayColor&) = default;
};

// ---- Supabase, built from the project's OpenAPI document ----

struct SupabaseTable {
    QString name;
    qint64 rowCount = 0;
    qint64 sizeBytes = 0;
    QStringList columns;
    friend bool operator==(const SupabaseTable&, const SupabaseTable&) = default;
};

struct SupabaseColumn {
    QString name;
    QString type;
    std::optional<QString> format;
    std::optional<QString> description;
    std::optional<QString> defaultValue;
    bool isRequired = false;

    [[nodiscard]] DisplayColor typeColor() const;
    friend bool operator==(const SupabaseColumn&, const SupabaseColumn&) = default;
};

struct SupabaseTableSchema {
    QString name;
    std::optional<QString> description;
    QList<SupabaseColumn> columns;
    QStringList requiredColumns;
    friend bool operator==(const SupabaseTableSchema&, const SupabaseTableSchema&) = default;
};

[[nodiscard]] size_t qHash(const SupabaseColumn& column, size_t seed = 0);
[[nodiscard]] size_t qHash(const SupabaseTableSchema& schema, size_t seed = 0);

// ---- Supabase, decoded from JSON (dates by decodeSupabaseDate) ----

struct SupabaseAppMeta {
    std::optional<QString> provider;
    std::optional<QStringList> providers;
    static SupabaseAppMeta fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SupabaseAppMeta&, const SupabaseAppMeta&) = default;
};

struct SupabaseAuthUser {
    QString id;
    std::optional<QString> email;
    std::optional<QDateTime> confirmedAt;
    std::optional<QDateTime> lastSignInAt;
    std::optional<SupabaseAppMeta> appMetadata;
    QDateTime createdAt;
    static SupabaseAuthUser fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SupabaseAuthUser&, const SupabaseAuthUser&) = default;
};

struct SupabaseUserListResponse {
    std::optional<QString> aud;
    QList<SupabaseAuthUser> users;
    std::optional<qint64> total;
    static SupabaseUserListResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct SupabaseBucket {
    QString id;
    QString name;
    bool isPublic = false;
    std::optional<qint64> fileSizeLimit;
    std::optional<QStringList> allowedMimeTypes;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The size limit for display ("1 KB", "50 MB"); none without a limit.
    [[nodiscard]] std::optional<QString> formattedSizeLimit() const;
    static SupabaseBucket fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SupabaseBucket&, const SupabaseBucket&) = default;
};

struct SupabaseEdgeFunction {
    QString id;
    QString slug;
    std::optional<QString> name;
    qint64 version = 0;
    std::optional<QString> status;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<bool> verifyJwt;
    static SupabaseEdgeFunction fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SupabaseEdgeFunction&, const SupabaseEdgeFunction&) = default;
};

struct SupabaseServiceHealth {
    QString name;
    QString status;
    [[nodiscard]] DisplayColor statusColor() const;
    [[nodiscard]] QString iconName() const;
    static SupabaseServiceHealth fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SupabaseServiceHealth&, const SupabaseServiceHealth&) = default;
};

// The date rule of the Supabase decoders: the value must be text; text that is
// not an internet date-time (with or without fraction) reads as now.
[[nodiscard]] QDateTime decodeSupabaseDate(const json::Value& value);

// ---- Linear and Slack ----

struct LinearIssue {
    QString id;
    QString title;
    QString state;
    qint64 priority = 0;
    std::optional<QString> assigneeName;
    std::optional<qint64> cycleNumber;
    std::optional<QDateTime> dueDate;
    QString url;

    [[nodiscard]] QString priorityLabel() const;
    [[nodiscard]] DisplayColor priorityColor() const;
    static LinearIssue fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const LinearIssue&, const LinearIssue&) = default;
};

struct LinearCycle {
    QString id;
    qint64 number = 0;
    std::optional<QString> name;
    QDateTime startsAt;
    QDateTime endsAt;
    std::optional<QDateTime> completedAt;
    qint64 issueCount = 0;
    qint64 completedIssueCount = 0;
    static LinearCycle fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const LinearCycle&, const LinearCycle&) = default;
};

struct SlackChannel {
    QString id;
    QString name;
    bool isPrivate = false;
    qint64 memberCount = 0;
    QString topic;
    bool isSelectedForNotifications = false;
    static SlackChannel fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SlackChannel&, const SlackChannel&) = default;
};

// ---- Stripe ----

struct StripeStats {
    qint64 mrr = 0;
    qint64 arr = 0;
    qint64 customerCount = 0;
    qint64 balanceAvailable = 0;
    qint64 balancePending = 0;
    qint64 activeSubscriptions = 0;
    double churnRate = 0.0;
    qint64 failedPayments = 0;
    friend bool operator==(const StripeStats&, const StripeStats&) = default;
};

// "$1.2k" from 123456 cents, "$25" from 2500.
[[nodiscard]] QString formatCurrencyCents(qint64 cents);
// "1023 B", "1 KB", "1 MB" (remainders dropped; no unit above MB).
[[nodiscard]] QString formatByteCount(qint64 bytes);

} // namespace pellory::data
