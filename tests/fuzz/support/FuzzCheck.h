#pragma once

// What every fuzz target shares: a check that ends the run with a message
// (libFuzzer then keeps the input), and cutting an input into pieces the same
// way on every run so a saved input replays exactly.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

namespace pellory::fuzz {

[[noreturn]] void failCheck(const char* file, int line, const char* condition, const QByteArray& detail);

inline QByteArray detailOf(const QByteArray& text) { return text; }
inline QByteArray detailOf(const QString& text) { return text.toUtf8(); }
inline QByteArray detailOf(const char* text) { return QByteArray(text); }

// Lengths of consecutive pieces that together cover `size` bytes, drawn from
// a generator seeded with the bytes themselves: short pieces mostly, so every
// boundary a reader keeps state across is hit, now and then a long one.
[[nodiscard]] QList<qsizetype> pieceLengths(QByteArrayView bytes);

// Names what is being checked (a record type, say) in the first line of a
// failure, which scripts/fuzz uses to tell one failure from another.
void setFailureContext(QByteArrayView context);

// Readers that log each bad input would drown the fuzzer's own output.
void silenceQtMessages();

} // namespace pellory::fuzz

// Stops the run when `condition` is false; `detail` says what was compared.
#define FUZZ_CHECK(condition, detail)                                                                   \
    do {                                                                                                \
        if (!(condition))                                                                               \
            ::pellory::fuzz::failCheck(__FILE__, __LINE__, #condition, ::pellory::fuzz::detailOf(detail)); \
    } while (false)
