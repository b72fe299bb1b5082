#pragma once

// Decoding JSON answers into records and encoding records as QJsonValue.
//
// A record reads itself in a static `fromJson(const json::Value&)` and writes
// itself in `toJson()`. json::Object gives the per-key rules every web record
// needs: required, optional, default, lenient and alternative keys. Failures
// throw json::DecodeError whose what() names the coding path, such as
// `Missing key "name" at agents[3]`, so a broken answer is reported where it
// breaks instead of turning into wrong data.
//
// Reading goes through simdjson's document tree without per-value copies or
// per-member allocations: a Value knows its JSON type, and an Object resumes
// each lookup after the member it found last, since records read their keys
// in document order. Writing builds QJsonValue trees.

#include "core/json/JsonFwd.h"
#include "core/time/InternetDateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <concepts>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace pellory::json {

enum class DecodeErrorKind {
    KeyNotFound,   // a required key is absent
    ValueNotFound, // a required key holds null
    TypeMismatch,  // a value of another JSON type
    DataCorrupted, // the value is of the right type but its content is not acceptable
};

// A decoding failure. message() is the bare text ("Cannot decode
// TriggerPattern"), codingPath() the path of the failing value
// ("trigger.pattern"), what() both for people.
class DecodeError : public std::exception {
public:
    DecodeError(DecodeErrorKind kind, QString codingPath, QString location, QString message);

    [[nodiscard]] DecodeErrorKind kind() const noexcept { return m_kind; }
    [[nodiscard]] const QString& codingPath() const noexcept { return m_codingPath; }
    [[nodiscard]] const QString& message() const noexcept { return m_message; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    DecodeErrorKind m_kind;
    QString m_codingPath;
    QString m_location;
    QString m_message;
    QByteArray m_what;
};

// An encoding failure (a value that has no JSON form), with the path of the
// value inside the encoded tree.
class EncodeError : public std::exception {
public:
    explicit EncodeError(QString message, QString codingPath = {});

    [[nodiscard]] const QString& codingPath() const noexcept { return m_codingPath; }
    [[nodiscard]] const QString& message() const noexcept { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

    void prependKey(const QString& key);
    void prependIndex(qsizetype index);

private:
    void refresh();
    QString m_message;
    QString m_codingPath;
    QByteArray m_what;
};

// A parsed JSON text. decode<T>() makes one for you; make one yourself to
// read a document by hand. Values read from it must not outlive it.
class Document {
public:
    // Throws DecodeError (DataCorrupted) for text that is not JSON.
    explicit Document(QByteArrayView bytes);
    // The same; a byte array with room after its text for the reader's
    // look-ahead is read where it is instead of being copied first.
    template <class Bytes>
        requires std::same_as<Bytes, QByteArray>
    explicit Document(const Bytes& bytes)
        : Document(QByteArrayView(bytes), bytes.capacity() - bytes.size())
    {
    }
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    [[nodiscard]] Value root() const;

private:
    Document(QByteArrayView bytes, qsizetype roomAfter);
    friend struct DocumentPool;
    struct Impl;
    std::unique_ptr<Impl> d;
};

template <class T>
struct Decode;

// A JSON value of a Document with the path that led to it. Children point to
// their parent, so a Value must not outlive the Value it was read from; they
// live on the stack of the decoding functions, and the path text is only
// built when a failure is reported.
class Value {
public:
    enum class Type {
        Absent,   // a key that is not there (only for error paths)
        Null,
        Flag,
        Integer,  // a whole number within the signed 64-bit range
        Unsigned, // a whole number above the signed range, within 64 bits unsigned
        Number,   // every other number
        Text,
        List,
        Object,
    };

    [[nodiscard]] Type type() const { return m_type; }
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }
    [[nodiscard]] bool isText() const { return type() == Type::Text; }
    [[nodiscard]] bool isObject() const { return type() == Type::Object; }
    [[nodiscard]] bool isList() const { return type() == Type::List; }
    [[nodiscard]] QString codingPath() const;

    template <class T>
    [[nodiscard]] T as() const;

    // Typed reads that throw TypeMismatch for another JSON type.
    [[nodiscard]] Object object() const;
    [[nodiscard]] QString string() const;

    // Unchecked reads of the value as its own type.
    [[nodiscard]] bool flagValue() const;
    [[nodiscard]] qint64 integerValue() const;
    [[nodiscard]] quint64 unsignedValue() const;
    [[nodiscard]] double numberValue() const; // any number type
    [[nodiscard]] QString textValue() const;
    // A text's UTF-8 bytes where the document holds them, for comparing a
    // value with known words without making a string; valid as long as the
    // document.
    [[nodiscard]] QByteArrayView utf8Text() const;
    [[nodiscard]] qsizetype count() const; // elements of a list, members of an object

    // f(const Value& element), in order; the element's path carries its index.
    template <class F>
    void forEachElement(F&& f) const
    {
        visitElements(&f, [](void* context, const Value& element) { (*static_cast<F*>(context))(element); });
    }
    // f(const QString& key, const Value& value), in document order. f may
    // also take the key as QString& and move it away once it is done with
    // the value, whose path names it.
    template <class F>
    void forEachMember(F&& f) const
    {
        visitMembers(&f, [](void* context, QString& key, const Value& value) {
            (*static_cast<F*>(context))(key, value);
        });
    }

    // The value as a Qt JSON value, for code that wants the raw tree (an
    // integer above the signed range as a marked text, see JsonNumbers.h).
    [[nodiscard]] QJsonValue toQJsonValue() const;

    [[noreturn]] void typeMismatch(QStringView expected) const;
    [[noreturn]] void valueNotFound(QStringView expected) const;
    [[noreturn]] void dataCorrupted(const QString& message) const;

    // An opaque reference into the parsed document.
    struct Handle {
        alignas(8) unsigned char bytes[16]{};
    };

    // Lets only this file's classes make values, also in place inside an
    // std::optional.
    class Maker {
        friend class Value;
        friend class Object;
        friend class Document;
        Maker() = default;
    };

    // An absent value has no handle and reads as Type::Absent.
    Value(Maker, const Handle& handle, Type type)
        : m_handle(handle)
        , m_type(type)
    {
    }
    Value(Maker, const Handle& handle, Type type, const Value& parent, QLatin1StringView key)
        : m_handle(handle)
        , m_type(type)
        , m_segment(Segment::Latin1Key)
        , m_parent(&parent)
        , m_keyData(key.data())
        , m_keyOrIndex(key.size())
    {
    }
    Value(Maker, const Handle& handle, Type type, const Value& parent, const QString& key)
        : m_handle(handle)
        , m_type(type)
        , m_segment(Segment::Key)
        , m_parent(&parent)
        , m_keyData(&key)
    {
    }
    Value(Maker, const Handle& handle, Type type, const Value& parent, qsizetype index)
        : m_handle(handle)
        , m_type(type)
        , m_segment(Segment::Index)
        , m_parent(&parent)
        , m_keyOrIndex(index)
    {
    }

private:
    friend class Document;
    friend class Object;
    friend struct Decode<QDateTime>;
    friend struct Decode<QString>;
    static QString textOf(const Value& v);
    enum class Segment : quint8 { Root, Latin1Key, Key, Index };

    using ElementVisitor = void (*)(void* context, const Value& element);
    using MemberVisitor = void (*)(void* context, QString& key, const Value& value);
    void visitElements(void* context, ElementVisitor visit) const;
    void visitMembers(void* context, MemberVisitor visit) const;
    void appendPath(QString& out) const;

    Handle m_handle;
    Type m_type = Type::Absent;
    Segment m_segment = Segment::Root;
    const Value* m_parent = nullptr;
    // Latin1Key: its characters and length; Key: the QString; Index: the index.
    const void* m_keyData = nullptr;
    qsizetype m_keyOrIndex = 0;
};

// How JSON values describe themselves in messages: "null", "a number", ...
[[nodiscard]] QString describe(const Value& value);

template <class T>
struct Decode;

template <class T>
concept DecodableRecord = requires(const Value& v) {
    { T::fromJson(v) } -> std::convertible_to<T>;
};

template <DecodableRecord T>
struct Decode<T> {
    static constexpr QStringView expected = u"an object";
    static T read(const Value& v) { return T::fromJson(v); }
};

template <>
struct Decode<QString> {
    static constexpr QStringView expected = u"text";
    static QString read(const Value& v);
};
template <>
struct Decode<bool> {
    static constexpr QStringView expected = u"a flag";
    static bool read(const Value& v);
};
template <>
struct Decode<qint64> {
    static constexpr QStringView expected = u"an integer";
    static qint64 read(const Value& v);
};
template <>
struct Decode<quint64> {
    static constexpr QStringView expected = u"an unsigned integer";
    static quint64 read(const Value& v);
};
template <>
struct Decode<double> {
    static constexpr QStringView expected = u"a number";
    static double read(const Value& v);
};
// ---- Dates ----

// How one decode reads, and one encode writes, its dates. The rule given to
// decode() or encode() holds for the whole tree, nested records included.
// Without one, dates are internet date-time texts with or without a
// fraction, a bad one failing with "Cannot parse date: <text>", and are
// written without a fraction.
struct DateRule {
    enum class Form {
        InternetDateTime, // "2024-01-02T03:04:05Z"
        SecondsSince2001, // a number: seconds since 2001-01-01 00:00:00 UTC
    };
    enum class FailureText {
        CannotParse,  // "Cannot parse date: <text>"
        CannotDecode, // "Cannot decode date: <text>"
    };

    Form form = Form::InternetDateTime;
    // Which internet date-time texts read. Writing adds milliseconds
    // exactly when they are Required.
    time::FractionalSeconds fraction = time::FractionalSeconds::Optional;
    FailureText failure = FailureText::CannotParse;

    [[nodiscard]] static DateRule internetDateTime(time::FractionalSeconds fraction,
        FailureText failure = FailureText::CannotParse)
    {
        return {Form::InternetDateTime, fraction, failure};
    }
    [[nodiscard]] static DateRule secondsSince2001(FailureText failure = FailureText::CannotDecode)
    {
        return {Form::SecondsSince2001, time::FractionalSeconds::Optional, failure};
    }
};

// Puts a date rule in force on this thread until the scope ends. decode()
// and encode() open one; open one yourself to read a Document by hand.
// Nest them in strict order.
class DateRuleScope {
public:
    explicit DateRuleScope(const DateRule& rule);
    ~DateRuleScope();
    DateRuleScope(const DateRuleScope&) = delete;
    DateRuleScope& operator=(const DateRuleScope&) = delete;

    // The rule in force on this thread (the default one outside any scope).
    [[nodiscard]] static const DateRule& current();

private:
    DateRule m_rule;
    const DateRule* m_previous;
};

// A date in the form the rule in force gives. Internet date-times must be
// text and a number of seconds a number; any other value is a type mismatch,
// and a value of the right type that gives no date fails with the rule's
// failure text.
template <>
struct Decode<QDateTime> {
    static constexpr QStringView expected = u"a date text";
    static QDateTime read(const Value& v);
};

// Enumerations coded as their text raw values. The enumeration's namespace
// provides, found by argument-dependent lookup:
//   QString rawValue(E);
//   std::optional<E> fromRawValue(std::type_identity<E>, QStringView);
//   QLatin1StringView typeName(std::type_identity<E>);
// Only the listed raw values decode; any other text is DataCorrupted.
template <class E>
concept RawValueEnum = std::is_enum_v<E> && requires(E e, QStringView raw) {
    { rawValue(e) } -> std::convertible_to<QString>;
    { fromRawValue(std::type_identity<E>{}, raw) } -> std::same_as<std::optional<E>>;
    { typeName(std::type_identity<E>{}) } -> std::convertible_to<QLatin1StringView>;
};

[[noreturn]] void invalidRawValue(const Value& value, QLatin1StringView typeName, const QString& raw);

template <RawValueEnum E>
struct Decode<E> {
    static constexpr QStringView expected = u"text";
    static E read(const Value& v)
    {
        const QString raw = v.string();
        const std::optional<E> e = fromRawValue(std::type_identity<E>{}, raw);
        if (!e)
            invalidRawValue(v, typeName(std::type_identity<E>{}), raw);
        return *e;
    }
};

template <class T>
struct Decode<QList<T>> {
    static constexpr QStringView expected = u"a list";
    static QList<T> read(const Value& v)
    {
        if (!v.isList())
            v.typeMismatch(expected);
        QList<T> out;
        out.reserve(v.count());
        // Each element is decoded straight into its place in the list.
        v.forEachElement([&out](const Value& element) { out.emplaceBack(Decoded{element}); });
        return out;
    }

private:
    struct Decoded {
        const Value& element;
        operator T() const { return Decode<T>::read(element); }
    };
};

// A list that leaves out the elements that fail to decode, keeping the order
// of the rest, for records whose answers may hold entries they cannot read.
// The value itself must still be a list. Lists are strict unless a record
// names this type.
template <class T>
class LenientList : public QList<T> {
public:
    using QList<T>::QList;
    LenientList() = default;
    LenientList(QList<T> list)
        : QList<T>(std::move(list))
    {
    }
};

template <class T>
struct Decode<LenientList<T>> {
    static constexpr QStringView expected = u"a list";
    static LenientList<T> read(const Value& v)
    {
        if (!v.isList())
            v.typeMismatch(expected);
        LenientList<T> out;
        out.reserve(v.count());
        v.forEachElement([&out](const Value& element) {
            try {
                out.append(Decode<T>::read(element));
            } catch (const DecodeError&) {
                // left out
            }
        });
        return out;
    }
};

template <class T>
struct Decode<QMap<QString, T>> {
    static constexpr QStringView expected = u"an object";
    static QMap<QString, T> read(const Value& v)
    {
        if (!v.isObject())
            v.typeMismatch(expected);
        QMap<QString, T> out;
        v.forEachMember([&out](const QString& key, const Value& value) { out.insert(key, Decode<T>::read(value)); });
        return out;
    }
};

template <class T>
T Value::as() const
{
    return Decode<T>::read(*this);
}

namespace detail {

// The parser marks each value on its tape with one ASCII character.
inline constexpr std::array<Value::Type, 256> kTypeOfTapeMark = [] {
    std::array<Value::Type, 256> types{};
    types.fill(Value::Type::Null);
    types['['] = Value::Type::List;
    types['{'] = Value::Type::Object;
    types['l'] = Value::Type::Integer;
    types['u'] = Value::Type::Unsigned;
    types['d'] = Value::Type::Number;
    types['"'] = Value::Type::Text;
    types['t'] = Value::Type::Flag;
    types['f'] = Value::Type::Flag;
    return types;
}();

// Keys and short texts are a few bytes long: two overlapping word loads
// compare them without a loop whose end the processor must guess.
[[gnu::always_inline]] inline bool sameBytes(const void* a, const void* b, size_t length)
{
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const auto load8 = [](const unsigned char* p) {
        quint64 word;
        std::memcpy(&word, p, 8);
        return word;
    };
    const auto load4 = [](const unsigned char* p) {
        quint32 word;
        std::memcpy(&word, p, 4);
        return word;
    };
    if (length >= 8) {
        for (size_t i = 0; i + 8 < length; i += 8) {
            if (load8(x + i) != load8(y + i))
                return false;
        }
        return load8(x + length - 8) == load8(y + length - 8);
    }
    if (length >= 4)
        return load4(x) == load4(y) && load4(x + length - 4) == load4(y + length - 4);
    for (size_t i = 0; i < length; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

} // namespace detail

// The members of one JSON object, read by key. Holds a reference to the Value
// it was made from: make it from a named Value, not from a temporary.
class Object {
public:
    explicit Object(const Value& value);

    [[nodiscard]] const Value& value() const { return m_value; }
    [[nodiscard]] qsizetype size() const { return m_value.count(); }

    // Present, null included.
    [[nodiscard]] bool contains(QLatin1StringView key) const { return member(key).has_value(); }
    // The member when present (null included), else no value.
    [[nodiscard, gnu::always_inline]] std::optional<Value> member(QLatin1StringView key) const
    {
        // Records read their keys in document order: most lookups find their
        // key right where the last one stopped, which is checked here without
        // a call. Every other case takes the full search.
        const quint64 wanted = keySignature(key.data(), size_t(key.size()));
        if (isNext(key, wanted))
            return foundNext(key, wanted);
        if (m_next >= m_end && m_allKnown && !(m_all & wanted))
            return std::nullopt;
        return search(key, wanted);
    }
    // The member, present or not (an absent key reads as type Absent).
    [[nodiscard]] Value at(QLatin1StringView key) const;

    // Absent or null fails.
    template <class T>
    [[nodiscard]] T required(QLatin1StringView key) const
    {
        if constexpr (kReadFromTape<T>) {
            if (const quint64 index = takeNextOfMark(key, TapeMarks<T>::first, TapeMarks<T>::second))
                return readAt<T>(index, key);
        }
        const std::optional<Value> child = member(key);
        if (!child)
            keyNotFound(key);
        if (child->isNull())
            child->valueNotFound(Decode<T>::expected);
        return child->as<T>();
    }

    // Absent or null gives no value; a present value must decode.
    template <class T>
    [[nodiscard]] std::optional<T> optional(QLatin1StringView key) const
    {
        if constexpr (kReadFromTape<T>) {
            if (const quint64 index = takeNextOfMark(key, TapeMarks<T>::first, TapeMarks<T>::second))
                return readAt<T>(index, key);
        }
        const std::optional<Value> child = member(key);
        if (!child || child->isNull())
            return std::nullopt;
        return child->as<T>();
    }

    // Absent or null gives the fallback; a present value must decode.
    template <class T>
    [[nodiscard]] T orDefault(QLatin1StringView key, T fallback) const
    {
        auto read = optional<T>(key);
        return read ? std::move(*read) : std::move(fallback);
    }

    // Absent, null or anything that does not decode gives no value.
    template <class T>
    [[nodiscard]] std::optional<T> lenient(QLatin1StringView key) const
    {
        try {
            return optional<T>(key);
        } catch (const DecodeError&) {
            return std::nullopt;
        }
    }

    template <class T>
    [[nodiscard]] T lenientOr(QLatin1StringView key, T fallback) const
    {
        auto read = lenient<T>(key);
        return read ? std::move(*read) : std::move(fallback);
    }

    // Reads the first key; when that fails for any reason, the second, whose
    // error is the one reported.
    template <class T>
    [[nodiscard]] T requiredEither(QLatin1StringView first, QLatin1StringView second) const
    {
        try {
            return required<T>(first);
        } catch (const DecodeError&) {
            return required<T>(second);
        }
    }

    template <class T>
    [[nodiscard]] std::optional<T> lenientEither(QLatin1StringView first, QLatin1StringView second) const
    {
        if (auto read = lenient<T>(first))
            return read;
        return lenient<T>(second);
    }

    [[noreturn]] void keyNotFound(QLatin1StringView key) const;

private:
    [[nodiscard]] std::optional<Value> search(QLatin1StringView key, quint64 wanted) const;
    [[nodiscard]] std::optional<Value> firstMatch(QLatin1StringView key, quint64 before) const;

    // One bit of 64 per key, from its length and first byte (keys end in a
    // zero byte on the tape, so the empty key has one too).
    [[nodiscard]] static quint64 keySignature(const char* key, size_t length)
    {
        return quint64(1) << ((length * 7 + static_cast<unsigned char>(key[0])) & 63);
    }

    // The tape as the parser writes it: one word per entry, its top byte the
    // entry's mark; a key's word points at its length and bytes in the
    // string buffer; a list or object's opening word holds the entry after
    // its end in its low 32 bits; a number takes two words.
    static constexpr quint64 kTapeValueMask = 0x00FFFFFFFFFFFFFFULL;
    [[nodiscard]] static Value::Type typeOfMark(unsigned char mark) { return detail::kTypeOfTapeMark[mark]; }

    // The key or text at tape index `index`: its length, then its bytes,
    // in the string buffer.
    [[gnu::always_inline]] std::string_view stringAt(quint64 index) const
    {
        const unsigned char* text = m_strings + (m_tape[index] & kTapeValueMask);
        quint32 length;
        std::memcpy(&length, text, sizeof length);
        return {reinterpret_cast<const char*>(text + sizeof length), length};
    }

    // Whether the key at m_next is `key` and the first of its name.
    [[gnu::always_inline]] bool isNext(QLatin1StringView key, quint64 wanted) const
    {
        if (m_next >= m_end)
            return false;
        const std::string_view text = stringAt(m_next);
        return text.size() == size_t(key.size()) && !(m_passed & wanted)
            && detail::sameBytes(text.data(), key.data(), text.size());
    }

    // Moves the lookup past the member whose key is at m_next.
    [[gnu::always_inline]] void passNext(quint64 after, quint64 wanted) const
    {
        m_next = after;
        m_passed |= wanted;
        // The next lookup most likely starts with the key there, whose text
        // can load meanwhile.
        if (after < m_end)
            __builtin_prefetch(m_strings + (m_tape[after] & kTapeValueMask));
    }

    // The member whose key is at m_next, known to be the first of its name.
    [[gnu::always_inline]] std::optional<Value> foundNext(QLatin1StringView key, quint64 wanted) const
    {
        const quint64 valueIndex = m_next + 1;
        const quint64 word = m_tape[valueIndex];
        const auto mark = static_cast<unsigned char>(word >> 56);
        quint64 after = valueIndex + 1;
        if (mark == '[' || mark == '{')
            after = quint32(word);
        else if (mark == 'l' || mark == 'u' || mark == 'd')
            after = valueIndex + 2;
        passNext(after, wanted);
        Value::Handle handle = m_document;
        std::memcpy(handle.bytes + sizeof(void*), &valueIndex, sizeof valueIndex);
        return std::optional<Value>(std::in_place, Value::Maker(), handle, typeOfMark(mark), m_value, key);
    }

    // Scalars that cannot fail to decode from a value of their own JSON
    // type are read straight from the tape when their key is the next one:
    // no Value is made. Every other case, and every failure, takes the
    // general path.
    template <class T>
    struct TapeMarks;
    template <class T>
    static constexpr bool kReadFromTape = requires { TapeMarks<T>::first; };

    // The tape index of the value of the member at m_next when its key is
    // `key` and its value's mark is one of the two, with the lookup moved
    // past it; else 0, and nothing moved.
    [[gnu::always_inline]] quint64 takeNextOfMark(QLatin1StringView key, unsigned char first, unsigned char second) const
    {
        const quint64 wanted = keySignature(key.data(), size_t(key.size()));
        if (!isNext(key, wanted))
            return 0;
        const quint64 valueIndex = m_next + 1;
        const auto mark = static_cast<unsigned char>(m_tape[valueIndex] >> 56);
        if (mark != first && mark != second)
            return 0;
        // Scalars of these marks take one word, integers two.
        passNext(valueIndex + (mark == 'l' ? 2 : 1), wanted);
        return valueIndex;
    }

    template <class T>
    [[nodiscard]] T readAt(quint64 index, QLatin1StringView key) const
    {
        if constexpr (std::is_same_v<T, bool>)
            return static_cast<unsigned char>(m_tape[index] >> 56) == 't';
        else if constexpr (std::is_same_v<T, qint64>)
            return static_cast<qint64>(m_tape[index + 1]);
        else if constexpr (std::is_same_v<T, QString>)
            return textAt(index, key);
        else
            return dateAt(index, key);
    }
    [[nodiscard]] QString textAt(quint64 index, QLatin1StringView key) const;
    [[nodiscard]] QDateTime dateAt(quint64 index, QLatin1StringView key) const;

    const Value& m_value;
    // The document's tape and string buffer.
    const quint64* m_tape = nullptr;
    const unsigned char* m_strings = nullptr;
    // Tape positions: the first key, the object's end, and the key where
    // the next lookup starts. m_passed holds one bit per key signature of
    // the keys before m_next, so a key found after m_next is known to be
    // the first of its name without reading the keys before it.
    Value::Handle m_document;
    quint64 m_first = 0;
    quint64 m_end = 0;
    mutable quint64 m_next = 0;
    mutable quint64 m_passed = 0;
    // The signatures of all keys, once a lookup has missed.
    mutable quint64 m_all = 0;
    mutable bool m_allKnown = false;
    // The document's text blocks, where texts read from the tape go.
    void* m_texts = nullptr;
};

namespace detail {
template <unsigned char First, unsigned char Second = First>
struct MarkPair {
    static constexpr unsigned char first = First, second = Second;
};
} // namespace detail

template <>
struct Object::TapeMarks<bool> : detail::MarkPair<'t', 'f'> { };
template <>
struct Object::TapeMarks<qint64> : detail::MarkPair<'l'> { };
template <>
struct Object::TapeMarks<QString> : detail::MarkPair<'"'> { };
template <>
struct Object::TapeMarks<QDateTime> : detail::MarkPair<'"'> { };

// ---- Encoding ----

template <class T>
struct Encode;

template <class T>
concept EncodableRecord = requires(const T& t) {
    { t.toJson() };
};

template <EncodableRecord T>
struct Encode<T> {
    static QJsonValue write(const T& v) { return QJsonValue(v.toJson()); }
};
template <>
struct Encode<QString> {
    static QJsonValue write(const QString& v) { return v; }
};
template <>
struct Encode<bool> {
    static QJsonValue write(bool v) { return v; }
};
template <>
struct Encode<qint64> {
    static QJsonValue write(qint64 v) { return v; }
};
// Above the signed range the value is a marked text that serialize() writes
// as the exact number.
template <>
struct Encode<quint64> {
    static QJsonValue write(quint64 v);
};
template <>
struct Encode<double> {
    static QJsonValue write(double v) { return v; }
};
// In the form of the date rule in force: UTC internet date-time text (with
// milliseconds when the rule requires fractions), or seconds since 2001 as a
// number, where an invalid moment is an EncodeError.
template <>
struct Encode<QDateTime> {
    static QJsonValue write(const QDateTime& v);
};

template <RawValueEnum E>
struct Encode<E> {
    static QJsonValue write(E v) { return QJsonValue(rawValue(v)); }
};

template <class T>
[[nodiscard]] QJsonValue toJsonValue(const T& value)
{
    return Encode<T>::write(value);
}

template <class T>
struct Encode<QList<T>> {
    static QJsonValue write(const QList<T>& list)
    {
        QJsonArray array;
        for (qsizetype i = 0; i < list.size(); ++i) {
            try {
                array.append(Encode<T>::write(list.at(i)));
            } catch (EncodeError& error) {
                error.prependIndex(i);
                throw;
            }
        }
        return array;
    }
};

template <class T>
struct Encode<LenientList<T>> : Encode<QList<T>> {
};

template <class T>
struct Encode<QMap<QString, T>> {
    static QJsonValue write(const QMap<QString, T>& map)
    {
        QJsonObject object;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            try {
                object.insert(it.key(), Encode<T>::write(it.value()));
            } catch (EncodeError& error) {
                error.prependKey(it.key());
                throw;
            }
        }
        return object;
    }
};

// Builds one JSON object member by member. put() with an std::optional writes
// the member only when it has a value; every other put() writes it always.
class ObjectWriter {
public:
    template <class T>
    ObjectWriter& put(QLatin1StringView key, const T& value)
    {
        try {
            m_object.insert(key, Encode<T>::write(value));
        } catch (EncodeError& error) {
            error.prependKey(QString(key));
            throw;
        }
        return *this;
    }

    template <class T>
    ObjectWriter& put(QLatin1StringView key, const std::optional<T>& value)
    {
        if (value)
            put(key, *value);
        return *this;
    }

    ObjectWriter& putJson(QLatin1StringView key, const QJsonValue& value)
    {
        m_object.insert(key, value);
        return *this;
    }

    [[nodiscard]] QJsonObject take() { return std::move(m_object); }

private:
    QJsonObject m_object;
};

// ---- Whole documents ----

// Parses any JSON text into Qt's tree, top-level texts, numbers, flags and
// null included, with the same strict reader as Document: this is how text
// from outside the program becomes a QJsonValue (QJsonDocument takes texts
// that are no JSON). Throws DecodeError (DataCorrupted) for text that is not
// JSON, the empty text included. An integer above the signed 64-bit range
// comes as a marked text (see unsignedJsonValue in JsonNumbers.h).
[[nodiscard]] QJsonValue parse(QByteArrayView bytes);
// The same, with no value for text that is not JSON.
[[nodiscard]] std::optional<QJsonValue> tryParse(QByteArrayView bytes);

// ---- Flat objects ----

// One member of a flat object. Views point into the text that was read.
struct FlatMember {
    enum class Kind : quint8 { Text, Integer, Flag, Null };
    QByteArrayView key; // UTF-8, no escapes
    Kind kind = Kind::Null;
    QByteArrayView text; // Text: the UTF-8 content, no escapes
    bool ascii = false;  // Text: the content is ASCII only
    qint64 integer = 0;  // Integer: its value; Flag: 0 or 1
};
using FlatMembers = QVarLengthArray<FlatMember, 8>;

// Reads a JSON text that is one object whose members are all plain: texts
// without escapes, integers of at most 18 digits (no "-0"), true, false and
// null. Gives true and the members in document order for such a text, and
// false for every other one, JSON or not, which Document then decides on.
// The many small lines of a log stream mostly look like this, and reading
// them needs neither a parser nor a tree. Never throws.
[[nodiscard]] bool readFlatObject(QByteArrayView bytes, FlatMembers& members);

// Compact (or indented) JSON text of a value, top-level scalars included.
// Every integer is written from its integer value, never through a double.
[[nodiscard]] QByteArray serialize(const QJsonValue& value, bool compact = true);

template <class T>
[[nodiscard]] T decode(QByteArrayView bytes, const DateRule& dates)
{
    const DateRuleScope scope(dates);
    const Document document(bytes);
    return document.root().template as<T>();
}

template <class T>
[[nodiscard]] T decode(QByteArrayView bytes)
{
    return decode<T>(bytes, DateRule{});
}

// The same for a byte array, which may be read where it is (see Document).
template <class T, class Bytes>
    requires std::same_as<Bytes, QByteArray>
[[nodiscard]] T decode(const Bytes& bytes, const DateRule& dates)
{
    const DateRuleScope scope(dates);
    const Document document(bytes);
    return document.root().template as<T>();
}

template <class T, class Bytes>
    requires std::same_as<Bytes, QByteArray>
[[nodiscard]] T decode(const Bytes& bytes)
{
    return decode<T>(bytes, DateRule{});
}

template <class T>
[[nodiscard]] T decode(const QJsonValue& json, const DateRule& dates = {})
{
    return decode<T>(QByteArrayView(serialize(json)), dates);
}

template <class T>
[[nodiscard]] QJsonValue toJsonValue(const T& value, const DateRule& dates)
{
    const DateRuleScope scope(dates);
    return Encode<T>::write(value);
}

template <class T>
[[nodiscard]] QByteArray encode(const T& value, const DateRule& dates, bool compact = true)
{
    return serialize(toJsonValue(value, dates), compact);
}

template <class T>
[[nodiscard]] QByteArray encode(const T& value, bool compact = true)
{
    return encode(value, DateRule{}, compact);
}

} // namespace pellory::json
