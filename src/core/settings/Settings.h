#pragma once

// Typed key/value settings in an INI file. The INI format keeps only text, so
// each value is stored as JSON text ("false", "42", "[1,2]", "\"42\"") and
// read back with its type; a string that is not valid JSON is stored as it is.
// A value that is missing, cannot be decoded or has another type reads as the
// caller's default; reading never rewrites the file.
//
//   auto& settings = Settings::app();
//   settings.setValue("showDock", false);
//   bool show = settings.value("showDock", true);
//   Settings suite(sharedFolder + "/widgets.ini");  // a second, named file

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>

class QSettings;

namespace pellory {

// Types a setting can hold.
template<typename T>
concept SettingsValue = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, qint64>
    || std::same_as<T, double> || std::same_as<T, QString> || std::same_as<T, QStringList>
    || std::same_as<T, QJsonValue> || std::same_as<T, QJsonArray> || std::same_as<T, QJsonObject>;

class Settings {
public:
    // Opens (or later creates) the INI file at `filePath`.
    explicit Settings(const QString& filePath);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The app's own settings, at appFilePath().
    static Settings& app();
    // Where app() lives: the path set here, else $PELLORY_SETTINGS_FILE, else
    // Pellory/Pellory.ini in the user's config folder. Setting it (empty: back
    // to the default) makes app() reopen on the new file.
    static void setAppFilePath(const QString& filePath);
    [[nodiscard]] static QString appFilePath();

    [[nodiscard]] QString filePath() const;

    // The stored value, or `defaultValue` when missing, undecodable or of another type.
    template<SettingsValue T>
    [[nodiscard]] T value(const QString& key, const T& defaultValue) const
    {
        return find<T>(key).value_or(defaultValue);
    }
    [[nodiscard]] QString value(const QString& key, const char* defaultValue) const
    {
        return value<QString>(key, QString::fromUtf8(defaultValue));
    }
    // The stored value, or nothing when missing, undecodable or of another type.
    template<SettingsValue T>
    [[nodiscard]] std::optional<T> find(const QString& key) const;

    template<SettingsValue T>
    void setValue(const QString& key, const T& value);
    void setValue(const QString& key, const char* value) { setValue<QString>(key, QString::fromUtf8(value)); }

    // The text as it stands in the file, undecoded (for keeping a value that
    // did not decode); nothing when the key is missing.
    [[nodiscard]] std::optional<QString> storedText(const QString& key) const;

    // Copies the value stored under `from` to `to` exactly as it is stored.
    void copyStoredValue(const QString& from, const QString& to);
    // Whether both keys exist and hold the same stored value.
    [[nodiscard]] bool sameStoredValue(const QString& a, const QString& b) const;

    [[nodiscard]] bool contains(const QString& key) const;
    void remove(const QString& key);
    // Writes pending changes to the file now (they are written on destruction anyway).
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace pellory
