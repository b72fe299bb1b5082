#pragma once

#include <QString>

#include <optional>

namespace pellory {

class Settings;

// Keeps a stored value that could not be read from being lost to the first
// write of a fresh one: before that write it is copied, as stored, to a side
// key. An earlier, different copy is never overwritten; a later copy goes to
// the side key followed by "-" and the time in milliseconds since the epoch.
//
//   UnreadableValueKeeper keeper(settings, "sidebarConfig", "sidebarConfigUnreadable");
//   if (!decoded) keeper.markUnreadable();
//   ...
//   keeper.keepBeforeOverwrite();
//   settings.setValue("sidebarConfig", fresh);
class UnreadableValueKeeper {
public:
    // `settings` is borrowed and must outlive the keeper.
    UnreadableValueKeeper(Settings& settings, QString key, QString sideKey);

    // The value now stored under the key did not read.
    void markUnreadable() { m_pending = true; }
    // Copies a value marked unreadable aside, once; call before every write of
    // the key. Gives the side key it copied to now, else nothing.
    std::optional<QString> keepBeforeOverwrite();

    // The side key the value went to, once it was kept.
    [[nodiscard]] std::optional<QString> sideKeyUsed() const { return m_sideKeyUsed; }

private:
    Settings& m_settings;
    QString m_key;
    QString m_sideKey;
    bool m_pending = false;
    std::optional<QString> m_sideKeyUsed;
};

} // namespace pellory
