#include "tools/vault/ObsidianHubViewModel.h"

#include "core/async/Wait.h"
#include "data/integrations/IntegrationsService.h"
#include "state/AppSection.h"
#include "state/ShellState.h"
#include "tools/vault/ObsidianVaultService.h"
#include "tools/vault/VaultRows.h"

using namespace Qt::StringLiterals;

namespace pellory::vault {

namespace {

QVariantMap tile(const QString& icon, const QString& tone, const QString& value, const QString& label, int minWidth = 90)
{
    return {{u"kind"_s, u"tile"_s}, {u"icon"_s, icon}, {u"tone"_s, tone}, {u"value"_s, value}, {u"label"_s, label},
            {u"minWidth"_s, minWidth}};
}

QVariantMap divider()
{
    return {{u"kind"_s, u"divider"_s}};
}

QString countText(const std::optional<qint64>& count)
{
    return count ? QString::number(*count) : u"—"_s;
}

} // namespace

ObsidianHubViewModel::ObsidianHubViewModel(QObject* parent)
    : ObsidianHubViewModel(&ObsidianVaultService::shared(), parent)
{
}

ObsidianHubViewModel::ObsidianHubViewModel(ObsidianVaultService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
    for (auto signal : {&ObsidianVaultService::marrowbyConnectedChanged, &ObsidianVaultService::statsChanged,
                        &ObsidianVaultService::folderTreeChanged, &ObsidianVaultService::dailyNoteChanged,
                        &ObsidianVaultService::isLoadingDailyChanged, &ObsidianVaultService::searchResultsChanged,
                        &ObsidianVaultService::isSearchingChanged})
        connect(m_service, signal, this, &ObsidianHubViewModel::changed);
    connect(&data::IntegrationsService::shared(), &data::IntegrationsService::connectionsChanged, this, [this] {
        if (!m_connections)
            emit changed();
    });
}

ObsidianHubViewModel::~ObsidianHubViewModel()
{
    // The hub leaving stops the poll it started.
    if (m_appearTask.isRunning() && m_service)
        m_service->stopPolling();
}

QObject* ObsidianHubViewModel::appState() const
{
    return m_state;
}

void ObsidianHubViewModel::setAppState(QObject* state)
{
    auto* shell = qobject_cast<ShellState*>(state);
    if (shell == m_state)
        return;
    if (m_state)
        m_state->disconnect(this);
    m_state = shell;
    if (m_state)
        connect(m_state, &ShellState::isEngineConnectedChanged, this, &ObsidianHubViewModel::changed);
    emit appStateChanged();
    emit changed();
}

void ObsidianHubViewModel::setConnections(QList<data::IntegrationConnection> connections)
{
    m_connections = std::move(connections);
    emit changed();
}

std::optional<data::IntegrationConnection> ObsidianHubViewModel::obsidianConnection() const
{
    const QList<data::IntegrationConnection> all =
        m_connections ? *m_connections : data::IntegrationsService::shared().connections();
    for (const data::IntegrationConnection& connection : all) {
        if (connection.type == data::IntegrationType::obsidian)
            return connection;
    }
    return std::nullopt;
}

bool ObsidianHubViewModel::isEngineConnected() const
{
    return m_state && m_state->isEngineConnected();
}

bool ObsidianHubViewModel::isIntegrationConnected() const
{
    const auto connection = obsidianConnection();
    return connection && connection->isConnected;
}

QString ObsidianHubViewModel::integrationVaultPath() const
{
    const auto connection = obsidianConnection();
    return connection ? connection->config.value(u"vaultPath"_s) : QString();
}

QString ObsidianHubViewModel::vaultDisplayName() const
{
    QString path = integrationVaultPath();
    if (path.isEmpty())
        return u"Obsidian Vault"_s;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path.section(u'/', -1);
}

bool ObsidianHubViewModel::showsInactiveVaultBanner() const
{
    return isEngineConnected() && !m_service->marrowbyConnected();
}

QVariantMap ObsidianHubViewModel::status() const
{
    if (m_service->marrowbyConnected())
        return {{u"title"_s, u"Connected"_s}, {u"icon"_s, u"circle.fill"_s}, {u"tone"_s, u"success"_s}};
    if (!isEngineConnected())
        return {{u"title"_s, u"Marrowby not running"_s}, {u"icon"_s, u"circle.slash"_s}, {u"tone"_s, u"danger"_s}};
    return {{u"title"_s, u"Vault not configured in Marrowby"_s},
            {u"icon"_s, u"exclamationmark.circle.fill"_s},
            {u"tone"_s, u"warning"_s}};
}

QString ObsidianHubViewModel::banner() const
{
    if (showsInactiveVaultBanner())
        return u"inactive"_s;
    if (!isEngineConnected())
        return u"engineStopped"_s;
    return {};
}

bool ObsidianHubViewModel::isObsidianInstalled() const
{
    return m_service->isObsidianInstalled();
}

void ObsidianHubViewModel::setSelectedTab(const QString& tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

QVariantList ObsidianHubViewModel::tabs()
{
    return {
        QVariantMap{{u"name"_s, u"overview"_s}, {u"title"_s, u"Overview"_s}, {u"icon"_s, u"square.grid.2x2"_s}},
        QVariantMap{{u"name"_s, u"notes"_s}, {u"title"_s, u"Notes"_s}, {u"icon"_s, u"doc.richtext"_s}},
        QVariantMap{{u"name"_s, u"search"_s}, {u"title"_s, u"Search"_s}, {u"icon"_s, u"magnifyingglass"_s}},
        QVariantMap{{u"name"_s, u"graph"_s}, {u"title"_s, u"Graph"_s}, {u"icon"_s, u"point.3.connected.trianglepath.dotted"_s}},
        QVariantMap{{u"name"_s, u"daily"_s}, {u"title"_s, u"Daily"_s}, {u"icon"_s, u"calendar"_s}},
    };
}

void ObsidianHubViewModel::setNoteDetailPath(const QString& path)
{
    if (path == m_noteDetailPath)
        return;
    m_noteDetailPath = path;
    emit noteDetailPathChanged();
}

QVariantList ObsidianHubViewModel::statTiles() const
{
    const auto& stats = m_service->stats();
    QVariantList items;
    items << tile(u"doc.richtext"_s, u"label"_s, countText(stats ? std::optional(stats->noteCount) : std::nullopt), u"Notes"_s)
          << divider()
          << tile(u"link"_s, u"primary"_s, countText(stats ? std::optional(stats->linkCount) : std::nullopt), u"Links"_s)
          << divider()
          << tile(u"tag"_s, u"purple"_s, countText(stats ? std::optional(stats->tagCount) : std::nullopt), u"Tags"_s)
          << divider();
    if (const auto& daily = m_service->dailyNote()) {
        QVariantMap today = tile(daily->created ? u"calendar.badge.plus"_s : u"calendar.badge.checkmark"_s, u"success"_s,
                                 u"Today's Note"_s, daily->created ? u"Created just now"_s : daily->date, 120);
        today[u"kind"_s] = u"today"_s;
        items << today;
    } else {
        items << tile(u"calendar"_s, u"secondary"_s, u"—"_s, u"Today's Note"_s);
    }
    items << divider();
    if (stats && !stats->topTags.isEmpty()) {
        const engine::TagStat& top = stats->topTags.first();
        items << tile(u"number"_s, u"success"_s, u"#"_s + top.tag, u"Top Tag · "_s + QString::number(top.count) + u" notes"_s)
              << divider();
    }
    if (const auto& tree = m_service->folderTree())
        items << tile(u"folder"_s, u"secondary"_s, QString::number(tree->folders.size()), u"Folders"_s) << divider();
    items << QVariantMap{{u"kind"_s, u"rescan"_s}};
    return items;
}

QVariantList ObsidianHubViewModel::topTags() const
{
    QVariantList list;
    if (const auto& stats = m_service->stats()) {
        for (qsizetype i = 0; i < std::min<qsizetype>(15, stats->topTags.size()); ++i)
            list.append(QVariantMap{{u"tag"_s, stats->topTags.at(i).tag}, {u"count"_s, stats->topTags.at(i).count}});
    }
    return list;
}

QVariantList ObsidianHubViewModel::recentNotes() const
{
    QVariantList list;
    if (const auto& stats = m_service->stats()) {
        for (qsizetype i = 0; i < std::min<qsizetype>(8, stats->recentNotes.size()); ++i)
            list.append(rows::overviewNoteRow(stats->recentNotes.at(i)));
    }
    return list;
}

QVariantList ObsidianHubViewModel::folders() const
{
    QVariantList list;
    const auto& tree = m_service->folderTree();
    if (!tree)
        return list;
    QList<std::pair<QString, qint64>> pairs;
    for (auto it = tree->folders.cbegin(); it != tree->folders.cend(); ++it)
        pairs.append({it.key(), it.value()});
    for (const auto& [name, count] : rows::sortedByCount(pairs))
        list.append(QVariantMap{{u"name"_s, name}, {u"count"_s, count}, {u"countText"_s, QString::number(count) + u" notes"_s},
                                {u"icon"_s, rows::folderIcon(name)}, {u"tone"_s, rows::folderColor(name)}});
    return list;
}

void ObsidianHubViewModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    emit searchQueryChanged();
    emit changed();
    m_searchDebounceTask.cancel();
    if (query.isEmpty()) {
        m_service->clearSearchResults();
        return;
    }
    QPointer<ObsidianVaultService> service = m_service;
    const auto debounce = m_searchDebounce;
    m_searchDebounceTask = TaskHandle::start("vault search field", [service, query, debounce](std::stop_token stop) -> QCoro::Task<> {
        co_await sleepFor(debounce, stop);
        if (service && !stop.stop_requested())
            service->scheduleSearch(query);
    });
}

QString ObsidianHubViewModel::searchState() const
{
    if (m_service->isSearching())
        return u"searching"_s;
    if (!m_searchQuery.isEmpty() && !m_service->searchResults().isEmpty())
        return u"results"_s;
    if (!m_searchQuery.isEmpty())
        return u"noResults"_s;
    return u"empty"_s;
}

QVariantList ObsidianHubViewModel::searchRows() const
{
    QVariantList list;
    for (const engine::VaultSearchResult& result : m_service->searchResults())
        list.append(rows::searchResultRow(result));
    return list;
}

QString ObsidianHubViewModel::noResultsSubtitle() const
{
    return u"Nothing matched \""_s + m_searchQuery + u"\". Try different keywords."_s;
}

QString ObsidianHubViewModel::dailyState() const
{
    if (m_service->isLoadingDaily())
        return u"loading"_s;
    return m_service->dailyNote() ? u"note"_s : u"none"_s;
}

QVariantMap ObsidianHubViewModel::dailyNote() const
{
    const auto& note = m_service->dailyNote();
    if (!note)
        return {};
    return {{u"path"_s, note->path}, {u"date"_s, note->date}, {u"content"_s, note->content}, {u"created"_s, note->created}};
}

void ObsidianHubViewModel::appear()
{
    QPointer<ObsidianVaultService> service = m_service;
    m_appearTask = TaskHandle::start("vault hub", [service](std::stop_token stop) -> QCoro::Task<> {
        if (!service)
            co_return;
        service->configure();
        co_await service->checkStatus();
        if (!service || stop.stop_requested())
            co_return;
        co_await service->refresh();
        if (!service || stop.stop_requested())
            co_return;
        service->startPolling(std::chrono::seconds(30));
    });
}

void ObsidianHubViewModel::disappear()
{
    m_appearTask.cancel();
    if (m_service)
        m_service->stopPolling();
}

void ObsidianHubViewModel::goToIntegrations()
{
    if (m_state)
        m_state->setSelectedSection(AppSection::integrationsHub);
}

void ObsidianHubViewModel::openTag(const QString& tag)
{
    m_service->startLoadNotes(QVariant(), tag, true);
    showNotesTab();
}

void ObsidianHubViewModel::openFolder(const QString& folder)
{
    m_service->startLoadNotes(folder, QVariant(), true);
    showNotesTab();
}

void ObsidianHubViewModel::createDailyNote()
{
    m_service->startLoadDailyNote();
}

void ObsidianHubViewModel::openDailyNoteInObsidian()
{
    if (const auto& note = m_service->dailyNote())
        m_service->openNoteInObsidian(note->path);
}

void ObsidianHubViewModel::openInObsidian()
{
    m_service->openInObsidian();
}

void ObsidianHubViewModel::rescanVault()
{
    m_service->startRescan();
}

} // namespace pellory::vault
