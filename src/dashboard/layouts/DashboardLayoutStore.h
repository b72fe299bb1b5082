#pragma once

// The saved dashboard layouts and the active layout id, kept in the app's
// settings under "tollan.dashboard.layouts" (the JSON array) and
// "tollan.dashboard.activeLayout". One shared store; main thread only.

#include "dashboard/layouts/DashboardLayout.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class Settings;
}

namespace pellory::dashboard {

class DashboardLayoutStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DashboardLayoutStore is shared")

public:
    static inline const QString layoutsKey = QStringLiteral("tollan.dashboard.layouts");
    static inline const QString activeKey = QStringLiteral("tollan.dashboard.activeLayout");
    // Where stored layouts that cannot be read are kept before they are overwritten.
    static inline const QString unreadableKey = QStringLiteral("tollan.dashboard.layouts.unreadable");

    // Loads from `settings` (which must outlive the store), drops saved copies
    // of presets and makes sure an existing layout is active.
    explicit DashboardLayoutStore(Settings& settings, QList<DashboardLayout> presets = DashboardLayout::presets(),
                                  QObject* parent = nullptr);
    // The app's store, on the app's settings.
    static DashboardLayoutStore& shared();

    [[nodiscard]] const QList<DashboardLayout>& presets() const { return m_presets; }
    [[nodiscard]] const QList<DashboardLayout>& layouts() const { return m_layouts; }
    // Memory only.
    void setLayouts(const QList<DashboardLayout>& layouts);
    [[nodiscard]] const std::optional<QString>& activeLayoutId() const { return m_activeLayoutId; }
    // Memory only; setActive also writes the id.
    void setActiveLayoutId(const std::optional<QString>& id);

    // The preset, else the first saved layout, whose id is the active id.
    [[nodiscard]] std::optional<DashboardLayout> activeLayout() const;
    void setActive(const QString& id);
    // Replaces the first saved layout with the same id, else appends; default layouts are never stored.
    void saveLayout(const DashboardLayout& layout);
    // Removes every saved layout with the id; the next one (or the first preset) becomes active.
    void deleteLayout(const DashboardLayout& layout);
    // Appends "<name> Copy" with new ids; the copy is not activated.
    void duplicateLayout(const DashboardLayout& layout);
    // Appends a copy of `source`'s cards named `name`, saves it and makes it active.
    DashboardLayout addLayout(const DashboardLayout& source, const QString& name);
    // Writes the saved layouts.
    void persist();

signals:
    void layoutsChanged();
    void activeLayoutIdChanged();

private:
    void loadLayouts();
    void removePresetCopies();
    void keepUnreadableCopy();

    Settings& m_settings;
    QList<DashboardLayout> m_presets;
    QList<DashboardLayout> m_layouts;
    std::optional<QString> m_activeLayoutId;
    // The stored text that did not decode, until it is set aside at the first write.
    std::optional<QString> m_unreadable;
};

} // namespace pellory::dashboard
