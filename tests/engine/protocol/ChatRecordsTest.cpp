#include "engine/protocol/ChatEvents.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/CompletionRecords.h"

#include "engine/protocol/ProtocolTestSupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QSize>

using namespace Qt::StringLiterals;
using namespace protocol_test;
using namespace pellory::engine;
using pellory::json::DecodeErrorKind;

namespace {

bool isUuidText(const QString& text)
{
    static const QRegularExpression uuid(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    return uuid.match(text).hasMatch();
}

} // namespace

TEST(EngineChatMessage, RoleAloneFillsEveryDefault)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto message = decode<EngineChatMessage>(R"({"role":"Assistant"})");
    const QDateTime after = QDateTime::currentDateTimeUtc();

    EXPECT_TRUE(isUuidText(message.id)) << message.id.toStdString();
    EXPECT_EQ(message.role, ChatRole::assistant);
    EXPECT_EQ(message.content, QString());
    EXPECT_TRUE(message.tools.isEmpty());
    EXPECT_TRUE(message.images.isEmpty());
    EXPECT_GE(message.createdAt, before.addMSecs(-1));
    EXPECT_LE(message.createdAt, after.addMSecs(1));
    EXPECT_FALSE(message.isError);

    // Two messages without id get different ids.
    EXPECT_NE(decode<EngineChatMessage>(R"({"role":"user"})").id, decode<EngineChatMessage>(R"({"role":"user"})").id);
}

TEST(EngineChatMessage, RoleRules)
{
    EXPECT_EQ(decode<EngineChatMessage>(R"({"role":"moderator"})").role, ChatRole::user);
    EXPECT_EQ(decode<EngineChatMessage>(R"({"role":"TOOL"})").role, ChatRole::tool);
    EXPECT_EQ(decodeError<EngineChatMessage>(R"({"content":"hi"})").kind(), DecodeErrorKind::KeyNotFound);
    EXPECT_EQ(decodeError<EngineChatMessage>(R"({"role":null})").kind(), DecodeErrorKind::ValueNotFound);
    EXPECT_EQ(decodeError<EngineChatMessage>(R"({"role":3})").kind(), DecodeErrorKind::TypeMismatch);

    // Decoded on its own, a role takes only its exact raw values.
    EXPECT_EQ(pellory::json::decode<ChatRole>(QJsonValue(u"system"_s)), ChatRole::system);
    EXPECT_THROW((void)pellory::json::decode<ChatRole>(QJsonValue(u"moderator"_s)), pellory::json::DecodeError);
    EXPECT_THROW((void)pellory::json::decode<ChatRole>(QJsonValue(u"User"_s)), pellory::json::DecodeError);
}

TEST(EngineChatMessage, MalformedFieldsFallBackInsteadOfFailing)
{
    const auto message = decode<EngineChatMessage>(R"({
        "id": 17, "role": "assistant", "content": 42,
        "tools": [{"name": "read"}, {"input": {}}],
        "images": [{"file_id": "f1", "filename": "a.png"}],
        "created_at": "yesterday", "is_error": "yes"
    })");
    EXPECT_TRUE(isUuidText(message.id));
    EXPECT_EQ(message.content, QString());
    EXPECT_TRUE(message.tools.isEmpty()) << "one bad tool call empties the whole list";
    ASSERT_EQ(message.images.size(), 1);
    EXPECT_EQ(message.images[0].fileId, u"f1");
    EXPECT_TRUE(message.createdAt.isValid());
    EXPECT_FALSE(message.isError);

    // A history with one odd message stays readable.
    const auto history = decode<EngineChatHistoryPayload>(R"({
        "agent_id": "a1", "message_count": 2,
        "messages": [{"role": "user", "content": "hi", "created_at": "2024-01-02T03:04:05.123Z"},
                     {"role": "assistant", "content": ["not", "text"], "tools": "none"}]
    })");
    ASSERT_EQ(history.messages.size(), 2);
    EXPECT_EQ(history.messages[0].createdAt, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 123), Qt::UTC));
    EXPECT_FALSE(history.sessionId.has_value());
    // ... while a message without role fails the whole answer.
    EXPECT_EQ(decodeError<EngineChatHistoryPayload>(
                  R"({"agent_id":"a1","message_count":1,"messages":[{"content":"x"}]})")
                  .codingPath(),
        u"messages[0].role");
}

TEST(EngineChatMessage, EncodesAllSevenKeys)
{
    const auto message = decode<EngineChatMessage>(
        R"({"id":"m1","role":"tool","content":"ok","created_at":"2024-01-02T03:04:05.999+01:00"})");
    EXPECT_EQ(encode(message), js(R"({"id":"m1","role":"tool","content":"ok","tools":[],"images":[],
        "created_at":"2024-01-02T02:04:05Z","is_error":false})"));
}

TEST(EngineChatMessage, FirstToolReadings)
{
    const auto message = decode<EngineChatMessage>(R"({"role":"assistant","tools":[
        {"name":"grep","input":{"q":"x"},"result":"3 hits"},{"name":"ls"}]})");
    EXPECT_TRUE(message.hasTools());
    EXPECT_FALSE(message.hasImages());
    EXPECT_EQ(message.firstToolName(), u"grep"_s);
    EXPECT_EQ(message.firstToolInput(), AnyCodable::map({{u"q"_s, "x"}}));
    EXPECT_EQ(message.firstToolResult(), AnyCodable(u"3 hits"_s));

    const auto bare = decode<EngineChatMessage>(R"({"role":"assistant","tools":[{"name":"ls"}]})");
    EXPECT_FALSE(bare.firstToolInput().has_value());
    EXPECT_FALSE(bare.firstToolResult().has_value());
    EXPECT_FALSE(decode<EngineChatMessage>(R"({"role":"user"})").firstToolName().has_value());
}

TEST(ChatToolCall, InputPresenceAndLenientFlag)
{
    const auto withNull = decode<ChatToolCall>(R"({"name":"t","input":null,"is_error":"yes"})");
    ASSERT_TRUE(withNull.input.has_value());
    EXPECT_TRUE(withNull.input->isNull());
    EXPECT_FALSE(withNull.isError);
    EXPECT_EQ(encode(withNull), js(R"({"name":"t","input":null,"is_error":false})"));

    const auto without = decode<ChatToolCall>(R"({"name":"t","result":5})");
    EXPECT_FALSE(without.input.has_value());
    EXPECT_FALSE(without.result.has_value());
    EXPECT_EQ(encode(without), js(R"({"name":"t","is_error":false})"));

    EXPECT_FALSE(decodes<ChatToolCall>(R"({"input":{}})"));
}

TEST(ChatToolCall, InputJsonText)
{
    ChatToolCall call{u"t"_s, AnyCodable(u"ls -la"_s), std::nullopt, false};
    EXPECT_EQ(call.inputJSONText(), u"\"ls -la\"");
    call.input = AnyCodable(12);
    EXPECT_EQ(call.inputJSONText(), u"12");
    call.input = AnyCodable::map({{u"zeta"_s, 1}, {u"alpha"_s, AnyCodable::map({{u"y"_s, 2}, {u"b"_s, 3}})}});
    const QString pretty = call.inputJSONText();
    EXPECT_TRUE(pretty.contains(u'\n'));
    EXPECT_LT(pretty.indexOf(u"alpha"), pretty.indexOf(u"zeta"));
    EXPECT_LT(pretty.indexOf(u"\"b\""), pretty.indexOf(u"\"y\""));
    EXPECT_EQ(pellory::json::parse(pretty.toUtf8()), call.input->toJson());
    call.input.reset();
    EXPECT_EQ(call.inputJSONText(), QString());
    call.input = AnyCodable::fromVariant(QVariant::fromValue(QSize(1, 1)));
    EXPECT_EQ(call.inputJSONText(), QString()) << "a value without JSON form gives the empty text";
}

TEST(EngineModelChoice, DefaultsAndEncoding)
{
    const auto choice = decode<EngineModelChoice>(R"({"id":"x"})");
    EXPECT_EQ(choice.name, u"x");
    EXPECT_EQ(choice.provider, QString());
    EXPECT_TRUE(choice.supportsStreaming);
    EXPECT_EQ(encode(choice), js(R"({"id":"x","display_name":"x","provider":"","supports_streaming":true})"));

    const char* full = R"({"id":"p/m","display_name":"M","provider":"p","context_window":8000,
        "supports_streaming":false,"tier":"fast","input_cost_per_m":1,"output_cost_per_m":2.5,
        "available":true,"supports_tools":false,"supports_vision":true,"max_output_tokens":4096})";
    EXPECT_EQ(roundTrip<EngineModelChoice>(full), js(full));
    EXPECT_FALSE(decodes<EngineModelChoice>(R"({"id":"x","provider":null,"supports_streaming":"no"})"));
}

TEST(EngineModelChoice, MakeDisplayNameAndBareId)
{
    EXPECT_EQ(EngineModelChoice::make(u"m"_s, u"M"_s, u"p"_s, std::nullopt, true).id, u"p/m");
    EXPECT_EQ(EngineModelChoice::make(u"m"_s, u"M"_s, QString(), std::nullopt, true).id, u"m");
    EXPECT_EQ(EngineModelChoice::make(u"q/m"_s, u"M"_s, u"p"_s, 1000, false).id, u"p/q/m");
    EXPECT_EQ(EngineModelChoice::make(u"m"_s, u"GPT"_s, QString(), std::nullopt, true).displayName(), u"GPT ()");
    EXPECT_EQ(EngineModelChoice::make(u"m"_s, u"GPT"_s, u"open"_s, std::nullopt, true).displayName(), u"GPT (open)");

    struct Case {
        QString id;
        QString bare;
    };
    const Case cases[] = {
        {u"p/m"_s, u"m"_s}, {u"a/b/c"_s, u"b/c"_s}, {u"m"_s, u"m"_s}, {u"m/"_s, u"m/"_s},
        {u"/m"_s, u"/m"_s}, {u"//p/m"_s, u"m"_s}, {u""_s, u""_s}, {u"/"_s, u"/"_s},
    };
    for (const auto& c : cases) {
        EngineModelChoice choice;
        choice.id = c.id;
        EXPECT_EQ(choice.bareId(), c.bare) << c.id.toStdString();
    }
}

TEST(EngineModelChoice, ComparedAndHashedOverAllFields)
{
    const auto a = decode<EngineModelChoice>(R"({"id":"x","tier":"fast"})");
    auto b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 1), qHash(b, 1));
    b.tier.reset();
    EXPECT_NE(a, b);
    QSet<EngineModelChoice> set{a, b, a};
    EXPECT_EQ(set.size(), 2);
}

TEST(RunStats, TokenLevelAndTotal)
{
    struct Case {
        qint64 tokens;
        QString level;
    };
    const Case cases[] = {
        {0, u"low"_s}, {99999, u"low"_s}, {100000, u"medium"_s}, {139999, u"medium"_s},
        {140000, u"high"_s}, {169999, u"high"_s}, {170000, u"critical"_s}, {5000000, u"critical"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunStats::tokenLevel(c.tokens), c.level) << c.tokens;
    EXPECT_EQ((RunStats{120, 30, 2, std::nullopt}).totalTokens(), 150);
    EXPECT_EQ((RunStats{std::numeric_limits<qint64>::max(), 1, 1, std::nullopt}).totalTokens(),
        std::numeric_limits<qint64>::max());
}

TEST(ChatRecords, StrictAnswers)
{
    EXPECT_EQ(roundTrip<EngineChatSendResponse>(
                  R"({"response":"hi","input_tokens":3,"output_tokens":4,"iterations":1})"),
        js(R"({"response":"hi","input_tokens":3,"output_tokens":4,"iterations":1})"));
    EXPECT_EQ(decode<EngineChatSendResponse>(
                  R"({"response":"hi","input_tokens":3,"output_tokens":4,"iterations":1,"cost_usd":2})")
                  .costUsd,
        2.0);
    EXPECT_FALSE(decodes<EngineChatSendResponse>(R"({"response":"hi","input_tokens":3,"output_tokens":4})"));
    EXPECT_FALSE(decodes<ChatImageRef>(R"({"file_id":"f"})"));
    const char* attachment = R"({"filename":"a.txt","mime_type":"text/plain","data":"aGk="})";
    EXPECT_EQ(roundTrip<EngineChatAttachment>(attachment), js(attachment));
    EXPECT_FALSE(decodes<EngineChatHistoryPayload>(R"({"agent_id":"a","messages":[]})"));
}

TEST(ChatStreamEvent, CasesCarryTheirFields)
{
    const QList<ChatStreamEvent> stream{
        {ChatStreamEvent::Chunk{u"Hel"_s}},
        {ChatStreamEvent::Phase{u"thinking"_s, u"Thinking…"_s}},
        {ChatStreamEvent::Phase{u"tool"_s, std::nullopt}},
        {ChatStreamEvent::Done{10, 20, std::nullopt, u"Hello"_s}},
    };
    EXPECT_EQ(stream[0].get<ChatStreamEvent::Chunk>()->text, u"Hel");
    EXPECT_EQ(stream[0].get<ChatStreamEvent::Done>(), nullptr);
    EXPECT_FALSE(stream[2].get<ChatStreamEvent::Phase>()->detail.has_value());
    EXPECT_FALSE(stream[3].get<ChatStreamEvent::Done>()->costUsd.has_value());

    const EngineChatTransportEvent connected{EngineChatTransportEvent::EngineConnected{}};
    EXPECT_NE(connected.get<EngineChatTransportEvent::EngineConnected>(), nullptr);
}

TEST(OpenAICompletion, RequestAndResponse)
{
    const OpenAICompletionRequest request{u"m"_s, {{u"user"_s, u"hi"_s}}, false, std::nullopt, std::nullopt};
    EXPECT_EQ(keysOf(encode(request)), (QStringList{u"messages"_s, u"model"_s, u"stream"_s}));

    const auto empty = decode<OpenAICompletionResponse>(R"({"id":"c1","model":"m","choices":[]})");
    EXPECT_FALSE(empty.firstContent().has_value());
    const auto answer = decode<OpenAICompletionResponse>(
        R"({"id":"c1","model":"m","choices":[{"index":0,"message":{"role":"assistant","content":"yes"}}]})");
    EXPECT_EQ(answer.firstContent(), u"yes"_s);
    EXPECT_FALSE(answer.choices[0].finishReason.has_value());
    EXPECT_EQ(decodeError<OpenAICompletionResponse>(
                  R"({"id":"c1","model":"m","choices":[{"index":0,"message":{"role":"assistant","content":null}}]})")
                  .codingPath(),
        u"choices[0].message.content");
}
