#pragma once

// PLACEHOLDER for the layouts subsystem: a minimal builder that edits its own
// copy of one layout (rename, add from the palette, select, remove, clear) and
// stores it through the layout store. The layouts subsystem replaces it.

#include "dashboard/placeholders/DashboardLayout.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class AnalyticsService;
}

namespace pellory::dashboard {

class DashboardLayoutStore;

class DashboardBuilderViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard screen")
    Q_PROPERTY(QString layoutName READ layoutName WRITE setLayoutName NOTIFY editingLayoutChanged)
    Q_PROPERTY(QVariantList items READ itemsForQml NOTIFY editingLayoutChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY editingLayoutChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY hasUnsavedChangesChanged)
    Q_PROPERTY(bool isEditingName READ isEditingName WRITE setEditingName NOTIFY isEditingNameChanged)
    Q_PROPERTY(bool showPalette READ showPalette WRITE setShowPalette NOTIFY showPaletteChanged)
    Q_PROPERTY(QString selectedItemId READ selectedItemIdText NOTIFY selectedItemIdChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedItemIdChanged)
    Q_PROPERTY(QStringList paletteIds READ paletteIds CONSTANT)

public:
    // Edits a copy of `layout`; `store` (and `analytics`, when given) must outlive the builder.
    DashboardBuilderViewModel(const DashboardLayout& layout, DashboardLayoutStore& store,
                              AnalyticsService* analytics = nullptr, QObject* parent = nullptr);

    [[nodiscard]] const DashboardLayout& editingLayout() const { return m_editingLayout; }
    [[nodiscard]] QString layoutName() const { return m_editingLayout.name; }
    // Renaming is not an unsaved change.
    void setLayoutName(const QString& name);
    [[nodiscard]] int itemCount() const { return int(m_editingLayout.items.size()); }
    [[nodiscard]] QVariantList itemsForQml() const;
    [[nodiscard]] bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    [[nodiscard]] bool isEditingName() const { return m_isEditingName; }
    void setEditingName(bool editing);
    [[nodiscard]] bool showPalette() const { return m_showPalette; }
    void setShowPalette(bool show);
    [[nodiscard]] const std::optional<QString>& selectedItemId() const { return m_selectedItemId; }
    [[nodiscard]] QString selectedItemIdText() const { return m_selectedItemId.value_or(QString()); }
    [[nodiscard]] bool hasSelection() const { return m_selectedItemId.has_value(); }
    // The identifiers the stub palette offers.
    [[nodiscard]] QStringList paletteIds() const;
    // The selected item, when it is among the edited items.
    [[nodiscard]] std::optional<DashboardLayoutItem> selectedItem() const;

    Q_INVOKABLE void selectItem(const QString& id);
    Q_INVOKABLE void addComponent(const QString& componentId);
    Q_INVOKABLE void removeItem(const QString& id);
    Q_INVOKABLE void clearAll();
    // Stores the edited layout, makes it active (memory and settings), clears
    // the unsaved flag and sends "dashboard_layout_activated" with its card count.
    Q_INVOKABLE void activateLayout();

signals:
    void editingLayoutChanged();
    void hasUnsavedChangesChanged();
    void isEditingNameChanged();
    void showPaletteChanged();
    void selectedItemIdChanged();

private:
    void setUnsaved(bool unsaved);

    DashboardLayoutStore& m_store;
    AnalyticsService* m_analytics;
    DashboardLayout m_editingLayout;
    bool m_hasUnsavedChanges = false;
    bool m_isEditingName = false;
    bool m_showPalette = true;
    std::optional<QString> m_selectedItemId;
};

} // namespace pellory::dashboard
