// The engine stand-in's request heads and route matching. The bytes are what
// a client sent; the head reader takes them whole, in pieces and one byte at a
// time and must end the same way; a head that parses has a sane request line, and matching its path against the
// stand-in's real route table gives a route only of that method, with exactly
// the route's captures, each one non-empty.

#include "FuzzCheck.h"

#include "Engine.h"
#include "Options.h"
#include "RequestHead.h"
#include "Router.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <utility>
#include <memory>

using namespace pellory;

namespace {

// Route groups reach into a running engine while they register, so one is
// started in a scratch folder (listening on a free loopback port that no one
// calls); its groups then register once more into a table of our own.
struct Routes {
    QTemporaryDir stateDir;
    std::unique_ptr<marrowby::Engine> engine;
    marrowby::RouteTable table;

    Routes()
    {
        marrowby::Options options;
        options.port = 0;
        options.stateDir = stateDir.path();
        engine = std::make_unique<marrowby::Engine>(options);
        QString error;
        FUZZ_CHECK(stateDir.isValid() && engine->start(&error), "the stand-in does not start: " + error);
        marrowby::registerAllRouteGroups(table, *engine);
    }
};

Routes* routes = nullptr;

QByteArray shown(QByteArrayView bytes)
{
    return "request: " + bytes.toByteArray().left(600).toPercentEncoding(" :/?=&-.");
}

QSet<QString> captureNames(const marrowby::Route& route)
{
    QSet<QString> names;
    for (const QString& segment : route.segments) {
        if (segment.startsWith(QLatin1Char(':')) || segment.startsWith(QLatin1Char('*')))
            names.insert(segment.mid(1));
    }
    return names;
}

void checkMatch(const QByteArray& method, const QByteArray& rawPath, bool upgrade, QByteArrayView input)
{
    const marrowby::RouteTable::Match match = routes->table.match(method, rawPath, upgrade);
    // Matching is a pure look-up: the same question, the same answer.
    const marrowby::RouteTable::Match again = routes->table.match(method, rawPath, upgrade);
    FUZZ_CHECK(match.route == again.route && match.params == again.params, shown(input));
    if (!match.route) {
        FUZZ_CHECK(match.params.isEmpty(), shown(input));
        return;
    }
    const marrowby::Route& route = *match.route;
    FUZZ_CHECK(match.pathKnown, shown(input));
    FUZZ_CHECK(route.method == method, "matched a " + route.method + " route\n" + shown(input));
    FUZZ_CHECK(bool(route.socketHandler) == upgrade, shown(input));
    const QList<QString> captured = match.params.keys();
    FUZZ_CHECK(QSet<QString>(captured.begin(), captured.end()) == captureNames(route),
               "captures differ from the route's " + route.segments.join(QLatin1Char('/')).toUtf8() + '\n'
                   + shown(input));
    for (auto it = match.params.constBegin(); it != match.params.constEnd(); ++it)
        FUZZ_CHECK(!it.value().isEmpty(), "empty capture " + it.key().toUtf8() + '\n' + shown(input));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::silenceQtMessages();
    static QCoreApplication app(*argc, *argv);
    static Routes table;
    routes = &table;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));

    using marrowby::RequestHeadReader;
    // The same head, however its bytes arrive.
    auto readHead = [&](auto cut) {
        RequestHeadReader reader;
        qsizetype taken = 0;
        cut([&](QByteArrayView piece) {
            if (reader.status() == RequestHeadReader::Status::NeedMore)
                taken += reader.feed(piece);
        });
        return std::make_pair(reader.status(), reader.status() == RequestHeadReader::Status::Complete
                                                   ? reader.headLength() : taken);
    };
    const auto whole = readHead([&](auto feed) { feed(input); });
    const auto pieces = readHead([&](auto feed) {
        qsizetype at = 0;
        for (const qsizetype length : fuzz::pieceLengths(input)) {
            feed(input.sliced(at, length));
            at += length;
        }
    });
    FUZZ_CHECK(pieces == whole, "the head ends differently in pieces\n" + shown(input));
    if (size <= 4096) {
        const auto single = readHead([&](auto feed) {
            for (qsizetype i = 0; i < input.size(); ++i)
                feed(input.sliced(i, 1));
        });
        FUZZ_CHECK(single == whole, "the head ends differently byte by byte\n" + shown(input));
    }
    if (whole.first != RequestHeadReader::Status::Complete)
        return 0;
    FUZZ_CHECK(whole.second <= marrowby::limits::maxHeadBytes, "a head past the limit\n" + shown(input));

    RequestHeadReader reader;
    reader.feed(input);
    const marrowby::RequestHead head = reader.takeHead();
    const marrowby::HttpRequest& request = head.request;
    FUZZ_CHECK(!request.method.isEmpty() && !request.method.contains(' '), shown(input));
    FUZZ_CHECK(request.rawPath.startsWith('/') && !request.rawPath.contains('?'), shown(input));
    FUZZ_CHECK(request.path == QUrl::fromPercentEncoding(request.rawPath), shown(input));
    FUZZ_CHECK(head.version.startsWith("HTTP/1."), shown(input));
    FUZZ_CHECK(head.contentLength >= 0, shown(input));
    for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it)
        FUZZ_CHECK(!it.key().isEmpty() && it.key() == it.key().toLower(), "header name " + it.key() + '\n' + shown(input));

    checkMatch(request.method, request.rawPath, false, input);
    checkMatch(request.method, request.rawPath, true, input);
    return 0;
}
