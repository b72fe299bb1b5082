#pragma once

#include "state/AppSection.h"
#include "state/SidebarConfig.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pellory {

class SidebarConfigStore;

// The part of the application state the window frame reads and writes: the
// selected section and custom item, the sidebar arrangement, the engine
// connection and the pending approvals. The application's state object derives
// from it (or owns one) so that the sidebar, the sheets and the tray panel all
// observe one instance.
class ShellState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ShellState is provided by the application")
    Q_PROPERTY(QString selectedSection READ selectedSectionRaw NOTIFY selectedSectionChanged)
    Q_PROPERTY(QString selectedCustomItemID READ selectedCustomItemIDText NOTIFY selectedCustomItemIDChanged)
    Q_PROPERTY(bool isEngineConnected READ isEngineConnected WRITE setEngineConnected NOTIFY isEngineConnectedChanged)
    Q_PROPERTY(int pendingApprovalCount READ pendingApprovalCount WRITE setPendingApprovalCount NOTIFY
                   pendingApprovalCountChanged)

public:
    // `store` may be null: the arrangement then starts as the default and is kept in memory only.
    explicit ShellState(SidebarConfigStore* store = nullptr, QObject* parent = nullptr);
    ~ShellState() override;

    [[nodiscard]] AppSection selectedSection() const { return m_selectedSection; }
    // Stores the section; any section but `browser` clears the selected custom item.
    void setSelectedSection(AppSection section);
    [[nodiscard]] const std::optional<QString>& selectedCustomItemID() const { return m_selectedCustomItemID; }
    void setSelectedCustomItemID(const std::optional<QString>& id);
    // The custom item named by selectedCustomItemID, if the arrangement has it.
    [[nodiscard]] std::optional<CustomMenuItem> selectedCustomItem();

    // Loaded from the store on first read, then cached; a copy.
    [[nodiscard]] SidebarConfig sidebarConfig();
    // Replaces the arrangement, tells observers and persists it.
    void setSidebarConfig(const SidebarConfig& config);

    [[nodiscard]] bool isEngineConnected() const { return m_engineConnected; }
    void setEngineConnected(bool connected);
    [[nodiscard]] int pendingApprovalCount() const { return m_pendingApprovalCount; }
    void setPendingApprovalCount(int count);

    [[nodiscard]] QString selectedSectionRaw() const { return appsection::rawValue(m_selectedSection); }
    [[nodiscard]] QString selectedCustomItemIDText() const { return m_selectedCustomItemID.value_or(QString()); }

    // Called after every setSelectedSection (the application sends its analytics event here).
    std::function<void(AppSection)> onSectionSelected;

signals:
    void selectedSectionChanged();
    void selectedCustomItemIDChanged();
    void sidebarConfigChanged();
    void isEngineConnectedChanged();
    void pendingApprovalCountChanged();

private:
    SidebarConfigStore* m_store;
    AppSection m_selectedSection = AppSection::dashboard;
    std::optional<QString> m_selectedCustomItemID;
    std::optional<SidebarConfig> m_sidebarConfigCache;
    bool m_engineConnected = false;
    int m_pendingApprovalCount = 0;
};

} // namespace pellory
