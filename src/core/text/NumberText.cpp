#include "core/text/NumberText.h"

#include "core/json/JsonNumbers.h"

#include <QList>

#include <cmath>

namespace pellory {

std::optional<qint64> parseInt64(QStringView text)
{
    return json::parseDecimalInteger(text);
}

std::optional<double> parseFiniteDouble(QStringView text)
{
    const std::optional<double> value = json::parseCLocaleDouble(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

bool isAllNumeric(QStringView text)
{
    for (const char32_t codePoint : text.toUcs4()) {
        if (!QChar::isNumber(codePoint))
            return false;
    }
    return true;
}

} // namespace pellory
