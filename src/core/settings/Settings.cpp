#include "core/settings/Settings.h"

#include "core/AppInfo.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace pellory {

namespace {

QString g_appFilePath;
std::unique_ptr<Settings> g_app;

// JSON text of one value; QJsonDocument only writes arrays and objects, so the
// value goes into a one-element array whose brackets are cut off again.
QString encode(const QJsonValue& value)
{
    const auto text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

std::optional<QJsonValue> decode(const QString& text)
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson('[' + text.toUtf8() + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

template<typename T>
std::optional<T> fromJson(const QJsonValue& json)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (json.isBool())
            return json.toBool();
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint64>) {
        if (!json.isDouble())
            return std::nullopt;
        const double number = json.toDouble();
        if (std::trunc(number) != number)
            return std::nullopt;
        const auto integer = json.toInteger();
        if (integer < std::numeric_limits<T>::min() || integer > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(integer);
    } else if constexpr (std::is_same_v<T, double>) {
        if (json.isDouble())
            return json.toDouble();
    } else if constexpr (std::is_same_v<T, QString>) {
        if (json.isString())
            return json.toString();
    } else if constexpr (std::is_same_v<T, QStringList>) {
        if (!json.isArray())
            return std::nullopt;
        QStringList list;
        for (const auto& item : json.toArray()) {
            if (!item.isString())
                return std::nullopt;
            list.append(item.toString());
        }
        return list;
    } else if constexpr (std::is_same_v<T, QJsonArray>) {
        if (json.isArray())
            return json.toArray();
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        if (json.isObject())
            return json.toObject();
    } else if constexpr (std::is_same_v<T, QJsonValue>) {
        return json;
    }
    return std::nullopt;
}

template<typename T>
QJsonValue toJson(const T& value)
{
    if constexpr (std::is_same_v<T, QStringList>)
        return QJsonArray::fromStringList(value);
    else
        return QJsonValue(value);
}

QString defaultAppFilePath()
{
    const auto name = appinfo::applicationName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + name + '/' + name
        + QStringLiteral(".ini");
}

} // namespace

Settings::Settings(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

Settings::~Settings() = default;

Settings& Settings::app()
{
    const auto path = appFilePath();
    if (!g_app || g_app->filePath() != path)
        g_app = std::make_unique<Settings>(path);
    return *g_app;
}

void Settings::setAppFilePath(const QString& filePath)
{
    g_appFilePath = filePath;
}

QString Settings::appFilePath()
{
    if (!g_appFilePath.isEmpty())
        return g_appFilePath;
    const auto fromEnvironment = qEnvironmentVariable("PELLORY_SETTINGS_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return defaultAppFilePath();
}

QString Settings::filePath() const
{
    return m_settings->fileName();
}

template<SettingsValue T>
std::optional<T> Settings::find(const QString& key) const
{
    const auto raw = m_settings->value(key);
    if (!raw.isValid())
        return std::nullopt;
    if (raw.typeId() != QMetaType::QString) {
        // Written by other means: a bare comma list comes back as a string list,
        // QSettings' own @Variant notation as its type.
        return fromJson<T>(QJsonValue::fromVariant(raw));
    }
    const auto text = raw.toString();
    if (const auto json = decode(text))
        return fromJson<T>(*json);
    // Not JSON: a plain string (as stored for strings that are not JSON themselves).
    if constexpr (std::is_same_v<T, QString>)
        return text;
    return std::nullopt;
}

template<SettingsValue T>
void Settings::setValue(const QString& key, const T& value)
{
    if constexpr (std::is_same_v<T, QString>) {
        // Kept readable when it cannot be mistaken for JSON; "42" or "true" are quoted.
        m_settings->setValue(key, decode(value) ? encode(value) : value);
    } else {
        m_settings->setValue(key, encode(toJson(value)));
    }
}

std::optional<QString> Settings::storedText(const QString& key) const
{
    const auto raw = m_settings->value(key);
    if (!raw.isValid())
        return std::nullopt;
    if (raw.typeId() == QMetaType::QStringList)
        return raw.toStringList().join(QLatin1Char(','));
    return raw.toString();
}

void Settings::copyStoredValue(const QString& from, const QString& to)
{
    m_settings->setValue(to, m_settings->value(from));
}

bool Settings::sameStoredValue(const QString& a, const QString& b) const
{
    const auto first = m_settings->value(a);
    return first.isValid() && first == m_settings->value(b);
}

bool Settings::contains(const QString& key) const
{
    return m_settings->contains(key);
}

void Settings::remove(const QString& key)
{
    m_settings->remove(key);
}

void Settings::sync()
{
    m_settings->sync();
}

template std::optional<bool> Settings::find<bool>(const QString&) const;
template std::optional<int> Settings::find<int>(const QString&) const;
template std::optional<qint64> Settings::find<qint64>(const QString&) const;
template std::optional<double> Settings::find<double>(const QString&) const;
template std::optional<QString> Settings::find<QString>(const QString&) const;
template std::optional<QStringList> Settings::find<QStringList>(const QString&) const;
template std::optional<QJsonValue> Settings::find<QJsonValue>(const QString&) const;
template std::optional<QJsonArray> Settings::find<QJsonArray>(const QString&) const;
template std::optional<QJsonObject> Settings::find<QJsonObject>(const QString&) const;

template void Settings::setValue<bool>(const QString&, const bool&);
template void Settings::setValue<int>(const QString&, const int&);
template void Settings::setValue<qint64>(const QString&, const qint64&);
template void Settings::setValue<double>(const QString&, const double&);
template void Settings::setValue<QString>(const QString&, const QString&);
template void Settings::setValue<QStringList>(const QString&, const QStringList&);
template void Settings::setValue<QJsonValue>(const QString&, const QJsonValue&);
template void Settings::setValue<QJsonArray>(const QString&, const QJsonArray&);
template void Settings::setValue<QJsonObject>(const QString&, const QJsonObject&);

} // namespace pellory
