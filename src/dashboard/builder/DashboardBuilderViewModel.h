#pragma once

// The builder's state while one layout is edited, and every change to it:
// palette adds and filters, whole rows, drops and moves on the canvas, a
// card's span, connection and settings, presets and saved layouts loaded
// into the editor, and saving the result as the active layout. The canvas,
// palette and sheets only draw what this decides. Main thread only.

#include "dashboard/layouts/DashboardLayout.h"
#include "state/ComponentRegistry.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class AnalyticsService;
}

namespace pellory::dashboard {

class DashboardLayoutStore;

// A whole row of one size, in the order of the sizes.
enum class AddRowType { badges, stats, cards, widgets };

class DashboardBuilderViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard screen")
    Q_PROPERTY(QString layoutName READ layoutName WRITE setLayoutName NOTIFY editingLayoutChanged)
    Q_PROPERTY(QVariantList items READ itemsForQml NOTIFY editingLayoutChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY editingLayoutChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges WRITE setHasUnsavedChanges NOTIFY hasUnsavedChangesChanged)
    Q_PROPERTY(bool isEditingName READ isEditingName WRITE setEditingName NOTIFY isEditingNameChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // Empty: all categories / all sizes.
    Q_PROPERTY(QString selectedCategory READ selectedCategoryText NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString selectedSize READ selectedSizeText NOTIFY selectedSizeChanged)
    Q_PROPERTY(bool showPalette READ showPalette WRITE setShowPalette NOTIFY showPaletteChanged)
    Q_PROPERTY(QString selectedItemId READ selectedItemIdText NOTIFY selectedItemIdChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedItemIdChanged)
    // -1: no drop target.
    Q_PROPERTY(int dropTargetIndex READ dropTargetIndexValue WRITE setDropTargetIndexValue NOTIFY dropTargetIndexChanged)
    // The palette.
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY paletteChanged)
    Q_PROPERTY(QVariantList paletteSections READ paletteSections NOTIFY paletteChanged)
    Q_PROPERTY(QVariantList sizeChips READ sizeChips NOTIFY selectedSizeChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY categoryChipsChanged)
    // The empty canvas, the row shortcuts and the preset picker.
    Q_PROPERTY(QVariantList presetChips READ presetChips CONSTANT)
    Q_PROPERTY(QVariantList rowTiles READ rowTiles CONSTANT)
    Q_PROPERTY(QVariantList presetCards READ presetCards NOTIFY categoryChipsChanged)
    // The saved-layouts sheet, from the store.
    Q_PROPERTY(QVariantList savedLayoutRows READ savedLayoutRows NOTIFY savedLayoutsChanged)

public:
    // Edits a copy of `layout`. `store`, `registry` and `analytics` (none:
    // nothing is sent) must outlive the builder.
    DashboardBuilderViewModel(const DashboardLayout& layout, DashboardLayoutStore& store, ComponentRegistry& registry,
                              AnalyticsService* analytics = nullptr, QObject* parent = nullptr);

    // ---- state ----
    [[nodiscard]] const DashboardLayout& editingLayout() const { return m_editingLayout; }
    [[nodiscard]] QString layoutName() const { return m_editingLayout.name; }
    // Renaming is not an unsaved change.
    void setLayoutName(const QString& name);
    [[nodiscard]] int itemCount() const { return int(m_editingLayout.items.size()); }
    [[nodiscard]] QVariantList itemsForQml() const;
    [[nodiscard]] bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    void setHasUnsavedChanges(bool unsaved);
    [[nodiscard]] bool isEditingName() const { return m_isEditingName; }
    void setEditingName(bool editing);
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] const std::optional<QString>& selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const std::optional<QString>& category);
    [[nodiscard]] QString selectedCategoryText() const { return m_selectedCategory.value_or(QString()); }
    [[nodiscard]] const std::optional<ComponentSize>& selectedSize() const { return m_selectedSize; }
    void setSelectedSize(const std::optional<ComponentSize>& size);
    [[nodiscard]] QString selectedSizeText() const;
    [[nodiscard]] bool showPalette() const { return m_showPalette; }
    void setShowPalette(bool show);
    [[nodiscard]] const std::optional<QString>& selectedItemId() const { return m_selectedItemId; }
    void setSelectedItemId(const std::optional<QString>& id);
    [[nodiscard]] QString selectedItemIdText() const { return m_selectedItemId.value_or(QString()); }
    [[nodiscard]] bool hasSelection() const { return m_selectedItemId.has_value(); }
    [[nodiscard]] const std::optional<int>& dropTargetIndex() const { return m_dropTargetIndex; }
    void setDropTargetIndex(const std::optional<int>& index);
    [[nodiscard]] int dropTargetIndexValue() const { return m_dropTargetIndex.value_or(-1); }
    void setDropTargetIndexValue(int index) { setDropTargetIndex(index < 0 ? std::nullopt : std::optional<int>(index)); }
    [[nodiscard]] DashboardLayoutStore& store() const { return m_store; }
    [[nodiscard]] ComponentRegistry& registry() const { return m_registry; }
    // The selected card, when it is among the edited cards.
    [[nodiscard]] std::optional<DashboardLayoutItem> selectedItem() const;

    // ---- catalogue ----
    [[nodiscard]] QList<ComponentMetadata> filteredComponents() const;
    [[nodiscard]] std::optional<ComponentMetadata> componentMetadata(const QString& componentId) const;
    [[nodiscard]] static QString categoryTitle(const QString& category);
    [[nodiscard]] static QString categoryIcon(const QString& category);
    // The symbol of a preset by its name.
    [[nodiscard]] static QString presetSymbol(const QString& name);

    // ---- edits ----
    void addComponent(const ComponentMetadata& metadata);
    void insertComponent(const ComponentMetadata& metadata, int index);
    void dropComponent(const ComponentMetadata& metadata, int index);
    void addRow(AddRowType type);
    void moveItem(const QString& id, int destination);
    void dropItem(const QString& id, int destination);
    void updateSpan(const QString& id, int span);
    void updateConnection(const QString& id, const std::optional<QString>& connectionId);
    void updateConfig(const QString& id, const QString& key, const std::optional<QString>& value);
    Q_INVOKABLE void removeItem(const QString& id);
    Q_INVOKABLE void clearAll();
    void loadLayout(const DashboardLayout& layout);
    // Saves the edited layout, makes it active and sends "dashboard_layout_activated".
    Q_INVOKABLE void activateLayout();

    // ---- what the views call ----
    // A drop of plain-text items at an insertion index: only the first text
    // counts; "palette:<component id>" inserts a card, "canvas:<card id>"
    // moves one, anything else changes nothing.
    Q_INVOKABLE void handleDrop(const QStringList& texts, int index);
    Q_INVOKABLE void addComponentById(const QString& componentId);
    Q_INVOKABLE void addRowOfType(int type);
    Q_INVOKABLE void selectItem(const QString& id);
    // A click on a card: selects it, or clears the selection when it was selected.
    Q_INVOKABLE void toggleSelection(const QString& id);
    // Empty text: all sizes or categories.
    Q_INVOKABLE void chooseSize(const QString& rawSize);
    Q_INVOKABLE void chooseCategory(const QString& category);
    Q_INVOKABLE void loadPreset(const QString& presetId);
    Q_INVOKABLE void loadSavedLayout(const QString& layoutId);
    Q_INVOKABLE void activateSavedLayout(const QString& layoutId);
    Q_INVOKABLE void duplicateSavedLayout(const QString& layoutId);
    Q_INVOKABLE void deleteSavedLayout(const QString& layoutId);

    [[nodiscard]] int filteredCount() const { return int(filteredComponents().size()); }
    [[nodiscard]] QVariantList paletteSections() const;
    [[nodiscard]] QVariantList sizeChips() const;
    [[nodiscard]] QVariantList categoryChips() const;
    [[nodiscard]] QVariantList presetChips() const;
    [[nodiscard]] QVariantList rowTiles() const;
    [[nodiscard]] QVariantList presetCards() const;
    [[nodiscard]] QVariantList savedLayoutRows() const;

signals:
    void editingLayoutChanged();
    void hasUnsavedChangesChanged();
    void isEditingNameChanged();
    void searchTextChanged();
    void selectedCategoryChanged();
    void selectedSizeChanged();
    void showPaletteChanged();
    void selectedItemIdChanged();
    void dropTargetIndexChanged();
    void paletteChanged();
    void categoryChipsChanged();
    void savedLayoutsChanged();

private:
    [[nodiscard]] DashboardLayoutItem newCard(const ComponentMetadata& metadata) const;
    [[nodiscard]] qsizetype indexOf(const QString& id) const;
    void replaceItems(QList<DashboardLayoutItem> items);
    void markUnsaved() { setHasUnsavedChanges(true); }
    void sendCardAdded(const ComponentMetadata& metadata);
    void send(const QString& name, const QHash<QString, QString>& parameters);
    [[nodiscard]] std::optional<DashboardLayout> savedLayout(const QString& id) const;

    // The catalogue's texts in lower case, in catalogue order, made once per
    // catalogue so that a keystroke in the palette compares without copying.
    struct SearchTexts {
        QString displayName;
        QString description;
        QString category;
    };
    [[nodiscard]] const QList<SearchTexts>& searchTexts() const;

    DashboardLayoutStore& m_store;
    ComponentRegistry& m_registry;
    mutable QList<SearchTexts> m_searchTexts;
    mutable bool m_searchTextsValid = false;
    AnalyticsService* m_analytics;
    DashboardLayout m_editingLayout;
    bool m_hasUnsavedChanges = false;
    bool m_isEditingName = false;
    QString m_searchText;
    std::optional<QString> m_selectedCategory;
    std::optional<ComponentSize> m_selectedSize;
    bool m_showPalette = true;
    std::optional<QString> m_selectedItemId;
    std::optional<int> m_dropTargetIndex;
};

} // namespace pellory::dashboard
