#include "widgets/shared/SnapshotCodec.h"

#include "core/time/DateFamily.h"

#include <QJsonArray>

namespace pellory::widgets {

namespace {

// Qt keeps NaN and the infinities in its tree but writes them as null, which
// would store a record that no longer decodes; such a record is refused.
bool allFinite(const QJsonValue& value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue& element : array) {
            if (!allFinite(element))
                return false;
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!allFinite(it.value()))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<QByteArray> snapshotBytes(const QJsonObject& object)
{
    if (!allFinite(object))
        return std::nullopt;
    return json::serialize(object);
}

} // namespace pellory::widgets

namespace pellory::json {

widgets::SnapshotDate Decode<widgets::SnapshotDate>::read(const Value& v)
{
    const double seconds = v.as<double>();
    const std::optional<QDateTime> moment = time::dateFromSecondsSince2001(seconds);
    if (!moment)
        v.dataCorrupted(QStringLiteral("Date is out of range: %1").arg(seconds));
    return {*moment};
}

QJsonValue Encode<widgets::SnapshotDate>::write(const widgets::SnapshotDate& v)
{
    const double seconds = time::secondsSince2001(v.value);
    if (!std::isfinite(seconds))
        throw EncodeError(QStringLiteral("An invalid date cannot be encoded"));
    return seconds;
}

} // namespace pellory::json
