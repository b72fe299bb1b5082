#include "dashboard/placeholders/DashboardBuilderViewModel.h"

#include "dashboard/ComponentFactory.h"
#include "dashboard/LayoutItemsForQml.h"
#include "dashboard/placeholders/DashboardLayoutStore.h"
#include "state/AnalyticsService.h"

namespace pellory::dashboard {

DashboardBuilderViewModel::DashboardBuilderViewModel(const DashboardLayout& layout, DashboardLayoutStore& store,
                                                     AnalyticsService* analytics, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_analytics(analytics)
    , m_editingLayout(layout)
{
}

void DashboardBuilderViewModel::setLayoutName(const QString& name)
{
    if (m_editingLayout.name == name)
        return;
    m_editingLayout.name = name;
    emit editingLayoutChanged();
}

QVariantList DashboardBuilderViewModel::itemsForQml() const
{
    return layoutItemsForQml(m_editingLayout.items);
}

void DashboardBuilderViewModel::setEditingName(bool editing)
{
    if (m_isEditingName == editing)
        return;
    m_isEditingName = editing;
    emit isEditingNameChanged();
}

void DashboardBuilderViewModel::setShowPalette(bool show)
{
    if (m_showPalette == show)
        return;
    m_showPalette = show;
    emit showPaletteChanged();
}

QStringList DashboardBuilderViewModel::paletteIds() const
{
    QStringList ids;
    for (const ComponentRow& row : componentRows())
        if (row.inCatalogue)
            ids.append(QString::fromLatin1(row.id));
    return ids;
}

std::optional<DashboardLayoutItem> DashboardBuilderViewModel::selectedItem() const
{
    if (!m_selectedItemId)
        return std::nullopt;
    for (const DashboardLayoutItem& item : m_editingLayout.items)
        if (item.id == *m_selectedItemId)
            return item;
    return std::nullopt;
}

void DashboardBuilderViewModel::selectItem(const QString& id)
{
    std::optional<QString> next = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (m_selectedItemId == next)
        return;
    m_selectedItemId = next;
    emit selectedItemIdChanged();
}

void DashboardBuilderViewModel::addComponent(const QString& componentId)
{
    DashboardLayoutItem item;
    item.id = newLayoutId();
    item.componentId = componentId;
    item.span = 4;
    m_editingLayout.items.append(item);
    emit editingLayoutChanged();
    setUnsaved(true);
}

void DashboardBuilderViewModel::removeItem(const QString& id)
{
    const auto removed = m_editingLayout.items.removeIf([&](const DashboardLayoutItem& item) { return item.id == id; });
    if (removed == 0)
        return;
    if (m_selectedItemId == id) {
        m_selectedItemId.reset();
        emit selectedItemIdChanged();
    }
    emit editingLayoutChanged();
    setUnsaved(true);
}

void DashboardBuilderViewModel::clearAll()
{
    m_editingLayout.items.clear();
    if (m_selectedItemId) {
        m_selectedItemId.reset();
        emit selectedItemIdChanged();
    }
    emit editingLayoutChanged();
    setUnsaved(true);
}

void DashboardBuilderViewModel::activateLayout()
{
    m_store.saveLayout(m_editingLayout);
    m_store.setActiveLayoutId(m_editingLayout.id);
    m_store.writeActiveId(m_editingLayout.id);
    setUnsaved(false);
    if (m_analytics) // sends only while the user allows analytics
        m_analytics->send(QStringLiteral("dashboard_layout_activated"),
                          {{QStringLiteral("cardCount"), QString::number(m_editingLayout.items.size())}});
}

void DashboardBuilderViewModel::setUnsaved(bool unsaved)
{
    if (m_hasUnsavedChanges == unsaved)
        return;
    m_hasUnsavedChanges = unsaved;
    emit hasUnsavedChangesChanged();
}

} // namespace pellory::dashboard
