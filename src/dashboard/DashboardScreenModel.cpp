#include "dashboard/DashboardScreenModel.h"

#include "state/AppState.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "dashboard/DashboardViewModel.h"
#include "dashboard/LayoutItemsForQml.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "dashboard/placeholders/QuickLauncherNotifier.h"

namespace pellory::dashboard {

DashboardScreenModel::DashboardScreenModel(QObject* parent)
    : DashboardScreenModel(DashboardServices::current(), parent)
{
}

DashboardScreenModel::DashboardScreenModel(DashboardServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_viewModel(std::make_unique<DashboardViewModel>(m_services))
    , m_cronJobs(m_services.makeCronJobs ? m_services.makeCronJobs() : nullptr)
{
    if (AppState* state = m_services.appState) {
        for (auto signal : {&AppState::githubTokenChanged, &AppState::githubUsernameChanged, &AppState::vercelTokenChanged,
                            &AppState::bitbucketAccessTokenChanged, &AppState::bitbucketUsernameChanged})
            connect(state, signal, this, &DashboardScreenModel::connectionPillsChanged);
        connect(state, &ShellState::isEngineConnectedChanged, this, [this, state] {
            emit connectionPillsChanged();
            engineConnectionChanged(state->isEngineConnected());
        });
    }
    if (m_services.integrations)
        connect(m_services.integrations, &IntegrationConnections::connectionsChanged, this,
                &DashboardScreenModel::connectionPillsChanged);
    if (DashboardLayoutStore* store = m_services.layouts) {
        connect(store, &DashboardLayoutStore::layoutsChanged, this, &DashboardScreenModel::displayedLayoutChanged);
        connect(store, &DashboardLayoutStore::activeLayoutIdChanged, this, &DashboardScreenModel::displayedLayoutChanged);
    }
}

DashboardScreenModel::~DashboardScreenModel()
{
    m_appearTask.cancel();
    m_refreshTask.cancel();
    if (m_cronJobs)
        m_cronJobs->stopAutoRefresh();
}

void DashboardScreenModel::setNewDashboardName(const QString& name)
{
    if (m_newDashboardName == name)
        return;
    m_newDashboardName = name;
    emit namePromptChanged();
}

DashboardLayout DashboardScreenModel::displayedLayout() const
{
    if (m_services.layouts)
        if (auto active = m_services.layouts->activeLayout())
            return *active;
    const QList<DashboardLayout>& presets = m_services.layouts ? m_services.layouts->presets() : DashboardLayout::presets();
    return presets.isEmpty() ? DashboardLayout::presets().first() : presets.first();
}

QVariantList DashboardScreenModel::displayedItems() const
{
    return layoutItemsForQml(displayedLayout().items);
}

QVariantMap DashboardScreenModel::menuItem(const DashboardLayout& layout) const
{
    const bool active = m_services.layouts && m_services.layouts->activeLayoutId() == layout.id;
    return QVariantMap{{QStringLiteral("id"), layout.id},
                       {QStringLiteral("name"), layout.name},
                       {QStringLiteral("isActive"), active}};
}

QVariantList DashboardScreenModel::presetMenuItems() const
{
    QVariantList list;
    const QList<DashboardLayout>& presets = m_services.layouts ? m_services.layouts->presets() : DashboardLayout::presets();
    for (const DashboardLayout& preset : presets)
        list.append(menuItem(preset));
    return list;
}

QVariantList DashboardScreenModel::savedMenuItems() const
{
    QVariantList list;
    if (m_services.layouts)
        for (const DashboardLayout& layout : m_services.layouts->layouts())
            list.append(menuItem(layout));
    return list;
}

QList<ConnectionPill> DashboardScreenModel::connectionPills() const
{
    QList<ConnectionPill> pills;
    const AppState* state = m_services.appState;
    if (state && !state->githubToken().isEmpty()) {
        const auto& user = state->githubUsername();
        pills.append({user ? QStringLiteral("@") + *user : QStringLiteral("GitHub"), true,
                      QStringLiteral("chevron.left.forwardslash.chevron.right")});
    }
    pills.append({QStringLiteral("Gateway"), state && state->isEngineConnected(), QStringLiteral("pawprint")});
    const bool vercel = (state && !state->vercelToken().isEmpty())
        || (m_services.integrations && m_services.integrations->isConnected(QStringLiteral("vercel")));
    if (vercel)
        pills.append({QStringLiteral("Vercel"), true, QStringLiteral("triangle.fill")});
    if (state && !state->bitbucketAccessToken().isEmpty())
        pills.append({state->bitbucketUsername().value_or(QStringLiteral("Bitbucket")), true, QStringLiteral("server.rack")});
    return pills;
}

QVariantList DashboardScreenModel::connectionPillsForQml() const
{
    QVariantList list;
    for (const ConnectionPill& pill : connectionPills())
        list.append(QVariantMap{{QStringLiteral("label"), pill.label},
                                {QStringLiteral("isConnected"), pill.isConnected},
                                {QStringLiteral("icon"), pill.icon}});
    return list;
}

QString DashboardScreenModel::todayText() const
{
    return time::weekdayMonthDayText(time::now());
}

QVariantMap DashboardScreenModel::itemConfigItem() const
{
    if (!m_builder)
        return {};
    const auto item = m_builder->selectedItem();
    if (!item)
        return {};
    QVariantMap config;
    for (auto it = item->config.cbegin(); it != item->config.cend(); ++it)
        config.insert(it.key(), it.value());
    return QVariantMap{{QStringLiteral("id"), item->id},
                       {QStringLiteral("componentId"), item->componentId},
                       {QStringLiteral("connectionId"), item->connectionId ? QVariant(*item->connectionId) : QVariant()},
                       {QStringLiteral("config"), config}};
}

void DashboardScreenModel::openBuilder(const DashboardLayout& layout)
{
    if (!m_services.layouts)
        return;
    // The builder is set before edit mode begins.
    ComponentRegistry& registry = m_services.registry ? *m_services.registry : *ComponentRegistry::shared();
    m_builder = std::make_unique<DashboardBuilderViewModel>(layout, *m_services.layouts, registry, m_services.analytics);
    m_itemConfig = std::make_unique<ItemConfigModel>(*m_builder, m_services.connectionsOfType);
    connect(m_builder.get(), &DashboardBuilderViewModel::selectedItemIdChanged, this, &DashboardScreenModel::flagsChanged);
    m_isEditing = true;
    emit editingChanged();
}

void DashboardScreenModel::enterEditMode()
{
    const DashboardLayout layout = displayedLayout();
    bool isPreset = layout.isDefault;
    const QList<DashboardLayout>& presets = m_services.layouts ? m_services.layouts->presets() : DashboardLayout::presets();
    for (const DashboardLayout& preset : presets)
        isPreset = isPreset || preset.id == layout.id;
    if (isPreset) {
        // A preset is never edited in place: the store would keep showing the
        // preset under its id. The prompt makes a named copy to edit.
        m_pendingTemplate = layout;
        m_newDashboardName = layout.name;
        m_pendingEditAfterCreate = true;
        emit namePromptChanged();
        setProperty("showNamePrompt", true);
        return;
    }
    openBuilder(layout);
}

void DashboardScreenModel::exitEditMode()
{
    // Edit mode ends before the builder goes.
    m_isEditing = false;
    emit editingChanged();
    m_itemConfig.reset();
    m_builder.reset();
    emit editingChanged();
    emit flagsChanged();
}

void DashboardScreenModel::finishEditing()
{
    if (m_builder)
        m_builder->activateLayout();
    exitEditMode();
}

void DashboardScreenModel::clearAllComponents()
{
    if (m_builder)
        m_builder->clearAll();
}

QString DashboardScreenModel::trimHorizontalWhitespace(const QString& text)
{
    auto isBlank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

void DashboardScreenModel::createFromNamePrompt()
{
    const QString name = trimHorizontalWhitespace(m_newDashboardName);
    if (name.isEmpty() || !m_pendingTemplate || !m_services.layouts) {
        // Nothing is created; the typed name stays in the field.
        m_pendingTemplate.reset();
        m_pendingEditAfterCreate = false;
        emit namePromptChanged();
        return;
    }
    const DashboardLayout created = m_services.layouts->addLayout(*m_pendingTemplate, name);
    if (m_pendingEditAfterCreate)
        openBuilder(created);
    m_pendingTemplate.reset();
    m_newDashboardName.clear();
    m_pendingEditAfterCreate = false;
    emit namePromptChanged();
}

void DashboardScreenModel::cancelNamePrompt()
{
    m_pendingTemplate.reset();
    m_newDashboardName.clear();
    m_pendingEditAfterCreate = false;
    emit namePromptChanged();
}

void DashboardScreenModel::selectLayout(const QString& layoutId)
{
    if (!m_services.layouts)
        return;
    m_services.layouts->setActive(layoutId);
}

void DashboardScreenModel::startDashboard(const QString& presetId)
{
    const QList<DashboardLayout>& presets = m_services.layouts ? m_services.layouts->presets() : DashboardLayout::presets();
    for (const DashboardLayout& preset : presets) {
        if (preset.id != presetId)
            continue;
        m_pendingTemplate = preset;
        m_newDashboardName = preset.name;
        m_pendingEditAfterCreate = false;
        emit namePromptChanged();
        setProperty("showNamePrompt", true);
        return;
    }
}

void DashboardScreenModel::startBlankDashboard()
{
    DashboardLayout blank;
    blank.id = newLayoutId();
    blank.name = QStringLiteral("Blank");
    blank.isDefault = false;
    blank.createdAt = QDateTime::currentDateTimeUtc();
    m_pendingTemplate = blank;
    m_newDashboardName = QStringLiteral("My Dashboard");
    m_pendingEditAfterCreate = false;
    emit namePromptChanged();
    setProperty("showNamePrompt", true);
}

void DashboardScreenModel::loadOnAppear()
{
    AgentCostSource* cost = m_services.cost;
    DashboardViewModel* viewModel = m_viewModel.get();
    m_appearTask = TaskHandle::start("dashboard-appear", [this, cost, viewModel](std::stop_token stop) -> QCoro::Task<> {
        // Cost refresh and the view model's load run side by side; the cost refresh is joined first.
        std::optional<QCoro::Task<>> costTask;
        if (cost)
            costTask.emplace(cost->refresh());
        auto loadTask = viewModel->load();
        if (costTask)
            co_await std::move(*costTask);
        co_await std::move(loadTask);
        // Cancelled with the screen: `this` may be gone.
        if (stop.stop_requested())
            co_return;
        if (m_services.appState && m_services.appState->isEngineConnected() && m_cronJobs)
            m_cronJobs->startAutoRefresh();
        emit appearLoadFinished();
    });
}

void DashboardScreenModel::handleDisappear()
{
    m_appearTask.cancel();
    m_viewModel->cancelEventTask();
    if (m_cronJobs)
        m_cronJobs->stopAutoRefresh();
}

void DashboardScreenModel::refresh()
{
    if (m_isRefreshing)
        return;
    m_isRefreshing = true;
    emit isRefreshingChanged();
    DashboardViewModel* viewModel = m_viewModel.get();
    m_refreshTask = TaskHandle::start("dashboard-refresh", [this, viewModel](std::stop_token stop) -> QCoro::Task<> {
        co_await viewModel->refresh();
        if (stop.stop_requested())
            co_return;
        m_isRefreshing = false;
        emit isRefreshingChanged();
    });
}

void DashboardScreenModel::engineConnectionChanged(bool connected)
{
    if (!m_cronJobs)
        return;
    if (connected)
        m_cronJobs->startAutoRefresh();
    else
        m_cronJobs->stopAutoRefresh();
}

void DashboardScreenModel::startFocus()
{
    if (m_services.appState)
        m_services.appState->setSelectedSection(AppSection::focusMode);
}

void DashboardScreenModel::openQuickLauncher()
{
    QuickLauncherNotifier::shared().post();
}

} // namespace pellory::dashboard
