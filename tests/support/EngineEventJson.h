#pragma once

// One activity event as the engine's event stream carries it: the given kind,
// a fixed id and time, every other field empty. For tests that only care
// about the kind.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace pellory::test {

inline QByteArray engineEventJson(const QString& kind)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("id"), QStringLiteral("e")},
                                     {QStringLiteral("timestamp"), QStringLiteral("2024-05-01T10:00:00Z")},
                                     {QStringLiteral("kind"), kind},
                                     {QStringLiteral("detail"), QString()},
                                     {QStringLiteral("source_id"), QString()},
                                     {QStringLiteral("source_name"), QString()},
                                     {QStringLiteral("target_id"), QString()},
                                     {QStringLiteral("target_name"), QString()}})
        .toJson(QJsonDocument::Compact);
}

} // namespace pellory::test
