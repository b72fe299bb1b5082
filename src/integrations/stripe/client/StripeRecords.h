#pragma once

// The typed form of Stripe's REST answers. Keys are Stripe's own snake_case
// names, read and written alike, so the disk cache holds what Stripe sent
// (only the fields kept here). Decoding is strict: a required key that is
// absent or null, or any value of the wrong type, fails the record, and one
// bad element fails its whole list. Records with an `id` compare and hash by
// `id` alone.

#include "core/json/Json.h"
#include "integrations/stripe/client/StripeJsonText.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace pellory::stripe {

// Stripe's list envelope.
template <class T>
struct StripeList {
    QString object;
    QList<T> data;
    bool hasMore = false;
    QString url;

    static StripeList fromJson(const json::Value& value)
    {
        using namespace Qt::StringLiterals;
        const json::Object o(value);
        StripeList list;
        list.object = o.required<QString>("object"_L1);
        list.data = o.required<QList<T>>("data"_L1);
        list.hasMore = o.required<bool>("has_more"_L1);
        list.url = o.required<QString>("url"_L1);
        return list;
    }
    void writeJson(JsonText& out) const
    {
        using namespace Qt::StringLiterals;
        out.beginObject();
        out.field("object"_L1, object).field("data"_L1, data).field("has_more"_L1, hasMore).field("url"_L1, url);
        out.endObject();
    }
    [[nodiscard]] QJsonObject toJson() const
    {
        JsonText out;
        writeJson(out);
        return json::parse(out.bytes()).toObject();
    }
};

struct StripeBalanceAmount {
    qint64 amount = 0;
    QString currency;
    static StripeBalanceAmount fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
};

struct StripeBalance {
    QList<StripeBalanceAmount> available;
    QList<StripeBalanceAmount> pending;
    bool livemode = false;
    static StripeBalance fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
};

struct BillingDetails {
    std::optional<QString> name;
    std::optional<QString> email;
    static BillingDetails fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const BillingDetails&, const BillingDetails&) = default;
};

struct CardDetails {
    std::optional<QString> brand;
    std::optional<QString> last4;
    std::optional<qint64> expMonth;
    std::optional<qint64> expYear;
    std::optional<QString> funding;
    static CardDetails fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const CardDetails&, const CardDetails&) = default;
};

struct PaymentMethodDetails {
    std::optional<QString> type;
    std::optional<CardDetails> card;
    static PaymentMethodDetails fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const PaymentMethodDetails&, const PaymentMethodDetails&) = default;
};

struct Outcome {
    std::optional<QString> riskLevel;
    std::optional<qint64> riskScore;
    std::optional<QString> type;
    static Outcome fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct StripeCharge {
    QString id;
    qint64 amount = 0;
    qint64 amountRefunded = 0;
    QString currency;
    QString status;
    std::optional<QString> customer;
    std::optional<QString> description;
    std::optional<QString> failureCode;
    std::optional<QString> failureMessage;
    std::optional<bool> disputed;
    std::optional<bool> refunded;
    std::optional<QString> receiptUrl;
    std::optional<QString> invoice;
    qint64 created = 0;
    std::optional<BillingDetails> billingDetails;
    std::optional<PaymentMethodDetails> paymentMethodDetails;
    std::optional<Outcome> outcome;
    static StripeCharge fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeCharge& a, const StripeCharge& b) { return a.id == b.id; }
};

struct SubscriptionItem {
    struct Price {
        struct Recurring {
            QString interval;
            qint64 intervalCount = 1;
            std::optional<QString> usageType;
            static Recurring fromJson(const json::Value& value);
            void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
            friend bool operator==(const Recurring&, const Recurring&) = default;
        };
        QString id;
        std::optional<qint64> unitAmount;
        QString currency;
        std::optional<Recurring> recurring;
        std::optional<QString> product;
        std::optional<QString> nickname;
        static Price fromJson(const json::Value& value);
        void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
        friend bool operator==(const Price&, const Price&) = default;
    };
    QString id;
    Price price;
    qint64 quantity = 0;
    static SubscriptionItem fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const SubscriptionItem& a, const SubscriptionItem& b) { return a.id == b.id; }
};

struct StripeSubscription {
    QString id;
    QString status;
    QString customer;
    qint64 currentPeriodStart = 0;
    qint64 currentPeriodEnd = 0;
    bool cancelAtPeriodEnd = false;
    std::optional<qint64> canceledAt;
    std::optional<qint64> trialEnd;
    std::optional<qint64> trialStart;
    qint64 created = 0;
    StripeList<SubscriptionItem> items;
    static StripeSubscription fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeSubscription& a, const StripeSubscription& b) { return a.id == b.id; }
};

struct StripeInvoice {
    QString id;
    std::optional<QString> number;
    std::optional<QString> status;
    qint64 amountDue = 0;
    qint64 amountPaid = 0;
    qint64 amountRemaining = 0;
    QString currency;
    std::optional<QString> customerEmail;
    std::optional<QString> customerName;
    std::optional<QString> billingReason;
    std::optional<QString> hostedInvoiceUrl;
    qint64 attemptCount = 0;
    std::optional<QString> subscription;
    qint64 created = 0;
    static StripeInvoice fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeInvoice& a, const StripeInvoice& b) { return a.id == b.id; }
};

struct EvidenceDetails {
    std::optional<qint64> dueBy;
    std::optional<bool> hasEvidence;
    std::optional<bool> pastDue;
    std::optional<qint64> submissionCount;
    static EvidenceDetails fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const EvidenceDetails&, const EvidenceDetails&) = default;
};

struct StripeDispute {
    QString id;
    qint64 amount = 0;
    QString currency;
    QString charge;
    std::optional<QString> reason;
    QString status;
    std::optional<EvidenceDetails> evidenceDetails;
    qint64 created = 0;
    static StripeDispute fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeDispute& a, const StripeDispute& b) { return a.id == b.id; }
};

struct StripePayout {
    QString id;
    qint64 amount = 0;
    QString currency;
    qint64 arrivalDate = 0;
    QString status;
    QString method;
    std::optional<QString> description;
    std::optional<QString> failureCode;
    std::optional<QString> failureMessage;
    bool automatic = false;
    qint64 created = 0;
    static StripePayout fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripePayout& a, const StripePayout& b) { return a.id == b.id; }
};

struct StripeRefund {
    QString id;
    qint64 amount = 0;
    QString currency;
    std::optional<QString> charge;
    std::optional<QString> reason;
    QString status;
    qint64 created = 0;
    static StripeRefund fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeRefund& a, const StripeRefund& b) { return a.id == b.id; }
};

struct StripeProduct {
    QString id;
    QString name;
    std::optional<QString> description;
    bool active = false;
    std::optional<QString> defaultPrice;
    qint64 created = 0;
    static StripeProduct fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeProduct& a, const StripeProduct& b) { return a.id == b.id; }
};

struct StripePrice {
    struct Recurring {
        QString interval;
        qint64 intervalCount = 1;
        static Recurring fromJson(const json::Value& value);
        void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
        friend bool operator==(const Recurring&, const Recurring&) = default;
    };
    QString id;
    std::optional<QString> product;
    bool active = false;
    QString currency;
    std::optional<qint64> unitAmount;
    QString type;
    std::optional<QString> billingScheme;
    std::optional<QString> nickname;
    std::optional<Recurring> recurring;
    static StripePrice fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripePrice& a, const StripePrice& b) { return a.id == b.id; }
};

struct StripeEvent {
    QString id;
    QString type;
    qint64 created = 0;
    bool livemode = false;
    qint64 pendingWebhooks = 0;
    static StripeEvent fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeEvent& a, const StripeEvent& b) { return a.id == b.id; }
};

struct StripeBalanceTransaction {
    QString id;
    qint64 amount = 0;
    qint64 fee = 0;
    qint64 net = 0;
    QString currency;
    QString type;
    std::optional<QString> description;
    std::optional<QString> reportingCategory;
    qint64 availableOn = 0;
    qint64 created = 0;
    static StripeBalanceTransaction fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeBalanceTransaction& a, const StripeBalanceTransaction& b) { return a.id == b.id; }
};

struct StripeCustomer {
    QString id;
    std::optional<QString> email;
    std::optional<QString> name;
    std::optional<bool> delinquent;
    qint64 created = 0;
    static StripeCustomer fromJson(const json::Value& value);
    void writeJson(JsonText& out) const;
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const StripeCustomer& a, const StripeCustomer& b) { return a.id == b.id; }
};

// Records with an id hash by it alone.
template <class T>
    requires requires(const T& t) { { t.id } -> std::convertible_to<QString>; }
size_t qHash(const T& record, size_t seed = 0)
{
    return ::qHash(record.id, seed);
}

size_t qHash(const BillingDetails& value, size_t seed = 0);
size_t qHash(const CardDetails& value, size_t seed = 0);

} // namespace pellory::stripe
