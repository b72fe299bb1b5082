// One chat-socket frame to at most one event. Only JSON text gives an event
// (as the strict reader sees it); text and bytes of the same frame give the
// same event; token counts keep whole values, and a count never reads as 0
// when the frame says more; agent states write and read back unchanged.

#include "FuzzCheck.h"

#include "core/json/Json.h"
#include "engine/client/WSEvent.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include <cstdint>

using namespace pellory;
using namespace pellory::engine;

namespace {

constexpr qint64 exactLimit = qint64(1) << 53;

QByteArray shown(QByteArrayView bytes)
{
    return "frame: " + bytes.toByteArray().left(600).toPercentEncoding(" {}[]:,\"'_");
}

// A canvas without an id gets a fresh one on every read; such ids are
// blanked before reads are compared.
std::optional<WSEvent> withoutFreshIds(std::optional<WSEvent> event, bool freshIds)
{
    if (event && freshIds && event->is<WSEvent::Canvas>())
        std::get<WSEvent::Canvas>(event->value).canvasId.clear();
    return event;
}

// The count the frame gives for `key`, read by the strict reader: the whole
// number (exactLimit or more standing for "at least that"), or none when the
// member is absent or no whole number >= 0.
std::optional<qint64> frameCount(const json::Object& object, QLatin1StringView key)
{
    const auto member = object.member(key);
    if (!member)
        return std::nullopt;
    switch (member->type()) {
    case json::Value::Type::Integer:
        if (member->integerValue() < 0)
            return std::nullopt;
        return std::min(member->integerValue(), exactLimit);
    case json::Value::Type::Unsigned:
        return exactLimit;
    case json::Value::Type::Number: {
        const double number = member->numberValue();
        if (number < 0 || std::trunc(number) != number)
            return std::nullopt;
        return number >= double(exactLimit) ? exactLimit : qint64(number);
    }
    default:
        return std::nullopt;
    }
}

void checkCount(qint64 read, std::optional<qint64> given, const char* key, QByteArrayView bytes)
{
    if (!given)
        return;
    const QByteArray what = QByteArray(key) + " read as " + QByteArray::number(read) + '\n' + shown(bytes);
    if (*given < exactLimit)
        FUZZ_CHECK(read == *given, what);
    else
        FUZZ_CHECK(read >= exactLimit, what);
}

bool hasRepeatedKeys(const json::Value& object)
{
    QSet<QString> keys;
    bool repeated = false;
    object.forEachMember([&](const QString& key, const json::Value&) {
        if (keys.contains(key))
            repeated = true;
        keys.insert(key);
    });
    return repeated;
}

void checkAgainstStrictReader(const WSEvent& event, QByteArrayView bytes)
{
    std::optional<json::Document> document;
    try {
        document.emplace(bytes);
    } catch (const json::DecodeError& error) {
        FUZZ_CHECK(false, QByteArray("an event was read from text that is not JSON: ") + error.what() + '\n'
                              + shown(bytes));
    }
    const json::Value root = document->root();
    FUZZ_CHECK(root.isObject(), shown(bytes));
    if (hasRepeatedKeys(root))
        return;
    const json::Object object(root);
    if (const auto* response = event.get<WSEvent::Response>()) {
        checkCount(response->inputTokens, frameCount(object, QLatin1StringView("input_tokens")), "input_tokens", bytes);
        checkCount(response->outputTokens, frameCount(object, QLatin1StringView("output_tokens")), "output_tokens",
                   bytes);
    }
}

void checkAgents(const WSEvent& event)
{
    const auto* updated = event.get<WSEvent::AgentsUpdated>();
    if (!updated)
        return;
    for (const WSAgentState& state : updated->agents) {
        const QByteArray text = json::serialize(QJsonValue(state.toJson()));
        try {
            FUZZ_CHECK(json::decode<WSAgentState>(text) == state, "agent state changed through " + text);
        } catch (const json::DecodeError& error) {
            FUZZ_CHECK(false, "agent state does not read back: " + text + '\n' + error.what());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto first = WSEvent::parse(bytes);
    const bool freshIds = first != WSEvent::parse(bytes);
    const auto fromBytes = withoutFreshIds(first, freshIds);

    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes) {
        const auto fromText = withoutFreshIds(WSEvent::parse(text), freshIds);
        FUZZ_CHECK(fromText == fromBytes, "text and bytes read differently\n" + shown(bytes));
    }
    if (!fromBytes)
        return 0;
    checkAgainstStrictReader(*fromBytes, bytes);
    checkAgents(*fromBytes);
    return 0;
}
