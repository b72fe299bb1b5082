#pragma once

// What the Gmail interface returns, as plain values: the profile, messages
// with their MIME tree, labels, drafts and list pages, with the header, sender,
// body and label texts the Gmail screens show. Decoding is strict.

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace pellory::google {

struct GmailProfile {
    QString emailAddress;
    std::optional<qint64> messagesTotal;
    std::optional<qint64> threadsTotal;
    std::optional<QString> historyId;

    static GmailProfile fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GmailHeader {
    QString name;
    QString value;

    static GmailHeader fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GmailHeader&, const GmailHeader&) = default;
};

struct GmailMessagePartBody {
    std::optional<QString> attachmentId;
    std::optional<qint64> size;
    std::optional<QString> data; // base64url as sent

    static GmailMessagePartBody fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A MIME part; the payload is the top one.
struct GmailMessagePart {
    std::optional<QString> partId;
    std::optional<QString> mimeType;
    std::optional<QString> filename;
    std::optional<QList<GmailHeader>> headers;
    std::optional<GmailMessagePartBody> body;
    std::optional<QList<GmailMessagePart>> parts;

    static GmailMessagePart fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GmailMessage {
    QString id;
    std::optional<QString> threadId;
    std::optional<QStringList> labelIds;
    std::optional<QString> snippet;
    std::optional<QString> historyId;
    std::optional<QString> internalDate;
    std::optional<qint64> sizeEstimate;
    std::optional<GmailMessagePart> payload;

    // The first top-level header of that name, compared without case.
    [[nodiscard]] std::optional<QString> header(const QString& name) const;
    [[nodiscard]] std::optional<QString> fromHeader() const { return header(QStringLiteral("From")); }
    [[nodiscard]] std::optional<QString> subject() const { return header(QStringLiteral("Subject")); }
    [[nodiscard]] std::optional<QString> dateHeader() const { return header(QStringLiteral("Date")); }
    [[nodiscard]] std::optional<QString> toHeader() const { return header(QStringLiteral("To")); }
    [[nodiscard]] std::optional<QString> senderEmail() const;
    [[nodiscard]] std::optional<QString> senderName() const;
    // The symbol of the developer service that sent the message.
    [[nodiscard]] QString devSourceIcon() const;
    [[nodiscard]] std::optional<QString> htmlBody() const;
    [[nodiscard]] std::optional<QString> plainTextBody() const;

    static GmailMessage fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body data as Gmail sends it (base64url, padding optional); none when it is
// not base64 of UTF-8 text.
[[nodiscard]] std::optional<QString> decodeGmailBodyData(const QString& data);

enum class GmailLabelType { system, user };
[[nodiscard]] QString rawValue(GmailLabelType type);
[[nodiscard]] std::optional<GmailLabelType> fromRawValue(std::type_identity<GmailLabelType>, QStringView raw);
[[nodiscard]] QLatin1StringView typeName(std::type_identity<GmailLabelType>);

struct GmailLabelColor {
    QString textColor;
    QString backgroundColor;

    static GmailLabelColor fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GmailLabelColor&, const GmailLabelColor&) = default;
};

struct GmailLabel {
    QString id;
    QString name;
    std::optional<GmailLabelType> type;
    std::optional<QString> messageListVisibility;
    std::optional<QString> labelListVisibility;
    std::optional<qint64> messagesTotal;
    std::optional<qint64> messagesUnread;
    std::optional<qint64> threadsTotal;
    std::optional<qint64> threadsUnread;
    std::optional<GmailLabelColor> color;

    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString iconName() const;
    // A design token ("hvPrimary", "hvDanger", "hvWarning", "hvSuccess",
    // "secondary") or an sRGB text such as "#FFCC00".
    [[nodiscard]] QString displayColor() const;

    static GmailLabel fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GmailLabel&, const GmailLabel&) = default;
};

struct GmailLabelList {
    std::optional<QList<GmailLabel>> labels;
    static GmailLabelList fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GmailDraft {
    QString id;
    std::optional<GmailMessage> message;
    static GmailDraft fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GmailDraftList {
    std::optional<QList<GmailDraft>> drafts;
    std::optional<QString> nextPageToken;
    std::optional<qint64> resultSizeEstimate;
    static GmailDraftList fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GmailMessageRef {
    QString id;
    std::optional<QString> threadId;
    static GmailMessageRef fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GmailMessageList {
    std::optional<QList<GmailMessageRef>> messages;
    std::optional<QString> nextPageToken;
    std::optional<qint64> resultSizeEstimate;
    static GmailMessageList fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::google
