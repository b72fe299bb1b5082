#include "integrations/google/GmailRecords.h"

#include "core/json/Json.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// The first part of `parts`, depth first, of `mimeType` with data: its decoded
// text, or none when it does not decode (the list then gives up).
std::optional<QString> searchParts(const std::optional<QList<GmailMessagePart>>& parts, const QString& mimeType)
{
    if (!parts)
        return std::nullopt;
    for (const GmailMessagePart& part : *parts) {
        if (part.mimeType == mimeType && part.body && part.body->data)
            return decodeGmailBodyData(*part.body->data);
        if (auto found = searchParts(part.parts, mimeType))
            return found;
    }
    return std::nullopt;
}

std::optional<QString> bodyOf(const std::optional<GmailMessagePart>& payload, const QString& mimeType)
{
    if (!payload)
        return std::nullopt;
    if (payload->mimeType == mimeType && payload->body && payload->body->data)
        return decodeGmailBodyData(*payload->body->data);
    return searchParts(payload->parts, mimeType);
}

struct SystemLabel {
    const char* id;
    const char* name;
    const char* icon;
    const char* color;
};
constexpr SystemLabel kSystemLabels[] = {
    {"INBOX", "Inbox", "tray.fill", "hvPrimary"},
    {"SENT", "Sent", "paperplane.fill", "secondary"},
    {"DRAFT", "Drafts", "doc.badge.ellipsis", "secondary"},
    {"TRASH", "Trash", "trash.fill", "hvDanger"},
    {"SPAM", "Spam", "xmark.octagon.fill", "hvDanger"},
    {"STARRED", "Starred", "star.fill", "#FFCC00"},
    {"IMPORTANT", "Important", "exclamationmark.circle.fill", "hvWarning"},
    {"CATEGORY_PERSONAL", "Personal", "person.fill", "secondary"},
    {"CATEGORY_SOCIAL", "Social", "person.3.fill", "#4285F5"},
    {"CATEGORY_PROMOTIONS", "Promotions", "tag.fill", "hvWarning"},
    {"CATEGORY_UPDATES", "Updates", "arrow.clockwise", "hvSuccess"},
    {"CATEGORY_FORUMS", "Forums", "bubble.left.and.bubble.right.fill", "secondary"},
};

const SystemLabel* systemLabel(const QString& id)
{
    for (const SystemLabel& label : kSystemLabels) {
        if (id == QLatin1String(label.id))
            return &label;
    }
    return nullptr;
}

} // namespace

std::optional<QString> decodeGmailBodyData(const QString& data)
{
    // base64url to base64; characters outside the alphabet (line breaks, the
    // padding) are dropped and the padding is put back.
    QByteArray clean;
    clean.reserve(data.size() + 3);
    for (const QChar qc : data) {
        const char16_t c = qc.unicode();
        const char d = c == u'-' ? '+' : c == u'_' ? '/' : char(c);
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || d == '+' || d == '/')
            clean.append(d);
    }
    while (clean.size() % 4 != 0)
        clean.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(clean, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString out = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return out;
}

// ---- GmailMessage ----

std::optional<QString> GmailMessage::header(const QString& name) const
{
    if (!payload || !payload->headers)
        return std::nullopt;
    const QString wanted = name.toLower();
    for (const GmailHeader& h : *payload->headers) {
        if (h.name.toLower() == wanted)
            return h.value;
    }
    return std::nullopt;
}

std::optional<QString> GmailMessage::senderEmail() const
{
    const auto from = fromHeader();
    if (!from)
        return std::nullopt;
    const qsizetype open = from->indexOf(u'<');
    if (open < 0)
        return from;
    const qsizetype close = from->indexOf(u'>');
    if (close < 0 || close < open)
        return from;
    return from->mid(open + 1, close - open - 1);
}

std::optional<QString> GmailMessage::senderName() const
{
    const auto from = fromHeader();
    if (!from)
        return std::nullopt;
    const qsizetype open = from->indexOf(u'<');
    if (open < 0)
        return from;
    return trimBlanks(from->left(open));
}

QString GmailMessage::devSourceIcon() const
{
    const QString address = senderEmail().value_or(QString());
    static const std::pair<const char*, const char*> kSources[] = {
        {"github.com", "chevron.left.forwardslash.chevron.right"},
        {"gitlab", "server.rack"},
        {"linear.app", "arrow.triangle.pull"},
        {"sentry", "exclamationmark.shield.fill"},
        {"vercel", "triangle.fill"},
        {"circleci", "wrench.adjustable.fill"},
        {"buildkite", "wrench.adjustable.fill"},
        {"jira", "ticket"},
        {"atlassian", "ticket"},
    };
    for (const auto& [needle, icon] : kSources) {
        if (address.contains(QLatin1String(needle)))
            return QString::fromLatin1(icon);
    }
    return u"envelope.fill"_s;
}

std::optional<QString> GmailMessage::htmlBody() const { return bodyOf(payload, u"text/html"_s); }

std::optional<QString> GmailMessage::plainTextBody() const { return bodyOf(payload, u"text/plain"_s); }

// ---- labels ----

QString rawValue(GmailLabelType type) { return type == GmailLabelType::system ? u"system"_s : u"user"_s; }

std::optional<GmailLabelType> fromRawValue(std::type_identity<GmailLabelType>, QStringView raw)
{
    if (raw == u"system")
        return GmailLabelType::system;
    if (raw == u"user")
        return GmailLabelType::user;
    return std::nullopt;
}

QLatin1StringView typeName(std::type_identity<GmailLabelType>) { return "LabelType"_L1; }

QString GmailLabel::displayName() const
{
    const SystemLabel* known = systemLabel(id);
    return known ? QString::fromLatin1(known->name) : name;
}

QString GmailLabel::iconName() const
{
    const SystemLabel* known = systemLabel(id);
    return known ? QString::fromLatin1(known->icon) : u"tag.fill"_s;
}

QString GmailLabel::displayColor() const
{
    const SystemLabel* known = systemLabel(id);
    return known ? QString::fromLatin1(known->color) : u"secondary"_s;
}

// ---- decoding and encoding ----

GmailProfile GmailProfile::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("emailAddress"_L1), o.optional<qint64>("messagesTotal"_L1),
            o.optional<qint64>("threadsTotal"_L1), o.optional<QString>("historyId"_L1)};
}

QJsonObject GmailProfile::toJson() const
{
    return json::ObjectWriter()
        .put("emailAddress"_L1, emailAddress)
        .put("messagesTotal"_L1, messagesTotal)
        .put("threadsTotal"_L1, threadsTotal)
        .put("historyId"_L1, historyId)
        .take();
}

GmailHeader GmailHeader::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1), o.required<QString>("value"_L1)};
}

QJsonObject GmailHeader::toJson() const { return json::ObjectWriter().put("name"_L1, name).put("value"_L1, value).take(); }

GmailMessagePartBody GmailMessagePartBody::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("attachmentId"_L1), o.optional<qint64>("size"_L1), o.optional<QString>("data"_L1)};
}

QJsonObject GmailMessagePartBody::toJson() const
{
    return json::ObjectWriter().put("attachmentId"_L1, attachmentId).put("size"_L1, size).put("data"_L1, data).take();
}

GmailMessagePart GmailMessagePart::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GmailMessagePart p;
    p.partId = o.optional<QString>("partId"_L1);
    p.mimeType = o.optional<QString>("mimeType"_L1);
    p.filename = o.optional<QString>("filename"_L1);
    p.headers = o.optional<QList<GmailHeader>>("headers"_L1);
    p.body = o.optional<GmailMessagePartBody>("body"_L1);
    p.parts = o.optional<QList<GmailMessagePart>>("parts"_L1);
    return p;
}

QJsonObject GmailMessagePart::toJson() const
{
    return json::ObjectWriter()
        .put("partId"_L1, partId)
        .put("mimeType"_L1, mimeType)
        .put("filename"_L1, filename)
        .put("headers"_L1, headers)
        .put("body"_L1, body)
        .put("parts"_L1, parts)
        .take();
}

GmailMessage GmailMessage::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GmailMessage m;
    m.id = o.required<QString>("id"_L1);
    m.threadId = o.optional<QString>("threadId"_L1);
    m.labelIds = o.optional<QStringList>("labelIds"_L1);
    m.snippet = o.optional<QString>("snippet"_L1);
    m.historyId = o.optional<QString>("historyId"_L1);
    m.internalDate = o.optional<QString>("internalDate"_L1);
    m.sizeEstimate = o.optional<qint64>("sizeEstimate"_L1);
    m.payload = o.optional<GmailMessagePart>("payload"_L1);
    return m;
}

QJsonObject GmailMessage::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("threadId"_L1, threadId)
        .put("labelIds"_L1, labelIds)
        .put("snippet"_L1, snippet)
        .put("historyId"_L1, historyId)
        .put("internalDate"_L1, internalDate)
        .put("sizeEstimate"_L1, sizeEstimate)
        .put("payload"_L1, payload)
        .take();
}

GmailLabelColor GmailLabelColor::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("textColor"_L1), o.required<QString>("backgroundColor"_L1)};
}

QJsonObject GmailLabelColor::toJson() const
{
    return json::ObjectWriter().put("textColor"_L1, textColor).put("backgroundColor"_L1, backgroundColor).take();
}

GmailLabel GmailLabel::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GmailLabel l;
    l.id = o.required<QString>("id"_L1);
    l.name = o.required<QString>("name"_L1);
    l.type = o.optional<GmailLabelType>("type"_L1);
    l.messageListVisibility = o.optional<QString>("messageListVisibility"_L1);
    l.labelListVisibility = o.optional<QString>("labelListVisibility"_L1);
    l.messagesTotal = o.optional<qint64>("messagesTotal"_L1);
    l.messagesUnread = o.optional<qint64>("messagesUnread"_L1);
    l.threadsTotal = o.optional<qint64>("threadsTotal"_L1);
    l.threadsUnread = o.optional<qint64>("threadsUnread"_L1);
    l.color = o.optional<GmailLabelColor>("color"_L1);
    return l;
}

QJsonObject GmailLabel::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("type"_L1, type)
        .put("messageListVisibility"_L1, messageListVisibility)
        .put("labelListVisibility"_L1, labelListVisibility)
        .put("messagesTotal"_L1, messagesTotal)
        .put("messagesUnread"_L1, messagesUnread)
        .put("threadsTotal"_L1, threadsTotal)
        .put("threadsUnread"_L1, threadsUnread)
        .put("color"_L1, color)
        .take();
}

GmailLabelList GmailLabelList::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<GmailLabel>>("labels"_L1)};
}

QJsonObject GmailLabelList::toJson() const { return json::ObjectWriter().put("labels"_L1, labels).take(); }

GmailDraft GmailDraft::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.optional<GmailMessage>("message"_L1)};
}

QJsonObject GmailDraft::toJson() const { return json::ObjectWriter().put("id"_L1, id).put("message"_L1, message).take(); }

GmailDraftList GmailDraftList::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<GmailDraft>>("drafts"_L1), o.optional<QString>("nextPageToken"_L1),
            o.optional<qint64>("resultSizeEstimate"_L1)};
}

QJsonObject GmailDraftList::toJson() const
{
    return json::ObjectWriter()
        .put("drafts"_L1, drafts)
        .put("nextPageToken"_L1, nextPageToken)
        .put("resultSizeEstimate"_L1, resultSizeEstimate)
        .take();
}

GmailMessageRef GmailMessageRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.optional<QString>("threadId"_L1)};
}

QJsonObject GmailMessageRef::toJson() const
{
    return json::ObjectWriter().put("id"_L1, id).put("threadId"_L1, threadId).take();
}

GmailMessageList GmailMessageList::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<GmailMessageRef>>("messages"_L1), o.optional<QString>("nextPageToken"_L1),
            o.optional<qint64>("resultSizeEstimate"_L1)};
}

QJsonObject GmailMessageList::toJson() const
{
    return json::ObjectWriter()
        .put("messages"_L1, messages)
        .put("nextPageToken"_L1, nextPageToken)
        .put("resultSizeEstimate"_L1, resultSizeEstimate)
        .take();
}

} // namespace pellory::google
