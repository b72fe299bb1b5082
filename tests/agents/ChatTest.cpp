// The chat view model against the stand-in: agents, sessions and history, and
// turns scripted on the agent's socket (deltas, errors, silence, a normal close).
#include "AgentsTestSupport.h"

#include "agents/chat/ChatViewModel.h"
#include "support/RunTask.h"

#include <QTimeZone>

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;
using agents::ChatViewModel;

namespace {

QJsonObject frame(const char* type, const QString& content = {})
{
    QJsonObject object{{"type", type}};
    if (!content.isNull())
        object.insert("content", content);
    return object;
}

// What the screen saw, in order.
struct Recorder {
    QStringList streamed;
    // One line per write of the messages: count, then whether a reply was still streaming.
    QStringList messageWrites;
    int sessionWritesWhileStreaming = 0;

    explicit Recorder(ChatViewModel& model)
    {
        QObject::connect(&model, &ChatViewModel::streamingTextChanged, [this, &model] {
            if (!model.streamingText().isEmpty())
                streamed.append(model.streamingText());
        });
        QObject::connect(model.messageModel(), &agents::ChatMessageModel::messagesChanged, [this, &model] {
            messageWrites.append(QStringLiteral("%1 %2").arg(model.messages().size()).arg(model.isStreaming() ? "streaming" : "idle"));
        });
        QObject::connect(&model, &ChatViewModel::sessionsChanged, [this, &model] {
            if (model.isStreaming())
                ++sessionWritesWhileStreaming;
        });
    }
};

class ChatTest : public StandIn {
protected:
    void SetUp() override
    {
        StandIn::SetUp();
        agentId = createAgent("researcher");
        runTask(model.loadAgents());
        ASSERT_EQ(model.selectedAgentId(), agentId);
    }

    void script(const QJsonArray& frames, int close = 0)
    {
        QJsonObject turn{{"frames", frames}};
        if (close)
            turn.insert("close", close);
        ASSERT_EQ(callEngine(engine, "POST", "/api/test/agents/" + agentId + "/turns", turn).status, 201);
    }
    QJsonObject chatCounts() { return callEngine(engine, "GET", "/api/test/agents/" + agentId + "/chat").json.toObject(); }

    void sendAndWait(const QString& text)
    {
        model.setInputText(text);
        model.send();
        ASSERT_TRUE(pollUntil([&] { return !model.isStreaming(); }, 20s));
    }

    QString agentId;
    ChatViewModel model;
};

TEST_F(ChatTest, DeltasGrowTheBubbleAndTheReplyLandsBeforeTheReloadsAndTheFinish)
{
    script({frame("thinking"), frame("text_delta", "Hel"), frame("text_delta", "lo **there**"),
            QJsonObject{{"type", "response"}, {"content", "Hello **there**"}, {"input_tokens", 3}, {"output_tokens", 4}}});
    Recorder seen(model);
    model.setInputText("  hi\nagent \n");
    model.send();
    EXPECT_TRUE(model.inputText().isEmpty());
    EXPECT_TRUE(model.isStreaming());
    EXPECT_TRUE(model.isTyping());
    ASSERT_EQ(model.messages().size(), 1);
    EXPECT_EQ(model.messages().at(0).content, "hi\nagent"); // trimmed at both ends only
    EXPECT_EQ(model.messages().at(0).role, engine::ChatRole::user);

    ASSERT_TRUE(pollUntil([&] { return !model.isStreaming(); }, 20s));
    EXPECT_EQ(seen.streamed, (QStringList{"Hel", "Hello **there**"}));
    // The user's message, then the reply, then the reloaded history: all while
    // the turn still streams; only then does it finish.
    ASSERT_GE(seen.messageWrites.size(), 3);
    EXPECT_EQ(seen.messageWrites.at(0), "1 streaming");
    EXPECT_EQ(seen.messageWrites.at(1), "2 streaming");
    EXPECT_TRUE(seen.messageWrites.at(2).endsWith("streaming"));
    EXPECT_GE(seen.sessionWritesWhileStreaming, 1);
    EXPECT_FALSE(model.isTyping());
    EXPECT_TRUE(model.streamingText().isEmpty());
    EXPECT_FALSE(model.hasError());
    EXPECT_EQ(chatCounts()["socket_messages"].toInt(), 1);
    EXPECT_EQ(chatCounts()["rest_messages"].toInt(), 0);
}

TEST_F(ChatTest, AStreamThatEndsWithNoEventFallsBackToAPlainRequestOnce)
{
    script({}, 1000);
    Recorder seen(model);
    QStringList appended;
    QObject::connect(model.messageModel(), &agents::ChatMessageModel::messagesChanged, [&] {
        if (!model.messages().isEmpty())
            appended.append(model.messages().last().content);
    });
    sendAndWait("ping");
    EXPECT_FALSE(model.hasError()) << model.errorMessageText().toStdString();
    EXPECT_TRUE(appended.contains("You said: ping"));
    EXPECT_EQ(chatCounts()["socket_messages"].toInt(), 1);
    EXPECT_EQ(chatCounts()["rest_messages"].toInt(), 1);
}

TEST_F(ChatTest, AnErrorAfterADeltaFailsTheTurnKeepsThePartialReplyAndSendsNothingAgain)
{
    script({frame("text_delta", "Partial answer"), frame("error", "The agent crashed")});
    sendAndWait("explain");
    EXPECT_EQ(model.errorMessageText(), "Send failed: The agent crashed");
    ASSERT_EQ(model.messages().size(), 2);
    EXPECT_EQ(model.messages().at(1).role, engine::ChatRole::assistant);
    EXPECT_EQ(model.messages().at(1).content, "Partial answer");
    EXPECT_FALSE(model.isTyping());
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(chatCounts()["socket_messages"].toInt(), 1);
    EXPECT_EQ(chatCounts()["rest_messages"].toInt(), 0);
}

TEST_F(ChatTest, AnErrorBeforeAnyWorkFallsBackAndAFailedFallbackGivesTheTextBack)
{
    // An earlier message with the same text stays; only this turn's goes.
    model.messageModel()->setMessages({{"old", engine::ChatRole::user, "retry me", QDateTime::currentDateTimeUtc()}});
    script({frame("error", "socket trouble")});
    addFault({{"method", "POST"}, {"path", "/api/agents/" + agentId + "/message"}, {"status", 503}, {"body", "Engine busy"}, {"count", 10}});
    sendAndWait("retry me");
    EXPECT_TRUE(model.errorMessageText().startsWith("Send failed: ")) << model.errorMessageText().toStdString()
        << " messages: " << model.messages().size();
    EXPECT_TRUE(model.errorMessageText().contains("Engine busy")) << model.errorMessageText().toStdString();
    ASSERT_EQ(model.messages().size(), 1);
    EXPECT_EQ(model.messages().at(0).id, "old");
    EXPECT_EQ(model.inputText(), "retry me");
    EXPECT_FALSE(model.isTyping());
    EXPECT_EQ(chatCounts()["socket_messages"].toInt(), 1);
}

TEST_F(ChatTest, StopCancelsTheTurnAndAsksTheEngineToStopTheAgent)
{
    script({frame("thinking")}); // then silence
    model.setInputText("long job");
    model.send();
    ASSERT_TRUE(pollUntil([&] { return chatCounts()["socket_messages"].toInt() == 1; }));
    model.stop();
    EXPECT_FALSE(model.isStreaming());
    EXPECT_FALSE(model.isTyping());
    EXPECT_TRUE(model.streamingText().isEmpty());
    ASSERT_TRUE(pollUntil([&] {
        return callEngine(engine, "GET", "/api/agents/" + agentId).json["status"].toString() == "stopped";
    }));
    // The engine closing the socket afterwards sends nothing more.
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/agents/" + agentId + "/push", QJsonObject{{"close", 1000}}).status, 202);
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(chatCounts()["rest_messages"].toInt(), 0);
    EXPECT_EQ(chatCounts()["socket_messages"].toInt(), 1);
    EXPECT_FALSE(model.isStreaming());
    ASSERT_EQ(model.messages().size(), 1);
}

TEST_F(ChatTest, BlankInputOrNoAgentSendsNothing)
{
    model.setInputText(" \t ");
    EXPECT_FALSE(model.canSend());
    model.setInputText(" \n\t ");
    EXPECT_TRUE(model.canSend()); // a line break is not blank for the button
    model.send();
    EXPECT_EQ(model.inputText(), " \n\t ");
    EXPECT_FALSE(model.isStreaming());
    ChatViewModel lonely;
    lonely.setInputText("hello");
    lonely.send();
    EXPECT_EQ(lonely.inputText(), "hello");
    EXPECT_TRUE(lonely.messages().isEmpty());
    EXPECT_EQ(chatCounts()["socket_messages"].toInt(), 0);
}

TEST_F(ChatTest, SessionsCreateSwitchAndDelete)
{
    runTask(model.createSession());
    ASSERT_TRUE(model.selectedSessionId().has_value());
    const QString first = *model.selectedSessionId();
    ASSERT_FALSE(model.sessions().isEmpty());
    runTask(model.createSession());
    const QString second = *model.selectedSessionId();
    EXPECT_NE(first, second);
    runTask(model.deleteSession(second));
    EXPECT_NE(model.selectedSessionId(), std::optional<QString>(second));
    EXPECT_FALSE(model.hasError()) << model.errorMessageText().toStdString();

    addFault({{"method", "DELETE"}, {"path", "/api/sessions/" + first}, {"status", 500}});
    runTask(model.deleteSession(first));
    EXPECT_EQ(model.errorMessageText(), "Failed to delete session");
}

TEST(ChatAgents, AnUnreachableEngineSaysSo)
{
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    ChatViewModel model;
    runTask(model.loadAgents(), 30s);
    EXPECT_EQ(model.errorMessageText(), "Could not load agents \u2014 is the engine running?");
    EXPECT_FALSE(model.hasSelectedAgent());
    EXPECT_EQ(model.agentLabel(), "Agent");
    engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
}

// ---- titles and badges ----

struct TitleCase {
    const char* name;
    std::optional<QString> label;
    std::optional<QString> createdAt;
    std::optional<QString> lastMessageAt;
    QString id;
    QString expected;
};

class SessionTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(SessionTitles, LabelThenShortDateThenFallback)
{
    const TitleCase& c = GetParam();
    engine::AgentSessionSummary session;
    session.id = c.id;
    session.label = c.label;
    session.createdAt = c.createdAt;
    session.lastMessageAt = c.lastMessageAt;
    EXPECT_EQ(ChatViewModel::sessionTitle(session, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()),
              c.expected);
}

const TitleCase kTitles[] = {
    {"label", QString("Planning"), QString("2025-01-31T09:15:02Z"), std::nullopt, "abcdefghij", "Planning"},
    {"emptyLabelNoDates", QString(""), std::nullopt, std::nullopt, "abcdefghij", "Session abcdef"},
    {"shortId", std::nullopt, std::nullopt, std::nullopt, "ab", "Session ab"},
    {"withFraction", std::nullopt, std::nullopt, QString("2025-01-31T09:15:02.123Z"), "s1", "1/31/25 9:15 AM"},
    {"withoutFraction", std::nullopt, QString("2025-01-31T21:05:00Z"), std::nullopt, "s1", "1/31/25 9:05 PM"},
    {"lastMessageWins", std::nullopt, QString("2024-02-01T00:00:00Z"), QString("2025-01-31T09:15:02Z"), "s1",
     "1/31/25 9:15 AM"},
    {"noZone", std::nullopt, QString("2025-01-31T09:15:02"), std::nullopt, "zoneless-id", "Session zonele"},
    {"badLastMessageSkipsCreated", std::nullopt, QString("2025-01-31T09:15:02Z"), QString("yesterday"), "xyz123456",
     "Session xyz123"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SessionTitles, testing::ValuesIn(kTitles),
                         [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(ChatHeader, ShortModelNames)
{
    EXPECT_EQ(ChatViewModel::shortModelName("vendor/model-large-2-1"), "model-large");
    EXPECT_EQ(ChatViewModel::shortModelName("alpha-7"), "alpha-7");
    EXPECT_EQ(ChatViewModel::shortModelName("solo"), "solo");
    EXPECT_EQ(ChatViewModel::shortModelName("vendor/"), "");
}

} // namespace

namespace {

TEST_F(ChatTest, LoadingSelectsTheFirstAgentAndItsActiveSession)
{
    // Three sessions; the engine's current one is the second.
    QStringList ids;
    for (int i = 0; i < 3; ++i)
        ids << callEngine(engine, "POST", "/api/agents/" + agentId + "/sessions").json["id"].toString();
    ASSERT_EQ(callEngine(engine, "POST", "/api/agents/" + agentId + "/sessions/" + ids[1] + "/switch").status, 200);
    const QString other = createAgent("coder");

    ChatViewModel fresh;
    runTask(fresh.loadAgents());
    EXPECT_EQ(fresh.selectedAgentId(), agentId);
    EXPECT_EQ(fresh.selectedSessionId(), ids[1]);
    EXPECT_EQ(fresh.sessions().size(), 3);

    // Another agent, then a reload: back on the first, its session chosen again.
    runTask(fresh.selectAgent(other));
    EXPECT_EQ(fresh.selectedAgentId(), other);
    EXPECT_TRUE(fresh.sessions().isEmpty());
    EXPECT_FALSE(fresh.selectedSessionId().has_value()); // no sessions, no history request
    runTask(fresh.loadAgents());
    EXPECT_EQ(fresh.selectedAgentId(), agentId);
    EXPECT_EQ(fresh.selectedSessionId(), ids[1]);
    EXPECT_FALSE(fresh.hasError()) << fresh.errorMessageText().toStdString();

    // A failing history keeps what was shown and ends the loading.
    addFault({{"method", "GET"}, {"path", "/api/agents/" + agentId + "/session"}, {"status", 500}, {"count", 10}});
    fresh.messageModel()->setMessages({{"kept", engine::ChatRole::assistant, "still here", QDateTime::currentDateTimeUtc()}});
    runTask(fresh.loadHistory());
    EXPECT_EQ(fresh.errorMessageText(), "Could not load history");
    EXPECT_FALSE(fresh.isLoading());
    ASSERT_EQ(fresh.messages().size(), 1);
}

} // namespace
