#pragma once

// Fixtures for the protocol tests: decode inline JSON, re-encode, and read
// decoding failures.
#include "core/json/Json.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QJsonValue& value, std::ostream* os)
{
    *os << pellory::json::serialize(value).toStdString();
}

inline void PrintTo(const QJsonObject& value, std::ostream* os)
{
    *os << pellory::json::serialize(value).toStdString();
}

inline void PrintTo(const QDateTime& moment, std::ostream* os)
{
    *os << moment.toString(Qt::ISODateWithMs).toStdString();
}

namespace protocol_test {

inline QJsonValue js(const char* body)
{
    return pellory::json::parse(QByteArray(body));
}

template <class T>
T decode(const char* body)
{
    return pellory::json::decode<T>(QByteArray(body));
}

template <class T>
QJsonValue encode(const T& value)
{
    return pellory::json::toJsonValue(value);
}

// Decodes then encodes; the JSON that comes back.
template <class T>
QJsonValue roundTrip(const char* body)
{
    return encode(decode<T>(body));
}

inline QStringList keysOf(const QJsonValue& object)
{
    return object.toObject().keys();
}

// The error of a decoding that must fail; a test failure when it decodes.
template <class T>
pellory::json::DecodeError decodeError(const char* body)
{
    try {
        (void)decode<T>(body);
    } catch (const pellory::json::DecodeError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded although it must fail: " << body;
    return pellory::json::DecodeError(pellory::json::DecodeErrorKind::DataCorrupted, {}, {}, {});
}

template <class T>
bool decodes(const char* body)
{
    try {
        (void)decode<T>(body);
        return true;
    } catch (const pellory::json::DecodeError&) {
        return false;
    }
}

} // namespace protocol_test
