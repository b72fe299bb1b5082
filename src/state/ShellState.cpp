#include "state/ShellState.h"

#include "state/SidebarConfigStore.h"

namespace pellory {

ShellState::ShellState(SidebarConfigStore* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
}

ShellState::~ShellState() = default;

void ShellState::setSelectedSection(AppSection section)
{
    if (section != m_selectedSection) {
        m_selectedSection = section;
        emit selectedSectionChanged();
    }
    if (section != AppSection::browser)
        setSelectedCustomItemID(std::nullopt);
    if (onSectionSelected)
        onSectionSelected(section);
}

void ShellState::setSelectedCustomItemID(const std::optional<QString>& id)
{
    if (id == m_selectedCustomItemID)
        return;
    m_selectedCustomItemID = id;
    emit selectedCustomItemIDChanged();
}

std::optional<CustomMenuItem> ShellState::selectedCustomItem()
{
    if (!m_selectedCustomItemID)
        return std::nullopt;
    const SidebarConfig config = sidebarConfig();
    for (const auto& item : config.customItems)
        if (item.id == *m_selectedCustomItemID)
            return item;
    return std::nullopt;
}

SidebarConfig ShellState::sidebarConfig()
{
    if (!m_sidebarConfigCache)
        m_sidebarConfigCache = m_store ? m_store->load() : SidebarConfig::defaultConfig();
    return *m_sidebarConfigCache;
}

void ShellState::setSidebarConfig(const SidebarConfig& config)
{
    if (!m_sidebarConfigCache && m_store)
        (void)sidebarConfig(); // lets the store see (and keep) unreadable bytes before they are replaced
    m_sidebarConfigCache = config;
    emit sidebarConfigChanged();
    if (m_store)
        m_store->save(config);
}

void ShellState::setEngineConnected(bool connected)
{
    if (connected == m_engineConnected)
        return;
    m_engineConnected = connected;
    emit isEngineConnectedChanged();
}

void ShellState::setPendingApprovalCount(int count)
{
    if (count == m_pendingApprovalCount)
        return;
    m_pendingApprovalCount = count;
    emit pendingApprovalCountChanged();
}

} // namespace pellory
