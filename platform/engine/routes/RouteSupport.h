#pragma once

// Helpers the endpoint groups share: reading bodies into protocol records,
// answering with records, ids and times.

#include "Engine.h"
#include "HttpTypes.h"
#include "Router.h"

#include "core/json/Json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace marrowby {

// The body as a protocol record; a body that does not read answers 400.
template <class R>
[[nodiscard]] R decodeBody(const HttpRequest& request)
{
    try {
        return pellory::json::decode<R>(QByteArrayView(request.body));
    } catch (const pellory::json::DecodeError& error) {
        throw HttpError(400, QStringLiteral("Invalid request body: ") + QString::fromUtf8(error.what()));
    }
}

// The body as a JSON object; anything else answers 400.
[[nodiscard]] inline QJsonObject bodyObject(const HttpRequest& request)
{
    bool ok = false;
    const QJsonValue value = request.json(&ok);
    if (!ok || !value.isObject())
        throw HttpError(400, QStringLiteral("The request body must be a JSON object"));
    return value.toObject();
}

template <class R>
[[nodiscard]] HttpResponse record(const R& value, int status = 200)
{
    return HttpResponse::json(value.toJson(), status);
}

template <class R>
[[nodiscard]] QJsonArray records(const QList<R>& values)
{
    QJsonArray array;
    for (const R& value : values)
        array.append(value.toJson());
    return array;
}

// {"<key>": [...]}
[[nodiscard]] inline HttpResponse listOf(const char* key, const QJsonArray& items)
{
    return HttpResponse::json(QJsonObject{{QLatin1String(key), items}});
}

[[nodiscard]] inline QJsonArray arrayOf(const QList<QJsonObject>& objects)
{
    QJsonArray array;
    for (const QJsonObject& object : objects)
        array.append(object);
    return array;
}

[[nodiscard]] inline HttpResponse ok()
{
    return HttpResponse::json(QJsonObject{{QStringLiteral("ok"), true}});
}

[[nodiscard]] inline HttpResponse notFound(const QString& what)
{
    return HttpResponse::error(404, what + QStringLiteral(" not found"));
}

[[nodiscard]] inline QString newId(const QString& prefix)
{
    return prefix + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
}

[[nodiscard]] inline QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Members of `extra` added to `base`, replacing same-named ones.
[[nodiscard]] inline QJsonObject merged(QJsonObject base, const QJsonObject& extra)
{
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

} // namespace marrowby
