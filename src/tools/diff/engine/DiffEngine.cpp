#include "tools/diff/engine/DiffEngine.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

namespace pellory::diff::DiffEngine {

namespace {

// ---- unified diffs ----------------------------------------------------------

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    lines.reserve(text.count(QLatin1Char('\n')) + 1);
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            lines.append(text.mid(start));
            return lines;
        }
        lines.append(text.mid(start, end - start));
        start = end + 1;
    }
}

// Inline, stopping at the first differing character: the parser asks this a
// few times for every line, and most lines differ at once.
bool startsWith(QStringView line, QLatin1StringView prefix)
{
    if (line.size() < prefix.size())
        return false;
    for (qsizetype k = 0; k < prefix.size(); ++k) {
        if (line[k].unicode() != uchar(prefix.data()[k]))
            return false;
    }
    return true;
}

// The line texts of one hunk in one string: each line's QString shares its
// storage instead of holding its own, so a hunk costs one allocation (and one
// free) rather than one per line. Every text is followed by a '\0', so each
// stays terminated as QString promises. A line changed while the storage is
// shared copies itself first, as any shared QString does; once it holds the
// storage alone nothing else reads it.
class PackedTexts {
public:
    // Room for texts of `chars` characters in all, `count` of them.
    PackedTexts(qsizetype chars, qsizetype count)
        : m_storage(chars + count, Qt::Uninitialized)
    {
    }

    QString add(QStringView text)
    {
        if (text.isEmpty())
            return text.toString();
        QString::DataPointer& storage = m_storage.data_ptr();
        Q_ASSERT(m_used + text.size() + 1 <= storage.size);
        char16_t* at = storage.data() + m_used;
        std::memcpy(at, text.utf16(), size_t(text.size()) * sizeof(char16_t));
        at[text.size()] = u'\0';
        m_used += text.size() + 1;
        storage.d_ptr()->ref();
        return QString(QString::DataPointer(storage.d_ptr(), at, text.size()));
    }

private:
    QString m_storage;
    qsizetype m_used = 0;
};

// Reads [0-9]+ at `pos`; nullopt for no digits. `fits` is false on overflow.
std::optional<qint64> readDigits(QStringView text, qsizetype& pos, bool& fits)
{
    const qsizetype start = pos;
    qint64 value = 0;
    fits = true;
    while (pos < text.size() && text[pos] >= QLatin1Char('0') && text[pos] <= QLatin1Char('9')) {
        const int digit = text[pos].unicode() - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            fits = false;
        else
            value = value * 10 + digit;
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

struct HeaderNumbers {
    qint64 oldStart = 1, oldCount = 0, newStart = 1, newCount = 0;
};

// The first match of "@@ -(\d+)(?:,(\d+))? \+(\d+)(?:,(\d+))? @@" in the line.
std::optional<HeaderNumbers> matchHunkHeader(QStringView line)
{
    for (qsizetype at = line.indexOf(QLatin1StringView("@@ -")); at >= 0;
         at = line.indexOf(QLatin1StringView("@@ -"), at + 1)) {
        qsizetype pos = at + 4;
        bool fits = true;
        HeaderNumbers numbers;
        const auto oldStart = readDigits(line, pos, fits);
        if (!oldStart)
            continue;
        numbers.oldStart = fits ? *oldStart : 0;
        numbers.oldCount = 1;
        if (pos < line.size() && line[pos] == QLatin1Char(',')) {
            qsizetype countPos = pos + 1;
            const auto count = readDigits(line, countPos, fits);
            if (!count)
                continue; // "," must be followed by digits
            numbers.oldCount = fits ? *count : 1;
            pos = countPos;
        }
        if (!line.mid(pos).startsWith(QLatin1StringView(" +")))
            continue;
        pos += 2;
        const auto newStart = readDigits(line, pos, fits);
        if (!newStart)
            continue;
        numbers.newStart = fits ? *newStart : 0;
        numbers.newCount = 1;
        if (pos < line.size() && line[pos] == QLatin1Char(',')) {
            qsizetype countPos = pos + 1;
            const auto count = readDigits(line, countPos, fits);
            if (!count)
                continue;
            numbers.newCount = fits ? *count : 1;
            pos = countPos;
        }
        if (!line.mid(pos).startsWith(QLatin1StringView(" @@")))
            continue;
        return numbers;
    }
    return std::nullopt;
}

DiffLine makeLine(DiffLineKind kind, QString content, QString sigil, std::optional<qint64> left,
                  std::optional<qint64> right)
{
    DiffLine line;
    line.id = freshId();
    line.kind = kind;
    line.content = std::move(content);
    line.sigil = std::move(sigil);
    line.leftNumber = left;
    line.rightNumber = right;
    return line;
}

DiffLine makeLine(DiffLineKind kind, QStringView content, QString sigil, std::optional<qint64> left,
                  std::optional<qint64> right)
{
    return makeLine(kind, content.toString(), std::move(sigil), left, right);
}

// ---- line diff ----------------------------------------------------------------

qint64 g_exactLimitBits = qint64(1) << 30; // 128 MiB of table

using Op = EditOperation;

// Bit-parallel rows of the LCS table (Allison-Dix / Hyyro): in the row of old
// line i, bit p is 0 exactly when C(i, p+1) - C(i, p) = 1.
class RowStepper {
public:
    RowStepper(const int* b, qsizetype n, int idCount)
        : m_words((n + 63) / 64)
        , m_row(size_t(m_words), ~quint64(0))
        , m_touch(size_t(m_words), 0)
        , m_starts(size_t(idCount) + 1, 0)
        , m_positions(size_t(n))
    {
        // Positions of each line id, ascending, in one array: one allocation
        // instead of one per distinct line.
        for (qsizetype p = 0; p < n; ++p)
            ++m_starts[size_t(b[p]) + 1];
        for (size_t id = 1; id < m_starts.size(); ++id)
            m_starts[id] += m_starts[id - 1];
        std::vector<qsizetype> next(m_starts.begin(), m_starts.end() - 1);
        for (qsizetype p = 0; p < n; ++p)
            m_positions[size_t(next[size_t(b[p])]++)] = p;
    }

    [[nodiscard]] qsizetype words() const { return m_words; }
    [[nodiscard]] const std::vector<quint64>& row() const { return m_row; }
    void setRow(const quint64* row) { std::copy(row, row + m_words, m_row.begin()); }

    // Steps the first `words` words of the row (all by default); carries only
    // run upward, so they come out as the whole step would give them.
    void step(int id, qsizetype words = -1)
    {
        const qsizetype* const begin = m_positions.data() + m_starts[size_t(id)];
        const qsizetype* const end = m_positions.data() + m_starts[size_t(id) + 1];
        if (begin == end)
            return; // no match: the row does not change
        const qsizetype limit = words < 0 ? m_words : std::min(words, m_words);
        for (const qsizetype* it = begin; it != end; ++it) {
            const qsizetype p = *it;
            if ((p >> 6) >= limit)
                break; // positions ascend
            const quint64 bit = quint64(1) << (p & 63);
            if (m_row[size_t(p >> 6)] & bit)
                m_touch[size_t(p >> 6)] |= bit;
        }
        quint64 carry = 0;
        for (qsizetype w = 0; w < limit; ++w) {
            const quint64 v = m_row[size_t(w)];
            const quint64 u = m_touch[size_t(w)];
            const quint64 t = v + u;
            const quint64 s = t + carry;
            carry = quint64(t < v) | quint64(s < t);
            m_row[size_t(w)] = s | (v & ~u);
            m_touch[size_t(w)] = 0;
        }
    }

private:
    qsizetype m_words;
    std::vector<quint64> m_row;
    std::vector<quint64> m_touch;
    std::vector<qsizetype> m_starts;
    std::vector<qsizetype> m_positions;
};

// Ones among the first j bits of a row. The walk back counts a row prefix
// per step up, so the processor's population count is used where it has
// one (the portable std::popcount is a library call on baseline x86-64).
[[gnu::target("popcnt")]] qint64 onesHardware(const quint64* row, qsizetype j)
{
    qint64 ones = 0;
    const qsizetype full = j >> 6;
    for (qsizetype w = 0; w < full; ++w)
        ones += __builtin_popcountll(row[w]);
    if (j & 63)
        ones += __builtin_popcountll(row[full] & ((quint64(1) << (j & 63)) - 1));
    return ones;
}

qint64 onesPortable(const quint64* row, qsizetype j)
{
    qint64 ones = 0;
    const qsizetype full = j >> 6;
    for (qsizetype w = 0; w < full; ++w)
        ones += std::popcount(row[w]);
    if (j & 63)
        ones += std::popcount(row[full] & ((quint64(1) << (j & 63)) - 1));
    return ones;
}

using OnesFunction = qint64 (*)(const quint64*, qsizetype);

OnesFunction onesFunction()
{
#if defined(__x86_64__) || defined(__i386__)
    static const OnesFunction chosen = __builtin_cpu_supports("popcnt") ? &onesHardware : &onesPortable;
    return chosen;
#else
    return &onesPortable;
#endif
}

// Rows kept per block of the walk back: the walk needs the whole table, but
// only a block of it at a time. Checkpoint rows every kBlockRows rows are
// kept from the forward pass and a block is stepped again from its
// checkpoint when the walk reaches it, so the table never lives in memory
// at once and the rows the walk reads stay in cache.
constexpr qsizetype kBlockRows = 256;

// The script of the table walk, exactly: equal first, then insert on ties.
void exactScript(const int* a, qsizetype m, const int* b, qsizetype n, int idCount, qsizetype aOff, qsizetype bOff,
                 std::vector<Op>& out)
{
    RowStepper stepper(b, n, idCount);
    const qsizetype words = stepper.words();
    const OnesFunction ones = onesFunction();

    // Row k * kBlockRows for every k; row 0 is all ones (every C(0, j) is 0).
    const qsizetype checkpoints = m / kBlockRows + 1;
    std::vector<quint64> saved(size_t(checkpoints * words));
    std::copy(stepper.row().begin(), stepper.row().end(), saved.begin());
    for (qsizetype i = 1; i <= m; ++i) {
        stepper.step(a[i - 1]);
        if (i % kBlockRows == 0)
            std::copy(stepper.row().begin(), stepper.row().end(), saved.begin() + (i / kBlockRows) * words);
    }

    // Rows first .. first + kBlockRows of the current block.
    std::vector<quint64> block(size_t((kBlockRows + 1) * words));
    qsizetype first = -1;
    // Makes rows low and low + 1 available for the columns up to `column`:
    // the walk only moves left, so the rest of the block's rows is never read.
    auto load = [&](qsizetype low, qsizetype column) {
        const qsizetype start = (low / kBlockRows) * kBlockRows;
        if (start == first)
            return;
        first = start;
        const qsizetype needed = std::min(words, column / 64 + 1);
        const quint64* checkpoint = saved.data() + (start / kBlockRows) * words;
        std::copy(checkpoint, checkpoint + needed, block.begin());
        stepper.setRow(checkpoint);
        const qsizetype last = std::min(start + kBlockRows, m);
        for (qsizetype i = start + 1; i <= last; ++i) {
            stepper.step(a[i - 1], needed);
            std::copy(stepper.row().begin(), stepper.row().begin() + needed, block.begin() + (i - start) * words);
        }
    };
    auto rowOf = [&](qsizetype i) { return block.data() + (i - first) * words; };
    auto value = [&](qsizetype i, qsizetype j) -> qint64 { return i == 0 ? 0 : j - ones(rowOf(i), j); };
    auto rise = [&](qsizetype i, qsizetype p) -> qint64 { // C(i, p+1) - C(i, p)
        return i == 0 ? 0 : qint64(!((rowOf(i)[p >> 6] >> (p & 63)) & 1));
    };

    std::vector<Op> reversed;
    reversed.reserve(size_t(m + n));
    qsizetype i = m;
    qsizetype j = n;
    if (i > 0)
        load(i - 1, j);
    qint64 cur = i > 0 ? value(i, j) : 0;
    qint64 up = i > 0 ? value(i - 1, j) : 0;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && a[i - 1] == b[j - 1]) {
            reversed.push_back({Op::Kind::Equal, aOff + i - 1, bOff + j - 1});
            cur = up - rise(i - 1, j - 1);
            --i;
            --j;
            if (i > 0)
                load(i - 1, j);
            up = i > 0 ? value(i - 1, j) : 0;
        } else if (j > 0 && (i == 0 || cur - rise(i, j - 1) >= up)) {
            reversed.push_back({Op::Kind::Insert, std::nullopt, bOff + j - 1});
            cur -= rise(i, j - 1);
            if (i > 0)
                up -= rise(i - 1, j - 1);
            --j;
        } else {
            reversed.push_back({Op::Kind::Delete, aOff + i - 1, std::nullopt});
            --i;
            cur = up;
            if (i > 0)
                load(i - 1, j);
            up = i > 0 ? value(i - 1, j) : 0;
        }
    }
    out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

// LCS lengths of a[0..m) against every prefix b[0..k), k = 0..n.
std::vector<qint64> lcsRow(const int* a, qsizetype m, const int* b, qsizetype n, int idCount)
{
    RowStepper stepper(b, n, idCount);
    for (qsizetype i = 0; i < m; ++i)
        stepper.step(a[i]);
    std::vector<qint64> values(size_t(n + 1), 0);
    const quint64* row = stepper.row().data();
    qint64 ones = 0;
    for (qsizetype k = 1; k <= n; ++k) {
        ones += qint64((row[(k - 1) >> 6] >> ((k - 1) & 63)) & 1);
        values[size_t(k)] = k - ones;
    }
    return values;
}

// A minimal script in bounded memory: split the old side in half at the
// point an optimal path crosses (Hirschberg) until each part fits the table.
void splitScript(const int* a, qsizetype m, const int* b, qsizetype n, int idCount, qsizetype aOff, qsizetype bOff,
                 std::vector<Op>& out)
{
    if (m == 0) {
        for (qsizetype j = 0; j < n; ++j)
            out.push_back({Op::Kind::Insert, std::nullopt, bOff + j});
        return;
    }
    if (n == 0) {
        for (qsizetype i = 0; i < m; ++i)
            out.push_back({Op::Kind::Delete, aOff + i, std::nullopt});
        return;
    }
    if (m * ((n + 63) / 64) * 64 <= g_exactLimitBits || m == 1) {
        exactScript(a, m, b, n, idCount, aOff, bOff, out);
        return;
    }
    const qsizetype mid = m / 2;
    const std::vector<qint64> forward = lcsRow(a, mid, b, n, idCount);
    std::vector<int> aTail(a + mid, a + m);
    std::vector<int> bRev(b, b + n);
    std::reverse(aTail.begin(), aTail.end());
    std::reverse(bRev.begin(), bRev.end());
    const std::vector<qint64> backward = lcsRow(aTail.data(), m - mid, bRev.data(), n, idCount);
    qsizetype best = 0;
    qint64 bestValue = -1;
    for (qsizetype k = 0; k <= n; ++k) {
        const qint64 total = forward[size_t(k)] + backward[size_t(n - k)];
        if (total > bestValue) {
            bestValue = total;
            best = k;
        }
    }
    splitScript(a, mid, b, best, idCount, aOff, bOff, out);
    splitScript(a + mid, m - mid, b + best, n - best, idCount, aOff + mid, bOff + best, out);
}

// Myers' linear-space search (O((N+M)·D)): a minimal script found from the
// middle snake of the two sides, recursively. Where the texts are close it
// costs little more than reading them; past `maxD` differences in one part
// that part goes to the bit-parallel split, whose cost does not grow with D.
class MyersScript {
public:
    MyersScript(const int* a, const int* b, int idCount, std::vector<Op>& out)
        : m_a(a)
        , m_b(b)
        , m_idCount(idCount)
        , m_out(out)
    {
    }

    // a[aLo..aHi) against b[bLo..bHi); indices are absolute, ops are appended in text order.
    void run(qsizetype aLo, qsizetype aHi, qsizetype bLo, qsizetype bHi)
    {
        while (aLo < aHi && bLo < bHi && m_a[aLo] == m_b[bLo]) {
            m_out.push_back({Op::Kind::Equal, aLo, bLo});
            ++aLo;
            ++bLo;
        }
        qsizetype tail = 0;
        while (aLo < aHi - tail && bLo < bHi - tail && m_a[aHi - 1 - tail] == m_b[bHi - 1 - tail])
            ++tail;
        aHi -= tail;
        bHi -= tail;
        if (aLo == aHi) {
            for (qsizetype j = bLo; j < bHi; ++j)
                m_out.push_back({Op::Kind::Insert, std::nullopt, j});
        } else if (bLo == bHi) {
            for (qsizetype i = aLo; i < aHi; ++i)
                m_out.push_back({Op::Kind::Delete, i, std::nullopt});
        } else {
            Snake snake;
            const qsizetype n = aHi - aLo;
            const qsizetype m = bHi - bLo;
            const qsizetype limit = std::max<qsizetype>(1024, qsizetype(double(n) * double(m) / (64.0 * double(n + m))));
            if (middleSnake(aLo, n, bLo, m, limit, snake)) {
                run(aLo, aLo + snake.x, bLo, bLo + snake.y);
                for (qsizetype k = 0; k < snake.u - snake.x; ++k)
                    m_out.push_back({Op::Kind::Equal, aLo + snake.x + k, bLo + snake.y + k});
                run(aLo + snake.u, aHi, bLo + snake.v, bHi);
            } else {
                splitScript(m_a + aLo, n, m_b + bLo, m, m_idCount, aLo, bLo, m_out);
            }
        }
        for (qsizetype k = 0; k < tail; ++k)
            m_out.push_back({Op::Kind::Equal, aHi + k, bHi + k});
    }

private:
    struct Snake {
        qsizetype x = 0, y = 0, u = 0, v = 0; // relative to the part
    };

    // The middle snake of a part with N old and M new lines (both above 0,
    // first and last lines differing); false when D would pass `maxD`.
    bool middleSnake(qsizetype aLo, qsizetype n, qsizetype bLo, qsizetype m, qsizetype maxD, Snake& snake)
    {
        const int* a = m_a + aLo;
        const int* b = m_b + bLo;
        const qsizetype delta = n - m;
        const bool odd = (delta & 1) != 0;
        const qsizetype half = std::min<qsizetype>((n + m + 1) / 2, maxD);
        const qsizetype offset = half + 1;
        m_forward.assign(size_t(2 * offset + 1), 0);
        m_backward.assign(size_t(2 * offset + 1), 0);
        qsizetype* vf = m_forward.data() + offset;
        qsizetype* vb = m_backward.data() + offset;
        for (qsizetype d = 0; d <= half; ++d) {
            for (qsizetype k = -d; k <= d; k += 2) {
                qsizetype x = (k == -d || (k != d && vf[k - 1] < vf[k + 1])) ? vf[k + 1] : vf[k - 1] + 1;
                qsizetype y = x - k;
                const qsizetype x0 = x;
                const qsizetype y0 = y;
                while (x < n && y < m && a[x] == b[y]) {
                    ++x;
                    ++y;
                }
                vf[k] = x;
                const qsizetype kr = delta - k;
                if (odd && kr >= -(d - 1) && kr <= d - 1 && vf[k] + vb[kr] >= n) {
                    snake = {x0, y0, x, y};
                    return true;
                }
            }
            for (qsizetype k = -d; k <= d; k += 2) {
                qsizetype x = (k == -d || (k != d && vb[k - 1] < vb[k + 1])) ? vb[k + 1] : vb[k - 1] + 1;
                qsizetype y = x - k;
                const qsizetype x0 = x;
                const qsizetype y0 = y;
                while (x < n && y < m && a[n - 1 - x] == b[m - 1 - y]) {
                    ++x;
                    ++y;
                }
                vb[k] = x;
                const qsizetype kf = delta - k;
                if (!odd && kf >= -d && kf <= d && vb[k] + vf[kf] >= n) {
                    snake = {n - x, m - y, n - x0, m - y0};
                    return true;
                }
            }
        }
        return false;
    }

    const int* m_a;
    const int* m_b;
    int m_idCount;
    std::vector<Op>& m_out;
    std::vector<qsizetype> m_forward;
    std::vector<qsizetype> m_backward;
};

} // namespace

// ---- unified diffs ------------------------------------------------------------

HunkParseResult parseHunk(const QList<QStringView>& lines, qsizetype index)
{
    const QStringView header = lines[index];
    const HeaderNumbers numbers = matchHunkHeader(header).value_or(HeaderNumbers{});
    DiffHunk hunk;
    hunk.id = freshId();
    hunk.header = header.toString();
    hunk.oldStart = numbers.oldStart;
    hunk.oldCount = numbers.oldCount;
    hunk.newStart = numbers.newStart;
    hunk.newCount = numbers.newCount;

    qint64 oldLine = numbers.oldStart;
    qint64 newLine = numbers.newStart;
    const qsizetype count = lines.size();
    // Sized from a first look at where the hunk ends (the header's counts
    // may be wrong): every line up to there but the "\ No newline" notes.
    qsizetype expected = 0;
    qsizetype chars = 0;
    for (qsizetype k = index + 1; k < count; ++k) {
        const QStringView line = lines[k];
        if (startsWith(line, QLatin1StringView("diff --git ")) || startsWith(line, QLatin1StringView("@@"))
            || (k == count - 1 && line.isEmpty()))
            break;
        if (line.isEmpty() || line.front() != QLatin1Char('\\')) {
            ++expected;
            chars += line.size();
        }
    }
    hunk.lines.reserve(expected);
    PackedTexts texts(chars, expected);
    qsizetype j = index + 1;
    for (; j < count; ++j) {
        const QStringView line = lines[j];
        if (startsWith(line, QLatin1StringView("diff --git ")) || startsWith(line, QLatin1StringView("@@")))
            break;
        if (j == count - 1 && line.isEmpty()) {
            ++j;
            break;
        }
        const QChar first = line.isEmpty() ? QChar() : line.front();
        if (first == QLatin1Char('+') && !startsWith(line, QLatin1StringView("+++"))) {
            hunk.lines.append(
                makeLine(DiffLineKind::Added, texts.add(line.mid(1)), QStringLiteral("+"), std::nullopt, newLine++));
        } else if (first == QLatin1Char('-') && !startsWith(line, QLatin1StringView("---"))) {
            hunk.lines.append(
                makeLine(DiffLineKind::Removed, texts.add(line.mid(1)), QStringLiteral("-"), oldLine++, std::nullopt));
        } else if (first == QLatin1Char('\\')) {
            // "\ No newline at end of file": no line of its own.
        } else if (first == QLatin1Char(' ')) {
            hunk.lines.append(
                makeLine(DiffLineKind::Context, texts.add(line.mid(1)), QStringLiteral(" "), oldLine++, newLine++));
        } else {
            hunk.lines.append(
                makeLine(DiffLineKind::Context, texts.add(line), QStringLiteral(" "), oldLine++, newLine++));
        }
    }
    return {std::move(hunk), j};
}

namespace {

// The files whose "diff --git" lines lie in [from, to); a file runs on past
// `to` up to the next "diff --git" line.
QList<FileDiff> parseFiles(const QList<QStringView>& lines, qsizetype from, qsizetype to)
{
    const qsizetype count = lines.size();
    QList<FileDiff> files;
    qsizetype i = from;
    while (i < to) {
        if (!startsWith(lines[i], QLatin1StringView("diff --git "))) {
            ++i;
            continue;
        }
        ++i;
        FileChangeStatus status = FileChangeStatus::Modified;
        QString oldPath;
        QString newPath;
        qint64 additions = 0;
        qint64 deletions = 0;
        bool isBinary = false;
        QList<DiffHunk> hunks;
        while (i < count) {
            const QStringView line = lines[i];
            if (startsWith(line, QLatin1StringView("diff --git ")))
                break;
            if (startsWith(line, QLatin1StringView("--- "))) {
                QStringView rest = line.mid(4);
                if (rest.startsWith(QLatin1StringView("a/")))
                    rest = rest.mid(2);
                oldPath = rest.toString();
            } else if (startsWith(line, QLatin1StringView("+++ "))) {
                QStringView rest = line.mid(4);
                if (rest.startsWith(QLatin1StringView("b/")))
                    rest = rest.mid(2);
                newPath = rest.toString();
            } else if (startsWith(line, QLatin1StringView("new file mode"))) {
                status = FileChangeStatus::Added;
            } else if (startsWith(line, QLatin1StringView("deleted file mode"))) {
                status = FileChangeStatus::Deleted;
            } else if (startsWith(line, QLatin1StringView("rename from "))) {
                status = FileChangeStatus::Renamed;
                if (oldPath.isEmpty())
                    oldPath = line.mid(12).toString();
            } else if (startsWith(line, QLatin1StringView("rename to "))) {
                if (newPath.isEmpty())
                    newPath = line.mid(10).toString();
            } else if (line.contains(QLatin1StringView("Binary files"))) {
                isBinary = true;
            } else if (startsWith(line, QLatin1StringView("@@"))) {
                HunkParseResult read = parseHunk(lines, i);
                for (const DiffLine& diffLine : std::as_const(read.hunk.lines)) {
                    if (diffLine.kind == DiffLineKind::Added)
                        ++additions;
                    else if (diffLine.kind == DiffLineKind::Removed)
                        ++deletions;
                }
                hunks.append(std::move(read.hunk));
                i = read.nextIndex;
                continue;
            }
            ++i;
        }
        if (oldPath.isEmpty() && newPath.isEmpty())
            continue;
        if (oldPath == u"/dev/null")
            status = FileChangeStatus::Added;
        if (newPath == u"/dev/null")
            status = FileChangeStatus::Deleted;
        FileDiff file;
        file.id = freshId();
        file.oldPath = oldPath.isEmpty() ? newPath : oldPath;
        file.newPath = newPath.isEmpty() ? oldPath : newPath;
        file.status = status;
        file.additions = additions;
        file.deletions = deletions;
        file.isBinary = isBinary;
        for (DiffHunk& hunk : hunks)
            hunk.alignedPairs = alignSideBySide(hunk);
        file.hunks = std::move(hunks);
        files.append(std::move(file));
    }
    return files;
}

// Below this many characters (about 50,000 lines) one thread parses the whole text.
constexpr qsizetype kCharsPerThread = 2'000'000;

// The start of the first line at or after `from` that begins with "diff --git ";
// the text's size when there is none.
qsizetype nextFileStart(QStringView text, qsizetype from)
{
    if (from == 0 && startsWith(text, QLatin1StringView("diff --git ")))
        return 0;
    const qsizetype at = text.indexOf(QLatin1StringView("\ndiff --git "), std::max<qsizetype>(0, from - 1));
    return at < 0 ? text.size() : at + 1;
}

QList<FileDiff> parseText(QStringView text)
{
    const QList<QStringView> lines = splitLines(text);
    return parseFiles(lines, 0, lines.size());
}

} // namespace

QList<FileDiff> parseUnifiedDiff(const QString& text)
{
    const auto hardware = qsizetype(std::max(1u, std::thread::hardware_concurrency()));
    const qsizetype threads = std::min<qsizetype>({text.size() / kCharsPerThread, hardware, 8});
    if (threads <= 1)
        return parseText(text);

    // Files are independent: cut the text at "diff --git" lines near even
    // shares and parse the shares side by side, each splitting its own lines,
    // then join them in order. A share ends with its last line's "\n", so its
    // final (empty) line ends a hunk just as the next "diff --git" line would.
    std::vector<qsizetype> cuts{0};
    for (qsizetype t = 1; t < threads; ++t)
        cuts.push_back(nextFileStart(text, std::max(cuts.back(), text.size() * t / threads)));
    cuts.push_back(text.size());
    std::vector<QList<FileDiff>> parts(static_cast<size_t>(threads));
    {
        auto share = [&](qsizetype t) {
            const qsizetype from = cuts[size_t(t)];
            parts[size_t(t)] = parseText(QStringView(text).mid(from, cuts[size_t(t) + 1] - from));
        };
        std::vector<std::jthread> workers;
        for (qsizetype t = 1; t < threads; ++t)
            workers.emplace_back(share, t);
        share(0);
    }
    QList<FileDiff> files = std::move(parts[0]);
    qsizetype total = 0;
    for (const auto& part : parts)
        total += part.size();
    files.reserve(total);
    for (size_t t = 1; t < parts.size(); ++t)
        files.append(std::move(parts[t]));
    return files;
}

// ---- line diff ------------------------------------------------------------------

void setExactTableLimitBits(qint64 bits)
{
    g_exactLimitBits = bits > 0 ? bits : (qint64(1) << 30);
}

namespace {

// Equal lines share an id; canonically equivalent texts count as equal.
// A line with nothing from U+0300 up holds no combining mark and nothing to
// compose, so it is its own canonical form and is keyed in place; only the
// others are normalised, into `normalised`. An open-addressed table with a
// cheap multiplicative hash: the lines are the user's own texts, and the
// general string hash cost more than the whole diff of close texts.
class LineIds {
public:
    explicit LineIds(qsizetype lineCount)
    {
        size_t slotCount = 16;
        while (slotCount < size_t(lineCount) * 2)
            slotCount <<= 1;
        m_slots.assign(slotCount, -1);
        m_mask = slotCount - 1;
    }

    std::vector<int> of(const QList<QStringView>& lines)
    {
        std::vector<int> out;
        out.reserve(size_t(lines.size()));
        for (QStringView line : lines)
            out.push_back(idOf(line));
        return out;
    }

    [[nodiscard]] int count() const { return int(m_keys.size()); }

private:
    static quint64 hashOf(QStringView text)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const size_t size = size_t(text.size()) * sizeof(QChar);
        quint64 h = 0x9e3779b97f4a7c15ULL ^ size;
        size_t k = 0;
        for (; k + 8 <= size; k += 8) {
            quint64 word;
            std::memcpy(&word, bytes + k, 8);
            h = (h ^ word) * 0xff51afd7ed558ccdULL;
            h ^= h >> 32;
        }
        quint64 rest = 0;
        if (size > k)
            std::memcpy(&rest, bytes + k, size - k);
        h = (h ^ rest) * 0xc4ceb9fe1a85ec53ULL;
        return h ^ (h >> 29);
    }

    int idOf(QStringView line)
    {
        QStringView key = line;
        if (!std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x300; })) {
            QString canonical = line.toString().normalized(QString::NormalizationForm_C);
            if (canonical != line)
                key = m_normalised.emplace_back(std::move(canonical));
        }
        const quint64 h = hashOf(key);
        for (size_t slot = size_t(h) & m_mask;; slot = (slot + 1) & m_mask) {
            const int id = m_slots[slot];
            if (id < 0) {
                m_slots[slot] = int(m_keys.size());
                m_keys.push_back(key);
                m_hashes.push_back(h);
                return m_slots[slot];
            }
            if (m_hashes[size_t(id)] == h && m_keys[size_t(id)] == key)
                return id;
        }
    }

    std::vector<int> m_slots;
    size_t m_mask = 0;
    std::vector<QStringView> m_keys;
    std::vector<quint64> m_hashes;
    std::deque<QString> m_normalised;
};

QList<QStringView> viewsOf(const QStringList& lines)
{
    QList<QStringView> views;
    views.reserve(lines.size());
    for (const QString& line : lines)
        views.append(line);
    return views;
}

QList<EditOperation> scriptOf(const QList<QStringView>& oldLines, const QList<QStringView>& newLines)
{
    LineIds ids(oldLines.size() + newLines.size());
    const std::vector<int> a = ids.of(oldLines);
    const std::vector<int> b = ids.of(newLines);
    const int idCount = ids.count();

    qsizetype m = qsizetype(a.size());
    qsizetype n = qsizetype(b.size());
    // The walk starts at the ends, so a common tail is always matched line by line.
    qsizetype tail = 0;
    while (tail < m && tail < n && a[size_t(m - 1 - tail)] == b[size_t(n - 1 - tail)])
        ++tail;
    m -= tail;
    n -= tail;

    std::vector<Op> ops;
    ops.reserve(size_t(m + n + tail));
    if (m * ((n + 63) / 64) * 64 <= g_exactLimitBits) {
        exactScript(a.data(), m, b.data(), n, idCount, 0, 0, ops);
    } else {
        // Too large for the exact table: any minimal script will do.
        qsizetype head = 0;
        while (head < m && head < n && a[size_t(head)] == b[size_t(head)]) {
            ops.push_back({Op::Kind::Equal, head, head});
            ++head;
        }
        MyersScript(a.data(), b.data(), idCount, ops).run(head, m, head, n);
    }
    for (qsizetype k = 0; k < tail; ++k)
        ops.push_back({Op::Kind::Equal, m + k, n + k});
    return QList<EditOperation>(ops.begin(), ops.end());
}

// The hunks of `operations` over the two line lists (strings or views).
template <class Lines>
QList<DiffHunk> hunksOf(const QList<EditOperation>& operations, const Lines& oldLines, const Lines& newLines, int context)
{
    QList<DiffHunk> hunks;
    std::vector<qsizetype> changes;
    for (qsizetype k = 0; k < operations.size(); ++k) {
        if (operations[k].kind != Op::Kind::Equal)
            changes.push_back(k);
    }
    if (changes.empty())
        return hunks;
    const qsizetype last = operations.size() - 1;
    const qsizetype c = context;

    std::vector<std::pair<qsizetype, qsizetype>> windows;
    qsizetype start = std::max<qsizetype>(0, changes.front() - c);
    qsizetype end = std::min(changes.front() + c, last);
    for (size_t k = 1; k < changes.size(); ++k) {
        const qsizetype from = std::max<qsizetype>(0, changes[k] - c);
        if (from > end + 1) {
            windows.emplace_back(start, end);
            start = from;
        }
        end = std::min(changes[k] + c, last);
    }
    windows.emplace_back(start, end);

    for (const auto& [from, to] : windows) {
        DiffHunk hunk;
        hunk.id = freshId();
        for (qsizetype k = from; k <= to; ++k) {
            const EditOperation& op = operations[k];
            switch (op.kind) {
            case Op::Kind::Equal:
                hunk.lines.append(makeLine(DiffLineKind::Context, oldLines[*op.oldIndex], QStringLiteral(" "),
                                           *op.oldIndex + 1, *op.newIndex + 1));
                break;
            case Op::Kind::Delete:
                hunk.lines.append(makeLine(DiffLineKind::Removed, oldLines[*op.oldIndex], QStringLiteral("-"),
                                           *op.oldIndex + 1, std::nullopt));
                break;
            case Op::Kind::Insert:
                hunk.lines.append(makeLine(DiffLineKind::Added, newLines[*op.newIndex], QStringLiteral("+"),
                                           std::nullopt, *op.newIndex + 1));
                break;
            }
        }
        const EditOperation& first = operations[from];
        hunk.oldStart = first.oldIndex ? *first.oldIndex + 1 : 1;
        hunk.newStart = first.newIndex ? *first.newIndex + 1 : 1;
        for (const DiffLine& line : std::as_const(hunk.lines)) {
            if (line.kind != DiffLineKind::Added)
                ++hunk.oldCount;
            if (line.kind != DiffLineKind::Removed)
                ++hunk.newCount;
        }
        hunk.header = QStringLiteral("@@ -%1,%2 +%3,%4 @@")
                          .arg(hunk.oldStart)
                          .arg(hunk.oldCount)
                          .arg(hunk.newStart)
                          .arg(hunk.newCount);
        hunks.append(std::move(hunk));
    }
    return hunks;
}

} // namespace

QList<EditOperation> longestCommonSubsequence(const QStringList& oldLines, const QStringList& newLines)
{
    return scriptOf(viewsOf(oldLines), viewsOf(newLines));
}

QList<DiffHunk> buildHunks(const QList<EditOperation>& operations, const QStringList& oldLines,
                           const QStringList& newLines, int context)
{
    return hunksOf(operations, oldLines, newLines, context);
}

QList<AlignedPair> alignSideBySide(const DiffHunk& hunk)
{
    QList<AlignedPair> rows;
    const QList<DiffLine> lines = hunk.lines; // shared by every row
    rows.reserve(lines.size()); // at most one row per line
    qsizetype k = 0;
    while (k < lines.size()) {
        switch (lines[k].kind) {
        case DiffLineKind::Context:
            rows.append({AlignedLine(lines, k), AlignedLine(lines, k)});
            ++k;
            break;
        case DiffLineKind::Added:
            rows.append({std::nullopt, AlignedLine(lines, k)});
            ++k;
            break;
        case DiffLineKind::Removed: {
            const qsizetype removedStart = k;
            while (k < lines.size() && lines[k].kind == DiffLineKind::Removed)
                ++k;
            const qsizetype addedStart = k;
            while (k < lines.size() && lines[k].kind == DiffLineKind::Added)
                ++k;
            const qsizetype removed = addedStart - removedStart;
            const qsizetype added = k - addedStart;
            for (qsizetype r = 0; r < std::max(removed, added); ++r) {
                AlignedPair pair;
                if (r < removed)
                    pair.left = AlignedLine(lines, removedStart + r);
                if (r < added)
                    pair.right = AlignedLine(lines, addedStart + r);
                rows.append(std::move(pair));
            }
            break;
        }
        default:
            ++k;
            break;
        }
    }
    return rows;
}

FileDiff diffTexts(const QString& left, const QString& right, int context)
{
    const QList<QStringView> oldLines = splitLines(left);
    const QList<QStringView> newLines = splitLines(right);
    FileDiff file;
    file.id = freshId();
    file.oldPath = QStringLiteral("Left");
    file.newPath = QStringLiteral("Right");
    file.status = FileChangeStatus::Modified;
    file.hunks = hunksOf(scriptOf(oldLines, newLines), oldLines, newLines, context);
    for (DiffHunk& hunk : file.hunks) {
        for (const DiffLine& line : std::as_const(hunk.lines)) {
            if (line.kind == DiffLineKind::Added)
                ++file.additions;
            else if (line.kind == DiffLineKind::Removed)
                ++file.deletions;
        }
        hunk.alignedPairs = alignSideBySide(hunk);
    }
    return file;
}

} // namespace pellory::diff::DiffEngine
