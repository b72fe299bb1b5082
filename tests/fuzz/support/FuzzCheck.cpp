#include "FuzzCheck.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace pellory::fuzz {

namespace {
QByteArray failureContext;
} // namespace

void setFailureContext(QByteArrayView context)
{
    failureContext = context.toByteArray();
}

void failCheck(const char* file, int line, const char* condition, const QByteArray& detail)
{
    const QByteArray context = failureContext.isEmpty() ? QByteArray() : " (" + failureContext + ')';
    std::fprintf(stderr, "\nfuzz check failed at %s:%d%s: %s\n%.*s\n", file, line, context.constData(), condition,
                 int(qMin<qsizetype>(detail.size(), 4000)), detail.constData());
    std::fflush(stderr);
    std::abort();
}

QList<qsizetype> pieceLengths(QByteArrayView bytes)
{
    // FNV-1a of the input seeds a splitmix64 generator.
    std::uint64_t state = 14695981039346656037ull;
    for (const char c : bytes) {
        state ^= static_cast<unsigned char>(c);
        state *= 1099511628211ull;
    }
    auto next = [&state] {
        state += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    };
    QList<qsizetype> lengths;
    qsizetype left = bytes.size();
    while (left > 0) {
        const std::uint64_t draw = next();
        const qsizetype length = (draw % 8 == 0) ? qsizetype(1 + (draw >> 8) % 256) : qsizetype(1 + (draw >> 8) % 4);
        lengths.append(qMin(length, left));
        left -= lengths.last();
    }
    return lengths;
}

void silenceQtMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // A fatal message still ends the run, with its text.
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
}

} // namespace pellory::fuzz
