// The reader of HTTP answers, fed the same bytes whole, in
// pieces and one byte at a time, then told the connection closed: the outcome
// (done or broken, status, body) must not depend on how the bytes arrived, and
// only a well-formed status line may lead to a finished answer.

#include "FuzzCheck.h"
#include "core/http/RawHttpExchange.h"

#include <QRegularExpression>

#include <cstdint>

using namespace pellory;
using pellory::http::AnswerReader;

namespace {

struct Outcome {
    AnswerReader::State state = AnswerReader::State::Head;
    bool hasHead = false;
    int statusCode = 0;
    QByteArray body;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

QByteArray describe(const Outcome& outcome)
{
    static const char* const names[] = {"head", "body", "done", "broken"};
    return QByteArray("state ") + names[int(outcome.state)] + (outcome.hasHead ? ", head read" : ", no head")
        + ", status " + QByteArray::number(outcome.statusCode) + ", body " + QByteArray::number(outcome.body.size())
        + " bytes: " + outcome.body.left(120).toPercentEncoding(" ");
}

QByteArray shown(QByteArrayView bytes)
{
    return "answer: " + bytes.toByteArray().left(600).toPercentEncoding(" :/;-");
}

// Feeds pieces until the reader finishes or breaks, as the exchange does,
// collecting the body as it is decoded; then the connection closes.
template <class Cut>
Outcome read(QByteArrayView bytes, Cut cut)
{
    AnswerReader reader;
    Outcome outcome;
    cut(bytes, [&](QByteArrayView piece) {
        if (reader.state() == AnswerReader::State::Done || reader.state() == AnswerReader::State::Broken)
            return;
        reader.feed(piece.toByteArray());
        outcome.body += reader.takeBody();
    });
    if (reader.state() != AnswerReader::State::Done && reader.state() != AnswerReader::State::Broken)
        reader.closed();
    outcome.body += reader.takeBody();
    outcome.state = reader.state();
    outcome.hasHead = reader.hasHead();
    outcome.statusCode = reader.statusCode();
    return outcome;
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

    const Outcome whole = read(bytes, [](QByteArrayView all, auto feed) { feed(all); });
    // Decoding only ever removes framing.
    FUZZ_CHECK(whole.body.size() <= bytes.size(), describe(whole) + '\n' + shown(bytes));

    const Outcome pieces = read(bytes, [](QByteArrayView all, auto feed) {
        qsizetype at = 0;
        for (const qsizetype length : fuzz::pieceLengths(all)) {
            feed(all.sliced(at, length));
            at += length;
        }
    });
    FUZZ_CHECK(pieces == whole, "in pieces: " + describe(pieces) + "\nwhole: " + describe(whole) + '\n' + shown(bytes));
    if (size <= 4096) {
        const Outcome single = read(bytes, [](QByteArrayView all, auto feed) {
            for (qsizetype i = 0; i < all.size(); ++i)
                feed(all.sliced(i, 1));
        });
        FUZZ_CHECK(single == whole,
                   "byte by byte: " + describe(single) + "\nwhole: " + describe(whole) + '\n' + shown(bytes));
    }

    if (whole.state == AnswerReader::State::Done) {
        static const QRegularExpression statusLine(QStringLiteral("^HTTP/1\\.[01] [0-9]{3}[ \\r]"));
        FUZZ_CHECK(statusLine.match(QString::fromLatin1(bytes.first(qMin<qsizetype>(bytes.size(), 16)))).hasMatch(),
                   "finished an answer without a well-formed status line\n" + shown(bytes));
    }
    return 0;
}
