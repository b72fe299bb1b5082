#include "dashboard/placeholders/DashboardLayoutStore.h"

#include "core/settings/Settings.h"

#include <QJsonArray>

namespace pellory::dashboard {

DashboardLayoutStore::DashboardLayoutStore(Settings& settings, QList<DashboardLayout> presets, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_presets(std::move(presets))
{
    for (const QJsonValue& value : settings.value<QJsonArray>(layoutsKey, {}))
        m_layouts.append(DashboardLayout::fromJson(value.toObject()));
    m_activeLayoutId = settings.find<QString>(activeKey);
}

DashboardLayoutStore& DashboardLayoutStore::shared()
{
    static auto* store = new DashboardLayoutStore(Settings::app());
    return *store;
}

void DashboardLayoutStore::setActiveLayoutId(const std::optional<QString>& id)
{
    if (m_activeLayoutId == id)
        return;
    m_activeLayoutId = id;
    emit activeLayoutIdChanged();
}

void DashboardLayoutStore::writeActiveId(const QString& id)
{
    m_settings.setValue(activeKey, id);
    m_settings.sync();
}

std::optional<DashboardLayout> DashboardLayoutStore::activeLayout() const
{
    if (!m_activeLayoutId)
        return std::nullopt;
    for (const DashboardLayout& preset : m_presets)
        if (preset.id == *m_activeLayoutId)
            return preset;
    for (const DashboardLayout& layout : m_layouts)
        if (layout.id == *m_activeLayoutId)
            return layout;
    return std::nullopt;
}

DashboardLayout DashboardLayoutStore::addLayout(const DashboardLayout& templateLayout, const QString& name)
{
    DashboardLayout layout;
    layout.id = newLayoutId();
    layout.name = name;
    layout.items = templateLayout.items;
    for (DashboardLayoutItem& item : layout.items)
        item.id = newLayoutId();
    layout.isDefault = false;
    layout.createdAt = QDateTime::currentDateTimeUtc();
    m_layouts.append(layout);
    persist();
    emit layoutsChanged();
    setActiveLayoutId(layout.id);
    writeActiveId(layout.id);
    return layout;
}

void DashboardLayoutStore::saveLayout(const DashboardLayout& layout)
{
    if (layout.isDefault)
        return;
    auto it = std::find_if(m_layouts.begin(), m_layouts.end(), [&](const DashboardLayout& saved) { return saved.id == layout.id; });
    if (it != m_layouts.end())
        *it = layout;
    else
        m_layouts.append(layout);
    persist();
    emit layoutsChanged();
}

void DashboardLayoutStore::persist()
{
    QJsonArray list;
    for (const DashboardLayout& layout : m_layouts)
        list.append(layout.toJson());
    m_settings.setValue(layoutsKey, list);
    m_settings.sync();
}

} // namespace pellory::dashboard
