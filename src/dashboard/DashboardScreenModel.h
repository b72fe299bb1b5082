#pragma once

// The state and actions of the dashboard screen: normal and edit mode, the
// name prompt that creates dashboards, the layout menu, the connection
// pills, the quick actions and the loads started when the screen shows.
// The screen's QML only draws this. Main thread only.

#include "core/async/TaskHandle.h"
#include "dashboard/DashboardServices.h"
#include "dashboard/DashboardViewModel.h"
#include "dashboard/builder/DashboardBuilderViewModel.h"
#include "dashboard/builder/ItemConfigModel.h"
#include "dashboard/layouts/DashboardLayout.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory::dashboard {

// One pill of the header row.
struct ConnectionPill {
    QString label;
    bool isConnected = false;
    QString icon;
    friend bool operator==(const ConnectionPill&, const ConnectionPill&) = default;
};

class DashboardScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingChanged)
    Q_PROPERTY(pellory::dashboard::DashboardBuilderViewModel* builder READ builder NOTIFY editingChanged)
    Q_PROPERTY(pellory::dashboard::ItemConfigModel* itemConfig READ itemConfig NOTIFY editingChanged)
    Q_PROPERTY(pellory::dashboard::DashboardViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(bool showPresetPicker MEMBER m_showPresetPicker NOTIFY flagsChanged)
    Q_PROPERTY(bool showSavedLayouts MEMBER m_showSavedLayouts NOTIFY flagsChanged)
    Q_PROPERTY(bool showItemConfig MEMBER m_showItemConfig NOTIFY flagsChanged)
    Q_PROPERTY(bool showClearConfirm MEMBER m_showClearConfirm NOTIFY flagsChanged)
    Q_PROPERTY(bool showNamePrompt MEMBER m_showNamePrompt NOTIFY flagsChanged)
    Q_PROPERTY(QString newDashboardName READ newDashboardName WRITE setNewDashboardName NOTIFY namePromptChanged)
    Q_PROPERTY(bool pendingEditAfterCreate READ pendingEditAfterCreate NOTIFY namePromptChanged)
    Q_PROPERTY(QString displayedLayoutId READ displayedLayoutId NOTIFY displayedLayoutChanged)
    Q_PROPERTY(QString displayedLayoutName READ displayedLayoutName NOTIFY displayedLayoutChanged)
    Q_PROPERTY(QVariantList displayedItems READ displayedItems NOTIFY displayedLayoutChanged)
    Q_PROPERTY(QVariantList presetMenuItems READ presetMenuItems NOTIFY displayedLayoutChanged)
    Q_PROPERTY(QVariantList savedMenuItems READ savedMenuItems NOTIFY displayedLayoutChanged)
    Q_PROPERTY(QVariantList connectionPills READ connectionPillsForQml NOTIFY connectionPillsChanged)
    Q_PROPERTY(QString todayText READ todayText CONSTANT)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
    Q_PROPERTY(QVariantMap itemConfigItem READ itemConfigItem NOTIFY flagsChanged)

public:
    explicit DashboardScreenModel(QObject* parent = nullptr);
    DashboardScreenModel(DashboardServices services, QObject* parent = nullptr);
    ~DashboardScreenModel() override;

    [[nodiscard]] bool isEditing() const { return m_isEditing && m_builder; }
    [[nodiscard]] DashboardBuilderViewModel* builder() const { return m_builder.get(); }
    [[nodiscard]] ItemConfigModel* itemConfig() const { return m_itemConfig.get(); }
    [[nodiscard]] DashboardViewModel* viewModel() const { return m_viewModel.get(); }
    [[nodiscard]] QString newDashboardName() const { return m_newDashboardName; }
    void setNewDashboardName(const QString& name);
    [[nodiscard]] bool pendingEditAfterCreate() const { return m_pendingEditAfterCreate; }
    [[nodiscard]] const std::optional<DashboardLayout>& pendingTemplate() const { return m_pendingTemplate; }
    [[nodiscard]] bool showNamePrompt() const { return m_showNamePrompt; }
    [[nodiscard]] bool showClearConfirm() const { return m_showClearConfirm; }

    // The store's active layout, else the first preset.
    [[nodiscard]] DashboardLayout displayedLayout() const;
    [[nodiscard]] QString displayedLayoutId() const { return displayedLayout().id; }
    [[nodiscard]] QString displayedLayoutName() const { return displayedLayout().name; }
    [[nodiscard]] QVariantList displayedItems() const;
    [[nodiscard]] QVariantList presetMenuItems() const;
    [[nodiscard]] QVariantList savedMenuItems() const;
    [[nodiscard]] QList<ConnectionPill> connectionPills() const;
    [[nodiscard]] QVariantList connectionPillsForQml() const;
    [[nodiscard]] QString todayText() const;
    [[nodiscard]] bool isRefreshing() const { return m_isRefreshing; }
    [[nodiscard]] QVariantMap itemConfigItem() const;

    // Edit mode. Every preset is edited as a named copy, so edits stay visible.
    Q_INVOKABLE void enterEditMode();
    Q_INVOKABLE void exitEditMode();
    // "Done": stores and activates the edited layout, then leaves edit mode.
    Q_INVOKABLE void finishEditing();
    Q_INVOKABLE void clearAllComponents();
    // The name prompt.
    Q_INVOKABLE void createFromNamePrompt();
    Q_INVOKABLE void cancelNamePrompt();
    // The layout menu.
    Q_INVOKABLE void selectLayout(const QString& layoutId);
    Q_INVOKABLE void startDashboard(const QString& presetId);
    Q_INVOKABLE void startBlankDashboard();
    // Appearance, disappearance and pull-to-refresh.
    Q_INVOKABLE void loadOnAppear();
    Q_INVOKABLE void handleDisappear();
    Q_INVOKABLE void refresh();
    void engineConnectionChanged(bool connected);
    // Quick actions.
    Q_INVOKABLE void startFocus();
    Q_INVOKABLE void openQuickLauncher();

    [[nodiscard]] CronJobsControl* cronJobs() const { return m_cronJobs.get(); }
    // The appearance task, for tests that wait for it.
    [[nodiscard]] const TaskHandle& appearTask() const { return m_appearTask; }

    // Trims Unicode space separators and tabs from both ends; line breaks stay.
    [[nodiscard]] static QString trimHorizontalWhitespace(const QString& text);

signals:
    void editingChanged();
    void flagsChanged();
    void namePromptChanged();
    void displayedLayoutChanged();
    void connectionPillsChanged();
    void isRefreshingChanged();
    // The appearance load has finished (the scheduled-jobs refresh is decided).
    void appearLoadFinished();

private:
    void openBuilder(const DashboardLayout& layout);
    [[nodiscard]] QVariantMap menuItem(const DashboardLayout& layout) const;

    DashboardServices m_services;
    std::unique_ptr<DashboardViewModel> m_viewModel;
    std::unique_ptr<CronJobsControl> m_cronJobs;
    std::unique_ptr<DashboardBuilderViewModel> m_builder;
    std::unique_ptr<ItemConfigModel> m_itemConfig;
    bool m_isEditing = false;
    bool m_showPresetPicker = false;
    bool m_showSavedLayouts = false;
    bool m_showItemConfig = false;
    bool m_showClearConfirm = false;
    bool m_showNamePrompt = false;
    QString m_newDashboardName;
    std::optional<DashboardLayout> m_pendingTemplate;
    bool m_pendingEditAfterCreate = false;
    bool m_isRefreshing = false;
    TaskHandle m_appearTask;
    TaskHandle m_refreshTask;
};

} // namespace pellory::dashboard
