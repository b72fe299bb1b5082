#pragma once

#include "core/settings/UnreadableValueKeeper.h"
#include "state/SidebarConfig.h"

#include <QString>

#include <memory>
#include <optional>


namespace pellory {

class Settings;

// Reads and writes the sidebar arrangement under "sidebarConfig" in the app's
// settings. Stored bytes that cannot be read give the default arrangement; they
// are copied under a backup key before the first write replaces them, so an
// arrangement a newer or broken build wrote is never lost without a trace.
class SidebarConfigStore {
public:
    static constexpr const char* kKey = "sidebarConfig";
    static constexpr const char* kBackupKey = "sidebarConfigUnreadable";

    // `settings` is borrowed and must outlive the store.
    explicit SidebarConfigStore(Settings& settings);

    // Decoded stored arrangement completed with missing sections, else the default.
    [[nodiscard]] SidebarConfig load();
    // Writes the whole arrangement as JSON, keeping unreadable bytes first.
    void save(const SidebarConfig& config);

    // The key the unreadable bytes went to, once they were kept.
    [[nodiscard]] std::optional<QString> backupKeyUsed() const { return m_keeper.sideKeyUsed(); }

private:
    Settings& m_settings;
    UnreadableValueKeeper m_keeper;
};

} // namespace pellory
