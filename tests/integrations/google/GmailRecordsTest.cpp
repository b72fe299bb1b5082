// The Gmail records: strict decoding, header lookup at payload level, the
// sender's address and name, the source icon, body extraction and labels.
#include "core/json/Json.h"
#include "integrations/google/GmailRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace pellory::google;
namespace json = pellory::json;

namespace {

QByteArray b64url(const QByteArray& text)
{
    return text.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

GmailMessage withFrom(const QString& from)
{
    GmailMessage m;
    m.id = u"m"_s;
    m.payload = GmailMessagePart{};
    m.payload->headers = QList<GmailHeader>{{u"From"_s, from}};
    return m;
}

} // namespace

struct GmailBodyCase {
    const char* name;
    QByteArray body;
    bool decodes;
};

class GmailRecordBody : public testing::TestWithParam<GmailBodyCase> {};

TEST_P(GmailRecordBody, DecodesWholeOrNotAtAll)
{
    if (GetParam().decodes)
        EXPECT_NO_THROW((void)json::decode<GmailLabelList>(QByteArrayView(GetParam().body)));
    else
        EXPECT_THROW((void)json::decode<GmailLabelList>(QByteArrayView(GetParam().body)), json::DecodeError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GmailRecordBody,
    testing::Values(GmailBodyCase{"System", R"({"labels":[{"id":"INBOX","name":"INBOX","type":"system"}]})", true},
                    GmailBodyCase{"NoType", R"({"labels":[{"id":"L1","name":"Work"}]})", true},
                    GmailBodyCase{"OtherType", R"({"labels":[{"id":"INBOX","name":"INBOX","type":"system"},{"id":"L","name":"x","type":"custom"}]})", false},
                    GmailBodyCase{"ColorWithoutText", R"({"labels":[{"id":"L","name":"x","color":{"backgroundColor":"#fff"}}]})", false},
                    GmailBodyCase{"CountAsText", R"({"labels":[{"id":"L","name":"x","messagesUnread":"3"}]})", false},
                    GmailBodyCase{"Empty", R"({})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GmailRecords, MessagesDecodeTheirTreeAndEncodeWhatIsPresent)
{
    const auto message = json::decode<GmailMessage>(QByteArrayView(R"({"id":"m1","labelIds":["INBOX"],"sizeEstimate":12,
        "payload":{"mimeType":"multipart/alternative","headers":[{"name":"from","value":"a@x.test"}],
        "parts":[{"mimeType":"text/plain","body":{"size":3,"data":"aGk"},"parts":[{"partId":"0.0"}]}]}})"));
    EXPECT_EQ(message.payload->parts->first().parts->first().partId, u"0.0"_s);
    EXPECT_THROW((void)json::decode<GmailMessage>(QByteArrayView(R"({"id":"m","payload":{"headers":[{"name":"From"}]}})")),
                 json::DecodeError);
    GmailMessage bare;
    bare.id = u"x"_s;
    EXPECT_EQ(bare.toJson().keys(), QStringList{u"id"_s});
    const auto lists = json::decode<GmailMessageList>(QByteArrayView(R"({"messages":[{"id":"a","threadId":"t"}],"resultSizeEstimate":1})"));
    EXPECT_EQ(lists.messages->first().threadId, u"t"_s);
    EXPECT_EQ(json::decode<GmailProfile>(QByteArrayView(R"({"emailAddress":"a@x.test","historyId":"9"})")).historyId, u"9"_s);
    EXPECT_EQ(json::decode<GmailDraftList>(QByteArrayView(R"({"drafts":[{"id":"d","message":{"id":"m"}}]})")).drafts->first().message->id, u"m"_s);
}

TEST(GmailRecords, HeadersAreFoundWithoutCaseAtPayloadLevelOnly)
{
    const auto message = json::decode<GmailMessage>(QByteArrayView(R"({"id":"m","payload":{
        "headers":[{"name":"FROM","value":"first@x.test"},{"name":"from","value":"second@x.test"}],
        "parts":[{"headers":[{"name":"Subject","value":"nested"}]}]}})"));
    EXPECT_EQ(message.fromHeader(), u"first@x.test"_s);
    EXPECT_FALSE(message.subject());
    GmailMessage none;
    none.id = u"n"_s;
    EXPECT_FALSE(none.fromHeader());
    EXPECT_FALSE(none.senderEmail());
    EXPECT_FALSE(none.senderName());
    EXPECT_FALSE(none.htmlBody());
    EXPECT_EQ(none.devSourceIcon(), u"envelope.fill"_s);
}

struct SenderCase {
    const char* name;
    const char* from;
    const char* email;
    const char* sender;
};

class GmailSender : public testing::TestWithParam<SenderCase> {};

TEST_P(GmailSender, ReadsTheFromValue)
{
    const GmailMessage m = withFrom(QString::fromUtf8(GetParam().from));
    EXPECT_EQ(m.senderEmail(), QString::fromUtf8(GetParam().email));
    EXPECT_EQ(m.senderName(), QString::fromUtf8(GetParam().sender));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GmailSender,
    testing::Values(SenderCase{"Quoted", "  \"Ada L.\" \t<ada@x.test>", "ada@x.test", "\"Ada L.\""},
                    SenderCase{"Bare", " ada@x.test ", " ada@x.test ", " ada@x.test "},
                    SenderCase{"NoClose", "Ada <ada@x.test", "Ada <ada@x.test", "Ada"},
                    SenderCase{"EmptyBrackets", "Ada <>", "", "Ada"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GmailRecords, SourceIconsFollowTheSenderAddress)
{
    EXPECT_EQ(withFrom(u"noreply@github.com"_s).devSourceIcon(), u"chevron.left.forwardslash.chevron.right"_s);
    EXPECT_EQ(withFrom(u"alerts@gitlab-sentry.example"_s).devSourceIcon(), u"server.rack"_s);
    EXPECT_EQ(withFrom(u"ALERTS@GITLAB-SENTRY.EXAMPLE"_s).devSourceIcon(), u"envelope.fill"_s);
    EXPECT_EQ(withFrom(u"Linear <notifications@linear.app>"_s).devSourceIcon(), u"arrow.triangle.pull"_s);
    EXPECT_EQ(withFrom(u"jira@company.atlassian.net"_s).devSourceIcon(), u"ticket"_s);
}

TEST(GmailRecords, BodiesComeFromTheFirstMatchingPartWithData)
{
    EXPECT_EQ(decodeGmailBodyData(QString::fromLatin1(b64url("héllo world!"))), u"héllo world!"_s);
    EXPECT_EQ(decodeGmailBodyData(u"aGVs\nbG8="_s), u"hello"_s);
    EXPECT_EQ(decodeGmailBodyData(u"aGVsbG8"_s), u"hello"_s);
    EXPECT_FALSE(decodeGmailBodyData(QString::fromLatin1(b64url("\xff\xfe"))));

    const QByteArray plain = b64url("plain text");
    const QByteArray html = b64url("<b>html</b>");
    const auto message = json::decode<GmailMessage>(QByteArrayView(R"({"id":"m","payload":{"mimeType":"multipart/mixed","parts":[
        {"mimeType":"text/plain","body":{"data":")" + plain + R"("}},
        {"mimeType":"text/html","parts":[{"mimeType":"text/html","body":{"data":")" + html + R"("}}]}]}})"));
    EXPECT_EQ(message.plainTextBody(), u"plain text"_s);
    EXPECT_EQ(message.htmlBody(), u"<b>html</b>"_s);

    // A top-level html body that does not decode hides a valid nested copy.
    const auto broken = json::decode<GmailMessage>(QByteArrayView(R"({"id":"m","payload":{"mimeType":"text/html","body":{"data":")"
                                                                  + b64url("\xff") + R"("},"parts":[{"mimeType":"text/html","body":{"data":")" + html + R"("}}]}})"));
    EXPECT_FALSE(broken.htmlBody());
}

TEST(GmailRecords, LabelsShowSystemNamesByExactId)
{
    GmailLabel inbox{u"INBOX"_s, u"INBOX"_s};
    EXPECT_EQ(inbox.displayName(), u"Inbox"_s);
    EXPECT_EQ(inbox.iconName(), u"tray.fill"_s);
    EXPECT_EQ(inbox.displayColor(), u"hvPrimary"_s);
    GmailLabel lower{u"inbox"_s, u"my inbox"_s};
    EXPECT_EQ(lower.displayName(), u"my inbox"_s);
    EXPECT_EQ(lower.iconName(), u"tag.fill"_s);
    EXPECT_EQ(lower.displayColor(), u"secondary"_s);
    GmailLabel starred{u"STARRED"_s, u"STARRED"_s};
    EXPECT_EQ(starred.displayColor(), u"#FFCC00"_s);
    const auto decoded = json::decode<GmailLabel>(QByteArrayView(R"({"id":"L","name":"Work","type":"user"})"));
    EXPECT_EQ(decoded.type, GmailLabelType::user);
    EXPECT_EQ(decoded.toJson().value(u"type"_s).toString(), u"user"_s);
}
