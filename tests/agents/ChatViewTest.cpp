// The chat screen offscreen: what the header, sidebar and list show, and the
// input bar's send and stop.
#include "AgentsTestSupport.h"

#include "agents/chat/ChatViewModel.h"

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;
using agents::ChatViewModel;

namespace {

QString textOf(QmlScene& scene, const QString& name)
{
    QQuickItem* item = findItem(scene, name);
    return item ? item->property("text").toString() : QString();
}

engine::AgentSummary agent(const char* id, std::optional<QString> name, std::optional<QString> model = std::nullopt)
{
    engine::AgentSummary summary;
    summary.id = QString::fromLatin1(id);
    summary.name = std::move(name);
    summary.model = std::move(model);
    return summary;
}

bool load(QmlScene& scene, ChatViewModel& vm)
{
    return scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/chat/ChatView.qml")),
                           {{"vm", QVariant::fromValue(&vm)}, {"loadsOnShow", false}});
}

TEST(ChatView, EmptyScreenShowsNoAgentAndNoSessions)
{
    ChatViewModel vm;
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene, vm));
    EXPECT_TRUE(isShown(findItem(scene, "noAgentState")));
    EXPECT_FALSE(isShown(findItem(scene, "chatMessageList")));
    EXPECT_TRUE(isShown(findItem(scene, "noSessions")));
    EXPECT_EQ(textOf(scene, "agentLabel"), "Agent");
    EXPECT_FALSE(isShown(findItem(scene, "modelBadge")));
    EXPECT_FALSE(isShown(findItem(scene, "errorCapsule")));
    EXPECT_FALSE(findItem(scene, "sendButton")->isEnabled());
    scene.expectNoWarnings();
}

TEST(ChatView, HeaderMenuBadgeAndErrorCapsule)
{
    ChatViewModel vm;
    vm.setAgents({agent("a1", QString("Scout"), QString("vendor/model-large-2-1")), agent("a2", std::nullopt)});
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene, vm));
    EXPECT_TRUE(isShown(findItem(scene, "agentMenuButton")));
    EXPECT_EQ(textOf(scene, "agentMenuLabel"), "Select Agent");
    vm.setSelectedAgentId(QString("a1"));
    EXPECT_EQ(textOf(scene, "agentMenuLabel"), "Scout");
    EXPECT_TRUE(isShown(findItem(scene, "modelBadge")));
    EXPECT_TRUE(isShown(findItem(scene, "chatMessageList")));

    // The menu lists every agent by name, else by id; choosing one selects it.
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    clickItem(scene, findItem(scene, "agentMenuButton"));
    QQuickItem* second = nullptr;
    ASSERT_TRUE(pollUntil([&] {
        second = findItem(scene.window()->contentItem(), "agentMenuItem_a2");
        return second && isShown(second);
    }, 5s));
    EXPECT_EQ(second->property("text").toString(), "a2");
    clickItem(scene, second);
    ASSERT_TRUE(pollUntil([&] { return vm.selectedAgentId() == std::optional<QString>("a2"); }, 5s));
    EXPECT_EQ(textOf(scene, "agentMenuLabel"), "Select Agent"); // the chosen agent has no name
    EXPECT_FALSE(isShown(findItem(scene, "modelBadge")));
    ASSERT_TRUE(pollUntil([&] { return vm.hasError(); }, 30s)); // its sessions could not load
    engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);

    vm.setErrorMessage(QString("Could not load history"));
    ASSERT_TRUE(isShown(findItem(scene, "errorCapsule")));
    EXPECT_EQ(textOf(scene, "errorText"), "Could not load history");
    clickItem(scene, findItem(scene, "errorCapsule"));
    EXPECT_FALSE(vm.hasError());
    scene.expectNoWarnings();
}

TEST(ChatView, TypingThenStreamingThenTheStopButton)
{
    ChatViewModel vm;
    vm.setAgents({agent("a1", QString("Scout"))});
    vm.setSelectedAgentId(QString("a1"));
    vm.messageModel()->setMessages({{"m1", engine::ChatRole::user, "<b>not bold</b>", QDateTime::currentDateTimeUtc()},
                                    {"m2", engine::ChatRole::tool, "tool output", QDateTime::currentDateTimeUtc()}});
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(load(scene, vm));
    EXPECT_EQ(textOf(scene, "agentLabel"), "Scout");
    EXPECT_TRUE(pollUntil([&] { return findItem(scene.window()->contentItem(), "message_m2") != nullptr; }));
    QQuickItem* userRow = findItem(scene, "message_m1");
    QQuickItem* toolRow = findItem(scene, "message_m2");
    ASSERT_TRUE(userRow && toolRow);
    // The user's bubble sits right, a tool's left.
    QQuickItem* userBubble = findItem(userRow, "messageBubble");
    QQuickItem* toolBubble = findItem(toolRow, "messageBubble");
    EXPECT_GT(userBubble->x(), toolBubble->x());
    EXPECT_EQ(findItem(userBubble, "bubbleText")->property("text").toString(), "<b>not bold</b>");

    vm.setStreaming(true);
    vm.setTyping(true);
    vm.setStreamingText("partial");
    QCoreApplication::processEvents();
    EXPECT_TRUE(isShown(findItem(scene, "typingIndicator")));
    EXPECT_FALSE(isShown(findItem(scene, "streamingBubble")));
    vm.setTyping(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(isShown(findItem(scene, "typingIndicator")));
    EXPECT_TRUE(isShown(findItem(scene, "streamingBubble")));
    QQuickItem* send = findItem(scene, "sendButton");
    EXPECT_TRUE(send->isEnabled()); // stop is always offered while streaming
    clickItem(scene, send);
    EXPECT_FALSE(vm.isStreaming());
    EXPECT_FALSE(isShown(findItem(scene, "streamingBubble")));
    scene.expectNoWarnings();
}

} // namespace
