#include "core/time/Iso8601Lenient.h"

#include "core/time/InternetDateTime.h"

#include <QDebug>

namespace pellory::time {

QDateTime parseISO8601Date(QStringView text)
{
    if (auto parsed = parseInternetDateTime(text, FractionalSeconds::Required))
        return *parsed;
    if (auto parsed = parseInternetDateTime(text, FractionalSeconds::Forbidden))
        return *parsed;
    // A record must still load; the stored text is kept in the log so a bad
    // writer can be found.
    qInfo().noquote() << QStringLiteral("[parseISO8601Date]") << cannotParseDateMessage(text) << "- using the current time";
    return QDateTime::currentDateTimeUtc();
}

} // namespace pellory::time
