#include "dashboard/layouts/DashboardLayoutStore.h"

#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"

#include <QLoggingCategory>
#include <QSet>

namespace pellory::dashboard {

namespace {
Q_LOGGING_CATEGORY(lcLayouts, "pellory.dashboard.layouts")

QList<DashboardLayoutItem> copiedItems(const QList<DashboardLayoutItem>& items)
{
    QList<DashboardLayoutItem> copies;
    copies.reserve(items.size());
    for (const DashboardLayoutItem& item : items)
        copies.append(item.copyWithNewId());
    return copies;
}

DashboardLayout newLayout(const QString& name, const QList<DashboardLayoutItem>& items)
{
    DashboardLayout layout;
    layout.id = newLayoutId();
    layout.name = name;
    layout.items = copiedItems(items);
    layout.isDefault = false;
    layout.createdAt = time::now();
    return layout;
}
} // namespace

DashboardLayoutStore::DashboardLayoutStore(Settings& settings, QList<DashboardLayout> presets, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_presets(std::move(presets))
{
    loadLayouts();
    removePresetCopies();
    if (!m_activeLayoutId || !activeLayout())
        setActive(m_presets.isEmpty() ? DashboardLayout::presets().first().id : m_presets.first().id);
}

DashboardLayoutStore& DashboardLayoutStore::shared()
{
    static auto* store = new DashboardLayoutStore(Settings::app());
    return *store;
}

void DashboardLayoutStore::loadLayouts()
{
    const std::optional<QString> stored = m_settings.storedText(layoutsKey);
    if (!stored)
        return;
    try {
        m_layouts = decodeLayouts(stored->toUtf8());
    } catch (const json::DecodeError& error) {
        // Treated as nothing stored; the text is set aside before the first write.
        qCWarning(lcLayouts).noquote() << "Stored dashboard layouts cannot be read:" << error.text();
        m_unreadable = *stored;
        return;
    }
    m_activeLayoutId = m_settings.find<QString>(activeKey);
}

void DashboardLayoutStore::removePresetCopies()
{
    QSet<QString> presetIds;
    for (const DashboardLayout& preset : m_presets)
        presetIds.insert(preset.id);
    const auto removed = m_layouts.removeIf([&](const DashboardLayout& layout) { return presetIds.contains(layout.id); });
    if (removed == 0)
        return;
    persist();
}

void DashboardLayoutStore::setLayouts(const QList<DashboardLayout>& layouts)
{
    if (m_layouts == layouts)
        return;
    m_layouts = layouts;
    emit layoutsChanged();
}

void DashboardLayoutStore::setActiveLayoutId(const std::optional<QString>& id)
{
    if (m_activeLayoutId == id)
        return;
    m_activeLayoutId = id;
    emit activeLayoutIdChanged();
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

void DashboardLayoutStore::setActive(const QString& id)
{
    setActiveLayoutId(id);
    m_settings.setValue(activeKey, id);
    m_settings.sync();
}

void DashboardLayoutStore::saveLayout(const DashboardLayout& layout)
{
    if (layout.isDefault)
        return;
    QList<DashboardLayout> next = m_layouts;
    auto it = std::find_if(next.begin(), next.end(), [&](const DashboardLayout& saved) { return saved.id == layout.id; });
    if (it != next.end())
        *it = layout;
    else
        next.append(layout);
    setLayouts(next);
    persist();
}

void DashboardLayoutStore::deleteLayout(const DashboardLayout& layout)
{
    if (layout.isDefault)
        return;
    QList<DashboardLayout> next = m_layouts;
    next.removeIf([&](const DashboardLayout& saved) { return saved.id == layout.id; });
    setLayouts(next);
    if (m_activeLayoutId == layout.id) {
        // Stored as well, so the next start opens the same layout.
        setActive(m_layouts.isEmpty() ? m_presets.first().id : m_layouts.first().id);
    }
    persist();
}

void DashboardLayoutStore::duplicateLayout(const DashboardLayout& layout)
{
    QList<DashboardLayout> next = m_layouts;
    next.append(newLayout(layout.name + QStringLiteral(" Copy"), layout.items));
    setLayouts(next);
    persist();
}

DashboardLayout DashboardLayoutStore::addLayout(const DashboardLayout& source, const QString& name)
{
    const DashboardLayout created = newLayout(name, source.items);
    QList<DashboardLayout> next = m_layouts;
    next.append(created);
    setLayouts(next);
    persist();
    setActive(created.id);
    return created;
}

void DashboardLayoutStore::keepUnreadableCopy()
{
    if (!m_unreadable)
        return;
    QString key = unreadableKey;
    if (m_settings.contains(key)) {
        // An earlier copy is never overwritten.
        const QString stamp = time::now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        key = unreadableKey + QLatin1Char('.') + stamp;
        for (int n = 2; m_settings.contains(key); ++n)
            key = unreadableKey + QLatin1Char('.') + stamp + QLatin1Char('-') + QString::number(n);
    }
    m_settings.setValue(key, *m_unreadable);
    qCWarning(lcLayouts).noquote() << "Unreadable dashboard layouts kept under" << key;
    m_unreadable.reset();
}

void DashboardLayoutStore::persist()
{
    // A moment without a number form cannot be encoded: nothing is written.
    for (const DashboardLayout& layout : m_layouts)
        if (!layout.createdAt.isValid())
            return;
    keepUnreadableCopy();
    m_settings.setValue(layoutsKey, encodeLayouts(m_layouts));
    m_settings.sync();
}

} // namespace pellory::dashboard
