// The agent chat screen for pellory-shot: a conversation, and a reply streaming in.
#include "../ShotRegistry.h"

#include "agents/chat/ChatViewModel.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>

using namespace pellory;

namespace {

agents::ChatViewModel* filledChat(bool streaming)
{
    auto* vm = new agents::ChatViewModel(QCoreApplication::instance());
    engine::AgentSummary scout;
    scout.id = QStringLiteral("agent-7f3c21");
    scout.name = QStringLiteral("Research Scout");
    scout.model = QStringLiteral("vendor/sonnet-large-4-5");
    engine::AgentSummary coder;
    coder.id = QStringLiteral("agent-91aa02");
    coder.name = QStringLiteral("Code Smith");
    vm->setAgents({scout, coder});
    vm->setSelectedAgentId(scout.id);

    QList<engine::AgentSessionSummary> sessions;
    const auto session = [](const char* id, std::optional<QString> label, std::optional<QString> at, bool active) {
        engine::AgentSessionSummary s;
        s.id = QString::fromLatin1(id);
        s.label = std::move(label);
        s.lastMessageAt = std::move(at);
        s.isActive = active;
        return s;
    };
    sessions << session("s-1", QStringLiteral("Release notes draft"), std::nullopt, true)
             << session("s-2", std::nullopt, QStringLiteral("2025-03-14T16:42:07.512Z"), false)
             << session("s-3", QStringLiteral("Flaky test hunt in the payments service"), std::nullopt, false)
             << session("c0ffee42", std::nullopt, std::nullopt, false);
    vm->setSessions(sessions);
    vm->setSelectedSessionId(QStringLiteral("s-1"));

    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<agents::ChatMessage> messages{
        {QStringLiteral("m1"), engine::ChatRole::user, QStringLiteral("Summarise what changed since the last release."), now},
        {QStringLiteral("m2"), engine::ChatRole::assistant,
         QStringLiteral("Three things changed:\n- the **sync engine** retries twice\n- `config.toml` gained a `[vault]` table\n"
                        "- startup is 40% faster\n\nWant the full list?"),
         now},
        {QStringLiteral("m3"), engine::ChatRole::user, QStringLiteral("Yes"), now},
    };
    vm->messageModel()->setMessages(messages);
    if (streaming) {
        vm->setStreaming(true);
        vm->setTyping(false);
        vm->setStreamingText(QStringLiteral("Here is the full list, grouped by area:\n\n**Sync** \u2014 retries, backoff and a"));
    } else {
        vm->setInputText(QStringLiteral("Can you also draft the announcement?"));
        vm->setErrorMessage(QStringLiteral("Could not load sessions"));
    }
    return vm;
}

QObject* chatScreen(shot::ShotContext& ctx, bool streaming)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    id: page
    required property ChatViewModel vm
    color: Theme.hvBackground
    ChatView { anchors.fill: parent; vm: page.vm; loadsOnShow: false }
}
)qml", QUrl(QStringLiteral("qrc:/shot/Chat.qml")));
    if (!component->isReady()) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    QObject* object = component->createWithInitialProperties({{"vm", QVariant::fromValue(filledChat(streaming))}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("chat", "Agent chat: saved chats, a conversation with Markdown replies, an error and a draft")
{
    return chatScreen(ctx, false);
}

PELLORY_SHOT("chat-streaming", "Agent chat while a reply streams in, with the stop button")
{
    return chatScreen(ctx, true);
}
