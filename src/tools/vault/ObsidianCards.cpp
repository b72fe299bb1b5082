#include "tools/vault/ObsidianCards.h"

#include "core/async/Wait.h"
#include "core/graph/ForceLayout.h"
#include "core/time/RelativeTime.h"
#include "data/integrations/IntegrationsService.h"
#include "engine/client/MarrowbyAPI.h"
#include "state/AppSection.h"
#include "state/ShellState.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::vault {

namespace {

constexpr int shownRows = 5;

} // namespace

ObsidianCardModel::ObsidianCardModel(QObject* parent)
    : ObsidianCardModel(&ObsidianVaultService::shared(), &data::IntegrationsService::shared(), parent)
{
}

ObsidianCardModel::ObsidianCardModel(ObsidianVaultService* service, data::IntegrationsService* registry, QObject* parent)
    : QObject(parent), m_service(service), m_registry(registry)
{
    if (m_registry) {
        connect(m_registry, &data::IntegrationsService::connectionsChanged, this, &ObsidianCardModel::readConnection);
        readConnection();
    }
    for (auto signal : {&ObsidianVaultService::statsChanged, &ObsidianVaultService::isLoadingStatsChanged})
        connect(m_service, signal, this, &ObsidianCardModel::statsChanged);
    for (auto signal : {&ObsidianVaultService::dailyNoteChanged, &ObsidianVaultService::isLoadingDailyChanged})
        connect(m_service, signal, this, &ObsidianCardModel::dailyChanged);
    for (auto signal : {&ObsidianVaultService::graphChanged, &ObsidianVaultService::isLoadingGraphChanged})
        connect(m_service, signal, this, &ObsidianCardModel::graphChanged);
    for (auto signal : {&ObsidianVaultService::searchResultsChanged, &ObsidianVaultService::isSearchingChanged})
        connect(m_service, signal, this, &ObsidianCardModel::searchChanged);
}

ObsidianCardModel::~ObsidianCardModel() = default;

void ObsidianCardModel::readConnection()
{
    if (m_registry)
        setConnected(m_registry->isConnected(data::IntegrationType::obsidian));
}

void ObsidianCardModel::setLoader(const QString& loader)
{
    if (loader == m_loader)
        return;
    m_loader = loader;
    emit loaderChanged();
    restartLoop();
}

void ObsidianCardModel::setRefreshSeconds(int seconds)
{
    setRefreshPeriod(std::chrono::seconds(std::max(seconds, 1)));
}

void ObsidianCardModel::setRefreshPeriod(std::chrono::milliseconds period)
{
    if (period == m_period)
        return;
    m_period = period;
    emit loaderChanged();
    restartLoop();
}

void ObsidianCardModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    restartLoop();
}

void ObsidianCardModel::setConnected(bool connected)
{
    if (connected == m_connected)
        return;
    m_connected = connected;
    emit connectedChanged();
    emit statsChanged();
    emit dailyChanged();
    emit graphChanged();
    emit searchChanged();
    // The card changes form: its loop starts again, so a new connection loads at once.
    restartLoop();
}

void ObsidianCardModel::restartLoop()
{
    m_loop.cancel();
    if (!m_active || m_loader.isEmpty())
        return;
    QPointer<ObsidianCardModel> self(this);
    m_loop = TaskHandle::start("vault card", [self](std::stop_token stop) -> QCoro::Task<> {
        while (self && !stop.stop_requested()) {
            co_await self->loadOnce();
            if (!self || stop.stop_requested())
                co_return;
            const std::chrono::milliseconds period = self->m_period;
            co_await sleepFor(period, stop);
        }
    });
}

QCoro::Task<> ObsidianCardModel::loadOnce()
{
    QPointer<ObsidianCardModel> self(this);
    QPointer<ObsidianVaultService> service = m_service;
    if (!m_connected || !service)
        co_return;
    if (m_loader == u"stats"_s) {
        co_await service->loadStats();
    } else if (m_loader == u"daily"_s) {
        co_await service->loadDailyNote();
    } else if (m_loader == u"graph"_s) {
        co_await service->loadGraph();
        if (self && service && service->graph())
            co_await self->computeLayout();
    }
}

void ObsidianCardModel::startLoad()
{
    startDetached("vault card load", loadOnce());
}

// ---- statistics ----------------------------------------------------------

bool ObsidianCardModel::hasStats() const
{
    return m_service && m_service->stats().has_value();
}

QString ObsidianCardModel::noteCountText() const
{
    return hasStats() ? QString::number(m_service->stats()->noteCount) : QString();
}

QString ObsidianCardModel::linkCountText() const
{
    return hasStats() ? QString::number(m_service->stats()->linkCount) : QString();
}

QString ObsidianCardModel::tagCountText() const
{
    return hasStats() ? QString::number(m_service->stats()->tagCount) : QString();
}

bool ObsidianCardModel::showsNoteCount() const
{
    return m_connected && hasStats() && m_service->stats()->noteCount > 0;
}

QVariantList ObsidianCardModel::topTags() const
{
    QVariantList tags;
    if (!hasStats())
        return tags;
    for (const auto& stat : m_service->stats()->topTags)
        tags.append(QVariantMap{{u"tag"_s, stat.tag}, {u"count"_s, stat.count}});
    return tags;
}

QVariantList ObsidianCardModel::recentNotes() const
{
    QVariantList rows;
    if (!hasStats())
        return rows;
    const auto shown = m_service->stats()->recentNotes.mid(0, shownRows);
    const QString lastPath = shown.isEmpty() ? QString() : shown.last().path;
    for (const auto& note : shown) {
        QString when;
        if (note.modifiedAt)
            when = time::relativePhrase(QDateTime::fromSecsSinceEpoch(*note.modifiedAt, Qt::UTC),
                                        time::RelativePresentation::Named, time::RelativeUnits::Wide);
        rows.append(QVariantMap{{u"path"_s, note.path},
                                {u"title"_s, note.displayTitle()},
                                {u"relativeTime"_s, when},
                                {u"firstTag"_s, note.tags.isEmpty() ? QString() : u"#"_s + note.tags.first()},
                                {u"showDivider"_s, note.path != lastPath}});
    }
    return rows;
}

bool ObsidianCardModel::isLoadingStats() const
{
    return m_service && m_service->isLoadingStats();
}

// ---- daily note ----------------------------------------------------------

bool ObsidianCardModel::hasDailyNote() const
{
    return m_service && m_service->dailyNote().has_value();
}

QString ObsidianCardModel::dailyDate() const
{
    return hasDailyNote() ? m_service->dailyNote()->date : QString();
}

QString ObsidianCardModel::previewOf(const QString& content)
{
    const QString preview = content.split(u'\n').mid(0, 8).join(u'\n');
    return preview.isEmpty() ? u"_No content yet._"_s : preview;
}

QString ObsidianCardModel::dailyPreview() const
{
    return hasDailyNote() ? previewOf(m_service->dailyNote()->content) : QString();
}

QString ObsidianCardModel::dailyPath() const
{
    return hasDailyNote() ? m_service->dailyNote()->path : QString();
}

bool ObsidianCardModel::dailyCreated() const
{
    return hasDailyNote() && m_service->dailyNote()->created;
}

bool ObsidianCardModel::isLoadingDaily() const
{
    return m_service && m_service->isLoadingDaily();
}

// ---- graph ---------------------------------------------------------------

bool ObsidianCardModel::hasGraph() const
{
    return m_service && m_service->graph().has_value();
}

QString ObsidianCardModel::graphCounts() const
{
    if (!hasGraph())
        return {};
    return QString::number(m_service->graph()->nodes.size()) + u"n · "_s + QString::number(m_service->graph()->edges.size())
        + u"e"_s;
}

QString ObsidianCardModel::graphState() const
{
    if ((m_service && m_service->isLoadingGraph()) || m_isComputing)
        return u"loading"_s;
    if (!hasGraph())
        return u"button"_s;
    if (!m_service->graph()->nodes.isEmpty() && !m_nodePositions.isEmpty())
        return u"canvas"_s;
    return u"empty"_s;
}

QHash<QString, QPointF> ObsidianCardModel::forceLayout(const QList<engine::VaultGraphNode>& nodes,
                                                       const QList<engine::VaultGraphEdge>& edges)
{
    QList<QString> ids;
    ids.reserve(nodes.size());
    for (const auto& node : nodes)
        ids.append(node.id);
    QList<graph::LayoutEdge> links;
    links.reserve(edges.size());
    for (const auto& edge : edges)
        links.append({edge.source, edge.target});
    graph::ForceLayoutOptions options;
    options.iterations = graphIterations;
    options.initialRadiusFactor = graphStartRadiusFactor;
    return graph::computeForceLayout(ids, links, options);
}

QCoro::Task<> ObsidianCardModel::computeLayout()
{
    if (!m_service || !m_service->graph() || m_service->graph()->nodes.isEmpty())
        co_return;
    QPointer<ObsidianCardModel> self(this);
    m_isComputing = true;
    emit graphChanged();
    const QList<engine::VaultGraphNode> nodes = m_service->graph()->nodes;
    const QList<engine::VaultGraphEdge> edges = m_service->graph()->edges;
    // Named first: GCC 12 destroys a lambda temporary inside co_await twice.
    QFuture<QHash<QString, QPointF>> layout = QtConcurrent::run([nodes, edges] { return forceLayout(nodes, edges); });
    QHash<QString, QPointF> positions = co_await layout;
    if (!self)
        co_return;
    m_nodePositions = std::move(positions);
    m_isComputing = false;
    emit graphChanged();
}

QVariantMap ObsidianCardModel::drawing(double width, double height) const
{
    QVariantList lines;
    QVariantList dots;
    if (hasGraph()) {
        const double cx = width * 0.5;
        const double cy = height * 0.5;
        const double scale = std::min(width, height) / 700.0;
        const auto mapped = [&](const QPointF& point) { return QPointF(point.x() * scale + cx, point.y() * scale + cy); };
        for (const auto& edge : m_service->graph()->edges) {
            const auto source = m_nodePositions.constFind(edge.source);
            const auto target = m_nodePositions.constFind(edge.target);
            if (source == m_nodePositions.cend() || target == m_nodePositions.cend())
                continue;
            const QPointF a = mapped(*source);
            const QPointF b = mapped(*target);
            lines.append(QVariant(QVariantList{a.x(), a.y(), b.x(), b.y()}));
        }
        for (const auto& node : m_service->graph()->nodes) {
            const auto position = m_nodePositions.constFind(node.id);
            if (position == m_nodePositions.cend())
                continue;
            const QPointF p = mapped(*position);
            dots.append(QVariant(QVariantList{p.x(), p.y()}));
        }
    }
    return {{u"lines"_s, lines}, {u"dots"_s, dots}};
}

// ---- search --------------------------------------------------------------

void ObsidianCardModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit searchChanged();
    if (m_service)
        m_service->scheduleSearch(query);
}

QVariantList ObsidianCardModel::searchRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    for (const auto& result : m_service->searchResults().mid(0, shownRows))
        rows.append(QVariantMap{{u"path"_s, result.relPath},
                                {u"title"_s, result.displayTitle()},
                                {u"excerpt"_s, result.excerpt.value_or(QString())}});
    return rows;
}

QString ObsidianCardModel::searchState() const
{
    if (m_service && m_service->isSearching())
        return u"searching"_s;
    if (m_service && !m_service->searchResults().isEmpty())
        return u"results"_s;
    if (m_query.isEmpty())
        return u"idle"_s;
    return u"none"_s;
}

bool ObsidianCardModel::isObsidianInstalled() const
{
    return m_service && m_service->isObsidianInstalled();
}

void ObsidianCardModel::openNote(const QString& path)
{
    if (m_service)
        m_service->openNoteInObsidian(path);
}

void ObsidianCardModel::openVault()
{
    if (m_service)
        m_service->openInObsidian();
}

void ObsidianCardModel::showIntegrationsHub(QObject* appState)
{
    if (auto* state = qobject_cast<ShellState*>(appState))
        state->setSelectedSection(AppSection::integrationsHub);
}

// ---- detail panel --------------------------------------------------------

ObsidianDetailModel::ObsidianDetailModel(QObject* parent)
    : ObsidianDetailModel(&ObsidianVaultService::shared(), QDir::homePath(), parent)
{
}

ObsidianDetailModel::ObsidianDetailModel(ObsidianVaultService* service, QString homePath, QObject* parent)
    : QObject(parent), m_service(service), m_homePath(std::move(homePath))
{
    for (auto signal : {&ObsidianVaultService::statsChanged, &ObsidianVaultService::isLoadingStatsChanged,
                        &ObsidianVaultService::marrowbyConnectedChanged})
        connect(m_service, signal, this, &ObsidianDetailModel::changed);
}

void ObsidianDetailModel::setVaultPath(const QString& path)
{
    if (path == m_vaultPath)
        return;
    m_vaultPath = path;
    emit changed();
}

QString ObsidianDetailModel::vaultName() const
{
    QString path = m_vaultPath;
    while (path.endsWith(u'/') && path.size() > 1)
        path.chop(1);
    const QString name = path.section(u'/', -1);
    return name.isEmpty() ? u"Vault"_s : name;
}

QString ObsidianDetailModel::displayedPath() const
{
    if (m_homePath.isEmpty())
        return m_vaultPath;
    return QString(m_vaultPath).replace(m_homePath, u"~"_s);
}

bool ObsidianDetailModel::marrowbyConnected() const
{
    return m_service && m_service->marrowbyConnected();
}

QString ObsidianDetailModel::statsState() const
{
    if (m_service && m_service->stats())
        return u"stats"_s;
    if (m_service && m_service->isLoadingStats())
        return u"loading"_s;
    return u"dash"_s;
}

QString ObsidianDetailModel::noteCount() const
{
    return m_service && m_service->stats() ? QString::number(m_service->stats()->noteCount) : u"—"_s;
}

QString ObsidianDetailModel::linkCount() const
{
    return m_service && m_service->stats() ? QString::number(m_service->stats()->linkCount) : u"—"_s;
}

QString ObsidianDetailModel::tagCount() const
{
    return m_service && m_service->stats() ? QString::number(m_service->stats()->tagCount) : u"—"_s;
}

bool ObsidianDetailModel::isObsidianInstalled() const
{
    return m_service && m_service->isObsidianInstalled();
}

QCoro::Task<> ObsidianDetailModel::appearTask()
{
    QPointer<ObsidianVaultService> service = m_service;
    if (!service || service->stats())
        co_return;
    co_await service->checkStatus();
    if (service && service->marrowbyConnected())
        co_await service->loadStats();
}

void ObsidianDetailModel::appear()
{
    QPointer<ObsidianDetailModel> self(this);
    m_appear = TaskHandle::start("obsidian detail", [self](std::stop_token) -> QCoro::Task<> {
        if (self)
            co_await self->appearTask();
    });
}

QCoro::Task<> ObsidianDetailModel::rescan()
{
    QPointer<ObsidianVaultService> service = m_service;
    std::optional<QString> failure;
    try {
        co_await engine::MarrowbyAPI::Vault::rescan();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!service)
        co_return;
    if (failure) {
        service->setLastError(failure);
        co_return;
    }
    co_await service->refresh();
}

void ObsidianDetailModel::startRescan()
{
    startDetached("obsidian rescan", rescan());
}

void ObsidianDetailModel::openVaultDashboard(QObject* appState)
{
    if (auto* state = qobject_cast<ShellState*>(appState))
        state->setSelectedSection(AppSection::vault);
    emit dismissRequested();
}

void ObsidianDetailModel::openInObsidian()
{
    if (m_service)
        m_service->openInObsidian();
}

} // namespace pellory::vault
