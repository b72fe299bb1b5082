#pragma once

// The JSON form of every widget snapshot record. Keys are the field names;
// an optional field without a value is left out, never written as null;
// dates are numbers of seconds since 2001-01-01 00:00:00 UTC, fraction
// included; a record holding a number that is not finite cannot be encoded.
//
// A record writes itself in `QJsonObject toJson() const` through
// SnapshotWriter and reads itself in `static T fromJson(const json::Value&)`
// through SnapshotObject:
//
//   QJsonObject toJson() const {
//       return SnapshotWriter().put("count"_L1, count).put("generatedAt"_L1, generatedAt).take();
//   }
//   static T fromJson(const json::Value& value) {
//       const SnapshotObject o(value);
//       return {o.required<qint64>("count"_L1), o.required<QDateTime>("generatedAt"_L1)};
//   }

#include "core/json/Json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>

#include <cmath>
#include <concepts>
#include <optional>
#include <type_traits>

namespace pellory::widgets {

// A date as the snapshots code it; records hold plain QDateTime, the
// writer and reader below swap it in.
struct SnapshotDate {
    QDateTime value;
};

} // namespace pellory::widgets

namespace pellory::json {

// Seconds since 2001-01-01 UTC as a JSON number; any number type reads, a
// number beyond the range of dates fails.
template <>
struct Decode<widgets::SnapshotDate> {
    static constexpr QStringView expected = u"a number of seconds";
    static widgets::SnapshotDate read(const Value& v);
};

template <>
struct Encode<widgets::SnapshotDate> {
    static QJsonValue write(const widgets::SnapshotDate& v);
};

} // namespace pellory::json

namespace pellory::widgets {

template <class T>
using SnapshotCoded = std::conditional_t<std::is_same_v<T, QDateTime>, SnapshotDate, T>;

template <class T>
concept SnapshotRecord = requires(const T& record, const json::Value& value) {
    { record.toJson() } -> std::convertible_to<QJsonObject>;
    { T::fromJson(value) } -> std::convertible_to<T>;
};

// Builds one record's object. put() of an std::optional writes the key only
// when there is a value. A non-finite number or an invalid date throws
// json::EncodeError.
class SnapshotWriter {
public:
    template <class T>
    SnapshotWriter& put(QLatin1StringView key, const T& value)
    {
        if constexpr (std::is_same_v<T, QDateTime>) {
            m_writer.put(key, SnapshotDate{value});
        } else {
            if constexpr (std::is_floating_point_v<T>) {
                if (!std::isfinite(value))
                    throw json::EncodeError(QStringLiteral("A number that is not finite cannot be encoded"), QString(key));
            }
            m_writer.put(key, value);
        }
        return *this;
    }

    template <class T>
    SnapshotWriter& put(QLatin1StringView key, const std::optional<T>& value)
    {
        if (value)
            put(key, *value);
        return *this;
    }

    [[nodiscard]] QJsonObject take() { return m_writer.take(); }

private:
    json::ObjectWriter m_writer;
};

// Reads one record's object. Strict keys: required() fails when the key is
// absent or null, optional() gives no value for either. Lenient keys (a
// record that names a default for a missing key): orDefault(). A present
// value of the wrong type fails in all three.
class SnapshotObject {
public:
    explicit SnapshotObject(const json::Value& value)
        : m_object(value)
    {
    }

    template <class T>
    [[nodiscard]] T required(QLatin1StringView key) const
    {
        return unwrap<T>(m_object.required<SnapshotCoded<T>>(key));
    }

    template <class T>
    [[nodiscard]] std::optional<T> optional(QLatin1StringView key) const
    {
        auto read = m_object.optional<SnapshotCoded<T>>(key);
        if (!read)
            return std::nullopt;
        return unwrap<T>(std::move(*read));
    }

    template <class T>
    [[nodiscard]] T orDefault(QLatin1StringView key, T fallback) const
    {
        auto read = optional<T>(key);
        return read ? std::move(*read) : std::move(fallback);
    }

    [[nodiscard]] const json::Object& object() const { return m_object; }

private:
    template <class T, class Coded>
    static T unwrap(Coded&& coded)
    {
        if constexpr (std::is_same_v<T, QDateTime>)
            return std::move(coded.value);
        else
            return std::forward<Coded>(coded);
    }

    json::Object m_object;
};

// The compact JSON bytes of an encoded record; no value when the object
// holds a number that is not finite anywhere inside it.
[[nodiscard]] std::optional<QByteArray> snapshotBytes(const QJsonObject& object);

// Encodes a record; no value when it cannot be encoded.
template <SnapshotRecord T>
[[nodiscard]] std::optional<QByteArray> encodeSnapshot(const T& record)
{
    try {
        return snapshotBytes(record.toJson());
    } catch (const json::EncodeError&) {
        return std::nullopt;
    }
}

// Decodes a record from stored bytes; no value when they are not JSON or do
// not decode into T (a required key missing, a value of the wrong type).
template <SnapshotRecord T>
[[nodiscard]] std::optional<T> decodeSnapshot(QByteArrayView bytes)
{
    try {
        return json::decode<T>(bytes);
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

} // namespace pellory::widgets
