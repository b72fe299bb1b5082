// The event-stream parser, fed the same bytes whole, in pieces and one byte at
// a time: the events must not depend on how the network cut the bytes. Each
// event then becomes a frame; a frame read from the event's data means the
// data was JSON, as the strict reader sees it.

#include "FuzzCheck.h"

#include "core/json/Json.h"
#include "engine/client/SSEParser.h"

#include <cstdint>

using namespace pellory;
using namespace pellory::engine;

namespace {

struct Parsed {
    QList<SSEEvent> events;
    std::optional<SSEEvent> pending;
    friend bool operator==(const Parsed&, const Parsed&) = default;
};

template <class Cut>
Parsed parse(QByteArrayView bytes, Cut cut)
{
    SSEParser parser;
    Parsed parsed;
    cut(bytes, [&](QByteArrayView piece) { parser.feed(piece, parsed.events); });
    parsed.pending = parser.finish();
    return parsed;
}

QByteArray describe(const Parsed& parsed)
{
    QByteArray out = QByteArray::number(parsed.events.size()) + " events";
    for (const SSEEvent& event : parsed.events)
        out += "\n  data=" + event.data.value_or(QStringLiteral("<none>")).toUtf8().left(200)
            + " event=" + event.event.value_or(QStringLiteral("<none>")).toUtf8().left(80);
    out += parsed.pending ? "\n  pending data=" + parsed.pending->data.value_or(QString()).toUtf8().left(200)
                          : QByteArray("\n  nothing pending");
    return out;
}

void checkFrame(const SSEEvent& event)
{
    FUZZ_CHECK(event.data.has_value(), "an event without data was delivered");
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    const auto frame = makeFrame(event, now);
    if (!frame || !frame->payload)
        return;
    try {
        const json::Document document(event.data->toUtf8());
    } catch (const json::DecodeError& error) {
        FUZZ_CHECK(false, "a frame was read from data that is not JSON: " + event.data->toUtf8().left(400) + '\n'
                              + error.what());
    }
    FUZZ_CHECK(frame->timestamp.isValid(), event.data->toUtf8().left(400));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const Parsed whole = parse(bytes, [](QByteArrayView all, auto feed) { feed(all); });
    const Parsed pieces = parse(bytes, [](QByteArrayView all, auto feed) {
        qsizetype at = 0;
        for (const qsizetype length : fuzz::pieceLengths(all)) {
            feed(all.sliced(at, length));
            at += length;
        }
    });
    FUZZ_CHECK(pieces == whole, "in pieces: " + describe(pieces) + "\nwhole: " + describe(whole));
    if (size <= 4096) {
        const Parsed single = parse(bytes, [](QByteArrayView all, auto feed) {
            for (qsizetype i = 0; i < all.size(); ++i)
                feed(all.sliced(i, 1));
        });
        FUZZ_CHECK(single == whole, "byte by byte: " + describe(single) + "\nwhole: " + describe(whole));
    }

    for (const SSEEvent& event : whole.events)
        checkFrame(event);
    if (whole.pending)
        checkFrame(*whole.pending);
    return 0;
}
