// The strict HTTP/1.1 answer reader on its own: framing accepted and refused,
// the same outcome however the bytes are split, and the size limits.
#include "core/http/RawHttpExchange.h"

#include <gtest/gtest.h>

using pellory::http::AnswerReader;
using State = AnswerReader::State;

namespace {

const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

QByteArray headWithLength(const QByteArray& lengthLines)
{
    return "HTTP/1.1 200 OK\r\n" + lengthLines + "\r\n";
}

// A complete head of exactly `size` bytes announcing an empty body.
QByteArray headOfSize(qsizetype size)
{
    const QByteArray start = "HTTP/1.1 200 OK\r\nX-Pad: ";
    const QByteArray end = "\r\nContent-Length: 0\r\n\r\n";
    return start + QByteArray(size - start.size() - end.size(), 'p') + end;
}

struct Outcome {
    State state;
    int status;
    QByteArray body;
    QString error;
};

Outcome read(const QByteArray& bytes, qsizetype piece, bool close)
{
    AnswerReader reader;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        reader.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
    if (close)
        reader.closed();
    return {reader.state(), reader.statusCode(), reader.body(), reader.error()};
}

struct Case {
    const char* name;
    QByteArray bytes;
    bool close;     // the connection closes after the bytes
    State state;
    int status;     // when not broken
    QByteArray body;
};

std::vector<Case> cases()
{
    return {
        // Accepted.
        {"sized body", headWithLength("Content-Length: 5\r\n") + "hello", false, State::Done, 200, "hello"},
        {"same length twice", headWithLength("Content-Length: 2\r\nContent-Length: 2\r\n") + "ok", false, State::Done, 200, "ok"},
        {"sized body waits for the rest", headWithLength("Content-Length: 5\r\n") + "hel", false, State::Body, 200, "hel"},
        {"chunks with extensions and a trailer",
         chunkedHead + "5;name=v\r\nhello\r\n6 ; x\r\n world\r\n0\r\nX-Sum: 1\r\n\r\n", false, State::Done, 200, "hello world"},
        {"sixteen hex digits", chunkedHead + "000000000000000a\r\n0123456789\r\n0\r\n\r\n", false, State::Done, 200, "0123456789"},
        {"coding named in capitals", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", false,
         State::Done, 200, "ok"},
        {"until close", "HTTP/1.0 200 OK\r\n\r\nabc", true, State::Done, 200, "abc"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Done, 204, ""},
        {"no reason phrase", "HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n", false, State::Done, 404, ""},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", false,
         State::Done, 201, "ok"},
        {"head of exactly the limit", headOfSize(AnswerReader::maxHeadBytes), false, State::Done, 200, ""},

        // Refused.
        {"chunk size -9", chunkedHead + "-9\r\nAB", false, State::Broken, 0, ""},
        {"chunk size -1", chunkedHead + "-1\r\nAB\r\n", false, State::Broken, 0, ""},
        {"chunk size 7fffffffffffffff", chunkedHead + "7fffffffffffffff\r\nAB", false, State::Broken, 0, ""},
        {"chunk size zz", chunkedHead + "zz\r\n", false, State::Broken, 0, ""},
        {"empty chunk size", chunkedHead + "\r\n", false, State::Broken, 0, ""},
        {"seventeen hex digits", chunkedHead + "00000000000000001\r\na\r\n", false, State::Broken, 0, ""},
        {"blank after the size without extension", chunkedHead + "2 \r\nok\r\n", false, State::Broken, 0, ""},
        {"chunk data not followed by CRLF", chunkedHead + "3\r\nabcXY", false, State::Broken, 0, ""},
        {"chunk data followed by a bare LF", chunkedHead + "3\r\nabc\n0\r\n\r\n", false, State::Broken, 0, ""},
        {"chunks past the body limit", chunkedHead + "1\r\na\r\n4000000\r\n", false, State::Broken, 0, ""},
        {"chunk past the body limit", chunkedHead + "4000001\r\n", false, State::Broken, 0, ""},
        {"closed before the last chunk", chunkedHead + "2\r\nok\r\n", true, State::Broken, 0, ""},
        {"HTTP/ without a version", "HTTP/ 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::Broken, 0, ""},
        {"another version", "HTTP/2 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::Broken, 0, ""},
        {"two-digit status", "HTTP/1.1 20 OK\r\nContent-Length: 0\r\n\r\n", false, State::Broken, 0, ""},
        {"status run into its reason", "HTTP/1.1 200OK\r\nContent-Length: 0\r\n\r\n", false, State::Broken, 0, ""},
        {"bare-LF head", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, State::Broken, 0, ""},
        {"one bare-LF header line", "HTTP/1.1 200 OK\r\nContent-Length: 2\n\r\nok", false, State::Broken, 0, ""},
        {"stray CR in a header", "HTTP/1.1 200 OK\r\nX: a\rb\r\nContent-Length: 0\r\n\r\n", false, State::Broken, 0, ""},
        {"folded header", "HTTP/1.1 200 OK\r\nX: a\r\n b\r\nContent-Length: 0\r\n\r\n", false, State::Broken, 0, ""},
        {"blank before the colon", headWithLength("Content-Length : 2\r\n") + "ok", false, State::Broken, 0, ""},
        {"Content-Length abc", headWithLength("Content-Length: abc\r\n"), false, State::Broken, 0, ""},
        {"Content-Length -5", headWithLength("Content-Length: -5\r\n") + "hello", true, State::Broken, 0, ""},
        {"Content-Length +2", headWithLength("Content-Length: +2\r\n") + "ok", false, State::Broken, 0, ""},
        {"Content-Length as a list", headWithLength("Content-Length: 2, 2\r\n") + "ok", false, State::Broken, 0, ""},
        {"two differing Content-Lengths", headWithLength("Content-Length: 2\r\nContent-Length: 3\r\n") + "ok!", false,
         State::Broken, 0, ""},
        {"Content-Length past 2^63", headWithLength("Content-Length: 9223372036854775808\r\n"), false, State::Broken, 0, ""},
        {"body past the limit", headWithLength("Content-Length: 67108865\r\n"), false, State::Broken, 0, ""},
        {"length and chunks together", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n", false,
         State::Broken, 0, ""},
        {"unknown coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false, State::Broken, 0, ""},
        {"70 KiB head", "HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(70 * 1024, 'a'), false, State::Broken, 0, ""},
        {"head one byte past the limit", headOfSize(AnswerReader::maxHeadBytes + 1), false, State::Broken, 0, ""},
        {"protocol switch", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, State::Broken, 0, ""},
        {"closed mid-body", headWithLength("Content-Length: 5\r\n") + "he", true, State::Broken, 0, ""},
        {"closed mid-head", "HTTP/1.1 200 OK\r\nContent-", true, State::Broken, 0, ""},
        {"nothing but garbage", "<html>hello</html>\r\n", false, State::Broken, 0, ""},
    };
}

} // namespace

TEST(AnswerReader, SameOutcomeWholeAndByteByByte)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Outcome whole = read(c.bytes, c.bytes.size() + 1, c.close);
        const Outcome bytes = read(c.bytes, 1, c.close);
        const Outcome threes = read(c.bytes, 3, c.close);
        EXPECT_EQ(whole.state, c.state);
        for (const Outcome* split : {&bytes, &threes}) {
            EXPECT_EQ(split->state, whole.state);
            EXPECT_EQ(split->status, whole.status);
            EXPECT_EQ(split->body, whole.body);
            EXPECT_EQ(split->error, whole.error);
        }
        if (c.state == State::Broken) {
            EXPECT_FALSE(whole.error.isEmpty());
        } else {
            EXPECT_EQ(whole.status, c.status);
            EXPECT_EQ(whole.body, c.body);
            EXPECT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
        }
    }
}

TEST(AnswerReader, WholeBodyStopsAtItsLimit)
{
    const QByteArray mebibyte(1024 * 1024, 'x');
    const qint64 pieces = AnswerReader::maxBodyBytes / mebibyte.size();
    AnswerReader atLimit;
    AnswerReader pastLimit;
    for (AnswerReader* reader : {&atLimit, &pastLimit}) {
        reader->feed("HTTP/1.1 200 OK\r\n\r\n");
        for (qint64 i = 0; i < pieces; ++i)
            ASSERT_EQ(reader->feed(mebibyte), State::Body);
    }
    EXPECT_EQ(atLimit.closed(), State::Done);
    EXPECT_EQ(atLimit.body().size(), AnswerReader::maxBodyBytes);
    EXPECT_EQ(pastLimit.feed("y"), State::Broken);
    EXPECT_EQ(pastLimit.body().size(), AnswerReader::maxBodyBytes);
}

TEST(AnswerReader, StreamBodyHasNoTotalLimitButChunksDo)
{
    const QByteArray mebibyte(1024 * 1024, 'x');
    const QByteArray chunk = QByteArray::number(mebibyte.size(), 16) + "\r\n" + mebibyte + "\r\n";
    AnswerReader stream(AnswerReader::Mode::Stream);
    stream.feed(chunkedHead);
    qint64 taken = 0;
    for (int i = 0; i < 70; ++i) {
        ASSERT_EQ(stream.feed(chunk), State::Body) << stream.error().toStdString();
        EXPECT_LE(stream.body().size(), mebibyte.size());
        taken += stream.takeBody().size();
    }
    EXPECT_EQ(taken, 70 * mebibyte.size());
    EXPECT_EQ(stream.feed("0\r\n\r\n"), State::Done);

    AnswerReader huge(AnswerReader::Mode::Stream);
    EXPECT_EQ(huge.feed(chunkedHead + QByteArray::number(AnswerReader::maxBodyBytes + 1, 16) + "\r\n"), State::Broken);
}

TEST(AnswerReader, BytesAfterTheEndAreIgnored)
{
    AnswerReader reader;
    EXPECT_EQ(reader.feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokEXTRA"), State::Done);
    EXPECT_EQ(reader.feed("HTTP/1.1 500 Oops\r\n\r\n"), State::Done);
    EXPECT_EQ(reader.closed(), State::Done);
    EXPECT_EQ(reader.statusCode(), 200);
    EXPECT_EQ(reader.body(), QByteArray("ok"));
}

TEST(AnswerReader, KeepsTheHeadersOfTheFinalHead)
{
    const QByteArray bytes = "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n"
                             "HTTP/1.1 403 Forbidden\r\nX-RateLimit-Remaining:  4999 \r\nLocation: /x\r\n"
                             "x-ratelimit-remaining: 7\r\nContent-Length: 2\r\n\r\nno";
    for (const qsizetype piece : {qsizetype(1), qsizetype(5), bytes.size()}) {
        SCOPED_TRACE(piece);
        AnswerReader reader;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            reader.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        ASSERT_EQ(reader.state(), State::Done);
        const pellory::http::HeaderList expected{
            {"X-RateLimit-Remaining", "4999"}, {"Location", "/x"}, {"x-ratelimit-remaining", "7"}, {"Content-Length", "2"}};
        EXPECT_EQ(reader.headers(), expected);
    }
    AnswerReader noHead;
    noHead.feed("HTTP/1.1 200 OK\r\nX-A: 1\r\n");
    EXPECT_TRUE(noHead.headers().isEmpty());
}
