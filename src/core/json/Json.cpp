#include "core/json/Json.h"

#include "core/json/JsonNumbers.h"
#include "core/time/DateFamily.h"
#include "core/time/InternetDateTime.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QStringDecoder>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pellory::json {

namespace dom = simdjson::dom;

namespace {

QByteArray joinWhat(const QString& message, const QString& location)
{
    if (location.isEmpty())
        return message.toUtf8();
    return (message + QStringLiteral(" at ") + location).toUtf8();
}

template <class Key>
void appendKeySegment(QString& out, const Key& key)
{
    if (!out.isEmpty())
        out += u'.';
    out += key;
}

// simdjson's element, array and object are one document pointer and one
// tape index, trivially copyable; Value keeps them as opaque bytes so that
// only this file sees simdjson.
static_assert(sizeof(dom::element) <= sizeof(Value::Handle));
static_assert(sizeof(dom::object) <= sizeof(Value::Handle));
static_assert(sizeof(dom::array) <= sizeof(Value::Handle));
static_assert(std::is_trivially_copyable_v<dom::element>);
static_assert(std::is_trivially_copyable_v<dom::object>);
static_assert(std::is_trivially_copyable_v<dom::array>);

template <class T>
Value::Handle toHandle(const T& item)
{
    Value::Handle handle;
    std::memcpy(handle.bytes, &item, sizeof(T));
    return handle;
}

template <class T>
T fromHandle(const Value::Handle& handle)
{
    T item;
    std::memcpy(&item, handle.bytes, sizeof(T));
    return item;
}

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using detail::sameBytes;

// Hands out one string of `text`'s allocation without touching its count:
// the owner took references ahead for the strings it gives (see
// TextBlocks). A string made here is a full owner, released as usual.
QString shareReserved(QString& text)
{
    QString::DataPointer& data = text.data_ptr();
    return QString(QString::DataPointer(data.d_ptr(), data.data(), data.size));
}

// The texts of one document, written one after another (each with its
// terminator) into blocks of UTF-16 that their strings share: one allocation
// for many texts instead of one each, and records that go release a block by
// a count. Blocks belong to one document, so a text kept long after its
// document keeps at most one block alive with it. A block holds up to
// 128 KiB, and a small document's block only what it can need: a large
// document takes a few allocations, each of which can take long on a heap
// that many other frees have just churned.
class TextBlocks {
public:
    explicit TextBlocks(size_t documentBytes)
        // Texts take no more units, terminators included, than their JSON
        // takes bytes: a small document needs no more than that, and the
        // 16 units the last short one is widened with.
        : m_blockUnits(qsizetype(std::min<size_t>(documentBytes + 16, kBlockUnits)))
    {
    }

    [[gnu::always_inline]] QString text(std::string_view utf8)
    {
        // UTF-8 never takes fewer bytes than UTF-16 takes units.
        const qsizetype most = qsizetype(utf8.size()) + 1;
        if (most > kLongestShared)
            return fromView(utf8);
        // A short text is widened 16 units at a time, so that much room.
        const qsizetype room = std::max<qsizetype>(most, 16);
        if (m_end - m_next < room)
            startBlock(std::max(m_blockUnits, room));
        char16_t* const start = m_next;
        char16_t* const end = widen(start, utf8);
        *end = u'\0';
        m_next = end + 1;
        ++m_handed;
        return QString(QString::DataPointer(m_block.data_ptr().d_ptr(), start, end - start));
    }

    ~TextBlocks() { retire(); }
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;

private:
    static constexpr qsizetype kBlockUnits = 64 * 1024;
    static constexpr qsizetype kLongestShared = 2 * 1024;

    // A block counts one reference per unit ahead, as no more strings than
    // units fit, so handing out a string is no atomic operation; a retired
    // block gives back the references it did not hand out. Strings released
    // before that only lower the count towards the block's own reference.
    void startBlock(qsizetype units)
    {
        retire();
        m_block = QString(units, Qt::Uninitialized);
        QString::DataPointer& block = m_block.data_ptr();
        block.d_ptr()->ref_.fetchAndAddRelaxed(int(units));
        m_reserved = units;
        m_handed = 0;
        m_next = block.data();
        m_end = m_next + units;
        m_blockUnits = kBlockUnits;
    }

    void retire()
    {
        if (!m_block.isNull())
            m_block.data_ptr().d_ptr()->ref_.fetchAndSubOrdered(int(m_reserved - m_handed));
    }

    // UTF-8 (already validated by the parser) to UTF-16 as QString::fromUtf8
    // makes it: ASCII is widened here, the rest from the first byte beyond
    // ASCII on goes to Qt's decoder.
    char16_t* widen(char16_t* out, std::string_view utf8)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
        const size_t size = utf8.size();
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // Texts come from the parser's string buffer, which has room past
        // its last text, and the block has room for 16 units: a short ASCII
        // text is one load and two stores.
        if (size < 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if ((unsigned(_mm_movemask_epi8(block)) & ((1u << size) - 1)) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
                return out + size;
            }
        }
        for (; i + 16 <= size; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (_mm_movemask_epi8(block) != 0)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        }
        // An ASCII text's last few bytes: the last 16 again, overlapping
        // what is already written, instead of a byte at a time.
        if (i < size && size >= 16 && i + 16 > size) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + size - 16));
            if (_mm_movemask_epi8(block) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size - 16), _mm_unpacklo_epi8(block, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size - 8), _mm_unpackhi_epi8(block, zero));
                return out + size;
            }
        }
#endif
        for (; i < size && p[i] < 0x80; ++i)
            out[i] = char16_t(p[i]);
        out += i;
        if (i == size)
            return out;
        // The decoder drops a byte order mark at the start of what it is
        // given, as fromUtf8 does at the start of a text only: marks after
        // ASCII are kept.
        if (i > 0) {
            while (size - i >= 3 && p[i] == 0xEF && p[i + 1] == 0xBB && p[i + 2] == 0xBF) {
                *out++ = char16_t(0xFEFF);
                i += 3;
            }
        }
        const QByteArrayView rest(reinterpret_cast<const char*>(p + i), qsizetype(size - i));
        return reinterpret_cast<char16_t*>(m_decoder.appendToBuffer(reinterpret_cast<QChar*>(out), rest));
    }

    qsizetype m_blockUnits;
    QString m_block;
    qsizetype m_reserved = 0;
    qsizetype m_handed = 0;
    char16_t* m_next = nullptr;
    char16_t* m_end = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// Answers repeat their short texts (roles, kinds, tags, states, authors,
// keys) thousands of times. A short text seen twice on this thread is kept
// by its bytes, so later repeats share the string already made instead of
// making it again. A text seen once only leaves its bytes behind, so unique
// texts (ids) never push out a kept one. Kept texts have their own
// allocation, never a document's block, which they would keep alive.
class ShortTextCache {
public:
    static constexpr size_t kLongest = 24;

    QString text(std::string_view bytes, TextBlocks& blocks)
    {
        bool repeated = false;
        return lookUp(bytes, blocks, repeated);
    }

    // The same for the value of a named member. Some members hold a new
    // text nearly every time (ids, titles): after a run of texts none of
    // which repeated, the member's next texts skip the cache, and a few
    // are tried again after them in case that changed.
    [[gnu::always_inline]] QString text(std::string_view bytes, TextBlocks& blocks, const void* member)
    {
        // Long texts (messages, bodies) rarely repeat: straight into a block.
        if (bytes.size() > kLongest)
            return blocks.text(bytes);
        if (bytes.empty())
            return text(bytes, blocks);
        Field& field = fieldOf(member);
        if (field.skip != 0) {
            --field.skip;
            return blocks.text(bytes);
        }
        bool repeated = false;
        QString made = lookUp(bytes, blocks, repeated);
        if (repeated) {
            field.misses = 0;
        } else if (++field.misses == kMissesBeforeSkipping) {
            field.misses = 0;
            field.skip = kSkipped;
        }
        return made;
    }

private:
    QString lookUp(std::string_view bytes, TextBlocks& blocks, bool& repeated)
    {
        const size_t length = bytes.size();
        if (length > kLongest || length == 0)
            return length == 0 ? fromView(bytes) : blocks.text(bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        // The first and last eight bytes pick the slot; the full comparison
        // decides. Texts come from the parser's string buffer, which has
        // room past its last text: a shorter text is read as eight bytes
        // and masked.
        quint64 head;
        std::memcpy(&head, data, sizeof head);
        quint64 tail = 0;
        if (length >= 8)
            std::memcpy(&tail, data + length - 8, sizeof tail);
        else
            head &= ~quint64(0) >> (64 - 8 * length);
        const quint64 mixed = (head * 0x9E3779B97F4A7C15ULL) ^ ((tail + length) * 0xC2B2AE3D27D4EB4FULL);
        const size_t index = size_t(mixed >> 56) & (kSlots - 1);
        Slot& slot = m_slots[index];
        Kept& kept = slot.kept;
        if (!kept.bytes.matches(data, length)) {
            Bytes& seen = slot.seen;
            if (!seen.matches(data, length)) {
                seen.assign(data, length);
                return blocks.text(bytes);
            }
            kept.keep(data, length, fromView(bytes));
        }
        repeated = true;
        return kept.share();
    }

public:
    ShortTextCache() = default;
    ~ShortTextCache()
    {
        for (Slot& slot : m_slots)
            slot.kept.release();
    }
    ShortTextCache(const ShortTextCache&) = delete;
    ShortTextCache& operator=(const ShortTextCache&) = delete;

    static ShortTextCache& forThisThread()
    {
        thread_local ShortTextCache cache;
        return cache;
    }

private:
    static constexpr size_t kSlots = 256;
    static constexpr quint16 kMissesBeforeSkipping = 32;
    static constexpr quint16 kSkipped = 1024;
    // A member, by the address of its key's characters, and its recent
    // texts. A record reads several members in turn: each has four places
    // to go, so members that meet in one place keep their counts.
    struct Field {
        const void* member = nullptr;
        quint16 misses = 0; // texts in a row that were new
        quint16 skip = 0;   // texts still to make without the cache
    };
    static constexpr size_t kFields = 64;
    static constexpr size_t kFieldWays = 4;
    Field m_fields[kFields];
    size_t m_nextReplaced = 0;

    [[gnu::always_inline]] Field& fieldOf(const void* member)
    {
        const size_t home = size_t((quint64(quintptr(member)) * 0x9E3779B97F4A7C15ULL) >> 58) & ~(kFieldWays - 1);
        for (size_t way = 0; way < kFieldWays; ++way) {
            if (m_fields[home + way].member == member)
                return m_fields[home + way];
        }
        for (size_t way = 0; way < kFieldWays; ++way) {
            if (!m_fields[home + way].member)
                return m_fields[home + way] = Field{member, 0, 0};
        }
        // All four taken by other members: they take turns.
        m_nextReplaced = (m_nextReplaced + 1) % kFieldWays;
        return m_fields[home + m_nextReplaced] = Field{member, 0, 0};
    }
    struct Bytes {
        quint8 length = 0; // 0: empty
        unsigned char data[kLongest];
        bool matches(const unsigned char* other, size_t size) const
        {
            return length == size && sameBytes(data, other, size);
        }
        void assign(const unsigned char* other, size_t size)
        {
            length = quint8(size);
            std::memcpy(data, other, size);
        }
    };
    // Like a block, a kept text counts references ahead of the copies it
    // hands out, and gives back the rest when it is replaced.
    struct Kept {
        static constexpr int kReserve = 1 << 16;
        Bytes bytes;
        QString text;
        int reserved = 0;

        void keep(const unsigned char* data, size_t length, QString made)
        {
            release();
            bytes.assign(data, length);
            text = std::move(made);
        }
        QString share()
        {
            if (reserved == 0) {
                text.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(kReserve);
                reserved = kReserve;
            }
            --reserved;
            return shareReserved(text);
        }
        void release()
        {
            if (reserved != 0)
                text.data_ptr().d_ptr()->ref_.fetchAndSubOrdered(reserved);
            reserved = 0;
        }
    };
    // Side by side, so a text seen once costs one cache line.
    struct Slot {
        Kept kept;
        Bytes seen;
    };
    Slot m_slots[kSlots];
};

using simdjson::internal::tape_ref;
using simdjson::internal::tape_type;
static_assert(sizeof(tape_ref) <= sizeof(Value::Handle));
static_assert(std::is_trivially_copyable_v<tape_ref>);

// The tape entry of a value: its document and its index.
tape_ref tapeAt(const Value::Handle& handle)
{
    return fromHandle<tape_ref>(handle);
}

[[gnu::always_inline]] inline Value::Type typeOf(const tape_ref& tape)
{
    return detail::kTypeOfTapeMark[size_t(static_cast<unsigned char>(tape.tape_ref_type()))];
}

template <class T>
Value::Type typeOf(const T& item)
{
    return typeOf(fromHandle<tape_ref>(toHandle(item)));
}

// A key on the tape at `index`, compared with `key`.
[[gnu::always_inline]] inline bool keyEquals(const dom::document* document, quint64 index, QLatin1StringView key, const char*& keyText,
    size_t& keyLength)
{
    const tape_ref tape(document, size_t(index));
    keyLength = tape.get_string_length();
    keyText = tape.get_c_str();
    return keyLength == size_t(key.size()) && sameBytes(keyText, key.data(), keyLength);
}

// The tape index after the member whose key is at `index`.
quint64 nextMember(const dom::document* document, quint64 index)
{
    return tape_ref(document, size_t(index + 1)).after_element();
}

// Parsers keep their buffers between documents; a few per thread are reused
// so that decoding many answers does not allocate the tape every time.
constexpr int kParserPoolSize = 4;
constexpr qsizetype kLargestPooledDocument = 16 * 1024 * 1024;

} // namespace

struct Document::Impl {
    dom::parser parser;
    dom::element root;
    std::optional<TextBlocks> texts;

    Impl()
    {
        docOffset().store(reinterpret_cast<const char*>(&parser.doc) - reinterpret_cast<const char*>(this),
            std::memory_order_relaxed);
    }

    // The document a value points into lives in exactly one Impl: the
    // parser's own document.
    static Impl& of(const dom::document* document)
    {
        const std::ptrdiff_t offset = docOffset().load(std::memory_order_relaxed);
        return *reinterpret_cast<Impl*>(const_cast<char*>(reinterpret_cast<const char*>(document) - offset));
    }

private:
    static std::atomic<std::ptrdiff_t>& docOffset()
    {
        static std::atomic<std::ptrdiff_t> offset{0};
        return offset;
    }
};

// A document takes its parser, with the parser's buffers, from its thread's
// pool and gives it back when it ends.
struct DocumentPool {
    static std::vector<std::unique_ptr<Document::Impl>>& parsers()
    {
        thread_local std::vector<std::unique_ptr<Document::Impl>> pool;
        return pool;
    }

    // The texts of the document a value points into.
    static TextBlocks& texts(const dom::document* document) { return *Document::Impl::of(document).texts; }
};

namespace {

// Appends ".0" to every integer literal outside strings that fits neither the
// signed nor the unsigned 64-bit range.
QByteArray widenHugeIntegers(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    bool inString = false;
    for (qsizetype i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"')
                inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        bool integral = true;
        while (end < text.size()) {
            const char n = text[end];
            if (n == '.' || n == 'e' || n == 'E' || n == '+' || (n == '-' && end > i))
                integral = false;
            else if (n < '0' || n > '9')
                break;
            ++end;
        }
        const QByteArrayView token = text.sliced(i, end - i);
        out += token;
        if (integral) {
            const bool negative = token.startsWith('-');
            const QByteArrayView digits = negative ? token.sliced(1) : token;
            // Longer than the limit never fits; as long as it, compare as text.
            const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
            const std::string_view number(digits.data(), size_t(digits.size()));
            const bool tooLarge = number.size() > limit.size() || (number.size() == limit.size() && number > limit);
            if (tooLarge)
                out += ".0";
        }
        i = end;
    }
    return out;
}

} // namespace

// ---- Errors ----

DecodeError::DecodeError(DecodeErrorKind kind, QString codingPath, QString location, QString message)
    : m_kind(kind)
    , m_codingPath(std::move(codingPath))
    , m_location(std::move(location))
    , m_message(std::move(message))
    , m_what(joinWhat(m_message, m_location))
{
}

QString DecodeError::text() const
{
    return QString::fromUtf8(m_what);
}

EncodeError::EncodeError(QString message, QString codingPath)
    : m_message(std::move(message))
    , m_codingPath(std::move(codingPath))
{
    refresh();
}

void EncodeError::prependKey(const QString& key)
{
    if (m_codingPath.isEmpty() || m_codingPath.startsWith(u'['))
        m_codingPath = key + m_codingPath;
    else
        m_codingPath = key + u'.' + m_codingPath;
    refresh();
}

void EncodeError::prependIndex(qsizetype index)
{
    const QString segment = u'[' + QString::number(index) + u']';
    if (m_codingPath.isEmpty() || m_codingPath.startsWith(u'['))
        m_codingPath = segment + m_codingPath;
    else
        m_codingPath = segment + u'.' + m_codingPath;
    refresh();
}

void EncodeError::refresh()
{
    m_what = joinWhat(m_message, m_codingPath);
}

// ---- Document ----

Document::Document(QByteArrayView bytes)
    : Document(bytes, 0)
{
}

Document::Document(QByteArrayView bytes, qsizetype roomAfter)
{
    auto& pool = DocumentPool::parsers();
    if (!pool.empty()) {
        d = std::move(pool.back());
        pool.pop_back();
    } else {
        d = std::make_unique<Impl>();
    }
    // No text is no JSON; it must not reach the parser, which copies from
    // the (null) pointer of an empty view.
    if (bytes.isEmpty())
        throw DecodeError(DecodeErrorKind::DataCorrupted, QString(), QString(),
            QStringLiteral("The data is not valid JSON: %1").arg(QString::fromLatin1(simdjson::error_message(simdjson::EMPTY))));
    // The reader looks a little past the end of the text: without room
    // there it works on a copy.
    const bool copy = roomAfter < qsizetype(simdjson::SIMDJSON_PADDING);
    auto result = d->parser.parse(bytes.data(), static_cast<size_t>(bytes.size()), copy);
    if (result.error() == simdjson::NUMBER_ERROR) {
        // simdjson stops at integers beyond 64 bits; JSON allows them and we
        // read them as doubles. Rewritten as decimals they parse as such; any
        // other bad number fails again below. Rare, so the pass is cheap.
        const QByteArray widened = widenHugeIntegers(bytes);
        result = d->parser.parse(widened.constData(), static_cast<size_t>(widened.size()), true);
    }
    if (result.error() != simdjson::SUCCESS) {
        throw DecodeError(DecodeErrorKind::DataCorrupted, QString(), QString(),
            QStringLiteral("The data is not valid JSON: %1")
                .arg(QString::fromLatin1(simdjson::error_message(result.error()))));
    }
    d->root = result.value_unsafe();
    d->texts.emplace(size_t(bytes.size()));
}

Document::~Document()
{
    // The records made keep their blocks; the parser does not.
    if (d)
        d->texts.reset();
    // A parser grown for a huge document gives its memory back.
    auto& pool = DocumentPool::parsers();
    if (d && d->parser.capacity() <= size_t(kLargestPooledDocument) && pool.size() < kParserPoolSize)
        pool.push_back(std::move(d));
}

Value Document::root() const
{
    return Value(Value::Maker(), toHandle(d->root), typeOf(d->root));
}

// ---- Value ----

bool Value::flagValue() const
{
    return fromHandle<dom::element>(m_handle).get_bool().value_unsafe();
}

qint64 Value::integerValue() const
{
    return fromHandle<dom::element>(m_handle).get_int64().value_unsafe();
}

quint64 Value::unsignedValue() const
{
    return fromHandle<dom::element>(m_handle).get_uint64().value_unsafe();
}

double Value::numberValue() const
{
    const auto element = fromHandle<dom::element>(m_handle);
    switch (element.type()) {
    case dom::element_type::INT64:
        return static_cast<double>(element.get_int64().value_unsafe());
    case dom::element_type::UINT64:
        return static_cast<double>(element.get_uint64().value_unsafe());
    case dom::element_type::DOUBLE:
        return element.get_double().value_unsafe();
    default:
        return 0;
    }
}

// The text of a value known to be one, in one call from every reader.
[[gnu::always_inline]] inline QString Value::textOf(const Value& v)
{
    const tape_ref tape = tapeAt(v.m_handle);
    const std::string_view bytes = tape.get_string_view();
    ShortTextCache& cache = ShortTextCache::forThisThread();
    // A record's member is known by its key: the cache sees whether its
    // texts repeat.
    if (v.m_segment == Segment::Latin1Key)
        return cache.text(bytes, DocumentPool::texts(tape.doc), v.m_keyData);
    return cache.text(bytes, DocumentPool::texts(tape.doc));
}

QString Value::textValue() const
{
    return textOf(*this);
}

QByteArrayView Value::utf8Text() const
{
    const std::string_view utf8 = tapeAt(m_handle).get_string_view();
    return QByteArrayView(utf8.data(), qsizetype(utf8.size()));
}

qsizetype Value::count() const
{
    const auto element = fromHandle<dom::element>(m_handle);
    if (element.type() == dom::element_type::ARRAY)
        return static_cast<qsizetype>(element.get_array().value_unsafe().size());
    if (element.type() == dom::element_type::OBJECT)
        return static_cast<qsizetype>(element.get_object().value_unsafe().size());
    return 0;
}

void Value::visitElements(void* context, ElementVisitor visit) const
{
    const dom::array array = fromHandle<dom::element>(m_handle).get_array().value_unsafe();
    qsizetype index = 0;
    for (const dom::element element : array) {
        const Value child(Maker(), toHandle(element), typeOf(element), *this, index++);
        visit(context, child);
    }
}

void Value::visitMembers(void* context, MemberVisitor visit) const
{
    const dom::object object = fromHandle<dom::element>(m_handle).get_object().value_unsafe();
    TextBlocks& texts = DocumentPool::texts(tapeAt(m_handle).doc);
    for (const dom::key_value_pair member : object) {
        QString key = ShortTextCache::forThisThread().text(member.key, texts);
        const Value child(Maker(), toHandle(member.value), typeOf(member.value), *this, key);
        visit(context, key, child);
    }
}

QJsonValue Value::toQJsonValue() const
{
    switch (type()) {
    case Type::Absent:
        return QJsonValue(QJsonValue::Undefined);
    case Type::Null:
        return QJsonValue(QJsonValue::Null);
    case Type::Flag:
        return flagValue();
    case Type::Integer:
        return integerValue();
    case Type::Unsigned:
        return unsignedJsonValue(unsignedValue());
    case Type::Number:
        return numberValue();
    case Type::Text:
        return textValue();
    case Type::List: {
        QJsonArray array;
        forEachElement([&array](const Value& element) { array.append(element.toQJsonValue()); });
        return array;
    }
    case Type::Object: {
        // QJsonObject keeps its keys sorted and inserts by shifting, so
        // members are inserted in key order: each lands at the end, and an
        // object of many members is not quadratic. The stable sort keeps
        // document order among equal keys, so the last one wins.
        std::vector<std::pair<QString, QJsonValue>> members;
        members.reserve(size_t(count()));
        forEachMember([&members](const QString& key, const Value& value) { members.emplace_back(key, value.toQJsonValue()); });
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QJsonObject object;
        for (auto& [key, value] : members)
            object.insert(key, std::move(value));
        return object;
    }
    }
    return {};
}

void Value::appendPath(QString& out) const
{
    if (m_parent)
        m_parent->appendPath(out);
    switch (m_segment) {
    case Segment::Root:
        break;
    case Segment::Latin1Key:
        appendKeySegment(out, QLatin1StringView(static_cast<const char*>(m_keyData), m_keyOrIndex));
        break;
    case Segment::Key:
        appendKeySegment(out, *static_cast<const QString*>(m_keyData));
        break;
    case Segment::Index:
        out += u'[' + QString::number(m_keyOrIndex) + u']';
        break;
    }
}

QString Value::codingPath() const
{
    QString out;
    appendPath(out);
    return out;
}

Object Value::object() const
{
    return Object(*this);
}

QString Value::string() const
{
    if (type() != Type::Text)
        typeMismatch(Decode<QString>::expected);
    return textOf(*this);
}

void Value::typeMismatch(QStringView expected) const
{
    const QString path = codingPath();
    throw DecodeError(DecodeErrorKind::TypeMismatch, path, path,
        QStringLiteral("Expected %1 but found %2").arg(expected, describe(*this)));
}

void Value::valueNotFound(QStringView expected) const
{
    const QString path = codingPath();
    throw DecodeError(DecodeErrorKind::ValueNotFound, path, path,
        QStringLiteral("Expected %1 but found null").arg(expected));
}

void Value::dataCorrupted(const QString& message) const
{
    const QString path = codingPath();
    throw DecodeError(DecodeErrorKind::DataCorrupted, path, path, message);
}

QString describe(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Absent:
        return QStringLiteral("nothing");
    case Value::Type::Null:
        return QStringLiteral("null");
    case Value::Type::Flag:
        return QStringLiteral("a flag");
    case Value::Type::Integer:
    case Value::Type::Unsigned:
        return QStringLiteral("an integer");
    case Value::Type::Number: {
        const double number = value.numberValue();
        return std::trunc(number) == number ? QStringLiteral("a number") : QStringLiteral("a fractional number");
    }
    case Value::Type::Text:
        return QStringLiteral("text");
    case Value::Type::List:
        return QStringLiteral("a list");
    case Value::Type::Object:
        return QStringLiteral("an object");
    }
    return QStringLiteral("nothing");
}

// ---- Scalars ----

QString Decode<QString>::read(const Value& v)
{
    if (v.type() != Value::Type::Text)
        v.typeMismatch(expected);
    return Value::textOf(v);
}

bool Decode<bool>::read(const Value& v)
{
    if (v.type() != Value::Type::Flag)
        v.typeMismatch(expected);
    return v.flagValue();
}

qint64 Decode<qint64>::read(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Integer:
        return v.integerValue();
    case Value::Type::Number: {
        // 2.0 and 1e2 are whole numbers too. -2^63 itself comes as an
        // integer; as a number it is an integer below the range (such as
        // -9223372036854775809) rounded up to the bound.
        const double d = v.numberValue();
        if (d != -9223372036854775808.0) {
            if (const auto whole = integralDouble(d))
                return *whole;
        }
        break;
    }
    default:
        break;
    }
    v.typeMismatch(expected);
}

quint64 Decode<quint64>::read(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Integer:
        if (v.integerValue() >= 0)
            return static_cast<quint64>(v.integerValue());
        break;
    case Value::Type::Unsigned:
        return v.unsignedValue();
    case Value::Type::Number: {
        const double d = v.numberValue();
        constexpr double two64 = 18446744073709551616.0;
        if (std::isfinite(d) && d >= 0 && d < two64 && std::trunc(d) == d)
            return static_cast<quint64>(d);
        break;
    }
    default:
        break;
    }
    v.typeMismatch(expected);
}

double Decode<double>::read(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Integer:
    case Value::Type::Unsigned:
    case Value::Type::Number:
        return v.numberValue();
    default:
        v.typeMismatch(expected);
    }
}

// ---- Dates ----

namespace {

const DateRule& defaultDateRule()
{
    static const DateRule rule;
    return rule;
}

const DateRule*& dateRuleInForce()
{
    thread_local const DateRule* rule = nullptr;
    return rule;
}

QString dateFailure(const DateRule& rule, QStringView text)
{
    return rule.failure == DateRule::FailureText::CannotDecode ? time::cannotDecodeDateMessage(text)
                                                               : time::cannotParseDateMessage(text);
}

} // namespace

DateRuleScope::DateRuleScope(const DateRule& rule)
    : m_rule(rule)
    , m_previous(dateRuleInForce())
{
    dateRuleInForce() = &m_rule;
}

DateRuleScope::~DateRuleScope()
{
    dateRuleInForce() = m_previous;
}

const DateRule& DateRuleScope::current()
{
    const DateRule* rule = dateRuleInForce();
    return rule ? *rule : defaultDateRule();
}

QDateTime Decode<QDateTime>::read(const Value& v)
{
    const DateRule& rule = DateRuleScope::current();
    if (rule.form == DateRule::Form::SecondsSince2001) {
        switch (v.type()) {
        case Value::Type::Integer:
        case Value::Type::Unsigned:
        case Value::Type::Number:
            break;
        default:
            v.typeMismatch(Decode<double>::expected);
        }
        const double seconds = v.numberValue();
        const auto moment = time::dateFromSecondsSince2001(seconds);
        if (!moment)
            v.dataCorrupted(dateFailure(rule, QString::number(seconds, 'g', QLocale::FloatingPointShortest)));
        return *moment;
    }
    if (!v.isText())
        v.typeMismatch(expected);
    // Read straight from the document's bytes; a QString is made only for
    // a failure message.
    const std::string_view utf8 = tapeAt(v.m_handle).get_string_view();
    const std::optional<qint64> msecs
        = time::parseInternetDateTimeMSecs(QByteArrayView(utf8.data(), qsizetype(utf8.size())), rule.fraction);
    if (!msecs)
        v.dataCorrupted(dateFailure(rule, fromView(utf8)));
    return time::utcMoment(*msecs);
}

void invalidRawValue(const Value& value, QLatin1StringView typeName, const QString& raw)
{
    value.dataCorrupted(QStringLiteral("Cannot read %1 from invalid value \"%2\"").arg(typeName, raw));
}

QJsonValue Encode<quint64>::write(quint64 v)
{
    return unsignedJsonValue(v);
}

QJsonValue Encode<QDateTime>::write(const QDateTime& v)
{
    const DateRule& rule = DateRuleScope::current();
    if (rule.form == DateRule::Form::SecondsSince2001) {
        const double seconds = time::secondsSince2001(v);
        if (!std::isfinite(seconds))
            throw EncodeError(QStringLiteral("An invalid date has no number of seconds"));
        return seconds;
    }
    if (rule.fraction == time::FractionalSeconds::Required)
        return time::formatInternetDateTimeWithMilliseconds(v);
    return time::formatInternetDateTime(v);
}

// ---- Object ----

Object::Object(const Value& value)
    : m_value(value)
{
    if (!value.isObject())
        value.typeMismatch(Decode<QMap<QString, QString>>::expected);
    // Members sit between the object's start and its closing entry, each a
    // key followed by its value.
    const tape_ref tape = tapeAt(value.m_handle);
    m_document = toHandle(tape_ref(tape.doc, 0));
    // The lookup in the header reads the tape by these facts.
    static_assert(kTapeValueMask == simdjson::internal::JSON_VALUE_MASK);
    static_assert(offsetof(tape_ref, doc) == 0 && offsetof(tape_ref, json_index) == sizeof(void*));
    static_assert(char(tape_type::START_ARRAY) == '[' && char(tape_type::START_OBJECT) == '{'
        && char(tape_type::INT64) == 'l' && char(tape_type::UINT64) == 'u' && char(tape_type::DOUBLE) == 'd'
        && char(tape_type::STRING) == '"' && char(tape_type::TRUE_VALUE) == 't'
        && char(tape_type::FALSE_VALUE) == 'f');
    static_assert(std::is_same_v<decltype(tape.doc->tape.get()), uint64_t*> && sizeof(uint64_t) == sizeof(quint64));
    m_tape = reinterpret_cast<const quint64*>(tape.doc->tape.get());
    m_strings = tape.doc->string_buf.get();
    m_first = tape.json_index + 1;
    m_end = tape.after_element() - 1;
    m_next = m_first;
    m_texts = &DocumentPool::texts(tape.doc);
}

QString Object::textAt(quint64 index, QLatin1StringView key) const
{
    // As textOf reads a member's text.
    return ShortTextCache::forThisThread().text(stringAt(index), *static_cast<TextBlocks*>(m_texts), key.data());
}

QDateTime Object::dateAt(quint64 index, QLatin1StringView key) const
{
    const DateRule& rule = DateRuleScope::current();
    if (rule.form == DateRule::Form::InternetDateTime) {
        const std::string_view utf8 = stringAt(index);
        const QByteArrayView bytes(utf8.data(), qsizetype(utf8.size()));
        if (const std::optional<qint64> msecs = time::parseInternetDateTimeMSecs(bytes, rule.fraction))
            return time::utcMoment(*msecs);
    }
    // Any other case, failures included, as every date is read.
    Value::Handle handle = m_document;
    std::memcpy(handle.bytes + sizeof(void*), &index, sizeof index);
    const Value value(Value::Maker(), handle, Value::Type::Text, m_value, key);
    return Decode<QDateTime>::read(value);
}

std::optional<Value> Object::search(QLatin1StringView key, quint64 wanted) const
{
    const dom::document* document = tapeAt(m_document).doc;
    const char* text = nullptr;
    size_t length = 0;
    // Made in place: a copy of a value just written stalls on its stores.
    const auto found = [&](quint64 index, quint64 passed) {
        m_next = nextMember(document, index);
        m_passed = passed | wanted;
        // Records read their keys in order: the next lookup most likely
        // starts with that key, whose text can load meanwhile.
        if (m_next < m_end)
            __builtin_prefetch(tape_ref(document, size_t(m_next)).get_c_str());
        const tape_ref value(document, size_t(index + 1));
        return std::optional<Value>(std::in_place, Value::Maker(), toHandle(value), typeOf(value), m_value, key);
    };
    // From the last found member to the end: when no key before it may
    // share the name, the first match there is the first in the object.
    // A key whose signature no key of the object has is not there.
    if (m_allKnown && !(m_all & wanted))
        return std::nullopt;
    quint64 passed = m_passed;
    for (quint64 index = m_next; index < m_end; index = nextMember(document, index)) {
        if (keyEquals(document, index, key, text, length)) {
            if (m_passed & wanted) {
                if (auto earlier = firstMatch(key, m_next))
                    return earlier;
            }
            return found(index, passed);
        }
        passed |= keySignature(text, length);
    }
    // Then from the start up to where this lookup began, unless no key
    // there has the signature (m_passed holds those of all of them).
    const quint64 after = passed;
    if (!(m_passed & wanted)) {
        m_all = after;
        m_allKnown = true;
        return std::nullopt;
    }
    passed = 0;
    for (quint64 index = m_first; index < m_next; index = nextMember(document, index)) {
        if (keyEquals(document, index, key, text, length))
            return found(index, passed);
        passed |= keySignature(text, length);
    }
    // Every key has now been read once.
    m_all = after | passed;
    m_allKnown = true;
    return std::nullopt;
}

std::optional<Value> Object::firstMatch(QLatin1StringView key, quint64 before) const
{
    const dom::document* document = tapeAt(m_document).doc;
    const char* text = nullptr;
    size_t length = 0;
    for (quint64 index = m_first; index < before; index = nextMember(document, index)) {
        if (keyEquals(document, index, key, text, length)) {
            const tape_ref value(document, size_t(index + 1));
            return std::optional<Value>(std::in_place, Value::Maker(), toHandle(value), typeOf(value), m_value, key);
        }
    }
    return std::nullopt;
}

Value Object::at(QLatin1StringView key) const
{
    if (auto found = member(key))
        return *found;
    return Value(Value::Maker(), Value::Handle{}, Value::Type::Absent, m_value, key);
}

void Object::keyNotFound(QLatin1StringView key) const
{
    const Value missing(Value::Maker(), Value::Handle{}, Value::Type::Absent, m_value, key);
    throw DecodeError(DecodeErrorKind::KeyNotFound, missing.codingPath(), m_value.codingPath(),
        QStringLiteral("Missing key \"%1\"").arg(key));
}

// ---- Qt trees ----

namespace {

// True when the text holds 19 digits in a row somewhere: any integer above
// the signed 64-bit range does.
bool hasLongDigitRun(QByteArrayView text)
{
    int run = 0;
    for (const char c : text) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run >= 19)
            return true;
    }
    return false;
}

} // namespace

QJsonValue parse(QByteArrayView bytes)
{
    // The strict reader decides what is JSON.
    const Document document(bytes);
    const Value root = document.root();
    // Qt builds its own tree fastest from the text, and from text the strict
    // reader took it reads the same values. Integers above the signed range
    // it would turn into doubles: those texts get the exact tree.
    if ((root.isObject() || root.isList()) && !hasLongDigitRun(bytes)) {
        QJsonParseError error{};
        const QJsonDocument qt = QJsonDocument::fromJson(bytes.toByteArray(), &error);
        if (error.error == QJsonParseError::NoError) {
            if (qt.isObject())
                return qt.object();
            return qt.array();
        }
    }
    return root.toQJsonValue();
}

std::optional<QJsonValue> tryParse(QByteArrayView bytes)
{
    try {
        return parse(bytes);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

namespace {

// Qt writes a marked unsigned text as a JSON string that starts with this
// escape (the unpaired surrogate); a text that holds the six characters
// themselves is written with an escaped backslash instead.
constexpr QByteArrayView kUnsignedMarkEscape = "\\udc00";

// Turns every marked unsigned text that Qt wrote as a string value into its
// bare number. Walks the text once, string by string, so an escaped quote or
// a key is never taken for such a value.
// "1.3548656735966296e+19": the form markLargeDoubles gives a decimal.
bool isExponentToken(QByteArrayView token)
{
    const qsizetype e = token.indexOf('e');
    if (e < 1 || e + 2 >= token.size() || token[e + 1] != '+')
        return false;
    auto digitsOnly = [](QByteArrayView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const QByteArrayView mantissa = token.first(e);
    const qsizetype dot = mantissa.indexOf('.');
    const bool mantissaOk = dot < 0 ? digitsOnly(mantissa)
                                    : digitsOnly(mantissa.first(dot)) && digitsOnly(mantissa.sliced(dot + 1));
    return mantissaOk && digitsOnly(token.sliced(e + 2));
}

// Qt writes an integral decimal in plain digits. From 2^63 up to 2^64 such
// digits would read back as an exact unsigned integer, so those decimals are
// written with an exponent instead (as a marked text that the writer below
// puts in bare). Unchanged subtrees are not copied.
std::optional<QJsonValue> markLargeDoubles(const QJsonValue& value)
{
    if (value.isDouble()) {
        // A 64-bit integer is kept as one and written exactly; only a
        // decimal's value can sit at 2^63 or above.
        if (value.toInteger(0) != 0)
            return std::nullopt;
        const double d = value.toDouble();
        if (!(d >= 9223372036854775808.0 && d < 18446744073709551616.0))
            return std::nullopt;
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
        return QJsonValue(QChar(char16_t(0xDC00)) + QString::fromLatin1(buffer, result.ptr - buffer));
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        bool changed = false;
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (auto marked = markLargeDoubles(array.at(i))) {
                array.replace(i, *marked);
                changed = true;
            }
        }
        return changed ? std::optional<QJsonValue>(array) : std::nullopt;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        bool changed = false;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (auto marked = markLargeDoubles(it.value())) {
                it.value() = *marked;
                changed = true;
            }
        }
        return changed ? std::optional<QJsonValue>(object) : std::nullopt;
    }
    return std::nullopt;
}

QByteArray writeMarkedUnsigned(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype copied = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const qsizetype open = i;
        ++i;
        while (i < n && text[i] != '"')
            i += text[i] == '\\' ? 2 : 1;
        const qsizetype close = std::min(i, n); // at the closing quote
        i = close + 1;
        const QByteArrayView inside(text.constData() + open + 1, close - open - 1);
        if (!inside.startsWith(kUnsignedMarkEscape))
            continue;
        qsizetype after = i;
        while (after < n && (text[after] == ' ' || text[after] == '\n'))
            ++after;
        if (after < n && text[after] == ':')
            continue; // a key
        const QByteArrayView digits = inside.sliced(kUnsignedMarkEscape.size());
        const bool number = !digits.isEmpty() && digits.size() <= 20 && (digits.size() == 1 || digits.front() != '0')
            && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!number && !isExponentToken(digits))
            continue;
        out.append(text.constData() + copied, open - copied);
        out.append(digits);
        copied = i;
    }
    if (copied == 0)
        return text;
    out.append(text.constData() + copied, n - copied);
    return out;
}

} // namespace

QByteArray serialize(const QJsonValue& given, bool compact)
{
    const std::optional<QJsonValue> marked = markLargeDoubles(given);
    const QJsonValue& value = marked ? *marked : given;
    const auto format = compact ? QJsonDocument::Compact : QJsonDocument::Indented;
    QByteArray text;
    if (value.isObject()) {
        text = QJsonDocument(value.toObject()).toJson(format);
    } else if (value.isArray()) {
        text = QJsonDocument(value.toArray()).toJson(format);
    } else {
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // "[x]" -> "x"
        text = wrapped.mid(1, wrapped.size() - 2);
    }
    // Integers above the signed range travel as marked texts; they are
    // written from their digits, never through a double.
    if (text.contains(kUnsignedMarkEscape))
        text = writeMarkedUnsigned(text);
    return text;
}

} // namespace pellory::json

namespace pellory::json {

namespace {

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether bytes are UTF-8, read one character at a time. Log texts hold a
// few characters beyond ASCII in short texts, where the vector validator's
// setup costs more than this loop; long texts still go to it.
bool isUtf8(const unsigned char* p, qsizetype size)
{
    if (size > 256)
        return simdjson::validate_utf8(reinterpret_cast<const char*>(p), size_t(size));
    const unsigned char* const end = p + size;
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (p < end) {
        // ASCII runs eight bytes at a time.
        quint64 word;
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
            p += 8;
            continue;
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            if (end - p < 2 || !continuation(p[1]))
                return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
            const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = c == 0xED ? 0x9F : 0xBF;
            if (end - p < 3 || p[1] < low || p[1] > high || !continuation(p[2]))
                return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // No overlong forms (F0 80..8F) and nothing above U+10FFFF.
            const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
            if (end - p < 4 || p[1] < low || p[1] > high || !continuation(p[2]) || !continuation(p[3]))
                return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

// A text without escapes or control characters: the view of its content,
// `at` moved past its closing quote.
bool readPlainText(const char* data, qsizetype size, qsizetype& at, QByteArrayView& content, bool& ascii)
{
    if (at >= size || data[at] != '"')
        return false;
    const qsizetype start = ++at;
    // Many bytes at a time while none of them is a quote, a backslash or a
    // control character; `high` gathers the bytes beyond ASCII.
    unsigned high = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, lastControl), block);
        const unsigned special = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)), control)));
        const unsigned beyond = unsigned(_mm_movemask_epi8(block));
        if (special) {
            const int first = std::countr_zero(special);
            high |= beyond & ((1U << first) - 1);
            at += first;
            break;
        }
        high |= beyond;
    }
#else
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    const auto hasZeroByte = [](quint64 v) { return (v - ones) & ~v & highs; };
    for (; at + 8 <= size; at += 8) {
        quint64 word;
        std::memcpy(&word, data + at, 8);
        const quint64 special = hasZeroByte(word ^ (ones * '"')) | hasZeroByte(word ^ (ones * '\\'))
            | ((word - ones * 0x20) & ~word & highs);
        if (special)
            break;
        high |= (word & highs) != 0;
    }
#endif
    for (; at < size; ++at) {
        const auto c = static_cast<unsigned char>(data[at]);
        if (c == '"') {
            content = QByteArrayView(data + start, at - start);
            ++at;
            ascii = high == 0;
            // Only texts hold bytes beyond ASCII; they must be UTF-8.
            return ascii || isUtf8(reinterpret_cast<const unsigned char*>(content.data()), content.size());
        }
        if (c == '\\' || c < 0x20)
            return false;
        high |= c & 0x80;
    }
    return false;
}

bool readLiteral(const char* data, qsizetype size, qsizetype& at, QByteArrayView word)
{
    if (size - at < word.size() || QByteArrayView(data + at, word.size()) != word)
        return false;
    at += word.size();
    return true;
}

} // namespace

bool readFlatObject(QByteArrayView bytes, FlatMembers& members)
{
    members.clear();
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    const auto skipSpace = [&] {
        while (at < size && isJsonSpace(data[at]))
            ++at;
    };
    skipSpace();
    if (at >= size || data[at] != '{')
        return false;
    ++at;
    skipSpace();
    if (at < size && data[at] == '}') {
        ++at;
    } else {
        while (true) {
            // Filled in place: a member built aside and copied in costs a
            // stalled load per member.
            FlatMember& member = members.emplace_back();
            bool asciiKey = true;
            if (!readPlainText(data, size, at, member.key, asciiKey))
                return false;
            skipSpace();
            if (at >= size || data[at] != ':')
                return false;
            ++at;
            skipSpace();
            if (at >= size)
                return false;
            const char c = data[at];
            if (c == '"') {
                member.kind = FlatMember::Kind::Text;
                if (!readPlainText(data, size, at, member.text, member.ascii))
                    return false;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const bool negative = c == '-';
                if (negative)
                    ++at;
                const qsizetype digits = at;
                qint64 value = 0;
                while (at < size && data[at] >= '0' && data[at] <= '9')
                    value = value * 10 + (data[at++] - '0');
                const qsizetype count = at - digits;
                // Leading zeros are no JSON; fractions, exponents, "-0" and
                // long numbers are left to the parser.
                if (count == 0 || count > 18 || (count > 1 && data[digits] == '0') || (negative && value == 0))
                    return false;
                if (at < size && (data[at] == '.' || data[at] == 'e' || data[at] == 'E'))
                    return false;
                member.kind = FlatMember::Kind::Integer;
                member.integer = negative ? -value : value;
            } else if (readLiteral(data, size, at, "true")) {
                member.kind = FlatMember::Kind::Flag;
                member.integer = 1;
            } else if (readLiteral(data, size, at, "false")) {
                member.kind = FlatMember::Kind::Flag;
            } else if (readLiteral(data, size, at, "null")) {
                member.kind = FlatMember::Kind::Null;
            } else {
                return false;
            }
            skipSpace();
            if (at >= size)
                return false;
            if (data[at] == '}') {
                ++at;
                break;
            }
            if (data[at] != ',')
                return false;
            ++at;
            skipSpace();
        }
    }
    skipSpace();
    // Outside texts only ASCII was taken, so the whole is UTF-8 as well.
    return at == size;
}

} // namespace pellory::json
