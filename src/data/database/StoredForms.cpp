#include "data/database/StoredForms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

namespace pellory::data {

namespace {

struct Civil {
    qint64 year;
    unsigned month;
    unsigned day;
};

constexpr Civil civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<qint64>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

void appendDigits(QString& out, qint64 value, int width)
{
    char16_t buffer[20];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    out.append(QStringView(buffer, width));
}

} // namespace

QString formatStoredDate(const QDateTime& date)
{
    const qint64 msecs = date.toMSecsSinceEpoch();
    qint64 days = msecs / 86400000;
    qint64 rest = msecs % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    const Civil civil = civilFromDays(days);
    if (civil.year < 0 || civil.year > 9999)
        return date.toUTC().toString(Qt::ISODateWithMs);
    QString out;
    out.reserve(24);
    appendDigits(out, civil.year, 4);
    out.append(u'-');
    appendDigits(out, civil.month, 2);
    out.append(u'-');
    appendDigits(out, civil.day, 2);
    out.append(u'T');
    appendDigits(out, rest / 3600000, 2);
    out.append(u':');
    appendDigits(out, rest / 60000 % 60, 2);
    out.append(u':');
    appendDigits(out, rest / 1000 % 60, 2);
    out.append(u'.');
    appendDigits(out, rest % 1000, 3);
    out.append(u'Z');
    return out;
}

QString encodeTextList(const QStringList& list)
{
    QString out;
    out.append(u'[');
    bool first = true;
    for (const QString& element : list) {
        if (!first)
            out.append(u',');
        first = false;
        out.append(u'"');
        const qsizetype size = element.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = element.at(i);
            const char16_t u = c.unicode();
            if (c.isHighSurrogate()) {
                if (i + 1 >= size || !element.at(i + 1).isLowSurrogate())
                    return QStringLiteral("[]"); // not representable as UTF-8
                out.append(c);
                out.append(element.at(++i));
                continue;
            }
            if (c.isLowSurrogate())
                return QStringLiteral("[]");
            switch (u) {
            case u'"': out.append(u"\\\""); break;
            case u'\\': out.append(u"\\\\"); break;
            case u'/': out.append(u"\\/"); break;
            case u'\b': out.append(u"\\b"); break;
            case u'\f': out.append(u"\\f"); break;
            case u'\n': out.append(u"\\n"); break;
            case u'\r': out.append(u"\\r"); break;
            case u'\t': out.append(u"\\t"); break;
            default:
                if (u < 0x20) {
                    out.append(QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0')));
                } else {
                    out.append(c);
                }
            }
        }
        out.append(u'"');
    }
    out.append(u']');
    return out;
}

namespace {

// The compact arrays this app and the engine write, read without building a
// JSON document. None when the text is anything else (then the full parser decides).
std::optional<QStringList> decodeSimpleTextList(QStringView text)
{
    qsizetype pos = 0;
    const qsizetype size = text.size();
    const auto skipSpace = [&] {
        while (pos < size && (text[pos] == u' ' || text[pos] == u'\n' || text[pos] == u'\t' || text[pos] == u'\r'))
            ++pos;
    };
    skipSpace();
    if (pos >= size || text[pos] != u'[')
        return std::nullopt;
    ++pos;
    QStringList list;
    skipSpace();
    if (pos < size && text[pos] == u']') {
        ++pos;
        skipSpace();
        return pos == size ? std::optional<QStringList>(list) : std::nullopt;
    }
    for (;;) {
        skipSpace();
        if (pos >= size || text[pos] != u'"')
            return std::nullopt;
        ++pos;
        QString element;
        for (;;) {
            if (pos >= size)
                return std::nullopt;
            const char16_t c = text[pos].unicode();
            if (c == u'"')
                break;
            if (c < 0x20)
                return std::nullopt;
            if (c == u'\\') {
                if (pos + 1 >= size)
                    return std::nullopt;
                const char16_t escaped = text[pos + 1].unicode();
                switch (escaped) {
                case u'"': element.append(u'"'); break;
                case u'\\': element.append(u'\\'); break;
                case u'/': element.append(u'/'); break;
                case u'b': element.append(u'\b'); break;
                case u'f': element.append(u'\f'); break;
                case u'n': element.append(u'\n'); break;
                case u'r': element.append(u'\r'); break;
                case u't': element.append(u'\t'); break;
                default: return std::nullopt; // \u and anything odd: the full parser
                }
                pos += 2;
                continue;
            }
            element.append(QChar(c));
            ++pos;
        }
        ++pos; // closing quote
        list.append(element);
        skipSpace();
        if (pos < size && text[pos] == u',') {
            ++pos;
            continue;
        }
        if (pos < size && text[pos] == u']') {
            ++pos;
            skipSpace();
            return pos == size ? std::optional<QStringList>(list) : std::nullopt;
        }
        return std::nullopt;
    }
}

} // namespace

QStringList decodeTextList(QStringView text)
{
    if (text == u"[]")
        return {};
    if (auto simple = decodeSimpleTextList(text))
        return *std::move(simple);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    const QJsonArray array = document.array();
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isString())
            return {};
        list.append(element.toString());
    }
    return list;
}

} // namespace pellory::data
