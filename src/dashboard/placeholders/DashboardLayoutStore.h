#pragma once

// PLACEHOLDER for the layouts subsystem: the store of saved layouts and the
// active layout id, kept in the app's settings under the two keys the
// dashboard shares with the builder. The layouts subsystem replaces it.

#include "dashboard/placeholders/DashboardLayout.h"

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

    // Reads the saved layouts and the active id from `settings`, which must outlive the store.
    explicit DashboardLayoutStore(Settings& settings, QList<DashboardLayout> presets = DashboardLayout::presets(),
                                  QObject* parent = nullptr);
    // The app's store, on the app's settings.
    static DashboardLayoutStore& shared();

    [[nodiscard]] const QList<DashboardLayout>& presets() const { return m_presets; }
    [[nodiscard]] const QList<DashboardLayout>& layouts() const { return m_layouts; }
    [[nodiscard]] const std::optional<QString>& activeLayoutId() const { return m_activeLayoutId; }
    // Memory only; callers write activeKey themselves.
    void setActiveLayoutId(const std::optional<QString>& id);
    // Writes `id` under activeKey.
    void writeActiveId(const QString& id);

    // The preset, else the saved layout, whose id is the active id.
    [[nodiscard]] std::optional<DashboardLayout> activeLayout() const;
    // A copy of `templateLayout` under `name` with new ids, appended, saved and made active.
    DashboardLayout addLayout(const DashboardLayout& templateLayout, const QString& name);
    // Replaces the saved layout with the same id, else appends; layouts with
    // isDefault are never stored. Saves the list.
    void saveLayout(const DashboardLayout& layout);

signals:
    void layoutsChanged();
    void activeLayoutIdChanged();

private:
    void persist();

    Settings& m_settings;
    QList<DashboardLayout> m_presets;
    QList<DashboardLayout> m_layouts;
    std::optional<QString> m_activeLayoutId;
};

} // namespace pellory::dashboard
